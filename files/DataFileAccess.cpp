#include "DataFileAccess.h"

#include "AuxiliaryMethods.h"
#include "ModalRunner.h"
#include "Wavelength.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QRegExp>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

#include <cmath>

namespace {
// The one wavelength the program can always offer: Cu Kα, in Å.
const double kFallbackWavelength = 1.5418;

// Numbers in text files are written with this many significant digits.
const int kSignificantDigits = 12;

// Header lines before the first entry: the user's list has five text lines
// and then the index line, the shipped lists two lines of any content.
const int kUserListHeaderLines = 5;
const int kShippedListHeaderLines = 2;

// The name of an entry without a name, as written to and read from a list.
const QString kNoName = QStringLiteral(" ");

void useProgramEncoding(QTextStream& stream)
{
    stream.setCodec(AuxiliaryMethods::textFileCodec());
}

void skipLines(QTextStream& in, int count)
{
    for (int i = 0; i < count && !in.atEnd(); ++i)
        in.readLine();
}

// The file dialogs share one look: list view, no history, our own widgets
// (so that a test can fill them in when it answers the dialog).
void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode acceptMode,
                       QFileDialog::FileMode fileMode)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    dialog.setViewMode(QFileDialog::List);
    dialog.setHistory(QStringList());
}

// The file chosen in an accepted dialog, or an empty text when it was closed without one.
QString runFileDialog(QFileDialog& dialog)
{
    if (ModalRunner::exec(&dialog) != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

// The image formats a plot can be saved in, by file suffix (any case); null for another suffix.
const char* imageFormatOfSuffix(const QString& suffix)
{
    static const struct
    {
        const char* suffix;
        const char* format;
    } formats[] = {{"bmp", "BMP"}, {"jpg", "JPG"}, {"jpeg", "JPG"}, {"png", "PNG"}};
    for (const auto& entry : formats)
        if (suffix.compare(QLatin1String(entry.suffix), Qt::CaseInsensitive) == 0)
            return entry.format;
    return nullptr;
}

// The suffix a name filter such as "PNG-Datei (*.png)" names; empty when it names none.
QString suffixOfFilter(const QString& filter)
{
    QRegExp pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.indexIn(filter) >= 0 ? pattern.cap(1) : QString();
}

// A point of a measured-data line: its first two parts, when both read as
// finite decimal numbers.
bool readPoint(const QStringList& parts, QPointF& point)
{
    if (parts.size() < 2)
        return false;
    QString xText = parts.at(0);
    QString yText = parts.at(1);
    if (!AuxiliaryMethods::isDecimalNumber(xText) || !AuxiliaryMethods::isDecimalNumber(yText))
        return false;
    bool xOk = false;
    bool yOk = false;
    const double x = xText.toDouble(&xOk);
    const double y = yText.toDouble(&yOk);
    // An exponent that overflows (1e999) would put an infinite point into every curve.
    if (!xOk || !yOk || !std::isfinite(x) || !std::isfinite(y))
        return false;
    point = QPointF(x, y);
    return true;
}

// A name as it can stand in a list line: ";" separates the name from the
// value and a line break ends the entry, so neither may appear in it.
QString nameForList(const QString& name)
{
    if (name.isEmpty())
        return kNoName;
    QString written = name;
    written.replace(QLatin1Char(';'), QLatin1Char(','));
    written.replace(QLatin1Char('\r'), QLatin1Char(' '));
    written.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return written;
}
} // namespace

DataFileAccess::DataFileAccess(QWidget* dialogParent, QObject* parent)
    : QObject(parent), dialogParent(dialogParent)
{
}

DataFileAccess::~DataFileAccess() = default;

QString DataFileAccess::userWavelengthsPath(const QString& appDir)
{
    return appDir + "/settings_einstellungen" + tr("/wavelengths_user_de.txt");
}

QString DataFileAccess::shippedWavelengthsPath(const QString& appDir)
{
    return appDir + tr("/data/wavelengths_de.txt");
}

QString DataFileAccess::parameterNamesPath(const QString& appDir)
{
    return appDir + tr("/data/pars_de.txt");
}

QString DataFileAccess::autoFitParameterNamesPath(const QString& appDir)
{
    return appDir + tr("/data/parsAutoFit_de.txt");
}

int DataFileAccess::loadWavelengths(QString appDir, QVector<Wavelength>& list, bool standardOnly)
{
    if (!standardOnly) {
        QFile userFile(userWavelengthsPath(appDir));
        if (AuxiliaryMethods::openForReading(userFile))
            return readWavelengthFile(userFile, true, list);
    }
    QFile shippedFile(shippedWavelengthsPath(appDir));
    if (AuxiliaryMethods::openForReading(shippedFile))
        return readWavelengthFile(shippedFile, false, list);

    AuxiliaryMethods::showErrorMessage(
        dialogParent, tr("Die Liste der Wellenlaengen\n\"wavelengths_de.txt\"\nkonnte nicht "
                         "geladen werden.\nEs wird daher die Standard-\nWellenlaenge verwendet."));
    list.append(Wavelength(QString(), kFallbackWavelength));
    return 0;
}

int DataFileAccess::readWavelengthFile(QIODevice& file, bool userFile, QVector<Wavelength>& list)
{
    QTextStream in(&file);
    useProgramEncoding(in);
    skipLines(in, userFile ? kUserListHeaderLines : kShippedListHeaderLines);

    int index = 0;
    if (userFile && !in.atEnd()) {
        bool ok = false;
        index = in.readLine().toInt(&ok, 10);
        if (!ok)
            index = 0;
    }

    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // An entry needs a name and a value; a line with less is no entry.
        if (parts.size() < 2)
            continue;
        const QString name = parts.at(0) == kNoName ? QString() : parts.at(0);
        double value = parts.at(1).toDouble();
        if (!std::isfinite(value))
            value = 0.0;
        list.append(Wavelength(name, value));
    }
    file.close();
    return index;
}

