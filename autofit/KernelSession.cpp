#include "KernelSession.h"

#include "AutoFitSequence.h"
#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "FitWarning.h"
#include "ModelParameter.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "Wavelength.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

#include <cmath>

namespace {
// Decimals of the number texts: the wavelength and the fit commands, the
// measurement constants, the measured points.
constexpr int decimalsWavelength = 9;
constexpr int decimalsConstants = 5;
constexpr int decimalsPoints = 12;
constexpr int decimalsFit = 9;

const char* const modelHead =
    "Ifit[b_,k_,cn_,mu_,Nm_,a3min_,da3_,sig3_,u3_,eta_,nu_,lm_,lcc_,sig1_,q_,cN_,cO_,dan_,gp_,s_]:="
    "k*P[s]*(Icoh[cn,mu,Nm,a3min,da3,sig3,u3,eta,nu,lm,lcc,sig1,q,cN,cO,dan,s]+IincC[b,s])";
const char* const absorptionFactor = "*A[ArcSin[(s*lambda/2)]*(2/Degree),d,mue]";
const char* const gradientFactor = "*T[gp,s]";
const char* const slitFactor = "/F[lambda,R,delta,l,s]";

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("KernelSession", text);
}

// A kernel error up to this length is shown whole. A longer one (a kernel that
// echoes its input) keeps its beginning and its end, with an ellipsis between:
// the end tells how a fit stopped, e.g. how far its last point was from a
// condition no point met.
constexpr int longestShownKernelText = 1200;

QString shownKernelText(const QString& text)
{
    if (text.size() <= longestShownKernelText)
        return text;
    const int half = longestShownKernelText / 2;
    return text.left(half) + QStringLiteral(" \u2026 ") + text.right(half);
}

// A kernel message of the given form of its fit warnings, after the place and
// kind the kernel puts before each message; number: the capture of the form's
// number, where it has one. The fit's account in brackets may hold anything.
QRegularExpression warningForm(kernel::FitWarning::Form form, const QString& number = QString())
{
    QString pattern = QRegularExpression::escape(QString::fromStdString(kernel::FitWarning::pattern(form)));
    pattern.replace(QRegularExpression::escape(QLatin1String(kernel::FitWarning::numberSlot)), number);
    pattern.replace(QRegularExpression::escape(QLatin1String(kernel::FitWarning::reasonSlot)),
                    QStringLiteral(".*"));
    return QRegularExpression(QStringLiteral("^(?:column \\d+: )?warning: ") + pattern + '$');
}

// The name of a fit parameter in the model part of a fit command.
QString modelName(int fitParameter)
{
    switch (fitParameter) {
    case FitParameter::cno:
        return QStringLiteral("cn");
    case FitParameter::g:
        return QStringLiteral("gp");
    default:
        return QString::fromLatin1(FitParameter::name(fitParameter));
    }
}
} // namespace

// What a fit command holds besides its conditions: the model and the bounds and
// start values of 18 parameters, written with 9 decimals.
constexpr int commandWithoutConditions = 64 * 1024;
const int KernelSession::mostConditionBytes = int(linkprotocol::longestPacket) - commandWithoutConditions;

