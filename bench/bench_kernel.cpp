// The automatic fitting's speed: one evaluation of the kernel's model over the
// points of a fit, and a whole 18-parameter fit of a 1000-point curve through
// KernelSession, our link library and our kernel (launch and transfer included).
//
// The fit target is measured on 2 cores: taskset -c 0,1 build/bin/bench_kernel
// (the kernel uses the cores it is allowed to run on).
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
#include "Wavelength.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
const double lambda = 1.5418;
const int points = 1000;
// A non-graphitic carbon, in ModelParameter order (cno mu beta a3 da3 sig3 u3 eta nu alpha
// sig1 lcc q cN cO dan k const1 const2 g mue_ab p R t).
const double carbon[ModelParameter::Count] = {0.15,   4.0,  1.2,  3.6,   0.25, 0.3, 0.08, 0.85,
                                              6.0,    0.25, 0.06, 1.415, 0.12, 0.0, 0.0,  0.3,
                                              2500.0, 30.0, 0.05, 0.2,   8.0,  0.0, 24.0, 0.1};
const QStringList kernelSymbols = {"cn",    "mu",   "beta", "a3", "da3", "sig3", "u3",     "eta",    "nu",
                                   "alpha", "sig1", "lcc",  "q",  "dan", "k",    "const1", "const2", "gp"};

QString appDir()
{
    return QCoreApplication::applicationDirPath();
}

double sAt(int i)
{
    return 0.1 + i * (1.2 - 0.1) / (points - 1);
}

void modelOverPoints(benchmark::State& state)
{
    kernel::Evaluator evaluator;
    const kernel::ModelFunctions model(appDir() + "/data");
    model.addTo(&evaluator);
    QFile file(appDir() + "/data/fitFunct.txt");
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line))
        evaluator.evaluateInput(line.toStdString());
    evaluator.evaluateInput("lambda=1.541800000;");
    const kernel::ParsedInput parsed =
        kernel::Parser::parse("Log[10,Ifit[0,k,cn,mu,mu/beta,a3-da3,da3,sig3,u3,eta,nu,nu/"
                              "alpha,lcc,sig1,q,0,0,dan,gp,s]+const1]+const2");
    const std::vector<std::string> slotNames = {"cn",  "mu",     "beta",   "a3",   "da3", "sig3", "u3",
                                                "eta", "nu",     "alpha",  "sig1", "lcc", "q",    "dan",
                                                "k",   "const1", "const2", "gp",   "s"};
    const kernel::CompiledExpression compiled(evaluator, *parsed.statements[0], slotNames);
    double values[19];
    for (int p = 0; p < FitParameter::Count; ++p)
        values[p] = carbon[FitParameter::toModelParameter(p)];
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < points; ++i) {
            values[18] = sAt(i);
            sum += compiled.evaluate(values);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("1000 points, one thread");
}
BENCHMARK(modelOverPoints)->Unit(benchmark::kMillisecond);

void eighteenParameterFit(benchmark::State& state)
{
    DataStorage storage(appDir(), nullptr);
    SettingsStorage settings(appDir(), nullptr);
    storage.programParameters->setWavelength(new Wavelength(QStringLiteral("Cu Ka"), lambda));
    storage.programParameters->useGradient = true; // so that g is a fit parameter too
    settings.programSettings->kernelPath = appDir() + QStringLiteral("/brantolkernel");
    for (int p = 0; p < ModelParameter::Count; ++p)
        storage.parameters->set(p, ParameterComponent::val, carbon[p], false);
    DataCalculations calculations(appDir() + QStringLiteral("/data"), nullptr);
    for (int i = 0; i < points; ++i)
        storage.measuredCurve.append(
            QPointF(sAt(i), calculations.modelValue(storage.parameters, sAt(i), lambda, false, 0.1, true,
                                                    false, 24.0, 0.25, 2.0, false, 0.0)));
    AutoFitStep step;
    step.name = QStringLiteral("all");
    for (int p = 0; p < FitParameter::Count; ++p) {
        const double v = carbon[FitParameter::toModelParameter(p)];
        const double width = 0.5 * std::max(std::fabs(v), 0.1);
        step.entries[p] = AutoFitStepEntry{true, v - width, v + width, true, true};
    }
    AutoFitSequence sequence;
    sequence.steps << step;
    sequence.numberOfSteps = 1;

    bool succeeded = true;
    for (auto _ : state) {
        ParameterSetAutoFit* values = storage.parameters->toAutoFitValues();
        for (int p = 0; p < FitParameter::Count; ++p) // 10 % off
            values->set(p, values->get(p) == 0.0 ? 0.01 : values->get(p) * 1.1);
        QStringList symbols = kernelSymbols;
        KernelSession session(&storage, &settings, 1);
        succeeded = succeeded && session.runAutoFit(values, &sequence, 0, &symbols, 0.0, 0.0, 0.0).succeeded;
        delete values;
    }
    state.SetLabel(succeeded ? "1000 points, launch and transfer included" : "FIT FAILED");
}
BENCHMARK(eighteenParameterFit)->Unit(benchmark::kMillisecond)->Iterations(3);

// The program appends every measured point to its list with Insert[list, point, -1]: the
// appends must cost the same however long the list is (amortised), not copy the list each time.
void insertAppend(benchmark::State& state)
{
    const int appends = int(state.range(0));
    for (auto _ : state) {
        kernel::Evaluator evaluator;
        evaluator.evaluateInput("logProbecs={};");
        for (int i = 0; i < appends; ++i)
            evaluator.evaluateInput(QStringLiteral("logProbecs=Insert[logProbecs,{%1,%2},-1];")
                                        .arg(i * 0.001, 0, 'f', 12)
                                        .arg(i * 0.5, 0, 'f', 12)
                                        .toStdString());
    }
    state.SetComplexityN(appends);
}
BENCHMARK(insertAppend)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
