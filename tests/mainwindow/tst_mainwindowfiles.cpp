/*
 * Tests the main window's file handling through its buttons and menu actions: loading measurements
 * in several formats, saving and opening fit files, New, the save question, wavelengths carried by
 * fit files, templates, and exports of curves and parameter lists. Each test function and data row
 * gets a fresh MainWindowBench from init; the paths pushed onto bench->files and the answers
 * pushed onto bench->answers are what the dialogs opened by the next actions receive, so each test
 * queues them before it clicks or triggers. The bench also records the messages shown and counts
 * file, format and chooser dialogs, which the tests compare. init leaves a plain file named "file"
 * in the bench folder, so any path below it cannot be written; the failure tests rely on this.
 */
#include "MainWindowBench.h"

#include "ModelParameter.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <qwt_plot_curve.h>

#include <cmath>

using namespace ModelParameter;
namespace C = ParameterComponent;

namespace {
// Compared as a whole entry of bench->messages, so it must match the window's question text
// character for character.
const QString saveQuestionText = "Moechten Sie die aktuelle Anpassung speichern?";
const QString loadFailed = "Laden der Messwerte fehlgeschlagen";
const QString openFailed = "Laden der Parameter fehlgeschlagen";
const QString saveFailed = "Speichern der Parameter fehlgeschlagen";
// The load button's caption is this prefix followed by the measurement's name; before any load, or
// after New, it reads "Datensatz laden" alone.
const QString loadPrefix = "Datensatz laden  ---  aktuell geladen: ";
// %1 takes the wavelength as typed into the box, e.g. "1000" in templateRefusedForItsWavelength.
const QString templateRefused = "Speichern der Vorlage fehlgeschlagen!\nFuer die Wellenlaenge %1 kann keine "
                                "Vorlage\nberechnet werden. Es wurde keine Datei geschrieben.";
// %1 takes the whole wavelength name the fit file carries, e.g. the row with a semicolon.
const QString wavelengthNotListed =
    "Die Wellenlaenge \"%1\" der Anpassung wird verwendet,\naber nicht in die "
    "Liste der Wellenlaengen aufgenommen:\nihre Bezeichnung enthaelt ein "
    "Zeichen, das die Liste\nnicht speichern kann.";

// Builds the path only; a missing fixture shows up later as a failed load or as the placeholder
// text from contents.
QString fixture(const QString& name)
{
    return QStringLiteral(TESTDATA_DIR) + "/mainwindow/" + name;
}

// Falls back to a text that names the path, so comparing two missing files still fails: their
// placeholders differ by path, where two empty arrays would compare equal.
QByteArray contents(const QString& path)
{
    QFile file(path);
    // The file is closed when QFile goes out of scope at return.
    return file.open(QIODevice::ReadOnly) ? file.readAll()
                                          : QByteArray("(missing file " + path.toUtf8() + ")");
}

// 2θ in degrees of s in 1/Å at Cu Kα (1.5418 Å), worked out beside the fixtures.
const double twoThetaOfS02 = 17.73848409896658;
// Raw data keeps x as 2θ whatever unit the file used, so the s rows of loadRawFormats are checked
// against these. Worked for s = 0.2: sλ/2 = 0.2 · 1.5418 / 2 = 0.15418, asin gives 8.869°, doubled
// 17.738°.
const double twoThetaOfS03 = 26.743706967329192;
} // namespace

// Every test drives the real main window through the bench; nothing but the widgets, the document
// and the recorded dialogs is used.
class TestMainWindowFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadRawFormats_data();
    void loadRawFormats();
    void loadedStepScanMatchesItsModel();
    void loadCancelledChangesNothing();
    void failedLoadKeepsLoadedMeasurement_data();
    void failedLoadKeepsLoadedMeasurement();
    void loadRecomputesWithAutomaticRecomputationOff();
    void saveAndOpen();
    void newStartsAFreshFit_data();
    void newStartsAFreshFit();
    void fileNamesShown_data();
    void fileNamesShown();
    void saveQuestion_data();
    void saveQuestion();
    void failedSaveKeepsTitle();
    void openFailingPartWayKeepsFit();
    void openRefusesAFileThatIsNoFit();
    void openAddsUnknownWavelength();
    void openShowsListedWavelengthOverTypedText();
    void openLeavesANameTheListCannotHoldOutOfIt_data();
    void openLeavesANameTheListCannotHoldOutOfIt();
    void openWithMissingMeasurement();
    void saveAsTemplate();
    void templateRefusedForItsWavelength();
    void exportCurves_data();
    void exportCurves();
    void exportRefusedWhileCurveHidden();
    void exportParameterList();
    void exportParameterListWithoutFiniteQuotients();
    void exportParameterListFailures();

private:
    QPushButton* button(const char* name) { return bench->widget<QPushButton>(name); }
    // The measurement options live in the document's program parameters: formats, option flags,
    // plot ranges and the wavelength.
    ProgramParameterSet* measurement() { return bench->document()->programParameters; }
    // Loads a fixture as the user would, with the given formats.
    void load(const QString& path, int xFormat = 0, int yFormat = 0);
    // Marks the fit modified through an edit of the row of mu.
    void editMu(const QString& value);

    // Created anew in init and destroyed in cleanup, so no document, settings or queued answer
    // carries from one test or data row to the next.
    std::unique_ptr<MainWindowBench> bench;
};

