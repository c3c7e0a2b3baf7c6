// Real fits through the link library and our kernel: synthetic curves from the
// program's own model at known parameters of a non-graphitic carbon, with counting
// noise, fitted in two steps, give the parameters back within a few standard errors.
#include "AutoFitSequence.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "FitStatistics.h"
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
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {
const double lambda = 1.5418;
// A non-graphitic carbon, in ModelParameter order (cno mu beta a3 da3 sig3 u3 eta nu alpha
// sig1 lcc q cN cO dan k const1 const2 g mue_ab p R t).
const double carbon[ModelParameter::Count] = {0.15,   4.0,  1.2,  3.6,   0.25, 0.3, 0.08, 0.85,
                                              6.0,    0.25, 0.06, 1.415, 0.12, 0.0, 0.0,  0.0,
                                              2500.0, 30.0, 0.0,  0.2,   8.0,  0.0, 24.0, 0.1};
// A soft carbon with preferred orientation (q) and anisotropic form factor (dan), same order.
const double softCarbon[ModelParameter::Count] = {0.1,    6.0,  1.2,  3.48, 0.12, 0.15, 0.06, 0.9,
                                                  8.0,    0.25, 0.05, 1.42, 0.3,  0.0,  0.0,  4.0,
                                                  2500.0, 30.0, 0.0,  0.0,  8.0,  0.0,  24.0, 0.1};
// Counts per unit of model intensity: about 10^5 counts at the smallest intensities.
const double countsPerIntensity = 50.0;
const QStringList kernelSymbols = {"cn",    "mu",   "beta", "a3", "da3", "sig3", "u3",     "eta",    "nu",
                                   "alpha", "sig1", "lcc",  "q",  "dan", "k",    "const1", "const2", "gp"};

struct Measurement
{
    bool useA = false;
    bool useGradient = false;
    const double* truth = carbon;
};

class Fixture
{
public:
    explicit Fixture(const Measurement& m)
        : appDir(QCoreApplication::applicationDirPath()), storage(appDir, nullptr), settings(appDir, nullptr),
          calculations(appDir + QStringLiteral("/data"), nullptr), measurement(m)
    {
        ProgramParameterSet* program = storage.programParameters;
        program->setWavelength(new Wavelength(QStringLiteral("Cu Ka"), lambda));
        program->useA = m.useA;
        program->useGradient = m.useGradient;
        program->sampleThickness = 0.1;
        settings.programSettings->kernelPath = appDir + QStringLiteral("/brantolkernel");
        for (int p = 0; p < ModelParameter::Count; ++p)
            storage.parameters->set(p, ParameterComponent::val, m.truth[p], false);
        // 240 points from 0.12 to 1.2 1/Å with counting noise, fixed seed.
        std::mt19937 random(20261214);
        std::normal_distribution<double> normal(0.0, 1.0);
        for (int i = 0; i < 240; ++i) {
            const double s = 0.12 + i * 0.0045;
            const double counts = std::pow(10.0, model(storage.parameters, s)) * countsPerIntensity;
            sigmas.push_back(1.0 / (std::log(10.0) * std::sqrt(counts)));
            storage.measuredCurve.append(
                QPointF(s, std::log10((counts + std::sqrt(counts) * normal(random)) / countsPerIntensity)));
        }
    }

    // The sum of squares of the measured curve against the model at the values of a fit.
    double sumOfSquares(const ParameterSetAutoFit* values) const
    {
        ParameterSet* fitted = storage.parameters->clone();
        for (int p = 0; p < FitParameter::Count; ++p)
            fitted->set(FitParameter::toModelParameter(p), ParameterComponent::val, values->get(p), false);
        double sum = 0.0;
        for (const QPointF& point : storage.measuredCurve) {
            const double r = model(fitted, point.x()) - point.y();
            sum += r * r;
        }
        delete fitted;
        return sum;
    }

    // The steps, in order, from the given start values.
    KernelSession::RunResult run(ParameterSetAutoFit* values, const QVector<AutoFitStep>& steps)
    {
        AutoFitSequence sequence;
        sequence.steps = steps;
        sequence.numberOfSteps = steps.size();
        QStringList symbols = kernelSymbols;
        KernelSession session(&storage, &settings, 1);
        return session.runAutoFit(values, &sequence, 0, &symbols, 0.0, 0.0, 0.0);
    }

    // The same; false when the kernel reports a failure.
    bool fit(ParameterSetAutoFit* values, const QVector<AutoFitStep>& steps, QString* message)
    {
        const KernelSession::RunResult result = run(values, steps);
        *message = result.message;
        return result.succeeded;
    }

    // The sum of squares the steps reach from the true values, the minimum the fits
    // from other starts must find; NaN, with the kernel's message, where they fail.
    double minimumFromTruth(const QVector<AutoFitStep>& steps)
    {
        const std::unique_ptr<ParameterSetAutoFit> values(storage.parameters->toAutoFitValues());
        QString message;
        if (!fit(values.get(), steps, &message)) {
            qWarning("the fit from the true values failed: %s", qPrintable(message));
            return std::nan("");
        }
        return sumOfSquares(values.get());
    }

    double model(const ParameterSet* p, double s) const
    {
        return calculations.modelValue(p, s, lambda, measurement.useA, 0.1, measurement.useGradient, false,
                                       24.0, 0.25, 2.0, false, 0.0);
    }

    std::vector<double> standardErrors(const std::vector<int>& free) const
    {
        return ::standardErrors([this](const ParameterSet* p, double s) { return model(p, s); },
                                *storage.parameters, storage.measuredCurve, sigmas, free);
    }

    QString appDir;
    DataStorage storage;
    SettingsStorage settings;
    DataCalculations calculations;
    Measurement measurement;
    std::vector<double> sigmas;
};

// A step that frees the parameters within the shipped default bounds, as the
// program's default sequence does.
AutoFitStep defaultBoundsStep(const QString& name, const std::vector<int>& free)
{
    QSettings defaults(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/data/pars-defaultValues_de.txt"),
                       QSettings::IniFormat);
    AutoFitStep step;
    step.name = name;
    for (int p : free) {
        const QString group = QLatin1String(FitParameter::name(p));
        step.entries[p] =
            AutoFitStepEntry{true, defaults.value(group + QStringLiteral("/min")).toDouble(),
                             defaults.value(group + QStringLiteral("/max")).toDouble(), true, true};
    }
    return step;
}

// The free set of a scientist fitting a soft carbon: all but nu, which enters the
// model rounded, and const2, which only repeats what k and const1 do.
const std::vector<int> softCarbonFree = {
    FitParameter::cno,  FitParameter::mu, FitParameter::beta, FitParameter::a3,    FitParameter::da3,
    FitParameter::sig3, FitParameter::u3, FitParameter::eta,  FitParameter::alpha, FitParameter::sig1,
    FitParameter::lcc,  FitParameter::q,  FitParameter::dan,  FitParameter::k,     FitParameter::const1};

// The start values of the free parameters moved off the true ones by a factor.
ParameterSetAutoFit* startOff(const Fixture& f, const std::vector<int>& free, double factor)
{
    ParameterSetAutoFit* values = f.storage.parameters->toAutoFitValues();
    for (int p : free)
        values->set(p, values->get(p) * factor);
    return values;
}

AutoFitStep freeStep(const QString& name, const std::vector<int>& free, double relativeRange)
{
    AutoFitStep step;
    step.name = name;
    for (int p : free) {
        const double v = carbon[FitParameter::toModelParameter(p)];
        const double width = relativeRange * std::max(std::fabs(v), 1.0);
        step.entries[p].autoFit = true;
        step.entries[p].min = v - width;
        step.entries[p].max = v + width;
    }
    return step;
}
} // namespace

