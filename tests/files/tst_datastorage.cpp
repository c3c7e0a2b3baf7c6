/*
 * Tests DataStorage's construction defaults, what its destructor leaves alone, loading name,
 * wavelength and default-value lists from the data folder under a given application directory,
 * opening and reading measurement files, and exporting curves or plot images through file dialogs.
 * Each test gets a fresh temporary directory as its application folder. init installs a
 * ModalRunner handler that records every dialog and its title instead of showing it, answering
 * file dialogs through fileAnswer and any other dialog with Ok. Tests steer a file dialog by
 * replacing fileAnswer before the call under test, and cleanup removes the handler and the
 * directory.
 */
#include "DataStorage.h"
#include "INIFileAccess.h"
#include "ModalRunner.h"
#include "ModelParameter.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "TestHelpers.h"

namespace {
// A parameter-name list whose group names are the parameters' own names,
// followed by the derived quantities.
QByteArray parameterNameList()
{
    // Two header lines, then one "name;meaning" line per entry: indices below
    // ModelParameter::Count use the parameter's own name, and later ones become "derived" plus the
    // index.
    QByteArray list = "header\nheader\n";
    for (int i = 0; i < DataFileAccess::ParameterNameCount; ++i)
        list += (i < ModelParameter::Count ? QByteArray(ModelParameter::name(i))
                                           : "derived" + QByteArray::number(i)) +
                ";meaning\n";
    return list;
}

// Two header lines, then one bare FitParameter name per line, with no meaning column.
QByteArray kernelSymbolList()
{
    QByteArray list = "header\nheader\n";
    for (int i = 0; i < FitParameter::Count; ++i)
        list += QByteArray(FitParameter::name(i)) + "\n";
    return list;
}
} // namespace

class TestDataStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDocument();
    void destructionLeavesTheResultsCopyAlone();
    void listsComeFromTheApplicationFolder();
    void wavelengthListRoundTrip();
    void defaultValuesGoIntoTheNamedTable();
    void shippedDataFilesLoad();

    void openMeasurementDialog();
    void cancelledOpenKeepsPathAndData();
    void failedOpenKeepsChosenPathAndData();
    void readMeasurementUsesTheStoredPath();

    void exportPicksTheCurve_data();
    void exportPicksTheCurve();
    void exportOfUnknownKindFails_data();
    void exportOfUnknownKindFails();
    void plotImageUsesTheCallersParent();

private:
    // Owned by the fixture: created in init and deleted in cleanup, so each test starts with an
    // empty application folder.
    QTemporaryDir* dir = nullptr;
    QString appDir;
    QList<QDialog*> dialogs;
    QStringList titles;
    // Its return value is handed back as the dialog's result, so tests can inspect the dialog,
    // pick a file and accept, or reject.
    std::function<int(QFileDialog*)> fileAnswer;
};

void TestDataStorage::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    appDir = dir->path();
    dialogs.clear();
    titles.clear();
    // Rejecting by default means any test that does not set fileAnswer sees every file dialog
    // cancelled.
    fileAnswer = [](QFileDialog*) { return int(QDialog::Rejected); };
    ModalRunner::setHandler([this](QDialog* dialog) {
        dialogs << dialog;
        titles << dialog->windowTitle();
        if (auto fileDialog = qobject_cast<QFileDialog*>(dialog))
            return fileAnswer(fileDialog);
        return int(QMessageBox::Ok);
    });
}

void TestDataStorage::cleanup()
{
    // Cleared before the directory is deleted so the handler, which captures this fixture, does
    // not outlive the test.
    ModalRunner::setHandler({});
    delete dir;
    dir = nullptr;
}

