// Measures how reliably the automatic fitting reaches the least-squares minimum,
// on the program's own path: every fit goes through KernelSession to the kernel
// process of the application folder (brantolkernel), with thinning 1, and the sum
// of squares of a result is computed with the program's model. Three modes:
//
//   paths   what scientists do: the shipped fitting sequences, read from the
//           application folder, started from the template one would pick for the
//           carbon and from the default values; synthetic carbons with counting
//           noise and the measured crystalline carbon.
//   matrix  synthetic carbons fitted from starts 10-30 % off the true values in
//           both directions, with sequences of one, two and three steps, each
//           without a condition, with one that does not bind and with one that binds.
//   timing  "Standard / default" on a 2201-point soft carbon from its template.
//
// The best known minimum of a problem (same curve, same free parameters, bounds,
// conditions and held values) is the lowest sum of squares any fit of it found,
// reference fits from the true values included; a fit has reached it within 1e-6
// relative. A step the kernel reports as not converged is sent once more from its
// result: the warning was false when the sum of squares cannot fall by more than
// 1e-9 of itself.
//
// The kernel uses the cores the tool may run on; measure on two:
//   taskset -c 0,1 build/bin/fit_matrix paths
// Options: --case <carbon name start>, --sequence <sequence name start> (paths),
// --points <n> (synthetic curves, default 500), --repeat <n> (timing, default 3),
// --measured <file of 2theta, counts at Cu Ka> (paths: instead of the shipped
// crystalline carbon), --no-check (do not send not-converged steps again).
#include "AutoFitSequence.h"
#include "DataFileAccess.h"
#include "ModelParameter.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "SequenceFitter.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {
using namespace FitParameter;

// Counts per unit of model intensity: about 10^5 counts at the smallest intensities.
constexpr double countsPerIntensity = 50.0;
constexpr double reachedTolerance = 1e-6;
constexpr double nearTolerance = 0.01;
// A fitted nu this close to a whole number is whole.
constexpr double wholeTolerance = 1e-6;
// A fitted value this close to a bound, relative to the bound range, lies on it.
constexpr double onBoundTolerance = 1e-9;
// Reference fits hold nu at each whole number this far from the true one.
constexpr int nuReach = 2;
constexpr int syntheticSeed = 20261214;
const double nan = std::nan("");

struct Carbon
{
    const char* name;
    double lambda;
    double sMin, sMax;
    bool useA, useGradient;
    // In ModelParameter order: cno mu beta a3 da3 sig3 u3 eta nu alpha sig1 lcc q cN cO
    // dan k const1 const2 g mue_ab p R t.
    std::vector<double> truth;
    std::vector<int> free;      // the matrix's free set, FitParameter indices
    std::vector<int> templates; // the shipped templates a scientist picks for it
};

// nu sets the number of layer terms, a whole number, and const2 only repeats what
// k and const1 do (log10(k I + const1) + const2 = log10(k 10^const2 I + const1 10^const2)):
// the matrix holds both.
const std::vector<int> hardFree = {cno, mu, beta, a3, da3, sig3, u3, eta, alpha, sig1, lcc, k, const1};
const std::vector<int> softFree = {cno,   mu,   beta, a3, da3, sig3, u3,    eta,
                                   alpha, sig1, lcc,  q,  dan, k,    const1};
std::vector<int> withGradient(std::vector<int> free)
{
    free.push_back(g);
    return free;
}

// True values in ModelParameter order. Each carbon holds a little disordered
// oxygen (cO), as such carbons do: cO is no fit parameter, so a fit either keeps
// the table's value or is given the true one.
const std::vector<double> hardCarbon = {0.25, 2.4, 1.2,  3.75, 0.35, 0.4,  0.12, 0.8, 4, 0.2, 0.08, 1.415,
                                        0.0,  0,   0.05, 0.0,  2500, 30.0, 0.0,  0.0, 8, 0,   24,   0.1};
const std::vector<double> softCarbon = {0.1, 6.0, 1.2,  3.48, 0.12, 0.15, 0.06, 0.9, 8, 0.25, 0.05, 1.42,
                                        0.3, 0,   0.02, 4.0,  2500, 30.0, 0.0,  0.0, 8, 0,    24,   0.1};
const std::vector<double> carbonBlack = {0.15, 4.5, 1.0,  3.6, 0.2,  0.25, 0.08, 0.85, 6, 0.3, 0.06, 1.415,
                                         0.0,  0,   0.03, 0.0, 2500, 30.0, 0.0,  0.0,  8, 0,   24,   0.1};
std::vector<double> withSlope(std::vector<double> truth, double g)
{
    truth[ModelParameter::g] = g;
    return truth;
}

const std::vector<Carbon> carbons = {
    {"hard carbon, Cu Ka", 1.5418, 0.12, 1.2, false, false, hardCarbon, hardFree, {3}},
    {"soft carbon with q and dan, Cu Ka", 1.5418, 0.12, 1.2, false, false, softCarbon, softFree, {2, 4}},
    {"carbon black, Mo Ka", 0.7107, 0.12, 2.6, false, false, carbonBlack, hardFree, {5}},
    {"soft carbon, absorption and slope, Cu Ka",
     1.5418,
     0.12,
     1.2,
     true,
     true,
     withSlope(softCarbon, 0.2),
     withGradient(softFree),
     {2}},
};

// The measured crystalline carbon: Cu Ka, fitted from the graphite template, whose
// values were fitted to this very measurement and stand in for its true values.
constexpr double crystallineLambda = 1.5418;
constexpr int graphiteTemplate = 1;

// The timing case: 2theta from 10 to 120 degrees in steps of 0.05 degrees.
constexpr double timingFirst = 10.0;
constexpr double timingStep = 0.05;
constexpr int timingPoints = 2201;
const char* const standardSequence = "Standard / default";

int coresToRunOn()
{
    cpu_set_t cpus;
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
}

// ---------------------------------------------------------------- curves

