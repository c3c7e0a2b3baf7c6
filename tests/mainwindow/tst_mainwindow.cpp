/*
 * Starts the main window against a temporary application folder and checks the messages shown at
 * start, the controls' state after start, the layout for several screen sizes, the
 * recompute-and-replot cycle behind the draw buttons and the close sequence. AppFolder builds the
 * folder from the data files beside the test executable and can leave lists out or pre-set
 * settings. BoxAnswers takes over every modal dialog through ModalRunner, answers it and records
 * its text and icon. The helpers in the anonymous namespace give the window a measurement directly
 * and look up the curves on its plot.
 */
#include "DataStorage.h"
#include "Deviation.h"
#include "INIFileAccess.h"
#include "MainWindow.h"
#include "MainWindowForm.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "ScreenFit.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <functional>

// The main window's start, its state after start, the recompute-and-replot
// cycle and the close sequence, each in an application folder of its own
// (a copy of the shipped data folder with some lists taken away).
namespace {
// The expected start and close messages, compared verbatim with the boxes' text, so any change of
// wording in the window must be repeated here.
const QString settingsMessage = "Laden der Programmeinstellungen (teilweise) fehlgeschlagen!\n"
                                "Es werden (teilweise) Standardeinstellungen verwendet.";
const QString namesMessage =
    "Die Liste der Parameter-Bedeutungen \"pars_de.txt\"\nkonnte nicht geladen werden.\n"
    "Es ist daher keine Ausgabe einer Parameter-Liste moeglich.\nAuch das Laden und "
    "Speichern von NGC/TPL-Dateien\nist nicht moeglich.\nZudem koennen die Standardwerte "
    "nicht gelesen werden.";
const QString defaultsMessage =
    "Die Liste der Parameter-Standardwerte \"pars-defaultValues_de.txt\"\nkonnte nicht "
    "geladen werden.\nAus diesem Grund werden die Parameter auf programmintere\n"
    "Standardwerte gesetzt.\nDiese Werten entsprechen nicht den in der Textdatei\n"
    "hinterlegten, sinnvollen Werten!";
const QString symbolsMessage =
    "Die Liste der Parameter-Namen\nfuer die automatische Anpassung\n\"parsAutoFit_de.txt\" "
    "konnte nicht geladen werden.\nEs ist daher keine automatische Anpassung moeglich.";
const QString saveQuestion = "Moechten Sie die aktuelle Anpassung speichern?";
const QString settingsWriteMessage = "Speichern der Programmeinstellungen fehlgeschlagen!";

// Both paths are relative to an application folder; the close writes these two files and the next
// start reads them.
const QString settingsFile = "/settings_einstellungen/settings_einstellungen_Brantol.ini";
const QString userWavelengths = "/settings_einstellungen/wavelengths_user_de.txt";

// An application folder: the shipped data folder less the named lists, an
// empty settings folder, and optionally a complete settings file.
class AppFolder
{
public:
    // leftOut names data files not to copy. withSettings false leaves the settings folder empty,
    // so the start reports settingsMessage. adjust edits a default ProgramSettingsSet before
    // INIFileAccess saves it, letting a test start the window with chosen settings.
    explicit AppFolder(const QStringList& leftOut = {}, bool withSettings = true,
                       const std::function<void(ProgramSettingsSet&)>& adjust = {})
    {
        QDir(dir.path()).mkpath("data");
        QDir(dir.path()).mkpath("settings_einstellungen");
        // The source is the data folder next to the test executable, so the shipped files must be
        // deployed there.
        const QString shipped = QCoreApplication::applicationDirPath() + "/data/";
        // Only these seven files are copied; a name in leftOut that is not among them has no
        // effect.
        for (const char* name : {"IIcomC.txt", "fN.txt", "fO.txt", "pars_de.txt", "parsAutoFit_de.txt",
                                 "pars-defaultValues_de.txt", "wavelengths_de.txt"}) {
            if (!leftOut.contains(name))
                QFile::copy(shipped + name, path() + "/data/" + name);
        }
        if (withSettings) {
            ProgramSettingsSet settings(nullptr);
            if (adjust)
                adjust(settings);
            INIFileAccess ini(nullptr);
            // The settings are written into the folder before the window is built, so the window's
            // start reads them.
            ini.saveSettings(path(), settings);
        }
    }
    QString path() const { return dir.path(); }

    // Writes the user wavelength list as five filler header lines, then the selected index, then
    // one entry per line in the form name;value. On a failed open, QVERIFY returns from this
    // method and the test fails.
    void writeUserWavelengths(const QStringList& entries, int selected)
    {
        QFile file(path() + userWavelengths);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        for (int line = 0; line < 5; ++line)
            out << "---header---\n";
        out << selected << "\n";
        for (const QString& entry : entries)
            out << entry << "\n";
    }

private:
    // The temporary folder and all its files are removed when the AppFolder is destroyed, so the
    // folder must outlive every window that uses it.
    QTemporaryDir dir;
};

// Answers every modal box with the given button and records its text.
class BoxAnswers
{
public:
    // Installs the handler for the lifetime of this object. It must exist before the code that
    // opens the boxes: before the window for start messages, after it for later ones.
    explicit BoxAnswers(int answer = QMessageBox::Ok) : answer(answer)
    {
        ModalRunner::setHandler([this](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            // Dialogs other than message boxes are recorded by their class name and, with no icon,
            // by NoIcon.
            texts << (box ? box->text() : dialog->metaObject()->className());
            icons << (box ? box->icon() : QMessageBox::NoIcon);
            // The answer is read through this at call time, so changing the member later takes
            // effect. Every dialog that is not a message box, a file dialog for instance, is
            // rejected.
            return box ? this->answer : int(QDialog::Rejected);
        });
    }
    // Clears the handler so no later dialog calls into a destroyed object.
    ~BoxAnswers() { ModalRunner::setHandler({}); }

