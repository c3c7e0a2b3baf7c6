/*
 * Tests the translation catalogues: which catalogue files each edition installs and in what order,
 * and which translated texts and message boxes a first start of MainWindow shows with them. Each
 * test that installs catalogues calls removeCatalogues at its end, so the next test starts with
 * none. FirstStart sets the modal handler in its constructor and clears it in its destructor, so
 * any window must be destroyed before its FirstStart. The last test runs lupdate over the sources
 * and compares the texts it finds with the English catalogue.
 */
#include "Catalogues.h"
#include "DataStorage.h"
#include "INIFileAccess.h"
#include "MainWindow.h"
#include "ModalRunner.h"
#include "ProgramSettingsSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// The catalogues each edition installs, and what the window says with them.
class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void editionLists();
    void installsWhatIsPresentInOrder_data();
    void installsWhatIsPresentInOrder();
    void windowTexts_data();
    void windowTexts();
    void missingListMessagesNameTheFileRead_data();
    void missingListMessagesNameTheFileRead();
    void everyTextOfTheSourcesIsInTheEnglishCatalogue();

private:
    // Ends in a slash, so a catalogue name plus ".qm" is appended to it directly.
    static QString shippedCatalogues() { return QCoreApplication::applicationDirPath() + "/translation/"; }
};

namespace {
// A first start of the program (no settings file) in a folder of its own, with the
// shipped data files but leftOut, and the texts of the message boxes it shows.
struct FirstStart
{
    // Copies only the files at the top of the shipped data folder, not its subfolders.
    explicit FirstStart(const QString& leftOut = QString())
    {
        QDir(appDir.path()).mkpath("settings_einstellungen");
        QDir(appDir.path()).mkpath("data");
        const QString shipped = QCoreApplication::applicationDirPath() + "/data/";
        for (const QString& name : QDir(shipped).entryList(QDir::Files))
            if (name != leftOut)
                QFile::copy(shipped + name, appDir.path() + "/data/" + name);
        // Records the text of every message box and answers every dialog, message box or not, with
        // Ok.
        ModalRunner::setHandler([this](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                messages << box->text();
            return int(QMessageBox::Ok);
        });
    }
    // Clears the handler, whose lambda captures this, so no later dialog reaches a destroyed
    // object.
    ~FirstStart() { ModalRunner::setHandler({}); }

