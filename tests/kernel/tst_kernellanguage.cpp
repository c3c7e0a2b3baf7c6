// The kernel's language: what an input answers, and which inputs answer nothing.
#include "Evaluator.h"
#include "PacketStream.h"
#include "TestHelpers.h"

#include <QtTest>

#include <unistd.h>

using kernel::Evaluator;

// Qt Test runs each private slot as a test case. A slot whose name ends in _data fills a table for
// the slot of the same name without that suffix, which then runs once per row.
class TestKernelLanguage : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void noAnswer_data();
    void noAnswer();
    void errorsNameTheColumn();
    void numbersReadBackExactly_data();
    void numbersReadBackExactly();
    void insertAppendsManyPoints();
    void exitEndsTheSession();
    void fitRecoversALine();
    void fitWithConditionEndsOnTheFeasibleSide();
    void parameterWhoseBoundsMeetIsHeldThere_data();
    void parameterWhoseBoundsMeetIsHeldThere();
    void failedFitLeavesNoStaleResult();
    void failedAssignmentLeavesNoValue_data();
    void failedAssignmentLeavesNoValue();
    void pointThatFailsLeavesTheListAsItWas();
    void unknownFunctionInAFitIsAnError();
    void fitAtItsIterationLimitGivesTheBestPointWithAWarning();
    void costlyInputsEndWithAnErrorAndTheKernelStillFits_data();
    void costlyInputsEndWithAnErrorAndTheKernelStillFits();
    void fitInputsThatAreNoNumbersEndWithAnErrorAndTheKernelStillFits_data();
    void fitInputsThatAreNoNumbersEndWithAnErrorAndTheKernelStillFits();
    void conditionsThatNameTheVariableAreAnError_data();
    void conditionsThatNameTheVariableAreAnError();
    void inputLongerThanAnyAnswerEndsTheLink();
};

namespace {
// Runs the setup inputs (which must not answer), then the input.
Evaluator::Answer evaluateAfter(Evaluator& evaluator, const QStringList& setup, const QString& input)
{
    // A setup line that answers only prints a warning, not a failure. A wrong setup row therefore
    // still reaches the real check and fails there if the state it left is wrong.
    for (const QString& line : setup) {
        const Evaluator::Answer a = evaluator.evaluateInput(line.toStdString());
        if (a.hasValue)
            qWarning("setup input %s answered %s", qPrintable(line), a.text.c_str());
    }
    // The input runs on the same Evaluator, so it sees every symbol and definition that the setup
    // lines left behind.
    return evaluator.evaluateInput(input.toStdString());
}

// An input that must fail, after the setup inputs, on a kernel that holds data
// for a fit: exactly one error, naming error; then no stale result is left, and
// once the limits are set right a fit still runs and finds its solution.
void verifyOneErrorAndTheKernelStillFits(const QStringList& setup, const QString& input, const QString& error)
{
    // A fresh Evaluator per call keeps rows from sharing definitions, fit limits or an earlier fit
    // result.
    Evaluator evaluator;
    // The three points lie on y = 2x, so the closing fit of m*x must land on m = 2.
    evaluator.evaluateInput("data={{1,2},{2,4},{3,6}};");
    const Evaluator::Answer a = evaluateAfter(evaluator, setup, input);
    QVERIFY(!a.exit);
    // Only the first 200 characters of an unexpected answer go into the failure text, so a huge
    // printed list stays short in the log.
    QVERIFY2(!a.hasValue, a.text.substr(0, 200).c_str());
    // There must be exactly one message. It must carry both the "error: " prefix and the row's
    // expected fragment.
    QCOMPARE(a.messages.size(), std::size_t(1));
    QVERIFY2(a.messages.front().find("error: ") != std::string::npos &&
                 a.messages.front().find(error.toStdString()) != std::string::npos,
             a.messages.front().c_str());
    // If fit holds no value, the replacement leaves the bare name m, so this shows the failed
    // input left no result in fit.
    QCOMPARE(evaluator.evaluateInput("m/.fit").text, std::string("m"));
    // Resetting both limits undoes any setup that set $FitIterationLimit or $FitTimeLimit to an
    // unusable value. The fit below then tests whether the kernel still works, not what the row's
    // limits were.
    evaluator.evaluateInput("$FitIterationLimit=500; $FitTimeLimit=60;");
    evaluator.evaluateInput(
        "fit = NonlinearModelFit[data,{m*x,{0<=m<=10}},{{m, 1}},x][\"BestFitParameters\"];");
    const double m = std::stod(evaluator.evaluateInput("m/.fit").text);
    // The data lie exactly on y = 2x, so m must come within 1e-6 of 2. On failure, m is printed
    // with 17 significant digits.
    QVERIFY2(std::fabs(m - 2.0) < 1e-6, qPrintable(QString::number(m, 'g', 17)));
}
} // namespace