    int answer;
    QStringList texts;
    QList<QMessageBox::Icon> icons;
};

// A measured curve in the form the loader leaves it: 2θ in degrees, counts.
QVector<QPointF> crystallineCarbon()
{
    // Each line holds an x value and a y value separated by one comma; lines with another field
    // count are skipped, and a file that cannot be opened gives an empty curve.
    QVector<QPointF> points;
    QFile file(QStringLiteral(TESTDATA_DIR) + "/mainwindow/crystalline_carbon_2theta_counts.dat");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return points;
    while (!file.atEnd()) {
        const QList<QByteArray> parts = file.readLine().split(',');
        if (parts.size() == 2)
            points << QPointF(parts[0].trimmed().toDouble(), parts[1].trimmed().toDouble());
    }
    return points;
}

void giveMeasurement(MainWindow& window)
{
    // Puts the measurement straight into the document, bypassing the load dialog, so the draw
    // buttons find data.
    window.document()->rawData = crystallineCarbon();
    window.document()->measurementFilePath = "/measurements/crystalline_carbon.dat";
}

// True when the curve is currently attached to the main plot.
bool attached(MainWindow& window, QwtPlotCurve* curve)
{
    return window.form()->plot->itemList(QwtPlotItem::Rtti_PlotCurve).contains(curve);
}

// The position in the plot's curve list, or -1 when not attached; the tests read a larger index as
// the curve drawn in front.
int curveIndex(MainWindow& window, QwtPlotCurve* curve)
{
    return window.form()->plot->itemList(QwtPlotItem::Rtti_PlotCurve).indexOf(curve);
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startMessages_data();
    void startMessages();
    void stateAfterStart();
    void rowsShowTheDefaultValues();
    void unreadableWavelengthFallsBack_data();
    void unreadableWavelengthFallsBack();
    void screenFitLaysOutTheWindow_data();
    void screenFitLaysOutTheWindow();

    void recomputeShowsWhatIsSwitchedOn_data();
    void recomputeShowsWhatIsSwitchedOn();
    void curveInFrontFollowsTheSetting_data();
    void curveInFrontFollowsTheSetting();
    void modelCurveWaitsWhileAutomaticRecomputationIsOff();
    void forcedRecomputationRestoresTheSetting_data();
    void forcedRecomputationRestoresTheSetting();
    void drawDataWithoutMeasurementAsks();
    void deviationWindowFollowsTheShowButtons();
    void deviationFollowsOnlyWhenAsked_data();
    void deviationFollowsOnlyWhenAsked();
    void simpleModeFixesTheThinning();
    void autoscaleCheckBox();
    void shownRangesStayWithoutAxisAdjustment_data();
    void shownRangesStayWithoutAxisAdjustment();

    void closeSequence_data();
    void closeSequence();
    void closeGoesOnWhenSettingsCannotBeWritten();
};

void TestMainWindow::init()
{
    // Warnings are collected from the start of every test and checked in cleanup, so any test
    // whose run produces a connection warning fails.
    startCollectingWarnings();
}

void TestMainWindow::cleanup()
{
    verifyNoConnectionWarnings();
}

void TestMainWindow::startMessages_data()
{
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("fileMenuComplete");
    QTest::addColumn<bool>("outputParsEnabled");
    QTest::addColumn<bool>("autoFitEnabled");

    // Every combination of the settings file and the three lists.
    for (int missing = 0; missing < 16; ++missing) {
        const bool noSettings = missing & 1;
        const bool noNames = missing & 2;
        const bool noDefaults = missing & 4;
        const bool noSymbols = missing & 8;
        QStringList leftOut, messages, what;
        if (noSettings) {
            messages << settingsMessage;
            what << "settings file";
        }
        if (noNames) {
            leftOut << "pars_de.txt";
            messages << namesMessage; // the defaults are then not even looked for
            what << "parameter names";
        }
        if (noDefaults) {
            leftOut << "pars-defaultValues_de.txt";
            // Without the names list the defaults message never appears, since the defaults are
            // then not read.
            if (!noNames)
                messages << defaultsMessage;
            what << "default values";
        }
        if (noSymbols) {
            leftOut << "parsAutoFit_de.txt";
            messages << symbolsMessage;
            what << "kernel symbols";
        }
        const QString name = what.isEmpty() ? QString("nothing missing") : "missing " + what.join(", ");
        QTest::newRow(qPrintable(name))
            << !noSettings << leftOut << messages << !noNames << !noNames << !noSymbols;
    }
}

void TestMainWindow::startMessages()
{
    QFETCH(bool, withSettings);
    QFETCH(QStringList, leftOut);
    // The folder comes first, then the box handler, then the window, so every message of the start
    // is recorded.
    AppFolder folder(leftOut, withSettings);
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());

