// Writes the fitting sequences shipped in data/autofitsequences/ with the
// program's own sequence writer, so that they are exactly what the program
// would save. Built with the program (target make_autofit_sequences); run from
// the repository root:
//
//     build/bin/make_autofit_sequences . data/autofitsequences
//
// The bounds of "Standard / default" are the slider bounds of the shipped
// default values, as the program builds that sequence itself.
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
struct Bound
{
    int fitParameter;
    double min;
    double max;
};

struct Step
{
    const char* name;
    QVector<Bound> free;
    QStringList conditions;
};

// A non-graphitic carbon, fitted as a scientist does it: the scale and the
// constants against the whole curve first, then the stacks (the 002 and 004
// interferences), then the layers (the hk bands). The condition keeps the
// smallest layer distance a3 - da3 physical. Parameters a step holds fixed
// keep the slider bounds of the default values, ready for when a user frees them.
AutoFitSequence nonGraphiticCarbon(const AutoFitStep& defaults)
{
    using namespace FitParameter;
    const Step steps[] = {
        {"Skalierung / scale", {{k, 1.0, 100000.0}, {const1, -1000.0, 1000.0}, {const2, -1.0, 1.0}}, {}},
        {"Stapel / stacks",
         {{mu, 0.5, 10.0},
          {beta, 0.1, 10.0},
          {a3, 3.35, 4.2},
          {da3, 0.01, 1.0},
          {sig3, 0.01, 2.0},
          {u3, 0.0, 0.5},
          {eta, 0.0, 1.0}},
         {QStringLiteral("a3-da3>=2.7")}},
        {"Schichten / layers",
         {{alpha, 0.01, 2.0}, {sig1, 0.0, 0.3}, {lcc, 1.38, 1.46}, {cno, 0.0, 0.9}},
         {}},
    };
    AutoFitSequence sequence;
    sequence.name = QStringLiteral("nichtgraphitischer Kohlenstoff / non-graphitic carbon");
    for (const Step& s : steps) {
        AutoFitStep step = defaults;
        for (AutoFitStepEntry& e : step.entries)
            e.autoFit = false;
        step.name = QString::fromUtf8(s.name);
        for (const Bound& bound : s.free) {
            AutoFitStepEntry& e = step.entries[bound.fitParameter];
            e.autoFit = true;
            e.min = bound.min;
            e.max = bound.max;
        }
        step.additionalConditions = s.conditions;
        sequence.steps.append(step);
    }
    sequence.numberOfSteps = static_cast<qint16>(sequence.steps.size());
    return sequence;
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

    AutoFitSequence standard;
    AutoFitSettings::fillDefaultSequence(&standard, *storage.parameters);
    const AutoFitSequence carbon = nonGraphiticCarbon(standard.steps.first());
    for (AutoFitSequence sequence : {standard, carbon}) {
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
