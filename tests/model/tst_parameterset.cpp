#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace ModelParameter;
using PC = ParameterComponent::Index;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

// Answers every plausibility question with a fixed button and records what was asked.
class QuestionRecorder
{
public:
    explicit QuestionRecorder(QMessageBox::StandardButton answer)
    {
        ModalRunner::setHandler([this, answer](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            texts << box->text();
            buttons << box->standardButtons();
            defaults << box->standardButton(box->defaultButton());
            return int(answer);
        });
    }
    ~QuestionRecorder() { ModalRunner::setHandler({}); }

    QStringList texts;
    QList<QMessageBox::StandardButtons> buttons;
    QList<QMessageBox::StandardButton> defaults;
};

class TestParameterSet : public QObject
{
    Q_OBJECT

private slots:
    void newTableHoldsDefaults();
    void plausibility_data();
    void plausibility();
    void uncheckedWritesNeverAsk();
    void cloneCopiesWithoutQuestions();
    void toAutoFitValuesMapsFitIndices();
};

void TestParameterSet::newTableHoldsDefaults()
{
    ParameterSet table(nullptr);
    for (int row = 0; row < Count; ++row) {
        QCOMPARE(table.get(row, PC::val), 5.0);
        QCOMPARE(table.get(row, PC::min), 0.0);
        QCOMPARE(table.get(row, PC::max), 10.0);
        QCOMPARE(table.get(row, PC::dec), 1.0);
        QCOMPARE(table.get(row, PC::inc), 1.0);
    }
}

void TestParameterSet::plausibility_data()
{
    QTest::addColumn<double>("a3");
    QTest::addColumn<double>("da3");
    QTest::addColumn<double>("sig3");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("component");
    QTest::addColumn<double>("old");
    QTest::addColumn<double>("value");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("question"); // first words that tell the question apart, empty: none asked
    QTest::addColumn<int>("buttonCount");
    QTest::addColumn<double>("stored");

    const auto No = QMessageBox::No;
    const auto Yes = QMessageBox::Yes;
    const auto Cancel = QMessageBox::Cancel;
    // Ordinary stack values: a3 - da3 = 3.0, da3 / sig3 = 2.
    QTest::newRow("mu max exactly 10 asks nothing") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 8.0 << 10.0 << No << "" << 0 << 10.0;
    QTest::newRow("mu max 10.5 asks Q1, No stores 10") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 8.0 << 10.5 << No << "Bei Werten von mu > 10" << 3 << 10.0;
    QTest::newRow("mu max 10.5 asks Q1, Yes stores it") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 8.0 << 10.5 << Yes << "Bei Werten von mu > 10" << 3 << 10.5;
    QTest::newRow("mu max lowered 15 to 12 asks nothing") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 15.0 << 12.0 << No << "" << 0 << 12.0;
    QTest::newRow("da3 max 1.5 asks Q2, Cancel keeps") << 3.5 << 0.5 << 0.25 << int(da3) << int(PC::max) << 0.8 << 1.5 << Cancel << "Bei Werten von da3 > 1" << 3 << 0.8;
    QTest::newRow("sig3 max 3 asks Q3, No stores 2") << 3.5 << 0.5 << 0.25 << int(sig3) << int(PC::max) << 1.0 << 3.0 << No << "Bei Werten von sig3 > 2" << 3 << 2.0;
    QTest::newRow("nu max 25 asks Q4, No stores 20") << 3.5 << 0.5 << 0.25 << int(nu) << int(PC::max) << 20.0 << 25.0 << No << "Bei Werten von nu > 20" << 3 << 20.0;
    QTest::newRow("a3 with a3-da3 exactly 2.7 asks nothing") << 3.5 << 0.5 << 0.25 << int(a3) << int(PC::val) << 3.5 << 3.2 << No << "" << 0 << 3.2;
    QTest::newRow("a3 lowered below asks Q5, No stores da3+2.7") << 3.5 << 0.5 << 0.25 << int(a3) << int(PC::val) << 3.5 << 3.0 << No << "Bei Werten von a3min (= a3-da3) < 2.7 koennen\nProbleme mit der Anpassungskurve auftreten.\nMoechten Sie dennoch a3" << 3 << 3.2;
    QTest::newRow("sig3 raised to ratio 0.25 asks Q6, No stores da3/0.3") << 3.5 << 0.5 << 0.25 << int(sig3) << int(PC::val) << 0.25 << 2.0 << No << "Bei Werten von da3/sig3 <= 0.3 koennen\nProbleme mit der Anpassungskurve auftreten.\nMoechten Sie dennoch sig3" << 3 << 0.5 / 0.3;
    QTest::newRow("sig3 lowered asks nothing") << 3.5 << 0.1 << 1.0 << int(sig3) << int(PC::val) << 1.0 << 0.5 << No << "" << 0 << 0.5;
    QTest::newRow("da3 raised to 0.9 asks Q9, No stores 0.8") << 3.5 << 0.5 << 1.0 << int(da3) << int(PC::val) << 0.5 << 0.9 << No << "Bei Werten von a3min (= a3-da3) < 2.7 koennen\nProbleme mit der Anpassungskurve auftreten.\nMoechten Sie dennoch da3" << 3 << 0.8;
    QTest::newRow("da3 raised to 1.1 asks Q8 without No") << 3.5 << 1.0 << 3.0 << int(da3) << int(PC::val) << 1.0 << 1.1 << No << "Bei Werten von a3min (= a3-da3) < 2.7 koennen\nProbleme mit der Anpassungskurve auftreten.\nMoechten Sie dennoch da3" << 2 << 1.0;
    QTest::newRow("da3 lowered to ratio 0.25 asks Q11, No stores 0.6") << 3.5 << 1.0 << 2.0 << int(da3) << int(PC::val) << 1.0 << 0.5 << No << "Bei Werten von da3/sig3 <= 0.3 koennen\nProbleme mit der Anpassungskurve auftreten.\nMoechten Sie dennoch da3" << 3 << 0.6;
    QTest::newRow("da3 lowered to 0.9 asks nothing") << 3.5 << 1.0 << 2.0 << int(da3) << int(PC::val) << 1.0 << 0.9 << No << "" << 0 << 0.9;
    QTest::newRow("da3 lowered with m = 0.6 too large asks Q10") << 3.2 << 0.65 << 2.0 << int(da3) << int(PC::val) << 0.65 << 0.4 << Yes << "Bei Werten von da3/sig3 <= 0.3 koennen\nProbleme mit der Anpassungskurve auftreten.\nMoechten Sie dennoch da3" << 2 << 0.4;
    QTest::newRow("da3 breaking both rules asks Q7, Cancel keeps") << 3.0 << 0.2 << 2.0 << int(da3) << int(PC::val) << 0.2 << 0.4 << Cancel << "Bei Werten von a3min (= a3-da3) < 2.7 und da3/sig3 <= 0.3" << 2 << 0.2;
    QTest::newRow("da3 breaking both rules while lowered asks Q7") << 2.9 << 0.5 << 2.0 << int(da3) << int(PC::val) << 0.5 << 0.3 << Yes << "Bei Werten von a3min (= a3-da3) < 2.7 und da3/sig3 <= 0.3" << 2 << 0.3;
    QTest::newRow("da3 unchanged but breaking both asks Q7") << 2.9 << 0.5 << 2.0 << int(da3) << int(PC::val) << 0.5 << 0.5 << Cancel << "Bei Werten von a3min (= a3-da3) < 2.7 und da3/sig3 <= 0.3" << 2 << 0.5;
    QTest::newRow("beta is never checked") << 3.5 << 0.5 << 0.25 << int(beta) << int(PC::max) << 1.0 << 1000.0 << No << "" << 0 << 1000.0;
}