void TestMainWindowFiles::init()
{
    bench.reset(new MainWindowBench);
    QVERIFY(bench->start());
    // A folder that cannot be made: its would-be parent is a file.
    QFile blocker(bench->path("file"));
    // Opening for writing creates the empty file; the QFile closes it when init returns.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // The modified checks below assume an unmodified start, whatever starting the window left
    // behind.
    bench->settings()->modified = false;
}

void TestMainWindowFiles::cleanup()
{
    bench.reset();
}

// The file dialog receives path and the format dialog the two formats; an empty path stands for a
// cancelled dialog, as loadCancelledChangesNothing uses it.
void TestMainWindowFiles::load(const QString& path, int xFormat, int yFormat)
{
    bench->files << path;
    // Format indices as the format dialog numbers them: the rows below use 0, 1 and 2 for x (2θ, s
    // in 1/nm, s in 1/Å) and 0 and 1 for y (linear, log10).
    bench->xFormat = xFormat;
    bench->yFormat = yFormat;
    button("buttonLoad")->click();
}

void TestMainWindowFiles::editMu(const QString& value)
{
    // The line edit also takes a comma as decimal sign: saveAndOpen types "2,5" and later reads
    // back 2.5.
    bench->type("mu_value", value);
}

void TestMainWindowFiles::loadRawFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("xFormat");
    QTest::addColumn<int>("yFormat");
    QTest::addColumn<QVector<QPointF>>("raw");

    // Each row names a fixture, the formats to answer the format dialog with, and the raw points
    // expected after conversion.
    QTest::newRow("2theta, linear, tabs and a header line")
        << "measurement_2theta_linear_tab.txt" << 0 << 0
        << QVector<QPointF>{{20, 1000}, {30, 500}, {40, 250}};
    QTest::newRow("s in 1/nm, linear, blanks")
        << "measurement_s_per_nm_linear_blank.txt" << 1 << 0
        << QVector<QPointF>{{twoThetaOfS02, 1000}, {twoThetaOfS03, 500}};
    // The file holds log10 values; raw data stores them back as linear counts, so 2.5 becomes
    // 10^2.5 ≈ 316.2.
    QTest::newRow("s in 1/A, log10, comma decimals, semicolons and an empty line")
        << "measurement_s_per_angstrom_log10_comma_semicolon_empty_line.txt" << 2 << 1
        << QVector<QPointF>{{twoThetaOfS02, 1000}, {twoThetaOfS03, std::pow(10.0, 2.5)}};
}

void TestMainWindowFiles::loadRawFormats()
{
    QFETCH(QString, file);
    QFETCH(int, xFormat);
    QFETCH(int, yFormat);
    QFETCH(QVector<QPointF>, raw);

    load(fixture(file), xFormat, yFormat);
    // Each successful load asks for the formats exactly once.
    QCOMPARE(bench->formatDialogs, 1);
    QVERIFY(bench->messages.isEmpty());
    QCOMPARE(measurement()->XFormat, xFormat);
    QCOMPARE(measurement()->YFormat, yFormat);
    const QVector<QPointF>& data = bench->document()->rawData;
    QCOMPARE(data.size(), raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        COMPARE_RELATIVE(data[i].x(), raw[i].x(), 1e-12);
        COMPARE_RELATIVE(data[i].y(), raw[i].y(), 1e-12);
    }
    QVERIFY(bench->settings()->drawData);
    QVERIFY(bench->widget<QToolButton>("buttonDrawData")->isChecked());
    QVERIFY(bench->settings()->modified);
    // The caption uses the fixture's file name only, not its folder.
    QCOMPARE(button("buttonLoad")->text(), loadPrefix + file);
    // Shown: the measured curve is on the plot (cut to the s range, as log10).
    QVERIFY(!bench->document()->measuredCurve.isEmpty());
    // The plot holds the converted curve, cut to the s range, not the raw points, so its size is
    // compared with measuredCurve.
    QCOMPARE(int(bench->window->dataCurve()->dataSize()), bench->document()->measuredCurve.size());
}

