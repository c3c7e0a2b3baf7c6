/*
 * Builds and drives the main window. The constructor loads the program settings, fits the
 * fixed-size window to the screen, creates the grid and the two plot curves, loads wavelengths,
 * parameter names and default values, then creates the calculations and deviation window and fills
 * every control from the stored state. State lives in settingsStorage (show flags, program
 * settings, modified flag), in dataStorage (parameters, measurement settings, curves, file paths)
 * and in the widgets. Most handlers change a flag, call updateFit to recompute and replot, and
 * then call updateDeviationState to keep the deviation button and window consistent with the show
 * flags.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AutoFitSettings.h"
#include "AuxiliaryMethods.h"
#include "DataCalculations.h"
#include "DataFileAccess.h"
#include "DataStorage.h"
#include "Deviation.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "ScreenFit.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QBrush>
#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPen>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

#include <cmath>

namespace {
// Used when neither the wavelength box nor the shipped list yields a wavelength: Cu Kα.
const double fallbackWavelength = 1.5418;

// The last part of a path split at "/", empty parts kept (a path ending in "/" gives "").
QString lastPathPart(const QString& path)
{
    // Example: "a/b/c.txt" gives "c.txt", and a path without "/" is returned whole.
    return path.split(QLatin1Char('/')).last();
}
} // namespace

static void initialiseResources()
{
    // The icon lives in this library; the reference keeps the linker from dropping it.
    Q_INIT_RESOURCE(brantol);
}

MainWindow::MainWindow(QWidget* parent, QString appDir)
    : QMainWindow(parent), ui(new Ui::MainWindow), dataStorage(nullptr), settingsStorage(nullptr),
      dataCalculations(nullptr), parameterFileAccess(nullptr), deviationWindow(nullptr),
      autoFitSettings(nullptr), grid(nullptr), dataColor(nullptr), dataBrush(nullptr), dataPen(nullptr),
      dataSymbolSize(nullptr), dataSymbol(nullptr), dataPlotCurve(nullptr), fitColor(nullptr),
      fitPen(nullptr), fitPlotCurve(nullptr)
{
    initialiseResources();
    // An empty appDir falls back to the folder of the executable; the storage objects created
    // below get this folder.
    if (appDir.isEmpty())
        appDir = QCoreApplication::applicationDirPath();

    ui->setupUi(this);
    // There is one row per model parameter, in parameter order, and reserving first keeps the
    // vector from reallocating while the rows are added.
    rows.reserve(ModelParameter::Count);
    for (int parameter = 0; parameter < ModelParameter::Count; ++parameter)
        rows.emplace_back(parameter, ui->groupBoxControls);
    connectParameterRows();

    settingsStorage = new SettingsStorage(appDir, this);
    // The design size of the main widget is recorded before the screen fit, which reads it from
    // settingsStorage.
    settingsStorage->mainWindowSize = new QSize(ui->mainWidget->size());
    fitWindowToScreen();

    // The default values below are stored without plausibility questions; the
    // refresh of the rows switches them on.
    settingsStorage->checkParameterInput = false;
    // A failed load is reported but does not stop the start; the message says default settings are
    // then used, at least in part.
    if (!settingsStorage->loadSettings())
        AuxiliaryMethods::showErrorMessage(this,
                                           tr("Laden der Programmeinstellungen (teilweise) fehlgeschlagen!\n"
                                              "Es werden (teilweise) Standardeinstellungen verwendet."));
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;

    ui->plot->setAxisTitle(QwtPlot::yLeft, tr("Log (Intensitaet [arb. unit])"));
    ui->plot->setAxisTitle(QwtPlot::xBottom, QString::fromUtf8("s [1/Å]"));
    grid = new QwtPlotGrid;
    grid->enableX(true);
    grid->enableXMin(true);
    grid->enableY(true);
    grid->enableYMin(true);
    grid->attach(ui->plot);

    dataPlotCurve = new QwtPlotCurve(QStringLiteral("data"));
    dataPlotCurve->setStyle(QwtPlotCurve::Dots);
    dataColor = new QColor(Qt::blue);
    dataBrush = new QBrush(*dataColor, Qt::SolidPattern);
    dataPen = new QPen(*dataColor);
    // Dot size and line width come from the loaded program settings, so the curves are built only
    // after loadSettings.
    dataSymbolSize = new QSize(programSettings->thicknessOfCurveDots, programSettings->thicknessOfCurveDots);
    dataSymbol = new QwtSymbol(QwtSymbol::Ellipse, *dataBrush, *dataPen, *dataSymbolSize);
    dataPlotCurve->setSymbol(dataSymbol);

    fitPlotCurve = new QwtPlotCurve(QStringLiteral("fit"));
    fitPlotCurve->setStyle(QwtPlotCurve::Lines);
    fitColor = new QColor(Qt::red);
    fitPen = new QPen(*fitColor, programSettings->thicknessOfCurveLines);
    fitPlotCurve->setPen(*fitPen);

    dataStorage = new DataStorage(appDir, this);

    {
        // Signals are blocked while the box is filled, so no selection change reaches the handlers
        // before the wavelength is taken. When the first load leaves no entry selected, the list
        // is cleared and loaded again with the flag true.
        const QSignalBlocker blocker(ui->comboBox_Wavelengths);
        fillWavelengthComboBox(dataStorage->loadWavelengths(false));
        if (ui->comboBox_Wavelengths->currentIndex() < 0) {
            dataStorage->wavelengths.clear();
            fillWavelengthComboBox(dataStorage->loadWavelengths(true));
        }
    }
    // This runs once the blocker is gone and sets the wavelength explicitly, because no
    // index-change signal reached the handler.
    takeWavelengthFromComboBox();
    updateDeleteWavelengthEnabled();
    dataStorage->programParameters->setDefaults(true);

    // Default values are read only when the parameter names loaded. Without the names, the
    // parameter list output and the file menu's open and save actions are removed.
    if (dataStorage->loadParameterNames()) {
        if (!readDefaultParameterValues()) {
            AuxiliaryMethods::showErrorMessage(
                this, tr("Die Liste der Parameter-Standardwerte \"pars-defaultValues_de.txt\"\nkonnte nicht "
                         "geladen werden.\nAus diesem Grund werden die Parameter auf programmintere\n"
                         "Standardwerte gesetzt.\nDiese Werten entsprechen nicht den in der Textdatei\n"
                         "hinterlegten, sinnvollen Werten!"));
        }
    } else {
        ui->buttonOutputPars->setEnabled(false);
        AuxiliaryMethods::showErrorMessage(
            this,
            tr("Die Liste der Parameter-Bedeutungen \"pars_de.txt\"\nkonnte nicht geladen werden.\nEs ist "
               "daher keine Ausgabe einer Parameter-Liste moeglich.\nAuch das Laden und Speichern von "
               "NGC/TPL-Dateien\nist nicht moeglich.\nZudem koennen die Standardwerte nicht gelesen "
               "werden."));
        ui->menuDatei->removeAction(ui->action_Open);
        ui->menuDatei->removeAction(ui->action_Save);
        ui->menuDatei->removeAction(ui->action_SaveAs);
        ui->menuDatei->removeAction(ui->action_SaveAsTemplate);
    }
    if (!dataStorage->loadAutoFitParameterNames()) {
        AuxiliaryMethods::showErrorMessage(
            this, tr("Die Liste der Parameter-Namen\nfuer die automatische Anpassung\n"
                     "\"parsAutoFit_de.txt\" konnte nicht geladen werden.\nEs ist daher keine "
                     "automatische Anpassung moeglich."));
        // Without these names the automatic fitting button stays disabled for the whole session.
        ui->buttonAutoFit->setEnabled(false);
    }

    dataCalculations = new DataCalculations(dataStorage->appDir + "/data", this);
    deviationWindow = new Deviation(dataCalculations, dataStorage, settingsStorage, nullptr);
    connect(deviationWindow, &Deviation::closed, this, &MainWindow::onDeviationWindowClosed);
    // Both calls run with init true, so the thinning box and the axes take the stored values. They
    // change widgets whose handlers can mark the fit modified or set the re-check flag, so those
    // flags are reset afterwards.
    applyModeSettings(true);
    updateControlsFromState(true);
    settingsStorage->modified = false;
    settingsStorage->reCheck_buttonShowDeviation = false;
    settingsStorage->reCheck_optA = false;
    settingsStorage->reCheck_optIntensity = false;
    parameterFileAccess = new ParameterFileAccess(dataCalculations, this);
    autoFitSettings = nullptr;
    ui->widget_La->hide();
    ui->widget_Lc->hide();
    ui->action_ValuesBackToTemplate->setEnabled(false);
    setFocus(Qt::OtherFocusReason);
    ui->plot->replot();
}

MainWindow::~MainWindow()
{
    delete ui;
    // Windows first: they refer to the objects deleted after them. A closed
    // automatic-fitting window may still wait for its deferred destruction.
    delete autoFitSettings;
    // A QPointer becomes null once its window is deleted, so windows already gone are skipped,
    // since deleting null does nothing.
    for (const QPointer<AutoFitSettings>& closed : closedAutoFitSettings)
        delete closed.data();
    delete deviationWindow;
    delete dataCalculations;
    delete dataStorage;
    fitPlotCurve->detach();
    delete fitPlotCurve;
    delete fitPen;
    delete fitColor;
    dataPlotCurve->detach();
    delete dataPlotCurve; // deletes dataSymbol with it
    delete dataSymbolSize;
    delete dataPen;
    delete dataBrush;
    delete dataColor;
    grid->detach();
    delete grid;
    // This size was allocated in the constructor; it is freed here although settingsStorage holds
    // it.
    delete settingsStorage->mainWindowSize;
    settingsStorage->mainWindowSize = nullptr;
    // The deviation window recorded its design size here; it is gone by now.
    delete settingsStorage->deviationSize;
    settingsStorage->deviationSize = nullptr;
    delete settingsStorage;
    // parameterFileAccess lives until the process ends: other windows may still hold it.
}

void MainWindow::takeWavelengthFromComboBox()
{
    const QString shown = ui->comboBox_Wavelengths->currentText();
    // A text that does not parse yields null and leads to the fallback below.
    Wavelength* wavelength = AuxiliaryMethods::parseWavelength(shown);
    if (wavelength) {
        dataStorage->programParameters->setWavelength(wavelength);
        return;
    }
    // Without a wavelength nothing can be computed: take the shipped list's first
    // usable entry, or Cu Kα when that list is missing too, and say so.
    QVector<Wavelength> shipped;
    QFile shippedFile(DataFileAccess::shippedWavelengthsPath(dataStorage->appDir));
    if (AuxiliaryMethods::openForReading(shippedFile))
        dataStorage->dataFileAccess->readWavelengthFile(shippedFile, false, shipped);
    // Entries with a value that is zero, negative, infinite or NaN are skipped. Example: if the
    // first entry has value 0 and the second 1.5406, the second one is taken.
    for (const Wavelength& entry : shipped) {
        if (entry.value > 0.0 && std::isfinite(entry.value)) {
            wavelength = new Wavelength(entry);
            break;
        }
    }
    if (!wavelength)
        wavelength = new Wavelength(QString(), fallbackWavelength);
    // The message is shown in both fallback cases and names the rejected text and its replacement.
    AuxiliaryMethods::showErrorMessage(this, tr("Die Wellenlaenge \"%1\" ist ungueltig.\n"
                                                "Es wird stattdessen die Wellenlaenge \"%2\" verwendet.")
                                                 .arg(shown, wavelength->toString()));
    dataStorage->programParameters->setWavelength(wavelength);
}

// --- window size and screen fit --------------------------------------------

void MainWindow::fitWindowToScreen()
{
    // The frame is known once the native window exists; a window system that
    // draws no frame (a bare X server) gives 0.
    winId();
    // The frame size is outer geometry minus inner geometry. Example: 1296×1030 outer and
    // 1280×1000 inner gives 16×30.
    const QSize frame = frameGeometry().size() - geometry().size();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1920×1200 screen at the origin is assumed.
    const QRect screenGeometry = screen ? screen->geometry() : QRect(0, 0, 1920, 1200);
    applyScreenFit(ScreenFit(screenGeometry.size(), frame, *settingsStorage->mainWindowSize),
                   screenGeometry.topLeft());
}

void MainWindow::applyScreenFit(const ScreenFit& fit, QPoint screenOrigin)
{
    // When the fit lets the plot grow, the plot becomes a P×P square and the axis fields are
    // placed relative to P. With P = 700, the minimum-x field sits at y 705 and the maximum-x
    // field at x 660.
    if (fit.plotGrows) {
        const int P = fit.plotSide;
        ui->plot->resize(P, P);
        ui->widgetPlot->resize(P + 150, P + 25);
        ui->label_plot_minX->move(ui->label_plot_minX->x(), P + 5);
        ui->plot_minX->move(ui->plot_minX->x(), P + 5);
        ui->label_plot_maxX->move(P - 100, P + 5);
        ui->plot_maxX->move(P - 40, P + 5);
        ui->checkBox_Autoscale->move(P + 10, P / 2 - 20);
        ui->label_plot_minY->move(P + 10, P - 75);
        ui->plot_minY->move(P + 50, P - 75);
        ui->label_plot_maxY->move(P + 10, ui->label_plot_maxY->y());
        ui->plot_maxY->move(P + 50, ui->plot_maxY->y());
        // These two stay at x 810, the column the horizontal scroll handler uses as its base, just
        // below the grown plot widget.
        ui->widget_FitPoints_UpdateFit->move(810, ui->widgetPlot->height() + 30);
        ui->groupBoxParSettings->move(810, ui->widgetPlot->height() + 80);
    }

    ui->centralWidget->resize(fit.central);
    ui->mainWidget->resize(fit.viewport);

    // A scroll bar is set up only when the fit asks for one. Otherwise it is disabled and hidden,
    // so its value stays 0 and its handler never moves the blocks.
    if (fit.horizontalBar) {
        const QRect& g = fit.horizontalBarGeometry;
        ui->scrollBarH->setGeometry(g.x(), g.y(), g.width(), ui->scrollBarH->height());
        ui->scrollBarH->setRange(0, fit.horizontalMaximum);
        ui->scrollBarH->setSingleStep(10);
        ui->scrollBarH->setPageStep(10);
    } else {
        ui->scrollBarH->setEnabled(false);
        ui->scrollBarH->hide();
    }
    if (fit.verticalBar) {
        const QRect& g = fit.verticalBarGeometry;
        ui->scrollBarV->setGeometry(g.x(), g.y(), ui->scrollBarV->width(), g.height());
        ui->scrollBarV->setRange(0, fit.verticalMaximum);
        ui->scrollBarV->setSingleStep(10);
        ui->scrollBarV->setPageStep(10);
    } else {
        ui->scrollBarV->setEnabled(false);
        ui->scrollBarV->hide();
    }

    // The window is then fixed at the fitted size and loses its maximise button.
    resize(fit.window);
    move(screenOrigin + fit.windowPosition);
    setFixedSize(fit.window);
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);

    // The fit also decides how many parameter sliders are visible; the controls box and its scroll
    // bar are sized to the fitted height.
    settingsStorage->visibleSliders = fit.visibleSliders;
    ui->groupBoxControls->resize(ui->groupBoxControls->width(), fit.controlsHeight);
    ui->scrollBarControls->resize(ui->scrollBarControls->width(), fit.controlsHeight - 20);
    ui->scrollBarControls->setMaximum(fit.controlsScrollMaximum);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // The window keeps the size the screen fit gave it.
    if (event->size() == event->oldSize())
        event->accept();
    else
        event->ignore();
}

void MainWindow::on_scrollBarH_valueChanged(int value)
{
    // The scroll value is subtracted from each block's home position, 10 for the left column and
    // 810 for the right. Example: value 30 moves the plot widget to x 780.
    ui->groupBoxFileActions->move(10 - value, ui->groupBoxFileActions->y());
    ui->groupBoxControls->move(10 - value, ui->groupBoxControls->y());
    ui->widgetPlot->move(810 - value, ui->widgetPlot->y());
    ui->widget_FitPoints_UpdateFit->move(810 - value, ui->widget_FitPoints_UpdateFit->y());
    ui->groupBoxParSettings->move(810 - value, ui->groupBoxParSettings->y());
}

void MainWindow::on_scrollBarV_valueChanged(int value)
{
    // The vertical home positions are 10, 230, 655 and 705, and the value is subtracted from each
    // of them.
    ui->groupBoxFileActions->move(ui->groupBoxFileActions->x(), 10 - value);
    ui->groupBoxControls->move(ui->groupBoxControls->x(), 230 - value);
    ui->widgetPlot->move(ui->widgetPlot->x(), 10 - value);
    ui->widget_FitPoints_UpdateFit->move(ui->widget_FitPoints_UpdateFit->x(), 655 - value);
    ui->groupBoxParSettings->move(ui->groupBoxParSettings->x(), 705 - value);
}

// --- closing ------------------------------------------------------------------

void MainWindow::on_action_Close_triggered()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing is refused while an automatic-fitting window is open, and also when the user cancels
    // the save question or the save leaves the fit modified.
    if (autoFitSettings || !askSaveCurrentFit()) {
        event->ignore();
        return;
    }
    deviationWindow->allowClose();
    deviationWindow->close();
    // The user's wavelength list is saved together with the entry selected at closing. A failed
    // settings save is reported but does not stop the close.
    dataStorage->saveUserWavelengths(ui->comboBox_Wavelengths->currentIndex());
    if (!settingsStorage->saveSettings())
        AuxiliaryMethods::showErrorMessage(this, tr("Speichern der Programmeinstellungen fehlgeschlagen!"));
    event->accept();
}

bool MainWindow::askSaveCurrentFit()
{
    // Nothing has changed since the last save or load, so no question is asked.
    if (!settingsStorage->modified)
        return true;
    QMessageBox box(QMessageBox::Question, QString(), tr("Moechten Sie die aktuelle Anpassung speichern?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = ModalRunner::exec(&box);
    if (answer == QMessageBox::Save) {
        // A successful save clears the modified flag. When the save failed or
        // its dialog was cancelled the caller must stop, or the fit is lost.
        ui->action_Save->trigger();
        return !settingsStorage->modified;
    }
    // Discard lets the caller go on without saving; Cancel gives false.
    return answer == QMessageBox::Discard;
}

// --- recompute and replot -------------------------------------------------------

void MainWindow::updateFit(bool updateDeviation)
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;
    const double lambda = measurement->wavelength->value;

    // Measured data are corrected and replotted only while they are shown. The correction writes
    // measuredCurve and wholeMeasuredCurve from rawData, using the plot's x limits.
    if (settingsStorage->drawData) {
        dataCalculations->correctMeasuredData(
            &dataStorage->measuredCurve, &dataStorage->rawData, measurement->corrPosition,
            measurement->corrPositionMethod, measurement->corrIntensity, measurement->corrIntensityMethod,
            dataStorage->parameters, measurement->diffractometerRadius, measurement->sampleThickness, lambda,
            &dataStorage->wholeMeasuredCurve, measurement->plotMinX, measurement->plotMaxX);
        dataPlotCurve->setSamples(dataStorage->measuredCurve);
    }
    // The fit curve is recomputed only while it is shown and automatic updating is on;
    // updateFitForced turns automatic updating on for one call.
    if (settingsStorage->drawFit && programSettings->autoUpdateFit) {
        // The shown factor, not the stored one: simple mode shows and uses 10.
        dataCalculations->calculateFitCurve(
            &dataStorage->fitCurve, dataStorage->fitCurveParameters, measurement->plotMinX,
            measurement->plotMaxX, ui->spinBoxThinningFactor->value(), lambda, measurement->useA,
            measurement->sampleThickness, measurement->useGradient, measurement->useCorrAutoColl,
            measurement->diffractometerRadius, measurement->divergenceAngle, measurement->irradiatedLength,
            measurement->useQ, measurement->passBand);
        fitPlotCurve->setSamples(dataStorage->fitCurve);
    }
    // The curves are restyled and reattached on every update, so a changed dot size or line width
    // applies at once. The replot there also refreshes the autoscaled y interval read next.
    restyleAndReattachCurves();
    if (measurement->autoscaleYAxis)
        showAutoscaledYRange();
    // The deviation window follows only when automatic updating and its follow flag are both on
    // and the caller asks for it.
    if (programSettings->autoUpdateFit && measurement->devFollowChanges && updateDeviation)
        deviationWindow->updatePlot();
}

void MainWindow::updateFitForced(bool updateDeviation)
{
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;
    // The previous setting is restored, so a forced update leaves the user's choice as it was; the
    // menu check mark is resynced afterwards.
    const bool previous = programSettings->autoUpdateFit;
    programSettings->autoUpdateFit = true;
    updateFit(updateDeviation);
    programSettings->autoUpdateFit = previous;
    ui->action_autoUpdateFit->setChecked(programSettings->autoUpdateFit);
}

void MainWindow::showAutoscaledYRange()
{
    ProgramParameterSet* measurement = dataStorage->programParameters;
    // This reads the interval Qwt chose at the last replot, so it must follow a replot; the stored
    // limits then match what is shown.
    const QwtInterval interval = ui->plot->axisInterval(QwtPlot::yLeft);
    measurement->plotMinY = interval.minValue();
    measurement->plotMaxY = interval.maxValue();
    ui->plot_minY->setText(QString::number(measurement->plotMinY, 'f', 3));
    ui->plot_maxY->setText(QString::number(measurement->plotMaxY, 'f', 3));
}

void MainWindow::restyleAndReattachCurves()
{
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;
    delete dataSymbolSize;
    dataSymbolSize = new QSize(programSettings->thicknessOfCurveDots, programSettings->thicknessOfCurveDots);
    dataSymbol = new QwtSymbol(QwtSymbol::Ellipse, *dataBrush, *dataPen, *dataSymbolSize);
    dataPlotCurve->setSymbol(dataSymbol); // deletes the previous symbol

    delete fitPen;
    fitPen = new QPen(*fitColor, programSettings->thicknessOfCurveLines);
    fitPlotCurve->setPen(*fitPen);

    // Both curves share one z value: the one attached last is drawn on top.
    dataPlotCurve->detach();
    fitPlotCurve->detach();
    // With elementInFront 1 the fit is attached last and drawn over the data; any other value puts
    // the data on top. A hidden curve is simply left detached.
    if (programSettings->elementInFront == 1) {
        if (settingsStorage->drawData)
            dataPlotCurve->attach(ui->plot);
        if (settingsStorage->drawFit)
            fitPlotCurve->attach(ui->plot);
    } else {
        if (settingsStorage->drawFit)
            fitPlotCurve->attach(ui->plot);
        if (settingsStorage->drawData)
            dataPlotCurve->attach(ui->plot);
    }
    ui->plot->replot();
}

void MainWindow::updateDeviationState()
{
    SettingsStorage* s = settingsStorage;
    const bool drawData = s->drawData;
    const bool drawFit = s->drawFit;
    const bool drawDev = s->drawDev;

    // The show-all button is checked only when all three are shown.
    ui->buttonDrawAll->setChecked(drawData && drawFit && drawDev);
    // Deviation needs both data and fit. Turning either off while deviation is shown switches
    // deviation off and sets reCheck_buttonShowDeviation. Once both are shown again, that flag
    // switches deviation back on. Example: turning data off hides the window, and turning data on
    // shows it again.
    if (!(drawData && drawFit) && drawDev) {
        ui->buttonShowDeviation->setChecked(false);
        s->drawDev = false;
        deviationWindow->hide();
        s->reCheck_buttonShowDeviation = true;
    }
    if (drawData && drawFit && s->reCheck_buttonShowDeviation && !drawDev) {
        ui->buttonShowDeviation->setChecked(true);
        s->drawDev = true;
        deviationWindow->show(); // its show event recomputes the deviation
    }
    // Choosing a template needs shown data.
    ui->action_ChooseTemplate->setEnabled(drawData);
}

void MainWindow::applyModeSettings(bool init)
{
    ProgramSettingsSet* programSettings = settingsStorage->programSettings;
    ProgramParameterSet* measurement = dataStorage->programParameters;
    // At start the box takes the stored factor; later calls leave the box as it is.
    if (init)
        ui->spinBoxThinningFactor->setValue(measurement->thinningFactor);
    ui->action_simpleMode->setChecked(programSettings->simpleMode);
    if (programSettings->simpleMode) {
        ui->spinBoxThinningFactor->setEnabled(false);
        // The user's factor survives simple mode.
        measurement->thinningFactor = ui->spinBoxThinningFactor->value();
        {
            const QSignalBlocker blocker(ui->spinBoxThinningFactor);
            ui->spinBoxThinningFactor->setValue(10);
            updateFit(false);
        }
        // Simple mode disables the range fields of every parameter row.
        for (ParameterRow& row : rows)
            row.setRangeFieldsEnabled(false);
    } else {
        // Leaving simple mode puts the kept factor back. This setValue is not blocked, so a
        // changed value reaches the valueChanged handler, which stores it, marks the fit modified
        // and redraws.
        ui->spinBoxThinningFactor->setValue(measurement->thinningFactor);
        ui->spinBoxThinningFactor->setEnabled(true);
        for (ParameterRow& row : rows)
            row.setRangeFieldsEnabled(true);
    }
    ui->action_autoUpdateFit->setChecked(programSettings->autoUpdateFit);
    // The manual update button is needed only while automatic updating is off.
    ui->buttonUpdateFit->setEnabled(!programSettings->autoUpdateFit);
}

QString MainWindow::loadButtonText() const
{
    const QString& path = dataStorage->measurementFilePath;
    // A null path means no measurement has been loaded yet.
    if (path.isNull())
        return tr("Datensatz laden");
    return tr("Datensatz laden  ---  aktuell geladen: ") +
           (settingsStorage->programSettings->displayFullPath ? path : lastPathPart(path));
}

void MainWindow::updateControlsFromState(bool init)
{
    SettingsStorage* s = settingsStorage;
    ProgramSettingsSet* programSettings = s->programSettings;
    ProgramParameterSet* measurement = dataStorage->programParameters;

    ui->buttonLoad->setText(loadButtonText());
    updateWindowTitle();
    ui->buttonDrawData->setChecked(s->drawData);
    ui->buttonDrawFit->setChecked(s->drawFit);
    ui->buttonShowDeviation->setChecked(s->drawDev);
    updateDeviationState();

    // At start, or when axis intervals follow the loaded settings, the axes are set from the
    // stored limits. The replot lets Qwt compute the autoscaled y interval, which is stored before
    // the y fields are filled.
    if (programSettings->adjustAxisIntervals || init) {
        ui->plot_minX->setText(QString::number(measurement->plotMinX, 'f', 5));
        ui->plot_maxX->setText(QString::number(measurement->plotMaxX, 'f', 5));
        ui->plot->setAxisScale(QwtPlot::xBottom, measurement->plotMinX, measurement->plotMaxX, 0);
        ui->plot->setAxisScale(QwtPlot::yLeft, measurement->plotMinY, measurement->plotMaxY, 0);
        ui->checkBox_Autoscale->setChecked(measurement->autoscaleYAxis);
        ui->plot->setAxisAutoScale(QwtPlot::yLeft, measurement->autoscaleYAxis);
        ui->plot->replot();
        if (measurement->autoscaleYAxis) {
            const QwtInterval interval = ui->plot->axisInterval(QwtPlot::yLeft);
            measurement->plotMinY = interval.minValue();
            measurement->plotMaxY = interval.maxValue();
        }
        ui->plot_minY->setText(QString::number(measurement->plotMinY, 'f', 3));
        ui->plot_maxY->setText(QString::number(measurement->plotMaxY, 'f', 3));
    } else {
        // Otherwise the axes are kept, but a maximum x above the wavelength's default limit is cut
        // down to that limit.
        const double limit = ProgramParameterSet::defaultPlotMaxX(measurement->wavelength->value);
        if (ui->plot_maxX->text().toDouble() > limit) {
            ui->plot_maxX->setText(QString::number(limit, 'f', 5));
            ui->plot->setAxisScale(QwtPlot::xBottom, ui->plot_minX->text().toDouble(),
                                   ui->plot_maxX->text().toDouble(), 0);
        }
    }

    // In simple mode the box keeps showing 10, and the stored factor waits until the mode ends.
    if (!programSettings->simpleMode)
        ui->spinBoxThinningFactor->setValue(measurement->thinningFactor);

    ui->r->setText(QString::number(measurement->diffractometerRadius, 'f', 4));
    ui->d->setText(QString::number(measurement->sampleThickness, 'f', 4));
    ui->b->setText(QString::number(measurement->passBand, 'f', 5));
    ui->divergenceAngle->setText(QString::number(measurement->divergenceAngle, 'f', 3));
    ui->irradiatedLength->setText(QString::number(measurement->irradiatedLength, 'f', 4));

    ui->checkBox_optQ->setChecked(measurement->useQ);
    ui->checkBox_optA->setChecked(measurement->useA);
    ui->checkBox_optGradient->setChecked(measurement->useGradient);
    ui->checkBox_optCorrAutoColl->setChecked(measurement->useCorrAutoColl);
    ui->checkBox_optPosition->setChecked(measurement->corrPosition);
    {
        // Blocked so that setting the stored method does not run the method box's handler.
        const QSignalBlocker blocker(ui->comboBox_Position);
        ui->comboBox_Position->setCurrentIndex(measurement->corrPositionMethod);
    }
    ui->checkBox_optIntensity->setChecked(measurement->corrIntensity);
    {
        const QSignalBlocker blocker(ui->comboBox_Intensity);
        ui->comboBox_Intensity->setCurrentIndex(measurement->corrIntensityMethod);
    }
    // This comes after the check boxes hold the stored options, because it reads the boxes.
    updateCorrectionOptionsEnabled();

    // The fit is recomputed regardless of automatic updating; the deviation window is handled just
    // below instead.
    updateFitForced(false);

    if (s->drawDev) {
        // A hidden deviation window is shown, which recomputes it; a visible one is only redrawn.
        if (deviationWindow->isHidden())
            deviationWindow->show();
        else
            deviationWindow->updatePlot();
    } else {
        deviationWindow->hide();
    }
    deviationWindow->setInterpolation(measurement->devInterpolation);
    deviationWindow->setFollowChanges(measurement->devFollowChanges);
}

void MainWindow::updateAllParameterControls()
{
    // Plausibility checks are off while the rows are filled from the table, so the loaded values
    // are not questioned one by one.
    settingsStorage->checkParameterInput = false;
    for (ParameterRow& row : rows)
        row.showFrom(*dataStorage->parameters);
    settingsStorage->checkParameterInput = true;
}

bool MainWindow::readDefaultParameterValues()
{
    if (!dataStorage->loadDefaultParameterValues(dataStorage->parameters))
        return false;
    // Read twice on purpose: values that depend on bounds read later settle on the second pass.
    updateAllParameterControls();
    // The result of the second load is not checked, since the first load already succeeded.
    dataStorage->loadDefaultParameterValues(dataStorage->parameters);
    updateAllParameterControls();
    return true;
}

void MainWindow::fillWavelengthComboBox(int index)
{
    {
        // Filling is silent, and only the final setCurrentIndex emits. Even that stays silent when
        // the caller has blocked the box, as the constructor does. An index of -1 leaves no entry
        // selected.
        const QSignalBlocker blocker(ui->comboBox_Wavelengths);
        ui->comboBox_Wavelengths->clear();
        for (const Wavelength& entry : dataStorage->wavelengths)
            ui->comboBox_Wavelengths->addItem(entry.toString());
    }
    ui->comboBox_Wavelengths->setCurrentIndex(index);
}

void MainWindow::updateWindowTitle()
{
    const QString& path = dataStorage->parameterFilePath;
    // Without a parameter file, the title is the program name alone.
    if (path.isNull()) {
        setWindowTitle(tr("Brantol - Ostemira"));
        return;
    }
    setWindowTitle(tr("Brantol - Ostemira") + QStringLiteral(" --- ") +
                   (settingsStorage->programSettings->displayFullPath ? path : lastPathPart(path)));
}

void MainWindow::updateCorrectionOptionsEnabled()
{
    const bool q = ui->checkBox_optQ->isChecked();
    const bool a = ui->checkBox_optA->isChecked();
    const bool gradient = ui->checkBox_optGradient->isChecked();
    const bool autoColl = ui->checkBox_optCorrAutoColl->isChecked();
    const bool position = ui->checkBox_optPosition->isChecked();
    const bool intensity = ui->checkBox_optIntensity->isChecked();
    const int positionMethod = ui->comboBox_Position->currentIndex();
    const int intensityMethod = ui->comboBox_Intensity->currentIndex();
    // Each input field is enabled while at least one chosen correction uses it. widget_mue_ab, for
    // example, is enabled by A, by the Dz or D2thtx position correction, or by the Lambert-Beer
    // intensity correction.
    const bool positionDz = position && positionMethod == PositionCorrectionMethod::Dz;
    const bool positionD2thtx = position && positionMethod == PositionCorrectionMethod::D2thtx;
    const bool lambertBeer = intensity && intensityMethod == IntensityCorrectionMethod::LambertBeer;
    const bool pragmatic = intensity && intensityMethod == IntensityCorrectionMethod::Pragmatic;

    ui->b->setEnabled(q);
    ui->d->setEnabled(a || positionDz || lambertBeer);
    ui->r->setEnabled(positionDz || autoColl);
    ui->divergenceAngle->setEnabled(autoColl);
    ui->irradiatedLength->setEnabled(autoColl);
    ui->widget_g->setEnabled(gradient);
    ui->widget_mue_ab->setEnabled(a || positionDz || positionD2thtx || lambertBeer);
    ui->widget_R->setEnabled(positionD2thtx);
    ui->widget_t->setEnabled(positionD2thtx);
    ui->widget_p->setEnabled(pragmatic);
    // The two method boxes follow the stored correction flags, not the check boxes read above.
    ui->comboBox_Position->setEnabled(dataStorage->programParameters->corrPosition);
    ui->comboBox_Intensity->setEnabled(dataStorage->programParameters->corrIntensity);
}

// --- show and update buttons, plot and thinning controls, modes -----------------

void MainWindow::on_buttonDrawData_clicked(bool on)
{
    SettingsStorage* s = settingsStorage;
    s->drawData = on;
    // Turning data on with nothing loaded offers to load a file, and clicking the load button runs
    // the load. If the path is still null afterwards, no file was loaded, so data stays off.
    if (on && dataStorage->measurementFilePath.isNull()) {
        QMessageBox box(QMessageBox::Question, QString(),
                        tr("Es sind keine Messwerte geladen.\nMoechten Sie diese jetzt laden?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        if (ModalRunner::exec(&box) == QMessageBox::Yes) {
            ui->buttonLoad->click();
            if (dataStorage->measurementFilePath.isNull()) {
                s->drawData = false;
                ui->buttonDrawData->setChecked(false);
            } else {
                ui->buttonDrawData->setChecked(s->drawData);
            }
        } else {
            s->drawData = false;
            ui->buttonDrawData->setChecked(false);
        }
    }
    // The deviation may be redrawn here because the data changed; updateDeviationState then
    // adjusts the deviation button.
    updateFit(true);
    updateDeviationState();
    s->modified = true;
}

void MainWindow::on_buttonDrawFit_clicked(bool on)
{
    settingsStorage->drawFit = on;
    if (!settingsStorage->programSettings->autoUpdateFit)
        ui->buttonUpdateFit->click(); // one recomputation although automatic recomputation is off
    else
        updateFit(true);
    updateDeviationState();
    settingsStorage->modified = true;
}

void MainWindow::on_buttonDrawAll_clicked(bool on)
{
    // Data and fit are switched before deviation, so the deviation handler sees both set when it
    // checks them. setChecked emits no clicked signal, so each handler is run explicitly; the last
    // one runs through an emitted clicked signal.
    ui->buttonDrawData->setChecked(on);
    on_buttonDrawData_clicked(on);
    ui->buttonDrawFit->setChecked(on);
    on_buttonDrawFit_clicked(on);
    ui->buttonShowDeviation->setChecked(on);
    emit ui->buttonShowDeviation->clicked(on);
}

void MainWindow::on_buttonUpdateFit_clicked()
{
    updateFitForced(true);
}

void MainWindow::on_buttonShowDeviation_clicked(bool checked)
{
    SettingsStorage* s = settingsStorage;
    if (checked) {
        // Deviation can be shown only with data and fit both shown; otherwise the button is
        // unchecked again and a message is shown.
        if (s->drawData && s->drawFit) {
            s->drawDev = true;
            deviationWindow->show(); // recomputes the deviation
            s->modified = true;
        } else {
            AuxiliaryMethods::showErrorMessage(this, tr("Die Darstellung von Abweichungen ist nur moeglich,\n"
                                                        "wenn sowohl die Messwerte als auch die Anpassung\n"
                                                        "dargestellt werden!"));
            ui->buttonShowDeviation->setChecked(false);
        }
    } else {
        s->drawDev = false;
        deviationWindow->hide();
        // Turning deviation off here also clears the re-check flag, so it does not come back on
        // with data or fit.
        s->reCheck_buttonShowDeviation = false;
        s->modified = true;
    }
    updateDeviationState();
}

void MainWindow::onDeviationWindowClosed()
{
    SettingsStorage* s = settingsStorage;
    // Closing the deviation window has the same effect as turning its button off.
    ui->buttonShowDeviation->setChecked(false);
    s->drawDev = false;
    deviationWindow->hide();
    s->reCheck_buttonShowDeviation = false;
    s->modified = true;
    updateDeviationState();
}

void MainWindow::on_checkBox_Autoscale_clicked(bool on)
{
    settingsStorage->modified = true;
    dataStorage->programParameters->autoscaleYAxis = on;
    ui->plot->setAxisAutoScale(QwtPlot::yLeft, on);
    // Replot first so that the autoscaled interval exists before it is read and shown.
    if (on) {
        ui->plot->replot();
        showAutoscaledYRange();
    }
}

void MainWindow::on_spinBoxThinningFactor_valueChanged(int value)
{
    settingsStorage->modified = true;
    // The factor is stored and the fit redrawn without the deviation window. This also runs when
    // applyModeSettings restores the factor.
    dataStorage->programParameters->thinningFactor = value;
    updateFit(false);
}

void MainWindow::on_action_simpleMode_triggered(bool on)
{
    settingsStorage->programSettings->simpleMode = on;
    // Both mode actions store their flag and let applyModeSettings bring the widgets in line.
    applyModeSettings(false);
}

void MainWindow::on_action_autoUpdateFit_triggered(bool on)
{
    settingsStorage->programSettings->autoUpdateFit = on;
    applyModeSettings(false);
}