KernelSession::KernelSession(DataStorage* storage, SettingsStorage* settings, short dataStep,
                             int answerTimeoutMs)
    : answerTimeoutMs(answerTimeoutMs)
{
    const ProgramParameterSet* program = storage->programParameters;
    kernelPath = settings->programSettings->kernelPath;

    env = WSInitialize(nullptr);
    // The kernel path goes in as stored: the link library starts it without a
    // shell, so blanks in it cannot turn into further commands. A double quote
    // would end the quoted command early and let the rest of the path choose what
    // is started; such a path is refused and no kernel is started.
    pathHasQuote = kernelPath.contains('"');
    if (!pathHasQuote) {
        const QString launch =
            QStringLiteral("-linkname \"") + kernelPath + QStringLiteral(" -wstp -noprompt\" -linklaunch");
        link = WSOpenString(env, launch.toUtf8().constData(), &error);
    }
    // Every wait for the kernel, taking a text or giving an answer, is bounded: a
    // kernel that hangs or reads nothing must not freeze the program.
    WSSetTimeout(link, answerTimeoutMs);
    WSActivate(link);

    sendDefinitionsFile(storage->appDir + QStringLiteral("/data/fitFunct.txt"));

    sendText(QStringLiteral("lambda=") + number(program->wavelength->value, decimalsWavelength) + ';');
    if (program->useQ)
        sendText(QStringLiteral("IincC[b_,s_]:=IcomC[s] Recoil[s] Qabs[s] Q[b,s]"));
    if (program->useA) {
        sendText(QStringLiteral("d=") + number(program->sampleThickness, decimalsConstants) + ';');
        sendText(QStringLiteral("mue=") +
                 number(storage->parameters->get(ModelParameter::mue_ab, ParameterComponent::val),
                        decimalsConstants) +
                 ';');
    }
    if (program->useCorrAutoColl) {
        sendText(QStringLiteral("R=") + number(program->diffractometerRadius, decimalsConstants) + ';');
        sendText(QStringLiteral("delta=") + number(program->divergenceAngle, decimalsConstants) + ';');
        sendText(QStringLiteral("l=") + number(program->irradiatedLength, decimalsConstants) + ';');
    }
    if (program->useA || program->useGradient || program->useCorrAutoColl) {
        QString model = QString::fromLatin1(modelHead);
        if (program->useA)
            model += QString::fromLatin1(absorptionFactor);
        if (program->useGradient)
            model += QString::fromLatin1(gradientFactor);
        if (program->useCorrAutoColl)
            model += QString::fromLatin1(slitFactor);
        if (program->useCorrAutoColl && !program->useA && !program->useGradient)
            model += ';';
        sendText(model);
    }

    sendText(QStringLiteral("logProbecs={};"));
    // Points the kernel could not fit (no finite s or log10 intensity) are left out.
    QVector<QPointF> points;
    points.reserve(storage->measuredCurve.size());
    for (const QPointF& point : storage->measuredCurve)
        if (std::isfinite(point.x()) && std::isfinite(point.y()))
            points.append(point);
    const int n = points.size();
    const int step = dataStep < 1 ? 1 : dataStep;
    auto sendPoint = [this](const QPointF& point) {
        sendText(QStringLiteral("logProbecs=Insert[logProbecs,{") + number(point.x(), decimalsPoints) + ',' +
                 number(point.y(), decimalsPoints) + QStringLiteral("},-1];"));
    };
    for (int i = 0; i < n; i += step)
        sendPoint(points[i]);
    if (n > 0 && (n - 1) % step != 0)
        sendPoint(points[n - 1]);
}

KernelSession::~KernelSession()
{
    // Normally runAutoFit has closed the link; a session that never ran must not
    // leave its kernel process behind.
    if (link || env)
        closeLink();
}

void KernelSession::sendText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    WSPutFunction(link, "EnterTextPacket", 1);
    WSPutString(link, utf8.constData());
    WSEndPacket(link);
    WSFlush(link);
}

void KernelSession::sendDefinitionsFile(const QString& path)
{
    QFile file(path);
    if (!AuxiliaryMethods::openForReading(file))
        return;
    QTextStream stream(&file);
    stream.setCodec(AuxiliaryMethods::textFileCodec());
    QString line;
    while (stream.readLineInto(&line))
        sendText(line);
}