class TestAutoFitRecovery : public QObject
{
    Q_OBJECT

private slots:
    void twoStepsRecoverTheParameters_data();
    void twoStepsRecoverTheParameters();
    void stepWithConditionEndsOnTheFeasibleSide();
    void fitThatFailsInTheKernelIsReportedWithItsReason();
    void twoStepsFromThirtyPercentOffReachTheMinimumFromTheTruth();
    void conditionGivesTheConstrainedMinimum_data();
    void conditionGivesTheConstrainedMinimum();
    void freeNuEndsOnTheBestWholeNumber();
    void nuInAConditionIsFittedWhereTheConditionCanHold_data();
    void nuInAConditionIsFittedWhereTheConditionCanHold();
    void kConst1AndConst2FreeConvergeAtTheMinimum();
};

void TestAutoFitRecovery::twoStepsRecoverTheParameters_data()
{
    QTest::addColumn<bool>("useA");
    QTest::addColumn<bool>("useGradient");
    QTest::newRow("no instrument factors") << false << false;
    QTest::newRow("absorption and slope factor, g fitted with the scale") << true << true;
}

void TestAutoFitRecovery::twoStepsRecoverTheParameters()
{
    QFETCH(bool, useA);
    QFETCH(bool, useGradient);
    Fixture f(Measurement{useA, useGradient});

    using namespace FitParameter;
    std::vector<int> scale = {k, const1};
    if (useGradient)
        scale.push_back(g);
    // The structure step frees the scale and constants again: fixed at values fitted
    // against a wrong structure, they would pull the structure off.
    std::vector<int> structure = {cno, a3, sig3};
    structure.insert(structure.end(), scale.begin(), scale.end());
    AutoFitSequence sequence;
    sequence.steps << freeStep(QStringLiteral("scale and constants"), scale, 0.5)
                   << freeStep(QStringLiteral("structure"), structure, 0.5);
    sequence.numberOfSteps = 2;

    ParameterSetAutoFit* values = f.storage.parameters->toAutoFitValues();
    // Start 10 % off the true values.
    for (int p : scale)
        values->set(p, values->get(p) * 1.1 + (values->get(p) == 0.0 ? 0.02 : 0.0));
    for (int p : {cno, a3, sig3})
        values->set(p, values->get(p) * 1.1);

    QStringList symbols = kernelSymbols;
    KernelSession session(&f.storage, &f.settings, 1);
    const KernelSession::RunResult result = session.runAutoFit(values, &sequence, 0, &symbols, 0.0, 0.0, 0.0);
    QVERIFY2(result.succeeded, qPrintable(result.message));

    // The structure step ends with every parameter of both steps at its fitted value.
    std::vector<int> all = structure;
    for (int p : scale)
        if (std::find(all.begin(), all.end(), p) == all.end())
            all.push_back(p);
    const std::vector<double> errors = f.standardErrors(all);
    for (std::size_t j = 0; j < all.size(); ++j) {
        const double truth = carbon[toModelParameter(all[j])];
        const double fitted = values->get(all[j]);
        QVERIFY2(std::fabs(fitted - truth) <= 4.0 * errors[j],
                 qPrintable(QStringLiteral("%1: fitted %2, true %3, standard error %4")
                                .arg(QLatin1String(name(all[j])))
                                .arg(fitted, 0, 'g', 10)
                                .arg(truth, 0, 'g', 10)
                                .arg(errors[j], 0, 'g', 3)));
    }
    // Parameters free in no step keep their start values.
    QCOMPARE(values->get(mu), carbon[ModelParameter::mu]);
    delete values;
}

