#include "ScatteringModel.h"

#include "GammaFunction.h"
#include "Hypergeometric2F1.h"

#include "AuxiliaryMethods.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {
using Complex = std::complex<double>;

const double pi = 3.141592653589793;
const double twoPi = 6.283185307179586;
const double twoPiSquared = 19.739208802178716;  // 2 pi^2
const double fourPiSquared = 39.47841760435743;  // 4 pi^2
const double piSquared = 9.869604401089358;      // pi^2
const double threeRootThree = 5.196152422706632; // 3 sqrt(3): twice the graphene unit cell area over lcc^2

// Compton wavelength shift per unit sin^2(theta) in the Breit-Dirac factor, in Å (2 h / (m c)).
const double comptonShift = 0.0485;

// Atomic form factor of carbon as a sum of Gaussians in s:
// f(s) = a1 exp(-b1 s^2) + c + a2 exp(-b2 s^2) + a3 exp(-b3 s^2 / 4); the anisotropy dan widens the last one.
const double carbonA1 = 1.05075, carbonB1 = 2.43905;
const double carbonA2 = 1.56165, carbonB2 = 0.164166;
const double carbonA3 = 3.09995, carbonB3 = 28.0;
const double carbonConstant = 0.289677;

// Empirical constants of the secondary-monochromator factor (the part of the Compton band that the
// monochromator's pass-band b lets through): the width s0 in 1/Å of the band's s dependence, the divisor
// of lambda^2 and the coefficients of the band's shift and of its spread.
const double monochromatorS0 = 0.53;
const double monochromatorLambdaDivisor = 137.0;
const double monochromatorShift = 3.05;
const double monochromatorSpreadS2 = 0.012125;
const double monochromatorSpreadS4 = 0.0015;

// Lines of text before the points of a model table.
const int tableHeaderLines = 4;

// Up to this wavelength (Å) the layer term sums every (hk) with 1 <= h <= 7, 0 <= k <= h; above it the
// fixed list below.
const double allReflectionsLambda = 0.5;
const int allReflectionsMaxH = 7;

// The most terms a reflection's profile is summed over. nu is the shape of the layer-size distribution
// (relative width 1/sqrt(nu)); the user is warned above 20 already, and at 10000 the sizes are within 1 %.
// Beyond this the sum would take seconds per curve point and nu no longer fits a whole number, so such a
// profile has no value.
const int maxLayerTerms = 10000;

struct ReflectionGroup
{
    bool always;        // summed at every wavelength above 0.5 Å, also when lambda is not a number
    double lambdaLimit; // otherwise summed when lambda <= this limit
    int count;
    int hk[6][2];
};

// The fixed list of (hk) reflections for lambda above 0.5 Å: a group is summed when the wavelength can
// reach it at all.
const ReflectionGroup reflectionGroups[] = {
    {true, 0.0, 5, {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}}},
    {false, 1.25, 3, {{2, 2}, {3, 1}, {4, 0}}},
    {false, 1.0, 3, {{3, 2}, {4, 1}, {5, 0}}},
    {false, 0.75, 6, {{3, 3}, {4, 2}, {5, 1}, {6, 0}, {4, 3}, {5, 2}}},
};

// Complex power z^p with real p: the real power for z real and positive, otherwise exp(p Log z).
Complex complexPower(Complex z, double p)
{
    if (z.imag() == 0.0 && z.real() > 0.0)
        return Complex(std::pow(z.real(), p), 0.0);
    return std::exp(p * std::log(z));
}
} // namespace

ScatteringModel::ScatteringModel(QString dataFolder)
    : incoherentCarbonTable(readTable(dataFolder + "/IIcomC.txt")),
      formFactorNTable(readTable(dataFolder + "/fN.txt")), formFactorOTable(readTable(dataFolder + "/fO.txt"))
{
}

