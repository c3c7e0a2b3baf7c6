#ifndef WAVELENGTH_H
#define WAVELENGTH_H

#include <QString>

// An X-ray wavelength in Å with an optional name (usually the anode).
class Wavelength
{
public:
    Wavelength() = default;
    Wavelength(QString name, double value) : name(std::move(name)), value(value) {}

    // "Cu Ka - 1.5418", or "1.5418" without a name; up to 10 significant digits.
    QString toString() const;

    QString name;
    double value = 0.0;
};

#endif
