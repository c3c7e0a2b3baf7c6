// Fits the program's scattering model to the measured crystalline carbon
// (tests/data/mainwindow/crystalline_carbon_2theta_counts.dat, Cu Kα 1.5418 Å,
// 2θ 15° to 130°) and prints the fitted values, from which the graphite
// template (data/templates/1.tpl, written by make_templates) takes its numbers.
//
// The fit is unweighted least squares of log10 intensities, as the program's
// own automatic fitting does it, with Ceres (bounds) and central differences
// spread over the cores. It runs in stages from the CarbonXS values of the
// same measurement (d002 3.361 Å, a 2.4615 Å, La 294 Å, 142 layers): scale and
// background first, then the positions, then everything that shapes the lines.
//
// Usage: fit_graphite_template <data folder> <measured file>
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

struct Free
{
    int row;
    double lower;
    double upper;
};

// The measured curve as the program shows it without corrections: (s, log10 counts).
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
        curve.append(QPointF(2 * std::sin(twoTheta / 2 * radiansPerDegree) / lambda, std::log10(counts)));
    }
    return curve;
}

class Residuals : public ceres::CostFunction
{
public:
    Residuals(DataCalculations& calculations, const ParameterSet& table, const QVector<QPointF>& measured,
              const std::vector<Free>& free)
        : calculations(calculations), table(table), measured(measured), free(free)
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
            copy(table, local);
            for (int j = 0; j < n; ++j)
                local.set(free[j].row, ParameterComponent::val, x[0][j], false);
            for (int i = static_cast<int>(part); i < m; i += static_cast<int>(threads)) {
                const double s = measured[i].x();
                residuals[i] = value(local, s) - measured[i].y();
                if (!jacobians || !jacobians[0])
                    continue;
                for (int j = 0; j < n; ++j) {
                    const double v = x[0][j];
                    const double h = 1e-6 * std::max(std::fabs(v), 1e-3);
                    local.set(free[j].row, ParameterComponent::val, v + h, false);
                    const double up = value(local, s);
                    local.set(free[j].row, ParameterComponent::val, v - h, false);
                    const double down = value(local, s);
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

    static void copy(const ParameterSet& from, ParameterSet& to)
    {
        for (int row = 0; row < ModelParameter::Count; ++row)
            to.set(row, ParameterComponent::val, from.get(row, ParameterComponent::val), false);
    }

private:
    double value(const ParameterSet& p, double s) const
    {
        return calculations.modelValue(&p, s, lambda, false, 0.1, false, false, 24, 0.5, 0.7, false, 0.002);
    }

    DataCalculations& calculations;
    const ParameterSet& table;
    const QVector<QPointF>& measured;
    const std::vector<Free>& free;
};

double fitStage(DataCalculations& calculations, ParameterSet& table, const QVector<QPointF>& measured,
                const std::vector<Free>& free, const char* name)
{
    std::vector<double> x;
    for (const Free& f : free)
        x.push_back(table.get(f.row, ParameterComponent::val));
    ceres::Problem problem;
    problem.AddResidualBlock(new Residuals(calculations, table, measured, free), nullptr, x.data());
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
    const double rms = std::sqrt(2 * summary.final_cost / measured.size());
    std::printf("%-28s %s, %d iterations, rms of log10 I %.5f\n", name,
                summary.termination_type == ceres::CONVERGENCE ? "converged" : "NOT converged",
                static_cast<int>(summary.iterations.size()), rms);
    return rms;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <measured file>\n", argv[0]);
        return 2;
    }
    const QVector<QPointF> measured = readMeasurement(QString::fromLocal8Bit(argv[2]));
    if (measured.isEmpty()) {
        std::fprintf(stderr, "no measured points read from %s\n", argv[2]);
        return 1;
    }
    DataCalculations calculations(QString::fromLocal8Bit(argv[1]), nullptr);

    using namespace ModelParameter;
    // Start: the CarbonXS result of this measurement. mu = 10 (the largest the
    // program recommends) with beta for 142 layers; nu = 20 with alpha for La = 294 Å.
    ParameterSet table(nullptr);
    const struct
    {
        int row;
        double value;
    } start[] = {{cno, 0.05},
                 {mu, 10},
                 {beta, 10.0 / 142},
                 {a3, 3.3611},
                 {da3, 0.01},
                 {sig3, 0.01},
                 {u3, 0.05},
                 {eta, 1},
                 {nu, 20},
                 {alpha, 20.0 / 294},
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
                 {mue_ab, 0},
                 {p, 0},
                 {R, 0},
                 {t, 0}};
    for (const auto& entry : start)
        table.set(entry.row, ParameterComponent::val, entry.value, false);

    const Free scale{k, 1, 1e6}, background{const1, 0, 1e4};
    const Free spacing{a3, 3.34, 3.45}, bond{lcc, 1.40, 1.44};
    fitStage(calculations, table, measured, {scale, background}, "scale and background");
    fitStage(calculations, table, measured, {scale, background, spacing, bond}, "positions");
    // da3 stays small, so that the smallest layer distance a3 - da3 stays near graphite's 3.354 Å.
    fitStage(calculations, table, measured,
             {scale,
              background,
              spacing,
              bond,
              {cno, 0, 0.5},
              {beta, 0.01, 1},
              {da3, 0.001, 0.03},
              {sig3, 0.001, 0.1},
              {u3, 0, 0.3},
              {eta, 0, 1},
              {alpha, 0.01, 1},
              {sig1, 0, 0.2},
              {q, 0, 0.9},
              {dan, -10, 20}},
             "line shapes");

    std::printf("\nfitted values (ModelParameter order):\n");
    for (int row = 0; row < Count; ++row)
        std::printf("  %-7s %.6g\n", name(row), table.get(row, ParameterComponent::val));
    std::printf("derived: layers per stack mu/beta %.1f, layer size nu/alpha %.1f A, a3min %.4f A\n",
                table.get(mu, 0) / table.get(beta, 0), table.get(nu, 0) / table.get(alpha, 0),
                table.get(a3, 0) - table.get(da3, 0));
    return 0;
}
