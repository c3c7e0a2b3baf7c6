// The measurement geometry, the options of the model curve, the corrections of
// the measured data and the plot ranges of the main window. Every edit goes
// straight into the fit's ProgramParameterSet; a refused value shows no message
// and the field shows the stored value again.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "Deviation.h"
#include "ProgramParameterSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

namespace {
// The s range starts no lower than this (1/Å); the log10 y range no lower than 0.
const double smallestPlotS = 0.01;
// The lowest value the minimum Y limit is raised to.
const double smallestPlotY = 0.0;
// The number of decimals shown in the X and Y range fields.
const int xRangeDecimals = 5;
const int yRangeDecimals = 3;

// Zero is accepted.
bool notNegative(double v)
{
    return v >= 0.0;
}

// Both ends are excluded: 90 is refused and 89.999 is accepted.
bool openAngle(double v)
{
    return v > 0.0 && v < 90.0;
}

// The number typed into a field, rounded to the shown decimals. Text such as
// "1e999" passes the number check but has no finite value: it counts as no number.
bool readTypedNumber(const QLineEdit* field, int decimals, double& v)
{
    QString text = field->text();
    if (!AuxiliaryMethods::isDecimalNumber(text))
        return false;
    v = AuxiliaryMethods::roundToDecimals(text.toDouble(), static_cast<short>(decimals));
    return std::isfinite(v);
}
} // namespace

// --- options ---------------------------------------------------------------------

void MainWindow::optionChanged()
{
    // The enabled state of the correction controls is updated before the fit is recomputed.
    updateCorrectionOptionsEnabled();
    settingsStorage->modified = true;
    updateFit(true);
}

void MainWindow::on_checkBox_optQ_clicked(bool on)
{
    dataStorage->programParameters->useQ = on;
    optionChanged();
}

void MainWindow::on_checkBox_optA_clicked(bool on)
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    setExclusiveOption(on, measurement->useA, settingsStorage->reCheck_optA, ui->checkBox_optIntensity,
                       measurement->corrIntensity, settingsStorage->reCheck_optIntensity);
}

void MainWindow::on_checkBox_optIntensity_clicked(bool on)
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    setExclusiveOption(on, measurement->corrIntensity, settingsStorage->reCheck_optIntensity, ui->checkBox_optA,
                       measurement->useA, settingsStorage->reCheck_optA);
}

// The absorption factor of the model and the intensity correction of the data
// describe the same effect: only one of them is on. Switching one on switches
// the other off and remembers it; switching it off again brings the other back.
void MainWindow::setExclusiveOption(bool on, bool& option, bool& reCheckOption, QCheckBox* otherBox,
                                    bool& otherOption, bool& reCheckOther)
{
    // Example: switching A on while Intensity is checked sets reCheck_optIntensity and unchecks
    // Intensity. Switching A off later checks Intensity again. setChecked does not emit clicked,
    // so the other box's handler does not run.
    option = on;
    if (on) {
        reCheckOther = otherBox->isChecked();
        if (reCheckOther) {
            otherOption = false;
            otherBox->setChecked(false);
        }
    } else if (reCheckOther) {
        otherOption = true;
        otherBox->setChecked(true);
        // This option's re-check flag is cleared, so switching the other option off later does not
        // bring this one back.
        reCheckOption = false;
    }
    optionChanged();
}

void MainWindow::on_checkBox_optGradient_clicked(bool on)
{
    dataStorage->programParameters->useGradient = on;
    optionChanged();
}

void MainWindow::on_checkBox_optCorrAutoColl_clicked(bool on)
{
    dataStorage->programParameters->useCorrAutoColl = on;
    optionChanged();
}

void MainWindow::on_checkBox_optPosition_clicked(bool on)
{
    dataStorage->programParameters->corrPosition = on;
    optionChanged();
}

void MainWindow::on_comboBox_Position_currentIndexChanged(int index)
{
    dataStorage->programParameters->corrPositionMethod = index;
    optionChanged();
}

void MainWindow::on_comboBox_Intensity_currentIndexChanged(int index)
{
    dataStorage->programParameters->corrIntensityMethod = index;
    optionChanged();
}

// --- measurement geometry --------------------------------------------------------------

void MainWindow::editGeometryField(QLineEdit* field, double& stored, int decimals, bool (*accepts)(double))
{
    const QSignalBlocker blocker(field);
    // The fit is marked modified even when the typed value is refused.
    settingsStorage->modified = true;
    double v = 0.0;
    // A refused value, such as an angle of 90, leaves the stored value unchanged. The field then
    // shows the stored value at the field's decimals.
    if (readTypedNumber(field, decimals, v) && accepts(v))
        stored = v;
    field->setText(QString::number(stored, 'f', decimals));
    updateFit(true);
}

