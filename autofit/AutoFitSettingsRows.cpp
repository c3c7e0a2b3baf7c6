// The 18 parameter rows: free flags, start values and bounds of the shown step.
// One set of handlers serves every row; a row differs from the others only in
// its constants (AutoFitRow).

#include "AutoFitSettings.h"
#include "ui_AutoFitSettings.h"

#include "AutoFitSequence.h"
#include "DataStorage.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

namespace {
const QString outsideBoundsStyle = QStringLiteral("background-color: rgb(255, 255, 0);");

void setBoundFieldsVisible(AutoFitRow& row, bool visible)
{
    row.minField->setVisible(visible);
    row.minLabel->setVisible(visible);
    row.maxField->setVisible(visible);
    row.maxLabel->setVisible(visible);
}
} // namespace

void AutoFitSettings::connectParameterRows()
{
    for (AutoFitRow& row : rows) {
        AutoFitRow* r = &row; // rows is reserved for all 18 and never grows
        connect(row.freeBox, &QCheckBox::clicked, this, [this, r](bool checked) { setRowFree(*r, checked); });
        connect(row.takeOverButton, &QPushButton::clicked, this, [this, r] { takeOverRowValue(*r); });
        connect(row.minField, &QLineEdit::editingFinished, this, [this, r] { editRowBound(*r, false); });
        connect(row.maxField, &QLineEdit::editingFinished, this, [this, r] { editRowBound(*r, true); });
    }
}

void AutoFitSettings::highlightRow(AutoFitRow& row)
{
    const AutoFitStep* step = shownStep();
    const double v = storage->autoFitValues->get(row.fitParameter);
    bool outside = false;
    if (step && row.freeBox->isChecked()) {
        const AutoFitStepEntry& e = step->entries[row.fitParameter];
        outside = (e.minActive && v < e.min) || (e.maxActive && v > e.max);
    }
    row.valueField->setStyleSheet(outside ? outsideBoundsStyle : QString());
}

void AutoFitSettings::updateValueFields()
{
    for (AutoFitRow& row : rows)
        row.valueField->setText(row.text(storage->autoFitValues->get(row.fitParameter)));
    for (AutoFitRow& row : rows)
        highlightRow(row);
}

void AutoFitSettings::showStepInRow(AutoFitRow& row, const AutoFitStep& step)
{
    const AutoFitStepEntry& e = step.entries[row.fitParameter];
    const double v = storage->autoFitValues->get(row.fitParameter);
    row.valueField->setStyleSheet(QString());
    row.freeBox->setChecked(e.autoFit);
    const bool free = row.freeBox->isChecked();
    // g counts only while the slope factor is on: otherwise it is not fitted.
    if (free && (row.fitParameter != FitParameter::g || storage->programParameters->useGradient))
        ++freeParameterCount;
    setBoundFieldsVisible(row, free);
    row.valueLabel->setText(free ? tr("(Start)Wert") : tr("Wert"));
    if (e.minActive) {
        row.minField->setText(row.text(e.min));
        if (free && v < e.min)
            row.valueField->setStyleSheet(outsideBoundsStyle);
    } else {
        row.minField->setText(tr("kein"));
    }
    if (e.maxActive) {
        row.maxField->setText(row.text(e.max));
        if (free && v > e.max)
            row.valueField->setStyleSheet(outsideBoundsStyle);
    } else {
        row.maxField->setText(tr("kein"));
    }
}

void AutoFitSettings::takeOverRowValue(AutoFitRow& row)
{
    const int tableRow = FitParameter::toModelParameter(row.fitParameter);
    storage->autoFitValues->set(row.fitParameter,
                                storage->parameters->get(tableRow, ParameterComponent::val));
    row.valueField->setText(row.text(storage->autoFitValues->get(row.fitParameter)));
    highlightRow(row);
}

void AutoFitSettings::setRowFree(AutoFitRow& row, bool checked)
{
    AutoFitStep* step = shownStep();
    if (!step) {
        // Without a step (a sequence file without steps) there is no flag to
        // set: the box must not claim a change that was not made.
        row.freeBox->setChecked(!checked);
        return;
    }
    bool free = checked;
    // The last free parameter of a step cannot be made fixed: the click counts as
    // one that makes it free, so the count comes back to 1.
    if (!checked && freeParameterCount == 1) {
        free = true;
        freeParameterCount = 0;
    }
    row.valueField->setStyleSheet(QString());
    step->entries[row.fitParameter].autoFit = free;
    if (free) {
        ++freeParameterCount;
        setBoundFieldsVisible(row, true);
        row.valueLabel->setText(tr("(Start)Wert"));
        row.freeBox->setChecked(true);
        highlightRow(row);
    } else {
        --freeParameterCount;
        row.valueLabel->setText(tr("Wert"));
        setBoundFieldsVisible(row, false);
    }
    sequenceModified = true;
    row.freeBox->setChecked(free);
}

void AutoFitSettings::editRowBound(AutoFitRow& row, bool upper)
{
    AutoFitStep* step = shownStep();
    if (!step)
        return;
    QLineEdit* field = upper ? row.maxField : row.minField;
    const bool asks = upper && row.asksBeforeLargeMaximum;
    // The question's box takes the focus from the field; its own signal must not
    // start this handler again while the box is open.
    std::optional<QSignalBlocker> blocker;
    if (asks)
        blocker.emplace(field);

    AutoFitStepEntry& e = step->entries[row.fitParameter];
    double& bound = upper ? e.max : e.min;
    bool& active = upper ? e.maxActive : e.minActive;
    const double other = upper ? e.min : e.max;
    const QString typed = field->text();
    double v = 0.0;
    if (row.readNumber(typed, &v)) {
        // A bound never passes the other side's stored value, whether that side is on or off.
        if (!upper) {
            bound = other >= v ? v : other;
        } else if (v < other) {
            bound = other;
        } else if (asks && v > row.questionThreshold && v > bound) {
            QMessageBox box(QMessageBox::Warning, QString(), row.questionText(),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
            box.setDefaultButton(QMessageBox::No);
            const int answer = ModalRunner::exec(&box);
            if (answer == QMessageBox::Yes)
                bound = v;
            else if (answer == QMessageBox::No)
                bound = row.questionThreshold;
        } else {
            bound = v;
        }
        active = true;
        sequenceModified = true;
    } else if (typed.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0 && active) {
        active = false;
        sequenceModified = true;
    } else if (typed.compare(QLatin1String("u"), Qt::CaseInsensitive) == 0 && !active) {
        active = true;
        sequenceModified = true;
    }

    // The edited bound, when on, is checked against both stored bounds, on or off.
    row.valueField->setStyleSheet(QString());
    if (!active) {
        field->setText(tr("kein"));
        return;
    }
    field->setText(row.text(bound));
    const double start = storage->autoFitValues->get(row.fitParameter);
    if (e.min > start || start > e.max)
        row.valueField->setStyleSheet(outsideBoundsStyle);
}
