// Time to open the template chooser (construction up to the moment it can be
// shown) over a measured curve of a well-ordered carbon, Cu Kα, 2θ 15° to 130°:
// with the eight template curves computed at thinning 1 over the measured range,
// and with the stored curves read from the shipped templates.
// Run from the application folder: build/bin/bench_choosetemplate

#include "CrystallineCarbon.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Dialog_chooseTemplate.h"
#include "ParameterFileAccess.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
const double copperKAlpha = 1.5418;
const double radiansPerDegree = 0.017453292519943295;

// The measured crystalline carbon as the main window shows it: (s, log10 counts).
QVector<QPointF> crystallineCarbonCurve()
{
    QVector<QPointF> curve;
    for (const QPointF& point : crystallineCarbon())
        curve << QPointF(2 * std::sin(point.x() / 2 * radiansPerDegree) / copperKAlpha,
                         std::log10(point.y()));
    return curve;
}

void openChooser(benchmark::State& state)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    DataStorage storage(appDir, nullptr);
    SettingsStorage settings(appDir, nullptr);
    DataCalculations calculations(appDir + "/data", nullptr);
    ParameterFileAccess files(&calculations, nullptr);
    storage.loadParameterNames();
    storage.programParameters->setWavelength(new Wavelength(QStringLiteral("Cu Ka"), copperKAlpha));
    storage.programParameters->setDefaults(true);
    storage.measuredCurve = crystallineCarbonCurve();
    settings.programSettings->calcTemplates = state.range(0) != 0;
    if (storage.measuredCurve.isEmpty()) {
        state.SkipWithError("the measured crystalline carbon cannot be read");
        return;
    }

    int points = 0;
    for (auto _ : state) {
        Dialog_chooseTemplate chooser(&calculations, &storage, &settings, &files, &storage.measuredCurve);
        points = 0;
        for (const QVector<QPointF>& curve : storage.templateCurves)
            points += curve.size();
    }
    state.counters["template points"] = points;
    state.counters["measured points"] = storage.measuredCurve.size();
}
} // namespace

BENCHMARK(openChooser)->ArgName("computed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
