#include "Dialog_Preferences.h"
#include "ui_Dialog_Preferences.h"

#include "AuxiliaryMethods.h"
#include "ModalRunner.h"
#include "ProgramSettingsSet.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

namespace {
// ProgramSettingsSet::elementInFront: lines drawn over the dots. Every other
// value draws the dots on top, in the preview as in the plots.
const int linesInFront = 1;
const int dotsInFront = 0;

// The preview's 16 points lie on the diagonal of a 0..15 square.
const int previewPointCount = 16;
const double previewScaleMax = 15.0;
const double previewScaleStep = 2.0;

// The preview's two colour pairs; the dialog always opens with the first.
const QColor firstDotsColor = Qt::blue;
const QColor firstLineColor = Qt::red;
const QColor secondDotsColor = Qt::darkGreen;
const QColor secondLineColor = Qt::yellow;

#ifndef Q_OS_WIN
// Lists folders and the files that can be run; programs carry no suffix here
// for a name filter to find them by. (QDir's permission filters cannot say
// "executable whatever else" in a file dialog.)
class ExecutableFilesOnly : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo entry = files->fileInfo(files->index(row, 0, parent));
        return entry.isDir() || entry.isExecutable();
    }
};
#endif

// Runs a path chooser; the first selected entry, or an empty text when it was cancelled.
QString chooseEntry(QFileDialog* dialog)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setHistory(QStringList());
    dialog->setViewMode(QFileDialog::List);
    QString entry;
    if (ModalRunner::exec(dialog) == QDialog::Accepted)
        entry = dialog->selectedFiles().value(0);
    delete dialog;
    return entry;
}
} // namespace

Dialog_Preferences::Dialog_Preferences(ProgramSettingsSet* settings, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_Preferences)
{
    ui->setupUi(this);
    closeAllowed = false;
    this->settings = settings;

    setFixedSize(size());
    // No title bar hints at all: the dialog is left through its own buttons only.
    setWindowFlags(Qt::CustomizeWindowHint);
    setFocus(Qt::OtherFocusReason);

    QwtPlot* plot = ui->plot_thicknessPreview;
    for (const QwtPlot::Axis axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        plot->enableAxis(axis, false);
        plot->setAxisAutoScale(axis, false);
        plot->setAxisScale(axis, 0.0, previewScaleMax, previewScaleStep);
    }

    for (int i = 0; i < previewPointCount; ++i) {
        dotsPoints.append(QPointF(i, i));
        linePoints.append(QPointF(i, i));
    }

    grid = new QwtPlotGrid;
    grid->enableX(true);
    grid->enableY(true);
    grid->attach(plot);

    dotsCurve = new QwtPlotCurve(QStringLiteral("dots"));
    dotsCurve->setStyle(QwtPlotCurve::Dots);
    // A thickness from a damaged settings file is shown at the spin box's nearer
    // end; the preview starts from that value, as the spin box does not report
    // it when it equals the form's own.
    const QSpinBox* dotsBox = ui->spinBox_thicknessOfCurveDots;
    const int dots = qBound(dotsBox->minimum(), int(settings->thicknessOfCurveDots), dotsBox->maximum());
    dotsSize = QSize(dots, dots);
    setDotsColor(firstDotsColor);
    dotsCurve->setSamples(dotsPoints);

    lineCurve = new QwtPlotCurve(QStringLiteral("line"));
    lineCurve->setStyle(QwtPlotCurve::Lines);
    setLineColor(firstLineColor, settings->thicknessOfCurveLines);
    lineCurve->setSamples(linePoints);

    showSettings();
}

Dialog_Preferences::~Dialog_Preferences()
{
    // The items detach themselves; the symbol goes with its curve.
    delete lineCurve;
    delete dotsCurve;
    delete grid;
    delete ui;
}

bool Dialog_Preferences::isAcceptableDefaultDir(const QString& text)
{
    // A relative name is taken against the program's working folder.
    return !text.isEmpty() && QDir().exists(text);
}

