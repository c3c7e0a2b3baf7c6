// Fits the program's scattering model to the measured crystalline carbon
// (tests/data/mainwindow/crystalline_carbon_2theta_counts.dat, Cu Kα 1.5418 Å,
// 2θ 15° to 130°) and prints the fitted values, from which the graphite
// template (data/templates/1.tpl, written by make_templates) takes its numbers.
//
// The measured lines lie at smaller angles than graphite's: the X-rays enter
// the weakly absorbing carbon powder deeply, so the scattering centre lies
// below the sample surface. The fit therefore compares the model with the
// measurement as the program corrects it by "+Dz" (DataCalculations::
// positionShiftDz with the measurement's goniometer radius and sample depth),
// and fits the absorption coefficient mue_ab that sets that shift together
// with the structure. The layer distances are held at graphite's (mean a3 and
// smallest a3 - da3 within 3.354 to 3.36 Å), so that the template describes
// graphite and not this sample's uncorrected line positions; mu and nu stay at
// the largest values the program recommends, and dan at 0 (the tabulated,
// isotropic form factor of carbon).
//
// The fit is unweighted least squares of log10 intensities, as the program's
// own automatic fitting does it, with Ceres (bounds) and central differences
// spread over the cores. It runs in stages from the CarbonXS values of the
// same measurement (d002 3.361 Å, a 2.4615 Å, La 294 Å, 142 layers): scale and
// background first, then the positions, then everything that shapes the lines.
//
// Usage: fit_graphite_template <data folder> <measured file> [<curve file>]
// The curve file, if given, receives 2θ (measured), 2θ (corrected), s,
// log10 counts, and the log10 model curve of the fitted values at that s,
// one point a line, for plotting the fit.
// Built with the program, run by hand (not by the tests).

#include "DataCalculations.h"
#include "ModelParameter.h"
#include "ParameterSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointF>
#include <QVector>

#include <ceres/ceres.h>

#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
const double lambda = 1.5418; // Cu Kα, Å
const double radiansPerDegree = 0.017453292519943295;

// The measurement's geometry, from its CarbonXS input (L0 205 mm, Wd 2 mm), in cm
// as the program's "+Dz" correction takes them.
const double goniometerRadius = 20.5;
const double sampleDepth = 0.2;

// Graphite's layer distance (Å): the template's mean layer distance a3 and its
// smallest one a3 - da3 stay within it.
const double graphiteLayerDistanceLow = 3.354;
const double graphiteLayerDistanceHigh = 3.360;

// At or below this ratio da3 / sig3 the program warns that the model curve may misbehave.
const double smallestDa3BySig3 = 0.3;

// The largest value the program recommends for mu or nu (its maximum questions);
// beyond it the model curve may have poles.
double recommendedMaximum(int row)
{
    double recommended = 0;
    QString question;
    ParameterSet::maximumQuestion(row, &recommended, &question);
    return recommended;
}

struct Free
{
    int row;
    double lower;
    double upper;
};

// The measured curve as read: (2θ in degrees, counts).
QVector<QPointF> readMeasurement(const QString& path)
{
    QVector<QPointF> curve;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return curve;
    while (!file.atEnd()) {
        const QList<QByteArray> parts = file.readLine().split(',');
        if (parts.size() != 2)
            continue;
        const double twoTheta = parts[0].trimmed().toDouble();
        const double counts = parts[1].trimmed().toDouble();
        if (counts <= 0)
            continue;
        curve.append(QPointF(twoTheta, counts));
    }
    return curve;
}

// The 2θ at which the program puts a measured point with "+Dz" switched on, or
// leaves it when the correction is off.
double correctedTwoTheta(const ParameterSet& p, double twoTheta, bool corrected)
{
    if (!corrected)
        return twoTheta;
    const double mue = p.get(ModelParameter::mue_ab, ParameterComponent::val);
    return twoTheta + DataCalculations::positionShiftDz(goniometerRadius * mue, sampleDepth * mue, twoTheta);
}

