/*
 * Builds and writes the parameter list that a user exports. derivedValues reads only the val
 * component of the table and computes the extra quantities from it. write lines the parameter
 * values up with those quantities, and pairs the number on each line with the entry of the
 * caller's name list at the same index. Output goes through the program's text codec.
 */
#include "ParameterList.h"

#include "AuxiliaryMethods.h"
#include "ModelParameter.h"
#include "ParameterSet.h"

#include <QIODevice>
#include <QTextCodec>
#include <QTextStream>

namespace {
const int significantDigits = 12;
// The last derived quantity is (1 / nu + 1) × this factor − 1.
const double lastDerivedFactor = 0.9252754126021273;
} // namespace

// Every quantity divides by a raw value with no check. A zero alpha, nu, beta, mu or a3 − da3
// gives an infinity or NaN, and the stream writes that as text.
QVector<double> ParameterList::derivedValues(const ParameterSet& table)
{
    using namespace ModelParameter;
    auto value = [&table](int parameter) { return table.get(parameter, ParameterComponent::val); };
    const double nuValue = value(nu);
    const double alphaValue = value(alpha);
    const double muValue = value(mu);
    const double betaValue = value(beta);
    const double a3Value = value(a3);
    const double da3Value = value(da3);
    return {(nuValue + 1) / alphaValue,
            nuValue / alphaValue,
            1 / nuValue,
            muValue / betaValue,
            (muValue + 1) / betaValue,
            a3Value * (muValue + 1) / betaValue,
            1 / muValue,
            a3Value - da3Value,
            da3Value / (a3Value - da3Value),
            (1 / nuValue + 1) * lastDerivedFactor - 1};
}

bool ParameterList::write(QIODevice& device, const ParameterSet& table,
                          const QVector<QPair<QString, QString>>& names)
{
    // The check comes before the stream is opened, so a short name list leaves the device
    // untouched.
    if (names.size() < LineCount)
        return false;
    // Line i prints numbers[i]: first the parameter values in ModelParameter order, then the
    // derived ones.
    QVector<double> numbers;
    for (int parameter = 0; parameter < ModelParameter::Count; ++parameter)
        numbers.append(table.get(parameter, ParameterComponent::val));
    numbers += derivedValues(table);

    QTextStream out(&device);
    out.setCodec(AuxiliaryMethods::textFileCodec());
    // With the stream's default smart notation, 0.29 prints as "0.29" and 1234567.891 prints in
    // full.
    out.setRealNumberPrecision(significantDigits);
    const QString separator = QStringLiteral("\t\t");
    for (int line = 0; line < LineCount; ++line)
        out << names[line].first << separator << numbers[line] << separator << names[line].second << "\n";
    // The status is read after the flush, so a write that fails on the device shows up in the
    // result.
    out.flush();
    return out.status() == QTextStream::Ok;
}