ParameterSet* truthTable(SequenceFitter& fitter, const std::vector<double>& truth)
{
    ParameterSet* table = fitter.defaultTable();
    for (int p = 0; p < ModelParameter::Count; ++p)
        table->set(p, ParameterComponent::val, truth[p], false);
    return table;
}

long counts(std::mt19937& random, double log10Intensity)
{
    std::poisson_distribution<long> draw(std::pow(10.0, log10Intensity) * countsPerIntensity);
    return std::max<long>(draw(random), 1);
}

// The carbon's curve with counting noise at points evenly spaced in s.
QVector<QPointF> syntheticCurve(SequenceFitter& fitter, const Carbon& carbon, int points, unsigned seed)
{
    std::unique_ptr<ParameterSet> table(truthTable(fitter, carbon.truth));
    std::mt19937 random(seed);
    QVector<QPointF> curve;
    for (int i = 0; i < points; ++i) {
        const double s = carbon.sMin + i * (carbon.sMax - carbon.sMin) / (points - 1);
        curve << QPointF(s, std::log10(counts(random, fitter.modelValue(*table, s)) / countsPerIntensity));
    }
    return curve;
}

// A measured file of lines "2theta, counts": the program's reader takes blanks,
// tabs and ";" between the columns only, so the file is split here and then
// converted as the program converts such a measurement.
QVector<QPointF> readTwoThetaCounts(const QString& path)
{
    QVector<QPointF> raw;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return raw;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields =
            line.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
        bool okX = false, okY = false;
        const double x = fields.value(0).toDouble(&okX);
        const double y = fields.value(1).toDouble(&okY);
        if (okX && okY)
            raw << QPointF(x, y);
    }
    return raw;
}

// ---------------------------------------------------------------- rows and tables

struct Row
{
    int id = 0;
    QString carbon, start, sequence, variant;
    QString problem; // fits of one problem share it
    bool reference = false;
    SequenceFitter::Outcome fit;
    AutoFitStep bounds;    // the free parameters of the problem with their bounds
    double polished = nan; // the lowest sum of squares the reference step sent again reached
    double best = nan;
    QString bestBy;
    // nu enters the model as the number of terms of the layer sum, rounded, and
    // besides that as a number of its own: a fit with nu free can go below every
    // fit with a whole nu. This is the lowest sum of squares with a whole nu.
    double bestWhole = nan;

    bool reached() const { return !fit.failed && fit.sum <= best * (1.0 + reachedTolerance); }
    bool reachedWhole() const { return !fit.failed && fit.sum <= bestWhole * (1.0 + reachedTolerance); }
    bool near() const { return !fit.failed && fit.sum <= best * (1.0 + nearTolerance); }
    bool allConverged() const
    {
        for (const SequenceFitter::StepOutcome& s : fit.steps)
            if (!s.converged)
                return false;
        return !fit.failed;
    }
};

QString number(double x, int decimals = 4)
{
    return std::isfinite(x) ? QString::number(x, 'f', decimals) : QStringLiteral("-");
}

QString sumText(double x)
{
    return std::isfinite(x) ? QString::number(x, 'g', 10) : QStringLiteral("-");
}

bool isWhole(double x)
{
    return std::fabs(x - std::round(x)) <= wholeTolerance;
}

QString checkText(const SequenceFitter::StepOutcome& s)
{
    switch (s.check) {
    case SequenceFitter::StepOutcome::CannotFall:
        return QStringLiteral("false");
    case SequenceFitter::StepOutcome::Fell:
        return QStringLiteral("true");
    case SequenceFitter::StepOutcome::CheckFailed:
        return QStringLiteral("check failed");
    default:
        return QStringLiteral("unchecked");
    }
}

QString stepsText(const Row& r)
{
    QStringList parts;
    for (const SequenceFitter::StepOutcome& s : r.fit.steps)
        parts << QStringLiteral("%1 %2").arg(s.number).arg(
            s.converged ? QStringLiteral("conv") : QStringLiteral("**not conv** (%1)").arg(checkText(s)));
    if (r.fit.failed)
        parts << QStringLiteral("**failed**");
    return parts.join(QStringLiteral(", "));
}

QString nuText(const Row& r)
{
    const double nu = r.fit.values[FitParameter::nu];
    if (!r.fit.nuFree)
        return QStringLiteral("%1 held").arg(nu);
    return isWhole(nu) ? QString::number(std::round(nu)) : QStringLiteral("**%1**").arg(nu, 0, 'f', 4);
}

QString limitText(const SequenceFitter::Outcome& fit)
{
    QStringList parts;
    if (fit.iterationLimit)
        parts << QStringLiteral("iterations");
    if (fit.timeLimit)
        parts << QStringLiteral("time");
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}

QString atBoundText(const Row& r)
{
    QStringList names;
    for (int p = 0; p < FitParameter::Count; ++p) {
        const AutoFitStepEntry& e = r.bounds.entries[p];
        if (!e.autoFit)
            continue;
        const double v = r.fit.values[p];
        const double width = onBoundTolerance * std::max(1.0, e.max - e.min);
        if (e.minActive && v <= e.min + width)
            names << QStringLiteral("%1 min").arg(QLatin1String(FitParameter::name(p)));
        else if (e.maxActive && v >= e.max - width)
            names << QStringLiteral("%1 max").arg(QLatin1String(FitParameter::name(p)));
    }
    return names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", "));
}