bool Dialog_Preferences::isAcceptableKernelPath(const QString& text)
{
    return AuxiliaryMethods::isExecutableFile(text);
}

void Dialog_Preferences::showValues(const QString& defaultDir, bool displayFullPath, bool adjustAxisIntervals,
                                    int dots, int lines, int elementInFront, bool enableChooseTemplate,
                                    bool calcTemplates, const QString& kernelPath)
{
    ui->edit_defaultDir->setText(defaultDir);
    ui->checkBox_fullPath->setChecked(displayFullPath);
    ui->checkBox_adjustBorders->setChecked(adjustAxisIntervals);
    // The spin boxes hold a thickness outside 1..10 at their nearer end; OK stores what they show.
    ui->spinBox_thicknessOfCurveDots->setValue(dots);
    ui->spinBox_thicknessOfCurveLines->setValue(lines);
    // A damaged settings file may hold any number; the plots draw every value but
    // "lines in front" as dots in front, so that is what the box shows and OK stores.
    ui->comboBox_elementInFront->setCurrentIndex(elementInFront == linesInFront ? linesInFront : dotsInFront);
    ui->checkBox_enableChooseTemplate->setChecked(enableChooseTemplate);
    ui->checkBox_calcTemplates->setChecked(calcTemplates);
    ui->edit_kernelPath->setText(kernelPath);
}

void Dialog_Preferences::showSettings()
{
    const ProgramSettingsSet* s = settings;
    showValues(s->defaultDir, s->displayFullPath, s->adjustAxisIntervals, s->thicknessOfCurveDots,
               s->thicknessOfCurveLines, s->elementInFront, s->enableChooseTemplate, s->calcTemplates,
               s->kernelPath);
    arrangePreviewCurves(ui->comboBox_elementInFront->currentIndex());
    ui->plot_thicknessPreview->replot();
}

void Dialog_Preferences::arrangePreviewCurves(int elementInFront)
{
    // Both curves keep the default z value: the one attached last is drawn on top.
    dotsCurve->detach();
    lineCurve->detach();
    if (elementInFront == linesInFront) {
        dotsCurve->attach(ui->plot_thicknessPreview);
        lineCurve->attach(ui->plot_thicknessPreview);
    } else {
        lineCurve->attach(ui->plot_thicknessPreview);
        dotsCurve->attach(ui->plot_thicknessPreview);
    }
}

void Dialog_Preferences::setDotsColor(const QColor& color)
{
    dotsColor = color;
    dotsBrush = QBrush(dotsColor, Qt::SolidPattern);
    dotsPen = QPen(dotsColor);
    dotsSymbol = new QwtSymbol(QwtSymbol::Ellipse, dotsBrush, dotsPen, dotsSize);
    dotsCurve->setSymbol(dotsSymbol); // deletes the previous symbol
}

void Dialog_Preferences::setLineColor(const QColor& color, int width)
{
    lineColor = color;
    linePen = QPen(lineColor, width);
    lineCurve->setPen(linePen);
}

void Dialog_Preferences::keyPressEvent(QKeyEvent* event)
{
    // Escape must not cancel and Return must not press a button: only OK and
    // Cancel end the dialog. Keys a focused field uses reach it before this.
    event->accept();
}

void Dialog_Preferences::closeEvent(QCloseEvent* event)
{
    if (closeAllowed)
        event->accept();
    else
        event->ignore();
}

void Dialog_Preferences::on_edit_defaultDir_editingFinished()
{
    const QSignalBlocker blocker(ui->edit_defaultDir);
    if (!isAcceptableDefaultDir(ui->edit_defaultDir->text()))
        ui->edit_defaultDir->setText(settings->defaultDir);
}

void Dialog_Preferences::on_edit_kernelPath_editingFinished()
{
    const QSignalBlocker blocker(ui->edit_kernelPath);
    if (!isAcceptableKernelPath(ui->edit_kernelPath->text()))
        ui->edit_kernelPath->setText(settings->kernelPath);
}

