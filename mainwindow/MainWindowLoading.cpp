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

void MainWindow::on_buttonLoad_clicked()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;

    // The reader keeps the points it had when a file cannot be read, but takes
    // the chosen path at once: put the loaded measurement's path back, so that
    // the fit still names the file its curve came from.
    const QString previousPath = dataStorage->measurementFilePath;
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
    settingsStorage->drawData = true;
    ui->buttonDrawData->setChecked(true);
    updateFitForced(true);
    if (programSettings->enableChooseTemplate)
        chooseTemplate();
    updateDeviationState();
    ui->buttonLoad->setText(loadButtonText());
}