void TestParameterSet::plausibility()
{
    QFETCH(double, a3);
    QFETCH(double, da3);
    QFETCH(double, sig3);
    QFETCH(int, row);
    QFETCH(int, component);
    QFETCH(double, old);
    QFETCH(double, value);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, question);
    QFETCH(int, buttonCount);
    QFETCH(double, stored);

    ParameterSet table(nullptr);
    table.set(ModelParameter::a3, PC::val, a3, false);
    table.set(ModelParameter::da3, PC::val, da3, false);
    table.set(ModelParameter::sig3, PC::val, sig3, false);
    table.set(row, component, old, false);

    QuestionRecorder recorder(answer);
    table.set(row, component, value, true);

    if (question.isEmpty()) {
        QVERIFY2(recorder.texts.isEmpty(), qPrintable(recorder.texts.value(0)));
    } else {
        QCOMPARE(recorder.texts.size(), 1);
        QVERIFY2(recorder.texts[0].startsWith(question), qPrintable(recorder.texts[0]));
        if (buttonCount == 3) {
            QCOMPARE(recorder.buttons[0], QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(recorder.defaults[0], QMessageBox::No);
        } else {
            QCOMPARE(recorder.buttons[0], QMessageBox::Yes | QMessageBox::Cancel);
            QCOMPARE(recorder.defaults[0], QMessageBox::Cancel);
        }
    }
    QCOMPARE(table.get(row, component), stored);
}

void TestParameterSet::uncheckedWritesNeverAsk()
{
    QuestionRecorder recorder(QMessageBox::No);
    ParameterSet table(nullptr);
    table.set(mu, PC::max, 100.0, false);
    table.set(a3, PC::val, 0.1, false);
    table.set(da3, PC::val, 3.0, false);
    QVERIFY(recorder.texts.isEmpty());
    QCOMPARE(table.get(a3, PC::val), 0.1);
}

void TestParameterSet::cloneCopiesWithoutQuestions()
{
    ParameterSet table(nullptr);
    for (int row = 0; row < Count; ++row)
        for (int c = 0; c < ParameterComponent::Count; ++c)
            table.set(row, c, row * 10 + c + 0.5, false);
    table.set(a3, PC::val, 1.0, false); // a3 - da3 far below 2.7
    QuestionRecorder recorder(QMessageBox::No);
    QScopedPointer<ParameterSet> copy(table.clone());
    QVERIFY(recorder.texts.isEmpty());
    for (int row = 0; row < Count; ++row)
        for (int c = 0; c < ParameterComponent::Count; ++c)
            QCOMPARE(copy->get(row, c), table.get(row, c));
    copy->set(mu, PC::val, -1, false);
    QCOMPARE(table.get(mu, PC::val), 10.5);
}

void TestParameterSet::toAutoFitValuesMapsFitIndices()
{
    ParameterSet table(nullptr);
    QScopedPointer<ParameterSetAutoFit> fresh(table.toAutoFitValues());
    for (int i = 0; i < FitParameter::Count; ++i)
        QCOMPARE(fresh->get(i), 5.0);

    for (int row = 0; row < Count; ++row)
        table.set(row, PC::val, row, false);
    QScopedPointer<ParameterSetAutoFit> values(table.toAutoFitValues());
    QCOMPARE(values->get(12), double(q));
    QCOMPARE(values->get(13), double(dan));
    QCOMPARE(values->get(17), double(g));
    QCOMPARE(FitParameter::fromModelParameter(cN), -1);
    QCOMPARE(FitParameter::fromModelParameter(const2), int(FitParameter::const2));
}

QTEST_MAIN(TestParameterSet)
#include "tst_parameterset.moc"
