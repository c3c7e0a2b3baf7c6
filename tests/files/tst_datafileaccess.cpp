/*
 * Tests DataFileAccess with Qt Test: wavelength lists, parameter-name and kernel-symbol lists,
 * measurement files, X-Y export, and the file dialogs around them. init gives each test an empty
 * temporary folder, which the tests pass in as the application folder. init also installs a
 * ModalRunner handler that answers every modal dialog, so nothing waits for a person; the handler
 * counts dialogs and records message-box texts and parents. Tests write input bytes with
 * writeFile, call DataFileAccess, then check results, messages and written bytes with readBytes.
 * FileSizeLimit makes writes fail partway, to show that a failed save leaves the earlier file
 * intact.
 */
#include "DataFileAccess.h"
#include "ModalRunner.h"
#include "ModelParameter.h"
#include "Wavelength.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include "TestHelpers.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
// The header lines that saved user lists begin with. Tests put it in front of their bytes so that
// what follows is read as the index line and the entries; userListBytes expects saved files to
// start with exactly these bytes.
const QByteArray userListHeader =
    "---Diese Datei darf ab Zeile 7 manuell veraendert werden.---\n"
    "---Untenstehendes Format ist unbedingt einzuhalten, sonst koennen beim Laden "
    "der Datei Abstuerze und Datenverlust auftreten!---\n"
    "---Format: \"Bezeichung;Wellenlaenge in \xc5 mit Punkt als "
    "Dezimaltrennzeichen\"---\n"
    "---Bezeichnung = \" \" (Leerzeichen) wird als \"keine Bezeichnung\" "
    "behandelt.---\n"
    "---Soll keine Bezeichnung verwendet werden, ist das Leerzeichen zwingend "
    "anzugeben.---\n";

// Makes every write of this process fail beyond the given file size (also for
// root, whom folder permissions do not stop), as on a full disk.
class FileSizeLimit
{
public:
    // The limit lasts as long as the object does, so a block scope around one call confines the
    // failing writes to that call.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of the
        // signal's default action, which ends the process.
        signal(SIGXFSZ, SIG_IGN);
        // The previous limits are saved so that the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Only the soft limit is lowered; the hard limit stays, which lets the destructor raise
        // the soft limit again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }

private:
    rlimit previous{};
};

// Paths of checked-in input files, below the folder that the TESTDATA_DIR macro names.
QString fixture(const QString& name)
{
    return QString(TESTDATA_DIR) + "/files/" + name;
}
} // namespace

// Registers the type so that it can serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(QVector<QPointF>)

class TestDataFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readUserWavelengths_data();
    void readUserWavelengths();
    void damagedUserList_data();
    void damagedUserList();
    void standardOnlyNeverOpensTheUserList();
    void missingUserListFallsBackToShippedList();
    void bothListsMissingGiveMessageAndCuKa();
    void shippedEntriesFollowExistingOnes();
    void userListRoundTrip();
    void userListBytes();
    void userListFolderIsCreated();
    void failedUserListWriteKeepsOldListAndSaysSo();
    void unwritableUserListFolderIsReported();

    void parameterNames();
    void kernelSymbolsKeepEmptyLines();
    void shortListsAreNotRead_data();
    void shortListsAreNotRead();
    void shippedListsLoad();

    void readMeasurement_data();
    void readMeasurement();
    void unreadableMeasurementKeepsData_data();
    void unreadableMeasurementKeepsData();

    void xyFileBytes_data();
    void xyFileBytes();
    void xyFileReadsBack();
    void xyFileIntoMissingFolderFails();
    void failedXYWriteKeepsOldFile();

    void openDialogIsSetUp();
    void openDialogCancelled();
    void openDialogReadsChosenFile();
    void openDialogKeepsPathOfUnreadableFile();
    void xyDialogEmptyCurveShowsNoDialog();
    void xyDialogCancelledWritesNothing();
    void xyDialogWritesChosenFile();
    void xyDialogFailureIsReported();
    void imageDialogCancelled();
    void imageFormatFollowsFilter_data();
    void imageFormatFollowsFilter();

private:
    // Answers every dialog: runs answer (when set) and records message texts.
    void answerDialogs(std::function<int(QDialog*)> answer);

    // Created in init and deleted in cleanup, so every test starts with an empty folder whose path
    // is appDir.
    QTemporaryDir* dir = nullptr;
    QString appDir;
    // Filled by the dialog handler in showing order; messageParents runs parallel to messages.
    QStringList messages;
    QList<QWidget*> messageParents;
    // Counts every dialog shown, message boxes included.
    int dialogCount = 0;
};

void TestDataFileAccess::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    appDir = dir->path();
    messages.clear();
    messageParents.clear();
    dialogCount = 0;
    // No test may leave a real dialog waiting for a person.
    answerDialogs([](QDialog*) { return int(QDialog::Rejected); });
}

void TestDataFileAccess::cleanup()
{
    // Clears the handler before the folder goes, so a handler capturing this test object does not
    // outlive the test.
    ModalRunner::setHandler({});
    delete dir;
    dir = nullptr;
}

