// The steps of the current sequence and the additional conditions of the shown
// step. The shown step is the one at the current row of the step list.

#include "AutoFitSettings.h"
#include "ui_AutoFitSettings.h"

#include "AutoFitSequence.h"
#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "ParameterFileAccess.h"

#include <QSignalBlocker>

#include <memory>

AutoFitStep* AutoFitSettings::shownStep()
{
    const int row = ui->listWidget_AutoFitSteps->currentRow();
    if (row < 0 || row >= sequence->steps.size())
        return nullptr;
    return &sequence->steps[row];
}

// setCurrentRow emits currentRowChanged only when the row changes, so when the row is already
// current the handler is called directly. Either way the step at that row is shown anew, for
// example row 0 after another sequence has been loaded into a list whose row 0 was already
// current.
void AutoFitSettings::selectStep(int row)
{
    if (ui->listWidget_AutoFitSteps->currentRow() == row)
        on_listWidget_AutoFitSteps_currentRowChanged(row);
    else
        ui->listWidget_AutoFitSteps->setCurrentRow(row);
}

QListWidgetItem* AutoFitSettings::newListItem(const QString& text) const
{
    auto* item = new QListWidgetItem(text);
    // Items can be neither ticked nor dragged. Steps change order only through the move buttons,
    // which move the step in the sequence and its item in the list together.
    item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled));
    return item;
}

void AutoFitSettings::on_listWidget_AutoFitSteps_currentRowChanged(int currentRow)
{
    // A sequence file may hold no step; then there is nothing to show.
    if (currentRow < 0 || currentRow >= sequence->steps.size())
        return;
    const AutoFitStep& step = sequence->steps[currentRow];
    freeParameterCount = 0;
    for (AutoFitRow& row : rows)
        showStepInRow(row, step);

    ui->buttonDisableAutoFitStep->setText(step.useStep ? tr("deaktivieren") : tr("aktivieren"));
    // The only enabled step cannot be disabled: a run needs one.
    ui->buttonDisableAutoFitStep->setEnabled(!(step.useStep && enabledStepCount == 1));

    QListWidget* conditions = ui->listWidget_additionalConditions;
    // The condition list is rebuilt from the shown step each time, so a row in it is also an index
    // into step.additionalConditions.
    conditions->clear();
    for (const QString& condition : step.additionalConditions)
        conditions->addItem(newListItem(condition));
    const bool anyCondition = conditions->count() > 0;
    // Selecting the first condition gives the change and delete buttons a target.
    if (anyCondition)
        conditions->setCurrentRow(0);
    ui->buttonChangeAdditonalCondition->setEnabled(anyCondition);
    ui->buttonDeleteAdditonalCondition->setEnabled(anyCondition);

    // The move buttons are off at the ends of the list. With three steps and row 2 shown, 2 + 1
    // equals the count of 3, so "down" is disabled.
    ui->buttonMoveAutoFitStepUp->setEnabled(currentRow != 0);
    ui->buttonMoveAutoFitStepDown->setEnabled(currentRow + 1 != ui->listWidget_AutoFitSteps->count());
}

void AutoFitSettings::on_buttonAddAutoFitStep_clicked()
{
    const AutoFitStep* shown = shownStep();
    if (!shown)
        return;
    // A longer sequence could be saved but never read back.
    if (sequence->steps.size() >= ParameterFileAccess::mostStepsInASequence) {
        AuxiliaryMethods::showErrorMessage(this, tr("Eine Autofit-Sequenz kann höchstens %1 Schritte haben.")
                                                     .arg(ParameterFileAccess::mostStepsInASequence));
        return;
    }
    // The new step starts from the shown step and is appended at the end. The name prompt offers
    // the shown step's name.
    const std::unique_ptr<AutoFitStep> copy(shown->clone());
    copy->name =
        promptName(tr("Name des Schritts eingeben"), ui->listWidget_AutoFitSteps->currentItem()->text());
    copy->useStep = true;
    // numberOfSteps is raised with each append and lowered with each removal, so it keeps pace
    // with the length of steps.
    sequence->steps.append(*copy);
    ++sequence->numberOfSteps;

    QListWidgetItem* item = newListItem(copy->name);
    item->setBackground(*greenBrush);
    ui->listWidget_AutoFitSteps->addItem(item);
    // The added step is enabled. There are now at least two steps, so deleting and disabling are
    // both allowed.
    ++enabledStepCount;
    ui->buttonDeleteAutoFitStep->setEnabled(true);
    ui->buttonDisableAutoFitStep->setEnabled(true);
    selectStep(ui->listWidget_AutoFitSteps->count() - 1);
    sequenceModified = true;
}

void AutoFitSettings::on_buttonRenameAutoFitStep_clicked()
{
    AutoFitStep* step = shownStep();
    if (!step)
        return;
    QListWidgetItem* item = ui->listWidget_AutoFitSteps->currentItem();
    const QString name = promptName(tr("Name des Schritts eingeben"), item->text());
    // A name that differs from the old one only in letter case is not taken.
    if (!name.isEmpty() && name.compare(item->text(), Qt::CaseInsensitive) != 0) {
        step->name = name;
        item->setText(name);
    }
    sequenceModified = true;
}