double sOf(double twoTheta)
{
    return 2 * std::sin(twoTheta / 2 * radiansPerDegree) / lambda;
}

double modelValue(const DataCalculations& calculations, const ParameterSet& p, double s)
{
    return calculations.modelValue(&p, s, lambda, false, 0.1, false, false, 24, 0.5, 0.7, false, 0.002);
}

double residual(const DataCalculations& calculations, const ParameterSet& p, const QPointF& point,
                bool corrected)
{
    return modelValue(calculations, p, sOf(correctedTwoTheta(p, point.x(), corrected))) -
           std::log10(point.y());
}

void copyValues(const ParameterSet& from, ParameterSet& to)
{
    for (int row = 0; row < ModelParameter::Count; ++row)
        to.set(row, ParameterComponent::val, from.get(row, ParameterComponent::val), false);
}

class Residuals : public ceres::CostFunction
{
public:
    Residuals(const DataCalculations& calculations, const ParameterSet& table,
              const QVector<QPointF>& measured, const std::vector<Free>& free, bool corrected)
        : calculations(calculations), table(table), measured(measured), free(free), corrected(corrected)
    {
        set_num_residuals(measured.size());
        mutable_parameter_block_sizes()->push_back(static_cast<int>(free.size()));
    }

    bool Evaluate(double const* const* x, double* residuals, double** jacobians) const override
    {
        const int n = static_cast<int>(free.size());
        const int m = measured.size();
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        // Each thread works on its own copy of the table and its own points.
        auto work = [&](unsigned part) {
            ParameterSet local(nullptr);
            copyValues(table, local);
            for (int j = 0; j < n; ++j)
                local.set(free[j].row, ParameterComponent::val, x[0][j], false);
            for (int i = static_cast<int>(part); i < m; i += static_cast<int>(threads)) {
                residuals[i] = residual(calculations, local, measured[i], corrected);
                if (!jacobians || !jacobians[0])
                    continue;
                for (int j = 0; j < n; ++j) {
                    const double v = x[0][j];
                    const double h = 1e-6 * std::max(std::fabs(v), 1e-3);
                    local.set(free[j].row, ParameterComponent::val, v + h, false);
                    const double up = residual(calculations, local, measured[i], corrected);
                    local.set(free[j].row, ParameterComponent::val, v - h, false);
                    const double down = residual(calculations, local, measured[i], corrected);
                    local.set(free[j].row, ParameterComponent::val, v, false);
                    jacobians[0][i * n + j] = (up - down) / (2 * h);
                }
            }
        };
        std::vector<std::thread> workers;
        for (unsigned part = 0; part < threads; ++part)
            workers.emplace_back(work, part);
        for (std::thread& worker : workers)
            worker.join();
        for (int i = 0; i < m; ++i)
            if (!std::isfinite(residuals[i]))
                return false;
        return true;
    }

private:
    const DataCalculations& calculations;
    const ParameterSet& table;
    const QVector<QPointF>& measured;
    const std::vector<Free>& free;
    const bool corrected;
};

double rms(const DataCalculations& calculations, const ParameterSet& p, const QVector<QPointF>& measured,
           bool corrected)
{
    double sum = 0;
    for (const QPointF& point : measured) {
        const double r = residual(calculations, p, point, corrected);
        sum += r * r;
    }
    return std::sqrt(sum / measured.size());
}