void TestDataFileAccess::answerDialogs(std::function<int(QDialog*)> answer)
{
    // Message boxes are recorded and answered Ok before answer is consulted, so answer only ever
    // receives other dialogs, such as file dialogs.
    ModalRunner::setHandler([this, answer](QDialog* dialog) {
        ++dialogCount;
        if (auto box = qobject_cast<QMessageBox*>(dialog)) {
            messages << box->text();
            messageParents << box->parentWidget();
            return int(QMessageBox::Ok);
        }
        return answer(dialog);
    });
}

// ---- wavelength lists ----

void TestDataFileAccess::readUserWavelengths_data()
{
    // afterHeader holds the bytes after the header; index is the expected return value, and names
    // and values are the expected entries in order.
    QTest::addColumn<QByteArray>("afterHeader");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<double>>("values");

    // The first line after the header is the index line, whose number loadWavelengths returns.
    QTest::newRow("index line only gives no entries and its index")
        << QByteArray("3\n") << 3 << QStringList() << QVector<double>();
    QTest::newRow("index of letters reads as 0")
        << QByteArray("abc\nCu;1.5418\n") << 0 << QStringList{"Cu"} << QVector<double>{1.5418};
    QTest::newRow("index 7 with three entries is returned unchanged")
        << QByteArray("7\nA;1\nB;2\nC;3\n") << 7 << QStringList{"A", "B", "C"} << QVector<double>{1, 2, 3};
    QTest::newRow("single space name reads as no name")
        << QByteArray("0\n ;0.71073\n") << 0 << QStringList{""} << QVector<double>{0.71073};
    QTest::newRow("names keep their spaces")
        << QByteArray("0\n Cu Ka ;1.5\n") << 0 << QStringList{" Cu Ka "} << QVector<double>{1.5};
    // Only a point is taken as the decimal separator, so "1,5418" gives 0 while the entry itself
    // is kept.
    QTest::newRow("comma as decimal separator reads as 0")
        << QByteArray("0\nCu;1,5418\n") << 0 << QStringList{"Cu"} << QVector<double>{0};
    QTest::newRow("a third part is ignored")
        << QByteArray("1\nMo;0.71;extra\n") << 1 << QStringList{"Mo"} << QVector<double>{0.71};
    QTest::newRow("lines without name and value are no entries")
        << QByteArray("0\n\nCu\nCu;\n;\nAg;0.56\n") << 0 << QStringList{"Ag"} << QVector<double>{0.56};
    // None of these texts may produce a non-finite value; each entry keeps its name with the value
    // 0.
    QTest::newRow("non-finite values read as 0") << QByteArray("0\nA;inf\nB;nan\nC;1e999\n") << 0
                                                 << QStringList{"A", "B", "C"} << QVector<double>{0, 0, 0};
    QTest::newRow("no entry line after the header")
        << QByteArray() << 0 << QStringList() << QVector<double>();
}

void TestDataFileAccess::readUserWavelengths()
{
    QFETCH(QByteArray, afterHeader);
    QFETCH(int, index);
    QFETCH(QStringList, names);
    QFETCH(QVector<double>, values);

    writeFile(DataFileAccess::userWavelengthsPath(appDir), userListHeader + afterHeader);
    DataFileAccess access(nullptr);
    QVector<Wavelength> list;
    // Passing false lets the user list be read; standardOnlyNeverOpensTheUserList passes true.
    QCOMPARE(access.loadWavelengths(appDir, list, false), index);
    QCOMPARE(list.size(), names.size());
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].name, names[i]);
        QCOMPARE(list[i].value, values[i]);
    }
    // Reading a user list that exists never shows a message box.
    QVERIFY(messages.isEmpty());
}

void TestDataFileAccess::damagedUserList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut off inside the header") << userListHeader.left(100);
    // The length is given explicitly, so the embedded zero bytes stay in the content.
    QTest::newRow("binary bytes") << QByteArray("\x00\x01\xff\n\xfe\x00\n\n\n\n\n\x00;\x00\n", 15);
    // An index line with too many digits for an int must give 0, as the check below expects.
    QTest::newRow("index beyond int") << userListHeader + "99999999999999999999\n";
}

void TestDataFileAccess::damagedUserList()
{
    QFETCH(QByteArray, content);
    // A user's list that opens is read as it is; the shipped list is not looked at.
    writeFile(DataFileAccess::userWavelengthsPath(appDir), content);
    writeFile(DataFileAccess::shippedWavelengthsPath(appDir), "h1\nh2\nCu Ka;1.5418\n");
    DataFileAccess access(nullptr);
    QVector<Wavelength> list;
    // Garbage may yield at most one entry, and any entry it yields must still be finite.
    QCOMPARE(access.loadWavelengths(appDir, list, false), 0);
    for (const Wavelength& entry : list)
        QVERIFY(std::isfinite(entry.value));
    QVERIFY(list.size() <= 1);
    QVERIFY(messages.isEmpty());
}

void TestDataFileAccess::standardOnlyNeverOpensTheUserList()
{
    writeFile(DataFileAccess::userWavelengthsPath(appDir), userListHeader + "0\nUser;9.9\n");
    writeFile(DataFileAccess::shippedWavelengthsPath(appDir), "h1\nh2\nCu Ka;1.5418\n");
    DataFileAccess access(nullptr);
    QVector<Wavelength> list;
    // With true, only the shipped list is read, so the user entry "User" does not appear.
    QCOMPARE(access.loadWavelengths(appDir, list, true), 0);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].name, QString("Cu Ka"));
}

