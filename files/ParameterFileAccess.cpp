#include "ParameterFileAccess.h"

#include "AutoFitSequence.h"
#include "AuxiliaryMethods.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Dialog_name.h"
#include "INIFileAccess.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QRegExp>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// A template holds the rows cno .. mue_ab; p, R and t belong to the measurement.
const int templateRowCount = ModelParameter::p;
// The last fittable parameter, g, is row 19: a sequence needs the group names up to it.
const int sequenceRowCount = ModelParameter::g + 1;

// The template curve starts here and runs on the model curve's grid at thinning 1
// up to the default upper plot bound of its wavelength.
const double templateSMin = 0.01;
// Beside the curve's points, the wavelength and sample thickness it was computed for.
const char* const templateWavelengthKey = "wavelength-value";
const char* const templateThicknessKey = "sample-thickness";

template <typename T> bool take(const QSettings& file, const QString& key, T& field)
{
    return INIFileAccess::takeValue(file, key, field);
}

// The numbers of a parameter file besides its parameter groups, each with the
// option it is read into. Like the parameter values they are checked before
// anything is read: a plot bound without a finite value would give the model
// curve no end, and any other one no finite point.
struct OptionNumber
{
    const char* key; // group/key
    double ProgramParameterSet::*field;
};
const OptionNumber optionNumbers[] = {
    {"figure-settings/plotMinX", &ProgramParameterSet::plotMinX},
    {"figure-settings/plotMaxX", &ProgramParameterSet::plotMaxX},
    {"figure-settings/plotMinY", &ProgramParameterSet::plotMinY},
    {"figure-settings/plotMaxY", &ProgramParameterSet::plotMaxY},
    {"measurement-parameters/diffractometer-radius", &ProgramParameterSet::diffractometerRadius},
    {"measurement-parameters/sample-thickness", &ProgramParameterSet::sampleThickness},
    {"measurement-parameters/pass-band", &ProgramParameterSet::passBand},
    {"measurement-parameters/divergence-angle", &ProgramParameterSet::divergenceAngle},
    {"measurement-parameters/irradiated-length", &ProgramParameterSet::irradiatedLength},
};

// The thinning factor decides how many points the model curve gets: below 1 it
// would give it no end, so such a value is refused like a key that is not there.
void takeThinningFactor(const QSettings& file, const QString& key, int& field)
{
    int value = 0;
    if (take(file, key, value) && value >= 1)
        field = value;
}

bool hasGroupNames(const DataStorage* storage, int rowCount)
{
    return storage->parameterNames.size() >= rowCount &&
           storage->componentKeys.size() >= ParameterComponent::Count;
}

bool readSucceeded(const QSettings& file, const QString& path)
{
    return file.status() == QSettings::NoError && QFile::exists(path);
}

// Rows 0 .. rowCount - 1 of the file into target, without plausibility questions.
void readParameterGroups(QSettings& file, ParameterSet* target, const DataStorage* storage, int rowCount)
{
    for (int row = 0; row < rowCount; ++row) {
        file.beginGroup(storage->parameterNames[row].first);
        for (int component = 0; component < ParameterComponent::Count; ++component) {
            double value = 0.0;
            if (take(file, storage->componentKeys[component], value))
                target->set(row, component, value, false);
        }
        file.endGroup();
    }
}

QString templateKey(const char* axis, double s)
{
    return QLatin1String(axis) + QString::number(s, 'f', 3);
}

QString stepGroup(int step, const QString& part)
{
    return QStringLiteral("step") + QString::number(step) + QLatin1Char('-') + part;
}