void TestKernelLanguage::answers_data()
{
    // Each row runs its setup lines, then its input, and the answer text must equal the expected
    // string. The expected strings thus also fix how numbers are printed.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("answer");

    const QStringList none;
    QTest::newRow("sum and product") << none << "1+2*3"
                                     << "7";
    QTest::newRow("plus before minus sign") << none << "+-0.5"
                                            << "-0.5";
    // The result is 3.5 - (-0.2) = 3.7, and the nearest double prints as 3.7000000000000002 at 17
    // significant digits. The same input without a value for a3 is an error row in noAnswer_data.
    QTest::newRow("difference of a negative number") << QStringList{"a3=3.5;"} << "a3--0.2"
                                                     << "3.7000000000000002";
    QTest::newRow("division by a negative number") << QStringList{"mu=3;"} << "mu/-2.0"
                                                   << "-1.5";
    // f[3] is 6 and g[3] is 4; the blank between the calls multiplies them, giving 24.
    QTest::newRow("juxtaposition multiplies") << QStringList{"f[x_]:=2 x", "g[x_]:=x+1"} << "f[3] g[3]"
                                              << "24";
    // The input reads as -(2^2) = -4, not (-2)^2 = 4.
    QTest::newRow("unary minus binds looser than power") << none << "-2^2"
                                                         << "-4";
    // It groups as 2^(3^2) = 2^9 = 512; grouping from the left would give 8^2 = 64.
    QTest::newRow("power is right-associative") << none << "2^3^2"
                                                << "512";
    QTest::newRow("parentheses") << none << "(1+2)*(3-1)/4"
                                 << "1.5";
    QTest::newRow("logarithm to base 10") << none << "Log[10, 1000]"
                                          << "3";
    QTest::newRow("natural logarithm of E") << none << "Log[E]"
                                            << "1";
    // Rounding in ArcSin and Degree shows in the 17th digit, so the answer is 30.000000000000004
    // rather than 30.
    QTest::newRow("arc sine in degrees") << none << "ArcSin[0.5]/Degree"
                                         << "30.000000000000004";
    // Exp[0] and Cos[0] give 1 each, Sqrt[4] gives 2, Abs[-3] gives 3, and the rest give 0:
    // 1+0+1+0+0+0+2+3 = 7.
    QTest::newRow("elementary functions")
        << none << "Exp[0]+Sin[0]+Cos[0]+Tan[0]+ArcCos[1]+ArcTan[0]+Sqrt[4]+Abs[-3]"
        << "7";
    // Pi is printed with 17 significant digits, the same format as every other number here.
    QTest::newRow("Pi") << none << "Pi"
                        << "3.1415926535897931";
    QTest::newRow("chained relation holds") << none << "0<=0.5<=1"
                                            << "True";
    // 0<1 holds but 1<1 fails, so the whole chain answers False.
    QTest::newRow("chained relation fails") << none << "0<1<1"
                                            << "False";
    QTest::newRow("and of relations") << none << "1>=1 && 2>1 && 1==1"
                                      << "True";
    QTest::newRow("symbol without a value answers its name") << none << "alpha"
                                                             << "alpha";
    QTest::newRow("string") << none << "\"BestFitParameters\""
                            << "BestFitParameters";
    QTest::newRow("list") << none << "{1, {2, 3}}"
                          << "{1, {2, 3}}";
    QTest::newRow("rule") << none << "x -> 2"
                          << "x -> 2";
    QTest::newRow("replacement from a list of rules") << QStringList{"r={a->1.5, b->2};"} << "b/.r"
                                                      << "2";
    QTest::newRow("replacement without a matching rule") << QStringList{"r={a->1.5};"} << "c/.r"
                                                         << "c";
    // autofit has no value in a fresh kernel, so the replacement leaves cn as it is instead of
    // failing.
    QTest::newRow("replacement by a symbol without value leaves the name") << none << "cn/.autofit"
                                                                           << "cn";
    QTest::newRow("later definition replaces the earlier")
        << QStringList{"f[x_]:=x+1", "f[x_]:=x+2"} << "f[1]"
        << "3";
    // Inside f, x is the pattern's 3, giving 9; outside, x is the global 100. The sum is 9 + 100 =
    // 109.
    QTest::newRow("pattern names are local to their definition")
        << QStringList{"x=100;", "f[x_]:=x^2"} << "f[3]+x"
        << "109";
    // lambda gets its value after f is defined, yet f[3] uses it: 2*3 = 6.
    QTest::newRow("definition sees global values at call time")
        << QStringList{"f[s_]:=lambda*s", "lambda=2;"} << "f[3]"
        << "6";
    // Because y:=z*2 is delayed, y reads z when asked, after z=4, giving 8.
    QTest::newRow("delayed symbol") << QStringList{"y:=z*2", "z=4;"} << "y"
                                    << "8";
    QTest::newRow("assignment without semicolon answers its value") << none << "x=2.5"
                                                                    << "2.5";
    QTest::newRow("last statement of a compound input") << none << "x=2; x*3"
                                                        << "6";
    // Insert at position -1 appends. Each setup line reassigns l with one more point.
    QTest::newRow("insert appends") << QStringList{"l={};", "l=Insert[l,{1,2},-1];", "l=Insert[l,{3,4},-1];"}
                                    << "l"
                                    << "{{1, 2}, {3, 4}}";
    QTest::newRow("insert at the front") << none << "Insert[{2,3}, 1, 1]"
                                         << "{1, 2, 3}";
    // Comments nest: the first *) after "two" closes only the inner comment, so the input is 1 +
    // 2.
    QTest::newRow("comment inside an input") << none << "1 (* one *) + (* nested (* two *) *) 2"
                                             << "3";
    // *^ is the language's exponent marker, so 1.5*^-3 is 1.5 times 10^-3.
    QTest::newRow("scientific notation of the language") << none << "1.5*^-3"
                                                         << "0.0015";
    // 10^-7 has no exact double, so its 17 digits show as 9.9999999999999995e-08.
    QTest::newRow("large and small numbers use e-notation") << none << "{10^20, 10^-7}"
                                                            << "{1e+20, 9.9999999999999995e-08}";
    // These two rows give special values instead of errors: the root of -1 answers Indeterminate,
    // and 1/0 answers Infinity.
    QTest::newRow("not a number is Indeterminate") << none << "Sqrt[-1]"
                                                   << "Indeterminate";
    QTest::newRow("division by zero is Infinity") << none << "1/0"
                                                  << "Infinity";
}

