/*
 * Holds the fit's program state and owns its wavelength object; setDefaults resets geometry,
 * options and formats, and optionally the plot range, which depends on the current wavelength.
 */
#include "ProgramParameterSet.h"

#include "Wavelength.h"

#include <cmath>

namespace
{
// 2 sin 70°: s = 2 sin θ / λ at 2θ = 140°, the largest angle a diffractometer usually reaches.
const double twoSin70Degrees = 1.8793852415718166;
} // namespace

ProgramParameterSet::ProgramParameterSet(QWidget* dialogParent, QObject* parent)
    : QObject(parent), dialogParent(dialogParent)
{
}

ProgramParameterSet::~ProgramParameterSet()
{
    delete wavelength;
}

void ProgramParameterSet::setWavelength(Wavelength* newWavelength)
{
    // The same pointer passed again must not be deleted, or the stored pointer would dangle.
    if (newWavelength == wavelength)
        return;
    delete wavelength;
    wavelength = newWavelength;
}

double ProgramParameterSet::defaultPlotMaxX(double lambda)
{
    // E.g. λ 1.5406 Å gives 1.2199, cut to 1.2; flooring keeps the end at or below 2θ = 140°.
    return std::floor(twoSin70Degrees / lambda * 10) / 10;
}

void ProgramParameterSet::setDefaults(bool withPlotRange)
{
    if (withPlotRange) {
        plotMinX = 0.01;
        // Reads wavelength, so one must be set before this branch runs.
        plotMaxX = defaultPlotMaxX(wavelength->value);
        plotMinY = 3.0;
        plotMaxY = 5.0;
        autoscaleYAxis = true;
    }
    diffractometerRadius = 24.0;
    sampleThickness = 0.1;
    passBand = 0.002;
    divergenceAngle = 0.5;
    irradiatedLength = 0.7;
    useQ = false;
    useA = false;
    useGradient = false;
    useCorrAutoColl = false;
    corrPosition = false;
    corrPositionMethod = PositionCorrectionMethod::Dz;
    corrIntensity = false;
    corrIntensityMethod = IntensityCorrectionMethod::LambertBeer;
    XFormat = RawXFormat::TwoTheta;
    YFormat = RawYFormat::Linear;
    thinningFactor = 10;
    devInterpolation = false;
    devFollowChanges = false;
}