void AutoFitSettings::on_buttonDisableAutoFitStep_clicked()
{
    AutoFitStep* step = shownStep();
    if (!step)
        return;
    // enabledStepCount, the item colour (green for enabled, red for disabled) and the button text
    // all follow useStep.
    step->useStep = !step->useStep;
    QListWidgetItem* item = ui->listWidget_AutoFitSteps->currentItem();
    if (step->useStep) {
        ui->buttonDisableAutoFitStep->setText(tr("deaktivieren"));
        item->setBackground(*greenBrush);
        ++enabledStepCount;
    } else {
        ui->buttonDisableAutoFitStep->setText(tr("aktivieren"));
        item->setBackground(*redBrush);
        --enabledStepCount;
    }
    sequenceModified = true;
}

void AutoFitSettings::on_buttonDeleteAutoFitStep_clicked()
{
    QListWidget* list = ui->listWidget_AutoFitSteps;
    // A sequence always keeps at least one step.
    if (list->count() > 1 && shownStep()) {
        const int r = list->currentRow();
        {
            // Signals are blocked so the row handler does not run while the item is gone but its
            // step is still in the sequence. The handler would show the wrong step.
            const QSignalBlocker blocker(list);
            delete list->takeItem(r);
        }
        if (sequence->steps[r].useStep)
            --enabledStepCount;
        sequence->steps.removeAt(r);
        --sequence->numberOfSteps;
        // The row read here is the one the list made current after the item was taken, so it
        // indexes the shortened sequence.
        const int current = list->currentRow();
        // Example: steps A (enabled) and B (disabled). Deleting A leaves the count at 0, so B, now
        // at row 0, is enabled.
        if (enabledStepCount == 0 && current >= 0) {
            // A run needs an enabled step: the one that takes the deleted one's place.
            sequence->steps[current].useStep = true;
            list->item(current)->setBackground(*greenBrush);
            enabledStepCount = 1;
        }
        // The handler is called directly because the list's signals were blocked while the current
        // row changed.
        on_listWidget_AutoFitSteps_currentRowChanged(current);
        sequenceModified = true;
    }
    // This check also runs when nothing was deleted, so the delete button stays off whenever one
    // step is left.
    if (list->count() == 1) {
        ui->buttonDeleteAutoFitStep->setEnabled(false);
        ui->buttonAddAutoFitStep->setFocus();
    }
}

void AutoFitSettings::on_buttonMoveAutoFitStepUp_clicked()
{
    QListWidget* list = ui->listWidget_AutoFitSteps;
    const int r = list->currentRow();
    if (r <= 0 || !shownStep())
        return;
    // The sequence is changed first. The item is then moved with signals blocked, and selectStep
    // shows the moved step at its new row.
    sequence->steps.move(r, r - 1);
    {
        // The list must not show a step while it and the sequence disagree.
        const QSignalBlocker blocker(list);
        list->insertItem(r - 1, list->takeItem(r));
    }
    selectStep(r - 1);
    sequenceModified = true;
}

void AutoFitSettings::on_buttonMoveAutoFitStepDown_clicked()
{
    QListWidget* list = ui->listWidget_AutoFitSteps;
    const int r = list->currentRow();
    // The last row has no step below it to swap with.
    if (r < 0 || r + 1 >= list->count() || !shownStep())
        return;
    sequence->steps.move(r, r + 1);
    {
        const QSignalBlocker blocker(list);
        list->insertItem(r + 1, list->takeItem(r));
    }
    selectStep(r + 1);
    sequenceModified = true;
}

void AutoFitSettings::on_buttonAddAdditonalCondition_clicked()
{
    AutoFitStep* step = shownStep();
    if (!step)
        return;
    const QString condition = promptName(tr("Bedingung eingeben"), QString());
    if (condition.isEmpty())
        return;
    step->additionalConditions.append(condition);
    QListWidget* conditions = ui->listWidget_additionalConditions;
    conditions->addItem(newListItem(condition));
    conditions->setCurrentRow(conditions->count() - 1);
    // The change and delete buttons were off while the step had no condition, so they are turned
    // on when the first one is added.
    if (step->additionalConditions.size() == 1) {
        ui->buttonChangeAdditonalCondition->setEnabled(true);
        ui->buttonDeleteAdditonalCondition->setEnabled(true);
    }
    sequenceModified = true;
}

void AutoFitSettings::on_buttonChangeAdditonalCondition_clicked()
{
    AutoFitStep* step = shownStep();
    QListWidget* conditions = ui->listWidget_additionalConditions;
    const int j = conditions->currentRow();
    if (!step || j < 0)
        return;
    QListWidgetItem* item = conditions->currentItem();
    const QString condition = promptName(tr("Bedingung eingeben"), item->text());
    if (condition.isEmpty() || condition.compare(item->text(), Qt::CaseInsensitive) == 0)
        return;
    // j is used as an index into both the list and the step's conditions, which line up because
    // the list is filled from them.
    if (j < step->additionalConditions.size())
        step->additionalConditions[j] = condition;
    item->setText(condition);
    sequenceModified = true;
}

void AutoFitSettings::on_buttonDeleteAdditonalCondition_clicked()
{
    AutoFitStep* step = shownStep();
    QListWidget* conditions = ui->listWidget_additionalConditions;
    const int j = conditions->currentRow();
    if (step && j >= 0) {
        if (j < step->additionalConditions.size())
            step->additionalConditions.removeAt(j);
        delete conditions->takeItem(j);
        sequenceModified = true;
    }
    // This check also runs when nothing was deleted: with no conditions left, only "add" stays
    // usable and it receives the focus.
    if (conditions->count() == 0) {
        ui->buttonChangeAdditonalCondition->setEnabled(false);
        ui->buttonDeleteAdditonalCondition->setEnabled(false);
        ui->buttonAddAdditonalCondition->setFocus();
    }
}
