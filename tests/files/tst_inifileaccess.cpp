// Settings file, shipped default values and the settings owner.

#include "DataCalculations.h"
#include "DataFileAccess.h"
#include "INIFileAccess.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <sys/stat.h>

namespace {
using NameList = QVector<QPair<QString, QString>>;

// Key names passed to loadDefaultParameterValues for the components inside each parameter group;
// every default-value test in this file passes this same list.
const QVector<QString> componentKeys = {"val", "min", "max", "dec", "inc"};

// The shipped parameter-name list, as the program reads it at start.
NameList shippedNames()
{
    // If loadParameterNames fails, the list simply stays empty, because its result is not checked
    // here; shippedDefaultValuesLoad catches that with its size check.
    NameList names;
    DataFileAccess lists(nullptr);
    // The shipped list is read from the folder of the test binary, so the data files must be
    // deployed next to it.
    lists.loadParameterNames(QCoreApplication::applicationDirPath(), names);
    return names;
}

void writeText(const QString& path, const QByteArray& text)
{
    // Makes the parent folders first, so that a fixture can be placed under data/ or
    // settings_einstellungen/ in a fresh temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure QVERIFY returns only from this helper. The calling test goes on, but it is
    // already marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray readText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so a comparison against expected text
    // fails instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plausibility question while a file is read is a fault: fail the test at once.
struct NoQuestionsAsked
{
    NoQuestionsAsked()
    {
        // The handler takes the place of every modal dialog's exec. A captureless lambda can only
        // reach the counter because the counter is static. Returning 0 answers each question as
        // rejected, so no dialog blocks the run.
        ModalRunner::setHandler([](QDialog*) {
            questions++;
            return 0;
        });
        // The counter is reset after the handler is installed, so each guard counts from zero.
        // Because the counter is shared, only one guard may be alive at a time.
        questions = 0;
    }
    // An empty handler restores the ordinary dialogs for the tests that follow.
    ~NoQuestionsAsked() { ModalRunner::setHandler({}); }
    static int questions;
};
int NoQuestionsAsked::questions = 0;

// Eleven settings, each different from its default.
void setNonDefaults(ProgramSettingsSet& settings)
{
    // Each value here differs from its default: the defaults seen elsewhere in this file are
    // simpleMode false, autoUpdateFit true, thicknessOfCurveDots 4 and elementInFront 1.
    settings.simpleMode = true;
    settings.autoUpdateFit = false;
    // Spaces in a path must survive the INI round trip unchanged.
    settings.defaultDir = "/data/Messungen mit Leerzeichen/";
    settings.displayFullPath = true;
    settings.adjustAxisIntervals = false;
    settings.thicknessOfCurveDots = 7;
    settings.thicknessOfCurveLines = 3;
    settings.elementInFront = 0;
    settings.enableChooseTemplate = true;
    settings.calcTemplates = true;
    // A semicolon, an equals sign and double quotes all need quoting or escaping in an INI value,
    // so this checks that the writer and the reader agree on escaping.
    settings.kernelPath = "/opt/kernel/math; with=odd \"chars\"";
}
} // namespace

// QTest runs the private slots in the order they are declared; each *_data slot supplies the rows
// for the slot of the same name without the suffix.
class TestINIFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void settingsRoundTrip();
    void settingsFileText();
    void settingsWithBrokenKeys_data();
    void settingsWithBrokenKeys();
    void missingSettingsFileKeepsDefaults();
    void settingsWriteIntoUncreatableFolderFails();
    void replacementKeepsOldFileUntilComplete();
    void settingsOwnerStartsCleared();

    void shippedDefaultValuesLoad();
    void shippedDefaultModelCurveIsFinite();
    void damagedDefaultValues_data();
    void damagedDefaultValues();
    void numbersWithoutFiniteValueStoreNothing_data();
    void numbersWithoutFiniteValueStoreNothing();
    void namedPipesAreNotRead();
};