// Returns whether Ceres reports convergence; the values reached are kept either way.
bool fitStage(const DataCalculations& calculations, ParameterSet& table, const QVector<QPointF>& measured,
              const std::vector<Free>& free, const char* name)
{
    std::vector<double> x;
    for (const Free& f : free)
        x.push_back(table.get(f.row, ParameterComponent::val));
    ceres::Problem problem;
    problem.AddResidualBlock(new Residuals(calculations, table, measured, free, true), nullptr, x.data());
    for (int j = 0; j < static_cast<int>(free.size()); ++j) {
        problem.SetParameterLowerBound(x.data(), j, free[j].lower);
        problem.SetParameterUpperBound(x.data(), j, free[j].upper);
    }
    ceres::Solver::Options options;
    options.max_num_iterations = 300;
    options.function_tolerance = 1e-10;
    options.parameter_tolerance = 1e-10;
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    for (int j = 0; j < static_cast<int>(free.size()); ++j)
        table.set(free[j].row, ParameterComponent::val, x[j], false);
    const bool converged = summary.termination_type == ceres::CONVERGENCE;
    std::printf("%-28s %s, %d iterations, rms of log10 I %.5f\n", name,
                converged ? "converged" : "NOT converged", static_cast<int>(summary.iterations.size()),
                std::sqrt(2 * summary.final_cost / measured.size()));
    for (int j = 0; j < static_cast<int>(free.size()); ++j) {
        const double tolerance = 1e-6 * std::max(1.0, free[j].upper - free[j].lower);
        if (x[j] <= free[j].lower + tolerance || x[j] >= free[j].upper - tolerance)
            std::printf("  %s ends at its bound %g\n", ModelParameter::name(free[j].row), x[j]);
    }
    return converged;
}

