#ifndef PARAMETERLIST_H
#define PARAMETERLIST_H

#include <QPair>
#include <QString>
#include <QVector>

class ParameterSet;
class QIODevice;

// The parameter list a user exports: the 24 parameter values and ten
// quantities derived from them, one line each: group name, two tabs, the
// number with 12 significant digits, two tabs, the meaning. Names and meanings
// come from the parameter-name list, in the same order.
class ParameterList
{
public:
    static constexpr int DerivedCount = 10;
    static constexpr int LineCount = 24 + DerivedCount;

    // The ten derived quantities, in the order of the list's entries 24 to 33.
    static QVector<double> derivedValues(const ParameterSet& table);

    // Writes all lines to an opened device; false when names has fewer than
    // LineCount entries (nothing is written then) or the device fails.
    static bool write(QIODevice& device, const ParameterSet& table,
                      const QVector<QPair<QString, QString>>& names);
};

#endif
