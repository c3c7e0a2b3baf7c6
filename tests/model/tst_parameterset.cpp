/*
 * Checks the model's parameter table: every row starts at fixed defaults, and a checked write, set
 * with the last argument true, may ask one plausibility question in a QMessageBox and then store
 * the new value, a recommended limit, or the old value, depending on the answer. The boxes are
 * intercepted through ModalRunner, whose handler QuestionRecorder installs for its lifetime; it
 * answers with a preset button and records text, buttons and default button. Setup writes pass
 * false and never ask, which uncheckedWritesNeverAsk confirms. Further tests check that clone()
 * gives an independent copy and how toAutoFitValues maps model rows to fit indices.
 */
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace ModelParameter;
using PC = ParameterComponent::Index;

// Lets QMessageBox::StandardButton serve as a QTest data column.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace
{
// The eleven questions, word for word.
const char* const q1 =
    "Bei Werten von mu > 10 koennen Probleme wie\n"
    "Polstellen in der Anpassungskurve auftreten.\n"
    "Es ist daher sinnvoller beta anzupassen.\n"
    "Moechten Sie dennoch groessere Werte erlauben?\n"
    "[Ja]: groessere Werte zulassen\n"
    "[Nein]: auf empfohlenen Maximalwert (10) einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q2 =
    "Bei Werten von da3 > 1 koennen Probleme wie\n"
    "Polstellen in der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch groessere Werte erlauben?\n"
    "[Ja]: groessere Werte zulassen\n"
    "[Nein]: auf empfohlenen Maximalwert (1) einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q3 =
    "Bei Werten von sig3 > 2 koennen Probleme wie\n"
    "Polstellen in der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch groessere Werte erlauben?\n"
    "[Ja]: groessere Werte zulassen\n"
    "[Nein]: auf empfohlenen Maximalwert (2) einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q4 =
    "Bei Werten von nu > 20 koennen Probleme wie\n"
    "Polstellen in der Anpassungskurve auftreten.\n"
    "Es ist daher sinnvoller alpha anzupassen.\n"
    "Moechten Sie dennoch groessere Werte erlauben?\n"
    "[Ja]: groessere Werte zulassen\n"
    "[Nein]: auf empfohlenen Maximalwert (20) einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q5 =
    "Bei Werten von a3min (= a3-da3) < 2.7 koennen\n"
    "Probleme mit der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch a3 auf diesen Wert setzen?\n"
    "[Ja]: a3 auf diesen Wert setzen\n"
    "[Nein]: a3 auf empfohlenen Minimalwert einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q6 =
    "Bei Werten von da3/sig3 <= 0.3 koennen\n"
    "Probleme mit der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch sig3 auf diesen Wert setzen?\n"
    "[Ja]: sig3 auf diesen Wert setzen\n"
    "[Nein]: sig3 auf empfohlenen Maximalwert einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
// Questions 7, 8 and 10 have no [Nein] line; the tests expect them with only Yes and Cancel, and
// Cancel as default.
const char* const q7 =
    "Bei Werten von a3min (= a3-da3) < 2.7 und da3/sig3 <= 0.3 koennen\n"
    "Probleme mit der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch da3 auf diesen Wert setzen?\n"
    "[Ja]: da3 auf diesen Wert setzen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q8 =
    "Bei Werten von a3min (= a3-da3) < 2.7 koennen\n"
    "Probleme mit der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch da3 auf diesen Wert setzen?\n"
    "[Ja]: da3 auf diesen Wert setzen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q9 =
    "Bei Werten von a3min (= a3-da3) < 2.7 koennen\n"
    "Probleme mit der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch da3 auf diesen Wert setzen?\n"
    "[Ja]: da3 auf diesen Wert setzen\n"
    "[Nein]: da3 auf empfohlenen Maximalwert einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q10 =
    "Bei Werten von da3/sig3 <= 0.3 koennen\n"
    "Probleme mit der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch da3 auf diesen Wert setzen?\n"
    "[Ja]: da3 auf diesen Wert setzen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
const char* const q11 =
    "Bei Werten von da3/sig3 <= 0.3 koennen\n"
    "Probleme mit der Anpassungskurve auftreten.\n"
    "Moechten Sie dennoch da3 auf diesen Wert setzen?\n"
    "[Ja]: da3 auf diesen Wert setzen\n"
    "[Nein]: da3 auf empfohlenen Minimalwert einstellen\n"
    "[Abbrechen]: vorherigen Wert beibehalten";
} // namespace

