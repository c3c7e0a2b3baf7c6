// The kernel's model is the program's model: the texts KernelSession sends (the
// definitions file, the measurement constants, the model for the fit options),
// evaluated by the kernel, give DataCalculations' model value y(s).
#include "AutoFitSequence.h"
#include "CompiledExpression.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Evaluator.h"
#include "KernelSession.h"
#include "ModelFunctions.h"
#include "ModelParameter.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "Parser.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A non-graphitic carbon, in ModelParameter order (cno mu beta a3 da3 sig3 u3 eta nu alpha
// sig1 lcc q cN cO dan k const1 const2 g mue_ab p R t).
const double carbon[ModelParameter::Count] = {0.15,   4.0,  1.2,  3.6,   0.25, 0.3,  0.08, 0.85,
                                              6.0,    0.25, 0.06, 1.415, 0.12, 0.03, 0.04, 0.5,
                                              2500.0, 3.0,  0.01, 0.2,   8.0,  0.0,  24.0, 0.1};
const double passBand = 0.4;

// Prints a double with 17 significant digits, enough for the text to read back as the same double,
// so the evaluator gets exactly the values DataCalculations gets; fewer digits would add rounding
// error against the 1e-9 relative tolerance below.
QString exact(double x)
{
    return QString::number(x, 'g', 17);
}
} // namespace

// The first test replays the texts a session sends into a real evaluator and checks the kernel's
// model against DataCalculations::modelValue; the second checks compiled evaluation against the
// interpreter.
class TestKernelModel : public QObject
{
    Q_OBJECT

private slots:
    void kernelModelEqualsProgramModel_data();
    void kernelModelEqualsProgramModel();
    void compiledModelEqualsTheInterpreter();
};

// One row per combination of the four switches: bit 0 is Q, bit 1 A, bit 2 gradient, bit 3 slit
// correction. For example, options 5 (binary 0101) gives Q on, A off, gradient on, slit off.
void TestKernelModel::kernelModelEqualsProgramModel_data()
{
    QTest::addColumn<bool>("useQ");
    QTest::addColumn<bool>("useA");
    QTest::addColumn<bool>("useGradient");
    QTest::addColumn<bool>("useCorr");
    for (int options = 0; options < 16; ++options) {
        const bool q = options & 1, a = options & 2, g = options & 4, f = options & 8;
        const QString name = QStringLiteral("Q %1, A %2, gradient %3, slit %4")
                                 .arg(q ? "on" : "off", a ? "on" : "off", g ? "on" : "off", f ? "on" : "off");
        QTest::newRow(qPrintable(name)) << q << a << g << f;
    }
}

void TestKernelModel::kernelModelEqualsProgramModel()
{
    QFETCH(bool, useQ);
    QFETCH(bool, useA);
    QFETCH(bool, useGradient);
    QFETCH(bool, useCorr);

    const QString appDir = QCoreApplication::applicationDirPath();
    QTemporaryDir scratch;
    DataStorage storage(appDir, nullptr);
    SettingsStorage settings(appDir, nullptr);
    ProgramParameterSet* program = storage.programParameters;
    // The wavelength, thickness, radius, divergence and irradiated length set here are passed
    // again as literals to modelValue below, so a change here must be made there too.
    program->setWavelength(new Wavelength(QStringLiteral("Cu Ka"), 1.5418));
    program->useQ = useQ;
    program->useA = useA;
    program->useGradient = useGradient;
    program->useCorrAutoColl = useCorr;
    program->sampleThickness = 0.1;
    program->diffractometerRadius = 24.0;
    program->divergenceAngle = 0.25;
    program->irradiatedLength = 2.0;
    for (int p = 0; p < ModelParameter::Count; ++p)
        storage.parameters->set(p, ParameterComponent::val, carbon[p], false);

    // The texts of the session, recorded by the stand-in kernel.
    const QString record = scratch.path() + QStringLiteral("/record.txt");
    qputenv("FAKE_KERNEL_MODE", "record");
    qputenv("FAKE_KERNEL_RECORD", record.toUtf8());
    settings.programSettings->kernelPath = appDir + QStringLiteral("/fakekernel");
    {
        // The session lives in its own block so that it is destroyed before the record is opened.
        // runAutoFit gets an empty AutoFitSequence. The autofit values are allocated by
        // toAutoFitValues and deleted by the caller.
        KernelSession session(&storage, &settings, 1);
        AutoFitSequence none;
        QStringList symbols;
        ParameterSetAutoFit* values = storage.parameters->toAutoFitValues();
        session.runAutoFit(values, &none, 0, &symbols, passBand, 0.0, 0.0);
        delete values;
    }
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList texts = QString::fromUtf8(file.readAll()).split('\n');
    QVERIFY(texts.size() > 10);

    kernel::Evaluator evaluator;
    const kernel::ModelFunctions model(appDir + QStringLiteral("/data"));
    model.addTo(&evaluator);
    // Replays the recorded texts up to Exit. Each must be a pure definition: no value and no
    // message. Otherwise the check fails and prints the offending text.
    for (const QString& text : texts) {
        if (text == QLatin1String("Exit"))
            break;
        const kernel::Evaluator::Answer answer = evaluator.evaluateInput(text.toStdString());
        QVERIFY2(!answer.hasValue, qPrintable(text + " answered " + QString::fromStdString(answer.text)));
        QVERIFY2(answer.messages.empty(),
                 qPrintable(text + ": " +
                            QString::fromStdString(answer.messages.empty() ? "" : answer.messages.front())));
    }

    DataCalculations calculations(appDir + QStringLiteral("/data"), nullptr);
    using namespace ModelParameter;
    const auto v = [](int p) { return carbon[p]; };
    // Samples s from 0.05 in steps of 0.0375 while below 1.25, accumulating in floating point.
    for (double s = 0.05; s < 1.25; s += 0.0375) {
        // Builds the kernel's model text with derived arguments taken from carbon, such as mu/beta
        // = 4.0/1.2 and a3-da3 = 3.6-0.25 = 3.35. It computes Log10 of Ifit plus const1, then adds
        // const2.
        const QString expression =
            QStringLiteral("Log[10,Ifit[%1,%2,%3,%4,%5,%6,%7,%8,%9,")
                .arg(exact(passBand), exact(v(k)), exact(v(cno)), exact(v(mu)), exact(v(mu) / v(beta)),
                     exact(v(a3) - v(da3)), exact(v(da3)), exact(v(sig3)), exact(v(u3))) +
            QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,")
                .arg(exact(v(eta)), exact(v(nu)), exact(v(nu) / v(alpha)), exact(v(lcc)), exact(v(sig1)),
                     exact(v(q)), exact(v(cN)), exact(v(cO)), exact(v(dan))) +
            QStringLiteral("%1,%2]+%3]+%4").arg(exact(v(g)), exact(s), exact(v(const1)), exact(v(const2)));
        const kernel::Evaluator::Answer answer = evaluator.evaluateInput(expression.toStdString());
        QVERIFY2(answer.hasValue, answer.messages.empty() ? "no answer" : answer.messages.front().c_str());
        // Uses the same parameters, geometry and switches as the session, so kernel and program
        // must agree to 1e-9 relative at every s.
        const double expected = calculations.modelValue(storage.parameters, s, 1.5418, useA, 0.1, useGradient,
                                                        useCorr, 24.0, 0.25, 2.0, useQ, passBand);
        QVERIFY(std::isfinite(expected));
        COMPARE_RELATIVE(std::stod(answer.text), expected, 1e-9);
    }
}