void TestKernelLanguage::answers()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, input);
    QFETCH(QString, answer);
    Evaluator evaluator;
    const Evaluator::Answer a = evaluateAfter(evaluator, setup, input);
    // If no value comes, the failure text shows the first kernel message, or "no answer" when
    // there is none.
    QVERIFY2(a.hasValue, a.messages.empty() ? "no answer" : a.messages.front().c_str());
    // The answer is compared as a string, so an equal value printed another way still fails.
    QCOMPARE(QString::fromStdString(a.text), answer);
}

void TestKernelLanguage::noAnswer_data()
{
    // isError says whether the silent input must also leave a message. Statements, definitions,
    // blanks and comments stay silent without one.
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("isError");

    QTest::newRow("statement ending with a semicolon") << "x=1;" << false;
    QTest::newRow("function definition") << "Ifit[b_,s_]:=b*s" << false;
    QTest::newRow("delayed definition of a symbol") << "y:=3" << false;
    QTest::newRow("empty line") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("comment only") << "(* kernel definitions *)" << false;
    QTest::newRow("unknown function") << "Foo[1]" << true;
    // This is the same text as the answers row, but here a3 has no value, so the arithmetic is an
    // error instead of 3.7000000000000002.
    QTest::newRow("arithmetic on a symbol without value") << "a3--0.2" << true;
    QTest::newRow("syntax error") << "1+*2" << true;
    QTest::newRow("unclosed bracket") << "Sin[1" << true;
    QTest::newRow("unclosed comment") << "(* no end" << true;
    QTest::newRow("unknown character") << "1 # 2" << true;
    // A built-in such as Pi cannot take a new value; the assignment is an error.
    QTest::newRow("assigning a built-in") << "Pi=3" << true;
    QTest::newRow("wrong argument count") << "Sin[1,2]" << true;
    // Neither Run nor Import may be used. Both inputs must end in an error message, not a value.
    QTest::newRow("no file or process built-ins") << "Run[\"ls\"]" << true;
    QTest::newRow("no file built-ins") << "Import[\"/etc/passwd\"]" << true;
    // A definition with a pattern needs :=; written with = it is an error.
    QTest::newRow("function assigned with =") << "f[x_]=x" << true;
    // These four rows each build an input 100000 levels deep of one kind: parentheses, signs,
    // powers or rules. Each must end in an error message.
    QTest::newRow("nesting beyond any model") << QString(100000, '(') + "1" + QString(100000, ')') << true;
    QTest::newRow("signs beyond any model") << QString(100000, '-') + "1" << true;
    QTest::newRow("powers beyond any model") << QString("2^").repeated(100000) + "1" << true;
    QTest::newRow("rules beyond any model") << QString("a->").repeated(100000) + "1" << true;
    // f calls itself with no end, so the evaluation of f[1] must stop with an error.
    QTest::newRow("definition that calls itself") << "f[x_]:=f[x]+1; f[1]" << true;
}

void TestKernelLanguage::noAnswer()
{
    QFETCH(QString, input);
    QFETCH(bool, isError);
    Evaluator evaluator;
    const Evaluator::Answer a = evaluator.evaluateInput(input.toStdString());
    // The check requires that no value comes back; if one does, its text goes into the failure
    // message.
    QVERIFY2(!a.hasValue, a.text.c_str());
    // A message must exist exactly when the row marks the input as an error.
    QCOMPARE(!a.messages.empty(), isError);
}

void TestKernelLanguage::errorsNameTheColumn()
{
    Evaluator evaluator;
    // Columns count from 1. The text "1 + 2 * " takes 8 characters, so Foo starts at column 9.
    const Evaluator::Answer a = evaluator.evaluateInput("1 + 2 * Foo[3]");
    QCOMPARE(a.messages.size(), std::size_t(1));
    // The single message must name both the column and the unknown function.
    QVERIFY2(a.messages.front().find("column 9") != std::string::npos, a.messages.front().c_str());
    QVERIFY(a.messages.front().find("Foo") != std::string::npos);
}

void TestKernelLanguage::numbersReadBackExactly_data()
{
    // 1/3 and 0.1 have no exact short decimal form, and 1000 is whole, so the rows cover both long
    // and short printed forms.
    QTest::addColumn<double>("x");
    QTest::newRow("one third") << 1.0 / 3.0;
    QTest::newRow("tenth") << 0.1;
    QTest::newRow("large") << 6.02214076e23;
    QTest::newRow("tiny") << -1.2345678901234567e-12;
    QTest::newRow("whole") << 1000.0;
}

void TestKernelLanguage::numbersReadBackExactly()
{
    QFETCH(double, x);
    const QString answer = QString::fromStdString(kernel::formatNumber(x));
    bool ok = false;
    QCOMPARE(answer.toDouble(&ok), x);
    // ok confirms the text parsed as a number at all, not just that the compare passed.
    QVERIFY(ok);
}