    QTEST(boxes.texts, "messages");
    // Each start message is shown as a critical box.
    for (QMessageBox::Icon icon : boxes.icons)
        QCOMPARE(icon, QMessageBox::Critical);

    QStringList fileMenu;
    for (QAction* action : window.form()->menuDatei->actions())
        fileMenu << action->objectName();
    QFETCH(bool, fileMenuComplete);
    const QStringList complete = {"action_New",    "action_Open",           "action_Save",
                                  "action_SaveAs", "action_SaveAsTemplate", "action_Close"};
    // Without the names list only New and Close remain in the file menu, in this order.
    QCOMPARE(fileMenu, fileMenuComplete ? complete : QStringList({"action_New", "action_Close"}));
    QTEST(window.form()->buttonOutputPars->isEnabled(), "outputParsEnabled");
    QTEST(window.form()->buttonAutoFit->isEnabled(), "autoFitEnabled");
    // Without the defaults the rows are never refreshed, so the questions stay off.
    QCOMPARE(window.settings()->checkParameterInput,
             !leftOut.contains("pars_de.txt") && !leftOut.contains("pars-defaultValues_de.txt"));
}

void TestMainWindow::stateAfterStart()
{
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    Ui::MainWindow* ui = window.form();
    SettingsStorage* s = window.settings();
    ProgramParameterSet* measurement = window.document()->programParameters;

    // With a complete folder the start shows no box at all.
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(window.windowTitle(), QString("Brantol - Ostemira"));
    QCOMPARE(ui->buttonLoad->text(), QString("Datensatz laden"));
    QVERIFY(!s->modified);
    QVERIFY(!s->drawData && !s->drawFit && !s->drawDev);
    QVERIFY(!s->reCheck_buttonShowDeviation && !s->reCheck_optA && !s->reCheck_optIntensity);
    QVERIFY(!ui->buttonDrawData->isChecked() && !ui->buttonDrawFit->isChecked());
    QVERIFY(!ui->buttonShowDeviation->isChecked() && !ui->buttonDrawAll->isChecked());
    QVERIFY(window.deviation()->isHidden());
    QVERIFY(!ui->action_ValuesBackToTemplate->isEnabled());
    QVERIFY(!ui->action_ChooseTemplate->isEnabled());
    QVERIFY(ui->widget_La->isHidden() && ui->widget_Lc->isHidden());
    QVERIFY(ui->action_autoUpdateFit->isChecked());
    QVERIFY(!ui->buttonUpdateFit->isEnabled());
    QVERIFY(!ui->action_simpleMode->isChecked());
    // The window size is the one the default settings store.
    QCOMPARE(*s->mainWindowSize, QSize(1570, 1034));
    QCOMPARE(window.document()->parameterFilePath, QString());

    // The shipped list's first entry and the plot range it gives.
    QCOMPARE(ui->comboBox_Wavelengths->currentText(), QString("Cu Ka - 1.5418"));
    QCOMPARE(measurement->wavelength->value, 1.5418);
    // The x range follows the first shipped wavelength of 1.5418.
    QCOMPARE(ui->plot_minX->text(), QString("0.01000"));
    QCOMPARE(ui->plot_maxX->text(), QString("1.20000"));
    QCOMPARE(ui->spinBoxThinningFactor->value(), 10);
    // The three instrument fields show the stored values with 4, 5 and 3 decimals.
    QCOMPARE(ui->r->text(), QString::number(measurement->diffractometerRadius, 'f', 4));
    QCOMPARE(ui->b->text(), QString::number(measurement->passBand, 'f', 5));
    QCOMPARE(ui->divergenceAngle->text(), QString::number(measurement->divergenceAngle, 'f', 3));

    // Nothing drawn yet, the icon compiled in, and the options' inputs off.
    QVERIFY(!attached(window, window.dataCurve()) && !attached(window, window.fitCurve()));
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(!ui->b->isEnabled() && !ui->r->isEnabled() && !ui->widget_g->isEnabled());
    QVERIFY(!ui->widget_R->isEnabled() && !ui->widget_p->isEnabled() && !ui->comboBox_Position->isEnabled());
    QCOMPARE(window.dataCurve()->title().text(), QString("data"));
    QCOMPARE(window.fitCurve()->title().text(), QString("fit"));
}

