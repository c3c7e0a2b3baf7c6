#ifndef GAMMAFUNCTION_H
#define GAMMAFUNCTION_H

// ln Gamma, ln n! and 1 / Gamma for real arguments, free of shared state (unlike the C library's
// lgamma, which writes the global signgam), so several threads may call them at once.
class GammaFunction
{
public:
    // ln Gamma(x) for x > 0; NaN for x <= 0 or NaN.
    static double logGamma(double x);
    // ln n!, 0 for n <= 1.
    static double logFactorial(int n);
    // 1 / Gamma(x) for every real x: zero at the poles x = 0, -1, -2, ...
    static double reciprocalGamma(double x);
    // ln |Gamma(x)| and the sign of Gamma(x) for real x that is not a pole (NaN at the poles).
    static double logAbsGamma(double x);
    static double gammaSign(double x);
};

#endif
