/*
 * Qt Test cases exercise the main window's rows of model parameter controls. Each row has a value
 * field, a slider, min and max bound fields, step fields and minus and plus buttons, all named by
 * the parameter's name plus a suffix. setRow writes a row's five components into the document's
 * ParameterSet, refreshes every control from the table and clears modified, so each case starts
 * from a known row. The cases then type, click or move a slider and read back the table through
 * bench->value, the slider's position, range and steps, the fields' texts, the modified flag and
 * the messages. Queued answers in bench->answers reply to the plausibility questions.
 */
#include "MainWindowBench.h"

#include "ModelParameter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>

using namespace ModelParameter;
namespace C = ParameterComponent;

namespace {
// Compared with startsWith, so only the question's opening words are fixed.
const QString muMaximumQuestion = "Bei Werten von mu > 10 koennen Probleme wie";
} // namespace

class TestParameterRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valueField_data();
    void valueField();
    void stepButtonsDoNotDrift();
    void stepAtMinimumChangesNothing();
    void bounds_data();
    void bounds();
    void stepFields_data();
    void stepFields();
    void ticksFollowRange_data();
    void ticksFollowRange();
    void tableValueOutsideRangeStaysUntilEdited();
    void valueBeyondSliderRangeFromFileIsClamped();
    void plausibilityQuestions_data();
    void plausibilityQuestions();
    void refreshAsksNothing();
    void scrollingMovesRows();

private:
    // Puts a row's components into the table and refreshes all rows, as opening a file does.
    void setRow(int parameter, double value, double min, double max, double dec = 1, double inc = 1);
    QSlider* slider(int parameter) { return bench->widget<QSlider>(name(parameter)); }
    // Builds a widget name such as "mu_value" or "mu_max" from the parameter's name and a suffix.
    QString field(int parameter, const char* suffix) { return QString(name(parameter)) + suffix; }

    std::unique_ptr<MainWindowBench> bench;
};

void TestParameterRows::init()
{
    bench.reset(new MainWindowBench);
    QVERIFY(bench->start());
    bench->settings()->modified = false;
}

void TestParameterRows::cleanup()
{
    bench.reset();
}

void TestParameterRows::setRow(int parameter, double value, double min, double max, double dec, double inc)
{
    ParameterSet* table = bench->document()->parameters;
    // All five components are written before the single refresh, so the controls are built from
    // the finished row.
    table->set(parameter, C::val, value, false);
    table->set(parameter, C::min, min, false);
    table->set(parameter, C::max, max, false);
    table->set(parameter, C::dec, dec, false);
    table->set(parameter, C::inc, inc, false);
    bench->window->updateAllParameterControls();
    // Cleared after the refresh so cases check modified only for their own edits.
    bench->settings()->modified = false;
}