void printTableHead()
{
    std::printf(
        "| # | carbon | start | sequence | variant | reached | within 1 %% | reached, whole nu | sum of "
        "squares | "
        "best known | best known, whole nu | steps | nu | limit | a3 | da3 | a3-da3 | sig3 | k | const2 | "
        "at a bound | s |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
}

void printRow(const Row& r)
{
    const double* v = r.fit.values;
    std::printf("| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | "
                "%s | %s | "
                "%s | %.1f |\n",
                r.id, qPrintable(r.carbon), qPrintable(r.start), qPrintable(r.sequence),
                qPrintable(r.variant), r.reached() ? "yes" : "**no**", r.near() ? "yes" : "**no**",
                r.reachedWhole() ? "yes" : "**no**", qPrintable(sumText(r.fit.sum)),
                qPrintable(sumText(r.best)), qPrintable(sumText(r.bestWhole)), qPrintable(stepsText(r)),
                qPrintable(nuText(r)), qPrintable(limitText(r.fit)), qPrintable(number(v[a3])),
                qPrintable(number(v[da3])), qPrintable(number(v[a3] - v[da3])), qPrintable(number(v[sig3])),
                qPrintable(number(v[k], 1)), qPrintable(number(v[const2])), qPrintable(atBoundText(r)),
                r.fit.seconds);
    std::fflush(stdout);
}

// The kernel's warnings and failures of the rows, each with what sending the step again showed.
void printWarnings(const std::vector<Row>& rows)
{
    std::printf("\nKernel warnings and failures (a warning is false when the step sent again from its result "
                "cannot lower the sum of squares by more than 1e-9 of it):\n\n");
    bool any = false;
    for (const Row& r : rows) {
        for (const SequenceFitter::StepOutcome& s : r.fit.steps) {
            if (s.converged)
                continue;
            any = true;
            QString warning = s.warning;
            warning.replace(QLatin1Char('\n'), QLatin1String(" / "));
            std::printf("- #%d step %d (%s): %s -- sent again: sum of squares %s -> %s (%s)\n", r.id,
                        s.number, qPrintable(s.name), qPrintable(warning), qPrintable(sumText(s.sum)),
                        qPrintable(sumText(s.sumAfterCheck)), qPrintable(checkText(s)));
        }
        if (r.fit.failed) {
            any = true;
            QString message = r.fit.message;
            message.replace(QLatin1Char('\n'), QLatin1String(" / "));
            std::printf("- #%d failed: %s\n", r.id, qPrintable(message));
        }
    }
    if (!any)
        std::printf("- none\n");
}

struct Tally
{
    int fits = 0, failed = 0, reached = 0, near = 0, reachedWhole = 0, convergedAway = 0;
    int stepsNotConverged = 0, falseWarnings = 0, trueWarnings = 0, uncheckedWarnings = 0;
    int nuFree = 0, nuNotWhole = 0, limit = 0, iterationLimit = 0, timeLimit = 0;
    double seconds = 0.0, maxSeconds = 0.0;

    void add(const Row& r)
    {
        ++fits;
        failed += r.fit.failed;
        reached += r.reached();
        near += r.near();
        reachedWhole += r.reachedWhole();
        convergedAway += r.allConverged() && !r.reached();
        for (const SequenceFitter::StepOutcome& s : r.fit.steps) {
            if (s.converged)
                continue;
            ++stepsNotConverged;
            falseWarnings += s.check == SequenceFitter::StepOutcome::CannotFall;
            trueWarnings += s.check == SequenceFitter::StepOutcome::Fell;
            uncheckedWarnings += s.check == SequenceFitter::StepOutcome::NotChecked ||
                                 s.check == SequenceFitter::StepOutcome::CheckFailed;
        }
        if (r.fit.nuFree) {
            ++nuFree;
            nuNotWhole += !isWhole(r.fit.values[FitParameter::nu]);
        }
        limit += r.fit.iterationLimit || r.fit.timeLimit;
        iterationLimit += r.fit.iterationLimit;
        timeLimit += r.fit.timeLimit;
        seconds += r.fit.seconds;
        maxSeconds = std::max(maxSeconds, r.fit.seconds);
    }
};

QString share(int part, int whole)
{
    return QStringLiteral("%1 (%2 %)").arg(part).arg(whole ? 100.0 * part / whole : 0.0, 0, 'f', 1);
}

void printTallyHead()
{
    std::printf(
        "| group | fits | reach best known | within 1 %% | reach best known with whole nu | converged away "
        "from the best known | failed | steps not converged | false | true | unchecked | non-whole nu (of "
        "nu free) | hit a limit (iterations, time) | mean s | max s |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
}

void printTally(const QString& group, const Tally& t)
{
    std::printf(
        "| %s | %d | %s | %s | %s | %d | %d | %d | %d | %d | %d | %d of %d | %d (%d, %d) | %.1f | %.1f |\n",
        qPrintable(group), t.fits, qPrintable(share(t.reached, t.fits)), qPrintable(share(t.near, t.fits)),
        qPrintable(share(t.reachedWhole, t.fits)), t.convergedAway, t.failed, t.stepsNotConverged,
        t.falseWarnings, t.trueWarnings, t.uncheckedWarnings, t.nuNotWhole, t.nuFree, t.limit,
        t.iterationLimit, t.timeLimit, t.fits ? t.seconds / t.fits : 0.0, t.maxSeconds);
}

// One summary line for easy comparison of runs, then the table by groups.
void printSummary(const char* mode, const std::vector<Row>& rows,
                  const std::vector<std::pair<QString, std::function<QString(const Row&)>>>& groupings)
{
    Tally all, references;
    for (const Row& r : rows)
        (r.reference ? references : all).add(r);
    std::printf(
        "\nSUMMARY %s: %d fits; reach the best known minimum %s; within 1 %% %s; reach the best known "
        "with whole nu %s; reported converged away from the best known %d; failed %d; not converged %d "
        "steps: false %d, true %d, unchecked %d; "
        "non-whole nu %d of %d fits with nu free; hit a limit %d (iterations %d, time %d); "
        "seconds per fit mean %.1f, max %.1f\n",
        mode, all.fits, qPrintable(share(all.reached, all.fits)), qPrintable(share(all.near, all.fits)),
        qPrintable(share(all.reachedWhole, all.fits)), all.convergedAway, all.failed, all.stepsNotConverged,
        all.falseWarnings, all.trueWarnings, all.uncheckedWarnings, all.nuNotWhole, all.nuFree, all.limit,
        all.iterationLimit, all.timeLimit, all.fits ? all.seconds / all.fits : 0.0, all.maxSeconds);
    std::printf(
        "SUMMARY %s reference fits: %d fits; not converged %d steps: false %d, true %d, unchecked %d; "
        "non-whole nu %d of %d; hit a limit %d; seconds per fit mean %.1f, max %.1f\n\n",
        mode, references.fits, references.stepsNotConverged, references.falseWarnings,
        references.trueWarnings, references.uncheckedWarnings, references.nuNotWhole, references.nuFree,
        references.limit, references.fits ? references.seconds / references.fits : 0.0,
        references.maxSeconds);
    printTallyHead();
    printTally(QStringLiteral("all"), all);
    for (const auto& grouping : groupings) {
        std::map<QString, Tally> groups;
        std::vector<QString> order;
        for (const Row& r : rows) {
            if (r.reference)
                continue;
            const QString key = grouping.first + QStringLiteral(": ") + grouping.second(r);
            if (!groups.count(key))
                order.push_back(key);
            groups[key].add(r);
        }
        for (const QString& key : order)
            printTally(key, groups[key]);
    }
    printTally(QStringLiteral("reference fits"), references);
}

// Sets every row's best known minimum: the lowest sum of squares of the rows of its
// problem, and of the steps sent again at the end of one of them.
void settleBest(std::vector<Row>& rows)
{
    std::map<QString, std::pair<double, QString>> best;
    std::map<QString, double> bestWhole;
    auto offer = [&](const QString& problem, double sum, const QString& by, bool wholeNu) {
        if (!std::isfinite(sum))
            return;
        auto it = best.find(problem);
        if (it == best.end() || sum < it->second.first)
            best[problem] = {sum, by};
        if (wholeNu && (!bestWhole.count(problem) || sum < bestWhole[problem]))
            bestWhole[problem] = sum;
    };
    for (const Row& r : rows) {
        if (r.fit.failed)
            continue;
        // What a step sent again did to nu is not kept: only with nu held is it whole.
        offer(r.problem, r.fit.sum, QStringLiteral("#%1").arg(r.id), isWhole(r.fit.values[nu]));
        if (!r.fit.steps.isEmpty())
            offer(r.problem, r.fit.steps.last().sumAfterCheck, QStringLiteral("#%1 sent again").arg(r.id),
                  !r.fit.nuFree);
        offer(r.problem, r.polished, QStringLiteral("#%1 sent again").arg(r.id), !r.fit.nuFree);
    }
    for (Row& r : rows) {
        const auto it = best.find(r.problem);
        if (it != best.end()) {
            r.best = it->second.first;
            r.bestBy = it->second.second;
        }
        if (bestWhole.count(r.problem))
            r.bestWhole = bestWhole[r.problem];
    }
}

// A reference fit is sent again from its result while that lowers the sum of
// squares, a few times at most, so that the best known minimum does not rest on
// a fit that stopped early.
constexpr int polishRounds = 3;
void polish(SequenceFitter& fitter, const ParameterSet& table, const AutoFitSequence& sequence, Row* r)
{
    if (r->fit.failed)
        return;
    double lowest = r->fit.sum;
    double values[Count];
    std::copy(r->fit.values, r->fit.values + Count, values);
    for (int round = 0; round < polishRounds; ++round) {
        const SequenceFitter::Outcome again = fitter.run(table, values, sequence, false);
        if (again.failed || !(again.sum < lowest * (1.0 - SequenceFitter::checkTolerance)))
            break;
        lowest = again.sum;
        std::copy(again.values, again.values + Count, values);
    }
    if (lowest < r->fit.sum)
        r->polished = lowest;
}

void progress(const char* mode, const Row& r)
{
    std::fprintf(stderr, "[%s] #%d %s | %s | %s | %s: sum %s, %s, %.1f s\n", mode, r.id, qPrintable(r.carbon),
                 qPrintable(r.start), qPrintable(r.sequence), qPrintable(r.variant),
                 qPrintable(sumText(r.fit.sum)), qPrintable(stepsText(r)), r.fit.seconds);
}

// The true values the fitted ones can be held against.
void printCarbon(const QString& name, double lambda, int points, const std::vector<double>& truth,
                 bool measured)
{
    namespace M = ModelParameter;
    std::printf("| %s | %g | %d | %s | %g | %g | %g | %g | %g | %g | %g | %g | %g |\n", qPrintable(name),
                lambda, points, measured ? "graphite template (fitted to it)" : "synthetic", truth[M::a3],
                truth[M::da3], truth[M::a3] - truth[M::da3], truth[M::sig3], truth[M::nu], truth[M::k],
                truth[M::const2], truth[M::cO], truth[M::g]);
}

void printCarbonsHead()
{
    std::printf(
        "| carbon | lambda | points | true values | a3 | da3 | a3-da3 | sig3 | nu | k | const2 | cO | g |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
}

// ---------------------------------------------------------------- sequences and problems

AutoFitStep freeStep(const QString& name, const std::vector<int>& free, const ParameterSet& bounds,
                     const QStringList& conditions = {})
{
    AutoFitStep step;
    step.name = name;
    for (int p : free) {
        const int row = toModelParameter(p);
        step.entries[p] = AutoFitStepEntry{true, bounds.get(row, ParameterComponent::min),
                                           bounds.get(row, ParameterComponent::max), true, true};
    }
    step.additionalConditions = conditions;
    return step;
}

AutoFitSequence sequenceOf(const QString& name, const QVector<AutoFitStep>& steps)
{
    AutoFitSequence sequence;
    sequence.name = name;
    sequence.steps = steps;
    sequence.numberOfSteps = static_cast<qint16>(steps.size());
    return sequence;
}

// The problem a sequence ends on: one step freeing what any enabled step frees,
// each within the bounds of the last step that frees it, under every step's
// conditions. g only with the slope factor.
AutoFitStep problemStep(const AutoFitSequence& sequence, bool useGradient)
{
    AutoFitStep problem;
    problem.name = QStringLiteral("problem");
    for (const AutoFitStep& step : sequence.steps) {
        if (!step.useStep)
            continue;
        for (int p = 0; p < Count; ++p)
            if (step.entries[p].autoFit && (p != g || useGradient))
                problem.entries[p] = step.entries[p];
        for (const QString& condition : step.additionalConditions)
            if (!problem.additionalConditions.contains(condition))
                problem.additionalConditions << condition;
    }
    return problem;
}

// What makes two fits fit the same problem besides the curve.
QString problemKey(const QString& carbon, const ParameterSet& table, const AutoFitStep& problem,
                   const double* start)
{
    QStringList parts = {carbon,
                         QString::number(table.get(ModelParameter::cN, ParameterComponent::val), 'g', 17),
                         QString::number(table.get(ModelParameter::cO, ParameterComponent::val), 'g', 17)};
    for (int p = 0; p < Count; ++p) {
        const AutoFitStepEntry& e = problem.entries[p];
        parts << (e.autoFit ? QStringLiteral("%1..%2").arg(e.min, 0, 'g', 17).arg(e.max, 0, 'g', 17)
                            : QString::number(start[p], 'f', 9));
    }
    return (parts + problem.additionalConditions).join(QLatin1Char('|'));
}

// A reference fit of a problem: one step from the true values of its free parameters.
struct Reference
{
    QString name;
    AutoFitStep step;
    std::vector<double> start; // FitParameter order
};

// The reference fits of a problem whose held parameters have the given values:
// with nu free, one with nu held at each whole number near the true one and one
// with nu free; otherwise the one.
std::vector<Reference> referencesOf(const AutoFitStep& problem, std::vector<double> start,
                                    const std::vector<double>& truth)
{
    for (int p = 0; p < Count; ++p)
        if (problem.entries[p].autoFit)
            start[p] = truth[toModelParameter(p)];
    std::vector<Reference> references;
    const AutoFitStepEntry& nuEntry = problem.entries[nu];
    if (nuEntry.autoFit) {
        const int trueNu = int(std::lround(truth[ModelParameter::nu]));
        for (int n = trueNu - nuReach; n <= trueNu + nuReach; ++n) {
            if (n < nuEntry.min || n > nuEntry.max)
                continue;
            Reference held{QStringLiteral("truth, nu %1 held").arg(n), problem, start};
            held.step.entries[nu].autoFit = false;
            held.start[nu] = n;
            references.push_back(held);
        }
    }
    references.push_back(
        {nuEntry.autoFit ? QStringLiteral("truth, nu free") : QStringLiteral("truth"), problem, start});
    return references;
}

bool matches(const QString& text, const QString& filter)
{
    return filter.isEmpty() || text.startsWith(filter, Qt::CaseInsensitive);
}

struct Options
{
    QString mode;
    QString carbon;
    QString sequence;
    QString measured;
    int points = 500;
    int repeat = 3;
    bool check = true;
};

// The machine's load average: other work on the machine slows the fits and
// brings them nearer the kernel's time limit.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 2);
}

void printHead(const char* mode, const QString& appDir)
{
    std::printf("fit_matrix %s: kernel %s/brantolkernel, thinning 1, %d cores to run on, load average %s\n\n",
                mode, qPrintable(appDir), coresToRunOn(), qPrintable(loadAverage()));
}

// ---------------------------------------------------------------- mode paths

struct PathCarbon
{
    QString name;
    double lambda;
    bool useA, useGradient;
    std::vector<double> truth; // ModelParameter order
    std::vector<int> templates;
    QVector<QPointF> curve;
    bool syntheticTruth; // false: the truth stands in (the measured carbon)
};

int runPaths(const Options& o, const QString& appDir)
{
    printHead("paths", appDir);
    std::vector<PathCarbon> pathCarbons;
    for (std::size_t c = 0; c < carbons.size(); ++c) {
        const Carbon& carbon = carbons[c];
        SequenceFitter fitter(appDir, carbon.lambda, carbon.useA, carbon.useGradient);
        if (!fitter.setupFailure().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(fitter.setupFailure()));
            return 1;
        }
        pathCarbons.push_back({QString::fromLatin1(carbon.name), carbon.lambda, carbon.useA,
                               carbon.useGradient, carbon.truth, carbon.templates,
                               syntheticCurve(fitter, carbon, o.points, syntheticSeed + unsigned(c)), true});
    }
    {
        SequenceFitter fitter(appDir, crystallineLambda, false, false);
        const QString path =
            o.measured.isEmpty()
                ? QStringLiteral(FITMATRIX_DATA_DIR "/mainwindow/crystalline_carbon_2theta_counts.dat")
                : o.measured;
        QVector<QPointF> programRead;
        const bool readByProgram = fitter.storage.dataFileAccess->readMeasurementFile(programRead, path);
        std::printf("Measured carbon %s: the program's reader takes %d points from it%s\n", qPrintable(path),
                    readByProgram ? programRead.size() : 0,
                    readByProgram ? "" : " (\",\" between the columns); read here as \"2theta, counts\"");
        const QVector<QPointF> raw = readByProgram ? programRead : readTwoThetaCounts(path);
        std::unique_ptr<ParameterSet> graphite(fitter.templateTable(graphiteTemplate));
        if (raw.isEmpty() || !graphite) {
            std::fprintf(stderr, "cannot read %s or the graphite template\n", qPrintable(path));
            return 1;
        }
        std::vector<double> truth(ModelParameter::Count);
        for (int p = 0; p < ModelParameter::Count; ++p)
            truth[p] = graphite->get(p, ParameterComponent::val);
        pathCarbons.push_back({QStringLiteral("crystalline carbon (measured), Cu Ka"),
                               crystallineLambda,
                               false,
                               false,
                               truth,
                               {graphiteTemplate},
                               fitter.curveFromTwoThetaCounts(raw),
                               false});
    }
    std::printf(
        "Synthetic carbons: %d points each, counting noise at %g counts per unit of intensity. "
        "Variant \"cO start\": cO held at the start table's value; \"cO true\": held at the true value "
        "(cO is no fit parameter; the program takes it from the main table).\n\n",
        o.points, countsPerIntensity);

    printCarbonsHead();
    for (const PathCarbon& carbon : pathCarbons)
        printCarbon(carbon.name, carbon.lambda, carbon.curve.size(), carbon.truth, !carbon.syntheticTruth);
    std::printf("\n");

    std::vector<Row> rows;
    struct Problem
    {
        int carbon;
        std::unique_ptr<ParameterSet> table;
        std::vector<double> start;
        AutoFitStep step;
        QString sequence, startName, variant;
    };
    std::map<QString, Problem> problems;
    std::vector<QString> problemOrder;

    int id = 0;
    for (std::size_t c = 0; c < pathCarbons.size(); ++c) {
        const PathCarbon& carbon = pathCarbons[c];
        if (!matches(carbon.name, o.carbon))
            continue;
        SequenceFitter fitter(appDir, carbon.lambda, carbon.useA, carbon.useGradient);
        fitter.setCurve(carbon.curve);
        const QVector<AutoFitSequence> sequences = fitter.shippedSequences();
        if (sequences.isEmpty()) {
            std::fprintf(stderr, "no fitting sequence in %s/data/autofitsequences\n", qPrintable(appDir));
            return 1;
        }
        std::vector<int> startTemplates = carbon.templates;
        startTemplates.push_back(0); // the default values
        for (int startTemplate : startTemplates) {
            for (const char* variant : {"cO start", "cO true"}) {
                const bool trueOxygen = QLatin1String(variant) == QLatin1String("cO true");
                if (trueOxygen && !carbon.syntheticTruth)
                    continue;
                std::unique_ptr<ParameterSet> table(startTemplate ? fitter.templateTable(startTemplate)
                                                                  : fitter.defaultTable());
                if (!table) {
                    std::fprintf(stderr, "template %d cannot be read\n", startTemplate);
                    return 1;
                }
                // The sample's attenuation is a measurement setting the scientist knows.
                table->set(ModelParameter::mue_ab, ParameterComponent::val,
                           carbon.truth[ModelParameter::mue_ab], false);
                if (trueOxygen)
                    table->set(ModelParameter::cO, ParameterComponent::val, carbon.truth[ModelParameter::cO],
                               false);
                std::unique_ptr<ParameterSetAutoFit> startValues(table->toAutoFitValues());
                const QString startName = startTemplate ? QStringLiteral("template %1").arg(startTemplate)
                                                        : QStringLiteral("defaults");
                for (const AutoFitSequence& sequence : sequences) {
                    if (!matches(sequence.name, o.sequence))
                        continue;
                    Row r;
                    r.id = ++id;
                    r.carbon = carbon.name;
                    r.start = startName;
                    r.sequence = sequence.name;
                    r.variant = QStringLiteral("%1 %2")
                                    .arg(QLatin1String(variant))
                                    .arg(table->get(ModelParameter::cO, ParameterComponent::val));
                    r.bounds = problemStep(sequence, carbon.useGradient);
                    r.problem = problemKey(carbon.name, *table, r.bounds, startValues->values);
                    r.fit = fitter.run(*table, startValues->values, sequence, o.check);
                    progress("paths", r);
                    if (!problems.count(r.problem)) {
                        problemOrder.push_back(r.problem);
                        Problem& p = problems[r.problem];
                        p.carbon = int(c);
                        p.table.reset(table->clone());
                        p.start.assign(startValues->values, startValues->values + Count);
                        p.step = r.bounds;
                        p.sequence = sequence.name;
                        p.startName = startName;
                        p.variant = r.variant;
                    }
                    rows.push_back(r);
                }
            }
        }
    }

    // Reference fits of every problem from the true values: nu held at each whole
    // number near the true one, and nu free.
    for (const QString& key : problemOrder) {
        const Problem& problem = problems[key];
        const PathCarbon& carbon = pathCarbons[problem.carbon];
        SequenceFitter fitter(appDir, carbon.lambda, carbon.useA, carbon.useGradient);
        fitter.setCurve(carbon.curve);
        const std::vector<Reference> references = referencesOf(problem.step, problem.start, carbon.truth);
        for (const Reference& reference : references) {
            Row r;
            r.id = ++id;
            r.reference = true;
            r.carbon = carbon.name;
            r.start = reference.name;
            r.sequence = QStringLiteral("one step: %1").arg(problem.sequence);
            r.variant = problem.variant;
            r.bounds = problem.step;
            r.problem = key;
            const AutoFitSequence sequence = sequenceOf(QStringLiteral("reference"), {reference.step});
            r.fit = fitter.run(*problem.table, reference.start.data(), sequence, o.check);
            polish(fitter, *problem.table, sequence, &r);
            progress("paths", r);
            rows.push_back(r);
        }
    }
    settleBest(rows);

    std::printf("## Fits along the user paths\n\n");
    printTableHead();
    for (const Row& r : rows)
        if (!r.reference)
            printRow(r);
    std::printf("\n## Reference fits (from the true values, with the free set, bounds and conditions the "
                "sequence ends on)\n\n");
    printTableHead();
    for (const Row& r : rows)
        if (r.reference)
            printRow(r);
    std::printf(
        "\n## Problems and their best known minimum\n\n| problem | carbon | start | sequence | variant | "
        "free | conditions | best known | found by | best known, whole nu "
        "|\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < problemOrder.size(); ++i) {
        const Problem& problem = problems[problemOrder[i]];
        QStringList free;
        for (int p = 0; p < Count; ++p)
            if (problem.step.entries[p].autoFit)
                free << QLatin1String(FitParameter::name(p));
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const Row& r) { return r.problem == problemOrder[i]; });
        std::printf("| %zu | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", i + 1,
                    qPrintable(pathCarbons[problem.carbon].name), qPrintable(problem.startName),
                    qPrintable(problem.sequence), qPrintable(problem.variant), qPrintable(free.join(' ')),
                    qPrintable(problem.step.additionalConditions.join(QStringLiteral(", "))),
                    qPrintable(sumText(row->best)), qPrintable(row->bestBy),
                    qPrintable(sumText(row->bestWhole)));
    }
    printWarnings(rows);
    printSummary("paths", rows,
                 {{QStringLiteral("sequence"), [](const Row& r) { return r.sequence; }},
                  {QStringLiteral("carbon"), [](const Row& r) { return r.carbon; }},
                  {QStringLiteral("start"),
                   [](const Row& r) {
                       return r.start.startsWith(QLatin1String("template")) ? QStringLiteral("template")
                                                                            : r.start;
                   }},
                  {QStringLiteral("variant"), [](const Row& r) { return r.variant.section(' ', 0, 1); }}});
    return 0;
}