void TestINIFileAccess::settingsRoundTrip()
{
    QTemporaryDir appDir;
    // The storage only gets the application folder; saveSettings derives the settings file path
    // from it.
    SettingsStorage written(appDir.path(), nullptr);
    setNonDefaults(*written.programSettings);
    QVERIFY(written.saveSettings());

    // A second, independent storage on the same folder, so every value it holds after loading can
    // only have come from the file.
    SettingsStorage read(appDir.path(), nullptr);
    QVERIFY(read.loadSettings());
    const ProgramSettingsSet& a = *written.programSettings;
    const ProgramSettingsSet& b = *read.programSettings;
    QCOMPARE(b.simpleMode, a.simpleMode);
    QCOMPARE(b.autoUpdateFit, a.autoUpdateFit);
    QCOMPARE(b.defaultDir, a.defaultDir);
    QCOMPARE(b.displayFullPath, a.displayFullPath);
    QCOMPARE(b.adjustAxisIntervals, a.adjustAxisIntervals);
    QCOMPARE(b.thicknessOfCurveDots, a.thicknessOfCurveDots);
    QCOMPARE(b.thicknessOfCurveLines, a.thicknessOfCurveLines);
    QCOMPARE(b.elementInFront, a.elementInFront);
    QCOMPARE(b.enableChooseTemplate, a.enableChooseTemplate);
    QCOMPARE(b.calcTemplates, a.calcTemplates);
    QCOMPARE(b.kernelPath, a.kernelPath);
}

void TestINIFileAccess::settingsFileText()
{
    QTemporaryDir appDir;
    // Default settings, so the expected lines below are the default values as text.
    ProgramSettingsSet settings(nullptr);
    INIFileAccess access(nullptr);
    QVERIFY(access.saveSettings(appDir.path(), settings));

    // The folder name and file name are fixed, and settingsFilePath must build exactly this path
    // from the application folder.
    const QString path = appDir.path() + "/settings_einstellungen/settings_einstellungen_Brantol.ini";
    QCOMPARE(INIFileAccess::settingsFilePath(appDir.path()), path);
    const QByteArray text = readText(path);
    // The checks match whole lines, including the newline, so both the key=value form and the
    // group headers are fixed by this test.
    QVERIFY(text.contains("[WARNING]\n"));
    QVERIFY(text.contains("WARNING1=---This file must not be changed manually!---\n"));
    QVERIFY(text.contains(
        "WARNING2=---Manual changes can cause program crashes and data loss when loading the file!---\n"));
    QVERIFY(text.contains("[WARNUNG]\n"));
    QVERIFY(text.contains("WARNUNG1=---Diese Datei darf nicht manuell veraendert werden!---\n"));
    QVERIFY(text.contains("WARNUNG2=---Manuelle Aenderungen koennen beim Laden der Datei Abstuerze und "
                          "Datenverlust verursachen!---\n"));
    QVERIFY(text.contains("[program-settings]\n"));
    QVERIFY(text.contains("simpleMode=false\n"));
    QVERIFY(text.contains("autoUpdateFit=true\n"));
    QVERIFY(text.contains("thicknessOfCurveDots=4\n"));
    QVERIFY(text.contains("elementInFront=1\n"));
    // Nothing but the file itself is left in the folder.
    QCOMPARE(QDir(appDir.path() + "/settings_einstellungen").entryList(QDir::Files | QDir::Hidden),
             QStringList{"settings_einstellungen_Brantol.ini"});
}

// The settings reader must report success only when every key is present, while still taking the
// keys it could read.
void TestINIFileAccess::settingsWithBrokenKeys_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QString>("kernelPath");

    // Together with the third row, this requires the reader to clamp the thickness into a range
    // instead of wrapping it: a word reads as 0 and comes back as 1, and a value too large for 16
    // bits comes back as 10.
    QTest::newRow("a thickness that is a word reads as 0, taken as the thinnest, every key present: success")
        << "settings_dots_word.ini" << true << 1 << "/opt/k";
    // A partial read: the result is false, the sentinel kernel path stays, and the other keys are
    // still taken, as checked at the end of the test.
    QTest::newRow("without kernelPath: failure, the kernel path kept, the others read")
        << "settings_without_kernelPath.ini" << false << 6 << "unchanged";
    QTest::newRow("a thickness beyond 16 bits is taken as the thickest, not as its low 16 bits")
        << "settings_dots_beyond_16_bits.ini" << true << 10 << "/opt/k";
    // The expected thickness of 4 is the default that ProgramSettingsSet starts with.
    QTest::newRow("an empty file: failure, nothing read")
        << "settings_empty.ini" << false << 4 << "unchanged";
}

