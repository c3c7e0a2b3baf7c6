#ifndef DATAFILEACCESS_H
#define DATAFILEACCESS_H

#include "ModelParameter.h"

#include <QObject>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;
class QPixmap;
class QWidget;
class Wavelength;

// The result of an operation that shows a file dialog and then reads or writes.
namespace FileDialogResult {
enum
{
    Done = 0,      // a file was chosen and read or written
    Cancelled = 1, // the dialog was closed without a choice; nothing changed
    Failed = 2     // nothing could be done, or the chosen file could not be read or written
};
}

// Reads and writes the program's plain text files: the wavelength lists, the
// parameter-name and kernel-symbol lists, measured data and X-Y exports, and
// saves plot images. Every text file is read and written in Windows-1252, on
// every system, so a file is the same bytes whichever machine wrote it.
class DataFileAccess : public QObject
{
    Q_OBJECT

public:
    explicit DataFileAccess(QWidget* dialogParent, QObject* parent = nullptr);
    ~DataFileAccess() override;

    // Paths of the lists below the application folder.
    static QString userWavelengthsPath(const QString& appDir);
    static QString shippedWavelengthsPath(const QString& appDir);
    static QString parameterNamesPath(const QString& appDir);
    static QString autoFitParameterNamesPath(const QString& appDir);

    // Program lists. The loaders append to what the list holds.
    // Returns the index of the wavelength to select (as read; the caller copes
    // with an index outside the list).
    int loadWavelengths(QString appDir, QVector<Wavelength>& list, bool standardOnly);
    // Reads one opened wavelength list and closes it.
    int readWavelengthFile(QIODevice& file, bool userFile, QVector<Wavelength>& list);
    // Whether an entry of the user's wavelength list keeps name as it is: ";"
    // ends the name in its line, a line break ends the entry, and a character
    // Windows-1252 lacks would come back as "?".
    static bool canHoldWavelengthName(const QString& name);
    // Failures are shown as a message; the list in memory is never changed.
    void saveUserWavelengths(QString appDir, int selectedIndex, const QVector<Wavelength>& list);
    // A list with fewer entries than its users read counts as not read and adds nothing.
    bool loadParameterNames(QString appDir, QVector<QPair<QString, QString>>& names);
    bool loadAutoFitParameterNames(QString appDir, QStringList& symbols);

    // The parameter-name list: one entry per model parameter, then the ten
    // quantities derived from them in the parameter-list export.
    static constexpr int ParameterNameCount = ModelParameter::Count + 10;
    // The kernel-symbol list: one symbol per fittable parameter.
    static constexpr int KernelSymbolCount = FitParameter::Count;

    // Measured data, X-Y exports and plot images.
    // True when at least one point was read; on failure data keep what they held.
    bool readMeasurementFile(QVector<QPointF>& data, QString path);
    // path is replaced by the chosen file's, also when that file cannot be read.
    int openMeasurementFileDialog(QVector<QPointF>& data, QString& path, QString caption, QString filterName,
                                  QString dir);
    bool writeXYFile(const QVector<QPointF>& curve, QString path);
    // Done when saved or cancelled, Failed otherwise (also for an empty curve).
    int saveXYFileDialog(const QVector<QPointF>& curve, QString caption, QString dir, QWidget* parent);
    // True when saved or cancelled.
    bool savePlotImageDialog(const QPixmap& image, QString caption, QString dir, QWidget* parent);

    QWidget* dialogParent; // not owned: parent of the messages and of the open dialog
};

#endif
