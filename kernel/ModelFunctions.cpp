/*
 * Registers the program's scattering and instrument functions as native built-ins of an evaluator.
 * Each one is a lambda that unpacks a fixed number of arguments from an array and calls either
 * ScatteringModel or a static function of DataCalculations. The ScatteringModel is built once from
 * the data folder and owned here, while the lambdas hold only a raw pointer to it, so this object
 * must outlive every call of those built-ins. Every ScatteringModel function passes remember as
 * true; the two DataCalculations functions leave it at addNativeFunction's default.
 */
#include "ModelFunctions.h"

#include "Evaluator.h"

#include "DataCalculations.h"
#include "ScatteringModel.h"

namespace kernel {
ModelFunctions::ModelFunctions(const QString& dataFolder) : model(new ScatteringModel(dataFolder)) {}

ModelFunctions::~ModelFunctions() = default;

void ModelFunctions::addTo(Evaluator* evaluator) const
{
    // A raw pointer is captured so that the lambdas neither copy nor share the model; it stays
    // valid only as long as the unique_ptr of this object holds the model.
    const ScatteringModel* m = model.get();
    const bool remember = true;
    evaluator->addNativeFunction(
        "ModelPolarisation", 2, [m](const double* a) { return m->polarisation(a[0], a[1]); }, remember);
    evaluator->addNativeFunction(
        "ModelStackTerm", 10,
        [m](const double* a) {
            return m->stackTerm(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        },
        remember);
    // The layer term sums nu rounded to a whole number of terms.
    const std::vector<int> nu = {0};
    // The list {0} marks argument index 0, which is nu, as the whole-number argument of
    // ModelLayerTerm.
    evaluator->addNativeFunction(
        "ModelLayerTerm", 7,
        [m](const double* a) { return m->layerTerm(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }, remember, nu);
    evaluator->addNativeFunction(
        "ModelFormFactorC", 1, [m](const double* a) { return m->formFactorC(a[0]); }, remember);
    evaluator->addNativeFunction(
        "ModelFormFactorCAnisotropic", 2,
        [m](const double* a) { return m->formFactorCAnisotropic(a[0], a[1]); }, remember);
    evaluator->addNativeFunction(
        "ModelFormFactorN", 1, [m](const double* a) { return m->formFactorN(a[0]); }, remember);
    evaluator->addNativeFunction(
        "ModelFormFactorO", 1, [m](const double* a) { return m->formFactorO(a[0]); }, remember);
    evaluator->addNativeFunction(
        "ModelIncoherentCarbon", 1, [m](const double* a) { return m->incoherentCarbon(a[0]); }, remember);
    evaluator->addNativeFunction(
        "ModelBreitDirac", 2, [m](const double* a) { return m->breitDiracFactor(a[0], a[1]); }, remember);
    evaluator->addNativeFunction(
        "ModelMonochromator", 3, [m](const double* a) { return m->monochromatorQ(a[0], a[1], a[2]); },
        remember);
    // The lambda calls a static DataCalculations function, so it captures nothing and does not
    // depend on the model's lifetime.
    evaluator->addNativeFunction("ModelAbsorption", 3, [](const double* a) {
        return DataCalculations::absorptionFactor(a[0], a[1], a[2]);
    });
    // The kernel's argument order (lambda, R, delta, l, s) to the program's (r, alpha, L, lambda, s).
    evaluator->addNativeFunction("ModelFixedSlitRatio", 5, [](const double* a) {
        // a[1], a[2] and a[3] go first, the kernel's lambda a[0] goes fourth and s, a[4], goes
        // last; for example ModelFixedSlitRatio[1.54, R, delta, l, s] passes 1.54 as the fourth
        // argument.
        return DataCalculations::fixedSlitLengthRatio(a[1], a[2], a[3], a[0], a[4]);
    });
}
} // namespace kernel