    QTemporaryDir appDir;
    QStringList messages;
};

// Takes every catalogue out of the application again.
void removeCatalogues(QCoreApplication* application)
{
    // Deletes every translator child of the application, including those that install created but
    // did not install.
    for (QTranslator* translator : application->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
} // namespace

void TestCatalogues::editionLists()
{
    const QStringList german = Catalogues::germanEdition();
    // Fifteen German suffixes, from qt_de first to Brantol_de last; none of them may be the
    // English catalogue.
    QCOMPARE(german.size(), 15);
    QCOMPARE(german.first(), QString("/translation/qt_de"));
    QCOMPARE(german.last(), QString("/translation/Brantol_de"));
    for (const QString& suffix : german) {
        QVERIFY(suffix.startsWith("/translation/") && suffix.endsWith("_de"));
        QVERIFY(!suffix.contains("Brantol_en"));
    }
    QCOMPARE(Catalogues::englishEdition(), QStringList("/translation/Brantol_en"));
}

void TestCatalogues::installsWhatIsPresentInOrder_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("installed");
    const QStringList all = {"qtbase_de", "qt_help_de", "Brantol_de", "Brantol_en"};
    QTest::newRow("German edition with no translation folder") << false << QStringList() << QStringList();
    // The expected order is the edition table's order, not the order the files were copied:
    // qt_help_de comes before qtbase_de.
    QTest::newRow("German edition installs the present ones in table order")
        << false << all
        << QStringList({"/translation/qt_help_de", "/translation/qtbase_de", "/translation/Brantol_de"});
    QTest::newRow("German edition with its own catalogue only")
        << false << QStringList({"Brantol_de", "Brantol_en"}) << QStringList("/translation/Brantol_de");
    QTest::newRow("English edition never looks at the German catalogues")
        << true << all << QStringList("/translation/Brantol_en");
    QTest::newRow("English edition without its catalogue installs nothing")
        << true << QStringList({"qtbase_de", "Brantol_de"}) << QStringList();
}

void TestCatalogues::installsWhatIsPresentInOrder()
{
    QFETCH(bool, english);
    QFETCH(QStringList, present);
    QTemporaryDir appDir;
    // The translation folder is made only when something is copied, so the first row tests a
    // folder that does not exist.
    if (!present.isEmpty())
        QVERIFY(QDir(appDir.path()).mkdir("translation"));
    for (const QString& name : present)
        QVERIFY(
            QFile::copy(shippedCatalogues() + name + ".qm", appDir.path() + "/translation/" + name + ".qm"));

    QCoreApplication* application = QCoreApplication::instance();
    // Counted beforehand because the application may already own other translators.
    const int before = application->findChildren<QTranslator*>().size();
    const QStringList installed = Catalogues::install(
        application, english ? Catalogues::englishEdition() : Catalogues::germanEdition(), appDir.path());
    QTEST(installed, "installed");

    // Translators belong to the application, installed or not.
    const QList<QTranslator*> made = application->findChildren<QTranslator*>();
    // One translator per list entry, 1 for English and 15 for German, however many files were
    // present.
    QCOMPARE(made.size() - before, english ? 1 : 15);
    removeCatalogues(application);
}

void TestCatalogues::windowTexts_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("loadButton");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("settingsMessage");
    QTest::addColumn<QString>("muMeaning"); // from the edition's parameter-name list
    QTest::newRow("English edition")
        << true << "Load data set"
        << "File"
        << "Loading the program settings failed (partly)!\n"
           "Default settings are used (partly)."
        << "form factor of the stacks (distribution of the number of layers per stack)";
    QTest::newRow("German edition") << false << "Datensatz laden"
                                    << "Datei"
                                    << "Laden der Programmeinstellungen (teilweise) fehlgeschlagen!\n"
                                       "Es werden (teilweise) Standardeinstellungen verwendet."
                                    << "Formfaktor der Stapel (Verteilung der Schichtanzahl je Stapel)";
}

void TestCatalogues::windowTexts()
{
    QFETCH(bool, english);
    QCoreApplication* application = QCoreApplication::instance();
    // Installs from the build's own translation folder; the list of installed names is not needed
    // here.
    Catalogues::install(application, english ? Catalogues::englishEdition() : Catalogues::germanEdition(),
                        QCoreApplication::applicationDirPath());

    // A first start (no settings file) with the shipped lists, found under their translated names.
    QStringList messages;
    {
        FirstStart start;
        // Declared after start, so the window is destroyed first and its last dialogs still reach
        // the handler.
        MainWindow window(nullptr, start.appDir.path());
        QTEST(window.findChild<QPushButton*>("buttonLoad")->text(), "loadButton");
        QTEST(window.findChild<QMenu*>("menuDatei")->title(), "fileMenu");
        QCOMPARE(window.windowTitle(), QString("Brantol - Ostemira"));
        // Both lists name the parameters' file groups alike: the editions read each other's files.
        const QVector<QPair<QString, QString>>& names = window.document()->parameterNames;
        // The list has 34 entries; entry 1 keeps the file key "mu" in both editions, while only
        // its meaning is translated.
        QCOMPARE(names.size(), 34);
        QCOMPARE(names[1].first, QString("mu"));
        QTEST(names[1].second, "muMeaning");
        // Copied out before FirstStart is destroyed at the end of the block.
        messages = start.messages;
    }
    QFETCH(QString, settingsMessage);
    // A first start has no settings file, so the settings failure is the one message box it shows.
    QCOMPARE(messages, QStringList(settingsMessage));
    removeCatalogues(application);
}