void TestKernelLanguage::insertAppendsManyPoints()
{
    Evaluator evaluator;
    // logProbecs starts empty; each later input reassigns it with one more point.
    evaluator.evaluateInput("logProbecs={};");
    // arg with 'f' and 12 writes each coordinate with twelve decimals. For example, i = 3 gives
    // {0.003000000000,1.500000000000}.
    for (int i = 0; i < 20000; ++i)
        evaluator.evaluateInput(QStringLiteral("logProbecs=Insert[logProbecs,{%1,%2},-1];")
                                    .arg(i * 0.001, 0, 'f', 12)
                                    .arg(i * 0.5, 0, 'f', 12)
                                    .toStdString());
    // The printed list has one outer brace and one brace per point, 1 + 20000 = 20001. The
    // appended 0 adds none.
    QCOMPARE(QString::fromStdString(evaluator.evaluateInput("Insert[logProbecs,0,-1]").text).count('{'),
             20001);
}

void TestKernelLanguage::exitEndsTheSession()
{
    Evaluator evaluator;
    // Exit and Exit[] both end the session, and so does Exit as the last statement of a compound
    // input. A plain statement does not.
    QVERIFY(evaluator.evaluateInput("Exit").exit);
    QVERIFY(evaluator.evaluateInput("Exit[]").exit);
    QVERIFY(evaluator.evaluateInput("x=1; Exit").exit);
    QVERIFY(!evaluator.evaluateInput("x=1;").exit);
}

void TestKernelLanguage::fitRecoversALine()
{
    Evaluator evaluator;
    // Points (i, 2i - 1) for i = 0..19 lie on the line with m = 2 and c = -1.
    evaluator.evaluateInput("data={};");
    for (int i = 0; i < 20; ++i)
        evaluator.evaluateInput(
            QStringLiteral("data=Insert[data,{%1,%2},-1];").arg(i).arg(2.0 * i - 1.0).toStdString());
    // m is bounded to [0, 10] and c from below at -5, starting at m = 1 and c = 0. The trailing
    // semicolon keeps the assignment from answering.
    const Evaluator::Answer fit = evaluator.evaluateInput(
        "fit = NonlinearModelFit[data,{m*x+c,{0<=m<=10,-5<=c}},{{m, 1}, {c, 0}},x][\"BestFitParameters\"];");
    QVERIFY(!fit.hasValue);
    // Each parameter is read back by replacing it with the rules in fit and parsing the answer
    // with std::stod.
    COMPARE_RELATIVE(std::stod(evaluator.evaluateInput("m/.fit").text), 2.0, 1e-8);
    COMPARE_RELATIVE(std::stod(evaluator.evaluateInput("c/.fit").text), -1.0, 1e-8);
}

void TestKernelLanguage::fitWithConditionEndsOnTheFeasibleSide()
{
    // The data want m = 2 and c = -1; the condition m + c >= 3 keeps them apart.
    Evaluator evaluator;
    evaluator.evaluateInput("data={};");
    for (int i = 0; i < 20; ++i)
        evaluator.evaluateInput(
            QStringLiteral("data=Insert[data,{%1,%2},-1];").arg(i).arg(2.0 * i - 1.0).toStdString());
    // On the data's best line m + c = 2 - 1 = 1, which breaks m + c >= 3. The fit cannot end there
    // and must end where the condition holds.
    evaluator.evaluateInput("fit = NonlinearModelFit[data,{m*x+c,{0<=m<=10,-5<=c<=5,m+c>=3}},{{m, 1}, {c, "
                            "0}},x][\"BestFitParameters\"];");
    const double m = std::stod(evaluator.evaluateInput("m/.fit").text);
    const double c = std::stod(evaluator.evaluateInput("c/.fit").text);
    // The 1e-9 slack lets the result sit on the condition's edge despite rounding.
    QVERIFY2(m + c >= 3.0 - 1e-9, qPrintable(QString("m + c = %1").arg(m + c, 0, 'g', 17)));
    // The simple bounds must hold too, next to the condition.
    QVERIFY(m >= 0.0 && m <= 10.0 && c >= -5.0 && c <= 5.0);
}

void TestKernelLanguage::parameterWhoseBoundsMeetIsHeldThere_data()
{
    // The data want m = 2 and c = -1; with m held at 1.5 the best c is the mean of y - 1.5 x.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("constraints");
    QTest::addColumn<QString>("held");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("c");
    // With m held at 1.5, y - 1.5x = 0.5x - 1. Its mean over x = 0..19, whose mean is 9.5, is
    // 0.5*9.5 - 1 = 3.75.
    QTest::newRow("equal bounds, no condition") << "m*x+c"
                                                << "1.5<=m<=1.5,-5<=c<=5"
                                                << "m" << 1.5 << 3.75;
    // At m = 1.5 and c = 3.75 the sum is 5.25, which meets m + c >= 3, so the condition does not
    // change the answer.
    QTest::newRow("equal bounds beside a condition") << "m*x+c"
                                                     << "1.5<=m<=1.5,-5<=c<=5,m+c>=3"
                                                     << "m" << 1.5 << 3.75;
    // Both bounds meet, so m stays 1.5 and c stays 2 whatever the data want.
    QTest::newRow("every parameter held") << "m*x+c"
                                          << "1.5<=m<=1.5,2<=c<=2"
                                          << "m" << 1.5 << 2.0;
    // The model has no value below c = 0: a held parameter is never stepped off its value.
    QTest::newRow("held where the model ends, no condition") << "m*x+Sqrt[c]-1"
                                                             << "0<=m<=10,0<=c<=0"
                                                             << "c" << 2.0 << 0.0;
    // At m = 2 and c = 0 the condition m + c >= 1 holds (2 >= 1), so it does not bind.
    QTest::newRow("held where the model ends, with a condition") << "m*x+Sqrt[c]-1"
                                                                 << "0<=m<=10,0<=c<=0,m+c>=1"
                                                                 << "c" << 2.0 << 0.0;
}

