#ifndef AUXILIARYMETHODS_H
#define AUXILIARYMETHODS_H

#include <QIODevice>
#include <QObject>
#include <QString>
#include <QVector>

class QFile;
class QLineEdit;
class QTextCodec;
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

    // Whether a reader may open path: a regular file, or nothing at all. A device
    // or a named pipe may never end, and opening a named pipe waits for a writer,
    // so every reader of the program takes such a path as a file it cannot read.
    static bool isReadablePath(const QString& path);
    // Whether path names a program that can be started: an existing regular file
    // with the right to run it. A folder or a plain file would pass a mere
    // existence test and make every kernel launch fail obscurely.
    static bool isExecutableFile(const QString& path);
    // Opens file for reading (as text unless mode says otherwise); false for a path
    // that isReadablePath refuses, a missing file, or a sequential device.
    static bool openForReading(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly | QIODevice::Text);

    // The code of every text file of the program, on every system, so that a file
    // is the same bytes whichever machine wrote it: Windows-1252.
    static QTextCodec* textFileCodec();
    // Whether every character of text has a byte in that code; any other would be
    // written as "?".
    static bool fitsTextFiles(const QString& text);

    static int indexOfWavelength(const Wavelength& entry, const QVector<Wavelength>& list);
    // A new wavelength read from its text form, or null when the text is none.
    static Wavelength* parseWavelength(QString text);
};

#endif