void TestDataFileAccess::missingUserListFallsBackToShippedList()
{
    // The shipped list has two header lines and no index line: 5 here is an entry.
    writeFile(DataFileAccess::shippedWavelengthsPath(appDir), "h1\nh2\nA;5\nB;6\n");
    DataFileAccess access(nullptr);
    QVector<Wavelength> list;
    // A list taken from the shipped file gives index 0.
    QCOMPARE(access.loadWavelengths(appDir, list, false), 0);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].value, 5.0);
    QVERIFY(messages.isEmpty());
}

void TestDataFileAccess::bothListsMissingGiveMessageAndCuKa()
{
    // With neither file present, the fallback is one unnamed entry at 1.5418, plus one message
    // whose parent is the widget passed to the constructor.
    QWidget window;
    DataFileAccess access(&window);
    QVector<Wavelength> list;
    QCOMPARE(access.loadWavelengths(appDir, list, false), 0);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].name, QString());
    QCOMPARE(list[0].value, 1.5418);
    QCOMPARE(messages,
             QStringList{"Die Liste der Wellenlaengen\n\"wavelengths_de.txt\"\nkonnte nicht geladen "
                         "werden.\nEs wird daher die Standard-\nWellenlaenge verwendet."});
    QCOMPARE(messageParents, QList<QWidget*>{&window});
}

void TestDataFileAccess::shippedEntriesFollowExistingOnes()
{
    writeFile(DataFileAccess::shippedWavelengthsPath(appDir), "h1\nh2\nMo;0.71\n");
    DataFileAccess access(nullptr);
    // loadWavelengths appends, so entries already in the vector stay in front.
    QVector<Wavelength> list{Wavelength("Old", 2.0)};
    access.loadWavelengths(appDir, list, true);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].name, QString("Old"));
    QCOMPARE(list[1].name, QString("Mo"));
}

void TestDataFileAccess::userListRoundTrip()
{
    // The entries cover an empty name, more digits than are written, and a ";" inside a name.
    const QVector<Wavelength> written{Wavelength("Cu Ka", 1.5418), Wavelength("", 0.7093),
                                      Wavelength("many digits", 1.23456789012345678),
                                      Wavelength("Fe; Kb", 1.75661)};
    DataFileAccess access(nullptr);
    // The index 2 that is saved comes back as the return value of loadWavelengths.
    access.saveUserWavelengths(appDir, 2, written);
    QVERIFY(messages.isEmpty());

    QVector<Wavelength> read;
    QCOMPARE(access.loadWavelengths(appDir, read, false), 2);
    QCOMPARE(read.size(), written.size());
    QCOMPARE(read[0].name, QString("Cu Ka"));
    QCOMPARE(read[0].value, 1.5418);
    QCOMPARE(read[1].name, QString());
    QCOMPARE(read[1].value, 0.7093);
    QCOMPARE(read[2].value, 1.23456789012); // 12 significant digits
    // A ";" would split the entry on reading; it is stored as "," so the value survives.
    QCOMPARE(read[3].name, QString("Fe, Kb"));
    QCOMPARE(read[3].value, 1.75661);
}

void TestDataFileAccess::userListBytes()
{
    DataFileAccess access(nullptr);
    // The empty name is written as a single space, which reading turns back into an empty name.
    access.saveUserWavelengths(appDir, 1, {Wavelength("Cu Ka", 1.5418), Wavelength("", 0.5)});
    // Header texts in Windows-1252 (Å is one byte, C5), then the index and the entries.
    QCOMPARE(readBytes(DataFileAccess::userWavelengthsPath(appDir)),
             userListHeader + "1\nCu Ka;1.5418\n ;0.5\n");
}

void TestDataFileAccess::userListFolderIsCreated()
{
    // The settings folder does not exist before the first save, so saveUserWavelengths must create
    // it.
    QVERIFY(!QFileInfo::exists(appDir + "/settings_einstellungen"));
    DataFileAccess access(nullptr);
    access.saveUserWavelengths(appDir, 0, {Wavelength("Ag Ka", 0.56087)});
    QVERIFY(messages.isEmpty());
    QVERIFY(readBytes(DataFileAccess::userWavelengthsPath(appDir)).endsWith("0\nAg Ka;0.56087\n"));
}

void TestDataFileAccess::failedUserListWriteKeepsOldListAndSaysSo()
{
    DataFileAccess access(nullptr);
    access.saveUserWavelengths(appDir, 0, {Wavelength("good", 1.0)});
    const QString path = DataFileAccess::userWavelengthsPath(appDir);
    const QByteArray good = readBytes(path);
    {
        // 64 bytes is less than the header alone, so the second save cannot complete.
        FileSizeLimit limit(64);
        access.saveUserWavelengths(appDir, 0, {Wavelength("bad", 2.0)});
    }
    QCOMPARE(messages,
             QStringList{"Die benutzerdefinierten Wellenlaengen\nkonnten nicht gespeichert werden."});
    // The old bytes are unchanged, and only the list file is in the folder, so no partly written
    // or temporary file is left behind.
    QCOMPARE(readBytes(path), good);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
             QStringList{"wavelengths_user_de.txt"});
}

