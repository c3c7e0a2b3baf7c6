// The file menu: a new fit, opening a parameter file, saving it, saving a template.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AuxiliaryMethods.h"
#include "DataCalculations.h"
#include "DataFileAccess.h"
#include "DataStorage.h"
#include "Deviation.h"
#include "FitSnapshot.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QMessageBox>
#include <QSignalBlocker>

#include <qwt_plot_curve.h>

// Resets the window to an empty fit: the draw and re-check flags are cleared, the program
// parameters return to their defaults, the default parameter values are read, every curve is
// emptied and the fit is marked unmodified.
void MainWindow::on_action_New_triggered()
{
    // A false answer leaves the current fit untouched.
    if (!askSaveCurrentFit())
        return;
    SettingsStorage* s = settingsStorage;
    s->drawFit = false;
    s->drawData = false;
    s->drawDev = false;
    // The re-check flags are cleared so that switching an exclusive option off cannot bring back
    // an option that belonged to the previous fit.
    s->reCheck_buttonShowDeviation = false;
    s->reCheck_optA = false;
    s->reCheck_optIntensity = false;
    dataStorage->programParameters->setDefaults(s->programSettings->adjustAxisIntervals);
    dataStorage->parameterFilePath = QString();

    // When reading fails, the parameter values already in the table stay in place, as the message
    // says.
    if (!readDefaultParameterValues()) {
        AuxiliaryMethods::showErrorMessage(
            this,
            tr("Die Liste der Parameter-Standardwerte \"pars-defaultValues_de.txt\"\nkonnte nicht geladen "
               "werden.\nDie zuvor eingestellten Werte werden daher beibehalten sofern\ndiese nicht durch "
               "Laden einer NGC-Datei ueberschrieben werden."));
    }

    dataStorage->measurementFilePath = QString();
    dataStorage->rawData.clear();
    dataStorage->measuredCurve.clear();
    dataStorage->wholeMeasuredCurve.clear();
    dataStorage->fitCurve.clear();
    // The plot curves get the emptied vectors, so nothing from the old fit stays drawn.
    dataPlotCurve->setSamples(dataStorage->measuredCurve);
    fitPlotCurve->setSamples(dataStorage->fitCurve);

    updateControlsFromState(false);
    deviationWindow->clearPlot();
    dataStorage->chosenTemplate = 0;
    ui->action_ValuesBackToTemplate->setEnabled(false);
    ui->scrollBarControls->setValue(0);
    // This is cleared last because moving the scroll bar above runs
    // on_scrollBarControls_valueChanged, which sets modified to true.
    s->modified = false;
}

void MainWindow::on_action_Open_triggered()
{
    if (!askSaveCurrentFit())
        return;
    SettingsStorage* s = settingsStorage;
    // New starts by calling askSaveCurrentFit again. The flag is cleared first because the user
    // has just answered that question.
    s->modified = false;
    ui->action_New->trigger();

    // The reader writes straight into the fit; a file that breaks off part-way
    // must not leave a mixture of the new fit and the file behind.
    const FitSnapshot beforeReading(dataStorage, s);
    // The result has three cases. Failed restores the snapshot and shows an error, and any result
    // other than Done returns with the fit unmodified.
    const int result = parameterFileAccess->openParameterFileDialog(dataStorage, s);
    if (result == FileDialogResult::Failed) {
        beforeReading.restore(dataStorage, s);
        AuxiliaryMethods::showErrorMessage(this, tr("Laden der Parameter fehlgeschlagen"));
    }
    if (result != FileDialogResult::Done) {
        s->modified = false;
        return;
    }

    updateWindowTitle();
    // The scroll position stored in the file is restored. This fires the scroll bar handler, which
    // marks the fit modified.
    ui->scrollBarControls->setValue(s->scrollBarControls);
    selectWavelengthOfOpenedFit();
    updateAllParameterControls();
    parameterFileAccess->readParameterValues(dataStorage->parameterFilePath, dataStorage);
    updateAllParameterControls();
    // The flag is cleared because the control updates above may have set it.
    s->modified = false;

    // When the user reloads the measurement through the Load button, that load sets the modified
    // flag itself, so the flag is cleared only in the other case.
    const bool reloaded = reloadMeasurementOfOpenedFit();
    updateControlsFromState(false);
    if (!reloaded)
        return; // the load action left the flag as it should be
    s->modified = false;
}