void TestDataStorage::newDocument()
{
    QWidget window;
    DataStorage storage(appDir, &window);
    QCOMPARE(storage.appDir, appDir);
    QCOMPARE(storage.dialogParent, &window);
    QVERIFY(storage.wavelengths.isEmpty());
    QVERIFY(storage.parameterNames.isEmpty());
    QVERIFY(storage.autoFitParameterNames.isEmpty());
    QCOMPARE(storage.componentKeys, (QVector<QString>{"val", "min", "max", "dec", "inc"}));
    QVERIFY(storage.parameterFilePath.isNull());
    QVERIFY(storage.measurementFilePath.isNull());
    QVERIFY(storage.rawData.isEmpty());
    QVERIFY(storage.measuredCurve.isEmpty());
    QVERIFY(storage.wholeMeasuredCurve.isEmpty());
    QVERIFY(storage.fitCurve.isEmpty());
    QVERIFY(storage.deviationCurve.isEmpty());
    for (const QVector<QPointF>& curve : storage.templateCurves)
        QVERIFY(curve.isEmpty());
    QCOMPARE(storage.chosenTemplate, qint16(0));
    QVERIFY(storage.autoFitValues == nullptr);
    QVERIFY(storage.parameters != nullptr);
    // A fresh storage points all three parameter pointers at the same main table.
    QCOMPARE(storage.fitCurveParameters, storage.parameters);
    QCOMPARE(storage.deviationParameters, storage.parameters);
    QCOMPARE(storage.parameters->get(ModelParameter::mu, ParameterComponent::val), 5.0);
    // The constructor's dialog parent is expected to reach the parameter table and both file
    // accessors.
    QCOMPARE(storage.parameters->dialogParent, &window);
    QVERIFY(storage.programParameters != nullptr);
    QVERIFY(storage.programParameters->wavelength == nullptr);
    QCOMPARE(storage.dataFileAccess->dialogParent, &window);
    QCOMPARE(storage.iniFileAccess->dialogParent, &window);
    QVERIFY(!storage.parent());
    QVERIFY(dialogs.isEmpty());
}

// The fit and deviation pointers are redirected to a clone the test owns; after the storage is
// deleted, the clone must still hold its value, and the test deletes it itself.
void TestDataStorage::destructionLeavesTheResultsCopyAlone()
{
    auto storage = new DataStorage(appDir, nullptr);
    storage->autoFitValues = storage->parameters->toAutoFitValues();
    ParameterSet* shownResults = storage->parameters->clone();
    shownResults->set(ModelParameter::mu, ParameterComponent::val, 7.5, false);
    storage->fitCurveParameters = shownResults;
    storage->deviationParameters = shownResults;
    delete storage;
    // The copy belongs to the automatic-fitting window and is still whole.
    QCOMPARE(shownResults->get(ModelParameter::mu, ParameterComponent::val), 7.5);
    delete shownResults;
}

void TestDataStorage::listsComeFromTheApplicationFolder()
{
    // The files sit in the data subfolder with the _de suffix, which is where the loaders are
    // expected to look.
    writeFile(appDir + "/data/pars_de.txt", parameterNameList());
    writeFile(appDir + "/data/parsAutoFit_de.txt", kernelSymbolList());
    writeFile(appDir + "/data/wavelengths_de.txt", "h\nh\nMo Ka;0.71073\n");
    DataStorage storage(appDir, nullptr);
    QVERIFY(storage.loadParameterNames());
    QCOMPARE(storage.parameterNames.size(), DataFileAccess::ParameterNameCount);
    // Entries are pairs whose first member is the name; the generated list makes index t read "t".
    QCOMPARE(storage.parameterNames.at(ModelParameter::t).first, QString("t"));
    QVERIFY(storage.loadAutoFitParameterNames());
    QCOMPARE(storage.autoFitParameterNames.size(), int(FitParameter::Count));
    QCOMPARE(storage.autoFitParameterNames.last(), QString(FitParameter::name(FitParameter::g)));
    QCOMPARE(storage.loadWavelengths(false), 0);
    QCOMPARE(storage.wavelengths.size(), 1);
    QCOMPARE(storage.wavelengths[0].value, 0.71073);

    // A folder without the data files makes both name loaders report failure instead of leaving
    // partial lists.
    DataStorage elsewhere(appDir + "/nothing-here", nullptr);
    QVERIFY(!elsewhere.loadParameterNames());
    QVERIFY(!elsewhere.loadAutoFitParameterNames());
}

void TestDataStorage::wavelengthListRoundTrip()
{
    DataStorage storage(appDir, nullptr);
    storage.wavelengths = {Wavelength("Cu Ka", 1.5418), Wavelength("", 0.56087)};
    // The index given here is expected to come back from loadWavelengths in a later storage on the
    // same folder; with no saved user list, the earlier test gets 0.
    storage.saveUserWavelengths(1);
    QVERIFY(dialogs.isEmpty()); // no error message

    // A second storage on the same folder proves the list went to disk, including an entry with an
    // empty name.
    DataStorage next(appDir, nullptr);
    QCOMPARE(next.loadWavelengths(false), 1);
    QCOMPARE(next.wavelengths.size(), 2);
    QCOMPARE(next.wavelengths[0].name, QString("Cu Ka"));
    QCOMPARE(next.wavelengths[1].name, QString());
    QCOMPARE(next.wavelengths[1].value, 0.56087);
}

