// The texts KernelSession sends to the kernel, and how it reads the answers back,
// recorded with a stand-in kernel (fakekernel) set as the kernel path.
#include "AutoFitSequence.h"
#include "DataStorage.h"
#include "FitWarning.h"
#include "KernelSession.h"
#include "ModelParameter.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

#include <csignal>

#include <sys/stat.h>

namespace {
// Checks KernelSession by running auto-fit sequences against a kernel program that writes each
// text it receives into record.txt, one per line, and then comparing those lines and the RunResult
// with expected ones. Session builds a temporary application folder with DataStorage and
// SettingsStorage and points the kernel path at fakekernel, or at brantolkernel for tests that
// need real fitting. It picks the fake kernel's behaviour through FAKE_KERNEL_MODE, which must be
// set before run() starts the kernel. stepFrom and oneStep build sequences from short text, and
// measurementTexts and fitText cut the record into the parts each test checks. kernelSymbols holds
// the kernel's name for each FitParameter in order, and the tests build the expected "/.autofit"
// queries from it.
const QStringList kernelSymbols = {"cn",    "mu",   "beta", "a3", "da3", "sig3", "u3",     "eta",    "nu",
                                   "alpha", "sig1", "lcc",  "q",  "dan", "k",    "const1", "const2", "gp"};
// Start values in FitParameter order: cno mu beta a3 da3 sig3 u3 eta nu alpha sig1 lcc q dan k const1 const2
// g.
const double startValues[FitParameter::Count] = {0.2, 3.0,  1.0,  3.55, 0.2, 0.2,    0.1, 0.9, 5.0,
                                                 0.2, 0.05, 1.42, 0.1,  0.0, 1000.0, 0.0, 0.0, 0.0};

// An application folder with a definitions file, a document and settings whose
// kernel is the stand-in, recording into record.txt.
class Session
{
public:
    // The mode defaults to "record", where the fake kernel just records and answers. Environment
    // variables belong to the whole process, so each Session overwrites the ones set by the
    // Session before it.
    explicit Session(const QString& mode = QStringLiteral("record"))
        : storage(dir.path(), nullptr), settings(dir.path(), nullptr)
    {
        // writeDefinitions puts fitFunct.txt in this data folder. Tests that never call it run
        // with no definitions file at all.
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        // Set here, before run() starts the kernel, so the kernel it launches sees this mode and
        // this record path.
        qputenv("FAKE_KERNEL_MODE", mode.toUtf8());
        qputenv("FAKE_KERNEL_RECORD", recordPath().toUtf8());
        settings.programSettings->kernelPath =
            QCoreApplication::applicationDirPath() + QStringLiteral("/fakekernel");
        // The wavelength 1.5418 is sent with nine decimals as "lambda=1.541800000;", which is the
        // first text whenever there is no definitions file.
        storage.programParameters->setWavelength(new Wavelength(QStringLiteral("Cu Ka"), 1.5418));
        // This value goes out as "mue=8.00000;" when the absorption factor A is on.
        storage.parameters->set(ModelParameter::mue_ab, ParameterComponent::val, 8.0, false);
        // Session deletes values in its destructor. It is then overwritten with startValues so the
        // tests do not depend on the parameter set's own defaults.
        values = storage.parameters->toAutoFitValues();
        for (int p = 0; p < FitParameter::Count; ++p)
            values->set(p, startValues[p]);
    }
    ~Session() { delete values; }

