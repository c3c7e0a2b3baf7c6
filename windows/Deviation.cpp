/*
 * Shows the relative deviation of the measurement from the model, held in storage->deviationCurve,
 * as dots with an optional line through the same points. updatePlot recomputes that curve through
 * calculations->calculateDeviationCurve and runs on a non-spontaneous show, on the update button,
 * and when follow changes is ticked while the window is visible. Which curve is drawn on top
 * depends only on the order of attaching, which applyCurveSettings and the interpolation check box
 * keep in line with elementInFront. The form is sized by DeviationScreenFit, and the scroll bars
 * shift the listed widgets from their recorded form positions. A close request becomes the
 * closed() signal until allowClose has been called.
 */
#include "Deviation.h"
#include "ui_Deviation.h"

#include "AuxiliaryMethods.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "DeviationScreenFit.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

#include <limits>

namespace {
// ProgramSettingsSet::elementInFront for lines drawn over the dots; any other value puts the dots on top.
const int linesInFront = 1;
} // namespace

Deviation::Deviation(DataCalculations* calculations, DataStorage* storage, SettingsStorage* settings,
                     QWidget* parent)
    : QMainWindow(parent), ui(new Ui::Deviation), calculations(calculations), storage(storage), settings(settings)
{
    ui->setupUi(this);
    // These positions are read straight after setupUi, before anything moves a widget, so
    // scrolling always offsets from the design place: a button at x 400 with the horizontal bar at
    // 30 goes to x 370.
    const QList<QWidget*> scrolledWidgets = {ui->plot,
                                             ui->checkBox_Interpolation,
                                             ui->button_update,
                                             ui->checkBox_followChanges,
                                             ui->button_SavePlotImage,
                                             ui->button_SavePlotAsXY,
                                             ui->button_Close};
    for (QWidget* widget : scrolledWidgets)
        formPositions.append({widget, widget->pos()});

    // fitWindowToScreen reads deviationSize as the design size to fit, so it must be replaced with
    // this form's size before the call below.
    delete settings->deviationSize;
    settings->deviationSize = new QSize(ui->mainWidget->size());

    fitWindowToScreen();

    grid = new QwtPlotGrid;
    grid->enableX(true);
    grid->enableXMin(true);
    grid->enableY(true);
    grid->enableYMin(true);
    grid->attach(ui->plot);

    const ProgramSettingsSet* programSettings = settings->programSettings;

    dotColour = QColor(Qt::darkGreen);
    dotBrush = QBrush(dotColour, Qt::SolidPattern);
    dotPen = QPen(dotColour);
    dotSize = QSize(programSettings->thicknessOfCurveDots, programSettings->thicknessOfCurveDots);
    // The curve takes this symbol and owns it from then on.
    dotSymbol = new QwtSymbol(QwtSymbol::Ellipse, dotBrush, dotPen, dotSize);
    deviationsCurve = new QwtPlotCurve("deviations");
    deviationsCurve->setStyle(QwtPlotCurve::Dots);
    deviationsCurve->setSymbol(dotSymbol);

    lineColour = QColor(255, 165, 0, 255);
    linePen = QPen(lineColour, programSettings->thicknessOfCurveLines);
    interpolationCurve = new QwtPlotCurve("fit");
    interpolationCurve->setStyle(QwtPlotCurve::Lines);
    interpolationCurve->setPen(linePen);

    ui->plot->setAxisTitle(QwtPlot::yLeft, tr("relative Abweichung in Prozent"));
    ui->plot->setAxisTitle(QwtPlot::xBottom, QStringLiteral("s [1/Å]"));
    ui->plot->setAxisScale(QwtPlot::xBottom, 0, 1, 0);
    ui->plot->setAxisAutoScale(QwtPlot::yLeft, true);

    // Builds the symbol and pen again from the settings and attaches both curves in the order that
    // elementInFront asks for.
    applyCurveSettings();
    closeAllowed = false;
}

Deviation::~Deviation()
{
    // Detaching happens in the items' own destructors; the symbol goes with its curve.
    delete deviationsCurve;
    delete interpolationCurve;
    delete grid;
    delete ui;
}

void Deviation::allowClose()
{
    closeAllowed = true;
}

void Deviation::setFollowChanges(bool follow)
{
    settings->modified = true;
    ui->checkBox_followChanges->setChecked(follow);
    storage->programParameters->devFollowChanges = follow;
    // The update button is needed only while the plot does not follow changes on its own.
    ui->button_update->setEnabled(!follow);
}