void TestAutoFitRecovery::stepWithConditionEndsOnTheFeasibleSide()
{
    // The true smallest layer distance a3 - da3 is 3.35 Å; the condition asks for at least 3.45.
    Fixture f(Measurement{});
    using namespace FitParameter;
    AutoFitStep step = freeStep(QStringLiteral("layer distances"), {a3, da3, k}, 0.5);
    step.additionalConditions << QStringLiteral("a3-da3>=3.45");
    AutoFitSequence sequence;
    sequence.steps << step;
    sequence.numberOfSteps = 1;
    ParameterSetAutoFit* values = f.storage.parameters->toAutoFitValues();
    values->set(a3, 3.8);
    values->set(da3, 0.2);

    QStringList symbols = kernelSymbols;
    KernelSession session(&f.storage, &f.settings, 2);
    const KernelSession::RunResult result = session.runAutoFit(values, &sequence, 0, &symbols, 0.0, 0.0, 0.0);
    QVERIFY2(result.succeeded, qPrintable(result.message));
    const double a3min = values->get(a3) - values->get(da3);
    QVERIFY2(a3min >= 3.45 - 1e-8, qPrintable(QString::number(a3min, 'g', 17)));
    // The condition binds: the fit presses against it rather than staying at the start.
    QVERIFY2(a3min < 3.5, qPrintable(QString::number(a3min, 'g', 17)));
    delete values;
}

void TestAutoFitRecovery::fitThatFailsInTheKernelIsReportedWithItsReason()
{
    // A condition naming a symbol the kernel does not know: the fit cannot start.
    Fixture f(Measurement{});
    using namespace FitParameter;
    AutoFitSequence sequence;
    sequence.steps << freeStep(QStringLiteral("scale"), {k, const1}, 0.5)
                   << freeStep(QStringLiteral("broken"), {q}, 0.5);
    sequence.steps[1].additionalConditions << QStringLiteral("q<=unknownLimit");
    sequence.numberOfSteps = 2;
    ParameterSetAutoFit* values = f.storage.parameters->toAutoFitValues();
    values->set(q, 0.2);
    QStringList symbols = kernelSymbols;
    KernelSession session(&f.storage, &f.settings, 4);
    const KernelSession::RunResult result = session.runAutoFit(values, &sequence, 0, &symbols, 0.0, 0.0, 0.0);
    QVERIFY(!result.succeeded);
    QCOMPARE(result.failedStep, 2);
    QVERIFY2(result.message.contains(QLatin1String("broken")) &&
                 result.message.contains(QLatin1String("unknownLimit")),
             qPrintable(result.message));
    QCOMPARE(values->get(q), 0.2);
    // The first step's results are kept.
    QVERIFY(values->get(k) != carbon[ModelParameter::k]);
    delete values;
}

