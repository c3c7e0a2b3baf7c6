#ifndef KERNELSESSION_H
#define KERNELSESSION_H

#include "WSTPLink.h"

#include <QString>
#include <QStringList>
#include <QVector>

class AutoFitSequence;
class AutoFitStep;
class DataStorage;
class ParameterSetAutoFit;
class SettingsStorage;

// One run of the automatic fitting on the computer-algebra kernel: the constructor
// launches the kernel through the link library and sends the kernel definitions,
// the measurement constants, the model and the measured points; runAutoFit sends
// one NonlinearModelFit per step, reads the fitted values back and ends the kernel.
//
// Calling order: constructor, runAutoFit exactly once, destructor.
class KernelSession
{
public:
    // How a run ended. A step fails when the kernel reports an error for it, gives
    // no number for one of its free parameters or does not answer in time; the run
    // stops there, and the parameters of that step keep the values they had before it.
    struct RunResult
    {
        // One step that fitted: its values count, but a fit stopped by the kernel's
        // iteration or time limit, or at a best feasible point, has not converged.
        struct StepReport
        {
            // Why the fit stopped short of converging, as the kernel's warning says.
            enum Stop
            {
                Converged,
                IterationLimit, // after `iterations` iterations, the kernel's limit
                TimeLimit,      // at the kernel's time limit of `seconds`
                SumCanFall,     // the sum of squares can still fall by `fraction` of itself
                ConditionsUnsettled, // the values meet the conditions, but the fit ended before the
                                     // conditions settled on their boundaries
                OtherWarning    // a warning of another form: only its text tells
            };

            int step = 0; // 1-based number in the sequence
            bool converged = true;
            Stop stop = Converged;
            int iterations = 0;
            double seconds = 0.0;
            double fraction = 0.0;
            QString warning; // the kernel's own warnings, empty when converged
        };

        bool succeeded = true;
        int failedStep =
            0;           // 1-based number of the failed step in the sequence; 0 for none or before any step
        QString message; // for the user, empty on success
        QVector<StepReport> steps; // the steps that fitted, in the order they ran

        bool allConverged() const
        {
            for (const StepReport& report : steps)
                if (!report.converged)
                    return false;
            return true;
        }
    };

    // How long the program waits for the kernel to take one text, or to give the
    // answer to a value query, before it ends the kernel and reports that it did not
    // answer in time. Well above the kernel's own time limit of a fit. 0 waits
    // without bound.
    static constexpr int defaultAnswerTimeoutMs = 300000;
    // The variable of the model in every fit command: the measured curve's s.
    static constexpr char curveVariable[] = "s";
    // The bytes of one step's conditions, together, that a fit command can take: the
    // kernel reads an input up to the length of its longest answer, and the rest of
    // a command (the model, bounds and start values of the 18 parameters) takes a few
    // KiB of it.
    static const int mostConditionBytes;

    // dataStep >= 1 keeps every dataStep-th point of the measured curve, and the last.
    KernelSession(DataStorage* storage, SettingsStorage* settings, short dataStep,
                  int answerTimeoutMs = defaultAnswerTimeoutMs);
    // Ends the kernel should runAutoFit not have run.
    ~KernelSession();
    KernelSession(const KernelSession&) = delete;
    KernelSession& operator=(const KernelSession&) = delete;

    // stepNumber 0: every enabled step in order; n >= 1: step n alone, enabled or not.
    // b, cN and cO enter every fit command as numbers.
    RunResult runAutoFit(ParameterSetAutoFit* values, AutoFitSequence* sequence, int stepNumber,
                         QStringList* symbols, double b, double cN, double cO);

    // The report of a step whose fit gave values, from the kernel's warnings of
    // that fit ("column N: warning: ..."): converged without any; otherwise the
    // kind of stop and its number are read from the first warning of a known form.
    static RunResult::StepReport stepReport(int step, const QStringList& warnings);

    WSENV env = nullptr;
    WSLINK link = nullptr;
    int error = 0;
    int lastPacket = 0;

private:
    void sendText(const QString& text);
    void sendDefinitionsFile(const QString& path);
    // The step's NonlinearModelFit text; also fills commandParts for it.
    QString fitCommand(const ParameterSetAutoFit* values, const AutoFitStep& step, const QStringList& symbols,
                       double b, double cN, double cO);
    // The kernel's answer to one value query: true with the number, or false with the text received.
    bool queryValue(const QString& symbol, double* value, QString* answer);
    // Sorts a message of the kernel into the current step's errors or warnings.
    void takeMessage(const QString& message);
    // A kernel error of the current fit command, with the part of the command it concerns.
    QString kernelErrorText(const QString& message) const;
    QString timeoutMessage() const;
    void closeLink();

    QString kernelPath;        // kept for the failure message
    bool pathHasQuote = false; // such a path is not started
    int answerTimeoutMs = defaultAnswerTimeoutMs;
    bool answerLate = false;  // an answer did not come within answerTimeoutMs
    QStringList stepErrors;   // the kernel's errors while the current step ran
    QStringList stepWarnings; // its warnings: the fit stopped before it converged

    // The parts of the last fit command: the 1-based column (in UTF-8 bytes) where
    // each ends, and where it lies in the user's terms (empty for the frame).
    struct CommandPart
    {
        int endColumn;
        QString where;
    };
    QVector<CommandPart> commandParts;
};

#endif