void TestMainWindowFiles::loadedStepScanMatchesItsModel()
{
    // A step scan made from the model with counting noise (tools/make_noisy_carbon_measurement.cpp):
    // with the same parameters typed in, measured and model curve agree within the noise.
    load(fixture("noncrystalline_carbon_2theta_counts_noisy.txt"));
    // The fixture's whole scan, all points taken over unchanged in number.
    QCOMPARE(bench->document()->rawData.size(), 2401);
    // Values typed into the rows as a user would, one with a comma decimal; all must be accepted,
    // as the empty message list below shows.
    const QVector<QPair<QString, QString>> typed{
        {"cno_value", "0.1"},  {"beta_value", "0,75"}, {"mu_value", "3"},      {"a3_value", "3.44"},
        {"da3_value", "0.2"},  {"sig3_value", "0.1"},  {"u3_value", "0.05"},   {"eta_value", "1"},
        {"nu_value", "10"},    {"alpha_value", "0.5"}, {"sig1_value", "0.05"}, {"lcc_value", "1.42"},
        {"q_value", "0.1"},    {"dan_value", "0"},     {"k_value", "200"},     {"const1_value", "0"},
        {"const2_value", "0"}, {"g_value", "0"}};
    for (const auto& entry : typed)
        bench->type(entry.first, entry.second);
    // Switching the fit on computes fitCurve from the typed values.
    bench->widget<QToolButton>("buttonDrawFit")->click();
    QVERIFY(bench->messages.isEmpty());

    const QVector<QPointF>& measured = bench->document()->measuredCurve;
    const QVector<QPointF>& model = bench->document()->fitCurve;
    QVERIFY(measured.size() > 2000);
    QVERIFY(!model.isEmpty());
    // Compare at the model's grid points that lie inside the measured range.
    double sumOfSquares = 0;
    int compared = 0;
    // A forward-only index into measured: the walk relies on both curves rising in x, so each
    // model point needs no search from the start.
    int next = 0;
    for (const QPointF& point : model) {
        // Moves next to the last measured point whose x does not exceed the model point's x.
        while (next + 1 < measured.size() && measured[next + 1].x() <= point.x())
            ++next;
        // Skips model points before the first measured point or at or beyond the last one, where
        // no pair brackets them.
        if (next + 1 >= measured.size() || measured[next].x() > point.x())
            continue;
        const QPointF& a = measured[next];
        const QPointF& b = measured[next + 1];
        // Linear interpolation between the bracketing points; with a = (0.20, 3.00), b = (0.21,
        // 3.10) and x = 0.205 it gives 3.05.
        const double measuredY = a.y() + (b.y() - a.y()) * (point.x() - a.x()) / (b.x() - a.x());
        sumOfSquares += (measuredY - point.y()) * (measuredY - point.y());
        ++compared;
    }
    // Guards against a pass that rests on a handful of overlapping points.
    QVERIFY(compared > 50);
    // About 1000 to 15000 counts a point: the noise of log10 is a few thousandths.
    QVERIFY2(std::sqrt(sumOfSquares / compared) < 0.01,
             qPrintable(QString::number(std::sqrt(sumOfSquares / compared))));
}

// An empty path is the cancelled file dialog: no format dialog follows and nothing in the document
// changes.
void TestMainWindowFiles::loadCancelledChangesNothing()
{
    load(QString());
    QCOMPARE(bench->fileDialogs, 1);
    QCOMPARE(bench->formatDialogs, 0);
    QVERIFY(!bench->settings()->modified);
    QVERIFY(!bench->settings()->drawData);
    QVERIFY(bench->document()->measurementFilePath.isNull());
    // The caption without prefix and file name shows that no measurement is held.
    QCOMPARE(button("buttonLoad")->text(), QString("Datensatz laden"));
}

void TestMainWindowFiles::failedLoadKeepsLoadedMeasurement_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("yFormat");
    QTest::addColumn<int>("formatDialogs");

    // The last column counts format dialogs over both loads: here the good load's one only, so the
    // file without points is refused before its format is asked.
    QTest::newRow("a file without any point") << "measurement_without_points.txt" << 0 << 1;
    // Counts of a few thousand taken as log10 overflow to infinity at every point.
    QTest::newRow("no finite point after conversion")
        << "measurement_counts_beyond_double_as_log10.txt" << 1 << 2;
}

void TestMainWindowFiles::failedLoadKeepsLoadedMeasurement()
{
    QFETCH(QString, file);
    QFETCH(int, yFormat);
    QFETCH(int, formatDialogs);

    load(fixture("measurement_2theta_linear_tab.txt"));
    const QVector<QPointF> raw = bench->document()->rawData;
    const QVector<QPointF> shown = bench->document()->measuredCurve;
    const QString path = bench->document()->measurementFilePath;
    const QString text = button("buttonLoad")->text();
    // Reset so the final check shows that the failed load alone did not mark the fit modified.
    bench->settings()->modified = false;

    load(fixture(file), 0, yFormat);
    QCOMPARE(bench->messages, QStringList{loadFailed});
    QCOMPARE(bench->formatDialogs, formatDialogs);
    QCOMPARE(bench->document()->measurementFilePath, path);
    QCOMPARE(bench->document()->rawData, raw);
    QCOMPARE(bench->document()->measuredCurve, shown);
    // The format chosen in the failed load's dialog is not kept; the good load's 0 stays.
    QCOMPARE(measurement()->YFormat, 0);
    QCOMPARE(button("buttonLoad")->text(), text);
    QVERIFY(!bench->settings()->modified);
}

void TestMainWindowFiles::loadRecomputesWithAutomaticRecomputationOff()
{
    bench->settings()->drawFit = true;
    bench->settings()->programSettings->autoUpdateFit = false;
    // Cleared so that a non-empty curve afterwards proves the load itself recomputed it.
    bench->document()->fitCurve.clear();
    load(fixture("measurement_2theta_linear_tab.txt"));
    QVERIFY(!bench->document()->fitCurve.isEmpty());
    // The load recomputes without switching the automatic recomputation on.
    QVERIFY(!bench->settings()->programSettings->autoUpdateFit);
}