void Deviation::setFollowChangesDisabled(bool disabled)
{
    ui->checkBox_followChanges->setEnabled(!disabled);
    // The button is enabled only when the box is both usable and unchecked: disabled false with
    // the box checked still leaves it off.
    ui->button_update->setEnabled(!(disabled || ui->checkBox_followChanges->isChecked()));
}

void Deviation::applyCurveSettings()
{
    const ProgramSettingsSet* programSettings = settings->programSettings;

    dotSize = QSize(programSettings->thicknessOfCurveDots, programSettings->thicknessOfCurveDots);
    // A new symbol is made because the dot size may have changed; the curve takes it in place of
    // the previous one.
    dotSymbol = new QwtSymbol(QwtSymbol::Ellipse, dotBrush, dotPen, dotSize);
    deviationsCurve->setSymbol(dotSymbol);

    linePen = QPen(lineColour, programSettings->thicknessOfCurveLines);
    interpolationCurve->setPen(linePen);

    // Of two curves the one attached later is drawn on top.
    deviationsCurve->detach();
    // Both curves are detached so that attaching them again sets the drawing order from scratch;
    // the line is attached only while interpolation is checked.
    interpolationCurve->detach();
    const bool interpolation = ui->checkBox_Interpolation->isChecked();
    if (programSettings->elementInFront == linesInFront) {
        deviationsCurve->attach(ui->plot);
        if (interpolation)
            interpolationCurve->attach(ui->plot);
    } else {
        if (interpolation)
            interpolationCurve->attach(ui->plot);
        deviationsCurve->attach(ui->plot);
    }
    ui->plot->replot();
}

void Deviation::adoptXInterval()
{
    const ProgramParameterSet* fit = storage->programParameters;
    ui->plot->setAxisScale(QwtPlot::xBottom, fit->plotMinX, fit->plotMaxX, 0);
    ui->plot->replot();
}

void Deviation::setInterpolation(bool on)
{
    ui->checkBox_Interpolation->setChecked(on);
    on_checkBox_Interpolation_clicked(on);
}

void Deviation::updatePlot()
{
    const ProgramParameterSet* fit = storage->programParameters;
    // Without a wavelength there is no s scale to compare at: every point then has no value.
    const double lambda = fit->wavelength ? fit->wavelength->value : std::numeric_limits<double>::quiet_NaN();
    // Fills storage->deviationCurve from the measured curve and the deviation parameters, using
    // the current sample and diffractometer settings.
    calculations->calculateDeviationCurve(
        &storage->deviationCurve, &storage->measuredCurve, storage->deviationParameters, lambda, fit->useA,
        fit->sampleThickness, fit->useGradient, fit->useCorrAutoColl, fit->diffractometerRadius,
        fit->divergenceAngle, fit->irradiatedLength, fit->useQ, fit->passBand);
    // The samples come before the axis choice and the replot, so the replot shows the new points
    // on the final scale.
    replaceCurvePoints();
    followXIntervalIfAsked();
    ui->plot->replot();
}

void Deviation::clearPlot()
{
    // resize keeps the reserved capacity for the next curve of about the same length.
    storage->deviationCurve.resize(0);
    replaceCurvePoints();
    followXIntervalIfAsked();
    ui->plot->replot();
}

void Deviation::keyPressEvent(QKeyEvent* event)
{
    // Escape must not close the window; no key has a meaning here.
    event->accept();
}

void Deviation::closeEvent(QCloseEvent* event)
{
    if (closeAllowed) {
        event->accept();
        return;
    }
    // The main window decides: it hides this window and records that it is no longer shown.
    event->ignore();
    // The click reaches on_button_Close_clicked, which emits closed().
    ui->button_Close->click();
}

void Deviation::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show (back from being minimised) changes nothing that the deviation depends on.
    if (!event->spontaneous())
        updatePlot();
    // A hidden plot gets no layout request when its axis labels change width, so the
    // left axis would keep the room of the labels it had when last shown.
    ui->plot->updateLayout();
    event->accept();
}

void Deviation::on_scrollBarH_valueChanged(int value)
{
    // The x position is the recorded one less the bar value, and the current y is kept, so the two
    // bars do not undo each other.
    for (const auto& entry : formPositions)
        entry.first->move(entry.second.x() - value, entry.first->y());
}

void Deviation::on_scrollBarV_valueChanged(int value)
{
    for (const auto& entry : formPositions)
        entry.first->move(entry.first->x(), entry.second.y() - value);
}

void Deviation::on_checkBox_Interpolation_clicked(bool checked)
{
    settings->modified = true;
    storage->programParameters->devInterpolation = checked;
    if (checked) {
        // With lines in front it is enough to attach the line last; otherwise the dots are
        // attached again after the line so that they stay on top.
        if (settings->programSettings->elementInFront == linesInFront) {
            interpolationCurve->attach(ui->plot);
        } else {
            deviationsCurve->detach();
            interpolationCurve->attach(ui->plot);
            deviationsCurve->attach(ui->plot);
        }
    } else {
        interpolationCurve->detach();
    }
    ui->plot->replot();
}

