#include "AutoFitSettings.h"
#include "ui_AutoFitSettings.h"

#include "AutoFitSequence.h"
#include "DataStorage.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"

#include <QBrush>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSignalBlocker>

namespace {
// Rows stand this far apart; one scroll position moves them by one row.
const int rowPitch = 95;
// Places of k, const1 and const2 while the slope factor is off and the row of g
// is hidden: k below the two columns, const1 and const2 in the places of k and g.
const QPoint kWithoutGradient(170, 770);
const QPoint const1WithoutGradient(290, 580);
const QPoint const2WithoutGradient(290, 675);
} // namespace

AutoFitSettings::AutoFitSettings(DataStorage* storage, SettingsStorage* settings,
                                 ParameterFileAccess* parameterFiles, QWidget* parent)
    : QMainWindow(parent), ui(new Ui::AutoFitSettings), storage(storage), settings(settings),
      parameterFiles(parameterFiles), greenBrush(nullptr), redBrush(nullptr), sequence(nullptr)
{
    ui->setupUi(this);
    rows.reserve(FitParameter::Count);
    for (int i = 0; i < FitParameter::Count; ++i)
        rows.emplace_back(i, ui->groupAutoFitControls);
    connectParameterRows();

    // A closed window still waiting for its destruction keeps its own set and frees it then.
    ownValues = storage->parameters->toAutoFitValues();
    storage->autoFitValues = ownValues;
    greenBrush = new QBrush(QColor(0, 255, 0, 80), Qt::SolidPattern);
    redBrush = new QBrush(QColor(255, 0, 0, 80), Qt::SolidPattern);
    resultsAvailable = false;
    sequenceModified = false;

    listStoredSequences();
    sequence = new AutoFitSequence;

    if (ui->comboBox_AutoFitSequences->count() == 0) {
        on_comboBox_AutoFitSequences_currentIndexChanged(-1);
    } else {
        const int standard = ui->comboBox_AutoFitSequences->findText(
            QString::fromUtf8(defaultSequenceName), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (standard > 0)
            ui->comboBox_AutoFitSequences->setCurrentIndex(standard); // loads through the change signal
        else
            on_comboBox_AutoFitSequences_currentIndexChanged(0);
    }

    if (!storage->programParameters->useGradient) {
        ui->widget_g->hide();
        ui->widget_k->move(kWithoutGradient);
        ui->widget_const1->move(const1WithoutGradient);
        ui->widget_const2->move(const2WithoutGradient);
    }
    for (AutoFitRow& row : rows)
        row.designPosition = row.container->pos();

    updateValueFields();
    setFixedSize(size());
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
}

AutoFitSettings::~AutoFitSettings()
{
    delete ui;
    delete sequence;
    delete redBrush;
    delete greenBrush;
    // Closing switches a shown result off first; a window destroyed without
    // closing must not leave the main window drawing from a copy that nobody owns.
    dropResultsCopy();
    // The document's working values are left alone once a newer window has put its own there.
    if (storage->autoFitValues == ownValues)
        storage->autoFitValues = nullptr;
    delete ownValues;
}

void AutoFitSettings::keyPressEvent(QKeyEvent* event)
{
    // Escape must not close the window and Return must not press a button.
    event->accept();
}

void AutoFitSettings::closeEvent(QCloseEvent* event)
{
    // A second close (from the take-over the close itself started, or after the
    // window has closed) does nothing more.
    if (closing) {
        event->accept();
        return;
    }
    closing = true;
    askSaveSequence();
    if (ui->buttonDisplayResults->isChecked()) {
        ui->buttonDisplayResults->setChecked(false);
        on_buttonDisplayResults_clicked(false);
    }
    if (resultsAvailable) {
        QMessageBox box(QMessageBox::Question, QString(),
                        tr("Sollen die Ergebnisse der automatischen Anpassung uebernommen werden?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        if (ModalRunner::exec(&box) == QMessageBox::Yes)
            on_buttonTakeOverResults_clicked();
    }
    event->accept();
    emit closed();
}

void AutoFitSettings::on_scrollBarControls_valueChanged(int value)
{
    for (AutoFitRow& row : rows)
        row.container->move(row.designPosition.x(), row.designPosition.y() - rowPitch * value);
}