void TestDataStorage::defaultValuesGoIntoTheNamedTable()
{
    writeFile(appDir + "/data/pars_de.txt", parameterNameList());
    {
        QSettings defaults(appDir + "/data/pars-defaultValues_de.txt", QSettings::IniFormat);
        for (int i = 0; i < ModelParameter::Count; ++i) {
            defaults.beginGroup(ModelParameter::name(i));
            for (int c = 0; c < ParameterComponent::Count; ++c)
                defaults.setValue(ParameterComponent::key(c), 0.5 + i + 0.125 * c);
            defaults.endGroup();
        }
    }
    DataStorage storage(appDir, nullptr);
    QVERIFY(storage.loadParameterNames());
    ParameterSet templateTable(nullptr);
    QVERIFY(storage.loadDefaultParameterValues(&templateTable));
    // a3 at index 3 with max as component 2 gives 0.5 + 3 + 0.25; t at index 23 with inc as
    // component 4 gives 0.5 + 23 + 0.5.
    QCOMPARE(templateTable.get(ModelParameter::a3, ParameterComponent::max), 0.5 + 3 + 0.25);
    QCOMPARE(templateTable.get(ModelParameter::t, ParameterComponent::inc), 0.5 + 23 + 0.5);
    // The main table was not named and keeps its built-in values.
    QCOMPARE(storage.parameters->get(ModelParameter::a3, ParameterComponent::max), 10.0);
}

void TestDataStorage::shippedDataFilesLoad()
{
    // Uses the real folder of the test binary, so it depends on the data files being present
    // there; no recorded dialog means no error message came up.
    DataStorage storage(QCoreApplication::applicationDirPath(), nullptr);
    QVERIFY(storage.loadParameterNames());
    QVERIFY(storage.loadAutoFitParameterNames());
    QCOMPARE(storage.autoFitParameterNames.size(), int(FitParameter::Count));
    QCOMPARE(storage.loadWavelengths(true), 0);
    QVERIFY(storage.loadDefaultParameterValues(storage.parameters));
    QVERIFY(dialogs.isEmpty());
}

void TestDataStorage::openMeasurementDialog()
{
    QWidget window;
    DataStorage storage(appDir, &window);
    fileAnswer = [&](QFileDialog* dialog) {
        // QCOMPARE returns from the enclosing function on failure, which must return void, so the
        // checks sit in an inner lambda while the outer one returns the dialog result.
        [&] {
            QCOMPARE(dialog->parentWidget(), &window);
            QCOMPARE(dialog->nameFilters(), QStringList{"Messwerte (*.txt *.dat *.xy)"});
            // Canonical paths are compared because the temporary directory may be reached through
            // a symbolic link.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(appDir).canonicalPath());
        }();
        return int(QDialog::Rejected);
    };
    storage.openMeasurementFileDialog(appDir);
    QCOMPARE(titles, QStringList{"Messwerte laden"});
}

void TestDataStorage::cancelledOpenKeepsPathAndData()
{
    DataStorage storage(appDir, nullptr);
    storage.measurementFilePath = "/earlier/measurement.txt";
    storage.rawData = {{10, 100}};
    // The default rejecting answer yields Cancelled, and both the earlier path and the earlier
    // points must survive.
    QCOMPARE(storage.openMeasurementFileDialog(appDir), int(FileDialogResult::Cancelled));
    QCOMPARE(storage.measurementFilePath, QString("/earlier/measurement.txt"));
    QCOMPARE(storage.rawData, (QVector<QPointF>{{10, 100}}));

    DataStorage fresh(appDir, nullptr);
    fresh.openMeasurementFileDialog(appDir);
    // After a cancel, a fresh storage's path stays null rather than becoming an empty string.
    QVERIFY(fresh.measurementFilePath.isNull());
}

void TestDataStorage::failedOpenKeepsChosenPathAndData()
{
    const QString chosen = appDir + "/no-points.txt";
    // A file with no numbers makes the read fail after the user has accepted.
    writeFile(chosen, "only words\n");
    fileAnswer = [&](QFileDialog* dialog) {
        dialog->selectFile(chosen);
        return int(QDialog::Accepted);
    };
    DataStorage storage(appDir, nullptr);
    storage.rawData = {{10, 100}};
    // On failure the chosen path is stored, yet the previous points are kept.
    QCOMPARE(storage.openMeasurementFileDialog(appDir), int(FileDialogResult::Failed));
    QCOMPARE(QFileInfo(storage.measurementFilePath).canonicalFilePath(),
             QFileInfo(chosen).canonicalFilePath());
    QCOMPARE(storage.rawData, (QVector<QPointF>{{10, 100}}));
}

