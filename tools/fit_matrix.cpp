// Measures how reliably the kernel's NonlinearModelFit reaches the least-squares
// minimum: synthetic carbons from the program's own model with counting noise,
// fitted from starts off the true values in both directions, with sequences of
// one, two and three steps, each without a condition, with one that does not bind
// and with one that binds. The best known minimum of a case is the lowest sum of
// squares of all its fits, including fits started at the true values; a fit has
// reached it when its sum of squares lies within 1e-6 relative.
//
// The kernel runs in this process on the definitions the program sends, so the
// fit is exactly the kernel's; it uses the cores the process may run on
// (taskset -c 0,1 build/bin/fit_matrix for two cores).
//
// Usage: fit_matrix [--defaults <default-values file>] [--points <n>] [--case <name>]
//        fit_matrix [--defaults <default-values file>] --measured <file of 2theta, counts>
// The bounds of every step are the minimum and maximum of the default-values file
// (the program's default sequence takes them from there); by default the shipped one.
#include "DataCalculations.h"
#include "Evaluator.h"
#include "ModelFunctions.h"
#include "ModelParameter.h"
#include "ParameterSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegExp>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
using namespace FitParameter;

// Counts per unit of model intensity: about 10^5 counts at the smallest intensities.
constexpr double countsPerIntensity = 50.0;
constexpr double reachedTolerance = 1e-6;
constexpr int fitDecimals = 9; // the program writes every number of a fit command so

struct Carbon
{
    const char* name;
    double lambda;
    double sMin, sMax;
    bool useA, useGradient;
    // In ModelParameter order: cno mu beta a3 da3 sig3 u3 eta nu alpha sig1 lcc q cN cO
    // dan k const1 const2 g mue_ab p R t.
    std::vector<double> truth;
    std::vector<int> free; // the scientist's free set, FitParameter indices
};

// nu enters the model rounded, and const2 only repeats what k and const1 do
// (log10(k I + const1) + const2 = log10(k 10^const2 I + const1 10^const2)): both are held.
const std::vector<int> hardFree = {cno, mu, beta, a3, da3, sig3, u3, eta, alpha, sig1, lcc, k, const1};
const std::vector<int> softFree = {cno,   mu,   beta, a3, da3, sig3, u3,    eta,
                                   alpha, sig1, lcc,  q,  dan, k,    const1};
std::vector<int> withGradient(std::vector<int> free)
{
    free.push_back(g);
    return free;
}

// True values in ModelParameter order.
const std::vector<double> hardCarbon = {0.25, 2.4, 1.2, 3.75, 0.35, 0.4,  0.12, 0.8, 4, 0.2, 0.08, 1.415,
                                        0.0,  0,   0,   0.0,  2500, 30.0, 0.0,  0.0, 8, 0,   24,   0.1};
const std::vector<double> softCarbon = {0.1, 6.0, 1.2, 3.48, 0.12, 0.15, 0.06, 0.9, 8, 0.25, 0.05, 1.42,
                                        0.3, 0,   0,   4.0,  2500, 30.0, 0.0,  0.0, 8, 0,    24,   0.1};
const std::vector<double> carbonBlack = {0.15, 4.5, 1.0, 3.6, 0.2,  0.25, 0.08, 0.85, 6, 0.3, 0.06, 1.415,
                                         0.0,  0,   0,   0.0, 2500, 30.0, 0.0,  0.0,  8, 0,   24,   0.1};
std::vector<double> withSlope(std::vector<double> truth, double g)
{
    truth[ModelParameter::g] = g;
    return truth;
}

const std::vector<Carbon> carbons = {
    {"hard carbon, Cu Ka", 1.5418, 0.12, 1.2, false, false, hardCarbon, hardFree},
    {"soft carbon with q and dan, Cu Ka", 1.5418, 0.12, 1.2, false, false, softCarbon, softFree},
    {"carbon black, Mo Ka", 0.7107, 0.12, 2.6, false, false, carbonBlack, hardFree},
    {"soft carbon, absorption and slope, Cu Ka", 1.5418, 0.12, 1.2, true, true, withSlope(softCarbon, 0.2),
     withGradient(softFree)},
};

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

