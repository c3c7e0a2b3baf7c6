/*
 * Tests the main window's settings entry by driving a MainWindowBench that init builds fresh for
 * each test and cleanup destroys. answerSettings installs a handler on the bench's otherDialog
 * hook that edits the settings dialog's widgets and clicks OK or Cancel. openSettings triggers the
 * menu action that makes the window open that dialog. The tests then read the load button text,
 * the window title, and dot sizes, pen widths and drawing order in the main and deviation plots.
 * Two tests instead replace the bench and prepare the settings file before start: one lays it out
 * with an external tool, the other stores out-of-range thicknesses.
 */
#include "MainWindowBench.h"

#include "Deviation.h"
#include "ProgramSettingsSet.h"
#include "TestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QSpinBox>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

// The main window's settings entry: the dialog it opens on the program
// settings, and what an accepted dialog changes at once (load button, title,
// main plot, deviation window) and a cancelled one does not.
namespace {
// The expected button text appends to this either the measurement's whole path or only its file
// name, depending on the full-path setting.
const QString loadPrefix = "Datensatz laden  ---  aktuell geladen: ";
// Set straight on the document, never read from disk; with full paths off the labels show only
// probe1.dat and probe1.ngc.
const QString measurementPath = "/measurements/probe1.dat";
const QString fitPath = "/fits/probe1.ngc";
// Below the application folder.
const QString settingsFilePath = "settings_einstellungen/settings_einstellungen_Brantol.ini";

// The curve of that title in a plot, and its place in the drawing order (last is on top); -1 when not drawn.
int drawingPlace(QwtPlot* plot, const QString& title)
{
    // Filtering by Rtti_PlotCurve keeps grids and markers out of the list, so an index compares
    // only curves with each other.
    const QwtPlotItemList items = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->title().text() == title)
            return i;
    // Callers check for -1 before using the result as an index into the same filtered list.
    return -1;
}
} // namespace

// Each slot runs on its own bench from init, so settings changed in one test do not carry into the
// next.
class TestMainWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryOpensTheDialogOnTheSettings();
    void labelsAfterOk_data();
    void labelsAfterOk();
    void plotsRestyledAfterOk();
    void cancelChangesNothing();
    void firstStartFindsTheBuiltSettingsFile();
    void damagedThicknessesAreClampedWhereRead_data();
    void damagedThicknessesAreClampedWhereRead();

private:
    // Answers the settings dialog: edit changes its widgets, then OK or Cancel.
    void answerSettings(bool ok, const std::function<void(QDialog*)>& edit);
    // Going through the action lets the window's own slot open the dialog, exactly as the menu or
    // Ctrl+P would.
    void openSettings() { bench->window->findChild<QAction*>("action_Settings")->trigger(); }
    // Sets only the document's paths; the labels show them once something refreshes them, such as
    // an accepted dialog or updateWindowTitle.
    void giveMeasurementAndFitFile()
    {
        bench->document()->measurementFilePath = measurementPath;
        bench->document()->parameterFilePath = fitPath;
    }

    // Owns the window under test and everything the bench answers for it.
    std::unique_ptr<MainWindowBench> bench;
    // Counts only dialogs named Dialog_Preferences that the handler answered; init sets it back to
    // zero.
    int settingsDialogs = 0;
};

void TestMainWindowSettings::init()
{
    // Placed before the bench exists and paired with failOnConnectionWarnings in cleanup, so
    // warnings from building and tearing down the window fall between the two calls.
    collectQtWarnings();
    bench.reset(new MainWindowBench);
    QVERIFY(bench->start());
    settingsDialogs = 0;
}

void TestMainWindowSettings::cleanup()
{
    // The window is destroyed before the warning check, so its teardown is checked as well.
    bench.reset();
    failOnConnectionWarnings();
}

void TestMainWindowSettings::answerSettings(bool ok, const std::function<void(QDialog*)>& edit)
{
    bench->otherDialog = [this, ok, edit](QDialog* dialog) {
        // Any other dialog is rejected uncounted, so a stray dialog can never pass for the
        // settings dialog.
        if (dialog->objectName() != QLatin1String("Dialog_Preferences"))
            return int(QDialog::Rejected);
        ++settingsDialogs;
        edit(dialog);
        dialog->findChild<QPushButton*>(ok ? "button_OK" : "button_Cancel")->click();
        // Read after the click, the result is Accepted or Rejected as the dialog's own button
        // handling left it, and the bench passes that back to the window.
        return dialog->result();
    };
}

