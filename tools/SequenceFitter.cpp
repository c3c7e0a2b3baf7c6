/*
 * Runs fitting sequences the way the program does, outside its windows. The constructor points the
 * storage and settings at the application folder's kernel and data, and it records a text in
 * failure instead of stopping. run copies the main table into storage.parameters. It then sends
 * each enabled step that has at least one free entry through runStep, which opens its own
 * KernelSession per step and times it. After each step sumOfSquares rebuilds a cloned table from
 * the fitted values and sums squared residuals over storage.measuredCurve through modelValue. A
 * step that does not converge can be sent once more to test its warning.
 */
#include "SequenceFitter.h"

#include "AuxiliaryMethods.h"
#include "Dialog_chooseTemplate.h"
#include "KernelSession.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "Wavelength.h"

#include <QDir>

#include <chrono>
#include <memory>

namespace {
// Where the automatic-fitting window lists its sequences, relative to the application folder.
const char* const sequenceFolder = "/data/autofitsequences";
// The kernel's names of its two limits, which its warnings quote.
const char* const iterationLimitName = "$FitIterationLimit";
const char* const timeLimitName = "$FitTimeLimit";

// steady_clock is monotonic, so a change of the system clock during a fit cannot make a step's
// time negative.
double secondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}
} // namespace

SequenceFitter::SequenceFitter(const QString& appDir, double lambda, bool useA, bool useGradient)
    : storage(appDir, nullptr), settings(appDir, nullptr),
      calculations(appDir + QStringLiteral("/data"), nullptr)
{
    ProgramParameterSet* program = storage.programParameters;
    // useA and useGradient are written after setDefaults, so the caller's choices are the last
    // values written.
    program->setWavelength(new Wavelength(QString(), lambda));
    program->setDefaults(true);
    program->useA = useA;
    program->useGradient = useGradient;
    settings.programSettings->kernelPath = appDir + QStringLiteral("/brantolkernel");
    // The checks run in order and the || short-circuits, so failure names only the first problem
    // and the later files are not read.
    if (!AuxiliaryMethods::isExecutableFile(settings.programSettings->kernelPath))
        failure = QStringLiteral("no kernel to run at %1").arg(settings.programSettings->kernelPath);
    else if (!storage.loadParameterNames() || !storage.loadAutoFitParameterNames())
        failure = QStringLiteral("the parameter names in %1/data cannot be read").arg(appDir);
    else if (!storage.loadDefaultParameterValues(storage.parameters))
        failure = QStringLiteral("the default values in %1/data cannot be read").arg(appDir);
}

ParameterSet* SequenceFitter::defaultTable()
{
    // The caller owns the new table. It is returned whether or not the defaults could be loaded.
    auto* table = new ParameterSet(nullptr);
    storage.loadDefaultParameterValues(table);
    return table;
}

ParameterSet* SequenceFitter::templateTable(int number)
{
    // The unique_ptr frees the default table when readTemplate fails. release hands it to the
    // caller only on success, and the template's useA, useGradient and name are dropped.
    std::unique_ptr<ParameterSet> table(defaultTable());
    ParameterFileAccess files(&calculations, nullptr);
    bool useA = false;
    bool useGradient = false;
    QString name;
    if (!files.readTemplate(table.get(), &useA, &useGradient, &name,
                            Dialog_chooseTemplate::templatePath(storage.appDir, number), &storage, false))
        return nullptr;
    return table.release();
}

QVector<AutoFitSequence> SequenceFitter::shippedSequences()
{
    ParameterFileAccess files(&calculations, nullptr);
    const QDir folder(storage.appDir + QLatin1String(sequenceFolder));
    QVector<AutoFitSequence> sequences;
    // Only .afs files are read, sorted by name ignoring case, so the list order does not depend on
    // the file system. A file with an empty name or one that cannot be parsed is skipped.
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.afs")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString name = files.readAutoFitSequenceName(file.absoluteFilePath());
        AutoFitSequence sequence;
        if (name.isEmpty() || !files.readAutoFitSequence(&sequence, file.absoluteFilePath(), &storage))
            continue;
        sequence.name = name;
        sequences << sequence;
    }
    return sequences;
}

double SequenceFitter::modelValue(const ParameterSet& table, double s) const
{
    const ProgramParameterSet* p = storage.programParameters;
    return calculations.modelValue(&table, s, p->wavelength->value, p->useA, p->sampleThickness,
                                   p->useGradient, p->useCorrAutoColl, p->diffractometerRadius,
                                   p->divergenceAngle, p->irradiatedLength, p->useQ, p->passBand);
}

double SequenceFitter::sumOfSquares(const ParameterSet& mainTable, const double* values) const
{
    // The clone leaves mainTable untouched. Only the FitParameter::Count values are overwritten,
    // and every other row keeps mainTable's value.
    std::unique_ptr<ParameterSet> fitted(mainTable.clone());
    for (int p = 0; p < FitParameter::Count; ++p)
        fitted->set(FitParameter::toModelParameter(p), ParameterComponent::val, values[p], false);
    double sum = 0.0;
    // The points the session sends: those with a finite s and log10 intensity.
    for (const QPointF& point : storage.measuredCurve) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            continue;
        // For example, a point (0.2, 2.0) with a model value of 2.3 adds 0.3² = 0.09.
        const double r = modelValue(*fitted, point.x()) - point.y();
        sum += r * r;
    }
    return sum;
}