void TestDataFileAccess::unwritableUserListFolderIsReported()
{
    // A plain file where the folder belongs makes creating the folder fail; exactly one message
    // must report it.
    writeFile(appDir + "/settings_einstellungen", "a file where the folder belongs");
    DataFileAccess access(nullptr);
    access.saveUserWavelengths(appDir, 0, {Wavelength("Cu", 1.5418)});
    QCOMPARE(messages.size(), 1);
}

// ---- parameter names and kernel symbols ----

// Entry lines "name<i>;meaning<i>" for i from first to last.
QByteArray nameLines(int first, int last)
{
    // For example, nameLines(2, 3) gives "name2;meaning2\nname3;meaning3\n".
    QByteArray lines;
    for (int i = first; i <= last; ++i)
        lines += "name" + QByteArray::number(i) + ";meaning" + QByteArray::number(i) + "\n";
    return lines;
}

void TestDataFileAccess::parameterNames()
{
    // Entry 0 with a third part, an empty line, entry 1 without meaning, then the rest.
    writeFile(DataFileAccess::parameterNamesPath(appDir),
              "header one;x\nheader two\ncno;Kohlenstoff;extra\n\nmu\n" +
                  nameLines(2, DataFileAccess::ParameterNameCount - 1));
    DataFileAccess access(nullptr);
    QVector<QPair<QString, QString>> names{qMakePair(QString("kept"), QString("entry"))};
    // The names are appended after the existing "kept" pair, giving 35 pairs in all.
    QVERIFY(access.loadParameterNames(appDir, names));
    QCOMPARE(names.size(), 1 + DataFileAccess::ParameterNameCount);
    QCOMPARE(names[0], qMakePair(QString("kept"), QString("entry")));
    QCOMPARE(names[1], qMakePair(QString("cno"), QString("Kohlenstoff")));
    QCOMPARE(names[2], qMakePair(QString("mu"), QString()));
    QCOMPARE(names[3], qMakePair(QString("name2"), QString("meaning2")));
    QCOMPARE(names.last(), qMakePair(QString("name33"), QString("meaning33")));
}

void TestDataFileAccess::kernelSymbolsKeepEmptyLines()
{
    // Unlike parameter names, the empty line here counts as an empty symbol and the spaces around
    // " mu " stay. The loop fills indexes 3 up to KernelSymbolCount − 1.
    QByteArray list = "h1\nh2\ncn\n\n mu \n";
    for (int i = 3; i < DataFileAccess::KernelSymbolCount; ++i)
        list += "s" + QByteArray::number(i) + "\n";
    writeFile(DataFileAccess::autoFitParameterNamesPath(appDir), list);
    DataFileAccess access(nullptr);
    QStringList symbols{"kept"};
    QVERIFY(access.loadAutoFitParameterNames(appDir, symbols));
    QCOMPARE(symbols.size(), 1 + DataFileAccess::KernelSymbolCount);
    QCOMPARE(symbols.mid(0, 5), (QStringList{"kept", "cn", "", " mu ", "s3"}));
}

void TestDataFileAccess::shortListsAreNotRead_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QByteArray>("symbols");
    QTest::newRow("missing files") << QByteArray("<none>") << QByteArray("<none>");
    QTest::newRow("empty files") << QByteArray() << QByteArray();
    QTest::newRow("header lines only") << QByteArray("h1\nh2\n") << QByteArray("h1\nh2\n");
    // Each list lacks exactly one entry: ParameterNameCount − 1 names, and 17 symbols where the
    // shipped list has 18.
    QTest::newRow("one entry short") << "h1\nh2\n" + nameLines(0, DataFileAccess::ParameterNameCount - 2)
                                     << QByteArray("h1\nh2\n") + QByteArray("x\n").repeated(17);
    QTest::newRow("only the 24 parameters, without the derived quantities")
        << "h1\nh2\n" + nameLines(0, ModelParameter::Count - 1) << QByteArray("h1\nh2\ncn\n");
    QTest::newRow("binary bytes") << QByteArray("\x00\x01\xff;\xfe", 5) << QByteArray("\x00\x01\xff", 3);
}

void TestDataFileAccess::shortListsAreNotRead()
{
    QFETCH(QByteArray, names);
    QFETCH(QByteArray, symbols);
    if (names != "<none>")
        writeFile(DataFileAccess::parameterNamesPath(appDir), names);
    if (symbols != "<none>")
        writeFile(DataFileAccess::autoFitParameterNamesPath(appDir), symbols);
    DataFileAccess access(nullptr);
    QVector<QPair<QString, QString>> nameList{qMakePair(QString("a"), QString("b"))};
    QStringList symbolList{"s"};
    // A list that is too short makes both loaders return false without touching the vectors and
    // without showing a message.
    QVERIFY(!access.loadParameterNames(appDir, nameList));
    QVERIFY(!access.loadAutoFitParameterNames(appDir, symbolList));
    QCOMPARE(nameList.size(), 1);
    QCOMPARE(symbolList, QStringList{"s"});
    QVERIFY(messages.isEmpty());
}