void TestKernelLanguage::parameterWhoseBoundsMeetIsHeldThere()
{
    QFETCH(QString, model);
    QFETCH(QString, constraints);
    QFETCH(QString, held);
    QFETCH(double, m);
    QFETCH(double, c);
    Evaluator evaluator;
    evaluator.evaluateInput("data={};");
    for (int i = 0; i < 20; ++i)
        evaluator.evaluateInput(
            QStringLiteral("data=Insert[data,{%1,%2},-1];").arg(i).arg(2.0 * i - 1.0).toStdString());
    // Every row starts at m = 1.5 and c = 0. The row's model and constraints are spliced into the
    // fit input.
    const Evaluator::Answer fit = evaluator.evaluateInput(
        QStringLiteral("fit = NonlinearModelFit[data,{%1,{%2}},{{m, 1.5}, {c, 0}},x][\"BestFitParameters\"];")
            .arg(model, constraints)
            .toStdString());
    const std::string mAnswer = evaluator.evaluateInput("m/.fit").text;
    const std::string cAnswer = evaluator.evaluateInput("c/.fit").text;
    // If the fit failed, m/.fit answers the bare name m. The last fit message, if any, then
    // explains why.
    QVERIFY2(mAnswer != "m", fit.messages.empty() ? "no result" : fit.messages.back().c_str());
    const double fitted[2] = {std::stod(mAnswer), std::stod(cAnswer)};
    const double expected[2] = {m, c};
    for (int j = 0; j < 2; ++j) {
        // "mc"[j] picks 'm' for j = 0 and 'c' for j = 1, matching the order of fitted and
        // expected.
        if (QString(QChar("mc"[j])) == held)
            QCOMPARE(fitted[j], expected[j]);
        else
            QVERIFY2(std::fabs(fitted[j] - expected[j]) <= 1e-6 * std::max(1.0, std::fabs(expected[j])),
                     qPrintable(QString("%1 = %2, expected %3")
                                    .arg("mc"[j])
                                    .arg(fitted[j], 0, 'g', 17)
                                    .arg(expected[j])));
    }
}

void TestKernelLanguage::failedFitLeavesNoStaleResult()
{
    Evaluator evaluator;
    // The points lie on y = x, so this first fit succeeds and fit holds a value for m.
    evaluator.evaluateInput("data={{1,1},{2,2},{3,3}};");
    evaluator.evaluateInput(
        "fit = NonlinearModelFit[data,{m*x,{0<=m<=10}},{{m, 1}},x][\"BestFitParameters\"];");
    QVERIFY(evaluator.evaluateInput("m/.fit").text != "m");
    // A model without a finite value at the start: the fit fails and fit has no value.
    const Evaluator::Answer failed = evaluator.evaluateInput(
        "fit = NonlinearModelFit[data,{Log[m-x],{}},{{m, 0}},x][\"BestFitParameters\"];");
    QVERIFY(!failed.hasValue);
    QVERIFY(!failed.messages.empty());
    // The earlier successful result must be gone as well: fit holds nothing, so m/.fit answers the
    // bare m.
    QCOMPARE(evaluator.evaluateInput("m/.fit").text, std::string("m"));
}

void TestKernelLanguage::failedAssignmentLeavesNoValue_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("answerOfX"); // what "x" answers afterwards

    // A condition cut off after <= does not parse. The expected answer "x" means the earlier x=1
    // is gone as well.
    QTest::newRow("condition cut short: the input does not parse")
        << "x = NonlinearModelFit[data,{m*t,{m<=}},{{m, 1}},t][\"BestFitParameters\"];"
        << "x";
    QTest::newRow("a character the language does not know") << "x = 1 # 2;"
                                                            << "x";
    // Blanks around the name still make this an assignment to x, so x loses its value.
    QTest::newRow("blanks around the name") << "  x  = (1+;"
                                            << "x";
    // This input parses, but Foo fails when evaluated; x is left without a value all the same.
    QTest::newRow("the right side fails when it is evaluated") << "x = Foo[1];"
                                                               << "x";
    // == compares and does not assign, so x keeps the 1 set before.
    QTest::newRow("a comparison that does not parse assigns nothing") << "x == (;"
                                                                      << "1";
    QTest::newRow("a delayed definition that does not parse assigns nothing") << "y := (;"
                                                                              << "1";
}

void TestKernelLanguage::failedAssignmentLeavesNoValue()
{
    QFETCH(QString, input);
    QFETCH(QString, answerOfX);
    Evaluator evaluator;
    // x is set to 1 first, so each row shows whether the failed input cleared x (answers "x") or
    // left it alone (answers "1").
    evaluator.evaluateInput("x=1;");
    const Evaluator::Answer failed = evaluator.evaluateInput(input.toStdString());
    QVERIFY(!failed.hasValue);
    QVERIFY(!failed.messages.empty());
    QCOMPARE(QString::fromStdString(evaluator.evaluateInput("x").text), answerOfX);
}