void TestMainWindowFiles::saveAndOpen()
{
    const QString measured = bench->path("probe1.txt");
    // A copy in the bench folder: the fit file stores this path and Open reloads the measurement
    // from it.
    QVERIFY(QFile::copy(fixture("measurement_s_per_nm_linear_blank.txt"), measured));
    load(measured, 1, 0);
    editMu("2,5");
    // Turns the q option on; the fresh fit after New starts with it off, which the checks after
    // Open rely on.
    bench->widget<QCheckBox>("checkBox_optQ")->click();
    const QVector<QPointF> shownBefore = bench->document()->measuredCurve;

    // An untitled fit is saved through the Save-as dialog.
    const QString fitFile = bench->path("fit.ngc");
    bench->files << fitFile;
    // The fit has no file yet, so Save asks for one through the dialog and takes fitFile from the
    // queue.
    bench->window->findChild<QAction*>("action_Save")->trigger();
    QVERIFY(QFile::exists(fitFile));
    QCOMPARE(bench->document()->parameterFilePath, fitFile);
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira --- fit.ngc"));
    QVERIFY(!bench->settings()->modified);

    // Saving left the fit unmodified, so New asks no question and consumes no answer.
    bench->window->findChild<QAction*>("action_New")->trigger();
    QVERIFY(bench->messages.isEmpty()); // not modified: no question
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira"));
    QVERIFY(bench->document()->measurementFilePath.isNull());
    QVERIFY(bench->document()->rawData.isEmpty());
    QVERIFY(!measurement()->useQ);
    // New brings mu back to its start value, so the 2.5 after Open can only come from the file.
    QVERIFY(bench->value(mu) != 2.5);

    bench->files << fitFile;
    // Open reads parameters and options back and reloads the measurement, which must give the very
    // curve shown before.
    bench->window->findChild<QAction*>("action_Open")->trigger();
    QVERIFY(bench->messages.isEmpty());
    QCOMPARE(bench->value(mu), 2.5);
    QCOMPARE(bench->widget<QLineEdit>("mu_value")->text(), QString("2.50000"));
    QVERIFY(measurement()->useQ);
    QVERIFY(bench->widget<QCheckBox>("checkBox_optQ")->isChecked());
    QCOMPARE(measurement()->XFormat, 1);
    QCOMPARE(bench->document()->measuredCurve, shownBefore);
    QCOMPARE(button("buttonLoad")->text(), loadPrefix + "probe1.txt");
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira --- fit.ngc"));
    QVERIFY(!bench->settings()->modified);

    // Saved again to its own file without a dialog.
    editMu("3");
    // Once the fit has a file, Save writes to it without opening a dialog, so the dialog count
    // stays the same.
    const int dialogs = bench->fileDialogs;
    bench->window->findChild<QAction*>("action_Save")->trigger();
    QCOMPARE(bench->fileDialogs, dialogs);
    QVERIFY(!bench->settings()->modified);
}

void TestMainWindowFiles::newStartsAFreshFit_data()
{
    // Whether New resets the plot ranges depends on this program setting; both cases are checked.
    QTest::addColumn<bool>("adjustAxisIntervals");
    QTest::newRow("ranges kept without axis adjustment") << false;
    QTest::newRow("ranges reset with axis adjustment") << true;
}

void TestMainWindowFiles::newStartsAFreshFit()
{
    QFETCH(bool, adjustAxisIntervals);

    bench->settings()->programSettings->adjustAxisIntervals = adjustAxisIntervals;
    load(fixture("measurement_2theta_linear_tab.txt"), 0, 0);
    bench->widget<QToolButton>("buttonDrawFit")->click();
    bench->widget<QCheckBox>("checkBox_optA")->click();
    // Typed plot ranges, kept or reset by New depending on the row.
    bench->type("plot_minX", "0.2");
    bench->type("plot_maxY", "6.5");
    // Set directly, with the action enabled by hand, so the test can see New reset both.
    bench->document()->chosenTemplate = 3;
    bench->window->findChild<QAction*>("action_ValuesBackToTemplate")->setEnabled(true);
    bench->widget<QScrollBar>("scrollBarControls")->setValue(2);
    QVERIFY(!bench->document()->fitCurve.isEmpty());

    // The load left the fit modified, so New asks the save question; Discard lets it go on without
    // saving.
    bench->answers << QMessageBox::Discard;
    bench->window->findChild<QAction*>("action_New")->trigger();
    QCOMPARE(bench->messages, QStringList{saveQuestionText});
    const DataStorage* document = bench->document();
    QVERIFY(document->measurementFilePath.isNull());
    QVERIFY(document->rawData.isEmpty());
    QVERIFY(document->measuredCurve.isEmpty());
    QVERIFY(document->fitCurve.isEmpty());
    QCOMPARE(int(bench->window->dataCurve()->dataSize()), 0);
    QCOMPARE(int(bench->window->fitCurve()->dataSize()), 0);
    QVERIFY(!bench->settings()->drawData);
    QVERIFY(!bench->settings()->drawFit);
    QVERIFY(!measurement()->useA);
    QVERIFY(!bench->widget<QCheckBox>("checkBox_optA")->isChecked());
    QCOMPARE(document->chosenTemplate, 0);
    QVERIFY(!bench->window->findChild<QAction*>("action_ValuesBackToTemplate")->isEnabled());
    QCOMPARE(bench->widget<QScrollBar>("scrollBarControls")->value(), 0);
    QCOMPARE(button("buttonLoad")->text(), QString("Datensatz laden"));
    QVERIFY(!bench->settings()->modified);
    // With axis adjustment New resets the x range to 0.01 up to the wavelength's default maximum
    // and turns y autoscaling on; without it the typed ranges stay.
    if (adjustAxisIntervals) {
        QCOMPARE(measurement()->plotMinX, 0.01);
        QCOMPARE(measurement()->plotMaxX,
                 ProgramParameterSet::defaultPlotMaxX(measurement()->wavelength->value));
        QVERIFY(measurement()->autoscaleYAxis);
        // The line edits show values with five decimals.
        QCOMPARE(bench->widget<QLineEdit>("plot_minX")->text(), QString("0.01000"));
    } else {
        QCOMPARE(measurement()->plotMinX, 0.2);
        QCOMPARE(measurement()->plotMaxY, 6.5);
        QVERIFY(!measurement()->autoscaleYAxis);
        QCOMPARE(bench->widget<QLineEdit>("plot_minX")->text(), QString("0.20000"));
    }
}