QString KernelSession::fitCommand(const ParameterSetAutoFit* values, const AutoFitStep& step,
                                  const QStringList& symbols, double b, double cN, double cO)
{
    using namespace FitParameter;
    auto isFree = [&step](int p) { return step.entries[p].autoFit; };
    auto value = [values](int p) { return number(values->get(p), decimalsFit); };
    auto argument = [&](int p) { return isFree(p) ? modelName(p) + ',' : value(p) + ','; };
    // Nm = mu/beta, a3min = a3 - da3, lm = nu/alpha, by which of the two are free.
    auto derived = [&](int first, int second, char op) {
        if (isFree(first) && isFree(second))
            return modelName(first) + op + modelName(second) + ',';
        if (isFree(first))
            return modelName(first) + op + value(second) + ',';
        if (isFree(second))
            return value(first) + op + modelName(second) + ',';
        const double x =
            op == '/' ? values->get(first) / values->get(second) : values->get(first) - values->get(second);
        return number(x, decimalsFit) + ',';
    };

    // The command in pieces, each with the words that tell the user where a kernel
    // error lies; a piece takes the separator that follows it, where a parser error
    // about a text cut short points.
    QVector<QPair<QString, QString>> pieces;
    pieces.append({QStringLiteral("autofit = NonlinearModelFit[logProbecs,{"), QString()});
    QString model = QStringLiteral("Log[10,Ifit[") + number(b, decimalsFit) + ',';
    model += argument(k) + argument(cno) + argument(mu) + derived(mu, beta, '/') + derived(a3, da3, '-') +
             argument(da3) + argument(sig3) + argument(u3) + argument(eta) + argument(nu) +
             derived(nu, alpha, '/') + argument(lcc) + argument(sig1) + argument(q) +
             number(cN, decimalsFit) + ',' + number(cO, decimalsFit) + ',' + argument(dan) + argument(g);
    model += QLatin1String(curveVariable) + QStringLiteral("]+") +
             (isFree(const1) ? QStringLiteral("const1") : value(const1)) + QStringLiteral("]+") +
             (isFree(const2) ? QStringLiteral("const2") : value(const2)) + ',';
    pieces.append({model, tr("im Modell")});

    QVector<QPair<QString, QString>> constraints;
    QVector<QPair<QString, QString>> starts;
    for (int p = 0; p < Count; ++p) {
        if (!isFree(p))
            continue;
        const AutoFitStepEntry& e = step.entries[p];
        const QString& symbol = symbols.at(p);
        const QString where = tr("bei den Grenzen von %1").arg(symbol);
        if (e.minActive && e.maxActive)
            constraints.append({number(e.min, decimalsFit) + QStringLiteral("<=") + symbol +
                                    QStringLiteral("<=") + number(e.max, decimalsFit),
                                where});
        else if (e.minActive)
            constraints.append({number(e.min, decimalsFit) + QStringLiteral("<=") + symbol, where});
        else if (e.maxActive)
            constraints.append({symbol + QStringLiteral("<=") + number(e.max, decimalsFit), where});
        // The start value is brought into the stored range whether the bounds are active or not.
        double start = values->get(p);
        if (start < e.min)
            start = e.min;
        else if (start > e.max)
            start = e.max;
        starts.append({'{' + symbol + QStringLiteral(", ") + number(start, decimalsFit) + '}',
                       tr("beim Startwert von %1").arg(symbol)});
    }
    for (const QString& condition : step.additionalConditions)
        constraints.append({condition, tr("in der Bedingung \"%1\"").arg(condition)});
    // An empty constraint list is sent as "{}".
    pieces.append({QStringLiteral("{"), QString()});
    for (int i = 0; i < constraints.size(); ++i)
        pieces.append({constraints[i].first +
                           (i + 1 < constraints.size() ? QStringLiteral(",") : QStringLiteral("}},{")),
                       constraints[i].second});
    if (constraints.isEmpty())
        pieces.append({QStringLiteral("}},{"), QString()});
    for (int i = 0; i < starts.size(); ++i)
        pieces.append(
            {starts[i].first + (i + 1 < starts.size() ? QStringLiteral(",") : QString()), starts[i].second});
    pieces.append(
        {QStringLiteral("},") + QLatin1String(curveVariable) + QStringLiteral("][\"BestFitParameters\"];"),
         QString()});

    QString command;
    int bytes = 0;
    commandParts.clear();
    for (const auto& piece : pieces) {
        command += piece.first;
        bytes += piece.first.toUtf8().size();
        commandParts.append({bytes, piece.second});
    }
    return command;
}

bool KernelSession::queryValue(const QString& symbol, double* value, QString* answer)
{
    sendText(symbol + QStringLiteral("/.autofit"));
    // The bound holds for the whole answer, not for each packet: a kernel that keeps
    // sending messages and never the answer must not hold the program either.
    const QDeadlineTimer deadline(answerTimeoutMs > 0 ? answerTimeoutMs : QDeadlineTimer::Forever);
    do {
        if (answerTimeoutMs > 0) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0) {
                answerLate = true;
                lastPacket = WSPacketNone;
                break;
            }
            WSSetTimeout(link, static_cast<int>(left));
        }
        lastPacket = WSNextPacket(link);
        if (lastPacket != WSPacketReturnText && lastPacket != WSPacketNone) {
            // Messages tell whether the fit failed or stopped short of converging;
            // the packet is dropped all the same.
            const char* message = nullptr;
            if (lastPacket == WSPacketText && WSGetString(link, &message) && message)
                takeMessage(QString::fromUtf8(message));
            WSReleaseString(link, message);
            WSNewPacket(link);
        }
    } while (lastPacket != WSPacketReturnText && lastPacket != WSPacketNone);
    // Sending the next text has the full bound again.
    WSSetTimeout(link, answerTimeoutMs);

    const char* text = nullptr;
    WSGetString(link, &text);
    *answer = text ? QString::fromUtf8(text) : QString();
    WSReleaseString(link, text);
    if (lastPacket != WSPacketReturnText)
        return false;
    // A plain decimal number, with an optional exponent; anything else (a symbol
    // name, an error, "Indeterminate") is no result.
    static const QRegularExpression plainNumber(
        QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (!plainNumber.match(*answer).hasMatch())
        return false;
    bool ok = false;
    *value = answer->toDouble(&ok);
    return ok && std::isfinite(*value);
}

