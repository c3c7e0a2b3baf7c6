#ifndef FITSNAPSHOT_H
#define FITSNAPSHOT_H

#include "ModelParameter.h"
#include "Wavelength.h"

#include <QString>

class DataStorage;
class SettingsStorage;

// Everything a fit file reader may write into the document and the settings
// owner, taken before a read so that a read that fails part-way can be undone:
// the parameter table, the measurement settings with their wavelength, the show
// and remembered flags, the row scroll position and the two file paths.
class FitSnapshot
{
public:
    FitSnapshot(const DataStorage* storage, const SettingsStorage* settings);

    // Writes the taken state back.
    void restore(DataStorage* storage, SettingsStorage* settings) const;

private:
    double parameterValues[ModelParameter::Count][ParameterComponent::Count];
    Wavelength wavelength;
    double plotMinX, plotMaxX, plotMinY, plotMaxY;
    bool autoscaleYAxis;
    double diffractometerRadius, sampleThickness, passBand, divergenceAngle, irradiatedLength;
    bool useQ, useA, useGradient, useCorrAutoColl, corrPosition, corrIntensity;
    int corrPositionMethod, corrIntensityMethod, XFormat, YFormat, thinningFactor;
    bool devInterpolation, devFollowChanges;
    bool drawData, drawFit, drawDev, reCheckDeviation, reCheckA, reCheckIntensity;
    int scrollBarControls;
    QString parameterFilePath, measurementFilePath;
};

#endif
