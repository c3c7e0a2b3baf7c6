#ifndef SEQUENCEFITTER_H
#define SEQUENCEFITTER_H

#include "AutoFitSequence.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "ModelParameter.h"
#include "SettingsStorage.h"

#include <QPointF>
#include <QString>
#include <QVector>

#include <cmath>

class ParameterSet;

// Runs fitting sequences on one measured curve the way the program runs them: the
// kernel process of the application folder started through the link library by
// KernelSession, thinning 1, b, cN and cO as numbers from the main table. Each step
// is sent in a session of its own, as the automatic-fitting window's single-step
// button does, so that the values after every step are known. The sum of squares
// is computed here with the program's model, not taken from the kernel's notes.
//
// For a step the kernel reports as not converged the step is sent once more from
// its result: a warning is true when the sum of squares then falls by more than
// checkTolerance of itself, false when it cannot.
class SequenceFitter
{
public:
    static constexpr double checkTolerance = 1e-9;

    struct StepOutcome
    {
        enum Check
        {
            NotChecked,  // converged, or not asked for
            CannotFall,  // the warning was false: sent again, the sum did not fall
            Fell,        // the warning was true
            CheckFailed, // sending it again gave no result
        };
        int number = 0; // 1-based in the sequence
        QString name;
        bool converged = true;
        QString warning; // the kernel's own text, empty when converged
        double sum = std::nan("");
        double seconds = 0.0; // kernel start, definitions, points and the fit
        Check check = NotChecked;
        double sumAfterCheck = std::nan("");
    };

    struct Outcome
    {
        bool failed = false;
        QString message; // the program's failure text
        QVector<StepOutcome> steps;
        double values[FitParameter::Count] = {};
        double sum = std::nan("");
        double seconds = 0.0;
        bool iterationLimit = false; // a step stopped at $FitIterationLimit
        bool timeLimit = false;      // a step stopped at $FitTimeLimit
        bool nuFree = false;         // some step that ran fitted nu
    };

    // The program's measurement options; the other options keep the program's defaults.
    SequenceFitter(const QString& appDir, double lambda, bool useA, bool useGradient);
    SequenceFitter(const SequenceFitter&) = delete;
    SequenceFitter& operator=(const SequenceFitter&) = delete;

    // Empty when the parameter names, the kernel symbols and the default values were read.
    QString setupFailure() const { return failure; }
    // The curve as the program compares it: (s in 1/Å, log10 intensity).
    void setCurve(const QVector<QPointF>& points) { storage.measuredCurve = points; }
    const QVector<QPointF>& curve() const { return storage.measuredCurve; }

    // A fresh main table with the shipped default values.
    ParameterSet* defaultTable();
    // The main table after the shipped template number (1..8) is chosen on top of
    // the default values, as the main window applies it; null when it cannot be read.
    ParameterSet* templateTable(int number);
    // The shipped fitting sequences of the application folder, read with the
    // program's reader and named as the automatic-fitting window names them.
    QVector<AutoFitSequence> shippedSequences();

    // Runs every enabled step of the sequence from the start values (FitParameter
    // order) with the main table's cN, cO and mue_ab. Without the slope factor g is
    // not fitted, as the automatic-fitting window does it.
    Outcome run(const ParameterSet& mainTable, const double* start, AutoFitSequence sequence,
                bool checkWarnings);
    double sumOfSquares(const ParameterSet& mainTable, const double* values) const;
    // One log10 model value with the measurement options of this fitter.
    double modelValue(const ParameterSet& table, double s) const;

    // The program converts a measured file of (2θ in degrees, counts) so.
    QVector<QPointF> curveFromTwoThetaCounts(QVector<QPointF> raw);

    DataStorage storage;
    SettingsStorage settings;
    DataCalculations calculations;

private:
    bool runStep(ParameterSetAutoFit* values, AutoFitSequence* sequence, int number, double cN, double cO,
                 StepOutcome* outcome, QString* failure);

    QString failure;
};

#endif
