#ifndef AUXILIARYMETHODS_H
#define AUXILIARYMETHODS_H

#include <QObject>
#include <QString>
#include <QVector>

class QLineEdit;
class QWidget;
class Wavelength;

// Small helpers every window needs: the error box, the number checks of typed
// text, rounding to the shown decimals, and wavelength lookup and parsing.
class AuxiliaryMethods : public QObject
{
    Q_OBJECT

public:
    AuxiliaryMethods() = delete;

    static void showErrorMessage(QWidget* parent, QString message);
    // A number wider than its field (k's maximum 100000.00000) would show only its
    // tail, which reads as another number: a text the program writes into the
    // field is shown from its first character from now on. Typing is left alone.
    static void showTextFromStart(QLineEdit* field);

    // Digits with an optional exponent: "12", "1e3", "1e-3".
    static bool isUnsignedInteger(const QString& text);
    // Replaces every "," of text by "." first (also when the answer is false).
    static bool isDecimalNumber(QString& text);
    // Halves away from zero; decimals 0 to 6.
    static double roundToDecimals(const double& value, short decimals);

    static int indexOfWavelength(const Wavelength& entry, const QVector<Wavelength>& list);
    // A new wavelength read from its text form, or null when the text is none.
    static Wavelength* parseWavelength(QString text);
};

#endif