void TestINIFileAccess::settingsWithBrokenKeys()
{
    QFETCH(QString, fixture);
    QFETCH(bool, result);
    QFETCH(int, dots);
    QFETCH(QString, kernelPath);

    QTemporaryDir appDir;
    // QFile::copy does not create folders, so the settings folder is made before the fixture is
    // copied into place.
    QVERIFY(QDir().mkpath(appDir.path() + "/settings_einstellungen"));
    QVERIFY(QFile::copy(QString(TESTDATA_DIR) + "/files/" + fixture,
                        INIFileAccess::settingsFilePath(appDir.path())));

    ProgramSettingsSet settings(nullptr);
    // A sentinel that no fixture holds, so a kernel path that was not read shows up as
    // "unchanged".
    settings.kernelPath = "unchanged";
    INIFileAccess access(nullptr);
    QCOMPARE(access.loadSettings(appDir.path(), settings), result);
    // The cast to int makes QCOMPARE compare the same type as the int column.
    QCOMPARE(int(settings.thicknessOfCurveDots), dots);
    QCOMPARE(settings.kernelPath, kernelPath);
    // Only this fixture's other values are known here; they show that a missing key does not stop
    // the remaining keys from being read.
    if (fixture == "settings_without_kernelPath.ini") {
        QCOMPARE(settings.simpleMode, true);
        QCOMPARE(settings.defaultDir, QString("/home/user/"));
        QCOMPARE(settings.calcTemplates, true);
    }
}

void TestINIFileAccess::missingSettingsFileKeepsDefaults()
{
    QTemporaryDir appDir;
    SettingsStorage storage(appDir.path(), nullptr);
    // A sentinel, to show that a failed load writes nothing into the settings.
    storage.programSettings->kernelPath = "mine";
    // Without a settings file the load reports failure.
    QVERIFY(!storage.loadSettings());
    QCOMPARE(storage.programSettings->kernelPath, QString("mine"));
    QCOMPARE(storage.programSettings->thicknessOfCurveDots,
             storage.programSettings->defaultThicknessOfCurveDots());
}

void TestINIFileAccess::settingsWriteIntoUncreatableFolderFails()
{
    // The settings folder is taken by a plain file, so no settings file can be made.
    QTemporaryDir appDir;
    // A plain file takes the settings folder's name, so the writer can neither create that folder
    // nor write into it.
    writeText(appDir.path() + "/settings_einstellungen", "not a folder");
    ProgramSettingsSet settings(nullptr);
    INIFileAccess access(nullptr);
    QVERIFY(!access.saveSettings(appDir.path(), settings));
    // The blocking file keeps its content, so a failed save neither deletes nor overwrites it.
    QCOMPARE(readText(appDir.path() + "/settings_einstellungen"), QByteArray("not a folder"));
}

void TestINIFileAccess::replacementKeepsOldFileUntilComplete()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/kept.ini";
    writeText(path, "[old]\nkey=1\n");

    QByteArray seenWhileWriting;
    // The callback receives the QSettings to write into; whatever it sets becomes the whole new
    // file.
    QVERIFY(INIFileAccess::replaceIniFile(path, false, [&](QSettings& file) {
        // Reading the target from inside the callback shows that it still holds the old text while
        // writing goes on, so the new content is written somewhere else first.
        seenWhileWriting = readText(path);
        file.setValue("new/key", 2);
    }));
    QCOMPARE(seenWhileWriting, QByteArray("[old]\nkey=1\n"));
    // The old group is gone completely, so the file is replaced, not merged.
    QCOMPARE(readText(path), QByteArray("[new]\nkey=2\n"));
    // Hidden files are listed too, so a leftover temporary file would fail this check.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ini"});
    // The same access as any new file the user makes there, not the owner-only
    // access of the temporary file it was written to first.
    writeText(folder.path() + "/plain", "");
    // A file made the ordinary way gets the default access for new files, which is the reference
    // the replaced file must match.
    QCOMPARE(QFileInfo(path).permissions(), QFileInfo(folder.path() + "/plain").permissions());
}