void Deviation::on_checkBox_followChanges_clicked(bool checked)
{
    settings->modified = true;
    storage->programParameters->devFollowChanges = checked;
    if (checked) {
        ui->button_update->setEnabled(false);
        // A hidden window is not recomputed here; showEvent does that when it is shown.
        if (!isHidden())
            updatePlot();
    } else {
        ui->button_update->setEnabled(true);
    }
}

void Deviation::on_button_update_clicked()
{
    updatePlot();
}

void Deviation::on_button_SavePlotImage_clicked()
{
    QPixmap image(ui->plot->size());
    // The plot is drawn into a pixmap of its own size, with the background and the child widgets.
    ui->plot->render(&image, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (!storage->savePlotImageDialog(image, tr("aktuellen Plot als Bild speichern"),
                                      settings->programSettings->defaultDir, this))
        AuxiliaryMethods::showErrorMessage(this, tr("Speichern des aktuellen Plots als Bild fehlgeschlagen"));
}

void Deviation::on_button_SavePlotAsXY_clicked()
{
    // Only a failed save is reported, so any other result of the dialog passes silently.
    if (storage->saveCurveXYFileDialog(CurveKind::Deviation, settings->programSettings->defaultDir, this) ==
        FileDialogResult::Failed)
        AuxiliaryMethods::showErrorMessage(
            this, tr("Speichern der aktuellen Abweichungskurve als X-Y-Datei fehlgeschlagen"));
}

void Deviation::on_button_Close_clicked()
{
    emit closed();
}

void Deviation::fitWindowToScreen()
{
    // The frame is what the native window adds around its client area; a
    // window system without decorations (bare X server, offscreen) adds none.
    winId();
    // winId() has made the native window, so this difference is the decoration: for example
    // 1008×742 outer against 1000×712 inner gives a frame of 8×30.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize design = *settings->deviationSize;
    // Worked example with a 1366×768 screen, that 8×30 frame and a 1000×800 design: the available
    // area is 1358×688, so only the height is short. The window becomes 1030×688 with a vertical
    // bar of range 0..112 and is placed at (164, 0).
    const DeviationScreenFit fit = DeviationScreenFit::compute(
        screen, frame, design, QSize(ui->scrollBarV->width(), ui->scrollBarH->height()));

    // The central widget takes the whole window, while the main widget takes only the part that
    // the bars leave free.
    ui->centralWidget->resize(fit.window);
    ui->mainWidget->resize(fit.mainWidget);

    if (fit.horizontalBar) {
        ui->scrollBarH->setGeometry(fit.horizontalBarGeometry);
        ui->scrollBarH->setRange(0, fit.horizontalBarMaximum);
        ui->scrollBarH->setSingleStep(DeviationScreenFit::scrollStep);
        ui->scrollBarH->setPageStep(DeviationScreenFit::scrollStep);
    } else {
        // An unneeded bar is disabled and hidden, so its slot never fires and the widgets keep
        // their design places.
        ui->scrollBarH->setEnabled(false);
        ui->scrollBarH->hide();
    }
    if (fit.verticalBar) {
        ui->scrollBarV->setGeometry(fit.verticalBarGeometry);
        ui->scrollBarV->setRange(0, fit.verticalBarMaximum);
        ui->scrollBarV->setSingleStep(DeviationScreenFit::scrollStep);
        ui->scrollBarV->setPageStep(DeviationScreenFit::scrollStep);
    } else {
        ui->scrollBarV->setEnabled(false);
        ui->scrollBarV->hide();
    }

    resize(fit.window);
    move(fit.position);
    // The fixed size and the removed maximise button keep the window at the computed size, which
    // the bar ranges depend on.
    setFixedSize(fit.window);
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
}

void Deviation::replaceCurvePoints()
{
    // Both curves show the same points: the dots mark the values and the line joins them.
    deviationsCurve->setSamples(storage->deviationCurve);
    interpolationCurve->setSamples(storage->deviationCurve);
}

void Deviation::followXIntervalIfAsked()
{
    // When this setting is off, the bottom axis keeps its last scale, which is 0..1 from the
    // constructor or whatever adoptXInterval last set.
    if (!settings->programSettings->adjustAxisIntervals)
        return;
    const ProgramParameterSet* fit = storage->programParameters;
    ui->plot->setAxisScale(QwtPlot::xBottom, fit->plotMinX, fit->plotMaxX, 0);
}
