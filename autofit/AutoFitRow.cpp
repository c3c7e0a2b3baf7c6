#include "AutoFitRow.h"

#include "AuxiliaryMethods.h"
#include "ModelParameter.h"
#include "ParameterSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {
// Every row of this window shows 5 decimals, also k and const1 (3 in the main
// window); nu shows whole numbers.
const short decimalsOfBounds = 5;

template <typename T> T* child(QWidget* form, const QString& name)
{
    T* widget = form->findChild<T*>(name);
    Q_ASSERT_X(widget, "AutoFitRow", qPrintable(name));
    return widget;
}
} // namespace

AutoFitRow::AutoFitRow(int fitParameter, QWidget* form)
    : fitParameter(fitParameter),
      decimals(ModelParameter::row(FitParameter::toModelParameter(fitParameter)).wholeNumber
                   ? 0
                   : decimalsOfBounds),
      wholeNumber(ModelParameter::row(FitParameter::toModelParameter(fitParameter)).wholeNumber),
      questionThreshold(0.0)
{
    QString text;
    asksBeforeLargeMaximum = ParameterSet::maximumQuestion(FitParameter::toModelParameter(fitParameter),
                                                           &questionThreshold, &text);
    const QString name = QString::fromLatin1(FitParameter::name(fitParameter));
    container = child<QWidget>(form, QStringLiteral("widget_") + name);
    freeBox = child<QCheckBox>(container, name);
    takeOverButton = child<QPushButton>(container, QStringLiteral("button_%1ValueTakeover").arg(name));
    minField = child<QLineEdit>(container, name + QStringLiteral("Min"));
    valueField = child<QLineEdit>(container, name + QStringLiteral("Value"));
    maxField = child<QLineEdit>(container, name + QStringLiteral("Max"));
    minLabel = child<QLabel>(container, QStringLiteral("label_%1Min").arg(name));
    valueLabel = child<QLabel>(container, QStringLiteral("label_%1Value").arg(name));
    maxLabel = child<QLabel>(container, QStringLiteral("label_%1Max").arg(name));
    designPosition = container->pos();
    // k's maximum 100000.00000 is wider than its 80-pixel field.
    for (QLineEdit* field : {minField, valueField, maxField})
        AuxiliaryMethods::showTextFromStart(field);
}

QString AutoFitRow::text(double x) const
{
    return QString::number(x, 'f', decimals);
}

bool AutoFitRow::readNumber(QString typed, double* v) const
{
    const bool number =
        wholeNumber ? AuxiliaryMethods::isUnsignedInteger(typed) : AuxiliaryMethods::isDecimalNumber(typed);
    if (!number)
        return false;
    // The number check lets through exponents up to 999; a bound that reads as
    // infinity would reach the kernel command as a word, not a number.
    const double x = typed.toDouble();
    if (!std::isfinite(x))
        return false;
    // Scaling a number near the top of the range for rounding overflows; such a
    // number is whole already.
    const double rounded = AuxiliaryMethods::roundToDecimals(x, decimals);
    *v = std::isfinite(rounded) ? rounded : x;
    return true;
}

QString AutoFitRow::questionText() const
{
    double recommended = 0.0;
    QString text;
    ParameterSet::maximumQuestion(FitParameter::toModelParameter(fitParameter), &recommended, &text);
    return text;
}