void MainWindow::on_r_editingFinished()
{
    editGeometryField(ui->r, dataStorage->programParameters->diffractometerRadius, 4, notNegative);
}

void MainWindow::on_d_editingFinished()
{
    editGeometryField(ui->d, dataStorage->programParameters->sampleThickness, 4, notNegative);
}

void MainWindow::on_b_editingFinished()
{
    editGeometryField(ui->b, dataStorage->programParameters->passBand, 5, notNegative);
}

void MainWindow::on_divergenceAngle_editingFinished()
{
    editGeometryField(ui->divergenceAngle, dataStorage->programParameters->divergenceAngle, 3, openAngle);
}

void MainWindow::on_irradiatedLength_editingFinished()
{
    editGeometryField(ui->irradiatedLength, dataStorage->programParameters->irradiatedLength, 4, notNegative);
}

// --- plot ranges -------------------------------------------------------------------

bool MainWindow::readPlotLimit(QLineEdit* field, int decimals, double stored, double& v)
{
    // The fit is marked modified even on refusal. A value equal to the stored limit counts as no
    // change, so nothing is redrawn.
    settingsStorage->modified = true;
    return readTypedNumber(field, decimals, v) && v != stored;
}

void MainWindow::on_plot_minX_editingFinished()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    double v = 0.0;
    // Example: with a maximum of 0.5, a typed 0.001 is accepted because it is below the maximum,
    // then raised to 0.01.
    if (readPlotLimit(ui->plot_minX, xRangeDecimals, measurement->plotMinX, v) && v < measurement->plotMaxX) {
        measurement->plotMinX = qMax(v, smallestPlotS);
        ui->plot->setAxisScale(QwtPlot::xBottom, measurement->plotMinX, measurement->plotMaxX, 0);
        updateFit(true);
        deviationWindow->adoptXInterval();
    }
    ui->plot_minX->setText(QString::number(measurement->plotMinX, 'f', xRangeDecimals));
}

void MainWindow::on_plot_maxX_editingFinished()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    double v = 0.0;
    if (readPlotLimit(ui->plot_maxX, xRangeDecimals, measurement->plotMaxX, v) && v > measurement->plotMinX) {
        // The upper limit depends on the wavelength, and larger typed values are lowered to it.
        const double limit = ProgramParameterSet::defaultPlotMaxX(measurement->wavelength->value);
        measurement->plotMaxX = qMin(v, limit);
        ui->plot->setAxisScale(QwtPlot::xBottom, measurement->plotMinX, measurement->plotMaxX, 0);
        deviationWindow->adoptXInterval();
        updateFit(true);
    }
    ui->plot_maxX->setText(QString::number(measurement->plotMaxX, 'f', xRangeDecimals));
}

void MainWindow::applyManualYRange()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    // A typed Y limit switches autoscaling off in both the checkbox and the stored flag. The axis
    // then takes the stored limits.
    ui->checkBox_Autoscale->setChecked(false);
    measurement->autoscaleYAxis = false;
    ui->plot->setAxisAutoScale(QwtPlot::yLeft, false);
    ui->plot->setAxisScale(QwtPlot::yLeft, measurement->plotMinY, measurement->plotMaxY, 0);
    updateFit(true);
}

void MainWindow::on_plot_minY_editingFinished()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    double v = 0.0;
    if (readPlotLimit(ui->plot_minY, yRangeDecimals, measurement->plotMinY, v) && v < measurement->plotMaxY) {
        // Example: with a maximum of 3, a typed -1 is raised to 0.
        measurement->plotMinY = qMax(v, smallestPlotY);
        applyManualYRange();
    }
    ui->plot_minY->setText(QString::number(measurement->plotMinY, 'f', yRangeDecimals));
}

void MainWindow::on_plot_maxY_editingFinished()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    double v = 0.0;
    if (readPlotLimit(ui->plot_maxY, yRangeDecimals, measurement->plotMaxY, v) && v > measurement->plotMinY) {
        // Unlike the minimum, the maximum has no floor; it only has to be above the minimum.
        measurement->plotMaxY = v;
        applyManualYRange();
    }
    ui->plot_maxY->setText(QString::number(measurement->plotMaxY, 'f', yRangeDecimals));
}