void TestMainWindowSettings::entryOpensTheDialogOnTheSettings()
{
    auto* action = bench->window->findChild<QAction*>("action_Settings");
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+P"));
    QCOMPARE(action->text(), QString("Einstellungen..."));

    // 6 is stored before opening, so reading 6 from the spin box shows the dialog starts from the
    // current settings.
    bench->settings()->programSettings->thicknessOfCurveDots = 6;
    int shownDots = 0;
    answerSettings(true, [&](QDialog* dialog) {
        shownDots = dialog->findChild<QSpinBox*>("spinBox_thicknessOfCurveDots")->value();
        // A QVERIFY inside the lambda returns only from the lambda, but the recorded failure still
        // fails the test.
        QVERIFY(!dialog->parentWidget());
    });
    openSettings();
    QCOMPARE(settingsDialogs, 1);
    QCOMPARE(shownDots, 6);
    // Accepting with nothing to complain about raises no message box.
    QVERIFY(bench->messages.isEmpty());
}

void TestMainWindowSettings::labelsAfterOk_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("title");

    // Full paths on: the button shows the measurement's whole path and the title ends in the fit
    // file's whole path after " --- ".
    QTest::newRow("full paths on") << true << true << loadPrefix + measurementPath
                                   << "Brantol - Ostemira --- " + fitPath;
    QTest::newRow("full paths off") << true << false << loadPrefix + "probe1.dat"
                                    << "Brantol - Ostemira --- probe1.ngc";
    // With no files the button keeps its bare text and the title loses its " --- " part, whatever
    // the full-path setting.
    QTest::newRow("nothing loaded keeps the button text") << false << true << "Datensatz laden"
                                                          << "Brantol - Ostemira";
}

void TestMainWindowSettings::labelsAfterOk()
{
    QFETCH(bool, loaded);
    QFETCH(bool, fullPath);
    QFETCH(QString, buttonText);
    QFETCH(QString, title);

    // Start from the other setting, so that the labels must change.
    bench->settings()->programSettings->displayFullPath = !fullPath;
    if (loaded)
        giveMeasurementAndFitFile();
    answerSettings(true, [fullPath](QDialog* dialog) {
        dialog->findChild<QCheckBox*>("checkBox_fullPath")->setChecked(fullPath);
    });
    openSettings();
    // OK copies the check box into the stored settings.
    QCOMPARE(bench->settings()->programSettings->displayFullPath, fullPath);
    QCOMPARE(bench->widget<QPushButton>("buttonLoad")->text(), buttonText);
    QCOMPARE(bench->window->windowTitle(), title);
    // An accepted dialog leaves the modified flag clear.
    QVERIFY(!bench->settings()->modified);
}

void TestMainWindowSettings::plotsRestyledAfterOk()
{
    SettingsStorage* s = bench->settings();
    s->drawData = true;
    s->drawFit = true;
    bench->document()->measuredCurve = {{0.5, 3.0}, {1.0, 2.5}};
    // Attaches the data and fit curves, filled from the two measured points set just before.
    bench->window->restyleAndReattachCurves();
    bench->window->deviation()->setInterpolation(true);
    // The order starts at 1, so choosing index 0 in the dialog has to reverse it: data dots over
    // the fit line.
    QCOMPARE(s->programSettings->elementInFront, 1);

    answerSettings(true, [](QDialog* dialog) {
        dialog->findChild<QSpinBox*>("spinBox_thicknessOfCurveDots")->setValue(9);
        dialog->findChild<QSpinBox*>("spinBox_thicknessOfCurveLines")->setValue(6);
        dialog->findChild<QComboBox*>("comboBox_elementInFront")->setCurrentIndex(0);
    });
    openSettings();

    // 9 and 6 come straight from the spin boxes set in the dialog.
    QCOMPARE(bench->window->dataCurve()->symbol()->size(), QSize(9, 9));
    QCOMPARE(bench->window->fitCurve()->pen().width(), 6);
    QwtPlot* mainPlot = bench->widget<QwtPlot>("plot");
    QVERIFY2(drawingPlace(mainPlot, "data") > drawingPlace(mainPlot, "fit"), "dots now over the line");

    QwtPlot* deviationPlot = bench->window->deviation()->findChild<QwtPlot*>("plot");
    const int dots = drawingPlace(deviationPlot, "deviations");
    const int line = drawingPlace(deviationPlot, "fit");
    QVERIFY(dots >= 0 && line >= 0);
    QVERIFY2(dots > line, "deviation window: dots now over the line");
    // The indices from drawingPlace refer to this list, since both use the same curve filter.
    const QwtPlotItemList items = deviationPlot->itemList(QwtPlotItem::Rtti_PlotCurve);
    QCOMPARE(static_cast<QwtPlotCurve*>(items[dots])->symbol()->size(), QSize(9, 9));
    QCOMPARE(static_cast<QwtPlotCurve*>(items[line])->pen().width(), 6);
}