void TestMainWindowFiles::fileNamesShown_data()
{
    QTest::addColumn<bool>("fullPath");
    QTest::newRow("last part of the path") << false;
    QTest::newRow("whole path") << true;
}

void TestMainWindowFiles::fileNamesShown()
{
    QFETCH(bool, fullPath);

    // The setting chooses between the file name and the whole path, both in the load caption and
    // in the window title.
    bench->settings()->programSettings->displayFullPath = fullPath;
    const QString measured = bench->path("probe1.xy");
    QVERIFY(QFile::copy(fixture("measurement_2theta_linear_tab.txt"), measured));
    load(measured);
    QCOMPARE(button("buttonLoad")->text(), loadPrefix + (fullPath ? measured : QString("probe1.xy")));

    const QString fitFile = bench->path("probe1.ngc");
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_SaveAs")->trigger();
    QCOMPARE(bench->window->windowTitle(),
             "Brantol - Ostemira --- " + (fullPath ? fitFile : QString("probe1.ngc")));
}

void TestMainWindowFiles::saveQuestion_data()
{
    QTest::addColumn<int>("answer");
    // An empty entry is queued as a null path, which the dialog hands back as cancelled.
    QTest::addColumn<QString>("file"); // the Save-as dialog's answer; "" cancels
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("Save saves and goes on")
        << int(QMessageBox::Save) << "saved.ngc" << true << QStringList{saveQuestionText};
    QTest::newRow("Save with the dialog cancelled stops")
        << int(QMessageBox::Save) << "" << false << QStringList{saveQuestionText};
    // The path lies below the plain file made in init, so the save fails and its own message
    // follows the question.
    QTest::newRow("Save that fails stops")
        << int(QMessageBox::Save) << "file/saved.ngc" << false << QStringList{saveQuestionText, saveFailed};
    QTest::newRow("Discard goes on") << int(QMessageBox::Discard) << "" << true
                                     << QStringList{saveQuestionText};
    QTest::newRow("Cancel stops") << int(QMessageBox::Cancel) << "" << false << QStringList{saveQuestionText};
}

void TestMainWindowFiles::saveQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, messages);

    editMu("2.5");
    QVERIFY(bench->settings()->modified);
    bench->answers << answer;
    // Only Save opens the Save-as dialog, so only then is a path queued; queuing one otherwise
    // would be left over for a later dialog.
    if (answer == QMessageBox::Save)
        bench->files << (file.isEmpty() ? QString() : bench->path(file));
    bench->window->findChild<QAction*>("action_New")->trigger();

    QCOMPARE(bench->messages, messages);
    // New went on exactly when the fit was saved or given up.
    QCOMPARE(bench->value(mu) != 2.5, goesOn);
    QCOMPARE(bench->settings()->modified, !goesOn);
    // Only the Save rows name a file; it exists only when the save succeeded.
    if (!file.isEmpty())
        QCOMPARE(QFile::exists(bench->path(file)), goesOn);

    // Closing asks the same question and follows the same rule.
    if (!goesOn) {
        // Shown first so that the visibility check after the refused close means something.
        bench->window->show();
        bench->answers << answer;
        if (answer == QMessageBox::Save)
            bench->files << (file.isEmpty() ? QString() : bench->path(file));
        // The same answer again: a Cancel, a cancelled dialog or a failed save keeps the window
        // open.
        QVERIFY(!bench->window->close());
        QVERIFY(bench->window->isVisible());
    }
}

void TestMainWindowFiles::failedSaveKeepsTitle()
{
    const QString fitFile = bench->path("fit.ngc");
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_SaveAs")->trigger();
    QVERIFY(QFile::exists(fitFile));
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira --- fit.ngc"));
    editMu("2.5");
    // The fit's folder is gone: the write fails.
    const QString gone = bench->path("file/fit.ngc");
    // Set directly to a path below the plain file, so Save writes without a dialog and the write
    // fails.
    bench->document()->parameterFilePath = gone;
    bench->window->findChild<QAction*>("action_Save")->trigger();
    QCOMPARE(bench->messages, QStringList{saveFailed});
    QVERIFY(bench->settings()->modified);
    // A failed save keeps the old path, the title and the modified flag.
    QCOMPARE(bench->document()->parameterFilePath, gone);
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira --- fit.ngc"));
}

