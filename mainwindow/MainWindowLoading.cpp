// Loading a measured curve: read, ask its formats, convert to 2θ and linear
// intensity, show it and recompute.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AuxiliaryMethods.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Dialog_FileConversion.h"
#include "ModalRunner.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <algorithm>
#include <cmath>

namespace {
// A converted point that can be drawn: 2θ and intensity both finite.
bool hasFinitePoint(const QVector<QPointF>& converted)
{
    return std::any_of(converted.begin(), converted.end(), [](const QPointF& point) {
        return std::isfinite(point.x()) && std::isfinite(point.y());
    });
}
} // namespace

void MainWindow::on_buttonLoad_clicked()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;

    // The reader keeps the points it had when a file cannot be read, but takes
    // the chosen path at once: put the loaded measurement's path back, so that
    // the fit still names the file its curve came from.
    const QString previousPath = dataStorage->measurementFilePath;
    const QVector<QPointF> previousRawData = dataStorage->rawData;
    const int previousXFormat = measurement->XFormat;
    const int previousYFormat = measurement->YFormat;
    const bool previousModified = settingsStorage->modified;
    const int result = dataStorage->openMeasurementFileDialog(programSettings->defaultDir);
    if (result == FileDialogResult::Cancelled)
        return;
    if (result == FileDialogResult::Failed) {
        dataStorage->measurementFilePath = previousPath;
        AuxiliaryMethods::showErrorMessage(this, tr("Laden der Messwerte fehlgeschlagen"));
        return;
    }

    settingsStorage->modified = true;
    auto* formatDialog = new Dialog_FileConversion(nullptr);
    ModalRunner::exec(formatDialog);
    measurement->XFormat = formatDialog->getXFormat();
    measurement->YFormat = formatDialog->getYFormat();
    delete formatDialog;

    dataCalculations->convertRawData(&dataStorage->rawData, measurement->XFormat, measurement->YFormat,
                                     measurement->wavelength->value);
    // Numbers read in the wrong format (linear counts taken as log10 give 10^3410)
    // leave nothing to draw: that is a failed load, like a file without points,
    // and the measurement loaded before stays.
    if (!hasFinitePoint(dataStorage->rawData)) {
        dataStorage->rawData = previousRawData;
        dataStorage->measurementFilePath = previousPath;
        measurement->XFormat = previousXFormat;
        measurement->YFormat = previousYFormat;
        settingsStorage->modified = previousModified;
        AuxiliaryMethods::showErrorMessage(this, tr("Laden der Messwerte fehlgeschlagen"));
        return;
    }
    settingsStorage->drawData = true;
    ui->buttonDrawData->setChecked(true);
    updateFitForced(true);
    if (programSettings->enableChooseTemplate)
        chooseTemplate();
    updateDeviationState();
    ui->buttonLoad->setText(loadButtonText());
}