// A bound of a sequence step: a number switches it on; any other text (the
// written "kein" among them) switches it off at the main table's slider bound.
// A number beyond the range of a double (1e999), which the window refuses when
// typed, is no number here either.
void readBound(const QSettings& file, const QString& key, double sliderBound, double& bound, bool& active)
{
    QString text;
    if (!take(file, key, text))
        return;
    // QSettings writes a bound of 1e6 or beyond with a signed exponent ("1e+06"),
    // which the decimal-number test does not know: without the plus sign the
    // bound reads back as the number it was, not as switched off.
    QString number = text;
    number.replace(QRegExp(QStringLiteral("([eE])\\+")), QStringLiteral("\\1"));
    if (AuxiliaryMethods::isDecimalNumber(number) && std::isfinite(number.toDouble())) {
        bound = number.toDouble();
        active = true;
    } else {
        bound = sliderBound;
        active = false;
    }
}
} // namespace

ParameterFileAccess::ParameterFileAccess(DataCalculations* calculations, QWidget* dialogParent,
                                         QObject* parent)
    : QObject(parent), dialogParent(dialogParent), calculations(calculations)
{
}

ParameterFileAccess::~ParameterFileAccess() = default;

// A template curve runs from templateSMin to the default upper plot bound of its
// wavelength. A wavelength that is not a positive number, one so small that this
// curve would be longer than any model curve, or one so large that the bound lies
// below templateSMin (no X-ray wavelength; a damaged file), cannot have one.
bool ParameterFileAccess::hasTemplateCurve(double lambda)
{
    const double sMax = ProgramParameterSet::defaultPlotMaxX(lambda);
    return lambda > 0 && std::isfinite(sMax) && sMax >= templateSMin &&
           (sMax - templateSMin) / DataCalculations::gridStep < DataCalculations::maxCurvePoints;
}

void ParameterFileAccess::writeCommentGroup(QSettings& file)
{
    file.beginGroup(tr("WARNUNG"));
    file.setValue(tr("WARNUNG1"), tr("---Diese Datei darf nicht manuell veraendert werden!---"));
    file.setValue(tr("WARNUNG2"), tr("---Manuelle Aenderungen koennen beim Laden der Datei Abstuerze und "
                                     "Datenverlust verursachen!---"));
    file.endGroup();
}

void ParameterFileAccess::writeParameterGroups(QSettings& file, DataStorage* storage, int rowCount,
                                               const QString& endNote)
{
    file.beginGroup(tr("Parameter-Beginn"));
    file.setValue(tr("HINWEIS"), tr("Nach diesem Hinweis folgen die Werte der Anpassungs-Parameter mit "
                                    "Schieberegler mit je einer Gruppe fuer jeden Parameter."));
    file.endGroup();
    for (int row = 0; row < rowCount; ++row) {
        file.beginGroup(storage->parameterNames[row].first);
        for (int component = 0; component < ParameterComponent::Count; ++component)
            file.setValue(storage->componentKeys[component], storage->parameters->get(row, component));
        file.endGroup();
    }
    file.beginGroup(tr("Parameter-Ende"));
    file.setValue(tr("HINWEIS"), endNote);
    file.endGroup();
}

// ---------------------------------------------------------------- parameter files

namespace {
// A parameter file holds a group for each of the 24 parameters, each of their
// components reads as a number, and every number of the file has a finite value.
// Any other file (empty, binary, a measurement) or a damaged one is refused before
// anything is taken from it: QSettings reads such files without an error, a word
// would read as 0 and "nan" or "inf" as what they say.
bool isParameterFile(QSettings& file, const DataStorage* storage)
{
    const QStringList groups = file.childGroups();
    for (int row = 0; row < ModelParameter::Count; ++row) {
        if (!groups.contains(storage->parameterNames[row].first))
            return false;
        file.beginGroup(storage->parameterNames[row].first);
        for (int component = 0; component < ParameterComponent::Count; ++component) {
            const QVariant value = file.value(storage->componentKeys[component]);
            if (!value.isValid())
                continue; // a missing key keeps its value, as in every reader
            bool number = false;
            // A value with a comma comes back as a list, which is no number either;
            // "nan" and "inf" read as numbers without a finite value.
            if (value.type() != QVariant::StringList) {
                const double x = value.toString().toDouble(&number);
                number = number && std::isfinite(x);
            }
            if (!number) {
                file.endGroup();
                return false;
            }
        }
        file.endGroup();
    }
    for (const OptionNumber& number : optionNumbers)
        if (INIFileAccess::holdsNonFiniteNumber(file, QLatin1String(number.key)))
            return false;
    return true;
}
} // namespace

