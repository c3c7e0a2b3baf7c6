// The main window's side of the automatic fitting: opening the window, locking
// and freeing the controls a fit must not change, showing and taking over the
// fitted results, and letting the window go when it has closed.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AutoFitSettings.h"
#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "Deviation.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"

namespace {
// The controls a fit must not change: the measurement, the curves shown and the
// parameters that are never fitted. The fitted rows stay enabled.
QList<QWidget*> controlsLockedForAutoFit(Ui::MainWindow* ui)
{
    return {ui->menuBar,
            ui->buttonLoad,
            ui->buttonDrawAll,
            ui->buttonDrawData,
            ui->buttonDrawFit,
            ui->buttonAutoFit,
            ui->groupBoxParSettings,
            ui->widget_cN,
            ui->widget_cO,
            ui->widget_mue_ab,
            ui->widget_p,
            ui->widget_R,
            ui->widget_t};
}
} // namespace

void MainWindow::on_buttonAutoFit_clicked()
{
    if (!(settingsStorage->drawData && settingsStorage->drawFit)) {
        ui->buttonAutoFit->setChecked(false);
        AuxiliaryMethods::showErrorMessage(this, tr("Die automatische Anpassung ist nur moeglich,\n"
                                                    "wenn sowohl die Messwerte als auch die\n"
                                                    "Anpassung dargestellt werden!"));
        return;
    }
    ui->buttonAutoFit->setChecked(true);
    for (QWidget* control : controlsLockedForAutoFit(ui))
        control->setEnabled(false);
    autoFitSettings = new AutoFitSettings(dataStorage, settingsStorage, parameterFileAccess, nullptr);
    connect(autoFitSettings, &AutoFitSettings::resultsShown, this, &MainWindow::displayAutoFitResults);
    connect(autoFitSettings, &AutoFitSettings::resultsTakenOver, this, &MainWindow::takeOverAutoFitResults);
    connect(autoFitSettings, &AutoFitSettings::closed, this, &MainWindow::onAutoFitSettingsClosed);
    autoFitSettings->show();
}

void MainWindow::displayAutoFitResults(bool display)
{
    ui->groupBoxControls->setEnabled(!display);
    ui->buttonUpdateFit->setEnabled(!display && !settingsStorage->programSettings->autoUpdateFit);
    deviationWindow->setFollowChangesDisabled(display);
    // The curves come from the set the automatic-fitting window has chosen.
    updateFitForced(true);
    if (settingsStorage->drawDev && !dataStorage->programParameters->devFollowChanges)
        deviationWindow->updatePlot();
}

void MainWindow::takeOverAutoFitResults()
{
    // When the take-over comes from the window's own close handling, the window
    // is closing already and this request does nothing more.
    if (autoFitSettings)
        autoFitSettings->close();
    updateAllParameterControls();
    updateFitForced(true);
    if (settingsStorage->drawDev && !dataStorage->programParameters->devFollowChanges)
        deviationWindow->updatePlot();
    settingsStorage->modified = true;
}

void MainWindow::onAutoFitSettingsClosed()
{
    if (autoFitSettings) {
        // The window's handlers may still be on the call stack: it goes once
        // control is back in the event loop, and is forgotten now. The button
        // opens a new window at once; the closed one frees only its own sets.
        closedAutoFitSettings.removeAll(nullptr);
        closedAutoFitSettings.append(autoFitSettings);
        autoFitSettings->deleteLater();
        autoFitSettings = nullptr;
    }
    for (QWidget* control : controlsLockedForAutoFit(ui))
        control->setEnabled(true);
    ui->buttonAutoFit->setChecked(false);
    // Absorption, slope and correction rows follow the options again.
    updateCorrectionOptionsEnabled();
}
