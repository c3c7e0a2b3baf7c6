#ifndef PROGRAMPARAMETERSET_H
#define PROGRAMPARAMETERSET_H

#include <QObject>

class QWidget;
class Wavelength;

// Numbered choices stored in ProgramParameterSet and in parameter files.
namespace RawXFormat
{
enum { TwoTheta = 0, SPerNanometre = 1, SPerAngstrom = 2 };
}
namespace RawYFormat
{
enum { Linear = 0, Log10 = 1 };
}
namespace PositionCorrectionMethod
{
enum { Dz = 0, D2thtx = 1 };
}
namespace IntensityCorrectionMethod
{
enum { LambertBeer = 0, Pragmatic = 1 };
}

// The state of the current fit besides the parameter table: wavelength, plot
// range, measurement geometry, model options, corrections, raw-data formats,
// thinning and the deviation window's options. Saved in the parameter file.
class ProgramParameterSet : public QObject
{
    Q_OBJECT

public:
    explicit ProgramParameterSet(QWidget* dialogParent, QObject* parent = nullptr);
    ~ProgramParameterSet() override;

    // With withPlotRange the plot range too, which needs a current wavelength.
    void setDefaults(bool withPlotRange);
    // Takes ownership of the new wavelength and deletes the old one.
    void setWavelength(Wavelength* newWavelength);

    // The default upper end of the s axis at the given wavelength: the s of
    // 2θ = 140° (2 sin 70° / λ), cut down to one decimal.
    static double defaultPlotMaxX(double lambda);

    Wavelength* wavelength = nullptr;
    double plotMinX = 0.0;
    double plotMaxX = 0.0;
    double plotMinY = 0.0;
    double plotMaxY = 0.0;
    bool autoscaleYAxis = true;
    double diffractometerRadius = 0.0;
    double sampleThickness = 0.0;
    double passBand = 0.0;
    double divergenceAngle = 0.0;
    double irradiatedLength = 0.0;
    bool useQ = false;
    bool useA = false;
    bool useGradient = false;
    bool useCorrAutoColl = false;
    bool corrPosition = false;
    int corrPositionMethod = 0;
    bool corrIntensity = false;
    int corrIntensityMethod = 0;
    int XFormat = 0;
    int YFormat = 0;
    int thinningFactor = 10;
    bool devInterpolation = false;
    bool devFollowChanges = false;
    QWidget* dialogParent;
};

#endif