    // Opening with WriteOnly truncates the file, so each call replaces the whole definitions file
    // rather than adding to it.
    void writeDefinitions(const QByteArray& content)
    {
        QFile file(dir.path() + QStringLiteral("/data/fitFunct.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString recordPath() const { return dir.path() + QStringLiteral("/record.txt"); }
    // Returns an empty list when the record file does not exist. kernelPathWithQuoteIsNotStarted
    // relies on that to show the kernel never ran.
    QStringList recorded() const
    {
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        // A record that ends with a line break splits into one extra empty string, which is
        // removed here. An empty file gives [""], which becomes an empty list.
        lines.removeLast(); // after the last line end
        return lines;
    }
    // Constructs, runs and ends a session; the texts the kernel received.
    QStringList run(AutoFitSequence* sequence, int stepNumber = 0, short dataStep = 1,
                    KernelSession::RunResult* result = nullptr)
    {
        // recorded() is read while this session object still exists, so everything the tests check
        // must have been sent by runAutoFit itself, including the final "Exit".
        KernelSession session(&storage, &settings, dataStep, answerTimeoutMs);
        // Passed by pointer as a local copy, so kernelSymbols stays unchanged whatever runAutoFit
        // does with the list.
        QStringList symbols = kernelSymbols;
        const KernelSession::RunResult r =
            session.runAutoFit(values, sequence, stepNumber, &symbols, 0.5, 0.01, 0.02);
        // The result is optional; tests that only look at the texts pass nullptr.
        if (result)
            *result = r;
        return recorded();
    }

    // Our own kernel in place of the stand-in, with a model of two parameters for
    // the definitions file: Ifit = k Exp[-q s], fitted to points of k = 2000, q = 0.5.
    void useRealKernel(const QByteArray& extraDefinitions = QByteArray())
    {
        // The brantolkernel program actually fits. The tests that use it check fitted values, not
        // just the texts.
        settings.programSettings->kernelPath =
            QCoreApplication::applicationDirPath() + QStringLiteral("/brantolkernel");
        // This Ifit replaces the whole model, so among the fit parameters only k and q change the
        // curve. The extra text lets a test add kernel settings such as an iteration limit.
        writeDefinitions(
            "Ifit[b_,k_,cn_,mu_,Nm_,a3min_,da3_,sig3_,u3_,eta_,nu_,lm_,lcc_,sig1_,q_,cN_,cO_,dan_,gp_,s_]:="
            "k*Exp[-q*s]\n" +
            extraDefinitions);
        // The 30 points run from x = 0.1 to 3.0 and are stored as log10 of the intensity. For
        // example, x = 1 gives log10(2000·e^-0.5) = log10(1213.06) ≈ 3.084.
        for (int i = 0; i < 30; ++i) {
            const double x = 0.1 * (i + 1);
            storage.measuredCurve.append(QPointF(x, std::log10(2000.0 * std::exp(-0.5 * x))));
        }
    }

    // Declared before storage and settings, and members are built in declaration order, so
    // dir.path() is already valid when the constructor passes it to them.
    QTemporaryDir dir;
    DataStorage storage;
    SettingsStorage settings;
    ParameterSetAutoFit* values = nullptr;
    // Copied into each KernelSession built by run(). The deadline tests lower it to 400 ms so they
    // finish quickly.
    int answerTimeoutMs = KernelSession::defaultAnswerTimeoutMs;
};

// numberOfSteps is set by hand next to the list, as every test that builds a sequence does too.
AutoFitSequence oneStep(const AutoFitStep& step)
{
    AutoFitSequence sequence;
    sequence.steps.append(step);
    sequence.numberOfSteps = 1;
    return sequence;
}

// A step from a compact text: "k=1..2000 const2=-1..* mu" frees k with both bounds,
// const2 with only a lower bound and mu with the default bounds 0..10; "*" is a bound that is off.
AutoFitStep stepFrom(const QString& description)
{
    AutoFitStep step;
    step.name = QStringLiteral("step");
    for (const QString& item : description.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split('=');
        int p = 0;
        // Looks up the parameter by its FitParameter::name text, not by kernelSymbols. This is why
        // "g" and "cno" are valid here where the kernel uses "gp" and "cn".
        while (p < FitParameter::Count && QString::fromLatin1(FitParameter::name(p)) != parts[0])
            ++p;
        Q_ASSERT(p < FitParameter::Count);
        AutoFitStepEntry& e = step.entries[p];
        e.autoFit = true;
        if (parts.size() == 2) {
            const QStringList bounds = parts[1].split(QStringLiteral(".."));
            e.minActive = bounds[0] != QLatin1String("*");
            e.maxActive = bounds[1] != QLatin1String("*");
            if (e.minActive)
                e.min = bounds[0].toDouble();
            if (e.maxActive)
                e.max = bounds[1].toDouble();
        }
    }
    return step;
}

// The texts after the definitions file and before the points.
QStringList measurementTexts(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts) {
        if (t == QLatin1String("logProbecs={};"))
            break;
        out << t;
    }
    return out;
}

// Because of the &&, n is counted down only on lines that start with "autofit = ". With n = 1, the
// first match leaves n at 0 and the second match is returned. With fewer matches the result is an
// empty string.
QString fitText(const QStringList& texts, int n = 0)
{
    for (const QString& t : texts)
        if (t.startsWith(QLatin1String("autofit = ")) && n-- == 0)
            return t;
    return {};
}
} // namespace

// Each slot with a _data partner runs once per row that the partner adds.
class TestKernelSession : public QObject
{
    Q_OBJECT

private slots:
    void measurementConstantsAndModel_data();
    void measurementConstantsAndModel();
    void thinning_data();
    void thinning();
    void definitionsFileLinesGoOutUnchanged();
    void fitCommand_data();
    void fitCommand();
    void exampleCommandInFull();
    void enabledStepsRunInOrderOnEarlierResults();
    void singleStepRunsEvenWhenDisabled();
    void stepWithoutFreeParameterIsSkipped();
    void failuresKeepStartValuesAndNameTheStep_data();
    void failuresKeepStartValuesAndNameTheStep();
    void kernelThatDoesNotAnswerEndsAtTheDeadline_data();
    void kernelThatDoesNotAnswerEndsAtTheDeadline();
    void kernelPathWithQuoteIsNotStarted_data();
    void kernelPathWithQuoteIsNotStarted();
    void conditionTypoAfterAFittedStepFailsThatStep();
    void kernelErrorKeepsItsEnd_data();
    void kernelErrorKeepsItsEnd();
    void fitStoppedAtItsIterationLimitIsNotConverged();
    void conditionsThatDoNotSettleAreReadAsSuch();
    void noteQuotingAnErrorIsOnlyANote();
    void warningsSayWhyTheFitStopped_data();
    void warningsSayWhyTheFitStopped();
};

// The rows switch the four options in ProgramParameterSet. Each expected list shows which
// constants and model text those options add after the wavelength.
void TestKernelSession::measurementConstantsAndModel_data()
{
    QTest::addColumn<bool>("useQ");
    QTest::addColumn<bool>("useA");
    QTest::addColumn<bool>("useGradient");
    QTest::addColumn<bool>("useCorr");
    QTest::addColumn<QStringList>("expected");

    // The base model sent whenever any of the Ifit-building options is on. The options then append
    // the factors A, T and F to it.
    const QString head = QStringLiteral(
        "Ifit[b_,k_,cn_,mu_,Nm_,a3min_,da3_,sig3_,u3_,eta_,nu_,lm_,lcc_,sig1_,q_,cN_,cO_,dan_,gp_,s_]:="
        "k*P[s]*(Icoh[cn,mu,Nm,a3min,da3,sig3,u3,eta,nu,lm,lcc,sig1,q,cN,cO,dan,s]+IincC[b,s])");
    const QString A = QStringLiteral("*A[ArcSin[(s*lambda/2)]*(2/Degree),d,mue]");
    const QString lambda = QStringLiteral("lambda=1.541800000;");
    const QString iinc = QStringLiteral("IincC[b_,s_]:=IcomC[s] Recoil[s] Qabs[s] Q[b,s]");
    // d comes from sampleThickness = 0.1 and mue from the mue_ab value set in Session. Both use
    // five decimals, while lambda uses nine.
    const QStringList absorption = {QStringLiteral("d=0.10000;"), QStringLiteral("mue=8.00000;")};
    // R, delta and l come from diffractometerRadius 24, divergenceAngle 0.25 and irradiatedLength
    // 2, all set in the test.
    const QStringList slit = {QStringLiteral("R=24.00000;"), QStringLiteral("delta=0.25000;"),
                              QStringLiteral("l=2.00000;")};

    // With every option off, no Ifit is sent, so the model must come from the definitions file.
    QTest::newRow("all options off: wavelength only, Ifit from the definitions file")
        << false << false << false << false << QStringList{lambda};
    QTest::newRow("Q alone sends IincC but no Ifit")
        << true << false << false << false << QStringList{lambda, iinc};
    QTest::newRow("gradient alone: no constants, Ifit ends with T")
        << false << false << true << false << QStringList{lambda, head + "*T[gp,s]"};
    QTest::newRow("slit ratio alone is the one model text ending with a semicolon")
        << false << false << false << true
        << (QStringList{lambda} + slit + QStringList{head + "/F[lambda,R,delta,l,s];"});
    QTest::newRow("A and F: constants in order, factors A then F")
        << false << true << false << true
        << (QStringList{lambda} + absorption + slit + QStringList{head + A + "/F[lambda,R,delta,l,s]"});
    QTest::newRow("all four options") << true << true << true << true
                                      << (QStringList{lambda, iinc} + absorption + slit +
                                          QStringList{head + A + "*T[gp,s]/F[lambda,R,delta,l,s]"});
}

// Runs with an empty sequence, so no fit command is sent. The texts before the point list are only
// the measurement set-up, and the last text is "Exit".
void TestKernelSession::measurementConstantsAndModel()
{
    QFETCH(bool, useQ);
    QFETCH(bool, useA);
    QFETCH(bool, useGradient);
    QFETCH(bool, useCorr);
    QFETCH(QStringList, expected);

    Session s;
    ProgramParameterSet* program = s.storage.programParameters;
    program->useQ = useQ;
    program->useA = useA;
    program->useGradient = useGradient;
    program->useCorrAutoColl = useCorr;
    program->sampleThickness = 0.1;
    program->diffractometerRadius = 24.0;
    program->divergenceAngle = 0.25;
    program->irradiatedLength = 2.0;
    AutoFitSequence none;
    const QStringList texts = s.run(&none);
    QCOMPARE(measurementTexts(texts), expected);
    QCOMPARE(texts.last(), QStringLiteral("Exit"));
}

// Expected indices are positions in the measured curve. Thinning picks every dataStep-th finite
// point and adds the last finite point when the grid misses it.
void TestKernelSession::thinning_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("dataStep");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QList<int>>("notFinite"); // points whose log10 intensity is NaN

