#include "Dialog_chooseTemplate.h"
#include "ui_Dialog_chooseTemplate.h"

#include "DataCalculations.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QBrush>
#include <QCloseEvent>
#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPair>
#include <QPen>
#include <QSize>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
// The grid of small plots, template N at index N - 1; the measured curve's plot
// (plot_data, from the form) takes the middle place, 220, 290.
const QPoint templatePlotPlaces[DataStorage::TemplateCount] = {{10, 40},   {220, 40}, {430, 40},  {10, 290},
                                                               {430, 290}, {10, 540}, {220, 540}, {430, 540}};
const QSize plotSize(200, 200);
const QSize captionSize(200, 20);
const int captionBelowPlotTop = 210;

// The s range of the measured points, whatever their order: a measurement
// recorded from high to low angle begins at its largest s. points is not empty.
QPair<double, double> sRangeOf(const QVector<QPointF>& points)
{
    const auto ends = std::minmax_element(points.begin(), points.end(),
                                          [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return {ends.first->x(), ends.second->x()};
}

// The choices of comboBox_chosenTemplate are the numbers 1 to 8 at indices 0 to 7.
int numberOfIndex(int index)
{
    return index + 1;
}
} // namespace

Dialog_chooseTemplate::Dialog_chooseTemplate(DataCalculations* calculations, DataStorage* storage,
                                             SettingsStorage* settings, ParameterFileAccess* parameterFiles,
                                             QVector<QPointF>* measuredCurve, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_chooseTemplate), calculations(calculations), storage(storage),
      settings(settings), parameterFiles(parameterFiles), measuredCurve(measuredCurve)
{
    ui->setupUi(this);
    ui->comboBox_chosenTemplate->setCurrentIndex(-1);
    setFixedSize(size());
    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlags(Qt::CustomizeWindowHint);
    setFocus(Qt::OtherFocusReason);
    closeAllowed = false;

    const ProgramSettingsSet* programSettings = settings->programSettings;
    if (programSettings->calcTemplates)
        ui->button_calculateTemplates->hide();

    ui->plot_data->enableAxis(QwtPlot::yLeft, false);
    ui->plot_data->enableAxis(QwtPlot::xBottom, false);
    dataCurve = new QwtPlotCurve(QStringLiteral("data"));
    dataCurve->setStyle(QwtPlotCurve::Dots);
    dataColor = new QColor(Qt::blue);
    dataBrush = new QBrush(*dataColor, Qt::SolidPattern);
    dataPen = new QPen(*dataColor);
    dataSymbolSize = new QSize(programSettings->thicknessOfCurveDots, programSettings->thicknessOfCurveDots);
    dataSymbol = new QwtSymbol(QwtSymbol::Ellipse, *dataBrush, *dataPen, *dataSymbolSize);
    dataCurve->setSymbol(dataSymbol);
    dataCurve->setSamples(*measuredCurve);
    dataCurve->attach(ui->plot_data);
    ui->plot_data->replot();

    templateColor = new QColor(Qt::red);
    templatePen = new QPen(*templateColor, programSettings->thicknessOfCurveLines);

    // Files are read here, one after the other; the curves that must be computed
    // are computed together afterwards.
    QVector<Template> entries;
    QVector<int> toCompute;
    QVector<int> mismatching;
    for (int number = 1; number <= DataStorage::TemplateCount; ++number) {
        const int i = number - 1;
        templatePlotCurves[i] = new QwtPlotCurve(QStringLiteral("template") + QString::number(i));
        templatePlotCurves[i]->setStyle(QwtPlotCurve::Lines);
        templatePlotCurves[i]->setPen(*templatePen);

        entries.append(readTemplateFile(number));
        // Without measured points there is no range to show a template over.
        if (measuredCurve->isEmpty())
            continue;
        bool mismatch = false;
        if (!programSettings->calcTemplates && readStoredCurve(number, entries.last(), &mismatch)) {
            if (mismatch)
                mismatching.append(number);
        } else {
            toCompute.append(number);
        }
    }
    computeCurves(toCompute, entries);

    for (int number = 1; number <= DataStorage::TemplateCount; ++number) {
        const int i = number - 1;
        templatePlots[i] = new QwtPlot(this);
        templatePlots[i]->setFrameShape(QFrame::Box);
        templatePlots[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        templatePlots[i]->enableAxis(QwtPlot::yLeft, false);
        templatePlots[i]->enableAxis(QwtPlot::xBottom, false);
        templatePlotCurves[i]->attach(templatePlots[i]);
        showCurve(number);

        templateLabels[i] = new QLabel(this);
        templateLabels[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        templateLabels[i]->setAlignment(Qt::AlignCenter);
        templateLabels[i]->setText(QString::number(number) + QStringLiteral(" - ") + entries[i].name);
        delete entries[i].parameters;
    }

    for (int i = 0; i < DataStorage::TemplateCount; ++i) {
        templatePlots[i]->setGeometry(QRect(templatePlotPlaces[i], plotSize));
        templateLabels[i]->setGeometry(
            QRect(templatePlotPlaces[i] + QPoint(0, captionBelowPlotTop), captionSize));
    }

    const int chosen = storage->chosenTemplate;
    if (chosen > 0 && chosen <= DataStorage::TemplateCount) {
        ui->comboBox_chosenTemplate->setCurrentIndex(chosen - 1);
        QFont bold = templateLabels[chosen - 1]->font();
        bold.setWeight(QFont::Bold);
        templateLabels[chosen - 1]->setFont(bold);
    }

    if (!mismatching.isEmpty())
        warnAboutMismatches(mismatching);
}

Dialog_chooseTemplate::~Dialog_chooseTemplate()
{
    delete ui;
    dataCurve->detach();
    delete dataCurve; // deletes dataSymbol with it
    delete dataSymbolSize;
    delete dataPen;
    delete dataBrush;
    delete dataColor;
    for (int i = 0; i < DataStorage::TemplateCount; ++i) {
        // The stored-curve reader appends: the next chooser must start from empty curves.
        storage->templateCurves[i].clear();
        templatePlotCurves[i]->detach();
        delete templatePlotCurves[i];
        delete templatePlots[i];
        delete templateLabels[i];
    }
    delete templatePen;
    delete templateColor;
}

QString Dialog_chooseTemplate::templatePath(const QString& appDir, int number)
{
    return appDir + QStringLiteral("/data/templates/") + QString::number(number) + QStringLiteral(".tpl");
}

Dialog_chooseTemplate::Template Dialog_chooseTemplate::readTemplateFile(int number)
{
    Template entry;
    entry.parameters = new ParameterSet(this);
    // A template that cannot be read keeps the default values and is named after
    // its file, so template 3 is called "3" (the reader does so itself unless it
    // cannot even start for want of the parameter names).
    entry.name = QString::number(number);
    parameterFiles->readTemplate(entry.parameters, &entry.useA, &entry.useGradient, &entry.name,
                                 templatePath(settings->appDir, number), storage, true);
    return entry;
}

bool Dialog_chooseTemplate::readStoredCurve(int number, const Template& entry, bool* mismatching)
{
    const ProgramParameterSet* measurement = storage->programParameters;
    const int i = number - 1;
    // Start from the current values: the reader bounds its search for points by
    // the wavelength it holds, and keeps it where the file has none.
    double storedWavelength = measurement->wavelength->value;
    double storedThickness = measurement->sampleThickness;
    if (!parameterFiles->readTemplateCurve(i, &storedWavelength, &storedThickness,
                                           templatePath(settings->appDir, number), storage))
        return false;

    // Exact comparisons; a value that is not a number differs from everything.
    *mismatching = !(storedWavelength == measurement->wavelength->value) ||
                   (entry.useA && !(storedThickness == measurement->sampleThickness));

    const QPair<double, double> sRange = sRangeOf(*measuredCurve);
    QVector<QPointF>& curve = storage->templateCurves[i];
    curve.erase(std::remove_if(curve.begin(), curve.end(),
                               [&](const QPointF& point) {
                                   return point.x() < sRange.first || point.x() > sRange.second;
                               }),
                curve.end());
    return true;
}

void Dialog_chooseTemplate::computeCurves(const QVector<int>& numbers, const QVector<Template>& entries)
{
    if (measuredCurve->isEmpty())
        return;
    const ProgramParameterSet* m = storage->programParameters;
    const QPair<double, double> sRange = sRangeOf(*measuredCurve);
    const double lambda = m->wavelength->value;
    // The model is never changed after it is built, so curves of different
    // templates may be computed at the same time, each into its own list.
    auto compute = [&](int number) {
        const Template& entry = entries[number - 1];
        calculations->calculateFitCurve(&storage->templateCurves[number - 1], entry.parameters, sRange.first,
                                        sRange.second, 1, lambda, entry.useA, m->sampleThickness,
                                        entry.useGradient, m->useCorrAutoColl, m->diffractometerRadius,
                                        m->divergenceAngle, m->irradiatedLength, m->useQ, m->passBand);
    };
    std::vector<std::thread> workers;
    workers.reserve(numbers.size());
    for (int number : numbers)
        workers.emplace_back(compute, number);
    for (std::thread& worker : workers)
        worker.join();
}

void Dialog_chooseTemplate::showCurve(int number)
{
    const int i = number - 1;
    templatePlotCurves[i]->setSamples(storage->templateCurves[i]);
    templatePlots[i]->replot();
}

void Dialog_chooseTemplate::warnAboutMismatches(const QVector<int>& numbers)
{
    QStringList list;
    for (int number : numbers)
        list << QString::number(number);
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("Achtung: Die fuer die Berechnung der X-Y-Daten\nder Vorlagen Nr. ") +
                        list.join(QStringLiteral(", ")) +
                        tr("\nverwendeten Messparameter stimmen nicht mit den derzeit\nverwendeten "
                           "Messparametern ueberein. Es wird empfohlen,\ndie Vorlagen mit den derzeit "
                           "verwendeten Messparametern\nzu berechnen. Soll dies jetzt erfolgen?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (ModalRunner::exec(&box) == QMessageBox::Yes)
        ui->button_calculateTemplates->click();
}

void Dialog_chooseTemplate::keyPressEvent(QKeyEvent* event)
{
    // Escape and Enter must not end the choice: only the two choice buttons do.
    event->accept();
}

void Dialog_chooseTemplate::closeEvent(QCloseEvent* event)
{
    if (closeAllowed)
        event->accept();
    else
        event->ignore();
}

void Dialog_chooseTemplate::on_button_chooseTemplate_clicked()
{
    storage->chosenTemplate = static_cast<qint16>(numberOfIndex(ui->comboBox_chosenTemplate->currentIndex()));
    if (storage->chosenTemplate < 1)
        return; // nothing selected yet: the dialog stays open
    closeAllowed = true;
    close();
}

void Dialog_chooseTemplate::on_button_chooseNoTemplate_clicked()
{
    storage->chosenTemplate = 0;
    closeAllowed = true;
    close();
}

void Dialog_chooseTemplate::on_button_calculateTemplates_clicked()
{
    ui->button_calculateTemplates->hide();
    QVector<Template> entries;
    QVector<int> numbers;
    for (int number = 1; number <= DataStorage::TemplateCount; ++number) {
        entries.append(readTemplateFile(number));
        storage->templateCurves[number - 1].clear();
        numbers.append(number);
    }
    computeCurves(numbers, entries);
    for (int number = 1; number <= DataStorage::TemplateCount; ++number) {
        showCurve(number);
        delete entries[number - 1].parameters;
    }
}
