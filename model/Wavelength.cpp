/*
 * Formats a wavelength as text, prefixed by its name when one is set.
 */
#include "Wavelength.h"

QString Wavelength::toString() const
{
    // The 'g' format drops trailing zeros, so 1.5418 prints as "1.5418".
    const QString number = QString::number(value, 'g', 10);
    return name.isEmpty() ? number : name + " - " + number;
}