void TestMainWindowSettings::cancelChangesNothing()
{
    giveMeasurementAndFitFile();
    // Puts the new paths into the title now, so only the dialog could change the title recorded
    // next.
    bench->window->updateWindowTitle();
    const QString title = bench->window->windowTitle();
    const QString buttonText = bench->widget<QPushButton>("buttonLoad")->text();
    const QSize dotSize = bench->window->dataCurve()->symbol()->size();
    ProgramSettingsSet* programSettings = bench->settings()->programSettings;
    const QString startFolder = programSettings->defaultDir;

    answerSettings(false, [](QDialog* dialog) {
        dialog->findChild<QCheckBox*>("checkBox_fullPath")->setChecked(true);
        dialog->findChild<QSpinBox*>("spinBox_thicknessOfCurveDots")->setValue(10);
        // Default values clicked inside the dialog must not reach the settings either once it is
        // cancelled.
        dialog->findChild<QPushButton*>("button_defaultValues")->click();
    });
    openSettings();
    QCOMPARE(settingsDialogs, 1);
    // The check box was ticked, yet after Cancel the stored flag still reads false.
    QVERIFY(!programSettings->displayFullPath);
    // Compared with the value read before opening, so a reset by button_defaultValues would show
    // here.
    QCOMPARE(programSettings->defaultDir, startFolder);
    QCOMPARE(bench->window->windowTitle(), title);
    QCOMPARE(bench->widget<QPushButton>("buttonLoad")->text(), buttonText);
    QCOMPARE(bench->window->dataCurve()->symbol()->size(), dotSize);
}

