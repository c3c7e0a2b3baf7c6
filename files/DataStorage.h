#ifndef DATASTORAGE_H
#define DATASTORAGE_H

#include "DataFileAccess.h"
#include "Wavelength.h"

#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class INIFileAccess;
class ParameterSet;
class ParameterSetAutoFit;
class ProgramParameterSet;
class QWidget;

// Which of the document's curves an X-Y export writes.
namespace CurveKind {
enum
{
    Measured = 0, // DataStorage::measuredCurve, cut to the plot's s range
    Fit = 1,      // DataStorage::fitCurve
    Deviation = 2 // DataStorage::deviationCurve
};
}

// The document: everything a fit consists of apart from the program settings.
// The windows and the file classes read and write its fields directly; the
// forwarding operations supply the document's own fields to the file classes.
class DataStorage : public QObject
{
    Q_OBJECT

public:
    static constexpr int TemplateCount = 8;

    // Reads no file.
    DataStorage(QString appDir, QWidget* dialogParent, QObject* parent = nullptr);
    ~DataStorage() override;

    bool loadParameterNames();
    bool loadAutoFitParameterNames();
    // The caller names the table to fill (the main table or a template's).
    bool loadDefaultParameterValues(ParameterSet* target);
    // A FileDialogResult; dir is the folder the dialog opens in.
    int openMeasurementFileDialog(QString dir);
    // Reads measurementFilePath again; call only while it is set.
    bool readMeasurementFile();
    // kind a CurveKind; Done when saved or cancelled, Failed otherwise.
    int saveCurveXYFileDialog(int kind, QString dir, QWidget* parent);
    // True when saved or cancelled.
    bool savePlotImageDialog(QPixmap image, QString caption, QString dir, QWidget* parent);
    // The index of the wavelength to select.
    int loadWavelengths(bool standardOnly);
    void saveUserWavelengths(int selectedIndex);

    QString appDir; // the folder of the executable; program file paths are appDir + "/..."
    QVector<Wavelength> wavelengths;
    ProgramParameterSet* programParameters; // owned, never null
    QString parameterFilePath;              // null while the fit has no file
    ParameterSet* parameters;               // owned, never null: the main table
    ParameterSetAutoFit* autoFitValues;     // owned while the automatic-fitting window is open, else null
    ParameterSet* fitCurveParameters;       // not owned: the main table, or the fitted results shown
    ParameterSet* deviationParameters;      // not owned: same rule as fitCurveParameters
    QVector<QPair<QString, QString>> parameterNames; // (group, meaning): 24 parameters, then derived
    QVector<QString> componentKeys;                  // "val", "min", "max", "dec", "inc"
    QStringList autoFitParameterNames;               // kernel symbols in FitParameter order
    QString measurementFilePath;                     // null when no measurement file is set
    QVector<QPointF> rawData;            // as read; converted in place to (2θ in degrees, linear intensity)
    QVector<QPointF> measuredCurve;      // (s in 1/Å, log10 intensity) within the plot's s range
    QVector<QPointF> wholeMeasuredCurve; // the same before the cut to the plot range
    QVector<QPointF> fitCurve;           // model curve (s in 1/Å, log10 intensity)
    QVector<QPointF> deviationCurve;     // (s in 1/Å, percent)
    QVector<QPointF> templateCurves[TemplateCount]; // template N at index N - 1
    qint16 chosenTemplate;                          // 0 none, 1..8 the template last chosen
    QWidget* dialogParent;                          // not owned
    DataFileAccess* dataFileAccess;                 // owned, never null
    INIFileAccess* iniFileAccess;                   // owned, never null: reads the default values
};

#endif