void TestParameterRows::valueField_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("modified");

    // For mu the slider position is the value times 100000: 2.5 gives 250000.
    QTest::newRow("comma decimal is taken") << int(mu) << "2,5" << 2.5 << 250000 << "2.50000" << true;
    QTest::newRow("0.29 is stored as typed") << int(mu) << "0.29" << 0.29 << 29000 << "0.29000" << true;
    // cno uses the same five-decimal scale, so 0.00007 is slider position 7.
    QTest::newRow("0.00007 is stored as typed") << int(cno) << "0.00007" << 0.00007 << 7 << "0.00007" << true;
    QTest::newRow("rounded to five decimals")
        << int(mu) << "1.234564" << 1.23456 << 123456 << "1.23456" << true;
    // k keeps three decimals and scales by 1000: 1.23456 rounds to 1.235, position 1235.
    QTest::newRow("k rounds to three decimals") << int(k) << "1.23456" << 1.235 << 1235 << "1.235" << true;
    // With range 0 to 10, a typed 12 becomes 10, slider position 1000000.
    QTest::newRow("above the maximum stops there")
        << int(mu) << "12" << 10.0 << 1000000 << "10.00000" << true;
    QTest::newRow("below the minimum stops there") << int(mu) << "-3" << 0.0 << 0 << "0.00000" << true;
    QTest::newRow("no number changes nothing") << int(mu) << "abc" << 3.0 << 300000 << "3.00000" << false;
    QTest::newRow("empty text changes nothing") << int(mu) << "" << 3.0 << 300000 << "3.00000" << false;
    // 3.000001 rounds at five decimals to the stored 3.00000, so nothing is marked modified.
    QTest::newRow("the same value changes nothing")
        << int(mu) << "3.000001" << 3.0 << 300000 << "3.00000" << false;
    // nu is a whole number with a slider scale of 1; "1e1" reads as 10, while a decimal, a comma
    // or a sign is refused.
    QTest::newRow("nu takes whole numbers") << int(nu) << "12" << 12.0 << 12 << "12" << true;
    QTest::newRow("nu takes an exponent") << int(nu) << "1e1" << 10.0 << 10 << "10" << true;
    QTest::newRow("nu refuses decimals") << int(nu) << "2.5" << 3.0 << 3 << "3" << false;
    QTest::newRow("nu refuses a comma") << int(nu) << "3,0" << 3.0 << 3 << "3" << false;
    QTest::newRow("nu refuses a sign") << int(nu) << "-1" << 3.0 << 3 << "3" << false;
}

void TestParameterRows::valueField()
{
    QFETCH(int, parameter);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(int, position);
    QFETCH(QString, shown);
    QFETCH(bool, modified);

    // The ranges keep nu's 12 inside 0 to 20 and put mu's 12 above 10, where it is clamped.
    if (parameter == nu)
        setRow(nu, 3, 0, 20);
    else if (parameter == mu)
        setRow(mu, 3, 0, 10);
    else
        setRow(parameter, 0.5, 0, 10);
    bench->type(field(parameter, "_value"), typed);

    QCOMPARE(bench->value(parameter), stored);
    QCOMPARE(slider(parameter)->value(), position);
    QCOMPARE(bench->widget<QLineEdit>(field(parameter, "_value"))->text(), shown);
    QCOMPARE(bench->settings()->modified, modified);
    QVERIFY(bench->messages.isEmpty());
}

// Three steps of 0.1 from 2.5 must give exactly 2.2 and one step of 0.3 exactly 2.5, with no
// accumulated floating error.
void TestParameterRows::stepButtonsDoNotDrift()
{
    setRow(mu, 2.5, 0, 10, 0.1, 0.3);
    auto* minus = bench->widget<QPushButton>("mu_doSub");
    auto* plus = bench->widget<QPushButton>("mu_doAdd");
    for (int i = 0; i < 3; ++i)
        minus->click();
    QCOMPARE(bench->value(mu), 2.2);
    QCOMPARE(slider(mu)->value(), 220000);
    QCOMPARE(bench->widget<QLineEdit>("mu_value")->text(), QString("2.20000"));
    QVERIFY(bench->settings()->modified);
    plus->click();
    QCOMPARE(bench->value(mu), 2.5);

    // Slider moved by hand: the position is the stored value.
    slider(mu)->setValue(123457);
    // A slider position divided by 100000 is stored directly: 123457 gives 1.23457.
    QCOMPARE(bench->value(mu), 1.23457);
    QCOMPARE(bench->widget<QLineEdit>("mu_value")->text(), QString("1.23457"));
}

void TestParameterRows::stepAtMinimumChangesNothing()
{
    // A step of 1 from 0 would fall below the minimum 0, so the value stays and modified stays
    // false.
    setRow(mu, 0, 0, 10, 1, 1);
    bench->widget<QPushButton>("mu_doSub")->click();
    QCOMPARE(bench->value(mu), 0.0);
    QVERIFY(!bench->settings()->modified);
}