    const QList<int> allFinite;
    QTest::newRow("step 1 sends every point once") << 5 << 1 << QList<int>{0, 1, 2, 3, 4} << allFinite;
    QTest::newRow("10 points step 3: last falls on the grid")
        << 10 << 3 << QList<int>{0, 3, 6, 9} << allFinite;
    QTest::newRow("10 points step 4: last added") << 10 << 4 << QList<int>{0, 4, 8, 9} << allFinite;
    QTest::newRow("a single point is sent once") << 1 << 7 << QList<int>{0} << allFinite;
    QTest::newRow("step larger than the curve: first and last") << 4 << 10 << QList<int>{0, 3} << allFinite;
    QTest::newRow("no point in the plot range") << 0 << 3 << QList<int>{} << allFinite;
    // Points 0, 2 and 6 are NaN, which leaves 1, 3, 4 and 5. Step 2 picks list positions 0 and 2,
    // which are points 1 and 4, and then point 5 is added as the last.
    QTest::newRow("points without a finite value are left out before thinning")
        << 7 << 2 << QList<int>{1, 4, 5} << QList<int>{0, 2, 6};
}

// Each point has x = 0.1(i+1) and y = i, or NaN where listed. The expected texts show both with
// twelve decimals.
void TestKernelSession::thinning()
{
    QFETCH(int, points);
    QFETCH(int, dataStep);
    QFETCH(QList<int>, sent);
    QFETCH(QList<int>, notFinite);

    Session s;
    for (int i = 0; i < points; ++i)
        s.storage.measuredCurve.append(
            QPointF(0.1 * (i + 1), notFinite.contains(i) ? std::numeric_limits<double>::quiet_NaN() : i));
    AutoFitSequence none;
    const QStringList texts = s.run(&none, 0, static_cast<short>(dataStep));
    QStringList expected;
    for (int i : sent)
        expected << QStringLiteral("logProbecs=Insert[logProbecs,{%1,%2},-1];")
                        .arg(0.1 * (i + 1), 0, 'f', 12)
                        .arg(double(i), 0, 'f', 12);
    const int first = texts.indexOf(QStringLiteral("logProbecs={};"));
    QVERIFY(first >= 0);
    // The slice drops the opening "logProbecs={};" and the final text. With an empty sequence,
    // everything in between is the point list.
    QCOMPARE(texts.mid(first + 1, texts.size() - first - 2), expected);
}

// Covers three cases: no definitions file, a named pipe in its place, and a real file with blank
// lines.
void TestKernelSession::definitionsFileLinesGoOutUnchanged()
{
    Session s;
    AutoFitSequence none;
    // Missing: nothing from the file, the wavelength comes first.
    QCOMPARE(s.run(&none).first(), QStringLiteral("lambda=1.541800000;"));
    // A named pipe of that name would wait for a writer for ever: it is not read.
    const QString definitions = s.dir.path() + QStringLiteral("/data/fitFunct.txt");
    // With the pipe in place the run must still finish and send nothing from it. The pipe is
    // removed again before the next part.
    QVERIFY(mkfifo(QFile::encodeName(definitions).constData(), 0600) == 0);
    QCOMPARE(s.run(&none).first(), QStringLiteral("lambda=1.541800000;"));
    QVERIFY(QFile::remove(definitions));

    QFile fixture(QStringLiteral(TESTDATA_DIR "/autofit/fitFunct_with_blank_lines.txt"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    s.writeDefinitions(fixture.readAll());
    const QStringList texts = s.run(&none);
    // Blank lines go out as empty texts in their place, so the file's five-line layout is kept
    // before the wavelength.
    QCOMPARE(texts.mid(0, 5),
             (QStringList{QStringLiteral("(* definitions *)"), QString(), QStringLiteral("P[s_]:=1"),
                          QString(), QStringLiteral("lambda=1.541800000;")}));
}

// Session fixes mu = 6, beta = 2, g = 0.3 and const2 = -0.25. For example, "mu fixed, beta free"
// puts Nm in as 6.000000000/beta, and "both fixed" computes mu/beta = 3 and a3-da3 = 3.55-0.2 =
// 3.35.
void TestKernelSession::fitCommand_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("one free parameter: one constraint, one start pair")
        << "eta=0.5..1" << QStringList() << ",{0.500000000<=eta<=1.000000000}},{{eta, 0.900000000}},s][";
    QTest::newRow("mu fixed, beta free") << "beta=0.5..2" << QStringList() << "6.000000000,6.000000000/beta,";
    QTest::newRow("mu free, beta fixed") << "mu=1..5" << QStringList() << "mu,mu/2.000000000,";
    QTest::newRow("a3 and da3 free") << "a3=3..4 da3=0..1" << QStringList() << ",a3-da3,da3,";
    QTest::newRow("mu and beta free") << "mu=1..5 beta=0.5..2" << QStringList() << ",mu,mu/beta,";
    QTest::newRow("a3 free, da3 fixed") << "a3=3..4" << QStringList() << ",a3-0.200000000,0.200000000,";
    QTest::newRow("a3 fixed, da3 free") << "da3=0..1" << QStringList() << ",3.550000000-da3,da3,";
    QTest::newRow("nu free, alpha fixed") << "nu=1..10" << QStringList() << ",nu,nu/0.200000000,";
    QTest::newRow("nu and alpha free") << "nu=1..10 alpha=0.1..1" << QStringList() << ",nu,nu/alpha,";
    QTest::newRow("nu fixed, alpha free") << "alpha=0.1..1" << QStringList() << "5.000000000/alpha,";
    // The fixed derived arguments Nm, a3min and da3 are computed in the command before it is sent.
    QTest::newRow("both fixed: the quotient is computed")
        << "k=1..2000" << QStringList() << "6.000000000,3.000000000,3.350000000,0.200000000,";
    QTest::newRow("g fixed goes in as its value")
        << "k=1..2000" << QStringList() << ",0.000000000,0.300000000,s]+";
    QTest::newRow("g free goes in as gp") << "g=-1..1" << QStringList() << ",0.000000000,gp,s]+";
    // With both bounds off the constraint list is "{}". The start 0.1 is still checked against the
    // bounds, but none applies.
    QTest::newRow("inactive bounds: no constraint, start still clamped")
        << "u3=*..*" << QStringList() << "{}},{{u3, 0.100000000}}";
    // The start 0.1 is below min 0.3, so 0.3 is sent as the start value.
    QTest::newRow("start below min is sent as min")
        << "u3=0.3..0.5" << QStringList() << "{{u3, 0.300000000}}";
    QTest::newRow("start above max is sent as max") << "u3=0..0.05" << QStringList() << "{{u3, 0.050000000}}";
    QTest::newRow("start equal to a bound stays") << "u3=0.1..0.5" << QStringList() << "{{u3, 0.100000000}}";
    QTest::newRow("only the upper bound") << "u3=*..0.5" << QStringList() << "{u3<=0.500000000}},";
    // The extra conditions follow the bounds inside the same braces, as written.
    QTest::newRow("conditions follow the constraints unchanged")
        << "mu=1..5 beta=0.5..2" << QStringList{"mu/beta<=4", "mu>=beta"}
        << "{1.000000000<=mu<=5.000000000,0.500000000<=beta<=2.000000000,mu/beta<=4,mu>=beta}},";
    // const2 is the last added term, after "]+", and it is written with its minus sign directly
    // after the plus.
    QTest::newRow("negative fixed values keep their sign")
        << "k=1..2000" << QStringList() << "]+-0.250000000,";
}

// Checks one fragment per row, the common ending of every fit command, and the value queries that
// follow the fit.
void TestKernelSession::fitCommand()
{
    QFETCH(QString, step);
    QFETCH(QStringList, conditions);
    QFETCH(QString, fragment);

    Session s;
    s.values->set(FitParameter::mu, 6.0);
    s.values->set(FitParameter::beta, 2.0);
    s.values->set(FitParameter::g, 0.3);
    s.values->set(FitParameter::const2, -0.25);
    AutoFitStep fitStep = stepFrom(step);
    fitStep.additionalConditions = conditions;
    AutoFitSequence sequence = oneStep(fitStep);
    const QStringList texts = s.run(&sequence);
    const QString command = fitText(texts);
    QVERIFY(!command.isEmpty());
    // Every fit command asks the kernel only for the best-fit parameters of the NonlinearModelFit.
    QVERIFY(command.endsWith(QLatin1String("},s][\"BestFitParameters\"];")));
    QVERIFY2(command.contains(fragment), qPrintable(command + "\nlacks\n" + fragment));
    // One value query per free parameter, in FitParameter order.
    QStringList queries;
    // Each free parameter is queried once with its kernel symbol. The queries must match in both
    // number and order.
    for (int p = 0; p < FitParameter::Count; ++p)
        if (fitStep.entries[p].autoFit)
            queries << kernelSymbols[p] + QStringLiteral("/.autofit");
    QCOMPARE(texts.filter(QStringLiteral("/.autofit")), queries);
}

// k starts at 1000, inside 1..2000. const2 has only its lower bound, so its constraint is
// "-1.000000000<=const2".
void TestKernelSession::exampleCommandInFull()
{
    // k free with both bounds, const2 free with only its lower bound, everything else fixed.
    Session s;
    AutoFitSequence sequence = oneStep(stepFrom(QStringLiteral("k=1..2000 const2=-1..*")));
    const QString command = fitText(s.run(&sequence));
    QCOMPARE(command,
             QStringLiteral(
                 "autofit = NonlinearModelFit[logProbecs,{Log[10,Ifit[0.500000000,k,0.200000000,3.000000000,"
                 "3.000000000,3.350000000,0.200000000,0.200000000,0.100000000,0.900000000,5.000000000,"
                 "25.000000000,1.420000000,0.050000000,0.100000000,0.010000000,0.020000000,0.000000000,"
                 "0.000000000,s]+0.000000000]+const2,{1.000000000<=k<=2000.000000000,-1.000000000<=const2}},"
                 "{{k, 1000.000000000},{const2, 0.000000000}},s][\"BestFitParameters\"];"));
}

// Step 2 is disabled. Steps 1 and 3 run, and each starts from the values the earlier steps left.
void TestKernelSession::enabledStepsRunInOrderOnEarlierResults()
{
    Session s;
    AutoFitSequence sequence;
    sequence.steps << stepFrom(QStringLiteral("k=1..2000 const1=-10..10"))
                   << stepFrom(QStringLiteral("mu=0..10")) << stepFrom(QStringLiteral("k=0..5000"));
    sequence.steps[1].useStep = false;
    sequence.numberOfSteps = 3;
    KernelSession::RunResult result;
    const QStringList texts = s.run(&sequence, 0, 1, &result);
    QVERIFY2(result.succeeded, qPrintable(result.message));
    QCOMPARE(texts.filter(QStringLiteral("NonlinearModelFit")).size(), 2);
    // Step 1 queries k and const1, and step 3 queries k again.
    QCOMPARE(texts.filter(QStringLiteral("/.autofit")),
             (QStringList{QStringLiteral("k/.autofit"), QStringLiteral("const1/.autofit"),
                          QStringLiteral("k/.autofit")}));
    // The fake kernel answers 1.25, 2.25, 3.25 in turn.
    const QString second = fitText(texts, 1);
    // Step 1 set k = 1.25 and const1 = 2.25. Step 3 starts k at 1.25 and sends const1 as the fixed
    // 2.25, which then stays that way.
    QVERIFY2(second.contains(QLatin1String("{{k, 1.250000000}}")), qPrintable(second));
    QVERIFY2(second.contains(QLatin1String("s]+2.250000000]+")), qPrintable(second));
    QCOMPARE(s.values->get(FitParameter::k), 3.25);
    QCOMPARE(s.values->get(FitParameter::const1), 2.25);
    // mu was free only in the disabled step, so it keeps its start value.
    QCOMPARE(s.values->get(FitParameter::mu), startValues[FitParameter::mu]);
}

// stepNumber 2 picks the second step counting from 1. It runs even though that step is disabled,
// and mu takes the first answer, 1.25.
void TestKernelSession::singleStepRunsEvenWhenDisabled()
{
    Session s;
    AutoFitSequence sequence;
    sequence.steps << stepFrom(QStringLiteral("k=1..2000")) << stepFrom(QStringLiteral("mu=0..10"))
                   << stepFrom(QStringLiteral("q=0..1"));
    sequence.steps[1].useStep = false;
    sequence.numberOfSteps = 3;
    const QStringList texts = s.run(&sequence, 2);
    QCOMPARE(texts.filter(QStringLiteral("NonlinearModelFit")).size(), 1);
    QCOMPARE(texts.filter(QStringLiteral("/.autofit")), QStringList{QStringLiteral("mu/.autofit")});
    QCOMPARE(s.values->get(FitParameter::mu), 1.25);
}

// A default AutoFitStep frees nothing, so no fit is sent for it. k gets the first answer, 1.25,
// which shows the skipped step used none of the answers.
void TestKernelSession::stepWithoutFreeParameterIsSkipped()
{
    Session s;
    AutoFitSequence sequence;
    sequence.steps << AutoFitStep() << stepFrom(QStringLiteral("k=1..2000"));
    sequence.numberOfSteps = 2;
    KernelSession::RunResult result;
    const QStringList texts = s.run(&sequence, 0, 1, &result);
    QVERIFY(result.succeeded);
    QCOMPARE(texts.filter(QStringLiteral("NonlinearModelFit")).size(), 1);
    QCOMPARE(s.values->get(FitParameter::k), 1.25);
}

// failedStep 0 means the run failed before any step. 2 is the first step that frees a parameter
// here, because step 1 is empty and skipped.
void TestKernelSession::failuresKeepStartValuesAndNameTheStep_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("kernelPath"); // empty: the fake kernel
    QTest::addColumn<int>("failedStep");

    // These two rows give a real path that is not an executable kernel, so the run fails at
    // start-up.
    QTest::newRow("kernel path that does not exist") << "record"
                                                     << "/nonexistent/brantol kernel" << 0;
    QTest::newRow("a folder is not a kernel") << "record"
                                              << "/tmp" << 0;
    QTest::newRow("kernel that exits at once") << "exit"
                                               << "" << 2;
    QTest::newRow("kernel that dies during the fit") << "die-on-fit"
                                                     << "" << 2;
    QTest::newRow("kernel that answers garbage") << "garbage"
                                                 << "" << 2;
}

// Each row must leave every value at its start, whether the run failed at start-up or during the
// fit.
void TestKernelSession::failuresKeepStartValuesAndNameTheStep()
{
    QFETCH(QString, mode);
    QFETCH(QString, kernelPath);
    QFETCH(int, failedStep);

    Session s(mode);
    if (!kernelPath.isEmpty())
        s.settings.programSettings->kernelPath = kernelPath;
    AutoFitSequence sequence;
    sequence.steps << AutoFitStep() << stepFrom(QStringLiteral("k=1..2000 mu=0..10"))
                   << stepFrom(QStringLiteral("q=0..1"));
    // The step's name must appear in the message whenever a step is blamed.
    sequence.steps[1].name = QStringLiteral("Skalierung");
    sequence.numberOfSteps = 3;
    KernelSession::RunResult result;
    s.run(&sequence, 0, 1, &result);
    QVERIFY(!result.succeeded);
    QCOMPARE(result.failedStep, failedStep);
    QVERIFY(!result.message.isEmpty());
    if (failedStep > 0)
        QVERIFY2(result.message.contains(QLatin1String("Skalierung")), qPrintable(result.message));
    // Each of these is the wrong program: the message says where the kernel is chosen.
    QVERIFY2(result.message.contains(QLatin1String("Einstellungen")), qPrintable(result.message));
    for (int p = 0; p < FitParameter::Count; ++p)
        QCOMPARE(s.values->get(p), startValues[p]);
}

// Each mode leaves the kernel unable to deliver an answer. The deadline has to end the run and the
// kernel both.
void TestKernelSession::kernelThatDoesNotAnswerEndsAtTheDeadline_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("failedStep");
    QTest::newRow("reads every text, answers none: the first value query waits") << "silent" << 10 << 1;
    // 3000 points give enough point texts that sending them has to wait on a kernel that reads
    // nothing, so the run fails before step 1 with failedStep 0.
    QTest::newRow("reads nothing: sending the points waits") << "stubborn" << 3000 << 0;
    QTest::newRow("sends messages without end, never an answer") << "chatty" << 10 << 1;
}