void KernelSession::takeMessage(const QString& message)
{
    // The kernel writes "column N: error: ...", "column N: warning: ..." and
    // "column N: note: ..."; an error of an input that has no place is "error: ...".
    // An error means the fit command was not carried out; a warning of a fit, that
    // it stopped before it converged. Notes only inform. The kind is the word after
    // the place alone: the text may quote a solver or a condition saying "error:".
    static const QRegularExpression head(QStringLiteral("^(?:column \\d+: )?(error|warning|note): "));
    const QString kind = head.match(message).captured(1);
    if (kind == QLatin1String("error"))
        stepErrors << message;
    else if (kind == QLatin1String("warning"))
        stepWarnings << message;
}

KernelSession::RunResult::StepReport KernelSession::stepReport(int step, const QStringList& warnings)
{
    using Report = RunResult::StepReport;
    Report report;
    report.step = step;
    if (warnings.isEmpty())
        return report;
    report.converged = false;
    report.stop = Report::OtherWarning;
    report.warning = warnings.join('\n');

    // The forms in which our kernel says why a fit stopped, read from the kernel's own
    // words for them; numbers in the C locale.
    static const QString wholeNumber = QStringLiteral("(\\d+)");
    static const QString decimal = QStringLiteral("([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)");
    static const QRegularExpression iterationLimit =
        warningForm(kernel::FitWarning::IterationLimit, wholeNumber);
    static const QRegularExpression timeLimit = warningForm(kernel::FitWarning::TimeLimit, decimal);
    static const QRegularExpression conditionsUnsettled =
        warningForm(kernel::FitWarning::ConditionsUnsettled);
    static const QRegularExpression sumCanFall = warningForm(kernel::FitWarning::SumCanFall, decimal);

    // A number that does not fit (an iteration count past int) leaves the warning of another form.
    for (const QString& warning : warnings) {
        bool ok = false;
        QRegularExpressionMatch match = iterationLimit.match(warning);
        if (match.hasMatch()) {
            const int iterations = match.captured(1).toInt(&ok);
            if (ok) {
                report.stop = Report::IterationLimit;
                report.iterations = iterations;
                return report;
            }
            continue;
        }
        match = timeLimit.match(warning);
        if (match.hasMatch()) {
            const double seconds = match.captured(1).toDouble(&ok);
            if (ok && std::isfinite(seconds)) {
                report.stop = Report::TimeLimit;
                report.seconds = seconds;
                return report;
            }
            continue;
        }
        if (conditionsUnsettled.match(warning).hasMatch()) {
            report.stop = Report::ConditionsUnsettled;
            return report;
        }
        match = sumCanFall.match(warning);
        if (match.hasMatch()) {
            const double fraction = match.captured(1).toDouble(&ok);
            if (ok && std::isfinite(fraction)) {
                report.stop = Report::SumCanFall;
                report.fraction = fraction;
                return report;
            }
        }
    }
    return report;
}

QString KernelSession::kernelErrorText(const QString& message) const
{
    // The kernel names a column of the fit command, which means nothing to the
    // user: say instead which part of it the column lies in.
    static const QRegularExpression columnHead(QStringLiteral("^column (\\d+): error: "));
    const QRegularExpressionMatch match = columnHead.match(message);
    if (!match.hasMatch())
        return tr("Der Kernel meldet einen Fehler: %1").arg(shownKernelText(message));
    const int column = match.captured(1).toInt();
    const QString text = shownKernelText(message.mid(match.capturedLength()));
    for (const CommandPart& part : commandParts)
        if (column <= part.endColumn) {
            if (part.where.isEmpty())
                break;
            return tr("Der Kernel meldet einen Fehler %1: %2").arg(part.where, text);
        }
    return tr("Der Kernel meldet einen Fehler: %1").arg(text);
}

QString KernelSession::timeoutMessage() const
{
    return tr("Der Kernel hat nicht innerhalb von %L1 s geantwortet und wurde beendet.")
        .arg(answerTimeoutMs / 1000.0);
}