void TestMainWindow::rowsShowTheDefaultValues()
{
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    const ParameterSet& table = *window.document()->parameters;

    // One row for each model parameter.
    QCOMPARE(int(window.parameterRows().size()), int(ModelParameter::Count));
    for (const ParameterRow& row : window.parameterRows()) {
        const int p = row.parameter;
        const int decimals = ModelParameter::row(p).decimals;
        // Each field shows the table's value with the parameter's own number of decimals.
        auto shown = [&](int component) { return QString::number(table.get(p, component), 'f', decimals); };
        const QString name = ModelParameter::name(p);
        QCOMPARE(row.valueField->objectName(), name + "_value");
        QCOMPARE(row.valueField->text(), shown(ParameterComponent::val));
        QCOMPARE(row.minField->text(), shown(ParameterComponent::min));
        QCOMPARE(row.maxField->text(), shown(ParameterComponent::max));
        QCOMPARE(row.subField->text(), shown(ParameterComponent::dec));
        QCOMPARE(row.addField->text(), shown(ParameterComponent::inc));
        QCOMPARE(row.slider->maximum(), row.position(table.get(p, ParameterComponent::max)));
        QCOMPARE(row.slider->minimum(), row.position(table.get(p, ParameterComponent::min)));
        // The tick interval is a tenth of the slider span, by integer division, and a page step is
        // two ticks; a span of 1000 gives ticks of 100 and a page step of 200.
        QCOMPARE(row.slider->tickInterval(), (row.slider->maximum() - row.slider->minimum()) / 10);
        QCOMPARE(row.slider->pageStep(), 2 * row.slider->tickInterval());
        // A number wider than its field (k's maximum 100000.000) shows its leading
        // digits, not a tail that reads like another number.
        for (const QLineEdit* field : {row.valueField, row.minField, row.maxField, row.subField, row.addField})
            QCOMPARE(field->cursorPosition(), 0);
    }
    // With names and defaults present, the input checks are switched on after the rows are filled.
    QVERIFY(window.settings()->checkParameterInput);
}

void TestMainWindow::unreadableWavelengthFallsBack_data()
{
    QTest::addColumn<bool>("shippedList");
    QTest::addColumn<QString>("used");
    QTest::newRow("first entry of the shipped list") << true << "Cu Ka - 1.5418";
    QTest::newRow("Cu K-alpha value when the shipped list is missing too") << false << "1.5418";
}

void TestMainWindow::unreadableWavelengthFallsBack()
{
    QFETCH(bool, shippedList);
    QFETCH(QString, used);
    // The second row removes the shipped list too, leaving only the bare Cu K-alpha value as a
    // fallback.
    AppFolder folder(shippedList ? QStringList() : QStringList{"wavelengths_de.txt"});
    // Selects the first user entry, whose value 0 cannot be used as a wavelength.
    folder.writeUserWavelengths({"Broken;0", "Mo Ka;0.71073"}, 0);
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());

    // The broken entry stays shown in the combo box although another value is in force.
    QCOMPARE(window.form()->comboBox_Wavelengths->currentText(), QString("Broken - 0"));
    QCOMPARE(window.document()->programParameters->wavelength->toString(), used);
    // Exactly one box names both the unusable entry and the value used instead.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains("Broken - 0") && boxes.texts[0].contains(used),
             qPrintable(boxes.texts[0]));
    // The plot range follows the wavelength in force.
    QCOMPARE(window.document()->programParameters->plotMaxX, 1.2);
}

void TestMainWindow::screenFitLaysOutTheWindow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920 x 1200") << QSize(1920, 1200);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("2560 x 1600, room for more rows than a column has") << QSize(2560, 1600);
}

void TestMainWindow::screenFitLaysOutTheWindow()
{
    QFETCH(QSize, screen);
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    Ui::MainWindow* ui = window.form();
    // The layout is worked out from the screen size and the design size of 1570 by 1034, then
    // applied with the window at the origin.
    const ScreenFit fit(screen, QSize(0, 0), QSize(1570, 1034));
    window.applyScreenFit(fit, QPoint(0, 0));

    QCOMPARE(window.size(), fit.window);
    // Minimum and maximum equal the size and the maximize button is removed, so the window cannot
    // be resized.
    QCOMPARE(window.minimumSize(), fit.window);
    QCOMPARE(window.maximumSize(), fit.window);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(ui->mainWidget->size(), fit.viewport);
    QCOMPARE(ui->plot->size(), QSize(fit.plotSide, fit.plotSide));
    QCOMPARE(window.settings()->visibleSliders, fit.visibleSliders);
    // Each visible row of controls takes 90 pixels, and the scroll bar is 20 pixels shorter than
    // the group box.
    QCOMPARE(ui->groupBoxControls->height(), fit.visibleSliders * 90);
    QCOMPARE(ui->scrollBarControls->height(), fit.visibleSliders * 90 - 20);
    // With 12 rows in all, the scroll bar can move by the rows that do not fit.
    QCOMPARE(ui->scrollBarControls->maximum(), 12 - fit.visibleSliders);
    // The rows stay where the form puts them, the first ones at the top.
    QCOMPARE(ui->scrollBarControls->value(), 0);
    QCOMPARE(ui->widget_cno->pos(), QPoint(0, 10));
    QCOMPARE(ui->widget_t->pos(), QPoint(380, 1000));
    QCOMPARE(ui->scrollBarH->isHidden(), !fit.horizontalBar);
    QCOMPARE(ui->scrollBarV->isHidden(), !fit.verticalBar);
    // When the plot grows, the plot panel is sized from the plot side P and its surrounding
    // widgets are moved with it; otherwise the window keeps the design layout and scroll bars move
    // the panels.
    if (fit.plotGrows) {
        const int P = fit.plotSide;
        QCOMPARE(ui->widgetPlot->size(), QSize(P + 150, P + 25));
        QCOMPARE(ui->plot_maxX->pos(), QPoint(P - 40, P + 5));
        QCOMPARE(ui->checkBox_Autoscale->pos(), QPoint(P + 10, P / 2 - 20));
        QCOMPARE(ui->groupBoxParSettings->pos(), QPoint(810, P + 25 + 80));
    } else {
        QCOMPARE(ui->scrollBarH->maximum(), fit.horizontalMaximum);
        QCOMPARE(ui->scrollBarV->maximum(), fit.verticalMaximum);
        // The bars move the five panels from their design positions.
        ui->scrollBarH->setValue(100);
        ui->scrollBarV->setValue(50);
        QCOMPARE(ui->groupBoxFileActions->pos(), QPoint(-90, -40));
        QCOMPARE(ui->groupBoxControls->pos(), QPoint(-90, 180));
        QCOMPARE(ui->widgetPlot->pos(), QPoint(710, -40));
        QCOMPARE(ui->widget_FitPoints_UpdateFit->pos(), QPoint(710, 605));
        QCOMPARE(ui->groupBoxParSettings->pos(), QPoint(710, 655));
    }
}