// With a 400 ms deadline the whole run must end well within 5 s, however the kernel stalls.
void TestKernelSession::kernelThatDoesNotAnswerEndsAtTheDeadline()
{
    QFETCH(QString, mode);
    QFETCH(int, points);
    QFETCH(int, failedStep);
    Session s(mode);
    s.answerTimeoutMs = 400;
    for (int i = 0; i < points; ++i)
        s.storage.measuredCurve.append(QPointF(0.1 + i * 1e-4, 1.0));
    AutoFitSequence sequence = oneStep(stepFrom(QStringLiteral("k=1..2000")));
    KernelSession::RunResult result;
    QElapsedTimer clock;
    clock.start();
    s.run(&sequence, 0, 1, &result);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!result.succeeded);
    QCOMPARE(result.failedStep, failedStep);
    // The seconds appear as 0,4 or 0.4, depending on which decimal separator the number was
    // formatted with.
    QVERIFY2(result.message.contains(QLatin1String("nicht innerhalb von 0,4 s")) ||
                 result.message.contains(QLatin1String("nicht innerhalb von 0.4 s")),
             qPrintable(result.message));
    QCOMPARE(s.values->get(FitParameter::k), startValues[FitParameter::k]);
    // The kernel was ended: it no longer runs.
    const QStringList record = s.recorded();
    QVERIFY(!record.isEmpty());
    // The first recorded line is read as the kernel's process id. kill with signal 0 returns -1
    // once the process is gone, and QTRY_COMPARE polls until then or until its timeout.
    QTRY_COMPARE(::kill(record.first().toInt(), 0), -1);
}

