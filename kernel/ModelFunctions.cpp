#include "ModelFunctions.h"

#include "Evaluator.h"

#include "DataCalculations.h"
#include "ScatteringModel.h"

namespace kernel
{
ModelFunctions::ModelFunctions(const QString& dataFolder) : model(new ScatteringModel(dataFolder)) {}

ModelFunctions::~ModelFunctions() = default;

void ModelFunctions::addTo(Evaluator* evaluator) const
{
    const ScatteringModel* m = model.get();
    evaluator->addNativeFunction("ModelPolarisation", 2, [m](const double* a) { return m->polarisation(a[0], a[1]); });
    evaluator->addNativeFunction("ModelCoherent", 18, [m](const double* a) {
        return m->coherentIntensity(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12],
                                    a[13], a[14], a[15], a[16], a[17]);
    });
    evaluator->addNativeFunction("ModelIncoherentCarbon", 1, [m](const double* a) { return m->incoherentCarbon(a[0]); });
    evaluator->addNativeFunction("ModelBreitDirac", 2, [m](const double* a) { return m->breitDiracFactor(a[0], a[1]); });
    evaluator->addNativeFunction("ModelMonochromator", 3,
                                 [m](const double* a) { return m->monochromatorQ(a[0], a[1], a[2]); });
    evaluator->addNativeFunction("ModelAbsorption", 3, [](const double* a) {
        return DataCalculations::absorptionFactor(a[0], a[1], a[2]);
    });
    // The kernel's argument order (lambda, R, delta, l, s) to the program's (r, alpha, L, lambda, s).
    evaluator->addNativeFunction("ModelFixedSlitRatio", 5, [](const double* a) {
        return DataCalculations::fixedSlitLengthRatio(a[1], a[2], a[3], a[0], a[4]);
    });
}
} // namespace kernel