// ---------------------------------------------------------------- mode matrix

struct Start
{
    const char* name;
    double direction;       // +1 above, -1 below the true values
    double lowest, highest; // relative distance, drawn per parameter
};
const Start starts[] = {{"+10-20%", 1, 0.10, 0.20},
                        {"-10-20%", -1, 0.10, 0.20},
                        {"+30%", 1, 0.30, 0.30},
                        {"-30%", -1, 0.30, 0.30}};

// The size by which a parameter whose true value is 0 is moved off for a start.
double zeroScale(int p)
{
    switch (p) {
    case dan:
        return 2.0;
    case g:
        return 0.5;
    case q:
        return 0.2;
    default:
        return 0.1;
    }
}

enum Condition
{
    NoCondition,
    NotBinding,
    Binding
};
const char* const conditionNames[] = {"no condition", "condition not binding", "condition binding"};

int runMatrix(const Options& o, const QString& appDir)
{
    printHead("matrix", appDir);
    std::printf(
        "Synthetic carbons: %d points each, counting noise at %g counts per unit of intensity; cO held at "
        "the true value; bounds of every step from the default values.\n\n",
        o.points, countsPerIntensity);
    std::vector<Row> rows;
    int id = 0;
    for (std::size_t c = 0; c < carbons.size(); ++c) {
        const Carbon& carbon = carbons[c];
        if (!matches(QString::fromLatin1(carbon.name), o.carbon))
            continue;
        SequenceFitter fitter(appDir, carbon.lambda, carbon.useA, carbon.useGradient);
        if (!fitter.setupFailure().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(fitter.setupFailure()));
            return 1;
        }
        fitter.setCurve(syntheticCurve(fitter, carbon, o.points, syntheticSeed + unsigned(c)));
        printCarbonsHead();
        printCarbon(QString::fromLatin1(carbon.name), carbon.lambda, fitter.curve().size(), carbon.truth,
                    false);
        std::printf("\n");
        std::unique_ptr<ParameterSet> table(truthTable(fitter, carbon.truth));
        std::unique_ptr<ParameterSet> defaults(fitter.defaultTable());
        double truth[Count];
        for (int p = 0; p < Count; ++p)
            truth[p] = carbon.truth[toModelParameter(p)];
        const double a3min = truth[a3] - truth[da3];
        const QStringList conditions[] = {
            {}, {QStringLiteral("a3-da3>=2.7")}, {QStringLiteral("a3-da3>=%1").arg(a3min + 0.04, 0, 'f', 2)}};

        std::vector<int> scale = {k, const1};
        if (carbon.useGradient)
            scale.push_back(g);
        std::vector<int> stacks = scale;
        for (int p : {cno, mu, beta, a3, da3, sig3})
            stacks.push_back(p);
        auto sequence = [&](int steps, Condition condition) {
            const QStringList& with = conditions[condition];
            const AutoFitStep all = freeStep(QStringLiteral("all"), carbon.free, *defaults, with);
            if (steps == 1)
                return sequenceOf(QStringLiteral("1 step"), {all});
            const AutoFitStep scaleStep = freeStep(QStringLiteral("scale"), scale, *defaults);
            if (steps == 2)
                return sequenceOf(QStringLiteral("2 steps"), {scaleStep, all});
            return sequenceOf(QStringLiteral("3 steps"),
                              {scaleStep, freeStep(QStringLiteral("stacks"), stacks, *defaults, with), all});
        };
        auto run = [&](const QString& startName, const double* start, int steps, Condition condition) {
            // A scientist's start values lie within the bounds, the fixed ones too.
            double values[Count];
            for (int p = 0; p < Count; ++p) {
                const int row = toModelParameter(p);
                values[p] = std::clamp(start[p], defaults->get(row, ParameterComponent::min),
                                       defaults->get(row, ParameterComponent::max));
            }
            const AutoFitSequence s = sequence(steps, condition);
            Row r;
            r.id = ++id;
            r.carbon = QString::fromLatin1(carbon.name);
            r.start = startName;
            r.sequence = s.name;
            r.variant = QString::fromLatin1(conditionNames[condition]);
            r.reference = startName == QLatin1String("truth");
            r.bounds = problemStep(s, carbon.useGradient);
            // Without a condition and with one that does not bind the minimum is the same.
            r.problem = r.carbon + (condition == Binding ? QStringLiteral(" binding") : QString());
            r.fit = fitter.run(*table, values, s, o.check);
            if (r.reference)
                polish(fitter, *table, s, &r);
            progress("matrix", r);
            rows.push_back(r);
        };
        for (int condition = NoCondition; condition <= Binding; ++condition)
            run(QStringLiteral("truth"), truth, 1, Condition(condition));
        std::mt19937 random(7u + unsigned(c));
        for (const Start& start : starts) {
            std::uniform_real_distribution<double> distance(start.lowest, start.highest);
            double values[Count];
            for (int p = 0; p < Count; ++p) {
                const double d = start.direction * distance(random);
                values[p] = truth[p];
                if (std::find(carbon.free.begin(), carbon.free.end(), p) != carbon.free.end())
                    values[p] = truth[p] == 0.0 ? d * zeroScale(p) : truth[p] * (1.0 + d);
            }
            for (int steps = 1; steps <= 3; ++steps)
                for (int condition = NoCondition; condition <= Binding; ++condition)
                    run(QString::fromLatin1(start.name), values, steps, Condition(condition));
        }
    }
    settleBest(rows);
    std::printf("## Matrix\n\n");
    printTableHead();
    for (const Row& r : rows)
        printRow(r);
    printWarnings(rows);
    printSummary("matrix", rows,
                 {{QStringLiteral("steps"), [](const Row& r) { return r.sequence; }},
                  {QStringLiteral("condition"), [](const Row& r) { return r.variant; }},
                  {QStringLiteral("carbon"), [](const Row& r) { return r.carbon; }}});
    return 0;
}