QVector<QPointF> SequenceFitter::curveFromTwoThetaCounts(QVector<QPointF> raw)
{
    ProgramParameterSet* p = storage.programParameters;
    // raw is a by-value copy, so it is converted in place without changing the caller's points.
    // whole is filled by the correction but dropped, and only curve is returned.
    calculations.convertRawData(&raw, RawXFormat::TwoTheta, RawYFormat::Linear, p->wavelength->value);
    QVector<QPointF> curve;
    QVector<QPointF> whole;
    calculations.correctMeasuredData(
        &curve, &raw, false, p->corrPositionMethod, false, p->corrIntensityMethod, storage.parameters,
        p->diffractometerRadius, p->sampleThickness, p->wavelength->value, &whole, p->plotMinX, p->plotMaxX);
    return curve;
}

bool SequenceFitter::runStep(ParameterSetAutoFit* values, AutoFitSequence* sequence, int number, double cN,
                             double cO, StepOutcome* outcome, QString* failure)
{
    const auto begin = std::chrono::steady_clock::now();
    // A fresh session per call starts the kernel anew for each step, and seconds includes that
    // start.
    KernelSession session(&storage, &settings, 1);
    // The names are copied because runAutoFit takes a non-const list, which leaves
    // storage.autoFitParameterNames as it was.
    QStringList symbols = storage.autoFitParameterNames;
    const KernelSession::RunResult result =
        session.runAutoFit(values, sequence, number, &symbols, storage.programParameters->passBand, cN, cO);
    // Time, number and name are filled before the success test, so run can add a failed step's
    // seconds too.
    outcome->seconds = secondsSince(begin);
    outcome->number = number;
    outcome->name = sequence->steps[number - 1].name;
    if (!result.succeeded) {
        *failure = result.message;
        return false;
    }
    // Only the first reported step is read. When none is reported, converged stays true and
    // warning stays empty.
    if (!result.steps.isEmpty()) {
        outcome->converged = result.steps.first().converged;
        outcome->warning = result.steps.first().warning;
    }
    return true;
}

SequenceFitter::Outcome SequenceFitter::run(const ParameterSet& mainTable, const double* start,
                                            AutoFitSequence sequence, bool checkWarnings)
{
    Outcome outcome;
    // The main table gives the session mue_ab and the sum its fixed rows.
    for (int row = 0; row < ModelParameter::Count; ++row)
        for (int c = 0; c < ParameterComponent::Count; ++c)
            storage.parameters->set(row, c, mainTable.get(row, c), false);
    const double cN = mainTable.get(ModelParameter::cN, ParameterComponent::val);
    const double cO = mainTable.get(ModelParameter::cO, ParameterComponent::val);
    // sequence is a by-value copy, so clearing g's autoFit never changes the caller's sequence.
    if (!storage.programParameters->useGradient)
        for (AutoFitStep& step : sequence.steps)
            step.entries[FitParameter::g].autoFit = false;

    // All other values come from the main table, and start then overrides the FitParameter
    // entries.
    std::unique_ptr<ParameterSetAutoFit> values(mainTable.toAutoFitValues());
    for (int p = 0; p < FitParameter::Count; ++p)
        values->set(p, start[p]);
    for (int i = 0; i < sequence.steps.size(); ++i) {
        const AutoFitStep& step = sequence.steps[i];
        bool anyFree = false;
        for (const AutoFitStepEntry& e : step.entries)
            anyFree = anyFree || e.autoFit;
        // A skipped step adds no StepOutcome, so steps can be shorter than the sequence. Its
        // number keeps the position in the sequence.
        if (!step.useStep || !anyFree)
            continue;
        outcome.nuFree = outcome.nuFree || step.entries[FitParameter::nu].autoFit;
        StepOutcome s;
        // On failure, runStep has already written the message and the loop stops. The values keep
        // the last successful step's results, and the final sum is still computed.
        if (!runStep(values.get(), &sequence, i + 1, cN, cO, &s, &outcome.message)) {
            outcome.failed = true;
            outcome.seconds += s.seconds;
            break;
        }
        outcome.seconds += s.seconds;
        s.sum = sumOfSquares(mainTable, values->values);
        outcome.iterationLimit =
            outcome.iterationLimit || s.warning.contains(QLatin1String(iterationLimitName));
        outcome.timeLimit = outcome.timeLimit || s.warning.contains(QLatin1String(timeLimitName));
        if (!s.converged && checkWarnings) {
            // The rerun works on a copy, so its result never reaches the next step.
            std::unique_ptr<ParameterSetAutoFit> again(mainTable.toAutoFitValues());
            for (int p = 0; p < FitParameter::Count; ++p)
                again->set(p, values->get(p));
            StepOutcome check;
            QString ignored;
            if (!runStep(again.get(), &sequence, i + 1, cN, cO, &check, &ignored)) {
                s.check = StepOutcome::CheckFailed;
            } else {
                s.sumAfterCheck = sumOfSquares(mainTable, again->values);
                // With sum 100 the threshold is 100·(1−1e−9) = 99.9999999, so 99.99 gives Fell and
                // 100 gives CannotFall.
                s.check = s.sumAfterCheck < s.sum * (1.0 - checkTolerance) ? StepOutcome::Fell
                                                                           : StepOutcome::CannotFall;
            }
        }
        outcome.steps << s;
    }
    // The final values are copied out so that sum is computed from exactly what outcome.values
    // holds.
    for (int p = 0; p < FitParameter::Count; ++p)
        outcome.values[p] = values->get(p);
    outcome.sum = sumOfSquares(mainTable, outcome.values);
    return outcome;
}
