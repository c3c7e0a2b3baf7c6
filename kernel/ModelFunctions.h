#ifndef MODELFUNCTIONS_H
#define MODELFUNCTIONS_H

#include <QString>

#include <memory>

class ScatteringModel;

namespace kernel
{
class Evaluator;

// The heavy model functions of the kernel as native built-ins on the program's own
// ScatteringModel and instrument factors, so that a fit sees exactly the model the
// program draws. The kernel definitions file builds Ifit from them.
//
//   ModelPolarisation[s, lambda]                   polarisation factor
//   ModelCoherent[cn, mu, Nm, a3min, da3, sig3, u3, eta, nu, lm, lcc, sig1, q, cN, cO, dan, s, lambda]
//                                                  coherent intensity per atom
//   ModelIncoherentCarbon[s]                        incoherent scattering of carbon (table)
//   ModelBreitDirac[s, lambda]                      Breit-Dirac recoil factor
//   ModelMonochromator[b, s, lambda]                factor of the secondary monochromator
//   ModelAbsorption[twoTheta, d, mue]               absorption factor of a flat sample
//   ModelFixedSlitRatio[lambda, R, delta, l, s]     ratio of irradiated length (fixed slit)
class ModelFunctions
{
public:
    explicit ModelFunctions(const QString& dataFolder);
    ~ModelFunctions();

    void addTo(Evaluator* evaluator) const;

private:
    std::unique_ptr<ScatteringModel> model;
};
} // namespace kernel

#endif