enum Condition
{
    NoCondition,
    NotBinding,
    Binding
};
const char* const conditionNames[] = {"none", "not binding", "binding"};

struct Step
{
    std::vector<int> free;
    bool condition; // carries the sequence's condition (frees a3 and da3)
};

struct Outcome
{
    double sum = std::nan("");
    int iterations = 0;
    double seconds = 0.0;
    bool converged = false; // the last step reported convergence
    bool failed = false;
    std::string reason;
};

QString number(double x)
{
    return QString::number(x, 'f', fitDecimals);
}

class Kernel
{
public:
    Kernel(const QString& dataFolder, const Carbon& carbon, const std::vector<QPointF>& points)
        : model(dataFolder)
    {
        model.addTo(&evaluator);
        QFile file(dataFolder + QStringLiteral("/fitFunct.txt"));
        file.open(QIODevice::ReadOnly | QIODevice::Text);
        QTextStream stream(&file);
        QString line;
        while (stream.readLineInto(&line))
            evaluator.evaluateInput(line.toStdString());
        send(QStringLiteral("lambda=%1;").arg(number(carbon.lambda)));
        if (carbon.useA || carbon.useGradient) {
            send(QStringLiteral("d=0.1;mue=%1;").arg(carbon.truth[ModelParameter::mue_ab]));
            // The model as the program redefines it with the absorption and slope factors.
            QString head = QStringLiteral(
                "Ifit[b_,k_,cn_,mu_,Nm_,a3min_,da3_,sig3_,u3_,eta_,nu_,lm_,lcc_,sig1_,q_,cN_,cO_,dan_,gp_,s_]"
                ":="
                "k*P[s]*(Icoh[cn,mu,Nm,a3min,da3,sig3,u3,eta,nu,lm,lcc,sig1,q,cN,cO,dan,s]+IincC[b,s])");
            if (carbon.useA)
                head += QStringLiteral("*A[ArcSin[(s*lambda/2)]*(2/Degree),d,mue]");
            if (carbon.useGradient)
                head += QStringLiteral("*T[gp,s]");
            send(head);
        }
        QString data = QStringLiteral("logProbecs={");
        for (std::size_t i = 0; i < points.size(); ++i)
            data += QStringLiteral("%1{%2,%3}")
                        .arg(i ? "," : "")
                        .arg(points[i].x(), 0, 'f', 12)
                        .arg(points[i].y(), 0, 'f', 12);
        send(data + QStringLiteral("};"));
    }

    kernel::Evaluator::Answer send(const QString& text)
    {
        return evaluator.evaluateInput(text.toStdString());
    }

