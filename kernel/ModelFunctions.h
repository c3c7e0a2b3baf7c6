#ifndef MODELFUNCTIONS_H
#define MODELFUNCTIONS_H

#include <QString>

#include <memory>

class ScatteringModel;

namespace kernel {
class Evaluator;

// The model functions of the kernel as native built-ins on the program's own
// ScatteringModel and instrument factors, so that a fit sees exactly the model the
// program draws. The kernel definitions file builds Ifit from them. The
// interference terms are built-ins of their own so that a fit, which changes one
// parameter at a time, recomputes only the terms that parameter enters.
//
//   ModelPolarisation[s, lambda]                          polarisation factor
//   ModelStackTerm[mu, Nm, a3min, da3, sig3, u3, eta, lcc, q, s]   interference of the stacks (00l)
//   ModelLayerTerm[nu, lm, lcc, sig1, q, s, lambda]       interference of the layers (hk)
//   ModelFormFactorC[s], ModelFormFactorCAnisotropic[dan, s], ModelFormFactorN[s], ModelFormFactorO[s]
//   ModelIncoherentCarbon[s]                              incoherent scattering of carbon (table)
//   ModelBreitDirac[s, lambda]                            Breit-Dirac recoil factor
//   ModelMonochromator[b, s, lambda]                      factor of the secondary monochromator
//   ModelAbsorption[twoTheta, d, mue]                     absorption factor of a flat sample
//   ModelFixedSlitRatio[lambda, R, delta, l, s]           ratio of irradiated lengths (fixed slit)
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