// The fit's wavelength is selected in the list if it is already there. Otherwise it is appended,
// or, when its name cannot be listed, only shown as typed text. Signals stay blocked throughout,
// so no wavelength handler runs.
void MainWindow::selectWavelengthOfOpenedFit()
{
    const Wavelength& wavelength = *dataStorage->programParameters->wavelength;
    // A name the user's list cannot keep (the same rule as for a typed one) stays
    // out of it: the fit still computes with its wavelength, which the box shows
    // as typed text, but the list would write it back changed at close.
    const bool listable = DataFileAccess::canHoldWavelengthName(wavelength.name);
    {
        const QSignalBlocker blocker(ui->comboBox_Wavelengths);
        const int index = AuxiliaryMethods::indexOfWavelength(wavelength, dataStorage->wavelengths);
        // A wavelength already in the list needs no message.
        if (index >= 0) {
            ui->comboBox_Wavelengths->setCurrentIndex(index);
            return;
        }
        if (!listable) {
            ui->comboBox_Wavelengths->setEditText(wavelength.toString());
        } else {
            // The wavelength goes into both dataStorage->wavelengths and the combo box at the end,
            // so combo index and list index stay equal.
            dataStorage->wavelengths.append(wavelength);
            ui->comboBox_Wavelengths->addItem(wavelength.toString());
            ui->comboBox_Wavelengths->setCurrentIndex(ui->comboBox_Wavelengths->count() - 1);
            updateDeleteWavelengthEnabled();
        }
    }
    // The message is shown only after the blocker has been released.
    if (!listable)
        AuxiliaryMethods::showErrorMessage(
            this,
            tr("Die Wellenlaenge \"%1\" der Anpassung wird verwendet,\naber nicht in die Liste der "
               "Wellenlaengen aufgenommen:\nihre Bezeichnung enthaelt ein Zeichen, das die Liste\nnicht "
               "speichern kann.")
                .arg(wavelength.toString()));
}

// True unless the user was asked to load the measured file again and agreed.
bool MainWindow::reloadMeasurementOfOpenedFit()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    // A null path means the fit has no measurement, so there is nothing to load.
    if (dataStorage->measurementFilePath.isNull())
        return true;
    if (dataStorage->readMeasurementFile()) {
        // The raw data are converted with the formats and wavelength that were read from the fit.
        dataCalculations->convertRawData(&dataStorage->rawData, measurement->XFormat, measurement->YFormat,
                                         measurement->wavelength->value);
        return true;
    }
    // The measurement is dropped before the question is asked, so answering No leaves a fit
    // without measured data.
    settingsStorage->drawData = false;
    dataStorage->measurementFilePath = QString();
    QMessageBox box(QMessageBox::Question, QString(),
                    tr("Die zur Anpassung gehoerigen Messwerte wurden nicht gefunden. Moechten Sie diese neu "
                       "laden?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    // Any answer other than Yes, including closing the box, counts as declining.
    if (ModalRunner::exec(&box) != QMessageBox::Yes)
        return true;
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;
    const bool offerTemplates = programSettings->enableChooseTemplate;
    // Template choice is switched off while the Load button runs, because on_buttonLoad_clicked
    // calls chooseTemplate when it is on. The setting is restored afterwards.
    programSettings->enableChooseTemplate = false;
    ui->buttonLoad->click();
    programSettings->enableChooseTemplate = offerTemplates;
    return false;
}

void MainWindow::on_action_Save_triggered()
{
    // A fit that has never been saved goes through Save As.
    if (dataStorage->parameterFilePath.isNull()) {
        ui->action_SaveAs->trigger();
        return;
    }
    // The current scroll position is written with the file, so opening it later restores the
    // position.
    if (parameterFileAccess->writeParameterFile(dataStorage->parameterFilePath, dataStorage, settingsStorage,
                                                ui->scrollBarControls->value()))
        updateWindowTitle();
    else
        AuxiliaryMethods::showErrorMessage(this, tr("Speichern der Parameter fehlgeschlagen"));
}

void MainWindow::on_action_SaveAs_triggered()
{
    if (parameterFileAccess->saveParameterFileDialog(dataStorage, settingsStorage,
                                                     ui->scrollBarControls->value()))
        updateWindowTitle();
    else
        AuxiliaryMethods::showErrorMessage(this, tr("Speichern der Parameter fehlgeschlagen"));
}

void MainWindow::on_action_SaveAsTemplate_triggered()
{
    if (parameterFileAccess->saveTemplateDialog(dataStorage, settingsStorage->programSettings->defaultDir))
        return;
    // Refused for its wavelength, the template was not written at all.
    const Wavelength* wavelength = dataStorage->programParameters->wavelength;
    // When the wavelength has no template curve, nothing was written. Any other failure may have
    // left a partly written file behind.
    if (wavelength && !ParameterFileAccess::hasTemplateCurve(wavelength->value)) {
        AuxiliaryMethods::showErrorMessage(this,
                                           tr("Speichern der Vorlage fehlgeschlagen!\nFuer die Wellenlaenge "
                                              "%1 kann keine Vorlage\nberechnet werden. Es wurde keine "
                                              "Datei geschrieben.")
                                               .arg(wavelength->toString()));
        return;
    }
    AuxiliaryMethods::showErrorMessage(this, tr("Speichern der Vorlage fehlgeschlagen!\nEs wurde eventuell "
                                                "eine fehlerhafte Datei erzeugt,\ndie keinesfalls verwendet "
                                                "werden darf!"));
}