void TestDataStorage::readMeasurementUsesTheStoredPath()
{
    // Whitespace-separated x and y pairs, one per line, read from the path already in
    // measurementFilePath.
    writeFile(appDir + "/m.txt", "20 300\n21 310\n");
    DataStorage storage(appDir, nullptr);
    storage.measurementFilePath = appDir + "/m.txt";
    QVERIFY(storage.readMeasurementFile());
    QCOMPARE(storage.rawData, (QVector<QPointF>{{20, 300}, {21, 310}}));
}

void TestDataStorage::exportPicksTheCurve_data()
{
    // Each row gives the curve kind, the expected dialog title and the exact bytes expected in the
    // written file.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("bytes");
    // Only measuredCurve is expected in the file, not wholeMeasuredCurve or rawData, with values
    // separated by a tab and each line ending in a newline.
    QTest::newRow("measured curve cut to the plot range")
        << int(CurveKind::Measured) << "aktuelle Messkurve als X-Y-Datei speichern"
        << QByteArray("0.2\t3.1\n");
    QTest::newRow("model curve") << int(CurveKind::Fit) << "aktuelle Anpassungskurve als X-Y-Datei speichern"
                                 << QByteArray("0.2\t3.3\n");
    QTest::newRow("deviation curve") << int(CurveKind::Deviation)
                                     << "aktuelle Fehlerkurve als X-Y-Datei speichern"
                                     << QByteArray("0.2\t-1.5\n");
}

void TestDataStorage::exportPicksTheCurve()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QByteArray, bytes);
    DataStorage storage(appDir, nullptr);
    storage.rawData = {{12, 900}};
    storage.wholeMeasuredCurve = {{0.1, 3.0}, {0.2, 3.1}};
    storage.measuredCurve = {{0.2, 3.1}};
    storage.fitCurve = {{0.2, 3.3}};
    storage.deviationCurve = {{0.2, -1.5}};
    // Passed as the dialog parent; the dialog must use it rather than the storage's own parent,
    // which is null here.
    QWidget deviationWindow;
    fileAnswer = [&](QFileDialog* dialog) {
        [&] { QCOMPARE(dialog->parentWidget(), &deviationWindow); }();
        dialog->selectFile(appDir + "/export.xy");
        return int(QDialog::Accepted);
    };
    // Every curve is set with distinct values so the written bytes show which one was chosen.
    QCOMPARE(storage.saveCurveXYFileDialog(kind, appDir, &deviationWindow), int(FileDialogResult::Done));
    QCOMPARE(titles, QStringList{caption});
    QCOMPARE(readBytes(appDir + "/export.xy"), bytes);
}

void TestDataStorage::exportOfUnknownKindFails_data()
{
    QTest::addColumn<int>("kind");
    // Values just outside the kinds used above; both must fail before any dialog is shown.
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
}

void TestDataStorage::exportOfUnknownKindFails()
{
    QFETCH(int, kind);
    DataStorage storage(appDir, nullptr);
    storage.measuredCurve = {{0.2, 3.1}};
    QCOMPARE(storage.saveCurveXYFileDialog(kind, appDir, nullptr), int(FileDialogResult::Failed));
    QVERIFY(dialogs.isEmpty());
}

void TestDataStorage::plotImageUsesTheCallersParent()
{
    QWidget window;
    QWidget deviationWindow;
    DataStorage storage(appDir, &window);
    fileAnswer = [&](QFileDialog* dialog) {
        [&] { QCOMPARE(dialog->parentWidget(), &deviationWindow); }();
        return int(QDialog::Rejected);
    };
    // Even though the dialog is rejected, the call is expected to return true, and the caption
    // argument becomes the dialog title.
    QPixmap image(4, 4);
    QVERIFY(
        storage.savePlotImageDialog(image, "aktuellen Plot als Bild speichern", appDir, &deviationWindow));
    QCOMPARE(titles, QStringList{"aktuellen Plot als Bild speichern"});
}

// QTEST_MAIN builds the application object needed for widgets, and the moc include is required
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDataStorage)
#include "tst_datastorage.moc"