void TestDataFileAccess::shippedListsLoad()
{
    // The lists the build puts beside the program.
    const QString programDir = QCoreApplication::applicationDirPath();
    DataFileAccess access(nullptr);

    QVector<QPair<QString, QString>> names;
    QVERIFY(access.loadParameterNames(programDir, names));
    // The first ModelParameter::Count names must match ModelParameter::name, in order.
    QCOMPARE(names.size(), 34);
    QSet<QString> groups;
    for (int i = 0; i < names.size(); ++i) {
        if (i < ModelParameter::Count)
            QCOMPARE(names[i].first, QString(ModelParameter::name(i)));
        QVERIFY2(!names[i].second.isEmpty(), qPrintable(names[i].first));
        // INI groups compare without case on some systems: names must differ beyond case.
        groups.insert(names[i].first.toLower());
    }
    // Equal sizes mean that no two names become the same when lower-cased.
    QCOMPARE(groups.size(), names.size());

    QStringList symbols;
    QVERIFY(access.loadAutoFitParameterNames(programDir, symbols));
    QCOMPARE(symbols, (QStringList{"cn", "mu", "beta", "a3", "da3", "sig3", "u3", "eta", "nu", "alpha",
                                   "sig1", "lcc", "q", "dan", "k", "const1", "const2", "gp"}));

    QVector<Wavelength> wavelengths;
    QCOMPARE(access.loadWavelengths(programDir, wavelengths, true), 0);
    QVERIFY(wavelengths.size() >= 7);
    QCOMPARE(wavelengths[0].name, QString("Cu Ka"));
    QCOMPARE(wavelengths[0].value, 1.5418);
    QStringList anodes;
    for (const Wavelength& entry : wavelengths) {
        // Every shipped wavelength must lie strictly between 0.3 and 2.5.
        QVERIFY2(entry.value > 0.3 && entry.value < 2.5, qPrintable(entry.name));
        anodes << entry.name;
    }
    for (const char* anode : {"Cu Ka1", "Mo Ka", "Ag Ka", "Co Ka", "Fe Ka", "Cr Ka"})
        QVERIFY2(anodes.contains(anode), anode);

    // These two lists must be pure ASCII; only the parameter list carries 8-bit bytes, which is
    // checked below.
    for (const char* list : {"/data/parsAutoFit_de.txt", "/data/wavelengths_de.txt"}) {
        const QByteArray bytes = readBytes(programDir + list);
        for (char c : bytes)
            QVERIFY2(static_cast<unsigned char>(c) < 128, list);
    }
    // The German meanings go into the German parameter list as they are, so they
    // carry their umlauts (Windows-1252 bytes) like the rest of the German edition.
    QCOMPARE(names[6].second,
             QString::fromUtf8("Parameter der Wärmebewegung senkrecht zu den Schichten [A]"));
    QCOMPARE(names[7].second, QString::fromUtf8("Gleichmäßigkeit der Stapel"));
    QVERIFY(readBytes(programDir + "/data/pars_de.txt").contains("W\xe4rmebewegung"));
}

// ---- measured data ----

void TestDataFileAccess::readMeasurement_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVector<QPointF>>("points");

    QTest::newRow("heading, three separators and a single number")
        << readBytes(fixture("measurement_mixed_separators.txt"))
        << QVector<QPointF>{{10.5, 1234}, {11.0, 1250}, {10, 500}};
    // A line must start with a digit or a minus sign to give a point; the other lines are skipped.
    QTest::newRow("leading plus or leading point yields no point")
        << QByteArray("+1 2\n.5 2\n3 4\n") << QVector<QPointF>{{3, 4}};
    QTest::newRow("three numbers give the point of the first two")
        << QByteArray("1 2 3\n") << QVector<QPointF>{{1, 2}};
    QTest::newRow("separators repeat and lead the line")
        << QByteArray("  \t1.5 ; ;\t-2e-3  \n") << QVector<QPointF>{{1.5, -0.002}};
    QTest::newRow("line ends of another system")
        << QByteArray("1 2\r\n3 4\r\n") << QVector<QPointF>{{1, 2}, {3, 4}};
    // A lone CR ends a line just as LF and CRLF do, and a CR followed by LF counts as one line
    // end.
    QTest::newRow("lone CR ends a line")
        << QByteArray("1.5 2.5\r3 4\r5 6\r") << QVector<QPointF>{{1.5, 2.5}, {3, 4}, {5, 6}};
    QTest::newRow("lone CR, CRLF and LF mixed")
        << QByteArray("1 2\r\r3 4\r\n5 6\n\r7 8") << QVector<QPointF>{{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    QTest::newRow("a number that overflows yields no point")
        << QByteArray("1e999 5\n5 -1e999\n6 7\n") << QVector<QPointF>{{6, 7}};
    QTest::newRow("last line without line end") << QByteArray("1 2\n3 4") << QVector<QPointF>{{1, 2}, {3, 4}};
}

void TestDataFileAccess::readMeasurement()
{
    QFETCH(QByteArray, content);
    QFETCH(QVector<QPointF>, points);
    const QString path = appDir + "/measurement.txt";
    writeFile(path, content);
    DataFileAccess access(nullptr);
    // The placeholder point must be gone afterwards, which shows that reading replaces the data
    // rather than appending to it.
    QVector<QPointF> data{{99, 99}};
    QVERIFY(access.readMeasurementFile(data, path));
    QCOMPARE(data, points);
}

void TestDataFileAccess::unreadableMeasurementKeepsData_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("file that cannot be opened") << QString("/missing/measurement.txt");
    QTest::newRow("empty file") << QString("empty");
    QTest::newRow("two numbers joined by a comma are one part") << QString("comma");
    QTest::newRow("comma separated counts with trailing points")
        << fixture("measurement_comma_separated_counts.txt");
    QTest::newRow("binary bytes") << QString("binary");
    QTest::newRow("a device that never ends") << QString("/dev/zero");
    QTest::newRow("a named pipe that no one writes to") << QString("pipe");
    QTest::newRow("only a heading and non-finite numbers") << QString("nonfinite");
}