void TestMainWindowFiles::openFailingPartWayKeepsFit()
{
    // A fit file broken after its parameter groups: its values must not stay.
    editMu("7");
    const QString fitFile = bench->path("broken.ngc");
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_SaveAs")->trigger();
    QFile file(fitFile);
    QVERIFY(file.open(QIODevice::Append));
    // Appends an unterminated section header after the saved groups, so reading fails only after
    // the parameters were read.
    file.write("\n[program-settings\ndrawDev=true\n");
    file.close();

    // Saving left the fit unmodified, so New asks nothing; the start value of mu is noted for
    // comparison.
    bench->window->findChild<QAction*>("action_New")->trigger();
    const double muOfNewFit = bench->value(mu);
    QVERIFY(muOfNewFit != 7);
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_Open")->trigger();
    QCOMPARE(bench->messages, QStringList{openFailed});
    QCOMPARE(bench->value(mu), muOfNewFit);
    // The broken file is not taken as the fit's file: no path, plain title, nothing marked
    // modified.
    QVERIFY(bench->document()->parameterFilePath.isNull());
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira"));
    QVERIFY(!bench->settings()->modified);
}

void TestMainWindowFiles::openRefusesAFileThatIsNoFit()
{
    // A measurement opened as a fit by mistake: refused, and a later Save must not overwrite it.
    const QString measured = bench->path("probe1.txt");
    QVERIFY(QFile::copy(fixture("measurement_2theta_linear_tab.txt"), measured));
    const QByteArray before = contents(measured);
    bench->files << measured;
    bench->window->findChild<QAction*>("action_Open")->trigger();
    QCOMPARE(bench->messages, QStringList{openFailed});
    QVERIFY(bench->document()->parameterFilePath.isNull());
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira"));

    // With the refused file not taken over, Save has no file and asks for one; the cancelled
    // dialog leaves the measurement byte for byte as it was.
    bench->files << QString(); // Save without a file asks for one: cancelled here
    bench->window->findChild<QAction*>("action_Save")->trigger();
    QCOMPARE(contents(measured), before);
}

void TestMainWindowFiles::openAddsUnknownWavelength()
{
    const int listed = bench->document()->wavelengths.size();
    // A name the list does not hold, with its value after " - ": the fit computes with 1.7.
    bench->widget<QComboBox>("comboBox_Wavelengths")->setEditText("Test - 1.7");
    QCOMPARE(measurement()->wavelength->value, 1.7);
    // Set directly so that the value read back after Open can only come from the file.
    measurement()->plotMaxX = 0.9;
    const QString fitFile = bench->path("other_wavelength.ngc");
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_SaveAs")->trigger();
    // Selecting the first entry changes the wavelength, so Open must bring 1.7 back from the file.
    bench->widget<QComboBox>("comboBox_Wavelengths")->setCurrentIndex(0);

    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_Open")->trigger();
    auto* box = bench->widget<QComboBox>("comboBox_Wavelengths");
    // Open adds the unknown wavelength as one new entry at the end of the list and selects it.
    QCOMPARE(bench->document()->wavelengths.size(), listed + 1);
    QCOMPARE(box->count(), listed + 1);
    QCOMPARE(box->currentIndex(), listed);
    QCOMPARE(box->currentText(), QString("Test - 1.7"));
    QCOMPARE(measurement()->wavelength->value, 1.7);
    // The plot range comes from the file, not from the wavelength.
    QCOMPARE(measurement()->plotMaxX, 0.9);
    // Delete is enabled for the added entry.
    QVERIFY(button("buttonDeleteWavelength")->isEnabled());
}

void TestMainWindowFiles::openShowsListedWavelengthOverTypedText()
{
    auto* box = bench->widget<QComboBox>("comboBox_Wavelengths");
    const QString listed = box->currentText();
    const double listedValue = measurement()->wavelength->value;
    const QString fitFile = bench->path("listed_wavelength.ngc");
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_SaveAs")->trigger();

    // Typed, not inserted: the selected entry stays the same.
    box->setEditText("1.7");
    QCOMPARE(measurement()->wavelength->value, 1.7);
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_Open")->trigger();
    QVERIFY(bench->messages.isEmpty());
    // Open restores the listed wavelength the file was saved with, and the box shows its text, not
    // the typed one.
    QCOMPARE(measurement()->wavelength->value, listedValue);
    // The box shows the wavelength the fit computes with.
    QCOMPARE(box->currentText(), listed);
}

void TestMainWindowFiles::openLeavesANameTheListCannotHoldOutOfIt_data()
{
    QTest::addColumn<QString>("wavelength");
    // Each row is a name the saved list cannot hold; Open must keep it for the fit but leave it
    // out of the list.
    QTest::newRow("a letter Windows-1252 lacks") << QStringLiteral("Cu K\u03b1 - 1.5406");
    QTest::newRow("a semicolon, which ends the name in the list") << QStringLiteral("Cu;K - 1.5406");
}

void TestMainWindowFiles::openLeavesANameTheListCannotHoldOutOfIt()
{
    QFETCH(QString, wavelength);
    auto* box = bench->widget<QComboBox>("comboBox_Wavelengths");
    const int listed = bench->document()->wavelengths.size();
    // Typed, not inserted: the fit computes with it and keeps it in its file.
    box->setEditText(wavelength);
    // Typed names are read for their value after " - ": both rows give 1.5406.
    QCOMPARE(measurement()->wavelength->value, 1.5406);
    const QString fitFile = bench->path("named_wavelength.ngc");
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_SaveAs")->trigger();
    box->setCurrentIndex(0);

    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_Open")->trigger();
    // One message naming the wavelength; the list and the box's entries keep their number.
    QCOMPARE(bench->messages, QStringList{wavelengthNotListed.arg(wavelength)});
    QCOMPARE(bench->document()->wavelengths.size(), listed);
    QCOMPARE(box->count(), listed);
    // The fit keeps its wavelength, and the box shows it.
    QCOMPARE(measurement()->wavelength->toString(), wavelength);
    QCOMPARE(box->currentText(), wavelength);
    // Refusing the name for the list does not mark the fit modified.
    QVERIFY(!bench->settings()->modified);

    // The user's list is written at close without it.
    QVERIFY(bench->window->close());
    // The user's list is written when the window closes, one entry per line as name;value.
    const QByteArray list = contents(bench->path("settings_einstellungen/wavelengths_user_de.txt"));
    QVERIFY2(list.contains("Cu Ka;1.5418"), list);
    // No entry with 1.5406 was written: the name never entered the list.
    QVERIFY2(!list.contains("1.5406"), list);
}