void TestParameterRows::bounds_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("sliderMin");
    QTest::addColumn<int>("sliderMax");
    QTest::addColumn<QString>("shown");

    // A refused lower bound leaves min 0, and its field shows the old 0.00000 again.
    QTest::newRow("lower bound above the upper is refused")
        << "mu_min"
        << "11" << 0.0 << 10.0 << 5.0 << 0 << 1000000 << "0.00000";
    // Equal bounds are allowed; the slider collapses to 1000000 at both ends and the value moves
    // up to 10.
    QTest::newRow("lower bound equal to the upper collapses the slider")
        << "mu_min"
        << "10" << 10.0 << 10.0 << 10.0 << 1000000 << 1000000 << "10.00000";
    // Raising the minimum to 6 above the value 5 pulls the value to 6 and the slider minimum to
    // 600000.
    QTest::newRow("lower bound above the value moves it")
        << "mu_min"
        << "6" << 6.0 << 10.0 << 6.0 << 600000 << 1000000 << "6.00000";
    // A comma is accepted; max 4.5 pulls the value 5 down and sets the slider maximum to 450000.
    QTest::newRow("upper bound below the value moves it")
        << "mu_max"
        << "4,5" << 0.0 << 4.5 << 4.5 << 0 << 450000 << "4.50000";
    QTest::newRow("upper bound below the lower is refused")
        << "mu_max"
        << "-1" << 0.0 << 10.0 << 5.0 << 0 << 1000000 << "10.00000";
    QTest::newRow("no number is refused") << "mu_min"
                                          << "x" << 0.0 << 10.0 << 5.0 << 0 << 1000000 << "0.00000";
    QTest::newRow("a bound beyond the slider's range is refused")
        << "mu_min"
        << "-20000" << 0.0 << 10.0 << 5.0 << 0 << 1000000 << "0.00000";
}

void TestParameterRows::bounds()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(int, sliderMin);
    QFETCH(int, sliderMax);
    QFETCH(QString, shown);

    setRow(mu, 5, 0, 10);
    bench->type(fieldName, typed);
    QCOMPARE(bench->value(mu, C::min), min);
    QCOMPARE(bench->value(mu, C::max), max);
    QCOMPARE(bench->value(mu), value);
    QCOMPARE(slider(mu)->minimum(), sliderMin);
    QCOMPARE(slider(mu)->maximum(), sliderMax);
    QCOMPARE(bench->widget<QLineEdit>(fieldName)->text(), shown);
    // Bound edits mark the fit modified whatever became of them.
    QVERIFY(bench->settings()->modified);
}

void TestParameterRows::stepFields_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("component");
    QTest::addColumn<double>("stored");

    // The comma is accepted and 0.123456 rounds to 0.12346 at five decimals.
    QTest::newRow("a step is rounded") << "mu_sub"
                                       << "0,123456" << int(C::dec) << 0.12346;
    QTest::newRow("a step of zero is taken") << "mu_add"
                                             << "0" << int(C::inc) << 0.0;
    QTest::newRow("a negative step is refused") << "mu_sub"
                                                << "-1" << int(C::dec) << 1.0;
    // At mu's scale a step of 1e5 means 1e10 slider units, beyond an int's 2147483647.
    QTest::newRow("a step beyond the slider's range is refused") << "mu_add"
                                                                 << "1e5" << int(C::inc) << 1.0;
}

void TestParameterRows::stepFields()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(int, component);
    QFETCH(double, stored);

    setRow(mu, 5, 0, 10, 1, 1);
    bench->type(fieldName, typed);
    QCOMPARE(bench->value(mu, component), stored);
    // Step fields always show five decimals, including refused rows, which redisplay the stored
    // 1.0.
    QCOMPARE(bench->widget<QLineEdit>(fieldName)->text(), QString::number(stored, 'f', 5));
    QVERIFY(bench->settings()->modified);
}