void TestAutoFitRecovery::twoStepsFromThirtyPercentOffReachTheMinimumFromTheTruth()
{
    // A start 30 % below the truth puts a3 on its lower bound and the layer distances far
    // off: the fit must not stop at the bounds while the sum of squares can still fall.
    Fixture f(Measurement{false, false, softCarbon});
    using namespace FitParameter;
    QString message;
    const double minimum = f.minimumFromTruth({defaultBoundsStep(QStringLiteral("all"), softCarbonFree)});
    QVERIFY(std::isfinite(minimum));

    ParameterSetAutoFit* values = startOff(f, softCarbonFree, 0.7);
    QVERIFY2(f.fit(values,
                   {defaultBoundsStep(QStringLiteral("scale"), {k, const1}),
                    defaultBoundsStep(QStringLiteral("all"), softCarbonFree)},
                   &message),
             qPrintable(message));
    const double reached = f.sumOfSquares(values);
    QVERIFY2(reached <= minimum * (1.0 + 1e-6),
             qPrintable(QStringLiteral("sum of squares %1, minimum from the truth %2")
                            .arg(reached, 0, 'g', 12)
                            .arg(minimum, 0, 'g', 12)));
    delete values;
}

void TestAutoFitRecovery::conditionGivesTheConstrainedMinimum_data()
{
    // The true smallest layer distance a3 - da3 is 3.36 Å.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("reference"); // the same minimum, fitted from the truth
    QTest::addColumn<double>("boundary");
    QTest::newRow("binding: on its boundary, as the equality finds it") << "a3-da3>=3.40"
                                                                        << "a3-da3==3.40" << 3.40;
    QTest::newRow("not binding: the minimum without it") << "a3-da3>=2.7"
                                                         << "" << 2.7;
}

void TestAutoFitRecovery::conditionGivesTheConstrainedMinimum()
{
    QFETCH(QString, condition);
    QFETCH(QString, reference);
    QFETCH(double, boundary);
    Fixture f(Measurement{false, false, softCarbon});
    using namespace FitParameter;
    QString message;
    AutoFitStep referenceStep = defaultBoundsStep(QStringLiteral("all"), softCarbonFree);
    if (!reference.isEmpty())
        referenceStep.additionalConditions << reference;
    const double minimum = f.minimumFromTruth({referenceStep});
    QVERIFY(std::isfinite(minimum));

    // From 30 % below the truth, scale first, as a scientist would.
    AutoFitStep step = defaultBoundsStep(QStringLiteral("all"), softCarbonFree);
    step.additionalConditions << condition;
    ParameterSetAutoFit* values = startOff(f, softCarbonFree, 0.7);
    QVERIFY2(f.fit(values, {defaultBoundsStep(QStringLiteral("scale"), {k, const1}), step}, &message),
             qPrintable(message));
    const double reached = f.sumOfSquares(values);
    const double a3min = values->get(a3) - values->get(da3);
    QVERIFY2(a3min >= boundary - 1e-8, qPrintable(QString::number(a3min, 'g', 17)));
    QVERIFY2(std::fabs(reached - minimum) <= 1e-6 * minimum,
             qPrintable(QStringLiteral("sum of squares %1, constrained minimum from the truth %2")
                            .arg(reached, 0, 'g', 12)
                            .arg(minimum, 0, 'g', 12)));
    delete values;
}

void TestAutoFitRecovery::freeNuEndsOnTheBestWholeNumber()
{
    // The layer term sums nu rounded to a whole number of terms. Fitted free from two
    // above the truth, nu comes back a whole number, at the lowest sum of squares of
    // the fits with nu held at each whole number around the truth (8).
    Fixture f(Measurement{false, false, softCarbon});
    using namespace FitParameter;
    QString message;
    double best = std::numeric_limits<double>::infinity();
    for (int n = 6; n <= 10; ++n) {
        ParameterSetAutoFit* held = f.storage.parameters->toAutoFitValues();
        held->set(nu, n);
        QVERIFY2(f.fit(held, {defaultBoundsStep(QStringLiteral("all but nu"), softCarbonFree)}, &message),
                 qPrintable(message));
        best = std::min(best, f.sumOfSquares(held));
        delete held;
    }

    std::vector<int> free = softCarbonFree;
    free.push_back(nu);
    ParameterSetAutoFit* values = f.storage.parameters->toAutoFitValues();
    values->set(nu, 10.0);
    const KernelSession::RunResult result = f.run(values, {defaultBoundsStep(QStringLiteral("all"), free)});
    QVERIFY2(result.succeeded, qPrintable(result.message));
    QVERIFY2(result.allConverged(), qPrintable(result.steps.value(0).warning));
    QCOMPARE(values->get(nu), std::nearbyint(values->get(nu)));
    const double reached = f.sumOfSquares(values);
    QVERIFY2(reached <= best * (1.0 + 1e-6), qPrintable(QStringLiteral("nu %1: sum of squares %2, best %3")
                                                            .arg(values->get(nu))
                                                            .arg(reached, 0, 'g', 12)
                                                            .arg(best, 0, 'g', 12)));
    delete values;
}