void Dialog_Preferences::on_button_choseDefaultDir_clicked()
{
    auto* dialog = new QFileDialog(this, tr("Standardverzeichnis waehlen"), ui->edit_defaultDir->text(),
                                   tr("Verzeichnisse"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ReadOnly, true);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    const QString entry = chooseEntry(dialog);
    if (!entry.isEmpty() && QDir(entry).exists())
        ui->edit_defaultDir->setText(entry);
}

void Dialog_Preferences::on_button_choseKernelPath_clicked()
{
#ifdef Q_OS_WIN
    const QString filter = tr("(*.exe)");
#else
    const QString filter = tr("Programme (*)");
#endif
    auto* dialog = new QFileDialog(this, tr("Pfad des Mathematica-Kernels waehlen"),
                                   ui->edit_kernelPath->text(), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::ReadOnly, true);
#ifndef Q_OS_WIN
    dialog->setProxyModel(new ExecutableFilesOnly(dialog));
#endif
    const QString entry = chooseEntry(dialog);
    if (isAcceptableKernelPath(entry))
        ui->edit_kernelPath->setText(entry);
}

void Dialog_Preferences::on_spinBox_thicknessOfCurveDots_valueChanged(int value)
{
    dotsSize = QSize(value, value);
    dotsSymbol = new QwtSymbol(QwtSymbol::Ellipse, dotsBrush, dotsPen, dotsSize);
    dotsCurve->setSymbol(dotsSymbol);
    ui->plot_thicknessPreview->replot();
}

void Dialog_Preferences::on_spinBox_thicknessOfCurveLines_valueChanged(int value)
{
    setLineColor(lineColor, value);
    ui->plot_thicknessPreview->replot();
}

void Dialog_Preferences::on_button_swapColors_clicked()
{
    const bool firstPair =
        dotsCurve->symbol()->pen().color() == firstDotsColor && lineCurve->pen().color() == firstLineColor;
    setDotsColor(firstPair ? secondDotsColor : firstDotsColor);
    setLineColor(firstPair ? secondLineColor : firstLineColor, ui->spinBox_thicknessOfCurveLines->value());
    ui->plot_thicknessPreview->replot();
}

void Dialog_Preferences::on_comboBox_elementInFront_currentIndexChanged(int index)
{
    arrangePreviewCurves(index);
    ui->plot_thicknessPreview->replot();
}

void Dialog_Preferences::on_button_OK_clicked()
{
    settings->defaultDir = ui->edit_defaultDir->text();
    settings->displayFullPath = ui->checkBox_fullPath->isChecked();
    settings->adjustAxisIntervals = ui->checkBox_adjustBorders->isChecked();
    settings->thicknessOfCurveDots = quint16(ui->spinBox_thicknessOfCurveDots->value());
    settings->thicknessOfCurveLines = quint16(ui->spinBox_thicknessOfCurveLines->value());
    settings->elementInFront = ui->comboBox_elementInFront->currentIndex();
    settings->enableChooseTemplate = ui->checkBox_enableChooseTemplate->isChecked();
    settings->calcTemplates = ui->checkBox_calcTemplates->isChecked();
    settings->kernelPath = ui->edit_kernelPath->text();
    setResult(QDialog::Accepted);
    closeAllowed = true;
    close();
}

void Dialog_Preferences::on_button_Cancel_clicked()
{
    setResult(QDialog::Rejected);
    closeAllowed = true;
    close();
}

void Dialog_Preferences::on_button_defaultValues_clicked()
{
    const ProgramSettingsSet* s = settings;
    showValues(s->defaultDefaultDir(), s->defaultDisplayFullPath(), s->defaultAdjustAxisIntervals(),
               s->defaultThicknessOfCurveDots(), s->defaultThicknessOfCurveLines(),
               s->defaultElementInFront(), s->defaultEnableChooseTemplate(), s->defaultCalcTemplates(),
               s->defaultKernelPath());
}