void TestMainWindowSettings::firstStartFindsTheBuiltSettingsFile()
{
    // The build lays out the settings file of defaults with the tool the
    // application folder holds; a fresh start then greets without a message.
    const QString tool = QCoreApplication::applicationDirPath() + "/default_settings";
    const QString settingsFile = "/settings_einstellungen/settings_einstellungen_Brantol.ini";
    bench.reset(new MainWindowBench);
    QByteArray laidOut;
    // start has to succeed, and the callback returns false when the tool exits with a non-zero
    // code or leaves no readable file; laidOut keeps the bytes because the file is overwritten
    // further down.
    QVERIFY(bench->start([&](const QString& appDir) {
        const int run = QProcess::execute(tool, {appDir});
        QFile file(appDir + settingsFile);
        if (run != 0 || !file.open(QIODevice::ReadOnly))
            return false;
        laidOut = file.readAll();
        return true;
    }));
    // A first start on the laid-out file shows no message.
    QCOMPARE(bench->startMessages, QStringList());
    // Built without a parent only to ask for its default values.
    ProgramSettingsSet defaults(nullptr);
    const ProgramSettingsSet* read = bench->settings()->programSettings;
    QCOMPARE(read->defaultDir, defaults.defaultDefaultDir());
    QCOMPARE(read->kernelPath, defaults.defaultKernelPath());
    QCOMPARE(read->thicknessOfCurveDots, defaults.defaultThicknessOfCurveDots());

    // A settings file already there is the user's: the tool leaves it alone.
    QFile file(bench->path(settingsFile.mid(1)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[program-settings]\nsimpleMode=true\n");
    file.close();
    // The tool runs again on the same folder; the byte-for-byte comparison then shows the
    // handwritten file was kept.
    QCOMPARE(QProcess::execute(tool, {bench->path(".")}), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[program-settings]\nsimpleMode=true\n"));
    // Checks the bytes read before the overwrite, which shows the tool wrote a kernelPath key.
    QVERIFY(laidOut.contains("kernelPath="));
}

void TestMainWindowSettings::damagedThicknessesAreClampedWhereRead_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("thickness");
    // Below 1 reads as 1 and above 10 as 10. -1 and 65535 share their low 16 bits, yet -1 gives 1
    // and 65535 gives 10, so the clamp works on the signed stored number rather than a 16-bit
    // wrap.
    QTest::newRow("-1, whose low 16 bits are 65535") << QByteArray("-1") << 1;
    QTest::newRow("0") << QByteArray("0") << 1;
    QTest::newRow("65535") << QByteArray("65535") << 10;
    QTest::newRow("11, one beyond the settings dialog's range") << QByteArray("11") << 10;
}

void TestMainWindowSettings::damagedThicknessesAreClampedWhereRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, thickness);
    bench.reset(); // its destructor would take back the answers of the new one
    bench.reset(new MainWindowBench);
    // Both thickness keys get the same stored text, written before the window reads its settings.
    QVERIFY(bench->start([&](const QString& appDir) {
        QFile file(appDir + "/" + settingsFilePath);
        return file.open(QIODevice::WriteOnly) &&
               file.write("[program-settings]\nthicknessOfCurveDots=" + stored +
                          "\nthicknessOfCurveLines=" + stored + "\n") > 0;
    }));
    const ProgramSettingsSet* read = bench->settings()->programSettings;
    QCOMPARE(int(read->thicknessOfCurveDots), thickness);
    QCOMPARE(int(read->thicknessOfCurveLines), thickness);
    const QSize dot(thickness, thickness);

    // What the plots get: the main plot, the deviation window and the template chooser.
    QCOMPARE(bench->window->dataCurve()->symbol()->size(), dot);
    QCOMPARE(bench->window->fitCurve()->pen().width(), thickness);
    // Switched on so the deviation plot holds both curves checked below.
    bench->window->deviation()->setInterpolation(true);
    QwtPlot* deviationPlot = bench->window->deviation()->findChild<QwtPlot*>("plot");
    const QwtPlotItemList deviationCurves = deviationPlot->itemList(QwtPlotItem::Rtti_PlotCurve);
    const int dots = drawingPlace(deviationPlot, "deviations");
    const int line = drawingPlace(deviationPlot, "fit");
    QVERIFY(dots >= 0 && line >= 0);
    QCOMPARE(static_cast<QwtPlotCurve*>(deviationCurves[dots])->symbol()->size(), dot);
    QCOMPARE(static_cast<QwtPlotCurve*>(deviationCurves[line])->pen().width(), thickness);

    QSize chooserDot;
    int chooserLine = -1;
    // Runs while the chooser is open: it finds the dialog among the top-level widgets by object
    // name and reads the dot size of its "data" curve and the pen width of its "template0" curve.
    bench->whileChoosing = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("Dialog_chooseTemplate"))
                continue;
            for (QwtPlot* plot : window->findChildren<QwtPlot*>()) {
                for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
                    auto* curve = static_cast<QwtPlotCurve*>(item);
                    if (curve->title().text() == QLatin1String("data"))
                        chooserDot = curve->symbol()->size();
                    else if (curve->title().text() == QLatin1String("template0"))
                        chooserLine = curve->pen().width();
                }
            }
        }
    };
    // Queued for the load button's file question, so the chooser has a measurement to draw.
    bench->files << QStringLiteral(TESTDATA_DIR) + "/mainwindow/measurement_2theta_linear_tab.txt";
    bench->widget<QPushButton>("buttonLoad")->click();
    bench->window->findChild<QAction*>("action_ChooseTemplate")->trigger();
    QCOMPARE(bench->choosers, 1);
    QCOMPARE(chooserDot, dot);
    QCOMPARE(chooserLine, thickness);
}

QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindowsettings.moc"
