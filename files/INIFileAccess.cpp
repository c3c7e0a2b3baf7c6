/*
 * Reads and writes the program's INI files through QSettings. Every write goes through
 * replaceIniFile: a callback fills a temporary file beside the target, and its finished text
 * replaces the target only through a QSaveFile commit. Every read goes through openForReading,
 * which parses a private temporary copy with any UTF-8 byte-order mark removed. takeValue then
 * fetches each key. loadSettings and saveSettings share the program-settings group of the settings
 * file. loadDefaultParameterValues rejects a list holding a non-finite number before it fills the
 * table.
 */
#include "INIFileAccess.h"

#include "AuxiliaryMethods.h"
#include "ParameterSet.h"
#include "ProgramSettingsSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>

namespace {
// loadSettings and saveSettings must use the same group, or saved settings would not be found.
const char* const settingsGroup = "program-settings";
} // namespace

INIFileAccess::INIFileAccess(QWidget* dialogParent, QObject* parent)
    : QObject(parent), dialogParent(dialogParent)
{
}

INIFileAccess::~INIFileAccess() = default;

QString INIFileAccess::settingsFilePath(const QString& appDir)
{
    // saveSettings creates this folder when it is missing; loadSettings returns false when the
    // file cannot be read.
    return appDir + QStringLiteral("/settings_einstellungen/settings_einstellungen_Brantol.ini");
}

bool INIFileAccess::replaceIniFile(const QString& path, bool createFolder,
                                   const std::function<void(QSettings&)>& fill)
{
    // The system would cut such a path at the NUL and write another file.
    if (path.contains(QChar(0)))
        return false;
    const QFileInfo target(path);
    // mkpath also succeeds when the folder already exists.
    if (createFolder && !QDir().mkpath(target.absolutePath()))
        return false;
    // The temporary file sits in the target's own folder, so an unwritable folder fails here
    // before any settings are written.
    QTemporaryFile fresh(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".XXXXXX"));
    if (!fresh.open())
        return false;
    // Closed so QSettings can open it by name; the QTemporaryFile object keeps the file until this
    // function returns, then removes it.
    fresh.close();

    bool written = false;
    {
        QSettings file(fresh.fileName(), QSettings::IniFormat);
        // Clearing first means the file ends up holding only the keys that fill sets.
        file.clear();
        file.sync();
        fill(file);
        file.sync();
        // The inner scope destroys QSettings before the file is read back, so everything it wrote
        // is on disk.
        written = file.isWritable() && file.status() == QSettings::NoError;
    }
    // Every early return leaves the target untouched, so the previous copy survives any failure.
    if (!written)
        return false;

    // QSaveFile swaps the finished text in by renaming, and gives the file the
    // permissions a new file gets (the fresh file is readable by its owner only).
    QFile finished(fresh.fileName());
    if (!finished.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = finished.readAll();
    finished.close();
    QSaveFile replacement(path);
    if (!replacement.open(QIODevice::WriteOnly))
        return false;
    // On a short write the replacement is abandoned, and the target keeps its old content.
    if (replacement.write(content) != content.size()) {
        replacement.cancelWriting();
        return false;
    }
    return replacement.commit();
}

std::unique_ptr<QSettings> INIFileAccess::openForReading(const QString& path)
{
    static const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

    QFile original(path);
    QByteArray text;
    bool read = false;
    // read is true only when the whole file came in without error; otherwise text stays empty and
    // the copy is skipped.
    if (AuxiliaryMethods::openForReading(original, QIODevice::ReadOnly)) {
        text = original.readAll();
        read = original.error() == QFileDevice::NoError;
        original.close();
    }
    // Only a leading mark is removed; a file without one is copied unchanged.
    const bool utf8 = text.startsWith(utf8ByteOrderMark);
    if (utf8)
        text.remove(0, utf8ByteOrderMark.size());

    auto* copy = new QTemporaryFile;
    // Opening, a complete write and a flush must all succeed; any failure falls back to the
    // original path.
    const bool copied = read && copy->open() && copy->write(text) == text.size() && copy->flush();
    if (!copied) {
        // No copy to be had: QSettings reads the file itself, as far as it can.
        delete copy;
        std::unique_ptr<QSettings> file(new QSettings(path, QSettings::IniFormat));
        file->sync();
        return file;
    }
    // Closed so QSettings can open it by name; the object still exists, so the file is not removed
    // yet.
    copy->close();
    std::unique_ptr<QSettings> file(new QSettings(copy->fileName(), QSettings::IniFormat));
    // The copy goes with the settings object, after it has let go of the file.
    copy->setParent(file.get());
    if (utf8)
        file->setIniCodec("UTF-8");
    file->sync();
    return file;
}

bool INIFileAccess::holdsNonFiniteNumber(const QSettings& file, const QString& key)
{
    double value = 0.0;
    // A missing key gives false. A text that is not a number reads as 0, which is finite, so it
    // also gives false.
    return takeValue(file, key, value) && !std::isfinite(value);
}

bool INIFileAccess::parameterGroupsHoldNonFiniteNumber(const QSettings& file,
                                                       const QVector<QPair<QString, QString>>& names,
                                                       const QVector<QString>& keys, int rowCount)
{
    // rowCount must not exceed names.size(), and keys needs ParameterComponent::Count entries; the
    // scan stops at the first non-finite value.
    for (int row = 0; row < rowCount; ++row)
        for (int component = 0; component < ParameterComponent::Count; ++component)
            if (holdsNonFiniteNumber(file, names[row].first + QLatin1Char('/') + keys[component]))
                return true;
    return false;
}

