// The wavelength box and its list buttons. The box holds one item per entry of
// the document's wavelength list, in the same order.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AuxiliaryMethods.h"
#include "DataFileAccess.h"
#include "DataStorage.h"
#include "ProgramParameterSet.h"
#include "Wavelength.h"

#include <memory>

namespace {
// A wavelength typed into the box, or null when the text is none. A name that
// the user's wavelength list cannot keep as it is counts as malformed too.
std::unique_ptr<Wavelength> typedWavelength(const QString& text)
{
    std::unique_ptr<Wavelength> typed(AuxiliaryMethods::parseWavelength(text));
    if (typed && !DataFileAccess::canHoldWavelengthName(typed->name))
        typed.reset();
    return typed;
}
} // namespace

void MainWindow::updateDeleteWavelengthEnabled()
{
    ui->buttonDeleteWavelength->setEnabled(dataStorage->wavelengths.size() > 1);
}

void MainWindow::on_comboBox_Wavelengths_editTextChanged(const QString& text)
{
    Wavelength* wavelength = AuxiliaryMethods::parseWavelength(text);
    if (!wavelength)
        return;
    ProgramParameterSet* measurement = dataStorage->programParameters;
    measurement->setWavelength(wavelength);
    // The s range follows the wavelength: up to 2θ = 140°.
    measurement->plotMinX = 0.01;
    measurement->plotMaxX = ProgramParameterSet::defaultPlotMaxX(wavelength->value);
    ui->plot_minX->setText(QString::number(measurement->plotMinX, 'f', 5));
    ui->plot_maxX->setText(QString::number(measurement->plotMaxX, 'f', 5));
    ui->plot->setAxisScale(QwtPlot::xBottom, measurement->plotMinX, measurement->plotMaxX, 0);
    updateFit(true);
}

void MainWindow::on_buttonInsertWavelength_clicked()
{
    std::unique_ptr<Wavelength> typed = typedWavelength(ui->comboBox_Wavelengths->currentText());
    if (!typed) {
        AuxiliaryMethods::showErrorMessage(
            this, tr("Ungueltiges Eingabeformat!\nDie Wellenlaenge wurde\nnicht hinzugefuegt."));
        return;
    }
    if (AuxiliaryMethods::indexOfWavelength(*typed, dataStorage->wavelengths) != -1) {
        AuxiliaryMethods::showErrorMessage(this,
                                           tr("Die hinzuzufuegende Wellenlaenge\nist bereits vorhanden!"));
        return;
    }
    dataStorage->wavelengths.append(*typed);
    ui->comboBox_Wavelengths->addItem(typed->toString());
    ui->comboBox_Wavelengths->setCurrentIndex(ui->comboBox_Wavelengths->count() - 1);
    updateDeleteWavelengthEnabled();
}

void MainWindow::on_buttonSaveWavelength_clicked()
{
    const int index = ui->comboBox_Wavelengths->currentIndex();
    // Nothing selected (the list is empty): there is no entry to overwrite.
    if (index < 0 || index >= dataStorage->wavelengths.size())
        return;
    std::unique_ptr<Wavelength> typed = typedWavelength(ui->comboBox_Wavelengths->currentText());
    if (!typed) {
        AuxiliaryMethods::showErrorMessage(
            this, tr("Ungueltiges Eingabeformat!\nDie Wellenlaenge wurde\nnicht gespeichert."));
        return;
    }
    if (AuxiliaryMethods::indexOfWavelength(*typed, dataStorage->wavelengths) != -1) {
        AuxiliaryMethods::showErrorMessage(this,
                                           tr("Die zu speichernde Wellenlaenge\nist bereits vorhanden!"));
        return;
    }
    dataStorage->wavelengths[index] = *typed;
    fillWavelengthComboBox(index);
}

void MainWindow::on_buttonDeleteWavelength_clicked()
{
    const int index = ui->comboBox_Wavelengths->currentIndex();
    if (index < 0 || index >= dataStorage->wavelengths.size())
        return;
    dataStorage->wavelengths.remove(index);
    ui->comboBox_Wavelengths->removeItem(index);
    updateDeleteWavelengthEnabled();
}