void TestMainWindow::recomputeShowsWhatIsSwitchedOn_data()
{
    QTest::addColumn<bool>("drawData");
    QTest::addColumn<bool>("drawFit");
    QTest::newRow("measured and model curve") << true << true;
    QTest::newRow("measured curve only") << true << false;
    QTest::newRow("model curve only") << false << true;
    QTest::newRow("nothing") << false << false;
}

void TestMainWindow::recomputeShowsWhatIsSwitchedOn()
{
    QFETCH(bool, drawData);
    QFETCH(bool, drawFit);
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    giveMeasurement(window);
    DataStorage* document = window.document();
    // Each click switches a curve on and triggers a recomputation and replot.
    if (drawData)
        window.form()->buttonDrawData->click();
    if (drawFit)
        window.form()->buttonDrawFit->click();

    QCOMPARE(attached(window, window.dataCurve()), drawData);
    QCOMPARE(attached(window, window.fitCurve()), drawFit);
    // Curve data are kept only for the curves switched on, and the plotted curve holds the same
    // number of points.
    QCOMPARE(document->measuredCurve.isEmpty(), !drawData);
    QCOMPARE(int(window.dataCurve()->dataSize()), document->measuredCurve.size());
    QCOMPARE(document->fitCurve.isEmpty(), !drawFit);
    QCOMPARE(int(window.fitCurve()->dataSize()), document->fitCurve.size());
    if (drawData) {
        // The drawn curve is cut to the plot's s range; the whole one is kept beside it.
        QVERIFY(document->wholeMeasuredCurve.size() >= document->measuredCurve.size());
        for (const QPointF& point : document->measuredCurve)
            QVERIFY(point.x() >= 0.01 && point.x() <= 1.2);
    }
    if (drawFit) {
        // Thinning 10: every 0.01 from 0.01 to 1.2, and once more at exactly 1.2.
        QCOMPARE(document->fitCurve.first().x(), 0.01);
        QCOMPARE(document->fitCurve.last().x(), 1.2);
        // A tolerance of one point allows for the final point at exactly 1.2 being added or merged
        // by rounding.
        QVERIFY(std::abs(document->fitCurve.size() - 121) <= 1);
    }
    // Choosing a template is possible only once the measured curve is shown.
    QCOMPARE(window.form()->action_ChooseTemplate->isEnabled(), drawData);
    // Switching any curve on marks the fit as modified.
    QCOMPARE(window.settings()->modified, drawData || drawFit);
    // With autoscale on, the y fields show the range the replot chose.
    QCOMPARE(window.form()->plot_maxY->text(),
             QString::number(document->programParameters->plotMaxY, 'f', 3));
}

void TestMainWindow::curveInFrontFollowsTheSetting_data()
{
    QTest::addColumn<int>("elementInFront");
    QTest::addColumn<bool>("fitOnTop");
    QTest::newRow("1: the line in front") << 1 << true;
    QTest::newRow("0: the dots in front") << 0 << false;
    QTest::newRow("any other value: the dots in front") << 7 << false;
}

void TestMainWindow::curveInFrontFollowsTheSetting()
{
    QFETCH(int, elementInFront);
    QFETCH(bool, fitOnTop);
    // The settings are written before the start, so the window takes the front element, dot size
    // and line width from the file.
    AppFolder folder({}, true, [&](ProgramSettingsSet& s) {
        s.elementInFront = elementInFront;
        s.thicknessOfCurveDots = 6;
        s.thicknessOfCurveLines = 3;
    });
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    giveMeasurement(window);
    window.form()->buttonDrawData->click();
    window.form()->buttonDrawFit->click();

    // Only the value 1 puts the model line in front of the measured dots.
    QCOMPARE(curveIndex(window, window.fitCurve()) > curveIndex(window, window.dataCurve()), fitOnTop);
    // The dot thickness gives the symbol's width and height, and the line thickness gives the pen
    // width.
    QCOMPARE(window.dataCurve()->symbol()->size(), QSize(6, 6));
    QCOMPARE(window.dataCurve()->symbol()->brush().color(), QColor(Qt::blue));
    QCOMPARE(window.fitCurve()->pen().width(), 3);
    QCOMPARE(window.fitCurve()->pen().color(), QColor(Qt::red));
}

