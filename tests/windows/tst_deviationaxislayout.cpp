/*
 * Checks that the left axis of the Deviation window's QwtPlot widens enough for its labels and
 * title after the model changes while the window is hidden. init builds the settings, storage and
 * calculation objects, then loads the parameter names and default values. It reads the measured
 * fixture curve into storage and creates the Deviation on these objects; cleanup deletes them
 * again and clears the ModalRunner handler. The test shows the window and records the axis width,
 * then weakens the model while hidden and shows it again. It runs twice: once recomputing with
 * updatePlot while hidden, and once leaving the recompute to the show.
 */
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Deviation.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QDialog>
#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_scale_widget.h>

#include <cmath>

namespace {
const double copperKAlpha = 1.5418; // Å, the wavelength the fixture was measured with
// Degrees to radians: π/180 written out.
const double radiansPerDegree = 0.017453292519943295;

// A measured graphitic carbon (Cu Kα) as (s in 1/Å, log10 counts).
QVector<QPointF> readCrystallineCarbon()
{
    QVector<QPointF> curve;
    QFile file(QStringLiteral(TESTDATA_DIR) + "/windows/crystalline_carbon_2theta_counts_every_50th.dat");
    // An unreadable fixture yields an empty curve, which the QVERIFY in init then turns into a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return curve;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(',');
        // Lines without exactly one comma, such as blank lines, are skipped.
        if (parts.size() != 2)
            continue;
        const double twoTheta = parts.at(0).trimmed().toDouble();
        const double counts = parts.at(1).trimmed().toDouble();
        // Scattering vector s = 2·sin(θ)/λ with θ half the read angle; for example 2θ = 26° gives
        // sin 13° ≈ 0.2250, so s ≈ 0.4499 / 1.5418 ≈ 0.292 1/Å.
        const double s = 2 * std::sin(twoTheta / 2 * radiansPerDegree) / copperKAlpha;
        curve.append(QPointF(s, std::log10(counts)));
    }
    return curve;
}
} // namespace

// The deviation's y axis is scaled to the curve; its labels and title must get the room
// they need also when the curve changed while the window was hidden.
class TestDeviationAxisLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftAxisMakesRoomForLabelsChangedWhileHidden_data();
    void leftAxisMakesRoomForLabelsChangedWhileHidden();

private:
    // The plot is looked up by object name on every call, so it is null if the Deviation has no
    // child named "plot".
    QwtPlot* plot() { return deviation->findChild<QwtPlot*>("plot"); }

    SettingsStorage* settings = nullptr;
    DataStorage* storage = nullptr;
    DataCalculations* calculations = nullptr;
    Deviation* deviation = nullptr;
};

void TestDeviationAxisLayout::init()
{
    // Every dialog run through ModalRunner is answered at once as rejected, so setup never waits
    // on one.
    ModalRunner::setHandler([](QDialog*) { return int(QDialog::Rejected); });
    const QString appDir = QCoreApplication::applicationDirPath();
    settings = new SettingsStorage(appDir, nullptr);
    storage = new DataStorage(appDir, nullptr);
    calculations = new DataCalculations(appDir + "/data", nullptr);
    // The program wavelength is set to the fixture's, so the program's s values match those
    // computed in readCrystallineCarbon.
    storage->programParameters->setWavelength(new Wavelength("Cu Ka", copperKAlpha));
    storage->programParameters->setDefaults(true);
    // A failed QVERIFY in init ends init, and the test function for that row is not run.
    QVERIFY(storage->loadParameterNames());
    QVERIFY(storage->loadDefaultParameterValues(storage->parameters));
    storage->measuredCurve = readCrystallineCarbon();
    QVERIFY(!storage->measuredCurve.isEmpty());
    deviation = new Deviation(nullptr, calculations, storage, settings, nullptr);
}

void TestDeviationAxisLayout::cleanup()
{
    delete deviation;
    deviation = nullptr;
    delete settings->deviationSize;
    delete calculations;
    delete storage;
    delete settings;
    // The handler is reset so that later tests do not inherit the rejecting one.
    ModalRunner::setHandler(nullptr);
}

void TestDeviationAxisLayout::leftAxisMakesRoomForLabelsChangedWhileHidden_data()
{
    QTest::addColumn<bool>("recomputedWhileHidden");
    QTest::newRow("recomputed by the show") << false;
    QTest::newRow("recomputed while hidden, as when following the main window") << true;
}

void TestDeviationAxisLayout::leftAxisMakesRoomForLabelsChangedWhileHidden()
{
    QFETCH(bool, recomputedWhileHidden);
    // The shipped defaults over the fixture: deviations of some ten percent, labels like "-40".
    deviation->show();
    QVERIFY(QTest::qWaitForWindowExposed(deviation));
    // Pending layout events are handled before the widths are read.
    QCoreApplication::processEvents();
    QwtScaleWidget* axis = plot()->axisWidget(QwtPlot::yLeft);
    const int narrowWidth = axis->width();
    // Before the change, the axis is exactly as wide as Qwt computes it needs for its present
    // height, font and labels.
    QCOMPARE(narrowWidth, axis->dimForLength(axis->height(), axis->font()));

    deviation->hide();
    // A model ten thousand times too weak: deviations of thousands of percent, much wider labels.
    const double k = storage->parameters->get(ModelParameter::k, ParameterComponent::val);
    // Scaling k by 1e-4 makes the deviations large, so the tick labels grow by several digits.
    storage->parameters->set(ModelParameter::k, ParameterComponent::val, 1e-4 * k, false);
    if (recomputedWhileHidden)
        deviation->updatePlot();
    deviation->show();
    QVERIFY(QTest::qWaitForWindowExposed(deviation));
    QCoreApplication::processEvents();

    // The width needed is computed after the second show, from the labels the axis now carries.
    const int needed = axis->dimForLength(axis->height(), axis->font());
    // Without wider labels, the width check below would pass without testing anything.
    QVERIFY2(needed > narrowWidth, "the labels did not get wider");
    QVERIFY2(
        axis->width() >= needed,
        qPrintable(QString("axis %1 wide, its labels and title need %2").arg(axis->width()).arg(needed)));
}

QTEST_MAIN(TestDeviationAxisLayout)
#include "tst_deviationaxislayout.moc"