bool INIFileAccess::loadSettings(QString appDir, ProgramSettingsSet& settings)
{
    // A missing or unreadable file leaves every setting as it was.
    if (!AuxiliaryMethods::isReadablePath(settingsFilePath(appDir)))
        return false;
    const std::unique_ptr<QSettings> opened = openForReading(settingsFilePath(appDir));
    QSettings& file = *opened;
    file.beginGroup(settingsGroup);

    bool complete = true;
    // takeValue is called before complete is tested, so every key is still read after an earlier
    // one was missing.
    auto read = [&](const char* key, auto& field) { complete = takeValue(file, key, field) && complete; };
    // The thicknesses are stored as ints; a damaged file may hold any number
    // (-1 would keep its low 16 bits as 65535), so each is taken into the range
    // the settings dialog offers, the one every plot is drawn with.
    auto readThickness = [&](const char* key, quint16& field) {
        // Example: a stored -1 is raised to thinnestCurve rather than wrapping to 65535 in the
        // quint16.
        int value = 0;
        if (takeValue(file, key, value))
            field = static_cast<quint16>(
                qBound(ProgramSettingsSet::thinnestCurve, value, ProgramSettingsSet::thickestCurve));
        else
            complete = false;
    };

    read("simpleMode", settings.simpleMode);
    read("autoUpdateFit", settings.autoUpdateFit);
    read("defaultDir", settings.defaultDir);
    read("displayFullPath", settings.displayFullPath);
    read("adjustAxisIntervals", settings.adjustAxisIntervals);
    readThickness("thicknessOfCurveDots", settings.thicknessOfCurveDots);
    readThickness("thicknessOfCurveLines", settings.thicknessOfCurveLines);
    read("elementInFront", settings.elementInFront);
    read("enableChooseTemplate", settings.enableChooseTemplate);
    read("calcTemplates", settings.calcTemplates);
    read("kernelPath", settings.kernelPath);

    file.endGroup();
    // Keys already read stay in settings even when the status or a missing key makes the result
    // false.
    return file.status() == QSettings::NoError && complete;
}

bool INIFileAccess::saveSettings(QString appDir, const ProgramSettingsSet& settings)
{
    // true: the settings folder is created when missing.
    return replaceIniFile(settingsFilePath(appDir), true, [&](QSettings& file) {
        file.beginGroup(QStringLiteral("WARNING"));
        file.setValue(QStringLiteral("WARNING1"),
                      QStringLiteral("---This file must not be changed manually!---"));
        file.setValue(
            QStringLiteral("WARNING2"),
            QStringLiteral("---Manual changes can cause program crashes and data loss when loading the "
                           "file!---"));
        file.endGroup();
        file.beginGroup(QStringLiteral("WARNUNG"));
        file.setValue(QStringLiteral("WARNUNG1"),
                      QStringLiteral("---Diese Datei darf nicht manuell veraendert werden!---"));
        file.setValue(QStringLiteral("WARNUNG2"),
                      QStringLiteral("---Manuelle Aenderungen koennen beim Laden der Datei Abstuerze und "
                                     "Datenverlust verursachen!---"));
        file.endGroup();
        file.beginGroup(settingsGroup);
        file.setValue(QStringLiteral("simpleMode"), settings.simpleMode);
        file.setValue(QStringLiteral("autoUpdateFit"), settings.autoUpdateFit);
        file.setValue(QStringLiteral("defaultDir"), settings.defaultDir);
        file.setValue(QStringLiteral("displayFullPath"), settings.displayFullPath);
        file.setValue(QStringLiteral("adjustAxisIntervals"), settings.adjustAxisIntervals);
        // Written as int because readThickness reads it back as int before clamping.
        file.setValue(QStringLiteral("thicknessOfCurveDots"), int(settings.thicknessOfCurveDots));
        file.setValue(QStringLiteral("thicknessOfCurveLines"), int(settings.thicknessOfCurveLines));
        file.setValue(QStringLiteral("elementInFront"), settings.elementInFront);
        file.setValue(QStringLiteral("enableChooseTemplate"), settings.enableChooseTemplate);
        file.setValue(QStringLiteral("calcTemplates"), settings.calcTemplates);
        file.setValue(QStringLiteral("kernelPath"), settings.kernelPath);
        file.endGroup();
    });
}

bool INIFileAccess::loadDefaultParameterValues(ParameterSet& target, QString appDir,
                                               const QVector<QPair<QString, QString>>& names,
                                               const QVector<QString>& keys)
{
    // Without a group name for every parameter the file cannot be matched to the table.
    if (names.size() < ModelParameter::Count || keys.size() < ParameterComponent::Count)
        return false;

    // The path is built from a translatable text, so a translation decides which defaults file is
    // read.
    const QString path = appDir + tr("/data/pars-defaultValues_de.txt");
    if (!AuxiliaryMethods::isReadablePath(path))
        return false;
    const std::unique_ptr<QSettings> opened = openForReading(path);
    QSettings& file = *opened;
    // A damaged list stores nothing: the table keeps the values it had, which the
    // callers' messages promise.
    if (parameterGroupsHoldNonFiniteNumber(file, names, keys, ModelParameter::Count))
        return false;

    bool complete = true;
    for (int parameter = 0; parameter < ModelParameter::Count; ++parameter) {
        file.beginGroup(names[parameter].first);
        for (int component = 0; component < ParameterComponent::Count; ++component) {
            double value = 0.0;
            // A missing or unconvertible component keeps target's current value and makes the
            // result false.
            if (takeValue(file, keys[component], value))
                target.set(parameter, component, value, false);
            else
                complete = false;
        }
        file.endGroup();
    }
    // A parse error still returns false, although values were already stored.
    if (file.status() != QSettings::NoError)
        return false;
    // True only when the file still exists and every component of every one of the rows was found.
    return QFile::exists(path) && complete;
}