    // One step as the program sends it: values (FitParameter order) are the start
    // values and receive the fitted values of the free parameters.
    Outcome fitStep(double* values, const Step& step, const double* lower, const double* upper,
                    const QString& condition)
    {
        auto isFree = [&](int p) {
            return std::find(step.free.begin(), step.free.end(), p) != step.free.end();
        };
        const char* const modelNames[Count] = {"cn", "mu",  "beta", "a3",     "da3",    "sig3",
                                               "u3", "eta", "nu",   "alpha",  "sig1",   "lcc",
                                               "q",  "dan", "k",    "const1", "const2", "gp"};
        auto argument = [&](int p) {
            return isFree(p) ? QString::fromLatin1(modelNames[p]) : number(values[p]);
        };
        auto derived = [&](int first, int second, char op) {
            if (!isFree(first) && !isFree(second))
                return number(op == '/' ? values[first] / values[second] : values[first] - values[second]);
            return argument(first) + QLatin1Char(op) + argument(second);
        };
        QStringList model = {number(0.0),
                             argument(k),
                             argument(cno),
                             argument(mu),
                             derived(mu, beta, '/'),
                             derived(a3, da3, '-'),
                             argument(da3),
                             argument(sig3),
                             argument(u3),
                             argument(eta),
                             argument(nu),
                             derived(nu, alpha, '/'),
                             argument(lcc),
                             argument(sig1),
                             argument(q),
                             number(0.0),
                             number(0.0),
                             argument(dan),
                             argument(g)};
        QStringList constraints, pairs;
        for (int p = 0; p < Count; ++p) {
            if (!isFree(p))
                continue;
            constraints << number(lower[p]) + "<=" + modelNames[p] + "<=" + number(upper[p]);
            pairs << QStringLiteral("{%1, %2}")
                         .arg(modelNames[p], number(std::clamp(values[p], lower[p], upper[p])));
        }
        if (step.condition && !condition.isEmpty())
            constraints << condition;
        const QString command = QStringLiteral("autofit = NonlinearModelFit[logProbecs,{Log[10,Ifit[") +
                                model.join(',') + QStringLiteral(",s]+") + argument(const1) +
                                QStringLiteral("]+") + argument(const2) + ",{" + constraints.join(',') +
                                "}},{" + pairs.join(',') + "},s][\"BestFitParameters\"];";
        Outcome outcome;
        const auto begin = std::chrono::steady_clock::now();
        const kernel::Evaluator::Answer answer = send(command);
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        outcome.converged = true;
        for (const std::string& message : answer.messages) {
            if (std::getenv("FIT_MATRIX_MESSAGES"))
                std::fprintf(stderr, "%s\n", message.c_str());
            if (message.find(": error:") != std::string::npos) {
                outcome.failed = true;
                outcome.converged = false;
                outcome.reason = message;
            } else if (message.find(": warning:") != std::string::npos &&
                       message.find("start value") == std::string::npos) {
                outcome.converged = false;
            } else if (const std::size_t at = message.find(" iterations, "); at != std::string::npos) {
                const std::size_t colon = message.rfind(": ", at);
                outcome.iterations = std::stoi(message.substr(colon + 2, at - colon - 2));
                const std::size_t sum = message.find("sum of squares ");
                outcome.sum = std::strtod(message.c_str() + sum + 15, nullptr); // "Indeterminate" reads as 0
                if (message.compare(sum + 15, 13, "Indeterminate") == 0)
                    outcome.sum = std::nan("");
                outcome.reason = message.substr(message.find("; ", sum) + 2);
            }
        }
        if (outcome.failed)
            return outcome;
        for (int p = 0; p < Count; ++p)
            if (isFree(p))
                values[p] =
                    QString::fromStdString(send(QStringLiteral("%1/.autofit").arg(modelNames[p])).text)
                        .toDouble();
        return outcome;
    }

private:
    kernel::Evaluator evaluator;
    kernel::ModelFunctions model;
};

std::vector<QPointF> measurement(const QString& dataFolder, const Carbon& carbon, int points, unsigned seed)
{
    ParameterSet table(nullptr);
    for (int p = 0; p < ModelParameter::Count; ++p)
        table.set(p, ParameterComponent::val, carbon.truth[p], false);
    DataCalculations calculations(dataFolder, nullptr);
    std::mt19937 random(seed);
    std::vector<QPointF> curve;
    for (int i = 0; i < points; ++i) {
        const double s = carbon.sMin + i * (carbon.sMax - carbon.sMin) / (points - 1);
        const double expected =
            std::pow(10.0, calculations.modelValue(&table, s, carbon.lambda, carbon.useA, 0.1,
                                                   carbon.useGradient, false, 24.0, 0.25, 2.0, false, 0.0)) *
            countsPerIntensity;
        std::poisson_distribution<long> counts(expected);
        curve.emplace_back(s, std::log10(std::max<long>(counts(random), 1) / countsPerIntensity));
    }
    return curve;
}