void TestKernelLanguage::pointThatFailsLeavesTheListAsItWas()
{
    Evaluator evaluator;
    evaluator.evaluateInput("l={};");
    evaluator.evaluateInput("l=Insert[l,{1,2},-1];");
    // Foo fails inside the new point. Unlike x = Foo[1] in failedAssignmentLeavesNoValue, which
    // clears x, here l keeps its old list.
    const Evaluator::Answer failed = evaluator.evaluateInput("l=Insert[l,{3,Foo[4]},-1];");
    QVERIFY(!failed.messages.empty());
    QVERIFY2(failed.messages.front().find("Foo") != std::string::npos, failed.messages.front().c_str());
    QCOMPARE(evaluator.evaluateInput("l").text, std::string("{{1, 2}}"));
    // After the failure, appending a good point still works on the kept list.
    evaluator.evaluateInput("l=Insert[l,{3,4},-1];");
    QCOMPARE(evaluator.evaluateInput("l").text, std::string("{{1, 2}, {3, 4}}"));
}

void TestKernelLanguage::unknownFunctionInAFitIsAnError()
{
    Evaluator evaluator;
    evaluator.evaluateInput("data={{1,1},{2,2}};");
    // Mystery is no known function, so the fit ends in an error whose first message names it.
    const Evaluator::Answer a = evaluator.evaluateInput(
        "fit = NonlinearModelFit[data,{Mystery[m, x],{}},{{m, 1}},x][\"BestFitParameters\"];");
    QVERIFY(!a.hasValue);
    QVERIFY(!a.messages.empty());
    QVERIFY2(a.messages.front().find("Mystery") != std::string::npos, a.messages.front().c_str());
    // unset has no value and is neither the parameter m nor the variable x, so the first message
    // must name it.
    const Evaluator::Answer b = evaluator.evaluateInput(
        "fit = NonlinearModelFit[data,{m*x+unset,{}},{{m, 1}},x][\"BestFitParameters\"];");
    QVERIFY(!b.messages.empty());
    QVERIFY2(b.messages.front().find("unset") != std::string::npos, b.messages.front().c_str());
}

void TestKernelLanguage::fitAtItsIterationLimitGivesTheBestPointWithAWarning()
{
    Evaluator evaluator;
    evaluator.evaluateInput("data={};");
    // There are 30 points at x = 0.1..3.0 with y = 5*exp(-0.7x), so the solution is a = 5, b =
    // 0.7.
    for (int i = 1; i <= 30; ++i)
        evaluator.evaluateInput(QStringLiteral("data=Insert[data,{%1,%2},-1];")
                                    .arg(i * 0.1)
                                    .arg(5.0 * std::exp(-0.7 * i * 0.1))
                                    .toStdString());
    // The limit allows only two iterations from the start a = 1, b = 5, so the fit stops early.
    evaluator.evaluateInput("$FitIterationLimit=2;");
    const Evaluator::Answer fit =
        evaluator.evaluateInput("fit = NonlinearModelFit[data,{a*Exp[-b*x],{0<=a<=100,0<=b<=10}},{{a, 1}, "
                                "{b, 5}},x][\"BestFitParameters\"];");
    QVERIFY(!fit.hasValue);
    bool warned = false;
    // Every message is searched for one naming $FitIterationLimit, because other messages may come
    // alongside it.
    for (const std::string& message : fit.messages)
        warned = warned || message.find("$FitIterationLimit") != std::string::npos;
    QVERIFY(warned);
    // Numbers come back, better than the start but not yet the solution.
    const double a = std::stod(evaluator.evaluateInput("a/.fit").text);
    // a must have moved above its start of 1 and stayed within its upper bound of 100.
    QVERIFY(a > 1.0 && a <= 100.0);
}

void TestKernelLanguage::costlyInputsEndWithAnErrorAndTheKernelStillFits_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error"); // a part of the error message

    // In this template %1 is the model and %2 the conditions. m starts at 1, and data comes from
    // the helper.
    const QString fit =
        QStringLiteral("fit = NonlinearModelFit[data,{%1,{%2}},{{m, 1}},x][\"BestFitParameters\"];");
    // f0[x] = x, and each further definition calls the one before twice.
    QStringList doubling{"f0[x_]:=x"};
    // Each level doubles the calls, so f25[1] calls f0 2^25 = 33,554,432 times.
    for (int i = 1; i <= 25; ++i)
        doubling << QStringLiteral("f%1[x_]:=f%2[x]+f%2[x]").arg(i).arg(i - 1);
    QStringList doubledList{"l={1};"};
    // Twenty-seven doublings of {1} hold 2^27 = 134,217,728 copies of the 1.
    for (int i = 0; i < 27; ++i)
        doubledList << "l={l,l};";
    QStringList deepList{"l={1};"};
    // This wraps {1} in 1100 further levels of braces.
    for (int i = 0; i < 1100; ++i)
        deepList << "l={l};";

    // a:=a asks for a again on each evaluation. The single error must contain "nests deeper".
    QTest::newRow("a delayed value that refers to itself") << QStringList{"a:=a"} << "a"
                                                           << "nests deeper";
    QTest::newRow("two delayed values that refer to each other") << QStringList() << "a:=b;b:=a;a"
                                                                 << "nests deeper";
    // Times and Plus accept exactly 2 arguments here, so zero or one argument is a count error.
    QTest::newRow("Times without arguments") << QStringList() << "Times[]"
                                             << "Times takes 2 arguments, not 0";
    QTest::newRow("Plus without arguments") << QStringList() << "Plus[]"
                                            << "Plus takes 2 arguments, not 0";
    QTest::newRow("Plus of one argument") << QStringList() << "Plus[1]"
                                          << "Plus takes 2 arguments, not 1";
    QTest::newRow("Log of three arguments") << QStringList() << "Log[1,2,3]"
                                            << "Log takes 1 or 2 arguments, not 3";
    // A bad argument count inside a fit condition or a fitted model must give the same message as
    // at top level.
    QTest::newRow("a wrong argument count as a bound of a fit")
        << QStringList() << fit.arg("m*x", "Plus[1]<=m") << "Plus takes 2 arguments, not 1";
    QTest::newRow("a wrong argument count in a fitted model")
        << QStringList() << fit.arg("Times[m]*x", "") << "Times takes 2 arguments, not 1";
    // "1" followed by 69999 copies of "+1" makes 70000 terms, reported as nested too deeply.
    QTest::newRow("a sum of 70 000 terms")
        << QStringList() << "1" + QString("+1").repeated(69999) << "nested too deeply";
    QTest::newRow("a fit condition of 30 000 terms")
        << QStringList() << fit.arg("m*x", "m" + QString("+m").repeated(29999) + "<=5")
        << "nested too deeply";
    // The same doubling definitions meet different limits: "evaluation steps" at top level and
    // "operations" inside a fitted model.
    QTest::newRow("definitions that each call the one before twice") << doubling << "f25[1]"
                                                                     << "evaluation steps";
    QTest::newRow("the same definitions in a fitted model")
        << doubling << fit.arg("m*f25[x]", "") << "operations";
    QTest::newRow("a definition that calls itself in a fitted model")
        << QStringList{"g[x_]:=g[x]+1"} << fit.arg("m*g[x]", "") << "nests deeper";
    // Printing the doubled list is rejected for its length, while replacing rules inside it runs
    // into the evaluation-step limit.
    QTest::newRow("a list doubled 27 times, printed") << doubledList << "l"
                                                      << "longer than";
    QTest::newRow("a list doubled 27 times, replaced in") << doubledList << "l/.{a->1}"
                                                          << "evaluation steps";
    QTest::newRow("a list nested 1100 deep, printed") << deepList << "l"
                                                      << "nest deeper";
}