void TestMainWindow::modelCurveWaitsWhileAutomaticRecomputationIsOff()
{
    // Starts with automatic recomputation off, which enables the manual update button.
    AppFolder folder({}, true, [](ProgramSettingsSet& s) { s.autoUpdateFit = false; });
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    Ui::MainWindow* ui = window.form();
    DataStorage* document = window.document();
    QVERIFY(!ui->action_autoUpdateFit->isChecked());
    QVERIFY(ui->buttonUpdateFit->isEnabled());

    // Switching the model on computes it once although recomputation is off.
    ui->buttonDrawFit->click();
    const QVector<QPointF> first = document->fitCurve;
    QVERIFY(!first.isEmpty());
    QVERIFY(!window.settings()->programSettings->autoUpdateFit);

    // The parameter is set directly in the table, and the following updateFit(true) must not
    // recompute while automatic recomputation is off.
    document->parameters->set(ModelParameter::k, ParameterComponent::val, 2.0, false);
    window.updateFit(true);
    QCOMPARE(document->fitCurve, first);
    QVERIFY(attached(window, window.fitCurve()));

    // The manual update recomputes once and leaves automatic recomputation off.
    ui->buttonUpdateFit->click();
    QVERIFY(document->fitCurve != first);
    QVERIFY(!window.settings()->programSettings->autoUpdateFit);
    QVERIFY(!ui->action_autoUpdateFit->isChecked());

    // Switching automatic recomputation on disables the manual button again.
    ui->action_autoUpdateFit->trigger();
    QVERIFY(window.settings()->programSettings->autoUpdateFit);
    QVERIFY(!ui->buttonUpdateFit->isEnabled());
}

void TestMainWindow::forcedRecomputationRestoresTheSetting_data()
{
    QTest::addColumn<bool>("autoUpdateFit");
    QTest::newRow("automatic recomputation on stays on") << true;
    QTest::newRow("automatic recomputation off stays off") << false;
}

void TestMainWindow::forcedRecomputationRestoresTheSetting()
{
    QFETCH(bool, autoUpdateFit);
    AppFolder folder({}, true, [&](ProgramSettingsSet& s) { s.autoUpdateFit = autoUpdateFit; });
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    // The model is marked as drawn without clicking, so only the forced recomputations produce the
    // curve.
    window.settings()->drawFit = true;

    // Both paths that force one recomputation: the update button and the refresh of all controls.
    QVERIFY(QMetaObject::invokeMethod(&window, "on_buttonUpdateFit_clicked"));
    // After each forced recomputation the automatic setting and its menu check are as before, so
    // any temporary switch must be undone.
    QCOMPARE(window.settings()->programSettings->autoUpdateFit, autoUpdateFit);
    QCOMPARE(window.form()->action_autoUpdateFit->isChecked(), autoUpdateFit);
    QVERIFY(!window.document()->fitCurve.isEmpty());

    window.updateControlsFromState(false);
    QCOMPARE(window.settings()->programSettings->autoUpdateFit, autoUpdateFit);
    QCOMPARE(window.form()->action_autoUpdateFit->isChecked(), autoUpdateFit);
}

void TestMainWindow::drawDataWithoutMeasurementAsks()
{
    AppFolder folder;
    MainWindow window(nullptr, folder.path());
    // The handler is installed after the start, so only the question asked by the click is
    // recorded.
    BoxAnswers boxes(QMessageBox::No);
    window.form()->buttonDrawData->click();

    QCOMPARE(boxes.texts, QStringList("Es sind keine Messwerte geladen.\nMoechten Sie diese jetzt laden?"));
    QCOMPARE(boxes.icons, QList<QMessageBox::Icon>({QMessageBox::Question}));
    // Answering No leaves the measured curve off and the button unchecked, yet the fit is still
    // marked modified.
    QVERIFY(!window.settings()->drawData);
    QVERIFY(!window.form()->buttonDrawData->isChecked());
    QVERIFY(window.settings()->modified);
}

void TestMainWindow::deviationWindowFollowsTheShowButtons()
{
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    Ui::MainWindow* ui = window.form();
    SettingsStorage* s = window.settings();
    giveMeasurement(window);

    // Refused while the model is not shown.
    ui->buttonDrawData->click();
    ui->buttonShowDeviation->click();
    // One box refuses the deviation while only the measured curve is shown.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts[0].startsWith("Die Darstellung von Abweichungen ist nur moeglich"));
    QVERIFY(!ui->buttonShowDeviation->isChecked() && !s->drawDev);

    ui->buttonDrawFit->click();
    ui->buttonShowDeviation->click();
    QVERIFY(s->drawDev && !window.deviation()->isHidden());
    QVERIFY(!window.document()->deviationCurve.isEmpty());

    // Switching the model off hides it and remembers; switching it on brings it back.
    ui->buttonDrawFit->click();
    QVERIFY(!s->drawDev && window.deviation()->isHidden() && !ui->buttonShowDeviation->isChecked());
    // The remembered flag lets the deviation come back when the model is switched on again.
    QVERIFY(s->reCheck_buttonShowDeviation);
    ui->buttonDrawFit->click();
    QVERIFY(s->drawDev && !window.deviation()->isHidden() && ui->buttonShowDeviation->isChecked());

    // The deviation window's own close hands back to the main window.
    window.onDeviationWindowClosed();
    // Closing the deviation window clears the remembered flag, so the model's next switch-on does
    // not bring it back.
    QVERIFY(!s->drawDev && window.deviation()->isHidden() && !s->reCheck_buttonShowDeviation);

    // All three at once, and off again.
    ui->buttonDrawAll->click();
    QVERIFY(s->drawData && s->drawFit && s->drawDev && !window.deviation()->isHidden());
    ui->buttonDrawAll->click();
    QVERIFY(!s->drawData && !s->drawFit && !s->drawDev && window.deviation()->isHidden());
    QVERIFY(!attached(window, window.dataCurve()) && !attached(window, window.fitCurve()));
}