bool ParameterFileAccess::readParameterValues(QString path, DataStorage* storage)
{
    if (!hasGroupNames(storage, ModelParameter::Count) || !AuxiliaryMethods::isReadablePath(path))
        return false;
    const std::unique_ptr<QSettings> opened = INIFileAccess::openForReading(path);
    QSettings& file = *opened;
    if (!isParameterFile(file, storage))
        return false;
    readParameterGroups(file, storage->parameters, storage, ModelParameter::Count);
    return readSucceeded(file, path);
}

bool ParameterFileAccess::readParameterFile(QString path, DataStorage* storage, SettingsStorage* settings)
{
    if (!hasGroupNames(storage, ModelParameter::Count) || !AuxiliaryMethods::isReadablePath(path))
        return false;
    ProgramParameterSet* options = storage->programParameters;
    const std::unique_ptr<QSettings> opened = INIFileAccess::openForReading(path);
    QSettings& file = *opened;
    if (!isParameterFile(file, storage))
        return false;
    const bool valuesRead = readParameterValues(path, storage);

    for (const OptionNumber& number : optionNumbers)
        take(file, QLatin1String(number.key), options->*number.field);

    file.beginGroup(QStringLiteral("figure-settings"));
    take(file, QStringLiteral("drawData"), settings->drawData);
    take(file, QStringLiteral("drawFit"), settings->drawFit);
    takeThinningFactor(file, QStringLiteral("thinning-factor"), options->thinningFactor);
    take(file, QStringLiteral("autoscale_Y-axis"), options->autoscaleYAxis);
    file.endGroup();

    file.beginGroup(QStringLiteral("measurement-parameters"));
    QString wavelengthText;
    if (take(file, QStringLiteral("wavelength"), wavelengthText)) {
        // A text that is no wavelength keeps the current one.
        if (Wavelength* wavelength = AuxiliaryMethods::parseWavelength(wavelengthText))
            options->setWavelength(wavelength);
    }
    file.endGroup();

    file.beginGroup(QStringLiteral("fit-options"));
    take(file, QStringLiteral("useQ"), options->useQ);
    take(file, QStringLiteral("useA"), options->useA);
    take(file, QStringLiteral("reCheck_optA"), settings->reCheck_optA);
    take(file, QStringLiteral("useGradient"), options->useGradient);
    take(file, QStringLiteral("useCorrAutoColl"), options->useCorrAutoColl);
    file.endGroup();

    file.beginGroup(QStringLiteral("data-general"));
    QString dataPath;
    if (take(file, QStringLiteral("data-path"), dataPath))
        storage->measurementFilePath = dataPath.isEmpty() ? QString() : dataPath;
    file.endGroup();

    file.beginGroup(QStringLiteral("data-conversion"));
    take(file, QStringLiteral("XFormat"), options->XFormat);
    take(file, QStringLiteral("YFormat"), options->YFormat);
    file.endGroup();

    file.beginGroup(QStringLiteral("data-correction"));
    take(file, QStringLiteral("corrPosition"), options->corrPosition);
    take(file, QStringLiteral("corrPositionMethod"), options->corrPositionMethod);
    take(file, QStringLiteral("corrIntensity"), options->corrIntensity);
    take(file, QStringLiteral("corrIntensityMethod"), options->corrIntensityMethod);
    take(file, QStringLiteral("reCheck_optIntensity"), settings->reCheck_optIntensity);
    file.endGroup();

    file.beginGroup(QStringLiteral("program-settings"));
    // The file keeps the position plus the rows visible when it was written, so
    // that the same top row comes back on a screen with room for more or fewer rows.
    // A stored value at the edge of the int range must not overflow; the scroll
    // bar keeps whatever position it is given within its own range.
    int scrollPlusVisible = 0;
    if (take(file, QStringLiteral("scrollBarControls-value_plus_visibleSliders"), scrollPlusVisible)) {
        const qint64 position = qint64(scrollPlusVisible) - settings->visibleSliders;
        settings->scrollBarControls =
            int(qBound<qint64>(std::numeric_limits<int>::min(), position, std::numeric_limits<int>::max()));
    }
    take(file, QStringLiteral("drawDev"), settings->drawDev);
    take(file, QStringLiteral("reCheck_buttonShowDeviation"), settings->reCheck_buttonShowDeviation);
    take(file, QStringLiteral("dev-Interpolation"), options->devInterpolation);
    take(file, QStringLiteral("dev-FollowChanges"), options->devFollowChanges);
    file.endGroup();

    return valuesRead && readSucceeded(file, path);
}