void TestINIFileAccess::settingsOwnerStartsCleared()
{
    // The folder need not exist; the test only checks what the constructor sets up.
    SettingsStorage storage("/some/app", nullptr);
    QCOMPARE(storage.appDir, QString("/some/app"));
    // The owner creates its programSettings and iniFileAccess objects itself.
    QVERIFY(storage.programSettings);
    QVERIFY(storage.iniFileAccess);
    // Nothing is drawn and nothing is modified until a document is loaded.
    QVERIFY(!storage.drawData && !storage.drawFit && !storage.drawDev && !storage.modified);
    QCOMPARE(storage.scrollBarControls, 0);
    // Confirms the default that the round trip and setNonDefaults rely on.
    QCOMPARE(storage.programSettings->autoUpdateFit, true);
}

void TestINIFileAccess::shippedDefaultValuesLoad()
{
    // Any plausibility question while loading is counted, and it must not happen with the shipped
    // file.
    NoQuestionsAsked guard;
    const NameList names = shippedNames();
    // Every model parameter row needs a name to look up its group.
    QVERIFY(names.size() >= ModelParameter::Count);

    ParameterSet table(nullptr);
    INIFileAccess access(nullptr);
    // The defaults are read from the data folder beside the test binary.
    QVERIFY(access.loadDefaultParameterValues(table, QCoreApplication::applicationDirPath(), names,
                                              componentKeys));
    QCOMPARE(NoQuestionsAsked::questions, 0);

    using namespace ModelParameter;
    // Each row must have val between min and max and positive dec and inc; name(row) is printed
    // when a check fails.
    for (int row = 0; row < Count; ++row) {
        const double val = table.get(row, ParameterComponent::val);
        QVERIFY2(table.get(row, ParameterComponent::min) <= val &&
                     val <= table.get(row, ParameterComponent::max),
                 name(row));
        QVERIFY2(table.get(row, ParameterComponent::dec) > 0 && table.get(row, ParameterComponent::inc) > 0,
                 name(row));
    }
    const double nuValue = table.get(nu, ParameterComponent::val);
    // nu must be a whole number.
    QCOMPARE(nuValue, std::floor(nuValue));
    // q must lie in [0, 1).
    QVERIFY(table.get(q, ParameterComponent::val) >= 0 && table.get(q, ParameterComponent::val) < 1);
    // These two lines are conditions on the shipped values of a3, da3 and sig3 that the test
    // requires: a3 minus da3 at least 2.7, and da3 divided by sig3 above 0.3.
    QVERIFY(table.get(a3, ParameterComponent::val) - table.get(da3, ParameterComponent::val) >= 2.7);
    QVERIFY(table.get(da3, ParameterComponent::val) / table.get(sig3, ParameterComponent::val) > 0.3);
}