CubicSpline ScatteringModel::readTable(const QString& path)
{
    std::vector<double> x;
    std::vector<double> y;
    QFile file(path);
    if (!AuxiliaryMethods::openForReading(file)) {
        qWarning("Model table %s cannot be read (%s); its values are not available.", qPrintable(path),
                 file.error() == QFile::NoError ? "not a regular file" : qPrintable(file.errorString()));
        return CubicSpline();
    }
    QTextStream in(&file);
    in.setCodec(AuxiliaryMethods::textFileCodec());
    for (int i = 0; i < tableHeaderLines && !in.atEnd(); ++i)
        in.readLine();
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(';', Qt::SkipEmptyParts);
        // A blank line (often the last one of an edited file) is no point; it would otherwise become
        // (0, 0) and break the ascending order of the whole table.
        if (parts.isEmpty())
            continue;
        // A part that does not convert counts as 0, as does a missing y.
        x.push_back(parts.size() > 0 ? parts[0].toDouble() : 0.0);
        y.push_back(parts.size() > 1 ? parts[1].toDouble() : 0.0);
    }
    const char* problem = CubicSpline::problemWith(x, y);
    if (*problem != '\0') {
        qWarning("Model table %s is not usable (%s); its values are not available.", qPrintable(path),
                 problem);
        return CubicSpline();
    }
    return CubicSpline(std::move(x), std::move(y));
}

double ScatteringModel::totalIntensity(bool useQ, double b, double k, double cno, double mu,
                                       double muOverBeta, double a3min, double da3, double sig3, double u3,
                                       double eta, double nu, double nuOverAlpha, double lcc, double sig1,
                                       double q, double cN, double cO, double dan, double s,
                                       double lambda) const
{
    const double polarisationFactor = polarisation(s, lambda);
    const double coherent = coherentIntensity(cno, mu, muOverBeta, a3min, da3, sig3, u3, eta, nu, nuOverAlpha,
                                              lcc, sig1, q, cN, cO, dan, s, lambda);
    const double incoherent = incoherentIntensity(useQ, b, s, lambda);
    return (incoherent + coherent) * (polarisationFactor * k);
}

double ScatteringModel::coherentIntensity(double cno, double mu, double muOverBeta, double a3min, double da3,
                                          double sig3, double u3, double eta, double nu, double nuOverAlpha,
                                          double lcc, double sig1, double q, double cN, double cO, double dan,
                                          double s, double lambda) const
{
    const double fCan = formFactorCAnisotropic(dan, s);
    const double stacks = stackTerm(mu, muOverBeta, a3min, da3, sig3, u3, eta, lcc, q, s);
    const double fC = formFactorC(s);
    const double layers = layerTerm(nu, nuOverAlpha, lcc, sig1, q, s, lambda);
    const double fN = formFactorN(s);
    const double fO = formFactorO(s);
    return (1.0 - cno) * (stacks * fCan * fCan + layers * fC * fC) + cno * fC * fC + cN * fN * fN +
           cO * fO * fO;
}

double ScatteringModel::incoherentIntensity(bool useQ, double b, double s, double lambda) const
{
    double result = incoherentCarbon(s) * breitDiracFactor(s, lambda) * 1.0 /
                    (1.0 + comptonShift * 3.0 * 0.125 * lambda * s * s);
    if (useQ)
        result *= monochromatorQ(b, s, lambda);
    return result;
}

double ScatteringModel::polarisation(double s, double lambda) const
{
    const double theta = std::asin(s * lambda * 0.5);
    const double cosTwoTheta = std::cos(2.0 * theta);
    return (1.0 + cosTwoTheta * cosTwoTheta) * 0.5;
}

double ScatteringModel::formFactorC(double s) const
{
    const double s2 = s * s;
    return carbonA1 * std::exp(-carbonB1 * s2) + carbonConstant + carbonA2 * std::exp(-carbonB2 * s2) +
           carbonA3 * std::exp(-carbonB3 * s2 * 0.25);
}

