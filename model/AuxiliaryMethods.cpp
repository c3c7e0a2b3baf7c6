/*
 * Implements the shared static helpers. Error boxes run through ModalRunner, line edits are kept
 * showing their first character, paths are checked before files are opened, and every text file
 * uses one codec. Typed numbers are checked by regular expressions and values are rounded to shown
 * decimals. Wavelengths are looked up and parsed. None of the helpers keeps state of its own.
 */
#include "AuxiliaryMethods.h"

#include "ModalRunner.h"
#include "Wavelength.h"

#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegExp>
#include <QTextCodec>

#include <cmath>

void AuxiliaryMethods::showErrorMessage(QWidget* parent, QString message)
{
    // The box is deleted once the modal run returns.
    QMessageBox* box = new QMessageBox(QMessageBox::Critical, QString(), message, QMessageBox::Ok, parent);
    box->setDefaultButton(QMessageBox::Ok);
    ModalRunner::exec(box);
    delete box;
}

void AuxiliaryMethods::showTextFromStart(QLineEdit* field)
{
    // The focus test leaves the cursor alone while the user edits. Setting position 0 emits
    // cursorPositionChanged again, but the next call finds 0 and stops there.
    auto showStart = [field] {
        if (field->cursorPosition() != 0 && !field->hasFocus())
            field->setCursorPosition(0);
    };
    showStart();
    QObject::connect(field, &QLineEdit::cursorPositionChanged, field, showStart);
    QObject::connect(field, &QLineEdit::editingFinished, field, showStart);
}

bool AuxiliaryMethods::isReadablePath(const QString& path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

bool AuxiliaryMethods::isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool AuxiliaryMethods::openForReading(QFile& file, QIODevice::OpenMode mode)
{
    // Checked before the open: opening a named pipe would already wait.
    if (!isReadablePath(file.fileName()))
        return false;
    if (!file.open(mode))
        return false;
    // A sequential device may give no end to a read, so it is closed again and refused.
    if (file.isSequential()) {
        file.close();
        return false;
    }
    return true;
}

QTextCodec* AuxiliaryMethods::textFileCodec()
{
    return QTextCodec::codecForName("Windows-1252");
}

bool AuxiliaryMethods::fitsTextFiles(const QString& text)
{
    return textFileCodec()->canEncode(text);
}

bool AuxiliaryMethods::isUnsignedInteger(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Worked examples: "12", "1e3" and "1e-3" match, while "-1", "1.5" and "1e+3" do not.
    QRegExp pattern("^\\d+([eE]-?\\d{1,3})?$");
    return pattern.exactMatch(text);
}

bool AuxiliaryMethods::isDecimalNumber(QString& text)
{
    if (text.isEmpty())
        return false;
    // After the replacement only "." can reach the pattern: "1,5" becomes "1.5" and matches.
    text.replace(',', '.');
    QRegExp pattern("^-?\\d+([.,]\\d+)?([eE]-?\\d{1,3})?$");
    return pattern.exactMatch(text);
}

double AuxiliaryMethods::roundToDecimals(const double& value, short decimals)
{
    static const double factors[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double f = factors[decimals];
    // Worked example with 2 decimals: 0.125 gives floor(12.5 + 0.5) / 100 = 0.13, and −0.125 gives
    // ceil(−13) / 100 = −0.13.
    if (value >= 0)
        return std::floor(value * f + 0.5) / f;
    return std::ceil(value * f - 0.5) / f;
}

int AuxiliaryMethods::indexOfWavelength(const Wavelength& entry, const QVector<Wavelength>& list)
{
    // Both the value and the name must be equal, the value exactly as a double. The first match
    // wins.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].value == entry.value && list[i].name == entry.name)
            return i;
    return -1;
}

Wavelength* AuxiliaryMethods::parseWavelength(QString text)
{
    if (text.isEmpty())
        return nullptr;
    // Only the last comma counts as the decimal mark. A comma at index 0 is left as it is and then
    // fails the pattern.
    const int lastComma = text.lastIndexOf(',');
    if (lastComma > 0)
        text[lastComma] = '.';
    // Worked example: "Cu - 1,5406" becomes "Cu - 1.5406", and the split gives the name "Cu" and
    // the value 1.5406.
    QRegExp pattern("^(.+ - )?\\d+([.,]\\d+)?$");
    if (!pattern.exactMatch(text))
        return nullptr;
    const QStringList parts = text.split(" - ", Qt::SkipEmptyParts);
    QString name;
    double value;
    // A bare number has no name, so the name stays empty.
    if (parts.size() < 2) {
        value = parts.value(0).toDouble();
    } else {
        name = parts[0];
        value = parts[1].toDouble();
    }
    // Digits beyond the range of a double read as infinity, which no wavelength can be.
    if (!(value > 0) || !std::isfinite(value))
        return nullptr;
    return new Wavelength(name, value);
}