void TestINIFileAccess::shippedDefaultModelCurveIsFinite()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    ParameterSet table(nullptr);
    INIFileAccess access(nullptr);
    QVERIFY(access.loadDefaultParameterValues(table, appDir, shippedNames(), componentKeys));

    // Cu K-alpha over the default plot range, every option of the model curve off and on.
    const double lambda = 1.5418;
    ProgramParameterSet options(nullptr);
    options.setWavelength(new Wavelength("Cu Ka", lambda));
    // Sets the default options and the default plot range used below.
    options.setDefaults(true);
    DataCalculations calculations(appDir + "/data", nullptr);
    // The loop toggles three arguments of calculateFitCurve together: all off in the first pass
    // and all on in the second.
    for (bool on : {false, true}) {
        QVector<QPointF> curve;
        calculations.calculateFitCurve(&curve, &table, options.plotMinX, options.plotMaxX, 1, lambda, on,
                                       options.sampleThickness, on, false, options.diffractometerRadius,
                                       options.divergenceAngle, options.irradiatedLength, on,
                                       options.passBand);
        // 1192 is the point count of the Cu K-alpha curve over the default range;
        // templateCurveRoundTrip and templateCurveReadTwiceAppendsTwice expect the same count.
        QCOMPARE(curve.size(), 1192);
        // Each point must be finite, and the failure message gives its s value.
        for (const QPointF& point : curve)
            QVERIFY2(std::isfinite(point.y()), qPrintable(QString("s = %1").arg(point.x())));
    }
}

void TestINIFileAccess::damagedDefaultValues_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("shuffleNames");
    QTest::addColumn<int>("nameCount");
    QTest::addColumn<int>("unchangedRow"); // a row that keeps every built-in component, or -1
    QTest::addColumn<int>("storedRow");    // a row that takes the file's values, or -1

    // The fixture lacks the mu group: mu keeps its built-in values, cno takes the file's value of
    // 0.2, and the call reports failure.
    QTest::newRow("one parameter's group missing: the others stored, failure")
        << "defaults_without_mu.txt" << false << 34 << int(ModelParameter::mu) << int(ModelParameter::cno);
    // Each name gets "_other" appended, so no group in the file matches any name.
    QTest::newRow("group names that do not match the list: nothing stored")
        << "pars-defaultValues_de.txt" << true << 34 << int(ModelParameter::cno) << -1;
    // The shipped file is used, but only 23 names are passed, fewer than the table has rows, and
    // nothing is read.
    QTest::newRow("a name list shorter than the table: nothing read")
        << "pars-defaultValues_de.txt" << false << 23 << int(ModelParameter::cno) << -1;
    // An empty fixture name means no file is written, so the reader finds no default-value file.
    QTest::newRow("no file at all: nothing stored") << "" << false << 34 << int(ModelParameter::cno) << -1;
}

void TestINIFileAccess::damagedDefaultValues()
{
    QFETCH(QString, fixture);
    QFETCH(bool, shuffleNames);
    QFETCH(int, nameCount);
    QFETCH(int, unchangedRow);
    QFETCH(int, storedRow);
    NoQuestionsAsked guard;

    QTemporaryDir appDir;
    const QString shipped = QCoreApplication::applicationDirPath() + "/data/pars-defaultValues_de.txt";
    // The reader looks in <appDir>/data, so either the shipped file or a fixture is copied there
    // under the shipped file's name.
    if (!fixture.isEmpty())
        writeText(appDir.path() + "/data/pars-defaultValues_de.txt",
                  readText(fixture == "pars-defaultValues_de.txt"
                               ? shipped
                               : QString(TESTDATA_DIR) + "/files/" + fixture));

    // mid keeps at most the first nameCount names.
    NameList names = shippedNames().mid(0, nameCount);
    if (shuffleNames)
        for (auto& entry : names)
            entry.first += "_other";

    ParameterSet table(nullptr);
    // A fresh table gives the built-in values to compare against.
    ParameterSet untouched(nullptr);
    INIFileAccess access(nullptr);
    // Every row of this test must fail, and without any question being asked.
    QVERIFY(!access.loadDefaultParameterValues(table, appDir.path(), names, componentKeys));
    QCOMPARE(NoQuestionsAsked::questions, 0);
    for (int component = 0; component < ParameterComponent::Count; ++component)
        QCOMPARE(table.get(unchangedRow, component), untouched.get(unchangedRow, component));
    // 0.2 is the cno value in the fixture, so this row proves the other groups were stored.
    if (storedRow >= 0)
        QCOMPARE(table.get(storedRow, ParameterComponent::val), 0.2);
}

