// Writes a measured curve as a diffractometer would record it for a
// non-graphitic carbon: 2θ in degrees against counts, from the program's own
// scattering model with Poisson counting noise (fixed seed, so the file is
// reproducible). Usage: make_noisy_carbon_measurement <data folder> <output file>
// Built and run by make_noisy_carbon_measurement.sh.

#include "DataCalculations.h"
#include "ModelParameter.h"
#include "ParameterSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <random>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <output file>\n", argv[0]);
        return 2;
    }
    using namespace ModelParameter;
    const double lambda = 1.5418; // Cu Kα, Å
    const double radiansPerDegree = 0.017453292519943295;

    ParameterSet table(nullptr);
    const struct
    {
        int parameter;
        double value;
    } carbon[] = {{cno, 0.1},   {mu, 3},     {beta, 0.75}, {a3, 3.44},   {da3, 0.2},  {sig3, 0.1},
                  {u3, 0.05},   {eta, 1},    {nu, 10},     {alpha, 0.5}, {sig1, 0.05}, {lcc, 1.42},
                  {q, 0.1},     {cN, 0},     {cO, 0},      {dan, 0},     {k, 200},  {const1, 0},
                  {const2, 0},  {g, 0},      {mue_ab, 0},  {p, 0},       {R, 0},      {t, 0}};
    for (const auto& entry : carbon)
        table.set(entry.parameter, ParameterComponent::val, entry.value, false);

    DataCalculations calculations(QString::fromLocal8Bit(argv[1]), nullptr);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream out(&file);
    out << "2theta\tcounts\n";
    std::mt19937 generator(20261214);
    // 10° to 130° in steps of 0.05°, as a step scan records it.
    for (int step = 0; step <= 2400; ++step) {
        const double twoTheta = 10.0 + 0.05 * step;
        const double s = 2 * std::sin(twoTheta / 2 * radiansPerDegree) / lambda;
        const double expected = std::pow(
            10.0, calculations.modelValue(&table, s, lambda, false, 0.1, false, false, 24, 0.5, 0.7, false, 0.002));
        std::poisson_distribution<long> counts(expected);
        out << QString::number(twoTheta, 'f', 2) << "\t" << counts(generator) << "\n";
    }
    return 0;
}