void TestParameterRows::ticksFollowRange_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("tick");

    // In these rows the tick is one tenth of the slider span: 1000000/10 = 100000, 20/10 = 2, and
    // 0 for a span of 5.
    QTest::newRow("mu 0 to 10") << int(mu) << 10.0 << 100000;
    QTest::newRow("nu 0 to 5 has no steps") << int(nu) << 5.0 << 0;
    QTest::newRow("nu 0 to 20") << int(nu) << 20.0 << 2;
}

void TestParameterRows::ticksFollowRange()
{
    QFETCH(int, parameter);
    QFETCH(double, max);
    QFETCH(int, tick);

    setRow(parameter, 1, 0, max);
    QCOMPARE(slider(parameter)->tickInterval(), tick);
    QCOMPARE(slider(parameter)->singleStep(), tick);
    // The page step is always twice the tick, so a tick of 0 gives no paging either.
    QCOMPARE(slider(parameter)->pageStep(), 2 * tick);
}

void TestParameterRows::tableValueOutsideRangeStaysUntilEdited()
{
    // A table value above its maximum is kept and shown as typed, while the slider is pinned at
    // the maximum position.
    setRow(mu, 12, 0, 10, 1, 1);
    QCOMPARE(bench->widget<QLineEdit>("mu_value")->text(), QString("12.00000"));
    QCOMPARE(slider(mu)->value(), 1000000);
    QCOMPARE(bench->value(mu), 12.0);
    bench->widget<QPushButton>("mu_doSub")->click(); // 11 is still above the range
    QCOMPARE(bench->value(mu), 12.0);
    // A step of 3 takes 12 to 9, inside 0 to 10, so that step is accepted.
    bench->type("mu_sub", "3");
    bench->widget<QPushButton>("mu_doSub")->click();
    QCOMPARE(bench->value(mu), 9.0);
}

void TestParameterRows::valueBeyondSliderRangeFromFileIsClamped()
{
    // At mu's scale 1e6 and 1e7 are 1e11 and 1e12 slider units, beyond an int, so only the slider
    // range's signs and span are checked.
    setRow(mu, 1e6, -1e6, 1e7);
    // The table keeps what the file said; the slider stays within its own range.
    QCOMPARE(bench->value(mu), 1e6);
    QCOMPARE(bench->widget<QLineEdit>("mu_value")->text(), QString("1000000.00000"));
    QVERIFY(slider(mu)->maximum() > 0);
    QVERIFY(slider(mu)->minimum() < 0);
    QVERIFY(slider(mu)->maximum() - slider(mu)->minimum() > 0);
    QVERIFY(slider(mu)->tickInterval() > 0);
}

void TestParameterRows::plausibilityQuestions_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<double>("stored");

    // The shipped defaults: a3 3.55, da3 0.2, sig3 0.2.
    QTest::newRow("mu maximum above 10, No takes 10")
        << int(mu) << "mu_max"
        << "15" << int(QMessageBox::No) << muMaximumQuestion << 10.0;
    // With the old maximum 10, No and Cancel both end at 10; Yes keeps the typed 15.
    QTest::newRow("mu maximum above 10, Yes takes it")
        << int(mu) << "mu_max"
        << "15" << int(QMessageBox::Yes) << muMaximumQuestion << 15.0;
    QTest::newRow("mu maximum above 10, Cancel keeps the old one")
        << int(mu) << "mu_max"
        << "15" << int(QMessageBox::Cancel) << muMaximumQuestion << 10.0;
    QTest::newRow("nu maximum above 20") << int(nu) << "nu_max"
                                         << "25" << int(QMessageBox::No) << "Bei Werten von nu > 20" << 20.0;
    QTest::newRow("sig3 maximum above 2") << int(sig3) << "sig3_max"
                                          << "3" << int(QMessageBox::No) << "Bei Werten von sig3 > 2" << 2.0;
    QTest::newRow("da3 maximum above 1") << int(da3) << "da3_max"
                                         << "1.5" << int(QMessageBox::No) << "Bei Werten von da3 > 1" << 1.0;
    // a3min = 2.8 - 0.2 = 2.6 is below 2.7, so the question appears; Cancel keeps 3.55.
    QTest::newRow("a3 value with a3min below 2.7")
        << int(a3) << "a3_value"
        << "2.8" << int(QMessageBox::Cancel) << "Bei Werten von a3min (= a3-da3) < 2.7" << 3.55;
    // da3/sig3 = 0.2/0.9 ≈ 0.22 is at most 0.3, and Yes keeps 0.9.
    QTest::newRow("sig3 value with da3/sig3 at most 0.3")
        << int(sig3) << "sig3_value"
        << "0.9" << int(QMessageBox::Yes) << "Bei Werten von da3/sig3 <= 0.3" << 0.9;
    // da3/sig3 = 0.05/0.2 = 0.25 is at most 0.3, and Cancel keeps 0.2.
    QTest::newRow("da3 value with da3/sig3 at most 0.3")
        << int(da3) << "da3_value"
        << "0.05" << int(QMessageBox::Cancel) << "Bei Werten von da3/sig3 <= 0.3" << 0.2;
}