double ScatteringModel::formFactorCAnisotropic(double dan, double s) const
{
    const double s2 = s * s;
    return carbonA1 * std::exp(-carbonB1 * s2) + carbonConstant + carbonA2 * std::exp(-carbonB2 * s2) +
           carbonA3 * std::exp((-carbonB3 - dan) * s2 * 0.25);
}

double ScatteringModel::formFactorN(double s) const
{
    return formFactorNTable.value(s);
}

double ScatteringModel::formFactorO(double s) const
{
    return formFactorOTable.value(s);
}

double ScatteringModel::incoherentCarbon(double s) const
{
    return incoherentCarbonTable.value(s);
}

double ScatteringModel::breitDiracFactor(double s, double lambda) const
{
    return std::pow(lambda / (lambda + comptonShift * 0.25 * lambda * lambda * s * s), 3.0);
}

double ScatteringModel::monochromatorQ(double b, double s, double lambda) const
{
    const double s2 = s * s;
    const double e = s * (lambda * lambda / monochromatorLambdaDivisor) *
                     (monochromatorShift * s2 / (s2 + monochromatorS0 * monochromatorS0));
    const double d = monochromatorQTerm(s, lambda);
    return (1.0 / (1.0 + e / b)) / (1.0 + piSquared * d * d / ((b + e) * (b + e)));
}

double ScatteringModel::monochromatorQTerm(double s, double lambda) const
{
    const double s2 = s * s;
    const double denominator = s2 + monochromatorS0 * monochromatorS0;
    return (monochromatorSpreadS2 * s2 -
            monochromatorSpreadS4 * std::pow(s, 4.0) / (denominator * denominator)) *
           lambda * lambda;
}

// ---------------------------------------------------------------------------------------------------
// Stacks of layers

double ScatteringModel::stackTerm(double mu, double r, double a3min, double da3, double sig3, double u3,
                                  double eta, double lcc, double q, double s) const
{
    const double orientation = (q == 0.0) ? 2.0 / pi : 2.0 * stackTermFactor(q) / pi;
    const double n0 = orientation / (s * s) / (threeRootThree * lcc * lcc);
    const double damping = eta * std::exp(u3 * u3 * -fourPiSquared * s * s); // Debye-Waller and uniformity
    const double z = stackSum(mu, r, a3min, da3, sig3, s);
    return n0 * (1.0 + damping * (z - 1.0));
}

double ScatteringModel::stackTermFactor(double q)
{
    const double t = std::sqrt(q);
    return (1.0 + q) * t / (std::atanh(t) * (1.0 - q) * (1.0 - q));
}

double ScatteringModel::stackSum(double mu, double r, double a3min, double da3, double sig3, double s) const
{
    const Complex g = stackComplexA(a3min, da3, sig3, s);
    const Complex h = stackComplexB(mu, r, a3min, da3, sig3, s);
    const Complex k = (1.0 - g) * (1.0 - g);
    const Complex m = (1.0 - h) * (g + g);
    const Complex r1 = (m / r) / k;
    const Complex r2 = (1.0 + g) / (1.0 - g);
    const double p = r2.real() - r1.real();
    return p - stackPhaseTerm(mu, r, a3min, da3, s);
}

// Characteristic function at 2 pi s of the layer distance a3min + (gamma-distributed excess with mean da3
// and standard deviation sig3).
Complex ScatteringModel::stackComplexA(double a3min, double da3, double sig3, double s) const
{
    const Complex base(1.0, -twoPi * sig3 * sig3 * s / da3);
    const Complex d = complexPower(base, da3 * da3 / (sig3 * sig3));
    const Complex u = std::exp(Complex(0.0, twoPi * a3min * s));
    return u / d;
}

// Mean of G^N over a gamma-distributed number of layers N with shape mu and mean r.
Complex ScatteringModel::stackComplexB(double mu, double r, double a3min, double da3, double sig3,
                                       double s) const
{
    const Complex logG = std::log(stackComplexA(a3min, da3, sig3, s));
    const Complex base(1.0 - r * logG.real() / mu, -(r * logG.imag() / mu));
    return complexPower(base, -mu);
}

