// Time of one recomputation and replot of the main window (MainWindow::updateFit)
// with a measured curve and the model curve shown, on an offscreen window.
// Arguments: thinning factor, wavelength in units of 0.0001 Å.
// Run from the application folder: build/bin/bench_mainwindow

#include "CrystallineCarbon.h"
#include "DataStorage.h"
#include "GuiBenchmark.h"
#include "MainWindow.h"
#include "MainWindowForm.h"
#include "ModalRunner.h"
#include "ProgramParameterSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Freed in main while the application object still exists: a widget destroyed
// after it (as a function-local static would be) crashes at exit.
std::unique_ptr<MainWindow> instance;

MainWindow& window()
{
    if (!instance) {
        ModalRunner::setHandler([](QDialog*) { return 0; });
        instance.reset(new MainWindow);
        ModalRunner::setHandler({});
        instance->document()->rawData = crystallineCarbon();
        instance->document()->measurementFilePath = "crystalline_carbon.dat";
        instance->settings()->drawData = true;
        instance->settings()->drawFit = true;
        instance->show();
    }
    return *instance;
}

void updateFit(benchmark::State& state)
{
    MainWindow& w = window();
    if (w.document()->rawData.isEmpty()) {
        state.SkipWithError("the measured crystalline carbon cannot be read");
        return;
    }
    const double lambda = state.range(1) / 10000.0;
    ProgramParameterSet* measurement = w.document()->programParameters;
    measurement->setWavelength(new Wavelength(QString(), lambda));
    measurement->plotMinX = 0.01;
    measurement->plotMaxX = ProgramParameterSet::defaultPlotMaxX(lambda);
    {
        const QSignalBlocker blocker(w.form()->spinBoxThinningFactor);
        w.form()->spinBoxThinningFactor->setValue(int(state.range(0)));
    }
    w.updateFit(true);
    for (auto _ : state)
        w.updateFit(true);
    state.counters["model points"] = w.document()->fitCurve.size();
    state.counters["measured points"] = w.document()->measuredCurve.size();
}
} // namespace

BENCHMARK(updateFit)
    ->ArgNames({"thinning", "lambda_e4"})
    ->Args({1, 15418})
    ->Args({10, 15418})
    ->Args({1, 7107})
    ->Args({10, 7107})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runGuiBenchmarks(argc, argv, [] { instance.reset(); });
}
