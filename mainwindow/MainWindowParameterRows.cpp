// The handlers of the 24 parameter rows: one set, driven by each row's constants
// (decimals, slider scale, whole or decimal numbers). Every number a handler
// goes on with after a store is read back from the table, since a plausibility
// question may have stored another value or none.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "ParameterSet.h"
#include "SettingsStorage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {
// Design places of the two columns of rows and the row pitch, in pixels.
const int columnX[2] = {0, 380};
const int firstRowY = 10;
const int rowPitch = 90;

// The typed number of a field: checked as the row wants it, rounded to the
// row's decimals, and small enough that its slider position is a slider value.
bool readRowField(const ParameterRow& row, QLineEdit* field, double& v)
{
    QString text = field->text();
    const bool number = row.constants.wholeNumber ? AuxiliaryMethods::isUnsignedInteger(text)
                                                  : AuxiliaryMethods::isDecimalNumber(text);
    if (!number)
        return false;
    v = AuxiliaryMethods::roundToDecimals(text.toDouble(), row.constants.decimals);
    return row.fitsSlider(v);
}
} // namespace

void MainWindow::connectParameterRows()
{
    namespace C = ParameterComponent;
    for (int parameter = 0; parameter < ModelParameter::Count; ++parameter) {
        const ParameterRow& row = rows[parameter];
        connect(row.valueField, &QLineEdit::editingFinished, this,
                [this, parameter] { editRowValue(rows[parameter]); });
        connect(row.minField, &QLineEdit::editingFinished, this,
                [this, parameter] { editRowBound(rows[parameter], C::min); });
        connect(row.maxField, &QLineEdit::editingFinished, this,
                [this, parameter] { editRowBound(rows[parameter], C::max); });
        connect(row.subField, &QLineEdit::editingFinished, this,
                [this, parameter] { editRowStep(rows[parameter], C::dec); });
        connect(row.addField, &QLineEdit::editingFinished, this,
                [this, parameter] { editRowStep(rows[parameter], C::inc); });
        connect(row.subButton, &QPushButton::clicked, this,
                [this, parameter] { stepRow(rows[parameter], -1); });
        connect(row.addButton, &QPushButton::clicked, this,
                [this, parameter] { stepRow(rows[parameter], +1); });
        connect(row.slider, &QSlider::valueChanged, this,
                [this, parameter](int position) { storeRowPosition(rows[parameter], position); });
    }
}

void MainWindow::editRowValue(ParameterRow& row)
{
    const QSignalBlocker blocker(row.valueField);
    double v = 0.0;
    // The slider keeps the value within the row's bounds; when its position
    // changes, its handler stores the value at once.
    if (readRowField(row, row.valueField, v))
        row.slider->setValue(row.position(v));
    row.valueField->setText(row.text(dataStorage->parameters->get(row.parameter, ParameterComponent::val)));
}

void MainWindow::storeRowPosition(ParameterRow& row, int position)
{
    ParameterSet* table = dataStorage->parameters;
    table->set(row.parameter, ParameterComponent::val, row.value(position),
               settingsStorage->checkParameterInput);
    const double stored = table->get(row.parameter, ParameterComponent::val);
    {
        const QSignalBlocker blocker(row.slider);
        row.slider->setValue(row.position(stored));
    }
    row.valueField->setText(row.text(stored));
    updateFit(true);
    settingsStorage->modified = true;
}

void MainWindow::stepRow(ParameterRow& row, int direction)
{
    const ParameterSet* table = dataStorage->parameters;
    const double value = table->get(row.parameter, ParameterComponent::val);
    const double step =
        table->get(row.parameter, direction < 0 ? ParameterComponent::dec : ParameterComponent::inc);
    row.slider->setValue(row.position(direction < 0 ? value - step : value + step));
}

void MainWindow::editRowBound(ParameterRow& row, int component)
{
    const int min = ParameterComponent::min;
    const int max = ParameterComponent::max;
    QLineEdit* field = component == min ? row.minField : row.maxField;
    ParameterSet* table = dataStorage->parameters;
    const QSignalBlocker blocker(field);
    double v = 0.0;
    if (readRowField(row, field, v)) {
        const bool ordered =
            component == min ? v <= table->get(row.parameter, max) : v >= table->get(row.parameter, min);
        if (ordered) {
            table->set(row.parameter, component, v, settingsStorage->checkParameterInput);
            // A slider beyond its new bound moves to it, and its handler stores and recomputes.
            const int bound = row.position(table->get(row.parameter, component));
            if (component == min)
                row.slider->setMinimum(bound);
            else
                row.slider->setMaximum(bound);
            row.updateSliderTicks();
        }
    }
    field->setText(row.text(table->get(row.parameter, component)));
    settingsStorage->modified = true;
}

void MainWindow::editRowStep(ParameterRow& row, int component)
{
    QLineEdit* field = component == ParameterComponent::dec ? row.subField : row.addField;
    ParameterSet* table = dataStorage->parameters;
    const QSignalBlocker blocker(field);
    double v = 0.0;
    if (readRowField(row, field, v) && v >= 0.0)
        table->set(row.parameter, component, v, settingsStorage->checkParameterInput);
    field->setText(row.text(table->get(row.parameter, component)));
    settingsStorage->modified = true;
}

void MainWindow::on_scrollBarControls_valueChanged(int value)
{
    for (const ParameterRow& row : rows)
        row.container->move(columnX[row.constants.column],
                            firstRowY + rowPitch * row.constants.place - rowPitch * value);
    settingsStorage->modified = true;
}