void TestMainWindowFiles::openWithMissingMeasurement()
{
    const QString measured = bench->path("moved.txt");
    QVERIFY(QFile::copy(fixture("measurement_2theta_linear_tab.txt"), measured));
    load(measured);
    const QString fitFile = bench->path("fit.ngc");
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_SaveAs")->trigger();
    // The measurement is removed after saving, so Open finds its stored path empty.
    QVERIFY(QFile::remove(measured));

    // No declines the offer to load the measurement anew: the fit opens without a measurement and
    // unmodified.
    bench->answers << QMessageBox::No;
    bench->files << fitFile;
    bench->window->findChild<QAction*>("action_Open")->trigger();
    QCOMPARE(bench->messages.size(), 1);
    QVERIFY(
        bench->messages.first().startsWith("Die zur Anpassung gehoerigen Messwerte wurden nicht gefunden."));
    QVERIFY(!bench->settings()->drawData);
    QVERIFY(bench->document()->measurementFilePath.isNull());
    QVERIFY(!bench->settings()->modified);

    // Yes loads anew, without offering templates.
    bench->settings()->programSettings->enableChooseTemplate = true;
    bench->answers << QMessageBox::Yes;
    // The fit file for Open, then the measurement for the load that Yes starts.
    bench->files << fitFile << fixture("measurement_2theta_linear_tab.txt");
    bench->window->findChild<QAction*>("action_Open")->trigger();
    QVERIFY(bench->settings()->drawData);
    QVERIFY(bench->settings()->modified);
    QCOMPARE(bench->choosers, 0);
    QVERIFY(bench->settings()->programSettings->enableChooseTemplate);
}

void TestMainWindowFiles::saveAsTemplate()
{
    const QString templateFile = bench->path("vorlage.tpl");
    bench->files << templateFile;
    bench->window->findChild<QAction*>("action_SaveAsTemplate")->trigger();
    QVERIFY(QFile::exists(templateFile));
    QVERIFY(bench->messages.isEmpty());
    // Saving a template does not make it the fit's file, so the title stays plain.
    QCOMPARE(bench->window->windowTitle(), QString("Brantol - Ostemira"));

    // Below the plain file from init: the template cannot be written and the failure is reported.
    bench->files << bench->path("file/vorlage.tpl");
    bench->window->findChild<QAction*>("action_SaveAsTemplate")->trigger();
    QCOMPARE(bench->messages.size(), 1);
    QVERIFY(bench->messages.first().startsWith("Speichern der Vorlage fehlgeschlagen!"));
}

void TestMainWindowFiles::templateRefusedForItsWavelength()
{
    // At 1000 Å the template curve would end below its first point, s = 0.01.
    bench->widget<QComboBox>("comboBox_Wavelengths")->setEditText("1000");
    QCOMPARE(measurement()->wavelength->value, 1000.0);
    const QString templateFile = bench->path("vorlage.tpl");
    bench->files << templateFile;
    bench->window->findChild<QAction*>("action_SaveAsTemplate")->trigger();
    QCOMPARE(bench->messages, QStringList{templateRefused.arg("1000")});
    // The refusal comes before writing: no template file appears.
    QVERIFY(!QFile::exists(templateFile));
}

void TestMainWindowFiles::exportCurves_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("expected");

    // Each row names the export button and the fixture its output must equal byte for byte.
    QTest::newRow("measured curve") << "buttonSavePlotDataXY"
                                    << "measured_curve_expected.xy";
    QTest::newRow("model curve") << "buttonSavePlotFitXY"
                                 << "fit_curve_expected.xy";
}

void TestMainWindowFiles::exportCurves()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, expected);

    bench->settings()->drawData = true;
    bench->settings()->drawFit = true;
    // Curves set directly, without a load; the third point has many digits so the fixture fixes
    // how x and y are written.
    bench->document()->measuredCurve = {{0.1, 3.5}, {0.2, 3.25}, {0.123456789012345, 2.0}};
    bench->document()->fitCurve = {{0.01, 4.75}, {1.2, -0.5}};
    const QString target = bench->path("export.xy");
    bench->files << target;
    button(qPrintable(buttonName))->click();
    QVERIFY(bench->messages.isEmpty());
    QCOMPARE(contents(target), contents(fixture(expected)));
}

