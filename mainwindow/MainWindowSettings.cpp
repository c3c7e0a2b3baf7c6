// The settings dialog: the program settings edited, and the new look taken
// over at once by the load button, the title and both plots.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "DataStorage.h"
#include "Deviation.h"
#include "Dialog_Preferences.h"
#include "ModalRunner.h"
#include "SettingsStorage.h"

void MainWindow::on_action_Settings_triggered()
{
    auto* dialog = new Dialog_Preferences(settingsStorage->programSettings, nullptr);
    if (ModalRunner::exec(dialog) == QDialog::Accepted) {
        // The dialog has written the accepted settings; the settings file is written on closing.
        if (!dataStorage->measurementFilePath.isNull())
            ui->buttonLoad->setText(loadButtonText());
        updateWindowTitle();
        restyleAndReattachCurves();
        deviationWindow->applyCurveSettings();
    }
    delete dialog;
}