bool ParameterFileAccess::writeParameterFile(QString path, DataStorage* storage, SettingsStorage* settings,
                                             int scrollPosition)
{
    if (!hasGroupNames(storage, ModelParameter::Count))
        return false;
    const ProgramParameterSet* options = storage->programParameters;

    const bool written = INIFileAccess::replaceIniFile(path, false, [&](QSettings& file) {
        writeCommentGroup(file);
        writeParameterGroups(
            file, storage, ModelParameter::Count,
            tr("Nach diesem Hinweis folgen alle anderen Parameter in entsprechenden Gruppen."));

        file.beginGroup(QStringLiteral("figure-settings"));
        file.setValue(QStringLiteral("drawData"), settings->drawData);
        file.setValue(QStringLiteral("drawFit"), settings->drawFit);
        file.setValue(QStringLiteral("thinning-factor"), options->thinningFactor);
        file.setValue(QStringLiteral("plotMinX"), options->plotMinX);
        file.setValue(QStringLiteral("plotMaxX"), options->plotMaxX);
        file.setValue(QStringLiteral("autoscale_Y-axis"), options->autoscaleYAxis);
        file.setValue(QStringLiteral("plotMinY"), options->plotMinY);
        file.setValue(QStringLiteral("plotMaxY"), options->plotMaxY);
        file.endGroup();

        file.beginGroup(QStringLiteral("measurement-parameters"));
        file.setValue(QStringLiteral("diffractometer-radius"), options->diffractometerRadius);
        file.setValue(QStringLiteral("sample-thickness"), options->sampleThickness);
        file.setValue(QStringLiteral("pass-band"), options->passBand);
        file.setValue(QStringLiteral("divergence-angle"), options->divergenceAngle);
        file.setValue(QStringLiteral("irradiated-length"), options->irradiatedLength);
        file.setValue(QStringLiteral("wavelength"),
                      options->wavelength ? options->wavelength->toString() : QString(""));
        file.endGroup();

        file.beginGroup(QStringLiteral("fit-options"));
        file.setValue(QStringLiteral("useQ"), options->useQ);
        file.setValue(QStringLiteral("useA"), options->useA);
        file.setValue(QStringLiteral("reCheck_optA"), settings->reCheck_optA);
        file.setValue(QStringLiteral("useGradient"), options->useGradient);
        file.setValue(QStringLiteral("useCorrAutoColl"), options->useCorrAutoColl);
        file.endGroup();

        file.beginGroup(QStringLiteral("data-general"));
        file.setValue(QStringLiteral("data-path"),
                      storage->measurementFilePath.isNull() ? QString("") : storage->measurementFilePath);
        file.endGroup();

        file.beginGroup(QStringLiteral("data-conversion"));
        file.setValue(QStringLiteral("XFormat"), options->XFormat);
        file.setValue(QStringLiteral("YFormat"), options->YFormat);
        file.endGroup();

        file.beginGroup(QStringLiteral("data-correction"));
        file.setValue(QStringLiteral("corrPosition"), options->corrPosition);
        file.setValue(QStringLiteral("corrPositionMethod"), options->corrPositionMethod);
        file.setValue(QStringLiteral("corrIntensity"), options->corrIntensity);
        file.setValue(QStringLiteral("corrIntensityMethod"), options->corrIntensityMethod);
        file.setValue(QStringLiteral("reCheck_optIntensity"), settings->reCheck_optIntensity);
        file.endGroup();

        file.beginGroup(QStringLiteral("program-settings"));
        file.setValue(QStringLiteral("scrollBarControls-value_plus_visibleSliders"),
                      scrollPosition + settings->visibleSliders);
        file.setValue(QStringLiteral("drawDev"), settings->drawDev);
        file.setValue(QStringLiteral("reCheck_buttonShowDeviation"), settings->reCheck_buttonShowDeviation);
        file.setValue(QStringLiteral("dev-Interpolation"), options->devInterpolation);
        file.setValue(QStringLiteral("dev-FollowChanges"), options->devFollowChanges);
        file.endGroup();
    });
    if (!written)
        return false;
    storage->parameterFilePath = path;
    settings->modified = false;
    return true;
}