void TestDataFileAccess::unreadableMeasurementKeepsData()
{
    QFETCH(QString, path);
    // These keys name contents to write into the temporary folder; the other rows are paths used
    // as given, except "pipe".
    QMap<QString, QByteArray> contents{{"empty", ""},
                                       {"comma", "1,5\n2,6\n"},
                                       {"binary", QByteArray("\x00\x01\xff\xfe 12\x00 3", 10)},
                                       {"nonfinite", "2theta I\nnan 1\ninf 2\n1e999 3\n"}};
    if (contents.contains(path)) {
        writeFile(appDir + "/" + path, contents[path]);
        path = appDir + "/" + path;
    }
    if (path == "pipe") {
        path = appDir + "/" + path;
        // A FIFO with no writer; the row expects readMeasurementFile to return false rather than
        // wait.
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }
    DataFileAccess access(nullptr);
    const QVector<QPointF> loaded{{10, 100}, {11, 110}};
    QVector<QPointF> data = loaded;
    // Every failed read must return false and leave the previous data as it was.
    QVERIFY(!access.readMeasurementFile(data, path));
    QCOMPARE(data, loaded);
}

// ---- X-Y files ----

void TestDataFileAccess::xyFileBytes_data()
{
    QTest::addColumn<QVector<QPointF>>("curve");
    QTest::addColumn<QByteArray>("bytes");
    // Fields are separated by a tab, each line ends in LF, and numbers keep at most 12 significant
    // digits without trailing zeros. So 1/3 becomes 0.333333333333 and 123456789.123456 becomes
    // 123456789.123.
    QTest::newRow("two points, no trailing zeros")
        << QVector<QPointF>{{0.01, 3.5}, {1.2, 4.25}} << QByteArray("0.01\t3.5\n1.2\t4.25\n");
    QTest::newRow("12 significant digits, exponent for small numbers")
        << QVector<QPointF>{{1.0 / 3.0, 2e-9}, {123456789.123456, -0.5}}
        << QByteArray("0.333333333333\t2e-09\n123456789.123\t-0.5\n");
    QTest::newRow("empty curve gives an empty file") << QVector<QPointF>() << QByteArray();
}

void TestDataFileAccess::xyFileBytes()
{
    QFETCH(QVector<QPointF>, curve);
    QFETCH(QByteArray, bytes);
    const QString path = appDir + "/curve.xy";
    DataFileAccess access(nullptr);
    QVERIFY(access.writeXYFile(curve, path));
    QCOMPARE(readBytes(path), bytes);
}

void TestDataFileAccess::xyFileReadsBack()
{
    QVector<QPointF> curve;
    // x runs from 0.01 to 1.005 and y stays within 2 to 4; the tolerances below fit numbers
    // written with 12 significant digits.
    for (int i = 0; i < 200; ++i)
        curve.append(QPointF(0.01 + 0.005 * i, 3.0 + std::sin(0.1 * i)));
    const QString path = appDir + "/curve.xy";
    DataFileAccess access(nullptr);
    QVERIFY(access.writeXYFile(curve, path));
    QVector<QPointF> read;
    QVERIFY(access.readMeasurementFile(read, path));
    QCOMPARE(read.size(), curve.size());
    for (int i = 0; i < curve.size(); ++i) {
        QVERIFY(std::fabs(read[i].x() - curve[i].x()) <= 1e-12 * std::fabs(curve[i].x()));
        QVERIFY(std::fabs(read[i].y() - curve[i].y()) <= 1e-11 * std::fabs(curve[i].y()));
    }
}

void TestDataFileAccess::xyFileIntoMissingFolderFails()
{
    DataFileAccess access(nullptr);
    // Unlike the user list, writeXYFile does not create missing folders.
    QVERIFY(!access.writeXYFile({{1, 2}}, appDir + "/no/such/folder/curve.xy"));
}