// What a new user gets: a measured curve (lines "2theta, counts", Cu Ka) fitted from
// the default values with the default sequence, one step with every parameter free
// within the default bounds (g only with the slope factor, which is off here).
int fitMeasurement(const QString& dataFolder, const QString& path, const QString& defaults,
                   const double* lower, const double* upper)
{
    constexpr double lambda = 1.5418;
    constexpr double radiansPerDegree = 0.017453292519943295;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    std::vector<QPointF> curve;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(QRegExp(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
        bool okX = false, okY = false;
        const double twoTheta = fields.value(0).toDouble(&okX);
        const double counts = fields.value(1).toDouble(&okY);
        if (okX && okY && counts > 0.0)
            curve.emplace_back(2.0 * std::sin(twoTheta / 2.0 * radiansPerDegree) / lambda,
                               std::log10(counts));
    }
    Carbon carbon{"measured", lambda, 0.0, 0.0, false, false, std::vector<double>(ModelParameter::Count), {}};
    QSettings table(defaults, QSettings::IniFormat);
    double values[Count];
    for (int p = 0; p < Count; ++p) {
        values[p] = table.value(QStringLiteral("%1/val").arg(QLatin1String(name(p)))).toDouble();
        if (p != g)
            carbon.free.push_back(p);
    }
    Kernel kernel(dataFolder, carbon, curve);
    const Outcome o = kernel.fitStep(values, Step{carbon.free, false}, lower, upper, QString());
    std::printf("%zu points; %s; sum of squares %.10g; %d iterations; %.2f s\n%s\n", curve.size(),
                o.failed      ? "failed"
                : o.converged ? "converged"
                              : "not converged",
                o.sum, o.iterations, o.seconds, o.reason.c_str());
    int onBound = 0;
    for (int p = 0; p < Count; ++p) {
        const bool bound = values[p] <= lower[p] || values[p] >= upper[p];
        onBound += bound && p != g;
        std::printf("%s=%.6g%s ", name(p), values[p], bound ? " (bound)" : "");
    }
    std::printf("\n%d of %zu free parameters on a bound\n", onBound, carbon.free.size());
    return 0;
}

struct Row
{
    int carbon;
    std::string start;
    int steps;
    Condition condition;
    Outcome outcome;
    bool reached = false;
};
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString dataFolder = appDir + QStringLiteral("/data");
    QString defaults = dataFolder + QStringLiteral("/pars-defaultValues_de.txt");
    int pointCount = 500;
    QString only;
    QString measured;
    const QStringList args = application.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--defaults"))
            defaults = args[i + 1];
        else if (args[i] == QLatin1String("--points"))
            pointCount = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--case"))
            only = args[i + 1];
        else if (args[i] == QLatin1String("--measured"))
            measured = args[i + 1];
    }
    double lower[Count], upper[Count];
    {
        QSettings file(defaults, QSettings::IniFormat);
        for (int p = 0; p < Count; ++p) {
            lower[p] = file.value(QStringLiteral("%1/min").arg(QLatin1String(name(p)))).toDouble();
            upper[p] = file.value(QStringLiteral("%1/max").arg(QLatin1String(name(p)))).toDouble();
        }
    }

    if (!measured.isEmpty())
        return fitMeasurement(dataFolder, measured, defaults, lower, upper);

    std::vector<Row> rows;
    std::printf("| case | start | steps | condition | reached | sum of squares | best known | iterations | "
                "time (s) | "
                "reported | reason |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t c = 0; c < carbons.size(); ++c) {
        const Carbon& carbon = carbons[c];
        if (!only.isEmpty() && !QString::fromLatin1(carbon.name).startsWith(only))
            continue;
        const std::vector<QPointF> curve = measurement(dataFolder, carbon, pointCount, 20261214u + c);
        Kernel kernel(dataFolder, carbon, curve);
        double truth[Count];
        for (int p = 0; p < Count; ++p)
            truth[p] = carbon.truth[toModelParameter(p)];
        const double a3min = truth[a3] - truth[da3];
        const QString conditions[] = {QString(), QStringLiteral("a3-da3>=2.7"),
                                      QStringLiteral("a3-da3>=%1").arg(a3min + 0.04, 0, 'f', 2)};

        std::vector<int> scale = {k, const1};
        if (carbon.useGradient)
            scale.push_back(g);
        std::vector<int> stacks = scale;
        for (int p : {cno, mu, beta, a3, da3, sig3})
            stacks.push_back(p);
        const std::vector<std::vector<Step>> sequences = {
            {{carbon.free, true}},
            {{scale, false}, {carbon.free, true}},
            {{scale, false}, {stacks, true}, {carbon.free, true}},
        };

        auto run = [&](const double* start, const std::vector<Step>& sequence, Condition condition) {
            // A scientist's start values lie within the bounds, the fixed ones too.
            double values[Count];
            for (int p = 0; p < Count; ++p)
                values[p] = std::clamp(start[p], lower[p], upper[p]);
            Outcome total;
            for (const Step& step : sequence) {
                const Outcome o = kernel.fitStep(values, step, lower, upper, conditions[condition]);
                total.iterations += o.iterations;
                total.seconds += o.seconds;
                total.sum = o.sum;
                total.converged = o.converged;
                total.reason = o.reason;
                total.failed = o.failed;
                if (o.failed)
                    break;
            }
            if (std::getenv("FIT_MATRIX_MESSAGES")) {
                for (int p = 0; p < Count; ++p)
                    std::fprintf(stderr, "%s=%.6g ", name(p), values[p]);
                std::fprintf(stderr, "\n");
            }
            return total;
        };

        std::vector<Row> caseRows;
        for (int condition = NoCondition; condition <= Binding; ++condition)
            caseRows.push_back(Row{int(c), "truth", 1, Condition(condition),
                                   run(truth, sequences[0], Condition(condition))});
        std::mt19937 random(7u + c);
        for (const Start& start : starts) {
            std::uniform_real_distribution<double> distance(start.lowest, start.highest);
            double values[Count];
            for (int p = 0; p < Count; ++p) {
                const double d = start.direction * distance(random);
                values[p] = truth[p];
                if (std::find(carbon.free.begin(), carbon.free.end(), p) != carbon.free.end())
                    values[p] = truth[p] == 0.0 ? d * zeroScale(p) : truth[p] * (1.0 + d);
            }
            for (std::size_t s = 0; s < sequences.size(); ++s)
                for (int condition = NoCondition; condition <= Binding; ++condition)
                    caseRows.push_back(Row{int(c), start.name, int(s + 1), Condition(condition),
                                           run(values, sequences[s], Condition(condition))});
        }
        // Without a condition and with one that does not bind the minimum is the same.
        double best[2] = {INFINITY, INFINITY};
        for (const Row& r : caseRows)
            if (!r.outcome.failed && std::isfinite(r.outcome.sum))
                best[r.condition == Binding] = std::min(best[r.condition == Binding], r.outcome.sum);
        for (const Row& r : caseRows) {
            const double b = best[r.condition == Binding];
            const bool reached = r.outcome.sum <= b * (1.0 + reachedTolerance);
            std::printf("| %s | %s | %d | %s | %s | %.10g | %.10g | %d | %.2f | %s | %s |\n", carbon.name,
                        r.start.c_str(), r.steps, conditionNames[r.condition], reached ? "yes" : "**no**",
                        r.outcome.sum, b, r.outcome.iterations, r.outcome.seconds,
                        r.outcome.failed      ? "failed"
                        : r.outcome.converged ? "converged"
                                              : "not converged",
                        r.outcome.reason.c_str());
            std::fflush(stdout);
            rows.push_back(r);
            rows.back().reached = reached;
        }
    }

    int fits = 0, reachedCount = 0, conditionFits = 0, conditionReached = 0, falseConvergence = 0;
    for (const Row& r : rows) {
        if (r.start == "truth")
            continue;
        ++fits;
        const bool reached = r.reached;
        reachedCount += reached;
        if (r.condition != NoCondition) {
            ++conditionFits;
            conditionReached += reached;
        }
        falseConvergence += !reached && r.outcome.converged;
    }
    std::printf("\n%d of %d fits reach the best known minimum (%.1f %%); with a condition %d of %d; "
                "reported converged away from the minimum: %d\n",
                reachedCount, fits, fits ? 100.0 * reachedCount / fits : 0.0, conditionReached, conditionFits,
                falseConvergence);
    return 0;
}