void TestINIFileAccess::numbersWithoutFiniteValueStoreNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("number");

    // Each number from the helper is combined with three keys in different groups and components,
    // and the row name shows key=number.
    for (const QByteArray& number : numbersWithoutFiniteValue())
        for (const char* key : {"cno/val", "a3/max", "t/inc"})
            QTest::newRow(qPrintable(key + QString("=") + number)) << QString(key) << number;
}

// One number without a finite value makes the list damaged: none of its values is
// stored, so the table keeps the values it had, as the main window's messages say.
void TestINIFileAccess::numbersWithoutFiniteValueStoreNothing()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, number);
    NoQuestionsAsked guard;

    QTemporaryDir appDir;
    const QString path = appDir.path() + "/data/pars-defaultValues_de.txt";
    // A copy of the shipped file, so that damaging it leaves the original untouched.
    writeText(path, readText(QCoreApplication::applicationDirPath() + "/data/pars-defaultValues_de.txt"));
    INIFileAccess access(nullptr);
    ParameterSet untouched(nullptr);
    {
        // First the undamaged copy must load, and its a3 max must differ from the built-in value;
        // otherwise the final "nothing stored" check could pass even if values had been stored.
        ParameterSet table(nullptr);
        QVERIFY(access.loadDefaultParameterValues(table, appDir.path(), shippedNames(), componentKeys));
        QVERIFY(table.get(ModelParameter::a3, ParameterComponent::max) !=
                untouched.get(ModelParameter::a3, ParameterComponent::max));
    }

    {
        // The QSettings is scoped so that it writes its change to disk when it is destroyed,
        // before the file is read again.
        QSettings damaged(path, QSettings::IniFormat);
        // The key must already exist, so setValue replaces a value instead of adding a new one.
        QVERIFY(damaged.contains(key));
        damaged.setValue(key, QString::fromLatin1(number));
    }
    // The raw text shows that the number reached the file exactly as given.
    QVERIFY(readText(path).contains("=" + number + "\n"));
    ParameterSet table(nullptr);
    QVERIFY(!access.loadDefaultParameterValues(table, appDir.path(), shippedNames(), componentKeys));
    QCOMPARE(NoQuestionsAsked::questions, 0);
    // Every row and component must equal a fresh table, so not even the groups before the damaged
    // key were stored.
    for (int row = 0; row < ModelParameter::Count; ++row)
        for (int component = 0; component < ParameterComponent::Count; ++component)
            QCOMPARE(table.get(row, component), untouched.get(row, component));
}

// A named pipe where a file belongs would keep the reader waiting for a writer.
void TestINIFileAccess::namedPipesAreNotRead()
{
    QTemporaryDir appDir;
    QVERIFY(QDir().mkpath(appDir.path() + "/settings_einstellungen"));
    QVERIFY(QDir().mkpath(appDir.path() + "/data"));
    // Named pipes take the places of the settings file and the default-value file.
    for (const QString& path :
         {INIFileAccess::settingsFilePath(appDir.path()), appDir.path() + "/data/pars-defaultValues_de.txt"})
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);

    SettingsStorage storage(appDir.path(), nullptr);
    storage.programSettings->kernelPath = "mine";
    // Opening a pipe for reading would wait for a writer forever, so the test would hang here if
    // the reader opened it.
    QVERIFY(!storage.loadSettings());
    // The sentinel survives, so nothing was read.
    QCOMPARE(storage.programSettings->kernelPath, QString("mine"));

    ParameterSet table(nullptr);
    ParameterSet untouched(nullptr);
    INIFileAccess access(nullptr);
    QVERIFY(!access.loadDefaultParameterValues(table, appDir.path(), shippedNames(), componentKeys));
    QCOMPARE(table.get(ModelParameter::a3, ParameterComponent::val),
             untouched.get(ModelParameter::a3, ParameterComponent::val));
}

// Creates the application object that applicationDirPath needs, then runs every slot.
QTEST_MAIN(TestINIFileAccess)
#include "tst_inifileaccess.moc"
