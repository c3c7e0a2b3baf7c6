#include "ShippedTemplates.h"

#include "DataCalculations.h"
#include "DataStorage.h"
#include "ModelParameter.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "Wavelength.h"

#include <algorithm>

namespace {
const double copperKAlpha = 1.5418; // Å

// The rows a template holds: cno .. mue_ab.
const int templateRows = ModelParameter::p;

struct Carbon
{
    const char* name; // German / English, in the plain letters of the program's lists
    // Values in ModelParameter order: cno mu beta a3 da3 sig3 u3 eta nu alpha sig1 lcc
    // q cN cO dan k const1 const2 g mue_ab. Layers per stack are mu/beta, the mean
    // layer size nu/alpha (Å), the smallest layer distance a3 - da3.
    double values[templateRows];
};

// The sources of every number are in data/templates/README.md.
// clang-format off
const Carbon carbons[DataStorage::TemplateCount] = {
    //   cno      mu  beta     a3       da3   sig3     u3       eta   nu  alpha    sig1     lcc      q        cN    cO    dan  k       const1 const2 g  mue_ab
    // 1: fitted to the measured crystalline carbon corrected by "+Dz" (tools/fit_graphite_template.cpp),
    // layer distances held at graphite's; mue_ab is the one that correction found.
    {"Graphit/graphite",
     {0,       10,  0.23513, 3.36,    0.006, 0.018,  0.08857, 1,    20, 0.05549, 0.02742, 1.41958, 0.1725,  0,    0,    0,   56.547, 0,     0, 0, 4.04}},
    // 2: graphitisable carbon (coke) after about 1300 °C: 8 layers of 45 Å at 3.45 Å.
    {"Koks/soft carbon",
     {0.10,    5,   0.625,   3.45,    0.08, 0.08,    0.06,    0.95, 8,  0.178,   0.04,    1.42,    0.1,     0,    0,    0,   1000,   0,     0, 0, 4.6}},
    // 3: non-graphitisable carbon (sugar or cellulose char, 1000-1300 °C): 2.8 layers
    // of 30 Å at 3.75 Å, a broad 002 near 23.7° 2θ.
    {"Hartkohlenstoff/hard carbon",
     {0.20,    2.5, 0.893,   3.75,    0.35, 0.30,    0.08,    0.85, 6,  0.2,     0.06,    1.42,    0.05,    0,    0,    0,   1000,   0,     0, 0, 3.0}},
    // 4: glassy carbon made at 2200-2500 °C: 9 layers of 55 Å at 3.48 Å, isotropic.
    {"Glascarbon/glassy carbon",
     {0.05,    4,   0.444,   3.48,    0.12, 0.12,    0.07,    0.9,  8,  0.145,   0.04,    1.42,    0,       0,    0,    0,   1000,   0,     0, 0, 6.7}},
    // 5: furnace carbon black: 4 layers of 22 Å at 3.57 Å.
    {"Russ/carbon black",
     {0.15,    3,   0.75,    3.57,    0.20, 0.15,    0.08,    0.9,  5,  0.227,   0.06,    1.42,    0,       0,    0,    0,   1000,   0,     0, 0, 1.8}},
    // 6: activated carbon: mostly single layers and pairs (1.8 layers) of 18 Å at
    // 3.85 Å, much disordered carbon, a little oxygen.
    {"Aktivkohle/activated carbon",
     {0.30,    1.5, 0.833,   3.85,    0.45, 0.40,    0.10,    0.7,  4,  0.222,   0.08,    1.42,    0,       0,    0.03, 0,   1000,   0,     0, 0, 2.3}},
    // 7: nitrogen-doped carbon (polymer or melamine char, 800-900 °C): 3 layers of
    // 18 Å at 3.60 Å, 8 % nitrogen, 3 % oxygen.
    {"N-dotiert/N-doped carbon",
     {0.15,    2.5, 0.833,   3.60,    0.22, 0.20,    0.08,    0.85, 5,  0.278,   0.07,    1.415,   0,       0.08, 0.03, 0,   1000,   0,     0, 0, 4.6}},
    // 8: oxygen-rich carbon (reduced graphene oxide, low-temperature char): 3 layers
    // of 25 Å at 3.80 Å lying rather flat, 12 % oxygen.
    {"O-reich/O-rich carbon",
     {0.15,    2,   0.667,   3.80,    0.40, 0.35,    0.10,    0.8,  5,  0.2,     0.07,    1.42,    0.15,    0,    0.12, 0,   1000,   0,     0, 0, 3.0}},
};
// clang-format on
} // namespace

bool ShippedTemplates::write(const QString& appDir, const QString& outDir, QString* error)
{
    DataStorage storage(appDir, nullptr);
    if (!storage.loadParameterNames()) {
        *error =
            QStringLiteral("the parameter names cannot be read from ") + appDir + QStringLiteral("/data");
        return false;
    }
    DataCalculations calculations(appDir + QStringLiteral("/data"), nullptr);
    ParameterFileAccess files(&calculations, nullptr);
    ProgramParameterSet* measurement = storage.programParameters;
    measurement->setWavelength(new Wavelength(QStringLiteral("Cu Ka"), copperKAlpha));
    measurement->setDefaults(true);
    measurement->useA = false;
    measurement->useGradient = false;

    for (int i = 0; i < DataStorage::TemplateCount; ++i) {
        ParameterSet* table = storage.parameters;
        if (!storage.loadDefaultParameterValues(table)) {
            *error = QStringLiteral("the default values cannot be read");
            return false;
        }
        // Each value stands inside its slider's range: the shipped bounds are
        // widened where a carbon lies beyond them.
        for (int row = 0; row < templateRows; ++row) {
            const double value = carbons[i].values[row];
            table->set(row, ParameterComponent::val, value, false);
            table->set(row, ParameterComponent::min,
                       std::min(table->get(row, ParameterComponent::min), value), false);
            table->set(row, ParameterComponent::max,
                       std::max(table->get(row, ParameterComponent::max), value), false);
        }
        const QString path = outDir + QLatin1Char('/') + QString::number(i + 1) + QStringLiteral(".tpl");
        if (!files.writeTemplate(path, QString::fromLatin1(carbons[i].name), &storage)) {
            *error = QStringLiteral("cannot write ") + path;
            return false;
        }
    }
    return true;
}