void TestKernelModel::compiledModelEqualsTheInterpreter()
{
    // A fit evaluates the model compiled, with the interference terms remembering
    // their last results; changing one parameter after another at one point must
    // give what the interpreter gives.
    const QString appDir = QCoreApplication::applicationDirPath();
    // Loads the model functions, then evaluates each line of fitFunct.txt as a definition that
    // must give no value. It also sets lambda, which the model text does not pass.
    kernel::Evaluator evaluator;
    const kernel::ModelFunctions model(appDir + QStringLiteral("/data"));
    model.addTo(&evaluator);
    QFile file(appDir + QStringLiteral("/data/fitFunct.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& line : file.readAll().split('\n'))
        QVERIFY(!evaluator.evaluateInput(line.trimmed().toStdString()).hasValue);
    evaluator.evaluateInput("lambda=1.5418;");
    // Pass band, cN and cO are literal here (0.4, 0.03, 0.04, equal to carbon's values). That
    // leaves 19 named inputs, the last being s.
    const std::string modelText = "Log[10,Ifit[0.4,k,cn,mu,mu/beta,a3-da3,da3,sig3,u3,eta,nu,nu/"
                                  "alpha,lcc,sig1,q,0.03,0.04,dan,gp,s]+const1]+const2";
    const kernel::ParsedInput parsed = kernel::Parser::parse(modelText);
    const std::vector<std::string> names = {"cn",  "mu",     "beta",   "a3",   "da3", "sig3", "u3",
                                            "eta", "nu",     "alpha",  "sig1", "lcc", "q",    "dan",
                                            "k",   "const1", "const2", "gp",   "s"};
    const kernel::CompiledExpression compiled(evaluator, *parsed.statements[0], names);

    // values is filled in FitParameter order and read by position against names, so the two orders
    // must agree. Slot 18 holds s.
    double values[19];
    for (int p = 0; p < FitParameter::Count; ++p)
        values[p] = carbon[FitParameter::toModelParameter(p)];
    for (double s : {0.2, 0.55, 1.1}) {
        values[18] = s;
        // With changed = -1, nothing is altered and the result is the baseline. Each later pass
        // nudges one parameter by 1% plus 0.001 and then restores it. This way the remembered
        // interference results see one changed input at a time, at each of the three points.
        for (int changed = -1; changed < FitParameter::Count; ++changed) {
            const double saved = changed >= 0 ? values[changed] : 0.0;
            if (changed >= 0)
                values[changed] = saved * 1.01 + 0.001;
            // A fresh scope binds the same 19 values by name, so the interpreter sees exactly what
            // the compiled form reads by position.
            kernel::Scope scope;
            for (int j = 0; j < 19; ++j)
                scope.bindings.emplace_back(names[j], kernel::Value::makeNumber(values[j]));
            QCOMPARE(compiled.evaluate(values), evaluator.evaluateNumber(*parsed.statements[0], &scope));
            if (changed >= 0)
                values[changed] = saved;
        }
    }
}

// Runs the tests with a QCoreApplication and no GUI; applicationDirPath depends on the application
// object.
QTEST_GUILESS_MAIN(TestKernelModel)
#include "tst_kernelmodel.moc"