void TestCatalogues::missingListMessagesNameTheFileRead_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("context"); // of the list's translatable path
    QTest::addColumn<QString>("path");
    struct List
    {
        const char* name;
        const char* context;
        const char* path;
    };
    // Each entry holds a name for the row title, the translation context, and the untranslated
    // path that serves as the source text.
    const List lists[] = {{"parameter-name list", "DataFileAccess", "/data/pars_de.txt"},
                          {"default values", "INIFileAccess", "/data/pars-defaultValues_de.txt"},
                          {"kernel-symbol list", "DataFileAccess", "/data/parsAutoFit_de.txt"},
                          {"wavelength lists", "DataFileAccess", "/data/wavelengths_de.txt"}};
    // Two editions times four lists gives eight rows.
    for (bool english : {true, false})
        for (const List& list : lists)
            QTest::newRow(
                qPrintable(QString(english ? "English" : "German") + " edition without its " + list.name))
                << english << QString(list.context) << QString(list.path);
}

void TestCatalogues::missingListMessagesNameTheFileRead()
{
    QFETCH(bool, english);
    QFETCH(QString, context);
    QFETCH(QString, path);
    QCoreApplication* application = QCoreApplication::instance();
    Catalogues::install(application, english ? Catalogues::englishEdition() : Catalogues::germanEdition(),
                        QCoreApplication::applicationDirPath());
    // The list's name in this edition: the catalogue may translate it.
    const QString missing =
        QCoreApplication::translate(qPrintable(context), qPrintable(path)).section('/', -1);

    QStringList messages;
    {
        // Leaves that one file out; the window is built and destroyed at once, so only the startup
        // messages are collected.
        FirstStart start(missing);
        { MainWindow window(nullptr, start.appDir.path()); }
        messages = start.messages;
    }
    removeCatalogues(application);

    // Exactly one message must name the missing file in double quotes.
    const QStringList naming = messages.filter("\"" + missing + "\"");
    QVERIFY2(naming.size() == 1, qPrintable(missing + " not named alone in: " + messages.join(" | ")));
}

// Context and source text of every message of a .ts file, as "context|source".
static QSet<QString> catalogueMessages(const QString& path)
{
    QSet<QString> messages;
    QFile file(path);
    // An unreadable file yields an empty set; the caller checks only the fresh output for
    // emptiness.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    // readNextStartElement returns false on end elements, so the atEnd check keeps the loop
    // reading to the end of the document. Each source is paired with the most recent context name
    // read.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            messages.insert(context + '|' + xml.readElementText());
    }
    return messages;
}

void TestCatalogues::everyTextOfTheSourcesIsInTheEnglishCatalogue()
{
    // The catalogue tool gathers every translatable text of the program's
    // sources afresh; each must already stand in resources/Brantol_en.ts,
    // where it gets its English (or is kept on purpose, like file names).
    QString lupdate = QStandardPaths::findExecutable(
        "lupdate", {QLibraryInfo::location(QLibraryInfo::BinariesPath)});
    if (lupdate.isEmpty())
        lupdate = QStandardPaths::findExecutable("lupdate");
    if (lupdate.isEmpty())
        QSKIP("lupdate is not installed");
    // The test data folder two levels up is taken as the source root.
    const QString sourceRoot = QStringLiteral(TESTDATA_DIR) + "/../..";
    QTemporaryDir work;
    const QString fresh = work.path() + "/fresh_en.ts";
    QProcess run;
    run.setWorkingDirectory(sourceRoot);
    // With no obsolete entries and no locations, the fresh file holds only contexts and source
    // texts.
    run.start(lupdate, {"-silent", "-no-obsolete", "-locations", "none", "model", "files", "mainwindow",
                        "autofit", "windows", "-ts", fresh});
    // Waits at most 60 seconds.
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);

    const QSet<QString> inSources = catalogueMessages(fresh);
    QVERIFY(!inSources.isEmpty());
    const QSet<QString> inCatalogue = catalogueMessages(sourceRoot + "/resources/Brantol_en.ts");
    // Only texts in the sources that the catalogue lacks count; extra catalogue entries are
    // allowed. The list is sorted so the failure message is stable.
    QStringList missing = (inSources - inCatalogue).values();
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable("not in Brantol_en.ts: " + missing.join("; ")));
}

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
