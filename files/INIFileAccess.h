#ifndef INIFILEACCESS_H
#define INIFILEACCESS_H

#include <QObject>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class ParameterSet;
class ProgramSettingsSet;
class QWidget;

// The two INI files outside the fit files: the settings file, which keeps the
// program settings from one run to the next, and the shipped default values
// of the parameter table. Shows no messages; every result is a plain bool.
class INIFileAccess : public QObject
{
    Q_OBJECT

public:
    INIFileAccess(QWidget* dialogParent, QObject* parent = nullptr);
    ~INIFileAccess() override;

    // The settings file below appDir.
    static QString settingsFilePath(const QString& appDir);

    // True only when every one of the 11 settings was read; a missing key keeps its setting.
    bool loadSettings(QString appDir, ProgramSettingsSet& settings);
    // Replaces the settings file; the old file stays as it was when the write fails.
    bool saveSettings(QString appDir, const ProgramSettingsSet& settings);
    // names: the parameter-name list (group name, meaning), of which the first 24
    // group names are used; keys: the five component keys. Found values are
    // stored even when the result is false (a group or key missing), but none
    // from a list holding a number without a finite value.
    bool loadDefaultParameterValues(ParameterSet& target, QString appDir,
                                    const QVector<QPair<QString, QString>>& names,
                                    const QVector<QString>& keys);

    // Writes an INI file through QSettings without ever destroying the previous
    // copy: fill writes into a fresh file beside the target, which replaces the
    // target only when it was written without error. False when nothing was replaced.
    // A missing folder is made only for the program's own files (createFolder); a
    // document whose folder is gone is not saved into a folder made up anew.
    static bool replaceIniFile(const QString& path, bool createFolder,
                               const std::function<void(QSettings&)>& fill);

    // Opens an INI file for reading, its text already read (the caller has tested
    // the path with AuxiliaryMethods::isReadablePath). QSettings parses a file
    // once in a process and serves later readers of the unchanged file from what
    // it parsed, and only the reader that parsed hears of a format error: the same
    // file would be refused once and taken from then on. Each reader therefore
    // parses a copy of its own. A UTF-8 byte-order mark is read as what it is, the
    // code of the file: QSettings reads such a file in UTF-8, but also counts the
    // mark as a line that is no key.
    static std::unique_ptr<QSettings> openForReading(const QString& path);

    // The reading rule of every INI file of the program: a key is taken when it
    // exists and QVariant converts it to T (a text that is no number reads as 0).
    template <typename T> static bool takeValue(const QSettings& file, const QString& key, T& field)
    {
        const QVariant value = file.value(key);
        if (!value.isValid() || !value.canConvert<T>())
            return false;
        field = value.value<T>();
        return true;
    }

    // Whether the key holds a value that this rule reads as a number without a
    // finite value: "nan", "inf", or one beyond the range of a double ("1e999",
    // "-1e+30810"), which reads as infinity. No parameter value, measurement number,
    // plot bound or wavelength the program writes is of that kind, and a single one
    // leaves the model curve without a finite point: the readers of fits, templates
    // and default values take a file holding one there as damaged and refuse it
    // before they take anything from it.
    static bool holdsNonFiniteNumber(const QSettings& file, const QString& key);
    // The same asked of the five components (keys, as DataStorage::componentKeys)
    // of the first rowCount parameter groups, named by the parameter-name list names.
    static bool parameterGroupsHoldNonFiniteNumber(const QSettings& file,
                                                   const QVector<QPair<QString, QString>>& names,
                                                   const QVector<QString>& keys, int rowCount);

    QWidget* dialogParent; // not owned, not used by the operations
};

#endif