// ---------------------------------------------------------------- mode timing

int runTiming(const Options& o, const QString& appDir)
{
    printHead("timing", appDir);
    const Carbon& carbon = carbons[1];
    constexpr int softTemplate = 2;
    SequenceFitter fitter(appDir, carbon.lambda, carbon.useA, carbon.useGradient);
    if (!fitter.setupFailure().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fitter.setupFailure()));
        return 1;
    }
    std::unique_ptr<ParameterSet> truth(truthTable(fitter, carbon.truth));
    std::mt19937 random(syntheticSeed);
    QVector<QPointF> raw;
    for (int i = 0; i < timingPoints; ++i) {
        const double twoTheta = timingFirst + i * timingStep;
        const double s = 2.0 * std::sin(twoTheta / 2.0 * M_PI / 180.0) / carbon.lambda;
        // In units of the model's intensity, as the synthetic curves of the other modes:
        // the true k then lies within the shipped bounds of k.
        raw << QPointF(twoTheta, double(counts(random, fitter.modelValue(*truth, s))) / countsPerIntensity);
    }
    fitter.setCurve(fitter.curveFromTwoThetaCounts(raw));
    std::unique_ptr<ParameterSet> table(fitter.templateTable(softTemplate));
    AutoFitSequence standard;
    for (const AutoFitSequence& s : fitter.shippedSequences())
        if (s.name == QLatin1String(standardSequence))
            standard = s;
    if (!table || standard.steps.isEmpty()) {
        std::fprintf(stderr, "template %d or the sequence \"%s\" cannot be read\n", softTemplate,
                     standardSequence);
        return 1;
    }
    std::unique_ptr<ParameterSetAutoFit> start(table->toAutoFitValues());
    std::printf("%s, 2theta %g to %g degrees in steps of %g (%d points), start template %d, sequence \"%s\", "
                "%d repetitions\n\n",
                carbon.name, timingFirst, timingFirst + (timingPoints - 1) * timingStep, timingStep,
                fitter.curve().size(), softTemplate, standardSequence, o.repeat);
    std::vector<Row> rows;
    for (int i = 0; i < o.repeat; ++i) {
        Row r;
        r.id = i + 1;
        r.carbon = QString::fromLatin1(carbon.name);
        r.start = QStringLiteral("template %1").arg(softTemplate);
        r.sequence = standard.name;
        r.variant = QStringLiteral("%1 points").arg(fitter.curve().size());
        r.bounds = problemStep(standard, carbon.useGradient);
        r.problem = QStringLiteral("timing");
        // The timing is the fit's own: no step is sent again.
        r.fit = fitter.run(*table, start->values, standard, false);
        progress("timing", r);
        rows.push_back(r);
    }
    // Whether the timed runs reach the minimum: the reference fits from the true values.
    for (const Reference& reference : referencesOf(
             rows.front().bounds, std::vector<double>(start->values, start->values + Count), carbon.truth)) {
        Row r = rows.front();
        r.id = int(rows.size()) + 1;
        r.reference = true;
        r.start = reference.name;
        const AutoFitSequence sequence = sequenceOf(QStringLiteral("reference"), {reference.step});
        r.fit = fitter.run(*table, reference.start.data(), sequence, false);
        polish(fitter, *table, sequence, &r);
        progress("timing", r);
        rows.push_back(r);
    }
    settleBest(rows);
    printTableHead();
    double total = 0.0, fastest = INFINITY, slowest = 0.0;
    int reached = 0, reachedWhole = 0;
    for (const Row& r : rows) {
        printRow(r);
        if (r.reference)
            continue;
        total += r.fit.seconds;
        fastest = std::min(fastest, r.fit.seconds);
        slowest = std::max(slowest, r.fit.seconds);
        reached += r.reached();
        reachedWhole += r.reachedWhole();
    }
    printWarnings(rows);
    std::printf("\nSUMMARY timing: %d runs of \"%s\" on %d points; seconds mean %.2f, min %.2f, max %.2f; "
                "reach the best known minimum %s, with whole nu %s\n",
                o.repeat, standardSequence, fitter.curve().size(), o.repeat ? total / o.repeat : 0.0, fastest,
                slowest, qPrintable(share(reached, o.repeat)), qPrintable(share(reachedWhole, o.repeat)));
    return 0;
}