// Answers every plausibility question with a fixed button and records what was asked.
class QuestionRecorder
{
public:
    // The handler records each box and returns the preset button as its answer, as if the user had
    // clicked it.
    explicit QuestionRecorder(QMessageBox::StandardButton answer)
    {
        ModalRunner::setHandler([this, answer](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            texts << box->text();
            buttons << box->standardButtons();
            // defaultButton() gives the push button; standardButton maps it back to the enum so it
            // can be compared with No or Cancel.
            defaults << box->standardButton(box->defaultButton());
            // The flag is ANDed over every box, so a single box with another icon, a title of its
            // own or another parent clears it for good.
            warningsWithoutTitle = warningsWithoutTitle && box->icon() == QMessageBox::Warning &&
                                   box->windowTitle().isEmpty() && box->parentWidget() == expectedParent;
            return int(answer);
        });
    }
    // Clearing the handler keeps later dialogs from reaching a destroyed recorder through its
    // captured this pointer.
    ~QuestionRecorder() { ModalRunner::setHandler({}); }

    QStringList texts;
    QList<QMessageBox::StandardButtons> buttons;
    QList<QMessageBox::StandardButton> defaults;
    // Left null unless a test sets it; then only boxes without a parent keep warningsWithoutTitle
    // true.
    QWidget* expectedParent = nullptr;
    bool warningsWithoutTitle = true; // every box a warning without a title of its own, on the table's parent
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
    // Every row must hold val 5, min 0, max 10, dec 1 and inc 1.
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
    QTest::addColumn<QString>("question"); // the whole text, empty: none asked
    QTest::addColumn<int>("buttonCount");
    QTest::addColumn<double>("stored");