void TestAutoFitRecovery::nuInAConditionIsFittedWhereTheConditionCanHold_data()
{
    // The soft carbon has nu 8; with the default bounds nu lies in 1..20, a3 in
    // 3.35..4.2 and mu in 0.5..10. A condition that nu 8 breaks can hold at other
    // whole numbers; the fit ends on the one with the lowest sum of squares under the
    // condition (found by fits with nu held at each whole number that meets it: with
    // nu + a3 >= 20 nu 16 needs a3 on its maximum and does far worse than 17).
    QTest::addColumn<QString>("condition");
    QTest::addColumn<double>("nu"); // 0: no whole number within the bounds meets it
    QTest::newRow("nu + a3 >= 20: nu from 16, best 17") << "nu+a3>=20" << 17.0;
    QTest::newRow("2 nu - 7 <= 0: nu up to 3, best 3") << "2*nu-7<=0" << 3.0;
    QTest::newRow("nu - mu >= 8: nu from 9, best 14") << "nu-mu>=8" << 14.0;
    QTest::newRow("nu + a3 >= 30: beyond the bounds") << "nu+a3>=30" << 0.0;
}

void TestAutoFitRecovery::nuInAConditionIsFittedWhereTheConditionCanHold()
{
    QFETCH(QString, condition);
    QFETCH(double, nu);
    Fixture f(Measurement{false, false, softCarbon});
    std::vector<int> free = softCarbonFree;
    free.push_back(FitParameter::nu);
    AutoFitStep step = defaultBoundsStep(QStringLiteral("all"), free);
    step.additionalConditions << condition;
    const std::unique_ptr<ParameterSetAutoFit> values(f.storage.parameters->toAutoFitValues());
    const KernelSession::RunResult result = f.run(values.get(), {step});
    if (nu == 0.0) {
        QVERIFY(!result.succeeded);
        QVERIFY2(result.message.contains("no point within the bounds meets this condition"),
                 qPrintable(result.message));
        return;
    }
    QVERIFY2(result.succeeded, qPrintable(result.message));
    QVERIFY2(result.allConverged(), qPrintable(result.steps.value(0).warning));
    QCOMPARE(values->get(FitParameter::nu), nu);
}

void TestAutoFitRecovery::kConst1AndConst2FreeConvergeAtTheMinimum()
{
    // log10(k I + const1) + const2 has two degrees of freedom for three parameters. With
    // all three free the fit holds const2 where it started, reaches the minimum of the
    // fit without it and says that it converged.
    Fixture f(Measurement{false, false, softCarbon});
    using namespace FitParameter;
    QString message;
    const double minimum = f.minimumFromTruth({defaultBoundsStep(QStringLiteral("all"), softCarbonFree)});
    QVERIFY(std::isfinite(minimum));

    std::vector<int> free = softCarbonFree;
    free.push_back(const2);
    ParameterSetAutoFit* values = startOff(f, softCarbonFree, 1.1);
    values->set(const2, 0.1);
    const KernelSession::RunResult result = f.run(values, {defaultBoundsStep(QStringLiteral("all"), free)});
    QVERIFY2(result.succeeded, qPrintable(result.message));
    QVERIFY2(result.allConverged(), qPrintable(result.steps.value(0).warning));
    QCOMPARE(values->get(const2), 0.1);
    const double reached = f.sumOfSquares(values);
    QVERIFY2(std::fabs(reached - minimum) <= 1e-6 * minimum,
             qPrintable(QStringLiteral("sum of squares %1, minimum from the truth %2")
                            .arg(reached, 0, 'g', 12)
                            .arg(minimum, 0, 'g', 12)));
    delete values;
}

QTEST_GUILESS_MAIN(TestAutoFitRecovery)
#include "tst_autofitrecovery.moc"