bool DataFileAccess::canHoldWavelengthName(const QString& name)
{
    // nameForList is what would otherwise change such a name on the way into the file.
    return !name.contains(QLatin1Char(';')) && !name.contains(QLatin1Char('\r')) &&
           !name.contains(QLatin1Char('\n')) && AuxiliaryMethods::fitsTextFiles(name);
}

void DataFileAccess::saveUserWavelengths(QString appDir, int selectedIndex, const QVector<Wavelength>& list)
{
    const QString path = userWavelengthsPath(appDir);
    QDir().mkpath(QFileInfo(path).absolutePath());

    // Written beside the old list and renamed over it only when complete, so a
    // failed write keeps the user's previous list.
    QSaveFile file(path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&file);
        useProgramEncoding(out);
        out.setRealNumberPrecision(kSignificantDigits);
        out << tr("---Diese Datei darf ab Zeile 7 manuell veraendert werden.---\n");
        out << tr("---Untenstehendes Format ist unbedingt einzuhalten, sonst koennen beim Laden der Datei "
                  "Abstuerze und Datenverlust auftreten!---\n");
        out << tr("---Format: \"Bezeichung;Wellenlaenge in Å mit Punkt als Dezimaltrennzeichen\"---\n");
        out << tr("---Bezeichnung = \" \" (Leerzeichen) wird als \"keine Bezeichnung\" behandelt.---\n");
        out << tr("---Soll keine Bezeichnung verwendet werden, ist das Leerzeichen zwingend anzugeben.---\n");
        out << selectedIndex << "\n";
        for (const Wavelength& entry : list)
            out << nameForList(entry.name) << ";" << entry.value << "\n";
        out.flush();
        written = out.status() == QTextStream::Ok && file.commit();
    }
    if (!written)
        AuxiliaryMethods::showErrorMessage(
            dialogParent, tr("Die benutzerdefinierten Wellenlaengen\nkonnten nicht gespeichert werden."));
}

bool DataFileAccess::loadParameterNames(QString appDir, QVector<QPair<QString, QString>>& names)
{
    QFile file(parameterNamesPath(appDir));
    if (!AuxiliaryMethods::openForReading(file))
        return false;
    QTextStream in(&file);
    useProgramEncoding(in);
    skipLines(in, kShippedListHeaderLines);
    QVector<QPair<QString, QString>> read;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // An empty line names nothing; a name without meaning keeps its place,
        // since the position in the list says which parameter a name belongs to.
        if (parts.isEmpty())
            continue;
        read.append(qMakePair(parts.at(0), parts.size() > 1 ? parts.at(1) : QString()));
    }
    file.close();
    // The parameter files and the parameter list index the names by position:
    // a cut-off list would have them read past its end.
    if (read.size() < ParameterNameCount)
        return false;
    names += read;
    return true;
}