void KernelSession::closeLink()
{
    sendText(QStringLiteral("Exit"));
    WSClose(link);
    link = nullptr;
    WSDeinitialize(env);
    env = nullptr;
}

KernelSession::RunResult KernelSession::runAutoFit(ParameterSetAutoFit* values, AutoFitSequence* sequence,
                                                   int stepNumber, QStringList* symbols, double b, double cN,
                                                   double cO)
{
    RunResult result;
    // On a line of its own: the kernel text before it may end without a full stop.
    const QString keepNote = tr("Parameter ohne Ergebnis behalten ihre Startwerte.");
    // A kernel that cannot be started, ends the link or answers no number is most
    // often the wrong program: say where the user chooses it.
    const QString settingNote =
        tr("Der Kernel wird in den Einstellungen gewählt (Optionen > Einstellungen..., Strg+P).");
    auto failBeforeAnyStep = [&](const QString& message) {
        result.succeeded = false;
        result.message = message + '\n' + keepNote;
        closeLink();
        return result;
    };
    if (pathHasQuote)
        return failBeforeAnyStep(
            tr("Der Kernelpfad \"%1\" enthält ein Anführungszeichen; ein solcher Pfad wird nicht gestartet.")
                .arg(kernelPath) +
            ' ' + settingNote);
    if (!link)
        return failBeforeAnyStep(tr("Der Kernel \"%1\" konnte nicht gestartet werden.").arg(kernelPath) +
                                 ' ' + settingNote);
    // Sending the definitions and the measured points may already have run past the bound.
    if (WSTimedOut(link))
        return failBeforeAnyStep(timeoutMessage());
    if (symbols->size() < FitParameter::Count)
        return failBeforeAnyStep(
            tr("Die Liste der Kernel-Symbole enthält nicht alle %1 Namen.").arg(FitParameter::Count));

    const int stepCount = qMin<int>(sequence->numberOfSteps, sequence->steps.size());
    QVector<int> chosen;
    if (stepNumber <= 0) {
        for (int i = 0; i < stepCount; ++i)
            if (sequence->steps[i].useStep)
                chosen << i;
    } else if (stepNumber <= stepCount) {
        chosen << stepNumber - 1;
    }

    for (int index : chosen) {
        const AutoFitStep& step = sequence->steps[index];
        bool anyFree = false;
        for (const AutoFitStepEntry& entry : step.entries)
            anyFree = anyFree || entry.autoFit;
        if (!anyFree)
            continue; // nothing to fit in this step

        sendText(fitCommand(values, step, *symbols, b, cN, cO));
        stepErrors.clear();
        stepWarnings.clear();
        // The step's values are taken only when every free parameter got a number
        // and the kernel reported no error: a fit command that failed leaves the
        // previous step's results in the kernel, and they must not count as this one's.
        double fitted[FitParameter::Count] = {};
        QStringList missing;
        QString firstAnswer;
        bool linkEnded = false;
        for (int p = 0; p < FitParameter::Count && !linkEnded && stepErrors.isEmpty(); ++p) {
            if (!step.entries[p].autoFit)
                continue;
            QString answer;
            if (queryValue(symbols->at(p), &fitted[p], &answer))
                continue;
            linkEnded = lastPacket == WSPacketNone;
            if (missing.isEmpty())
                firstAnswer = answer;
            missing << symbols->at(p);
        }
        if (!linkEnded && missing.isEmpty() && stepErrors.isEmpty()) {
            for (int p = 0; p < FitParameter::Count; ++p)
                if (step.entries[p].autoFit)
                    values->set(p, fitted[p]);
            result.steps << stepReport(index + 1, stepWarnings);
            continue;
        }

        result.succeeded = false;
        result.failedStep = index + 1;
        const QString where = tr("Schritt %1 (\"%2\"): ").arg(index + 1).arg(step.name);
        if (WSTimedOut(link) || answerLate)
            result.message = where + timeoutMessage();
        else if (!stepErrors.isEmpty())
            result.message = where + kernelErrorText(stepErrors.first());
        else if (linkEnded)
            result.message = where +
                             tr("Der Kernel hat die Verbindung beendet, bevor er alle Werte geliefert hat.") +
                             ' ' + settingNote;
        else
            result.message = where +
                             tr("Für %1 kam keine Zahl zurück (Antwort: \"%2\").")
                                 .arg(missing.join(QStringLiteral(", ")), firstAnswer.left(200)) +
                             ' ' + settingNote;
        result.message += '\n' + keepNote;
        break; // later steps would build on a step that failed
    }
    closeLink();
    return result;
}