    const auto No = QMessageBox::No;
    const auto Yes = QMessageBox::Yes;
    const auto Cancel = QMessageBox::Cancel;
    // Ordinary stack values: a3 - da3 = 3.0, da3 / sig3 = 2.
    QTest::newRow("mu max exactly 10 asks nothing") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 8.0 << 10.0 << No << "" << 0 << 10.0;
    // No stores the recommended maximum 10; Yes keeps 10.5; Cancel would keep the old 8.
    QTest::newRow("mu max 10.5 asks Q1, No stores 10") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 8.0 << 10.5 << No << q1 << 3 << 10.0;
    QTest::newRow("mu max 10.5 asks Q1, Yes stores it") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 8.0 << 10.5 << Yes << q1 << 3 << 10.5;
    QTest::newRow("mu max lowered 15 to 12 asks nothing") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 15.0 << 12.0 << No << "" << 0 << 12.0;
    QTest::newRow("da3 max 1.5 asks Q2, Cancel keeps") << 3.5 << 0.5 << 0.25 << int(da3) << int(PC::max) << 0.8 << 1.5 << Cancel << q2 << 3 << 0.8;
    QTest::newRow("sig3 max 3 asks Q3, No stores 2") << 3.5 << 0.5 << 0.25 << int(sig3) << int(PC::max) << 1.0 << 3.0 << No << q3 << 3 << 2.0;
    QTest::newRow("nu max 25 asks Q4, No stores 20") << 3.5 << 0.5 << 0.25 << int(nu) << int(PC::max) << 20.0 << 25.0 << No << q4 << 3 << 20.0;
    // 3.2 - 0.5 = 2.7 is not below 2.7, so nothing is asked; 3.0 in the next row gives 2.5 and
    // asks, and No stores da3 + 2.7 = 3.2.
    QTest::newRow("a3 with a3-da3 exactly 2.7 asks nothing") << 3.5 << 0.5 << 0.25 << int(a3) << int(PC::val) << 3.5 << 3.2 << No << "" << 0 << 3.2;
    QTest::newRow("a3 lowered below asks Q5, No stores da3+2.7") << 3.5 << 0.5 << 0.25 << int(a3) << int(PC::val) << 3.5 << 3.0 << No << q5 << 3 << 3.2;
    // The ratio becomes 0.5 / 2.0 = 0.25 ≤ 0.3; No stores da3 / 0.3 ≈ 1.667. Lowering sig3 in the
    // next row asks nothing, although its ratio 0.1 / 0.5 = 0.2 is also ≤ 0.3.
    QTest::newRow("sig3 raised to ratio 0.25 asks Q6, No stores da3/0.3") << 3.5 << 0.5 << 0.25 << int(sig3) << int(PC::val) << 0.25 << 2.0 << No << q6 << 3 << 0.5 / 0.3;
    QTest::newRow("sig3 lowered asks nothing") << 3.5 << 0.1 << 1.0 << int(sig3) << int(PC::val) << 1.0 << 0.5 << No << "" << 0 << 0.5;
    // a3 - da3 = 3.5 - 0.9 = 2.6 < 2.7, and No stores a3 - 2.7 = 0.8, which lies above the old
    // 0.5.
    QTest::newRow("da3 raised to 0.9 asks Q9, No stores 0.8") << 3.5 << 0.5 << 1.0 << int(da3) << int(PC::val) << 0.5 << 0.9 << No << q9 << 3 << 0.8;
    // Here 3.5 - 1.1 = 2.4, and a3 - 2.7 = 0.8 lies below the old da3 of 1.0; the question then
    // comes without No.
    QTest::newRow("da3 raised to 1.1 asks Q8 without No") << 3.5 << 1.0 << 3.0 << int(da3) << int(PC::val) << 1.0 << 1.1 << No << q8 << 2 << 1.0;
    // 0.5 / 2.0 = 0.25 ≤ 0.3; No stores 0.3 · sig3 = 0.6, and a3 - 0.6 = 2.9 still keeps the other
    // rule.
    QTest::newRow("da3 lowered to ratio 0.25 asks Q11, No stores 0.6") << 3.5 << 1.0 << 2.0 << int(da3) << int(PC::val) << 1.0 << 0.5 << No << q11 << 3 << 0.6;
    QTest::newRow("da3 lowered to 0.9 asks nothing") << 3.5 << 1.0 << 2.0 << int(da3) << int(PC::val) << 1.0 << 0.9 << No << "" << 0 << 0.9;
    // 0.3 · sig3 = 0.6 would give a3 - da3 = 3.2 - 0.6 = 2.6 < 2.7, and No is not offered.
    QTest::newRow("da3 lowered with m = 0.6 too large asks Q10") << 3.2 << 0.65 << 2.0 << int(da3) << int(PC::val) << 0.65 << 0.4 << Yes << q10 << 2 << 0.4;
    // 3.0 - 0.4 = 2.6 < 2.7 and 0.4 / 2.0 = 0.2 ≤ 0.3. The next two rows show that Q7 is asked
    // whether da3 is raised, lowered or written unchanged.
    QTest::newRow("da3 breaking both rules asks Q7, Cancel keeps") << 3.0 << 0.2 << 2.0 << int(da3) << int(PC::val) << 0.2 << 0.4 << Cancel << q7 << 2 << 0.2;
    QTest::newRow("da3 breaking both rules while lowered asks Q7") << 2.9 << 0.5 << 2.0 << int(da3) << int(PC::val) << 0.5 << 0.3 << Yes << q7 << 2 << 0.3;
    QTest::newRow("da3 unchanged but breaking both asks Q7") << 2.9 << 0.5 << 2.0 << int(da3) << int(PC::val) << 0.5 << 0.5 << Cancel << q7 << 2 << 0.5;
    QTest::newRow("Q5 Cancel keeps a3") << 3.5 << 0.5 << 0.25 << int(a3) << int(PC::val) << 3.5 << 3.0 << Cancel << q5 << 3 << 3.5;
    // Only a lowered a3 is checked; raising it from 2.5 to 2.6 asks nothing, though a3 - da3 stays
    // at 2.1.
    QTest::newRow("a3 raised while a3-da3 < 2.7 asks nothing") << 2.5 << 0.5 << 0.25 << int(a3) << int(PC::val) << 2.5 << 2.6 << No << "" << 0 << 2.6;
    QTest::newRow("Q6 Yes stores the new sig3") << 3.5 << 0.5 << 0.25 << int(sig3) << int(PC::val) << 0.25 << 2.0 << Yes << q6 << 3 << 2.0;
    QTest::newRow("Q9 Yes stores the new da3") << 3.5 << 0.5 << 1.0 << int(da3) << int(PC::val) << 0.5 << 0.9 << Yes << q9 << 3 << 0.9;
    QTest::newRow("Q9 Cancel keeps da3") << 3.5 << 0.5 << 1.0 << int(da3) << int(PC::val) << 0.5 << 0.9 << Cancel << q9 << 3 << 0.5;
    QTest::newRow("Q8 Yes stores the new da3") << 3.5 << 1.0 << 3.0 << int(da3) << int(PC::val) << 1.0 << 1.1 << Yes << q8 << 2 << 1.1;
    QTest::newRow("Q11 Cancel keeps da3") << 3.5 << 1.0 << 2.0 << int(da3) << int(PC::val) << 1.0 << 0.5 << Cancel << q11 << 3 << 1.0;
    QTest::newRow("Q10 Cancel keeps da3") << 3.2 << 0.65 << 2.0 << int(da3) << int(PC::val) << 0.65 << 0.4 << Cancel << q10 << 2 << 0.65;
    QTest::newRow("da3 raised with a3-da3 still above 2.7 asks nothing") << 3.5 << 0.5 << 1.0 << int(da3) << int(PC::val) << 0.5 << 0.75 << No << "" << 0 << 0.75;
    // Any answer other than Yes or Cancel acts as No on a three-button box and as Cancel on a
    // two-button box.
    QTest::newRow("other answer to three buttons counts as No") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::max) << 8.0 << 10.5 << QMessageBox::Close << q1 << 3 << 10.0;
    QTest::newRow("other answer to two buttons keeps") << 3.0 << 0.2 << 2.0 << int(da3) << int(PC::val) << 0.2 << 0.4 << No << q7 << 2 << 0.2;
    // 0 / 0 is NaN and 0.5 / 0 is infinite; neither comparison with 0.3 holds, so nothing is
    // asked.
    QTest::newRow("da3 0 with sig3 0: ratio not a number, asks nothing") << 3.5 << 0.5 << 0.0 << int(da3) << int(PC::val) << 0.5 << 0.0 << No << "" << 0 << 0.0;
    QTest::newRow("sig3 value raised to 0 ratio: infinite, asks nothing") << 3.5 << 0.5 << -1.0 << int(sig3) << int(PC::val) << -1.0 << 0.0 << No << "" << 0 << 0.0;
    QTest::newRow("mu value is never checked") << 3.5 << 0.5 << 0.25 << int(mu) << int(PC::val) << 5.0 << 50.0 << No << "" << 0 << 50.0;
    QTest::newRow("a3 minimum is never checked") << 3.5 << 0.5 << 0.25 << int(a3) << int(PC::min) << 3.0 << 0.1 << No << "" << 0 << 0.1;
    QTest::newRow("nu max raised below 20 asks nothing") << 3.5 << 0.5 << 0.25 << int(nu) << int(PC::max) << 10.0 << 20.0 << No << "" << 0 << 20.0;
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

    QWidget parent;
    // The parent widget must become the parent of every question box.
    ParameterSet table(&parent);
    // Unchecked writes set the stack and the old value without asking; the recorder is created
    // only afterwards, so whatever it records comes from the checked write alone.
    table.set(ModelParameter::a3, PC::val, a3, false);
    table.set(ModelParameter::da3, PC::val, da3, false);
    table.set(ModelParameter::sig3, PC::val, sig3, false);
    table.set(row, component, old, false);

    QuestionRecorder recorder(answer);
    recorder.expectedParent = &parent;
    table.set(row, component, value, true);
    QVERIFY(recorder.warningsWithoutTitle);

    if (question.isEmpty()) {
        // value(0) gives an empty string when nothing was asked, so the message shows the first
        // unexpected question if there is one.
        QVERIFY2(recorder.texts.isEmpty(), qPrintable(recorder.texts.value(0)));
    } else {
        QCOMPARE(recorder.texts.size(), 1);
        QCOMPARE(recorder.texts[0], question);
        // Three-button questions default to No and two-button ones to Cancel, so a plain Return
        // never takes the Yes path.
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
    // The recorder is installed before the writes, so any question would be recorded; a3 = 0.1 is
    // stored although a3 - da3 falls far below 2.7.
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
    // row * 10 + c + 0.5 makes every cell distinct, e.g. row 1, component 2 holds 12.5.
    for (int row = 0; row < Count; ++row)
        for (int c = 0; c < ParameterComponent::Count; ++c)
            table.set(row, c, row * 10 + c + 0.5, false);
    table.set(a3, PC::val, 1.0, false); // a3 - da3 far below 2.7
    // The recorder comes after the setup, so only questions raised by clone() would be counted.
    QuestionRecorder recorder(QMessageBox::No);
    QScopedPointer<ParameterSet> copy(table.clone());
    QVERIFY(recorder.texts.isEmpty());
    for (int row = 0; row < Count; ++row)
        for (int c = 0; c < ParameterComponent::Count; ++c)
            QCOMPARE(copy->get(row, c), table.get(row, c));
    copy->set(mu, PC::val, -1, false);
    // 10.5 is the value mu's val got in setup; writing -1 into the copy must not reach the
    // original.
    QCOMPARE(table.get(mu, PC::val), 10.5);
}

void TestParameterSet::toAutoFitValuesMapsFitIndices()
{
    ParameterSet table(nullptr);
    QScopedPointer<ParameterSetAutoFit> fresh(table.toAutoFitValues());
    // A fresh table gives 5.0 for every fit parameter, the default val.
    for (int i = 0; i < FitParameter::Count; ++i)
        QCOMPARE(fresh->get(i), 5.0);

    // Each row's val becomes its own index, so a fit value reveals its source row: fit index 12
    // reads row q, 13 row dan and 17 row g.
    for (int row = 0; row < Count; ++row)
        table.set(row, PC::val, row, false);
    QScopedPointer<ParameterSetAutoFit> values(table.toAutoFitValues());
    QCOMPARE(values->get(12), double(q));
    QCOMPARE(values->get(13), double(dan));
    QCOMPARE(values->get(17), double(g));
    // cN has no fit index and maps to -1.
    QCOMPARE(FitParameter::fromModelParameter(cN), -1);
    QCOMPARE(FitParameter::fromModelParameter(const2), int(FitParameter::const2));
}

QTEST_MAIN(TestParameterSet)
#include "tst_parameterset.moc"
