/*
 * Copies the document and settings state that a fit file read may change, and writes it back with
 * restore. The constructor and restore mirror each other: every field read in the constructor from
 * DataStorage, its ProgramParameterSet or SettingsStorage is written to the same place in restore.
 * A field added to one must therefore be added to the other. The snapshot holds plain values, not
 * pointers into the storage objects, so later changes to those objects do not reach it.
 */
#include "FitSnapshot.h"

#include "DataStorage.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "SettingsStorage.h"

#include <algorithm>

FitSnapshot::FitSnapshot(const DataStorage* storage, const SettingsStorage* settings)
{
    const auto& table = storage->parameters->values;
    // The parameter table is a two-dimensional array stored contiguously, so one flat copy of
    // ModelParameter::Count × ParameterComponent::Count doubles takes all of it; both arrays must
    // have the same dimensions.
    std::copy(&table[0][0], &table[0][0] + ModelParameter::Count * ParameterComponent::Count,
              &parameterValues[0][0]);
    const ProgramParameterSet* m = storage->programParameters;
    // The measurement's wavelength is a pointer that may be unset; in that case the member keeps
    // its default-constructed value.
    if (m->wavelength)
        wavelength = *m->wavelength;
    plotMinX = m->plotMinX;
    plotMaxX = m->plotMaxX;
    plotMinY = m->plotMinY;
    plotMaxY = m->plotMaxY;
    autoscaleYAxis = m->autoscaleYAxis;
    diffractometerRadius = m->diffractometerRadius;
    sampleThickness = m->sampleThickness;
    passBand = m->passBand;
    divergenceAngle = m->divergenceAngle;
    irradiatedLength = m->irradiatedLength;
    useQ = m->useQ;
    useA = m->useA;
    useGradient = m->useGradient;
    useCorrAutoColl = m->useCorrAutoColl;
    corrPosition = m->corrPosition;
    corrPositionMethod = m->corrPositionMethod;
    corrIntensity = m->corrIntensity;
    corrIntensityMethod = m->corrIntensityMethod;
    XFormat = m->XFormat;
    YFormat = m->YFormat;
    thinningFactor = m->thinningFactor;
    devInterpolation = m->devInterpolation;
    devFollowChanges = m->devFollowChanges;
    // Show flags and the remembered re-check flags come from the settings owner, not from the
    // document.
    drawData = settings->drawData;
    drawFit = settings->drawFit;
    drawDev = settings->drawDev;
    reCheckDeviation = settings->reCheck_buttonShowDeviation;
    reCheckA = settings->reCheck_optA;
    reCheckIntensity = settings->reCheck_optIntensity;
    scrollBarControls = settings->scrollBarControls;
    parameterFilePath = storage->parameterFilePath;
    measurementFilePath = storage->measurementFilePath;
}

void FitSnapshot::restore(DataStorage* storage, SettingsStorage* settings) const
{
    auto& table = storage->parameters->values;
    // The same flat copy as in the constructor, in the opposite direction.
    std::copy(&parameterValues[0][0],
              &parameterValues[0][0] + ModelParameter::Count * ParameterComponent::Count, &table[0][0]);
    ProgramParameterSet* m = storage->programParameters;
    // The stored wavelength goes back as a newly allocated Wavelength passed to setWavelength.
    // This also happens when the snapshot holds the default-constructed one.
    m->setWavelength(new Wavelength(wavelength));
    m->plotMinX = plotMinX;
    m->plotMaxX = plotMaxX;
    m->plotMinY = plotMinY;
    m->plotMaxY = plotMaxY;
    m->autoscaleYAxis = autoscaleYAxis;
    m->diffractometerRadius = diffractometerRadius;
    m->sampleThickness = sampleThickness;
    m->passBand = passBand;
    m->divergenceAngle = divergenceAngle;
    m->irradiatedLength = irradiatedLength;
    m->useQ = useQ;
    m->useA = useA;
    m->useGradient = useGradient;
    m->useCorrAutoColl = useCorrAutoColl;
    m->corrPosition = corrPosition;
    m->corrPositionMethod = corrPositionMethod;
    m->corrIntensity = corrIntensity;
    m->corrIntensityMethod = corrIntensityMethod;
    m->XFormat = XFormat;
    m->YFormat = YFormat;
    m->thinningFactor = thinningFactor;
    m->devInterpolation = devInterpolation;
    m->devFollowChanges = devFollowChanges;
    // These flags return to the settings owner, matching where the constructor read them.
    settings->drawData = drawData;
    settings->drawFit = drawFit;
    settings->drawDev = drawDev;
    settings->reCheck_buttonShowDeviation = reCheckDeviation;
    settings->reCheck_optA = reCheckA;
    settings->reCheck_optIntensity = reCheckIntensity;
    settings->scrollBarControls = scrollBarControls;
    storage->parameterFilePath = parameterFilePath;
    storage->measurementFilePath = measurementFilePath;
}