void TestDataFileAccess::failedXYWriteKeepsOldFile()
{
    const QString path = appDir + "/curve.xy";
    DataFileAccess access(nullptr);
    QVERIFY(access.writeXYFile({{1, 2}}, path));
    // 1000 lines are far beyond the 100-byte limit, so the write fails after the old file has been
    // opened for replacement.
    QVector<QPointF> longCurve(1000, QPointF(0.123456789, 4.56789));
    {
        FileSizeLimit limit(100);
        QVERIFY(!access.writeXYFile(longCurve, path));
    }
    QCOMPARE(readBytes(path), QByteArray("1\t2\n"));
}

// ---- dialogs ----

void TestDataFileAccess::openDialogIsSetUp()
{
    QWidget parent;
    DataFileAccess access(&parent);
    QVector<QPointF> data;
    QString path;
    // The checks run in a lambda that is called at once, because QCOMPARE and QVERIFY return from
    // the function they are in on failure, and the handler itself has to return an int.
    answerDialogs([&](QDialog* dialog) {
        auto fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (!fileDialog)
            return int(QDialog::Rejected);
        [&] {
            QCOMPARE(fileDialog->parentWidget(), &parent);
            QCOMPARE(fileDialog->windowTitle(), QString("Messwerte laden"));
            QCOMPARE(fileDialog->nameFilters(), QStringList{"Messwerte (*.txt *.dat *.xy)"});
            // The paths are compared in canonical form, so a link in the temporary path does not
            // make equal folders differ.
            QCOMPARE(QDir(fileDialog->directory()).canonicalPath(), QDir(appDir).canonicalPath());
            QCOMPARE(fileDialog->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(fileDialog->fileMode(), QFileDialog::ExistingFile);
            QVERIFY(fileDialog->testOption(QFileDialog::ReadOnly));
            QCOMPARE(fileDialog->viewMode(), QFileDialog::List);
            // history() always adds the folder shown; nothing else may be in it.
            QCOMPARE(fileDialog->history().size(), 1);
        }();
        return int(QDialog::Rejected);
    });
    access.openMeasurementFileDialog(data, path, "Messwerte laden", "Messwerte", appDir);
    // Exactly one dialog: cancelling shows no message box afterwards.
    QCOMPARE(dialogCount, 1);
}

void TestDataFileAccess::openDialogCancelled()
{
    DataFileAccess access(nullptr);
    QVector<QPointF> data{{1, 2}};
    QString path = "/old/path.txt";
    // On cancel, both the path and the data keep their old values.
    QCOMPARE(access.openMeasurementFileDialog(data, path, "c", "f", appDir),
             int(FileDialogResult::Cancelled));
    QCOMPARE(path, QString("/old/path.txt"));
    QCOMPARE(data, (QVector<QPointF>{{1, 2}}));
}

void TestDataFileAccess::openDialogReadsChosenFile()
{
    const QString chosen = appDir + "/chosen.dat";
    writeFile(chosen, "2theta I\n10 100\n10.1 101\n");
    answerDialogs([&](QDialog* dialog) {
        // The only dialog reaching answer here is the file dialog, because message boxes are
        // handled before answer is called.
        static_cast<QFileDialog*>(dialog)->selectFile(chosen);
        return int(QDialog::Accepted);
    });
    DataFileAccess access(nullptr);
    QVector<QPointF> data;
    QString path;
    // On success, path holds the chosen file and the data is replaced by its two points.
    QCOMPARE(access.openMeasurementFileDialog(data, path, "c", "f", appDir), int(FileDialogResult::Done));
    QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(chosen).canonicalFilePath());
    QCOMPARE(data, (QVector<QPointF>{{10, 100}, {10.1, 101}}));
}

void TestDataFileAccess::openDialogKeepsPathOfUnreadableFile()
{
    const QString chosen = appDir + "/heading-only.txt";
    writeFile(chosen, "no numbers here\n");
    answerDialogs([&](QDialog* dialog) {
        static_cast<QFileDialog*>(dialog)->selectFile(chosen);
        return int(QDialog::Accepted);
    });
    DataFileAccess access(nullptr);
    QVector<QPointF> data{{1, 2}};
    QString path = "/old/path.txt";
    // An unreadable choice still updates path, but the result is Failed and the data is kept.
    QCOMPARE(access.openMeasurementFileDialog(data, path, "c", "f", appDir), int(FileDialogResult::Failed));
    QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(chosen).canonicalFilePath());
    QCOMPARE(data, (QVector<QPointF>{{1, 2}}));
}

void TestDataFileAccess::xyDialogEmptyCurveShowsNoDialog()
{
    DataFileAccess access(nullptr);
    // An empty curve returns Failed before any dialog is shown.
    QCOMPARE(access.saveXYFileDialog({}, "c", appDir, nullptr), int(FileDialogResult::Failed));
    QCOMPARE(dialogCount, 0);
}

void TestDataFileAccess::xyDialogCancelledWritesNothing()
{
    DataFileAccess access(nullptr);
    // Cancelling the save dialog counts as Done, not Cancelled, and writes nothing.
    QCOMPARE(access.saveXYFileDialog({{1, 2}}, "c", appDir, nullptr), int(FileDialogResult::Done));
    QCOMPARE(dialogCount, 1);
    QVERIFY(QDir(appDir).entryList(QDir::Files).isEmpty());
}