void TestMainWindow::deviationFollowsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("autoUpdateFit");
    QTest::addColumn<bool>("recomputed");
    QTest::newRow("following, automatic recomputation on") << true << true << true;
    QTest::newRow("not following") << false << true << false;
    QTest::newRow("following, automatic recomputation off") << true << false << false;
}

void TestMainWindow::deviationFollowsOnlyWhenAsked()
{
    QFETCH(bool, follow);
    QFETCH(bool, autoUpdateFit);
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    giveMeasurement(window);
    window.form()->buttonDrawData->click();
    window.form()->buttonDrawFit->click();
    window.deviation()->setFollowChanges(follow);
    window.settings()->programSettings->autoUpdateFit = autoUpdateFit;
    // Clearing the deviation curve lets the test see whether the next update rebuilt it.
    window.document()->deviationCurve.clear();

    // The deviation is recomputed only when it follows changes and automatic recomputation is on.
    window.updateFit(true);
    QTEST(!window.document()->deviationCurve.isEmpty(), "recomputed");
    // The thinning factor's recomputation never touches the deviation.
    window.document()->deviationCurve.clear();
    window.updateFit(false);
    QVERIFY(window.document()->deviationCurve.isEmpty());
}

void TestMainWindow::simpleModeFixesTheThinning()
{
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    Ui::MainWindow* ui = window.form();
    ui->buttonDrawFit->click();
    ui->spinBoxThinningFactor->setValue(3);
    window.settings()->modified = false;

    // Simple mode shows and locks a thinning of 10, but the stored thinning of 3 is kept for the
    // return to normal mode.
    ui->action_simpleMode->trigger();
    QVERIFY(window.settings()->programSettings->simpleMode);
    QCOMPARE(ui->spinBoxThinningFactor->value(), 10);
    QVERIFY(!ui->spinBoxThinningFactor->isEnabled());
    QCOMPARE(window.document()->programParameters->thinningFactor, 3);
    for (const ParameterRow& row : window.parameterRows()) {
        QVERIFY(!row.minField->isEnabled() && !row.maxField->isEnabled());
        QVERIFY(!row.subField->isEnabled() && !row.addField->isEnabled());
        // The value field and slider stay enabled relative to their row, while the min, max,
        // decrement and increment fields are off.
        QVERIFY(row.valueField->isEnabledTo(row.container) && row.slider->isEnabledTo(row.container));
    }
    // Switching simple mode on does not mark the fit modified; switching it off again does.
    QVERIFY(!window.settings()->modified);

    ui->action_simpleMode->trigger();
    QCOMPARE(ui->spinBoxThinningFactor->value(), 3);
    QVERIFY(ui->spinBoxThinningFactor->isEnabled());
    QVERIFY(window.parameterRows().front().minField->isEnabled());
    QVERIFY(window.settings()->modified);
    // Thinning 3: every 0.003 from 0.01 on.
    QVERIFY(window.document()->fitCurve.size() > 390 && window.document()->fitCurve.size() < 400);
}

void TestMainWindow::autoscaleCheckBox()
{
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    Ui::MainWindow* ui = window.form();
    ui->buttonDrawFit->click();
    const QString minY = ui->plot_minY->text();
    const QString maxY = ui->plot_maxY->text();
    const QwtInterval before = ui->plot->axisInterval(QwtPlot::yLeft);

    // Switching autoscale off keeps the plot's y interval and the y fields as they were.
    ui->checkBox_Autoscale->click(); // off: the range stays as it was
    QVERIFY(!window.document()->programParameters->autoscaleYAxis);
    QCOMPARE(ui->plot->axisInterval(QwtPlot::yLeft), before);
    QCOMPARE(ui->plot_minY->text(), minY);
    QCOMPARE(ui->plot_maxY->text(), maxY);

    // The scale is changed by hand, so the following check shows that switching autoscale on
    // replaces it with the automatic range.
    ui->plot->setAxisScale(QwtPlot::yLeft, 0.0, 100.0);
    ui->checkBox_Autoscale->click(); // on: the automatic range is written back
    QCOMPARE(ui->plot_maxY->text(), maxY);
    // The written-back maximum equals the automatic one seen earlier and the stored plotMaxY, with
    // 3 decimals.
    QCOMPARE(ui->plot_maxY->text(), QString::number(window.document()->programParameters->plotMaxY, 'f', 3));
    QVERIFY(window.settings()->modified);
}