void TestKernelSession::kernelPathWithQuoteIsNotStarted_data()
{
    QTest::addColumn<QString>("suffix"); // after the stand-in's own path
    // Each suffix closes the quote around the path and adds text of its own after it.
    QTest::newRow("a second -linkname names another program") << "\" -linkname \"/bin/true";
    QTest::newRow("a quote pair splits the path") << "\" \"y";
    QTest::newRow("a single quote at the end") << "\"";
}

void TestKernelSession::kernelPathWithQuoteIsNotStarted()
{
    QFETCH(QString, suffix);
    Session s;
    // The suffix is appended to the fakekernel path. An empty record therefore proves that no
    // kernel was started at all.
    s.settings.programSettings->kernelPath += suffix;
    AutoFitSequence sequence = oneStep(stepFrom(QStringLiteral("k=1..2000")));
    KernelSession::RunResult result;
    const QStringList texts = s.run(&sequence, 0, 1, &result);
    QVERIFY(texts.isEmpty()); // the stand-in never ran
    QVERIFY(!result.succeeded);
    QCOMPARE(result.failedStep, 0);
    QVERIFY2(result.message.contains(QStringLiteral("Anführungszeichen")) &&
                 result.message.contains(QLatin1String("Einstellungen")),
             qPrintable(result.message));
    QCOMPARE(s.values->get(FitParameter::k), startValues[FitParameter::k]);
}