void usage()
{
    std::fprintf(stderr, "usage: fit_matrix paths|matrix|timing [--case <carbon>] [--sequence <name>] "
                         "[--points <n>] [--repeat <n>] [--measured <file>] [--no-check]\n");
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList args = application.arguments();
    Options o;
    o.mode = args.value(1);
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString value = args.value(i + 1);
        if (a == QLatin1String("--no-check")) {
            o.check = false;
            continue;
        }
        if (i + 1 >= args.size()) {
            usage();
            return 2;
        }
        if (a == QLatin1String("--case"))
            o.carbon = value;
        else if (a == QLatin1String("--sequence"))
            o.sequence = value;
        else if (a == QLatin1String("--measured"))
            o.measured = value;
        else if (a == QLatin1String("--points"))
            o.points = value.toInt();
        else if (a == QLatin1String("--repeat"))
            o.repeat = value.toInt();
        else {
            usage();
            return 2;
        }
        ++i;
    }
    if (o.points < 2 || o.repeat < 1) {
        usage();
        return 2;
    }
    const std::map<QString, std::function<int(const Options&, const QString&)>> modes = {
        {QStringLiteral("paths"), runPaths},
        {QStringLiteral("matrix"), runMatrix},
        {QStringLiteral("timing"), runTiming}};
    const auto mode = modes.find(o.mode);
    if (mode == modes.end()) {
        usage();
        return 2;
    }
    const auto begin = std::chrono::steady_clock::now();
    const int result = mode->second(o, appDir);
    std::printf("\nThe run took %.0f s; load average at its end %s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
                qPrintable(loadAverage()));
    return result;
}