bool DataFileAccess::loadAutoFitParameterNames(QString appDir, QStringList& symbols)
{
    QFile file(autoFitParameterNamesPath(appDir));
    if (!AuxiliaryMethods::openForReading(file))
        return false;
    QTextStream in(&file);
    useProgramEncoding(in);
    skipLines(in, kShippedListHeaderLines);
    QStringList read;
    while (!in.atEnd())
        read.append(in.readLine());
    file.close();
    // The automatic fit names one symbol per fittable parameter.
    if (read.size() < KernelSymbolCount)
        return false;
    symbols += read;
    return true;
}

bool DataFileAccess::readMeasurementFile(QVector<QPointF>& data, QString path)
{
    // Not in text mode: it drops every CR, and a file with lone CR line ends (as
    // older instruments write them) would be read as one joined line.
    QFile file(path);
    if (!AuxiliaryMethods::openForReading(file, QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    useProgramEncoding(in);

    // Read into a curve of its own, so that a file without points leaves the
    // measurement that is loaded as it was.
    QVector<QPointF> points;
    const QRegExp separators(QStringLiteral("[\t ;]"));
    QPointF point;
    QString line;
    while (in.readLineInto(&line)) {
        // readLine ends a line at LF and CRLF; a lone CR ends one too.
        for (const QStringRef& part : line.splitRef(QLatin1Char('\r')))
            if (readPoint(part.toString().split(separators, Qt::SkipEmptyParts), point))
                points.append(point);
    }
    file.close();
    if (points.isEmpty())
        return false;
    data.swap(points);
    return true;
}

int DataFileAccess::openMeasurementFileDialog(QVector<QPointF>& data, QString& path, QString caption,
                                              QString filterName, QString dir)
{
    QFileDialog dialog(dialogParent, caption, dir, filterName + " (*.txt *.dat *.xy)");
    prepareFileDialog(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, true);
    const QString chosen = runFileDialog(dialog);
    if (chosen.isEmpty())
        return FileDialogResult::Cancelled;
    path = chosen;
    return readMeasurementFile(data, path) ? FileDialogResult::Done : FileDialogResult::Failed;
}

bool DataFileAccess::writeXYFile(const QVector<QPointF>& curve, QString path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    useProgramEncoding(out);
    out.setRealNumberPrecision(kSignificantDigits);
    for (const QPointF& point : curve)
        out << point.x() << "\t" << point.y() << "\n";
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

int DataFileAccess::saveXYFileDialog(const QVector<QPointF>& curve, QString caption, QString dir,
                                     QWidget* parent)
{
    if (curve.isEmpty())
        return FileDialogResult::Failed;
    QFileDialog dialog(parent, caption, dir, tr("X-Y-Datei (*.xy)"));
    prepareFileDialog(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xy"));
    const QString chosen = runFileDialog(dialog);
    if (chosen.isEmpty())
        return FileDialogResult::Done;
    return writeXYFile(curve, chosen) ? FileDialogResult::Done : FileDialogResult::Failed;
}

bool DataFileAccess::savePlotImageDialog(const QPixmap& image, QString caption, QString dir, QWidget* parent)
{
    QFileDialog dialog(parent, caption, dir, tr("Bitmap (*.bmp);;JPEG-Datei (*.jpg);;PNG-Datei (*.png)"));
    prepareFileDialog(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    const QString chosen = runFileDialog(dialog);
    if (chosen.isEmpty())
        return true;

    // A known image suffix typed in the name decides the format, so that the
    // file holds what its name says; a name without one takes the filter's
    // format and suffix.
    QString path = chosen;
    const char* format = imageFormatOfSuffix(QFileInfo(path).suffix());
    if (!format) {
        const QString filterSuffix = suffixOfFilter(dialog.selectedNameFilter());
        format = imageFormatOfSuffix(filterSuffix);
        if (!format)
            return false;
        path += QLatin1Char('.') + filterSuffix;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return image.save(&file, format) && file.commit();
}