// Step 1 fits k and q to the points made with k = 2000 and q = 0.5. Step 2 has the incomplete
// condition "k<=", which the kernel rejects.
void TestKernelSession::conditionTypoAfterAFittedStepFailsThatStep()
{
    Session s;
    s.useRealKernel();
    AutoFitSequence sequence;
    sequence.steps << stepFrom(QStringLiteral("k=1..5000 q=0..2")) << stepFrom(QStringLiteral("k=1..5000"));
    sequence.steps[1].name = QStringLiteral("Tippfehler");
    sequence.steps[1].additionalConditions << QStringLiteral("k<=");
    sequence.numberOfSteps = 2;
    KernelSession::RunResult result;
    s.run(&sequence, 0, 1, &result);
    QVERIFY(!result.succeeded);
    QCOMPARE(result.failedStep, 2);
    QVERIFY2(result.message.contains(QLatin1String("Tippfehler")) &&
                 result.message.contains(QLatin1String("Bedingung \"k<=\"")),
             qPrintable(result.message));
    // Only the first step, which succeeded, has a report. The step that failed adds none.
    QCOMPARE(result.steps.size(), 1);
    QCOMPARE(result.steps[0].step, 1);
    QVERIFY(result.steps[0].converged);
    // The first step's values stand; the second added nothing of its own.
    QVERIFY2(std::fabs(s.values->get(FitParameter::k) - 2000.0) < 1e-3,
             qPrintable(QString::number(s.values->get(FitParameter::k))));
    QVERIFY(std::fabs(s.values->get(FitParameter::q) - 0.5) < 1e-6);
}