void TestKernelLanguage::costlyInputsEndWithAnErrorAndTheKernelStillFits()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, input);
    QFETCH(QString, error);
    // The helper also checks afterwards that a correct fit on y = 2x still gives m = 2.
    verifyOneErrorAndTheKernelStillFits(setup, input, error);
}

void TestKernelLanguage::fitInputsThatAreNoNumbersEndWithAnErrorAndTheKernelStillFits_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error"); // a part of the error message

    // In this template %1 is the data, %2 the conditions and %3 the start value of m.
    const QString fit =
        QStringLiteral("fit = NonlinearModelFit[%1,{m*x,{%2}},{{m, %3}},x][\"BestFitParameters\"];");
    // arg with three strings replaces %1, %2 and %3 in one pass, so the inserted "%1" is not
    // replaced again. It stays as the slot for the conditions.
    const QString bounded = fit.arg("data", "%1", "1");
    const QStringList none;
    // As in answers_data, 0/0 is Indeterminate and 1/0 is Infinity; neither can be a start value.
    QTest::newRow("a start value that is not a number")
        << none << fit.arg("data", "0<=m<=10", "0/0")
        << "the start value of m is Indeterminate, not a finite number";
    QTest::newRow("an infinite start value") << none << fit.arg("data", "0<=m<=10", "1/0")
                                             << "the start value of m is Infinity, not a finite number";
    // 1*^400 is beyond the largest double, about 1.8e308, and reads as Infinity.
    QTest::newRow("a start value beyond any double")
        << none << fit.arg("data", "", "1*^400") << "the start value of m is Infinity, not a finite number";
    // The prefix "fit = NonlinearModelFit[data,{m*x,{" is 35 characters, so the condition starts
    // at column 36.
    QTest::newRow("an upper bound that is not a number")
        << none << bounded.arg("m<=0/0") << "the bound of m in the condition at column 36 is Indeterminate";
    QTest::newRow("an upper bound that is the root of -1")
        << none << bounded.arg("m<=Sqrt[-1]")
        << "the bound of m in the condition at column 36 is Indeterminate";
    QTest::newRow("an equality with a value that is not a number")
        << none << bounded.arg("m==0/0") << "the bound of m in the condition at column 36 is Indeterminate";
    QTest::newRow("an infinite lower bound")
        << none << bounded.arg("1/0<=m") << "is Infinity, not a finite number";
    QTest::newRow("an upper bound of minus infinity")
        << none << bounded.arg("0<=m<=-1/0") << "is -Infinity, not a finite number";
    // m*m is not a plain bound of m, so this error speaks of a comparison rather than a bound.
    QTest::newRow("a condition against a value that is not a number")
        << none << bounded.arg("m*m<=0/0") << "compares with Indeterminate, not a finite number";
    // Points count from 1, so the second point is named as point 2, {2, Infinity}.
    QTest::newRow("a data point that is not finite")
        << QStringList{"bad={{1,2},{2,1/0}};"} << fit.arg("bad", "", "1")
        << "data point 2 is {2, Infinity}, not a pair of finite numbers";
    // Squared values near (3e200)^2 = 9e400 overflow a double, so the sum of squares has no finite
    // value at the start.
    QTest::newRow("data too large to square")
        << QStringList{"huge={{1,1*^200},{2,2*^200},{3,3*^200}};"} << fit.arg("huge", "0<=m<=10", "1")
        << "the sum of squares has no finite value at the start";
    // With m = 1.5, point 1 gives Log[0.5], which is finite. Point 2 gives Log[-0.5], so the
    // message names x = 2 and point 2.
    QTest::newRow("a model without a finite value at the start names the point")
        << none << "fit = NonlinearModelFit[data,{Log[m-x],{}},{{m, 1.5}},x][\"BestFitParameters\"];"
        << "the sum of squares has no finite value at the start; at x = 2 (point 2) the model is "
           "Indeterminate with m = 1.5";
    // m*m is never negative, so m*m <= -1 holds nowhere. The error still reports how far the
    // closest point found breaks it.
    QTest::newRow("a condition no point can meet")
        << none << bounded.arg("0<=m<=10,m*m<=-1")
        << "no point within the bounds meets this condition; the closest point the fit found breaks it by";
    // 2147483648 is one past the largest 32-bit int, 2147483647.
    QTest::newRow("an iteration limit beyond an int")
        << QStringList{"$FitIterationLimit=2147483648;"} << bounded.arg("0<=m<=10")
        << "$FitIterationLimit must be a whole number from 1 to 2147483647, not 2147483648";
    QTest::newRow("an iteration limit that is not whole")
        << QStringList{"$FitIterationLimit=2.5;"} << bounded.arg("0<=m<=10")
        << "$FitIterationLimit must be a whole number from 1 to 2147483647, not 2.5";
    // An iteration limit of 0 is below the allowed range, which starts at 1.
    QTest::newRow("an iteration limit of 0")
        << QStringList{"$FitIterationLimit=0;"} << bounded.arg("0<=m<=10")
        << "$FitIterationLimit must be a whole number";
    // Compiling the model alone takes longer than a nanosecond.
    QTest::newRow("a time limit spent before the fit begins")
        << QStringList{"$FitTimeLimit=1*^-9;"} << bounded.arg("0<=m<=10")
        << "the fit failed: the time limit ran out before the fit began";
    QTest::newRow("a time limit that is not a number")
        << QStringList{"$FitTimeLimit=0/0;"} << bounded.arg("0<=m<=10")
        << "$FitTimeLimit must be a finite number of seconds above 0, not Indeterminate";
    // Exit is accepted only as a statement of its own. As a bound, start value, assigned value or
    // replacement target it is an error, and the helper also checks that no exit was signalled.
    QTest::newRow("Exit as a bound of a fit")
        << none << bounded.arg("m<=Exit") << "Exit ends the kernel only as a statement of its own";
    QTest::newRow("Exit as a start value")
        << none << fit.arg("data", "", "Exit[]") << "Exit ends the kernel only as a statement of its own";
    QTest::newRow("Exit assigned") << none << "x = Exit"
                                   << "Exit ends the kernel only as a statement of its own";
    QTest::newRow("Exit as a value query") << none << "Exit/.fit"
                                           << "Exit ends the kernel only as a statement of its own";
    // Exit takes no argument, so Exit[1] is a count error rather than an exit.
    QTest::newRow("Exit with an argument") << none << "Exit[1]"
                                           << "Exit takes 0 arguments, not 1";
}