double ScatteringModel::stackPhaseTerm(double mu, double r, double a3min, double da3, double s) const
{
    const double t = a3min + da3;
    const double x = t * twoPi * r * s / mu;
    const double w = std::pow(1.0 + fourPiSquared * t * t * r * r * s * s / (mu * mu), mu / 2.0);
    return (1.0 - std::cos(mu * std::atan(x)) / w) / (twoPiSquared * s * s * r * t * t);
}

// ---------------------------------------------------------------------------------------------------
// Layers

double ScatteringModel::layerTerm(double nu, double r, double lcc, double sig1, double q, double s,
                                  double lambda) const
{
    double sum = 0.0;
    if (lambda <= allReflectionsLambda) {
        for (int h = 1; h <= allReflectionsMaxH; ++h)
            for (int k = 0; k <= h; ++k)
                sum += layerReflectionWeighted(nu, r, lcc, sig1, h, k, q, s);
    } else {
        for (const ReflectionGroup& group : reflectionGroups) {
            if (!group.always && !(lambda <= group.lambdaLimit))
                continue;
            for (int i = 0; i < group.count; ++i) {
                const int h = group.hk[i][0];
                const int k = group.hk[i][1];
                sum += reflectionWeight(h, k) * layerReflection(nu, r, lcc, sig1, h, k, q, s);
            }
        }
    }
    return (1.0 / (lcc * lcc * threeRootThree)) * sum;
}

double ScatteringModel::layerReflectionWeighted(double nu, double r, double lcc, double sig1, int h, int k,
                                                double q, double s) const
{
    return layerReflection(nu, r, lcc, sig1, h, k, q, s) * reflectionWeight(h, k);
}

int ScatteringModel::reflectionWeight(int h, int k)
{
    const int multiplicity = (h == 0 && k == 0) ? 1 : (k == 0 || h == k) ? 6 : 12;
    const int structureFactor = ((h - k) % 3 == 0) ? 4 : 1;
    return structureFactor * multiplicity;
}

int ScatteringModel::layerTermCount(double nu)
{
    // Kept within whole numbers: no terms for nu not a number, one more than any sum takes above that.
    if (std::isnan(nu) || nu <= -maxLayerTerms)
        return 0;
    if (nu >= maxLayerTerms + 1)
        return maxLayerTerms + 1;
    const double lower = std::floor(nu);
    if (nu - lower == 0.5)
        return static_cast<int>(std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0);
    return static_cast<int>(std::floor(nu + 0.5));
}