void TestKernelSession::kernelErrorKeepsItsEnd_data()
{
    QTest::addColumn<bool>("realKernel");
    QTest::addColumn<QString>("lastWords");
    // The kernel ends a fit that meets no condition with how far the closest point
    // was from it: the figure the user needs to loosen a bound.
    QTest::newRow("a condition no point meets") << true << "the closest point the fit found breaks it by";
    // A kernel that writes pages (an echo of its input) still fits a message box.
    QTest::newRow("an error of pages") << false << "END OF THE ERROR";
}

void TestKernelSession::kernelErrorKeepsItsEnd()
{
    QFETCH(bool, realKernel);
    QFETCH(QString, lastWords);
    Session s;
    AutoFitSequence sequence = oneStep(stepFrom(QStringLiteral("k=1..5000 q=0..2")));
    if (realKernel) {
        // k ≥ 1 and q ≥ 0 give k + q ≥ 1, so the condition k + q ≤ 0.5 can never be met and the
        // kernel ends the fit with an error.
        s.useRealKernel();
        sequence.steps[0].additionalConditions << QStringLiteral("k+q<=0.5");
    } else {
        // 5000 filler characters push lastWords to the end of a very long error. The message must
        // still keep that end while staying under 2000 characters.
        const QByteArray error = "column 3: error: " + QByteArray(5000, 'x') + ' ' + lastWords.toLatin1();
        qputenv("FAKE_KERNEL_WARNING", error);
    }
    KernelSession::RunResult result;
    s.run(&sequence, 0, 1, &result);
    // Cleared before any check can return early, so later tests' kernels do not inherit the
    // warning.
    qunsetenv("FAKE_KERNEL_WARNING");
    QVERIFY(!result.succeeded);
    QCOMPARE(result.failedStep, 1);
    QVERIFY2(result.message.contains(lastWords), qPrintable(result.message));
    QVERIFY2(result.message.size() < 2000, qPrintable(result.message));
    // A text shown shortened says so.
    QCOMPARE(result.message.contains(QChar(0x2026)), !realKernel);
}

void TestKernelSession::fitStoppedAtItsIterationLimitIsNotConverged()
{
    Session s;
    // The extra definition limits the fit to one iteration, so the fit stops before it converges.
    s.useRealKernel("$FitIterationLimit=1;\n");
    AutoFitSequence sequence = oneStep(stepFrom(QStringLiteral("k=1..5000 q=0..2")));
    KernelSession::RunResult result;
    s.run(&sequence, 0, 1, &result);
    // The values count: the best point found, no longer the start.
    QVERIFY2(result.succeeded, qPrintable(result.message));
    QVERIFY(s.values->get(FitParameter::k) != startValues[FitParameter::k]);
    QCOMPARE(result.steps.size(), 1);
    QVERIFY(!result.steps[0].converged);
    QVERIFY(!result.allConverged());
    QVERIFY2(result.steps[0].warning.contains(QLatin1String("$FitIterationLimit")),
             qPrintable(result.steps[0].warning));
    // Read as the kernel wrote it: the window names the limit and the iterations made.
    QCOMPARE(int(result.steps[0].stop), int(KernelSession::RunResult::StepReport::IterationLimit));
    QCOMPARE(result.steps[0].iterations, 1);
}

void TestKernelSession::conditionsThatDoNotSettleAreReadAsSuch()
{
    // k + q <= 1000 and k + q >= 1000 + 1e-7, with room between them only around k = 999,
    // where the fit starts: the data (k = 2000, q = 0.5) draw k up to where the two
    // bind against each other closer than the fit tells apart, and no point there
    // meets both. The step has not converged, for the reason the kernel gives, and its
    // values meet both conditions, as the window says they do.
    Session s;
    s.useRealKernel();
    // At the start, k + q = 999.95. The lower condition there is 1000.0000001 - 0.1 = 999.9000001,
    // so the start meets both conditions. Away from k = 999 the exponential term vanishes and the
    // lower bound rises above 1000.
    s.values->set(FitParameter::k, 999.0);
    s.values->set(FitParameter::q, 0.95);
    AutoFitSequence sequence = oneStep(stepFrom(QStringLiteral("k=1..5000 q=0..2")));
    sequence.steps[0].additionalConditions << QStringLiteral("k+q<=1000")
                                           << QStringLiteral("k+q>=1000.0000001-0.1*Exp[-(k-999)^2/0.01]");
    KernelSession::RunResult result;
    s.run(&sequence, 0, 1, &result);
    QVERIFY2(result.succeeded, qPrintable(result.message));
    QCOMPARE(result.steps.size(), 1);
    QVERIFY(!result.steps[0].converged);
    // The step is read as unconverged because its conditions did not settle. The fit itself did
    // not fail.
    QCOMPARE(int(result.steps[0].stop), int(KernelSession::RunResult::StepReport::ConditionsUnsettled));
    // A condition counts as met within this distance of its boundary.
    constexpr double conditionTolerance = 1e-8;
    const double k = s.values->get(FitParameter::k);
    const double q = s.values->get(FitParameter::q);
    QVERIFY2(k + q <= 1000.0 + conditionTolerance, qPrintable(QString::number(k + q, 'g', 17)));
    QVERIFY2(k + q >= 1000.0000001 - 0.1 * std::exp(-(k - 999.0) * (k - 999.0) / 0.01) - conditionTolerance,
             qPrintable(QString::number(k + q, 'g', 17)));
}