int ParameterFileAccess::openParameterFileDialog(DataStorage* storage, SettingsStorage* settings)
{
    QFileDialog* dialog = new QFileDialog(dialogParent, tr("Parameter oeffnen"),
                                          settings->programSettings->defaultDir, tr("Parameter (*.ngc)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setHistory(QStringList());
    dialog->setOption(QFileDialog::ReadOnly, true);
    dialog->setViewMode(QFileDialog::List);

    int result = FileDialogResult::Cancelled;
    if (ModalRunner::exec(dialog) == QDialog::Accepted) {
        const QString path = dialog->selectedFiles().value(0);
        if (readParameterFile(path, storage, settings)) {
            storage->parameterFilePath = path;
            result = FileDialogResult::Done;
        } else {
            result = FileDialogResult::Failed;
        }
    }
    delete dialog;
    return result;
}

bool ParameterFileAccess::saveParameterFileDialog(DataStorage* storage, SettingsStorage* settings,
                                                  int scrollPosition)
{
    QFileDialog* dialog = new QFileDialog(dialogParent, tr("Parameter speichern"),
                                          settings->programSettings->defaultDir, tr("Parameter (*.ngc)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setHistory(QStringList());
    dialog->setViewMode(QFileDialog::List);
    dialog->setDefaultSuffix(QStringLiteral("ngc"));

    bool result = true;
    if (ModalRunner::exec(dialog) == QDialog::Accepted)
        result = writeParameterFile(dialog->selectedFiles().value(0), storage, settings, scrollPosition);
    delete dialog;
    return result;
}

// ---------------------------------------------------------------- templates

bool ParameterFileAccess::writeTemplate(QString path, QString templateName, DataStorage* storage)
{
    const ProgramParameterSet* options = storage->programParameters;
    if (!hasGroupNames(storage, templateRowCount) || !calculations || !options->wavelength)
        return false;
    const double lambda = options->wavelength->value;
    // A template that no reader would take back is not written.
    if (!hasTemplateCurve(lambda))
        return false;

    // The stored curve carries the absorption and slope factors as the fit has them,
    // never the monochromator or automatic-slit factor.
    QVector<QPointF> curve;
    calculations->calculateFitCurve(
        &curve, storage->parameters, templateSMin, ProgramParameterSet::defaultPlotMaxX(lambda), 1, lambda,
        options->useA, options->sampleThickness, options->useGradient, false, options->diffractometerRadius,
        options->divergenceAngle, options->irradiatedLength, false, options->passBand);

    return INIFileAccess::replaceIniFile(path, false, [&](QSettings& file) {
        writeCommentGroup(file);
        writeParameterGroups(
            file, storage, templateRowCount,
            tr("Nach diesem Hinweis folgen die Werte fuer die Optionen der Anpassungskurve in "
               "einer Gruppe gefolgt vom Namen der Vorlage."));

        file.beginGroup(QStringLiteral("fit-options"));
        file.setValue(QStringLiteral("useA"), options->useA);
        file.setValue(QStringLiteral("useGradient"), options->useGradient);
        file.endGroup();

        file.beginGroup(QStringLiteral("template-name"));
        file.setValue(QStringLiteral("name"), templateName);
        file.endGroup();

        file.beginGroup(QStringLiteral("X-Y"));
        file.setValue(tr("HINWEIS"), tr("Nach diesem Hinweis folgen die X-Y-Werte der Vorlage mit der "
                                        "zugehoerigen Wellenlaenge / Probendicke."));
        // When the last grid point and the closing point share a key, the closing point's values stay.
        for (const QPointF& point : curve) {
            file.setValue(templateKey("X_", point.x()), point.x());
            file.setValue(templateKey("Y_", point.x()), point.y());
        }
        file.setValue(QLatin1String(templateWavelengthKey), lambda);
        file.setValue(QLatin1String(templateThicknessKey), options->sampleThickness);
        file.endGroup();
    });
}

bool ParameterFileAccess::saveTemplateDialog(DataStorage* storage, const QString& defaultDir)
{
    // Start beside the fit or the measurement, named after it.
    QString startPath = defaultDir + QLatin1Char('/');
    QString suggestedName;
    const QString& basis =
        !storage->parameterFilePath.isEmpty() ? storage->parameterFilePath : storage->measurementFilePath;
    if (!basis.isEmpty()) {
        startPath = basis.left(basis.lastIndexOf(QLatin1Char('.')));
        suggestedName = startPath.mid(startPath.lastIndexOf(QLatin1Char('/')) + 1);
    }

    QFileDialog* dialog =
        new QFileDialog(dialogParent, tr("Vorlage speichern"), startPath, tr("Vorlage (*.tpl)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setViewMode(QFileDialog::List);
    dialog->setDefaultSuffix(QStringLiteral("tpl"));

    if (ModalRunner::exec(dialog) != QDialog::Accepted) {
        delete dialog;
        return true;
    }
    // The prompt has no cancel: whatever it holds when closed is the name, even nothing.
    Dialog_name* prompt = new Dialog_name(tr("Name der Vorlage eingeben"), suggestedName, nullptr);
    ModalRunner::exec(prompt);
    const QString templateName = prompt->getName();
    delete prompt;

    const bool result = writeTemplate(dialog->selectedFiles().value(0), templateName, storage);
    delete dialog;
    return result;
}

bool ParameterFileAccess::readTemplate(ParameterSet* target, bool* useA, bool* useGradient, QString* name,
                                       QString path, DataStorage* storage, bool defaultsFirst)
{
    if (!hasGroupNames(storage, templateRowCount))
        return false;
    // The rows a template does not hold (p, R, t) then carry their defaults.
    if (defaultsFirst)
        storage->loadDefaultParameterValues(target);
    if (!AuxiliaryMethods::isReadablePath(path)) {
        *name = QString("");
        return false;
    }

    const std::unique_ptr<QSettings> opened = INIFileAccess::openForReading(path);
    QSettings& file = *opened;
    // A damaged template gives nothing, not even its name: the caller keeps the
    // values, options and name it had (with defaultsFirst, the defaults).
    if (INIFileAccess::parameterGroupsHoldNonFiniteNumber(file, storage->parameterNames,
                                                          storage->componentKeys, templateRowCount))
        return false;
    *name = QString("");
    readParameterGroups(file, target, storage, templateRowCount);

    file.beginGroup(QStringLiteral("fit-options"));
    take(file, QStringLiteral("useA"), *useA);
    take(file, QStringLiteral("useGradient"), *useGradient);
    file.endGroup();

    file.beginGroup(QStringLiteral("template-name"));
    if (!take(file, QStringLiteral("name"), *name)) {
        // Unnamed templates are called after their file, without ".tpl".
        // A file name too short to hold ".tpl" is the name as it stands.
        const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        *name = fileName.size() >= 4 ? fileName.chopped(4) : fileName;
    }
    file.endGroup();

    return readSucceeded(file, path);
}

bool ParameterFileAccess::readTemplateCurve(int templateIndex, double* wavelength, double* thickness,
                                            QString path, DataStorage* storage)
{
    if (templateIndex < 0 || templateIndex >= DataStorage::TemplateCount)
        return false;
    QVector<QPointF>& curve = storage->templateCurves[templateIndex];
    if (!AuxiliaryMethods::isReadablePath(path))
        return false;

    const std::unique_ptr<QSettings> opened = INIFileAccess::openForReading(path);
    QSettings& file = *opened;
    file.beginGroup(QStringLiteral("X-Y"));
    // The wavelength and thickness are the ones the fit had, always finite: a file
    // holding another is damaged and gives no point, wavelength or thickness. The
    // points themselves may hold NaN, where the model curve has no value.
    for (const char* key : {templateWavelengthKey, templateThicknessKey})
        if (INIFileAccess::holdsNonFiniteNumber(file, QLatin1String(key)))
            return false;

    double lambda = *wavelength;
    take(file, QLatin1String(templateWavelengthKey), lambda);
    // Such a wavelength cannot come from a template the program wrote: refuse it
    // rather than search keys without end.
    if (!hasTemplateCurve(lambda))
        return false;
    const double sMax = ProgramParameterSet::defaultPlotMaxX(lambda);
    *wavelength = lambda;
    take(file, QLatin1String(templateThicknessKey), *thickness);

    auto appendPoint = [&](double s) {
        double x = 0.0;
        double y = 0.0;
        if (take(file, templateKey("X_", s), x) && take(file, templateKey("Y_", s), y))
            curve.append(QPointF(x, y));
    };
    // The writer's grid, so that the reader meets the keys the writer made.
    DataCalculations::forEachGridPoint(templateSMin, sMax, 1, appendPoint);
    file.endGroup();

    return readSucceeded(file, path) && !curve.isEmpty();
}

// ---------------------------------------------------------------- fitting sequences

bool ParameterFileAccess::writeAutoFitSequence(AutoFitSequence* sequence, QString path, DataStorage* storage)
{
    if (!hasGroupNames(storage, sequenceRowCount))
        return false;
    const QString noBound = tr("kein");

    // Sequences live in the program's own folder, which is made when it is missing.
    return INIFileAccess::replaceIniFile(path, true, [&](QSettings& file) {
        writeCommentGroup(file);
        file.beginGroup(QStringLiteral("general-properties"));
        file.setValue(QStringLiteral("numberOfSteps"), int(sequence->numberOfSteps));
        file.setValue(QStringLiteral("sequenceName"), sequence->name);
        file.endGroup();

        for (int i = 1; i <= sequence->numberOfSteps; ++i) {
            const AutoFitStep step = sequence->steps.value(i - 1);
            file.beginGroup(stepGroup(i, QStringLiteral("properties")));
            file.setValue(QStringLiteral("name"), step.name);
            file.setValue(QStringLiteral("useStep"), step.useStep);
            file.endGroup();

            for (int j = 0; j < FitParameter::Count; ++j) {
                const AutoFitStepEntry& entry = step.entries[j];
                const int row = FitParameter::toModelParameter(j);
                file.beginGroup(stepGroup(i, storage->parameterNames[row].first));
                file.setValue(QStringLiteral("autoFit"), entry.autoFit);
                file.setValue(QStringLiteral("min"),
                              entry.minActive ? QVariant(entry.min) : QVariant(noBound));
                file.setValue(QStringLiteral("max"),
                              entry.maxActive ? QVariant(entry.max) : QVariant(noBound));
                file.endGroup();
            }

            file.beginGroup(stepGroup(i, QStringLiteral("additionalConditions")));
            file.setValue(QStringLiteral("numberOfAdditionalConditions"), step.additionalConditions.size());
            for (int k = 1; k <= step.additionalConditions.size(); ++k)
                file.setValue(QStringLiteral("additionalCondition") + QString::number(k),
                              step.additionalConditions[k - 1]);
            file.endGroup();
        }
    });
}

bool ParameterFileAccess::readAutoFitSequence(AutoFitSequence* sequence, QString path, DataStorage* storage)
{
    if (!hasGroupNames(storage, sequenceRowCount) || !AuxiliaryMethods::isReadablePath(path))
        return false;
    const std::unique_ptr<QSettings> opened = INIFileAccess::openForReading(path);
    QSettings& file = *opened;

    file.beginGroup(QStringLiteral("general-properties"));
    // Read as a 64-bit number: as an int, 4294967297 would keep only its low bits
    // and pass the range check as 1.
    qlonglong stepCount = sequence->numberOfSteps;
    if (take(file, QStringLiteral("numberOfSteps"), stepCount)) {
        if (stepCount < 0 || stepCount > ParameterFileAccess::mostStepsInASequence)
            return false;
        sequence->numberOfSteps = static_cast<qint16>(stepCount);
    }
    take(file, QStringLiteral("sequenceName"), sequence->name);
    file.endGroup();

    for (int i = 1; i <= sequence->numberOfSteps; ++i) {
        AutoFitStep step;
        file.beginGroup(stepGroup(i, QStringLiteral("properties")));
        take(file, QStringLiteral("name"), step.name);
        take(file, QStringLiteral("useStep"), step.useStep);
        file.endGroup();

        for (int j = 0; j < FitParameter::Count; ++j) {
            AutoFitStepEntry& entry = step.entries[j];
            const int row = FitParameter::toModelParameter(j);
            file.beginGroup(stepGroup(i, storage->parameterNames[row].first));
            take(file, QStringLiteral("autoFit"), entry.autoFit);
            readBound(file, QStringLiteral("min"), storage->parameters->get(row, ParameterComponent::min),
                      entry.min, entry.minActive);
            readBound(file, QStringLiteral("max"), storage->parameters->get(row, ParameterComponent::max),
                      entry.max, entry.maxActive);
            file.endGroup();
        }

        file.beginGroup(stepGroup(i, QStringLiteral("additionalConditions")));
        int conditionCount = 0;
        if (take(file, QStringLiteral("numberOfAdditionalConditions"), conditionCount) &&
            conditionCount > 0) {
            // Condition k is "additionalCondition" + k for k = 1 .. count; a missing one
            // is skipped. Only the keys the file holds are visited, so a count far
            // beyond them costs nothing.
            const QString prefix = QStringLiteral("additionalCondition");
            QMap<int, QString> conditions;
            for (const QString& key : file.childKeys()) {
                if (!key.startsWith(prefix))
                    continue;
                bool isNumber = false;
                const int k = key.mid(prefix.size()).toInt(&isNumber);
                if (!isNumber || k < 1 || k > conditionCount || key != prefix + QString::number(k))
                    continue;
                QString condition;
                if (take(file, key, condition))
                    conditions.insert(k, condition);
            }
            for (const QString& condition : conditions)
                step.additionalConditions.append(condition);
        }
        file.endGroup();

        sequence->steps.append(step);
    }

    return readSucceeded(file, path);
}

QString ParameterFileAccess::readAutoFitSequenceName(QString path)
{
    QString name;
    if (!AuxiliaryMethods::isReadablePath(path))
        return name;
    const std::unique_ptr<QSettings> opened = INIFileAccess::openForReading(path);
    QSettings& file = *opened;
    file.beginGroup(QStringLiteral("general-properties"));
    take(file, QStringLiteral("sequenceName"), name);
    file.endGroup();
    return name;
}
