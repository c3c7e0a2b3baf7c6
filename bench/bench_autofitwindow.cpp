// The automatic-fitting window's run of the shipped three-step sequence for a
// non-graphitic carbon on a 1000-point curve with counting noise, started with
// the window's own button: kernel launch, transfer of the points and the three
// fits included. Target: under 3 s on 2 cores:
//
//     taskset -c 0,1 build/bin/bench_autofitwindow
#include "AutoFitSequence.h"
#include "AutoFitSettings.h"
#include "AutoFitSettingsForm.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "GuiBenchmark.h"
#include "ModalRunner.h"
#include "ModelParameter.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QMessageBox>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {
const double lambda = 1.5418;
const int points = 1000;
const char* const carbonSequence = "nichtgraphitischer Kohlenstoff / non-graphitic carbon";

void shippedSequenceFromTheWindow(benchmark::State& state)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    DataStorage storage(appDir, nullptr);
    SettingsStorage settings(appDir, nullptr);
    storage.loadParameterNames();
    storage.loadAutoFitParameterNames();
    storage.loadDefaultParameterValues(storage.parameters);
    storage.programParameters->setWavelength(new Wavelength(QStringLiteral("Cu Ka"), lambda));
    settings.programSettings->kernelPath = appDir + QStringLiteral("/brantolkernel");

    // The shipped default values are the truth; the scale and the structure start off it.
    DataCalculations calculations(appDir + QStringLiteral("/data"), nullptr);
    std::mt19937 random(20261214);
    for (int i = 0; i < points; ++i) {
        const double s = 0.12 + i * (1.15 - 0.12) / (points - 1);
        const double expected =
            std::pow(10.0, calculations.modelValue(storage.parameters, s, lambda, false, 0.1, false, false,
                                                   24.0, 0.25, 2.0, false, 0.002));
        std::poisson_distribution<long> counts(expected);
        storage.measuredCurve.append(QPointF(s, std::log10(double(counts(random)))));
    }
    for (int p : {ModelParameter::mu, ModelParameter::a3, ModelParameter::sig3, ModelParameter::alpha,
                  ModelParameter::cno})
        storage.parameters->set(p, ParameterComponent::val,
                                storage.parameters->get(p, ParameterComponent::val) * 1.02, false);
    storage.parameters->set(ModelParameter::k, ParameterComponent::val, 1300.0, false);

    ParameterFileAccess files(nullptr, nullptr);
    int messages = 0;
    ModalRunner::setHandler([&messages](QDialog*) {
        ++messages;
        return int(QMessageBox::Ok);
    });
    AutoFitSettings window(&storage, &settings, &files);
    Ui::AutoFitSettings* ui = window.form();
    ui->comboBox_AutoFitSequences->setCurrentIndex(
        ui->comboBox_AutoFitSequences->findText(QString::fromUtf8(carbonSequence)));
    for (auto _ : state) {
        ui->buttonTakeOverValues->click(); // the same start for every run
        ui->buttonDoAutoFit->click();
    }
    ModalRunner::setHandler({});
    const bool fitted = window.resultsAvailable && messages == 0 &&
                        window.currentSequence()->name == QString::fromUtf8(carbonSequence);
    state.SetLabel(fitted ? "3 steps, 1000 points, launch and transfer included" : "RUN FAILED");
}
BENCHMARK(shippedSequenceFromTheWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    return runGuiBenchmarks(argc, argv);
}
