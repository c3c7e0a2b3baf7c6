// Writes the fitting sequences shipped in data/autofitsequences/ with the
// program's own sequence writer, so that they are exactly what the program
// would save. Built with the program (target make_autofit_sequences); run from
// the repository root:
//
//     build/bin/make_autofit_sequences . data/autofitsequences
//
// Every step has the slider bounds of the shipped default values, as the program
// builds "Standard / default" itself; the shipped "Standard / default" frees every
// parameter but const2, which repeats k and const1.
#include "AutoFitSequence.h"
#include "AutoFitSettings.h"
#include "DataStorage.h"
#include "ModelParameter.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
// The smallest layer distance a3 - da3 of a carbon: graphite's 3.354 Å, less a
// little for the spread of a fit. Below it the model describes no carbon.
const char* const smallestLayerDistance = "a3-da3>=3.35";

// Every parameter a scientist fits; const2 only repeats what k and const1 do
// (log10(k I + const1) + const2 = log10(k 10^const2 I + const1 10^const2)).
QVector<int> everythingButConst2()
{
    QVector<int> free;
    for (int p = 0; p < FitParameter::Count; ++p)
        if (p != FitParameter::const2)
            free << p;
    return free;
}

struct Step
{
    const char* name;
    QVector<int> free;
    QStringList conditions;
};

// The steps on the bounds of `defaults` (the default values' slider bounds):
// parameters a step holds keep them too, ready for when a user frees them.
AutoFitSequence sequenceOf(const QString& name, const AutoFitStep& defaults, const QVector<Step>& steps)
{
    AutoFitSequence sequence;
    sequence.name = name;
    for (const Step& s : steps) {
        AutoFitStep step = defaults;
        step.name = QString::fromUtf8(s.name);
        for (int p = 0; p < FitParameter::Count; ++p)
            step.entries[p].autoFit = s.free.contains(p);
        step.additionalConditions = s.conditions;
        sequence.steps.append(step);
    }
    sequence.numberOfSteps = static_cast<qint16>(sequence.steps.size());
    return sequence;
}

// A non-graphitic carbon: the scale (k, const1 and, with the slope factor, g)
// against the whole curve first, from a start whose structure may be far off; then
// everything, with the condition that keeps the smallest layer distance physical.
// A step of the stacks alone would fit their width sig3 to the layers' bands as
// well and leave it on its largest value, a start the last step does not leave.
AutoFitSequence nonGraphiticCarbon(const AutoFitStep& defaults)
{
    using namespace FitParameter;
    const QStringList physical = {QString::fromLatin1(smallestLayerDistance)};
    return sequenceOf(QStringLiteral("nichtgraphitischer Kohlenstoff / non-graphitic carbon"), defaults,
                      {{"Skalierung / scale", {k, const1, g}, {}},
                       {"alles / complete", everythingButConst2(), physical}});
}

// The program's default sequence, one step of every parameter within the default
// bounds, as shipped: without const2.
AutoFitSequence standard(const AutoFitSequence& programDefault)
{
    return sequenceOf(programDefault.name, programDefault.steps.first(),
                      {{"alles / complete", everythingButConst2(), {}}});
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_autofit_sequences <folder holding data/> <output folder>\n");
        return 2;
    }
    DataStorage storage(QDir(QString::fromLocal8Bit(argv[1])).absolutePath(), nullptr);
    if (!storage.loadParameterNames() || !storage.loadDefaultParameterValues(storage.parameters)) {
        std::fprintf(stderr, "the parameter names or default values in %s cannot be read\n", argv[1]);
        return 1;
    }
    ParameterFileAccess files(nullptr, nullptr);
    const QString output = QString::fromLocal8Bit(argv[2]);

    AutoFitSequence programDefault;
    AutoFitSettings::fillDefaultSequence(&programDefault, *storage.parameters);
    for (AutoFitSequence sequence : {standard(programDefault), nonGraphiticCarbon(programDefault.steps.first())}) {
        const QString path = output + QLatin1Char('/') + AutoFitSettings::cleanedSequenceName(sequence.name) +
                             QStringLiteral(".afs");
        if (!files.writeAutoFitSequence(&sequence, path, &storage)) {
            std::fprintf(stderr, "%s cannot be written\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(path));
    }
    return 0;
}
