#ifndef SCATTERINGMODEL_H
#define SCATTERINGMODEL_H

#include "CubicSpline.h"

#include <QString>

#include <complex>

// The scattering intensity of a carbon material at one value of s = 2 sin(theta) / lambda (1/Å):
// graphene layer stacks (00l interference), the two-dimensional (hk) interference of the layers,
// disordered carbon, nitrogen and oxygen, the incoherent scattering of carbon, polarisation and scale.
//
// The three tables (incoherent scattering of carbon, form factors of nitrogen and oxygen) are read once
// by the constructor; afterwards the object never changes, so one object may be evaluated from several
// threads at once. Every evaluation works in double precision. A point without a finite value yields
// NaN (or infinity) as its result; nothing here ends the program.
class ScatteringModel
{
public:
    // Reads "<dataFolder>/IIcomC.txt", "<dataFolder>/fN.txt" and "<dataFolder>/fO.txt". A table that is
    // missing, has fewer than two points or x values that do not ascend is reported once on standard
    // error; its lookups then give NaN.
    explicit ScatteringModel(QString dataFolder);

    // The model intensity: (incoherent + coherent) x polarisation x k.
    // muOverBeta = mu / beta, a3min = a3 - da3 and nuOverAlpha = nu / alpha are formed by the caller.
    double totalIntensity(bool useQ, double b, double k, double cno, double mu, double muOverBeta,
                          double a3min, double da3, double sig3, double u3, double eta, double nu,
                          double nuOverAlpha, double lcc, double sig1, double q, double cN, double cO,
                          double dan, double s, double lambda) const;

    double coherentIntensity(double cno, double mu, double muOverBeta, double a3min, double da3, double sig3,
                             double u3, double eta, double nu, double nuOverAlpha, double lcc, double sig1,
                             double q, double cN, double cO, double dan, double s, double lambda) const;
    double incoherentIntensity(bool useQ, double b, double s, double lambda) const;
    double polarisation(double s, double lambda) const;

    // Atomic form factor of carbon (sum of Gaussians) and its anisotropic variant.
    double formFactorC(double s) const;
    double formFactorCAnisotropic(double dan, double s) const;

    // Table lookups: natural cubic spline through the table points, end cubics continued.
    double formFactorN(double s) const;
    double formFactorO(double s) const;
    double incoherentCarbon(double s) const;

    // Wavelength factors of the incoherent (Compton) scattering.
    double breitDiracFactor(double s, double lambda) const;
    double monochromatorQ(double b, double s, double lambda) const;
    double monochromatorQTerm(double s, double lambda) const;

    // Interference along the stacking direction (00l). r = mu / beta.
    double stackTerm(double mu, double r, double a3min, double da3, double sig3, double u3, double eta,
                     double lcc, double q, double s) const;
    double stackSum(double mu, double r, double a3min, double da3, double sig3, double s) const;
    std::complex<double> stackComplexA(double a3min, double da3, double sig3, double s) const;
    std::complex<double> stackComplexB(double mu, double r, double a3min, double da3, double sig3,
                                       double s) const;
    double stackPhaseTerm(double mu, double r, double a3min, double da3, double s) const;
    static double stackTermFactor(double q);

    // Two-dimensional (hk) interference of the layers. r = nu / alpha.
    double layerTerm(double nu, double r, double lcc, double sig1, double q, double s, double lambda) const;
    double layerReflectionWeighted(double nu, double r, double lcc, double sig1, int h, int k, double q,
                                   double s) const;
    double layerReflection(double nu, double r, double lcc, double sig1, int h, int k, double q,
                           double s) const;
    std::complex<double> layerLineProfile(double j, double nu, double r, double lcc, double sig1, int h,
                                          int k, double s) const;
    double sHK(int h, int k, double lcc) const;
    std::complex<double> hyp2F1(double a, double b, double c, std::complex<double> z) const;

    // Structure factor times multiplicity of the (hk) reflection.
    static int reflectionWeight(int h, int k);
    // nu as a whole number of layer-size terms: nearest integer, halves to the even neighbour. nu not a number
    // gives 0; beyond the most terms a profile is summed over (its value is then NaN) the count saturates.
    static int layerTermCount(double nu);

private:
    static CubicSpline readTable(const QString& path);

    CubicSpline incoherentCarbonTable;
    CubicSpline formFactorNTable;
    CubicSpline formFactorOTable;
};

#endif
