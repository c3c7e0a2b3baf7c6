#ifndef PARAMETERFILEACCESS_H
#define PARAMETERFILEACCESS_H

#include <QObject>
#include <QString>

class AutoFitSequence;
class DataCalculations;
class DataStorage;
class ParameterSet;
class QSettings;
class QWidget;
class SettingsStorage;

// Reads and writes the three INI-based fit files: parameter files (".ngc"),
// templates (".tpl") and fitting sequences (".afs"). Holds no state of its
// own; everything read or written belongs to the document and the settings
// owner. Shows no messages: the callers word the failures. The readers of
// parameter files and templates refuse a file holding a number without a finite
// value ("nan", "inf", "1e999") before they take anything from it.
class ParameterFileAccess : public QObject
{
    Q_OBJECT

public:
    ParameterFileAccess(DataCalculations* calculations, QWidget* dialogParent, QObject* parent = nullptr);
    ~ParameterFileAccess() override;

    // Parameter files.
    bool readParameterValues(QString path, DataStorage* storage);
    bool readParameterFile(QString path, DataStorage* storage, SettingsStorage* settings);
    bool writeParameterFile(QString path, DataStorage* storage, SettingsStorage* settings,
                            int scrollPosition);
    // 0 read, 1 cancelled, 2 the chosen file could not be read.
    int openParameterFileDialog(DataStorage* storage, SettingsStorage* settings);
    // False only when a file was chosen and could not be written.
    bool saveParameterFileDialog(DataStorage* storage, SettingsStorage* settings, int scrollPosition);

    // Templates.
    // Whether a template can be computed for the wavelength lambda: its curve
    // must run from s = 0.01 up to the default upper plot bound of lambda, and
    // be no longer than any model curve. writeTemplate writes nothing for any
    // other wavelength.
    static bool hasTemplateCurve(double lambda);
    bool writeTemplate(QString path, QString templateName, DataStorage* storage);
    // False only when a file was chosen and could not be written.
    bool saveTemplateDialog(DataStorage* storage, const QString& defaultDir);
    bool readTemplate(ParameterSet* target, bool* useA, bool* useGradient, QString* name, QString path,
                      DataStorage* storage, bool defaultsFirst);
    // Appends the stored curve to storage->templateCurves[templateIndex] (0..7).
    bool readTemplateCurve(int templateIndex, double* wavelength, double* thickness, QString path,
                           DataStorage* storage);

    // Fitting sequences.
    // More steps than any fitting sequence needs; a file with a larger count is
    // taken as damaged, whose missing steps would otherwise be made up one by one.
    static constexpr int mostStepsInASequence = 1000;
    bool writeAutoFitSequence(AutoFitSequence* sequence, QString path, DataStorage* storage);
    bool readAutoFitSequence(AutoFitSequence* sequence, QString path, DataStorage* storage);
    QString readAutoFitSequenceName(QString path);

    QWidget* dialogParent;          // not owned
    DataCalculations* calculations; // not owned; computes a template's stored curve

private:
    void writeCommentGroup(QSettings& file);
    void writeParameterGroups(QSettings& file, DataStorage* storage, int rowCount, const QString& endNote);
};

#endif
