// Templates: offering the eight shipped templates, applying the chosen one, and
// going back to its values after manual edits.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "Dialog_chooseTemplate.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "SettingsStorage.h"

#include <QMessageBox>

#include <memory>

void MainWindow::chooseTemplate()
{
    auto* chooser = new Dialog_chooseTemplate(dataCalculations, dataStorage, settingsStorage,
                                              parameterFileAccess, &dataStorage->measuredCurve, nullptr);
    ModalRunner::exec(chooser);
    delete chooser;
    if (dataStorage->chosenTemplate < 1) {
        ui->action_ValuesBackToTemplate->setEnabled(false);
        return;
    }
    applyTemplate(dataStorage->chosenTemplate);
}

void MainWindow::applyTemplate(short number)
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    const QString path = Dialog_chooseTemplate::templatePath(dataStorage->appDir, number);

    // The reader writes as it goes: a file that breaks off part-way would leave a
    // mixture of template and fit. Read into a copy and take it only when whole.
    std::unique_ptr<ParameterSet> read(dataStorage->parameters->clone());
    bool useA = measurement->useA;
    bool useGradient = measurement->useGradient;
    QString name;
    if (!parameterFileAccess->readTemplate(read.get(), &useA, &useGradient, &name, path, dataStorage,
                                           false)) {
        AuxiliaryMethods::showErrorMessage(this, tr("Die Vorlage Nr. %1 konnte nicht gelesen werden.\n"
                                                    "Die aktuellen Werte bleiben unveraendert.")
                                                     .arg(number));
        return;
    }
    for (int row = 0; row < ModelParameter::Count; ++row)
        for (int component = 0; component < ParameterComponent::Count; ++component)
            dataStorage->parameters->set(row, component, read->get(row, component), false);
    updateAllParameterControls();

    if (useGradient != measurement->useGradient) {
        ui->checkBox_optGradient->setChecked(useGradient);
        measurement->useGradient = useGradient;
    }

    if (useA != measurement->useA) {
        if (useA && measurement->corrIntensity) {
            QMessageBox box(
                QMessageBox::Warning, QString(),
                tr("Fuer das gewaehlte Template ist der Absorptionsfaktor\nfuer die Anpassungskurve "
                   "aktiviert. Bei Beibehaltung\nwird die Intensitaetskorrektur der Messwerte "
                   "deaktiviert.\nSoll der Absorptionsfaktor beibehalten werden?"),
                QMessageBox::Yes | QMessageBox::No, this);
            box.setDefaultButton(QMessageBox::No);
            if (ModalRunner::exec(&box) != QMessageBox::Yes)
                useA = false;
        }
        if (useA != measurement->useA) {
            ui->checkBox_optA->setChecked(useA);
            on_checkBox_optA_clicked(useA);
            // Taken with a template, the absorption factor replaces the intensity
            // correction for good: switching it off later does not bring that back.
            if (useA)
                settingsStorage->reCheck_optIntensity = false;
        }
    }
    updateCorrectionOptionsEnabled();

    updateFitForced(true);
    settingsStorage->modified = true;
    ui->action_ValuesBackToTemplate->setEnabled(true);
}

void MainWindow::on_action_ChooseTemplate_triggered()
{
    chooseTemplate();
}

void MainWindow::on_action_ValuesBackToTemplate_triggered()
{
    // Applying marks the fit modified and recomputes; a template that cannot be
    // read changes nothing.
    applyTemplate(dataStorage->chosenTemplate);
}