void TestMainWindow::shownRangesStayWithoutAxisAdjustment_data()
{
    QTest::addColumn<QString>("shownMaxX");
    QTest::addColumn<QString>("expectedMaxX");
    QTest::newRow("a maximum within the wavelength's limit stays") << "0.80000"
                                                                   << "0.80000";
    QTest::newRow("a maximum above the limit is pulled down to it") << "5.00000"
                                                                    << "1.20000";
}

void TestMainWindow::shownRangesStayWithoutAxisAdjustment()
{
    QFETCH(QString, shownMaxX);
    QFETCH(QString, expectedMaxX);
    // With axis adjustment off, the refresh keeps the texts shown in the range fields rather than
    // the stored range.
    AppFolder folder({}, true, [](ProgramSettingsSet& s) { s.adjustAxisIntervals = false; });
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    Ui::MainWindow* ui = window.form();
    ProgramParameterSet* measurement = window.document()->programParameters;
    ui->plot_minX->setText("0.20000");
    ui->plot_maxX->setText(shownMaxX);
    ui->plot_minY->setText("1.000");
    measurement->plotMinX = 0.3;
    measurement->plotMaxX = 0.9;
    // The stored range deliberately differs from the shown one, so the checks tell which of the
    // two the refresh used.
    measurement->autoscaleYAxis = false; // else the recomputation writes the automatic y range

    window.updateControlsFromState(false);
    QCOMPARE(ui->plot_minX->text(), QString("0.20000"));
    // A shown maximum above the limit of 1.2 for the wavelength in force is lowered to that limit;
    // one within it stays.
    QCOMPARE(ui->plot_maxX->text(), expectedMaxX);
    QCOMPARE(ui->plot_minY->text(), QString("1.000"));
    QCOMPARE(measurement->plotMaxX, 0.9); // the stored range is not touched
}

void TestMainWindow::closeSequence_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("unmodified fit closes without a question")
        << false << int(QMessageBox::Cancel) << false << true;
    QTest::newRow("modified fit, Discard closes") << true << int(QMessageBox::Discard) << true << true;
    QTest::newRow("modified fit, Cancel keeps the window and writes nothing")
        << true << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("modified fit, Save with its dialog cancelled keeps the window")
        << true << int(QMessageBox::Save) << true << false;
}

void TestMainWindow::closeSequence()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    // The folder has no settings file, so the files checked after the close exist only if the
    // close wrote them.
    AppFolder folder({}, false);
    std::unique_ptr<MainWindow> window;
    {
        // This handler lives only for the first start and takes up its missing-settings message,
        // so the close's boxes are recorded separately.
        BoxAnswers startBoxes; // the first start says the settings file is missing
        window.reset(new MainWindow(nullptr, folder.path()));
    }
    window->show();
    window->form()->buttonDrawFit->click();
    // Index 3 of the wavelength list and simple mode are set so the second start can show that the
    // close stored them.
    window->form()->comboBox_Wavelengths->setCurrentIndex(3);
    window->settings()->modified = modified;
    window->settings()->programSettings->simpleMode = true;

    BoxAnswers boxes(answer);
    const bool closed = window->close();
    QCOMPARE(closed, closes);
    // Save runs the save action (for an untitled fit its file dialog, cancelled here); unsaved, the window stays.
    QCOMPARE(boxes.texts.mid(0, 1), asked ? QStringList(saveQuestion) : QStringList());
    if (answer != QMessageBox::Save)
        QCOMPARE(boxes.texts.size(), asked ? 1 : 0);
    // Both files are written only when the close goes through; Cancel or an unsaved fit writes
    // nothing.
    QCOMPARE(QFile::exists(folder.path() + settingsFile), closes);
    QCOMPARE(QFile::exists(folder.path() + userWavelengths), closes);
    if (!closes) {
        QVERIFY(window->isVisible());
        return;
    }
    QVERIFY(window->deviation()->isHidden());
    // The next start reads back what the close wrote: the settings and the chosen wavelength.
    window.reset();
    BoxAnswers secondStart;
    MainWindow again(nullptr, folder.path());
    QVERIFY(secondStart.texts.isEmpty());
    QVERIFY(again.settings()->programSettings->simpleMode);
    // The second start shows no box because the close wrote a complete settings file.
    QCOMPARE(again.form()->comboBox_Wavelengths->currentIndex(), 3);
}

void TestMainWindow::closeGoesOnWhenSettingsCannotBeWritten()
{
    AppFolder folder;
    BoxAnswers boxes;
    MainWindow window(nullptr, folder.path());
    // A folder where the settings file should go: the file cannot replace it.
    QFile::remove(folder.path() + settingsFile);
    // A folder takes the place of the settings file, so writing the settings must fail.
    QVERIFY(QDir().mkpath(folder.path() + settingsFile));
    window.show();

    // The close still goes through, shows only the write failure and still writes the user
    // wavelength list.
    QVERIFY(window.close());
    QCOMPARE(boxes.texts, QStringList(settingsWriteMessage));
    QVERIFY(QFile::exists(folder.path() + userWavelengths));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
