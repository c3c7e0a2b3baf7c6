/*
 * Holds one fit's data: the helpers, the parameter tables and the curves. Its forwarding methods
 * pass the object's own fields (appDir, rawData, measurementFilePath, wavelengths, the curves) to
 * DataFileAccess and INIFileAccess. The constructor reads no file. loadParameterNames must succeed
 * before loadDefaultParameterValues, which refuses a name list shorter than the parameter count.
 */
#include "DataStorage.h"

#include "INIFileAccess.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"

DataStorage::DataStorage(QString appDir, QWidget* dialogParent, QObject* parent)
    : QObject(parent), appDir(std::move(appDir)), dialogParent(dialogParent)
{
    dataFileAccess = new DataFileAccess(dialogParent);
    iniFileAccess = new INIFileAccess(dialogParent);
    programParameters = new ProgramParameterSet(dialogParent);
    parameters = new ParameterSet(dialogParent);
    autoFitValues = nullptr;
    // Both start as aliases of the main table, which is why the destructor never deletes them.
    fitCurveParameters = parameters;
    deviationParameters = parameters;
    // Filled in ParameterComponent order, so componentKeys[c] is the key of component c, as the
    // INI readers index it.
    for (int component = 0; component < ParameterComponent::Count; ++component)
        componentKeys.append(QString::fromLatin1(ParameterComponent::key(component)));
    // 0 means no template has been chosen yet.
    chosenTemplate = 0;
}

DataStorage::~DataStorage()
{
    // fitCurveParameters and deviationParameters point either to the main
    // table or to a copy owned by the automatic-fitting window: neither is ours to delete.
    delete autoFitValues;
    delete parameters;
    delete programParameters;
    delete iniFileAccess;
    delete dataFileAccess;
}

bool DataStorage::loadParameterNames()
{
    return dataFileAccess->loadParameterNames(appDir, parameterNames);
}

bool DataStorage::loadAutoFitParameterNames()
{
    return dataFileAccess->loadAutoFitParameterNames(appDir, autoFitParameterNames);
}

bool DataStorage::loadDefaultParameterValues(ParameterSet* target)
{
    // target is dereferenced, so it must not be null; the result is false unless parameterNames
    // already holds at least one name per model parameter.
    return iniFileAccess->loadDefaultParameterValues(*target, appDir, parameterNames, componentKeys);
}

int DataStorage::openMeasurementFileDialog(QString dir)
{
    // A successful open fills rawData and measurementFilePath in place.
    return dataFileAccess->openMeasurementFileDialog(rawData, measurementFilePath, tr("Messwerte laden"),
                                                     tr("Messwerte"), dir);
}

bool DataStorage::readMeasurementFile()
{
    return dataFileAccess->readMeasurementFile(rawData, measurementFilePath);
}

int DataStorage::saveCurveXYFileDialog(int kind, QString dir, QWidget* parent)
{
    // A kind outside CurveKind opens no dialog and reports Failed.
    switch (kind) {
    case CurveKind::Measured:
        return dataFileAccess->saveXYFileDialog(
            measuredCurve, tr("aktuelle Messkurve als X-Y-Datei speichern"), dir, parent);
    case CurveKind::Fit:
        return dataFileAccess->saveXYFileDialog(
            fitCurve, tr("aktuelle Anpassungskurve als X-Y-Datei speichern"), dir, parent);
    case CurveKind::Deviation:
        return dataFileAccess->saveXYFileDialog(
            deviationCurve, tr("aktuelle Fehlerkurve als X-Y-Datei speichern"), dir, parent);
    default:
        return FileDialogResult::Failed;
    }
}

bool DataStorage::savePlotImageDialog(QPixmap image, QString caption, QString dir, QWidget* parent)
{
    return dataFileAccess->savePlotImageDialog(image, caption, dir, parent);
}

int DataStorage::loadWavelengths(bool standardOnly)
{
    return dataFileAccess->loadWavelengths(appDir, wavelengths, standardOnly);
}

void DataStorage::saveUserWavelengths(int selectedIndex)
{
    dataFileAccess->saveUserWavelengths(appDir, selectedIndex, wavelengths);
}