// The profile of one (hk) reflection: F sum_(j=0)^(n-1) (n - j) Im(L_j) / j!, L_j the line-profile terms
// Gamma(j+1) A^j w^(-1-j) 2F1((j+1)/2, (j+2)/2; 1; -b^2/w^2) with b = 2 pi s_hk (see layerLineProfile).
//
// Each L_j / A^j is the Laplace transform at w of x^j J0(b x), which has the closed form
//     integral_0^inf x^j exp(-w x) J0(b x) dx = j! rho^(-(j+1)) P_j(w / rho),   rho = sqrt(w^2 + b^2),
// P_j the Legendre polynomial and rho on the principal branch (Re w > 0). So L_j / j! = A^j P_j(u) /
// rho^(j+1) with u = w / rho, and the whole sum follows from Bonnet's recurrence
//     (m + 1) P_(m+1)(u) = (2m + 1) u P_m(u) - m P_(m-1)(u),
// carried here on Q_m = (A / rho)^m P_m(u), which stays bounded by (A / Re w)^m, for every n.
double ScatteringModel::layerReflection(double nu, double r, double lcc, double sig1, int h, int k, double q,
                                        double s) const
{
    const int n = layerTermCount(nu);
    const double sHk = sHK(h, k, lcc);

    double orientation = 1.0;
    if (q != 0.0) {
        const double t = std::sqrt(q);
        const double a = std::atanh(t);
        if (sHk > s)
            orientation = t / a / (q + 1.0);
        else
            orientation = (t * (1.0 + q) / a) / ((1.0 - q) * (1.0 - q) + 4.0 * q * sHk * sHk / (s * s));
    }
    const double factor = orientation / nu / s;
    if (n <= 0)
        return 0.0 * factor;
    if (n > maxLayerTerms)
        return std::numeric_limits<double>::quiet_NaN();

    const double A = nu / r;
    const Complex w(twoPiSquared * sHk * sHk * sig1 * sig1 * 2.0 / 3.0 / lcc + A, s * -twoPi);
    const double b = twoPi * sHk;
    const Complex rho = std::sqrt(w * w + b * b);
    const Complex inverseRho = std::conj(rho) / std::norm(rho); // one division instead of three complex ones
    const Complex u = w * inverseRho;
    const Complex ratio = A * inverseRho;

    // Q_(m+1) = [(2m + 1) (A/rho) u Q_m - m (A/rho)^2 Q_(m-1)] / (m + 1), summed as S = sum (n - m) Q_m; the
    // profile is Im(S / rho). This is the model's innermost loop, so it is written out in real and
    // imaginary parts (the library's complex product checks every step for infinities, which costs more
    // than the product itself).
    const Complex step = ratio * u;
    const Complex ratioSquared = ratio * ratio;
    double previousRe = 0.0, previousIm = 0.0; // Q_(m-1)
    double currentRe = 1.0, currentIm = 0.0;   // Q_m, starting at m = 0
    double sumRe = 0.0, sumIm = 0.0;
    for (int m = 0; m < n; ++m) {
        sumRe += (n - m) * currentRe;
        sumIm += (n - m) * currentIm;
        const double inverse = 1.0 / (m + 1.0);
        const double c1 = 2.0 - inverse; // (2m + 1) / (m + 1)
        const double c2 = 1.0 - inverse; // m / (m + 1)
        const double nextRe = c1 * (step.real() * currentRe - step.imag() * currentIm) -
                              c2 * (ratioSquared.real() * previousRe - ratioSquared.imag() * previousIm);
        const double nextIm = c1 * (step.real() * currentIm + step.imag() * currentRe) -
                              c2 * (ratioSquared.real() * previousIm + ratioSquared.imag() * previousRe);
        previousRe = currentRe;
        previousIm = currentIm;
        currentRe = nextRe;
        currentIm = nextIm;
    }
    return factor * (Complex(sumRe, sumIm) * inverseRho).imag();
}

std::complex<double> ScatteringModel::layerLineProfile(double j, double nu, double r, double lcc, double sig1,
                                                       int h, int k, double s) const
{
    const double A = nu / r;
    const double sHk = sHK(h, k, lcc);
    const Complex w(twoPiSquared * sHk * sHk * sig1 * sig1 * 2.0 / 3.0 / lcc + A, s * -twoPi);
    const Complex z = Complex(-fourPiSquared * sHk * sHk, 0.0) / (w * w);
    const Complex hyp = hyp2F1((j + 1.0) * 0.5, (j + 2.0) * 0.5, 1.0, z);
    const double gamma = std::exp(GammaFunction::logGamma(j + 1.0));
    const Complex power = std::exp((-1.0 - j) * std::log(w));
    return hyp * (gamma * std::pow(A, j) * power);
}

double ScatteringModel::sHK(int h, int k, double lcc) const
{
    return 2.0 * std::sqrt(static_cast<double>(h * h + k * k + h * k)) / 3.0 / lcc;
}

std::complex<double> ScatteringModel::hyp2F1(double a, double b, double c, std::complex<double> z) const
{
    return Hypergeometric2F1::value(a, b, c, z);
}