void TestDataFileAccess::xyDialogWritesChosenFile()
{
    QWidget parent;
    answerDialogs([&](QDialog* dialog) {
        auto fileDialog = static_cast<QFileDialog*>(dialog);
        [&] {
            QCOMPARE(fileDialog->parentWidget(), &parent);
            QCOMPARE(fileDialog->windowTitle(), QString("caption"));
            QCOMPARE(fileDialog->nameFilters(), QStringList{"X-Y-Datei (*.xy)"});
            QCOMPARE(fileDialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(fileDialog->defaultSuffix(), QString("xy"));
        }();
        // A typed name without suffix gets the default one.
        fileDialog->selectFile(appDir + "/export");
        return int(QDialog::Accepted);
    });
    DataFileAccess access(nullptr);
    QCOMPARE(access.saveXYFileDialog({{0.01, 3.5}}, "caption", appDir, &parent), int(FileDialogResult::Done));
    // The dialog's default suffix turned "export" into "export.xy".
    QCOMPARE(readBytes(appDir + "/export.xy"), QByteArray("0.01\t3.5\n"));
}

void TestDataFileAccess::xyDialogFailureIsReported()
{
    answerDialogs([&](QDialog* dialog) {
        // The folder is removed after it has been chosen, so writing into it fails and the result
        // must be Failed.
        static_cast<QFileDialog*>(dialog)->selectFile(appDir + "/gone/export.xy");
        QDir(appDir).rmdir("gone");
        return int(QDialog::Accepted);
    });
    // The folder must exist while the dialog runs, so the selection points to a real folder.
    QDir(appDir).mkdir("gone");
    DataFileAccess access(nullptr);
    QCOMPARE(access.saveXYFileDialog({{1, 2}}, "c", appDir, nullptr), int(FileDialogResult::Failed));
}

void TestDataFileAccess::imageDialogCancelled()
{
    DataFileAccess access(nullptr);
    QPixmap image(8, 8);
    image.fill(Qt::red);
    // Cancelling the image dialog still returns true and writes no file.
    QVERIFY(access.savePlotImageDialog(image, "c", appDir, nullptr));
    QCOMPARE(dialogCount, 1);
    QVERIFY(QDir(appDir).entryList(QDir::Files).isEmpty());
}

void TestDataFileAccess::imageFormatFollowsFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    // A known suffix in the typed name decides the format whatever filter is chosen. A name
    // without a suffix gets the chosen filter's suffix, and an unknown suffix gets it appended.
    // The magic column holds the bytes that the written file must start with.
    QTest::newRow("a .png name under the bitmap filter writes PNG")
        << "Bitmap (*.bmp)"
        << "deviation.png"
        << "deviation.png" << QByteArray("\x89PNG");
    QTest::newRow("a .jpg name under the PNG filter writes JPEG") << "PNG-Datei (*.png)"
                                                                  << "plot.jpg"
                                                                  << "plot.jpg" << QByteArray("\xff\xd8");
    QTest::newRow("the suffix decides in any case: .JPEG") << "Bitmap (*.bmp)"
                                                           << "plot.JPEG"
                                                           << "plot.JPEG" << QByteArray("\xff\xd8");
    QTest::newRow("JPEG filter") << "JPEG-Datei (*.jpg)"
                                 << "plot.jpg"
                                 << "plot.jpg" << QByteArray("\xff\xd8");
    QTest::newRow("a name without suffix gets the bitmap filter's") << "Bitmap (*.bmp)"
                                                                    << "plot"
                                                                    << "plot.bmp" << QByteArray("BM");
    QTest::newRow("an unknown suffix gets the PNG filter's appended")
        << "PNG-Datei (*.png)"
        << "plot.v2"
        << "plot.v2.png" << QByteArray("\x89PNG");
}

void TestDataFileAccess::imageFormatFollowsFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, fileName);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    answerDialogs([&](QDialog* dialog) {
        auto fileDialog = static_cast<QFileDialog*>(dialog);
        [&] {
            QCOMPARE(fileDialog->nameFilters(),
                     (QStringList{"Bitmap (*.bmp)", "JPEG-Datei (*.jpg)", "PNG-Datei (*.png)"}));
            QCOMPARE(fileDialog->windowTitle(), QString("aktuellen Plot als Bild speichern"));
            QVERIFY(fileDialog->defaultSuffix().isEmpty());
        }();
        // The filter is chosen before the name is typed, in the same order as a person using the
        // dialog.
        fileDialog->selectNameFilter(filter);
        fileDialog->selectFile(appDir + "/" + fileName);
        return int(QDialog::Accepted);
    });
    DataFileAccess access(nullptr);
    QPixmap image(16, 12);
    image.fill(Qt::blue);
    QVERIFY(access.savePlotImageDialog(image, "aktuellen Plot als Bild speichern", appDir, nullptr));
    // Exactly one file is written, under the expected name, and it loads back at the pixmap's
    // 16×12 size.
    QCOMPARE(QDir(appDir).entryList(QDir::Files), QStringList{written});
    QVERIFY(readBytes(appDir + "/" + written).startsWith(magic));
    QCOMPARE(QImage(appDir + "/" + written).size(), QSize(16, 12));
}

// QTEST_MAIN provides main and the application object; the moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestDataFileAccess)
#include "tst_datafileaccess.moc"