void TestParameterRows::plausibilityQuestions()
{
    QFETCH(int, parameter);
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(double, stored);

    // Values and bounds are set directly, so each row's condition is met no matter which defaults
    // the bench loads.
    ParameterSet* table = bench->document()->parameters;
    table->set(a3, C::val, 3.55, false);
    table->set(da3, C::val, 0.2, false);
    table->set(sig3, C::val, 0.2, false);
    table->set(mu, C::max, 10, false);
    table->set(nu, C::max, 20, false);
    table->set(sig3, C::max, 2, false);
    table->set(da3, C::max, 1, false);
    table->set(a3, C::min, 2, false);
    table->set(sig3, C::min, 0, false);
    table->set(da3, C::min, 0, false);
    bench->window->updateAllParameterControls();

    // The queued answer replies to the one question this edit raises.
    bench->answers << answer;
    bench->type(fieldName, typed);
    QCOMPARE(bench->messages.size(), 1);
    // The whole message is printed on failure to show which question appeared instead.
    QVERIFY2(bench->messages.first().startsWith(question), qPrintable(bench->messages.first()));
    const int component = fieldName.endsWith("_max") ? int(C::max) : int(C::val);
    QCOMPARE(bench->value(parameter, component), stored);
    // The row shows what the table holds after the answer.
    QCOMPARE(bench->widget<QLineEdit>(fieldName)->text(),
             QString::number(stored, 'f', parameter == nu ? 0 : 5));
}

// a3 2.0 with da3 at its default 0.2 gives a3min 1.8, below 2.7, yet a refresh from the table asks
// nothing and leaves input checking on.
void TestParameterRows::refreshAsksNothing()
{
    setRow(a3, 2.0, 0, 10);
    QVERIFY(bench->messages.isEmpty());
    QVERIFY(!bench->settings()->modified);
    QVERIFY(bench->settings()->checkParameterInput);
}

void TestParameterRows::scrollingMovesRows()
{
    // Scrolling to 3 shifts every row: widget_cno moves up to y -260 and the R and t widgets sit
    // at y 730, and scrolling marks the settings modified.
    bench->widget<QScrollBar>("scrollBarControls")->setMaximum(6);
    bench->widget<QScrollBar>("scrollBarControls")->setValue(3);
    QCOMPARE(bench->widget<QWidget>("widget_cno")->pos(), QPoint(0, -260));
    QCOMPARE(bench->widget<QWidget>("widget_R")->pos(), QPoint(0, 730));
    QCOMPARE(bench->widget<QWidget>("widget_t")->pos(), QPoint(380, 730));
    QVERIFY(bench->settings()->modified);
}

QTEST_MAIN(TestParameterRows)
#include "tst_parameterrows.moc"