void TestMainWindowFiles::exportRefusedWhileCurveHidden()
{
    load(fixture("measurement_2theta_linear_tab.txt"));
    bench->settings()->drawData = false;
    bench->settings()->drawFit = false;
    button("buttonSavePlotDataXY")->click();
    button("buttonSavePlotFitXY")->click();
    // Hidden curves are refused before any file dialog opens.
    QCOMPARE(bench->fileDialogs, 1); // the load's only
    QCOMPARE(bench->messages.size(), 2);
    QVERIFY(bench->messages[0].startsWith("Es wird keine Messkurve angezeigt."));
    QVERIFY(bench->messages[1].startsWith("Es wird keine Anpassungskurve angezeigt."));

    // A shown but empty curve reaches the writer and fails.
    bench->settings()->drawFit = true;
    bench->document()->fitCurve.clear();
    bench->files << bench->path("empty.xy");
    button("buttonSavePlotFitXY")->click();
    // The refusal checks visibility only; an empty curve passes it and the write itself fails.
    QCOMPARE(bench->messages.last(),
             QString("Speichern der aktuellen Anpassungskurve als X-Y-Datei fehlgeschlagen"));
}

void TestMainWindowFiles::exportParameterList()
{
    // In ModelParameter order, one value per parameter; the loop below reads values[parameter] for
    // every index below Count.
    const QVector<QPair<QString, double>> values{
        {"cno", 0.001},    {"mu", 4},  {"beta", 2},    {"a3", 3.5},  {"da3", 0.2},     {"sig3", 0.25},
        {"u3", 0.05},      {"eta", 1}, {"nu", 5},      {"alpha", 2}, {"sig1", 0.05},   {"lcc", 1.42},
        {"q", 0.1},        {"cN", 0},  {"cO", 0},      {"dan", 0.5}, {"k", 12345.678}, {"const1", -1.5},
        {"const2", 0.001}, {"g", 0},   {"mue_ab", 10}, {"p", 0.3},   {"R", 24},        {"t", 0.1}};
    // The derived quantities come after the parameters in the name list, giving 34 names in all.
    const QStringList derived{"Lgew",  "Lmit", "Lvar",  "Nmit",   "Ngew",
                              "Lcgew", "Nvar", "a3min", "da3rel", "fnu"};
    QVector<QPair<QString, QString>> names;
    for (int parameter = 0; parameter < Count; ++parameter) {
        bench->document()->parameters->set(parameter, C::val, values[parameter].second, false);
        names.append({values[parameter].first, "Bedeutung von " + values[parameter].first});
    }
    for (const QString& name : derived)
        names.append({name, QString::fromUtf8("abgeleitete Größe ") + name});
    bench->document()->parameterNames = names;

    const QString target = bench->path("parameter.txt");
    bench->files << target;
    button("buttonOutputPars")->click();
    QVERIFY(bench->messages.isEmpty());
    QCOMPARE(bench->dialogTitles, QStringList{"Liste der Parameter ausgeben"});
    // Compared byte for byte with the expected list, values and names included.
    QCOMPARE(contents(target), contents(fixture("parameter_list_expected.txt")));
    // Writing the list leaves the fit unmodified.
    QVERIFY(!bench->settings()->modified);
}

void TestMainWindowFiles::exportParameterListWithoutFiniteQuotients()
{
    // nu 0 and a3 equal to da3: quotients without a finite value, written as such.
    ParameterSet* table = bench->document()->parameters;
    table->set(nu, C::val, 0, false);
    table->set(a3, C::val, 0.2, false);
    table->set(da3, C::val, 0.2, false);
    const QString target = bench->path("parameter.txt");
    bench->files << target;
    button("buttonOutputPars")->click();
    QVERIFY(bench->messages.isEmpty());

    const QList<QByteArray> lines = contents(target).split('\n');
    // 24 parameter lines and 10 derived ones; splitting at line feeds leaves an empty 35th piece
    // after the final one.
    QCOMPARE(lines.size(), 35); // 34 lines, each ending in a line feed
    QVERIFY(lines.last().isEmpty());
    // Lines are counted from 1; the value is the third tab-separated field, or an empty array if
    // the line has fewer fields.
    const auto valueOfLine = [&lines](int line) { return lines[line - 1].split('\t').value(2); };
    QCOMPARE(valueOfLine(27), QByteArray("inf")); // 1 / nu
    // a3 - da3 = 0.2 - 0.2 = 0, written as plain 0.
    QCOMPARE(valueOfLine(32), QByteArray("0"));   // a3 - da3
    QCOMPARE(valueOfLine(33), QByteArray("inf")); // da3 / (a3 - da3)
    QCOMPARE(valueOfLine(34), QByteArray("inf")); // (1 / nu + 1) x factor - 1
}

void TestMainWindowFiles::exportParameterListFailures()
{
    // Cancelled: nothing.
    button("buttonOutputPars")->click();
    // The dialog opened once and brought no path, so nothing was written or reported.
    QCOMPARE(bench->fileDialogs, 1);
    QVERIFY(bench->messages.isEmpty());

    // A file that cannot be written is reported.
    bench->files << bench->path("file/parameter.txt");
    button("buttonOutputPars")->click();
    // One message for the write below the plain file.
    QCOMPARE(bench->messages.size(), 1);

    // A name list without the derived quantities is refused before any dialog.
    bench->document()->parameterNames.resize(24);
    button("buttonOutputPars")->click();
    // The dialog count stays at 2: a list cut to the 24 parameter names is refused before the file
    // dialog, with a second message.
    QCOMPARE(bench->fileDialogs, 2);
    QCOMPARE(bench->messages.size(), 2);
}

QTEST_MAIN(TestMainWindowFiles)
#include "tst_mainwindowfiles.moc"