void TestKernelLanguage::fitInputsThatAreNoNumbersEndWithAnErrorAndTheKernelStillFits()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, input);
    QFETCH(QString, error);
    verifyOneErrorAndTheKernelStillFits(setup, input, error);
}

void TestKernelLanguage::conditionsThatNameTheVariableAreAnError_data()
{
    // A condition holds for the parameters; the variable x has no one value in it.
    QTest::addColumn<QString>("condition");
    // Each row puts x into the condition a different way. Every row must fail with one error
    // naming x.
    QTest::newRow("a product with the variable") << "m*x<=1.5";
    QTest::newRow("the variable against a parameter") << "x<=m";
    QTest::newRow("a sum that would become a bound") << "m+x>=2500";
    QTest::newRow("the variable as a parameter's bound") << "0<=m<=x";
    QTest::newRow("the variable in a function") << "Exp[-x]*m<=10";
}

void TestKernelLanguage::conditionsThatNameTheVariableAreAnError()
{
    QFETCH(QString, condition);
    // There is no setup; only the condition spliced into the fit changes from row to row.
    verifyOneErrorAndTheKernelStillFits(
        {},
        QStringLiteral("fit = NonlinearModelFit[data,{m*x,{%1}},{{m, 1}},x][\"BestFitParameters\"];")
            .arg(condition),
        "names x, the variable of the model; a condition may name only the parameters");
}

void TestKernelLanguage::inputLongerThanAnyAnswerEndsTheLink()
{
    // The kernel's reader buffers no more than the longest answer: a head that
    // announces more ends the link at once instead of waiting for the bytes.
    int fds[2];
    // fds[0] becomes the read end and fds[1] the write end.
    QVERIFY(::pipe(fds) == 0);
    // The first packet has a head "1 3" followed by the three bytes abc. The second head announces
    // 99999999999 bytes, but only xyz follows.
    const std::string packets = "1 3\nabc1 99999999999\nxyz";
    // All the bytes go into the pipe before any read, so the reader sees both heads at once.
    QCOMPARE(::write(fds[1], packets.data(), packets.size()), ssize_t(packets.size()));
    kernel::PacketStream link(fds[0], -1);
    int code = 0;
    std::string text;
    // The first read gives code 1 and the three announced bytes.
    QVERIFY(link.read(&code, &text));
    QCOMPARE(code, 1);
    QCOMPARE(text, std::string("abc"));
    // The write end stays open: a reader that waited for the announced bytes would hang here.
    QVERIFY(!link.read(&code, &text));
    ::close(fds[0]);
    ::close(fds[1]);
}

// QTEST_GUILESS_MAIN gives the test a main that runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestKernelLanguage)
#include "tst_kernellanguage.moc"