void TestKernelSession::noteQuotingAnErrorIsOnlyANote()
{
    // The kind of a message is the word after its place: a note whose text quotes
    // "error:" or "warning:" neither fails the step nor marks it unconverged.
    Session s(QStringLiteral("talkative"));
    AutoFitSequence sequence = oneStep(stepFrom(QStringLiteral("k=1..2000")));
    KernelSession::RunResult result;
    s.run(&sequence, 0, 1, &result);
    QVERIFY2(result.succeeded, qPrintable(result.message));
    // The step still takes the first answer, 1.25, as in an ordinary run.
    QCOMPARE(s.values->get(FitParameter::k), 1.25);
    QCOMPARE(result.steps.size(), 1);
    QVERIFY(result.steps[0].converged);
}

void TestKernelSession::warningsSayWhyTheFitStopped_data()
{
    using Report = KernelSession::RunResult::StepReport;
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("fraction");
    // The warnings in the kernel's own words, as it writes them after a fit's place.
    using kernel::FitWarning::text;
    // Puts each warning after a place, in the "column N: warning:" form the kernel writes. text()
    // builds the kernel's own wording for each kind of warning.
    auto at = [](const std::string& warning) {
        return QStringLiteral("column 11: warning: ") + QString::fromStdString(warning);
    };
    QTest::newRow("no warning: converged") << QStringList() << int(Report::Converged) << 0 << 0.0 << 0.0;
    QTest::newRow("iteration limit") << QStringList(at(text(kernel::FitWarning::IterationLimit, "200")))
                                     << int(Report::IterationLimit) << 200 << 0.0 << 0.0;
    QTest::newRow("time limit") << QStringList(at(text(kernel::FitWarning::TimeLimit, "0.5")))
                                << int(Report::TimeLimit) << 0 << 0.5 << 0.0;
    QTest::newRow("sum can still fall")
        << QStringList(at(
               text(kernel::FitWarning::SumCanFall, "0.0123", "projected gradient 3.1e-05; last step 1e-12")))
        << int(Report::SumCanFall) << 0 << 0.0 << 0.0123;
    // Checks that a fraction written in e-notation is read as a number.
    QTest::newRow("sum can still fall, e-notation")
        << QStringList(at(text(kernel::FitWarning::SumCanFall, "4.5e-07", "x"))) << int(Report::SumCanFall)
        << 0 << 0.0 << 4.5e-07;
    QTest::newRow("conditions not settled")
        << QStringList(at(text(kernel::FitWarning::ConditionsUnsettled, "", "x")))
        << int(Report::ConditionsUnsettled) << 0 << 0.0 << 0.0;
    // The fit's account holds brackets, semicolons and numbers of its own.
    QTest::newRow("conditions not settled, the fit's whole account")
        << QStringList(
               at(text(kernel::FitWarning::ConditionsUnsettled, "",
                       "conditions met within 1.02e-07 (a constrained minimum: at most 1e-08) after 2 "
                       "multiplier updates; the last point breaks the condition at column 57 by "
                       "1.02e-07 (a, b); the best point found is returned")))
        << int(Report::ConditionsUnsettled) << 0 << 0.0 << 0.0;
    QTest::newRow("another kernel's text")
        << QStringList(at("Ceres: Function tolerance reached. |cost_change|/cost: 1e-09"))
        << int(Report::OtherWarning) << 0 << 0.0 << 0.0;
    // An unknown warning comes first and a known form follows it. The known form still decides the
    // stop reason and its count.
    QTest::newRow("a known form after another text")
        << QStringList({"NonlinearModelFit::cvmit: Failed to converge within 100 iterations.",
                        at(text(kernel::FitWarning::IterationLimit, "100"))})
        << int(Report::IterationLimit) << 100 << 0.0 << 0.0;
    // 99999999999 is larger than the largest int, 2147483647, so the count cannot be read. The
    // warning falls back to OtherWarning with 0 iterations.
    QTest::newRow("an iteration count past int")
        << QStringList(at(text(kernel::FitWarning::IterationLimit, "99999999999")))
        << int(Report::OtherWarning) << 0 << 0.0 << 0.0;
}

// Calls the static stepReport directly, with no kernel. It checks how the warning lines alone
// decide the stop reason and the figures taken from them.
void TestKernelSession::warningsSayWhyTheFitStopped()
{
    QFETCH(QStringList, warnings);
    QFETCH(int, stop);
    QFETCH(int, iterations);
    QFETCH(double, seconds);
    QFETCH(double, fraction);
    const KernelSession::RunResult::StepReport report = KernelSession::stepReport(3, warnings);
    QCOMPARE(report.step, 3);
    // A step counts as converged exactly when no warning came back.
    QCOMPARE(report.converged, warnings.isEmpty());
    QCOMPARE(int(report.stop), stop);
    QCOMPARE(report.iterations, iterations);
    QCOMPARE(report.seconds, seconds);
    QCOMPARE(report.fraction, fraction);
    QCOMPARE(report.warning, warnings.join('\n')); // kept for the record
}

// Uses a QCoreApplication without a GUI. applicationDirPath() needs it to find fakekernel and
// brantolkernel beside the test binary. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestKernelSession)
#include "tst_kernelsession.moc"
