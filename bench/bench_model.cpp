// Speed of the scattering model: a whole model curve, and the layer term summed through the Legendre
// recurrence next to the same sum formed term by term through the hypergeometric function.
//
//   build/bin/bench_model            (reads the model tables from build/bin/data)
//
// "per_point" is the time for one value of s.
#include "GammaFunction.h"
#include "ScatteringModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
std::unique_ptr<ScatteringModel> model;

const double wavelengths[] = {1.5418, 0.5}; // Cu K-alpha (5 reflections summed), 0.5 Å (35 reflections)

// Non-graphitic carbon
const double cno = 0.1, mu = 3.0, beta = 0.75, a3 = 3.44, da3 = 0.2, sig3 = 0.1, u3 = 0.05, eta = 1.0;
const double alpha = 0.2, lcc = 1.42, sig1 = 0.05, q = 0.1, cN = 0.01, cO = 0.02, dan = 0.0;

// The template grid at Cu K-alpha: 0.01 to 1.2 in steps of 0.001, 1192 points with the closing one.
std::vector<double> curveGrid()
{
    std::vector<double> grid;
    for (double s = 0.01; s <= 1.2; s += 0.001)
        grid.push_back(s);
    grid.push_back(1.2);
    return grid;
}

// A coarser grid over the same range for the slow term-by-term sum.
std::vector<double> coarseGrid()
{
    std::vector<double> grid;
    for (int i = 0; i < 60; ++i)
        grid.push_back(0.05 + i * (1.15 / 59.0));
    return grid;
}

void setPerPoint(benchmark::State& state, size_t points)
{
    state.counters["per_point"] = benchmark::Counter(
        double(points), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TotalIntensityCurve(benchmark::State& state)
{
    const double lambda = wavelengths[state.range(0)];
    const double nu = double(state.range(1));
    const std::vector<double> grid = curveGrid();
    for (auto _ : state) {
        double sum = 0.0;
        for (double s : grid)
            sum += model->totalIntensity(false, 0.01, 1.0, cno, mu, mu / beta, a3 - da3, da3, sig3, u3, eta,
                                         nu, nu / alpha, lcc, sig1, q, cN, cO, dan, s, lambda);
        benchmark::DoNotOptimize(sum);
    }
    setPerPoint(state, grid.size());
}

void BM_LayerTermLegendre(benchmark::State& state)
{
    const double lambda = wavelengths[state.range(0)];
    const double nu = double(state.range(1));
    const std::vector<double> grid = coarseGrid();
    for (auto _ : state) {
        double sum = 0.0;
        for (double s : grid)
            sum += model->layerTerm(nu, nu / alpha, lcc, sig1, q, s, lambda);
        benchmark::DoNotOptimize(sum);
    }
    setPerPoint(state, grid.size());
}

// The layer term as sum over reflections of weight x F x sum_j (n - j) Im(layerLineProfile_j) / j!,
// each line profile through hyp2F1 (orientation factor and 1 / (nu s) as in the model).
double layerTermTermByTerm(double nu, double s, double lambda)
{
    static const int fixedList[5][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}};
    std::vector<std::pair<int, int>> reflections;
    if (lambda <= 0.5) {
        for (int h = 1; h <= 7; ++h)
            for (int k = 0; k <= h; ++k)
                reflections.emplace_back(h, k);
    } else {
        for (const auto& hk : fixedList) // lambda above 1.25 Å: the first 5 only
            reflections.emplace_back(hk[0], hk[1]);
    }
    const int n = ScatteringModel::layerTermCount(nu);
    const double t = std::sqrt(q), a = std::atanh(t);
    double total = 0.0;
    for (const auto& [h, k] : reflections) {
        const double sHk = model->sHK(h, k, lcc);
        const double o = sHk > s
                             ? t / a / (q + 1.0)
                             : (t * (1.0 + q) / a) / ((1.0 - q) * (1.0 - q) + 4.0 * q * sHk * sHk / (s * s));
        double profile = 0.0;
        for (int j = 0; j < n; ++j)
            profile += model->layerLineProfile(j, nu, nu / alpha, lcc, sig1, h, k, s).imag() * (n - j) /
                       std::exp(GammaFunction::logFactorial(j));
        total += ScatteringModel::reflectionWeight(h, k) * o / nu / s * profile;
    }
    return total / (lcc * lcc * 5.196152422706632);
}

void BM_LayerTermHypergeometric(benchmark::State& state)
{
    const double lambda = wavelengths[state.range(0)];
    const double nu = double(state.range(1));
    const std::vector<double> grid = coarseGrid();
    for (auto _ : state) {
        double sum = 0.0;
        for (double s : grid)
            sum += layerTermTermByTerm(nu, s, lambda);
        benchmark::DoNotOptimize(sum);
    }
    setPerPoint(state, grid.size());
}

void wavelengthAndNu(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"lambda_index", "nu"});
    for (int lambda : {0, 1})
        for (int nu : {5, 20})
            b->Args({lambda, nu});
    b->Unit(benchmark::kMicrosecond);
}
} // namespace

BENCHMARK(BM_TotalIntensityCurve)->Apply(wavelengthAndNu);
BENCHMARK(BM_LayerTermLegendre)->Apply(wavelengthAndNu);
BENCHMARK(BM_LayerTermHypergeometric)->Apply(wavelengthAndNu);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    model = std::make_unique<ScatteringModel>(QCoreApplication::applicationDirPath() + "/data");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    model.reset();
    return 0;
}