// The 2θ of the largest count between two angles, and the centre of the points above half of it.
void printLine(const QVector<QPointF>& measured, const ParameterSet& p, double from, double to,
               const char* line)
{
    QPointF top(0, 0);
    for (const QPointF& point : measured)
        if (point.x() >= from && point.x() <= to && point.y() > top.y())
            top = point;
    double weight = 0, sum = 0;
    for (const QPointF& point : measured) {
        if (point.x() >= from && point.x() <= to && point.y() > top.y() / 2) {
            weight += point.y();
            sum += point.y() * point.x();
        }
    }
    const double centre = sum / weight;
    const double shifted = correctedTwoTheta(p, centre, true);
    std::printf("  %s: centre %.3f deg measured, %.3f deg corrected (shift %+.3f deg), d %.4f A corrected\n",
                line, centre, shifted, shifted - centre,
                lambda / (2 * std::sin(shifted / 2 * radiansPerDegree)));
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> <measured file> [<curve file>]\n", argv[0]);
        return 2;
    }
    const QVector<QPointF> measured = readMeasurement(QString::fromLocal8Bit(argv[2]));
    if (measured.isEmpty()) {
        std::fprintf(stderr, "no measured points read from %s\n", argv[2]);
        return 1;
    }
    const DataCalculations calculations(QString::fromLocal8Bit(argv[1]), nullptr);

    using namespace ModelParameter;
    // Start: the CarbonXS result of this measurement. mu at its recommended
    // largest value with beta for 142 layers; nu likewise with alpha for La = 294 Å.
    // mue_ab starts from the attenuation of carbon at Cu Kα (4.6 cm²/g) times a powder's 1 g/cm³.
    const double recommendedMu = recommendedMaximum(mu);
    const double recommendedNu = recommendedMaximum(nu);
    ParameterSet table(nullptr);
    const struct
    {
        int row;
        double value;
    } start[] = {{cno, 0.05},
                 {mu, recommendedMu},
                 {beta, recommendedMu / 142},
                 {a3, 3.357},
                 {da3, 0.005},
                 {sig3, 0.01},
                 {u3, 0.05},
                 {eta, 1},
                 {nu, recommendedNu},
                 {alpha, recommendedNu / 294},
                 {sig1, 0.02},
                 {lcc, 1.4212},
                 {q, 0.1},
                 {cN, 0},
                 {cO, 0},
                 {dan, 0},
                 {k, 2000},
                 {const1, 100},
                 {const2, 0},
                 {g, 0},
                 {mue_ab, 4.6},
                 {p, 0},
                 {R, 0},
                 {t, 0}};
    for (const auto& entry : start)
        table.set(entry.row, ParameterComponent::val, entry.value, false);

    const Free scale{k, 1, 1e6}, background{const1, 0, 1e4};
    const Free spacing{a3, graphiteLayerDistanceLow, graphiteLayerDistanceHigh}, bond{lcc, 1.40, 1.44};
    const Free depth{mue_ab, 0.5, 50};
    bool converged = fitStage(calculations, table, measured, {scale, background}, "scale and background");
    converged &=
        fitStage(calculations, table, measured, {scale, background, spacing, bond, depth}, "positions");
    // da3 stays within the width of graphite's layer distance, so that the
    // smallest distance a3 - da3 is graphite's too, and sig3 below da3 / 0.3
    // (with a tenth to spare).
    const double largestDa3 = graphiteLayerDistanceHigh - graphiteLayerDistanceLow;
    converged &= fitStage(calculations, table, measured,
                          {scale,
                           background,
                           spacing,
                           bond,
                           depth,
                           {cno, 0, 0.5},
                           {beta, 0.01, 1},
                           {da3, 0.001, largestDa3},
                           {sig3, 0.001, 0.9 * largestDa3 / smallestDa3BySig3},
                           {u3, 0, 0.3},
                           {eta, 0, 1},
                           {alpha, 0.01, 1},
                           {sig1, 0, 0.2},
                           {q, 0, 0.9}},
                          "line shapes");
    // The bounds are a box; the smallest layer distance and the ratio are checked here.
    const double smallestDistance = table.get(a3, 0) - table.get(da3, 0);
    if (smallestDistance < graphiteLayerDistanceLow - 1e-9 ||
        table.get(da3, 0) / table.get(sig3, 0) <= smallestDa3BySig3) {
        std::fprintf(stderr, "a3 - da3 %.5f A is below graphite's, or da3/sig3 %.3f at or below %.1f\n",
                     smallestDistance, table.get(da3, 0) / table.get(sig3, 0), smallestDa3BySig3);
        converged = false;
    }

    std::printf("\nfitted values (ModelParameter order):\n");
    for (int row = 0; row <= mue_ab; ++row)
        std::printf("  %-7s %.6g\n", name(row), table.get(row, ParameterComponent::val));
    std::printf("derived: layers per stack mu/beta %.1f, layer size nu/alpha %.1f A, a3min %.4f A, "
                "a = lcc sqrt(3) %.4f A, da3/sig3 %.2f\n",
                table.get(mu, 0) / table.get(beta, 0), table.get(nu, 0) / table.get(alpha, 0),
                table.get(a3, 0) - table.get(da3, 0), table.get(lcc, 0) * std::sqrt(3.0),
                table.get(da3, 0) / table.get(sig3, 0));
    std::printf("rms of log10 I: %.5f against the corrected measurement, %.5f against the uncorrected one\n",
                rms(calculations, table, measured, true), rms(calculations, table, measured, false));
    std::printf("\"+Dz\" with r %.1f cm, d %.1f cm, mue_ab %.4g 1/cm moves the measured lines:\n",
                goniometerRadius, sampleDepth, table.get(mue_ab, 0));
    printLine(measured, table, 24, 29, "002");
    printLine(measured, table, 52, 56, "004");
    printLine(measured, table, 76, 79, "110");

    if (argc == 4) {
        QFile file(QString::fromLocal8Bit(argv[3]));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
        for (const QPointF& point : measured) {
            const double twoTheta = correctedTwoTheta(table, point.x(), true);
            const double s = sOf(twoTheta);
            file.write(QByteArray::number(point.x(), 'f', 3) + ' ' + QByteArray::number(twoTheta, 'f', 4) +
                       ' ' + QByteArray::number(s, 'f', 6) + ' ' +
                       QByteArray::number(std::log10(point.y()), 'f', 6) + ' ' +
                       QByteArray::number(modelValue(calculations, table, s), 'f', 6) + '\n');
        }
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
    }
    if (!converged) {
        std::fprintf(stderr, "the fit did not converge or left graphite's layer distances\n");
        return 1;
    }
    return 0;
}
