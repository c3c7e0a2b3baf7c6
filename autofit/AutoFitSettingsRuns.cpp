// Running fits on the kernel, and showing, taking over or throwing away what
// they return.

#include "AutoFitSettings.h"
#include "ui_AutoFitSettings.h"

#include "AutoFitSequence.h"
#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "KernelSession.h"
#include "Lexer.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "Parser.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"

#include <QMessageBox>

#include <utility>

namespace {
// The steps a run sends to the kernel: every enabled one, or the one asked for.
QVector<int> stepsToRun(const AutoFitSequence& sequence, int stepNumber)
{
    QVector<int> steps;
    for (int i = 0; i < sequence.steps.size(); ++i)
        if (stepNumber == 0 ? sequence.steps[i].useStep : i == stepNumber - 1)
            steps << i;
    return steps;
}

QString stepTitle(int number, const QString& name)
{
    return AutoFitSettings::tr("Schritt %1 (\"%2\")").arg(number).arg(name);
}

// Which step did not converge and why, in words and the edition's numbers; the
// kernel's own text follows for the record.
QString notConvergedText(const KernelSession::RunResult::StepReport& report, const QString& title)
{
    using Report = KernelSession::RunResult::StepReport;
    QString why;
    switch (report.stop) {
    case Report::IterationLimit:
        why = AutoFitSettings::tr("Die Anpassung hat ihre Höchstzahl an Iterationen (%L1) erreicht.")
                  .arg(report.iterations);
        break;
    case Report::TimeLimit:
        why =
            AutoFitSettings::tr("Die Anpassung hat ihre Zeitgrenze von %L1 s erreicht.").arg(report.seconds);
        break;
    case Report::SumCanFall:
        why = AutoFitSettings::tr("Die Summe der Fehlerquadrate könnte noch um %L1 % sinken.")
                  .arg(100.0 * report.fraction, 0, 'g', 3);
        break;
    case Report::ConditionsUnsettled:
        why = AutoFitSettings::tr("Die Bedingungen haben sich nicht auf ihren Grenzen eingependelt; die Werte "
                                  "halten sie ein.");
        break;
    case Report::Converged:
    case Report::OtherWarning:
        break;
    }
    const QString line = why.isEmpty() ? AutoFitSettings::tr("%1 ist nicht konvergiert.").arg(title)
                                       : AutoFitSettings::tr("%1 ist nicht konvergiert: %2").arg(title, why);
    return line + QLatin1Char('\n') + AutoFitSettings::tr("Meldung des Kernels: %1").arg(report.warning);
}
} // namespace

bool AutoFitSettings::isSafeCondition(const QString& condition, QString* reason)
{
    // The kernel's own lexer and parser judge the text, as the kernel will read it
    // (UTF-8): where a comment, a string or a bracket ends is theirs to say.
    try {
        kernel::Parser::parseConstraint(condition.toUtf8().toStdString());
        return true;
    } catch (const kernel::KernelError& error) {
        if (reason)
            *reason = tr("Stelle %1: %2").arg(error.column).arg(QString::fromStdString(error.message));
        return false;
    }
}

bool AutoFitSettings::namesCurveVariable(const QString& condition)
{
    try {
        for (const kernel::Token& token : kernel::tokenize(condition.toUtf8().toStdString()))
            if (token.kind == kernel::Token::Symbol && token.text == KernelSession::curveVariable)
                return true;
    } catch (const kernel::KernelError&) {
    }
    return false;
}

bool AutoFitSettings::isKernelSymbol(const QString& name)
{
    try {
        const std::vector<kernel::Token> tokens = kernel::tokenize(name.toUtf8().toStdString());
        return tokens.size() == 2 && tokens[0].kind == kernel::Token::Symbol;
    } catch (const kernel::KernelError&) {
        return false;
    }
}

QString AutoFitSettings::refusalBeforeRun(int stepNumber) const
{
    if (sequence->steps.isEmpty())
        return tr("Die Autofit-Sequenz enthält keinen Schritt.\nEs wurde nichts angepasst.");
    if (storage->autoFitParameterNames.size() < FitParameter::Count)
        return tr("Die Liste der Kernel-Symbole enthält nicht alle %1 Namen.\n"
                  "Die automatische Anpassung ist nicht moeglich.")
            .arg(FitParameter::Count);
    // The names go into every fit command and value query as they stand.
    for (int p = 0; p < FitParameter::Count; ++p) {
        const QString& name = storage->autoFitParameterNames.at(p);
        if (!isKernelSymbol(name))
            return tr("Der Name \"%1\" in der Liste der Kernel-Symbole ist kein einzelnes Symbol der "
                      "Kernelsprache.\nDie automatische Anpassung ist nicht moeglich.")
                .arg(name);
    }
    // A condition goes into the fit command word for word: one that could end the
    // command must not reach the kernel. The stored text stays as typed.
    for (int index : stepsToRun(*sequence, stepNumber)) {
        const AutoFitStep& step = sequence->steps[index];
        // A command longer than the kernel reads would end the kernel without a word.
        qint64 conditionBytes = 0;
        for (const QString& condition : step.additionalConditions)
            conditionBytes += condition.toUtf8().size() + 1;
        if (conditionBytes > KernelSession::mostConditionBytes)
            return tr("%1: Die Bedingungen sind zusammen %L2 Zeichen lang; ein Befehl an den Kernel kann "
                      "höchstens %L3 Zeichen an Bedingungen aufnehmen.\n"
                      "Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.")
                .arg(stepTitle(index + 1, step.name))
                .arg(conditionBytes)
                .arg(KernelSession::mostConditionBytes);
        for (const QString& condition : step.additionalConditions) {
            QString reason;
            if (!isSafeCondition(condition, &reason))
                return tr("%1: Die Bedingung \"%2\" ist nicht genau eine Beziehung der Kernelsprache wie "
                          "\"a3-da3>=2.7\" oder \"0<=k<=1000\" (%3).\n"
                          "Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.")
                    .arg(stepTitle(index + 1, step.name), condition, reason);
            // A condition holds for the parameters as a whole; the kernel would refuse
            // one that depends on the point of the curve.
            if (namesCurveVariable(condition))
                return tr("%1: Die Bedingung \"%2\" nennt %3, die Variable der Messkurve; eine Bedingung "
                          "darf nur Parameter nennen.\n"
                          "Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.")
                    .arg(stepTitle(index + 1, step.name), condition,
                         QLatin1String(KernelSession::curveVariable));
        }
    }
    return QString();
}

void AutoFitSettings::runFits(int stepNumber)
{
    if (ui->comboBox_AutoFitProgram->currentIndex() != 0)
        return;
    if (!AuxiliaryMethods::isExecutableFile(settings->programSettings->kernelPath)) {
        AuxiliaryMethods::showErrorMessage(
            this,
            tr("Fehler: Mathematica-Kernel nicht gefunden!\nDie automatische Anpassung ist nicht moeglich."));
        return;
    }
    const QString refusal = refusalBeforeRun(stepNumber);
    if (!refusal.isEmpty()) {
        AuxiliaryMethods::showErrorMessage(this, refusal);
        return;
    }

    // Without the slope factor g is not fitted; the steps get their flags back afterwards.
    const bool useGradient = storage->programParameters->useGradient;

    // A run in which no step has anything to fit would give no results, only the start values.
    bool anythingFree = false;
    bool onlyG = false;
    for (int index : stepsToRun(*sequence, stepNumber)) {
        for (int p = 0; p < FitParameter::Count; ++p) {
            if (!sequence->steps[index].entries[p].autoFit)
                continue;
            if (p == FitParameter::g && !useGradient)
                onlyG = true;
            else
                anythingFree = true;
        }
    }
    if (!anythingFree) {
        QString message = tr("Kein auszuführender Schritt hat einen freien Parameter.");
        if (onlyG)
            message +=
                QLatin1Char('\n') + tr("g wird nur angepasst, solange \"Verwende Anpassung der Steigung\" "
                                       "eingeschaltet ist.");
        AuxiliaryMethods::showErrorMessage(this,
                                           message + QLatin1Char('\n') + tr("Es wurde nichts angepasst."));
        return;
    }
    QVector<std::pair<int, bool>> savedG;
    if (!useGradient) {
        for (int i = 0; i < sequence->steps.size(); ++i) {
            if (stepNumber != 0 && i != stepNumber - 1)
                continue;
            bool& g = sequence->steps[i].entries[FitParameter::g].autoFit;
            savedG.append({i, g});
            g = false;
        }
    }

    const short dataStep = static_cast<short>(ui->spinBox_dataThinningFactor->value());
    KernelSession::RunResult result;
    {
        KernelSession session(storage, settings, dataStep, kernelAnswerTimeoutMs);
        const ParameterSet* main = storage->parameters;
        const double cO = main->get(ModelParameter::cO, ParameterComponent::val);
        const double cN = main->get(ModelParameter::cN, ParameterComponent::val);
        const double b = storage->programParameters->passBand;
        result = session.runAutoFit(storage->autoFitValues, sequence, stepNumber,
                                    &storage->autoFitParameterNames, b, cN, cO);
    }
    for (const auto& saved : savedG)
        sequence->steps[saved.first].entries[FitParameter::g].autoFit = saved.second;

    updateValueFields();

    QStringList notConverged;
    for (const KernelSession::RunResult::StepReport& report : result.steps) {
        if (!report.converged)
            notConverged << notConvergedText(
                report, stepTitle(report.step, sequence->steps.value(report.step - 1).name));
    }

    if (!result.succeeded) {
        // No result: the buttons and the offer to take results over stay as they
        // were. Values fitted by the steps before the failed one are kept.
        QString message = tr("Die automatische Anpassung ist fehlgeschlagen.\n%1").arg(result.message);
        QStringList fitted; // the steps that ran, with something free, before the failed one
        for (int index : stepsToRun(*sequence, stepNumber)) {
            const AutoFitStep& step = sequence->steps[index];
            if (index + 1 >= result.failedStep)
                break;
            for (int p = 0; p < FitParameter::Count; ++p) {
                // g was not fitted while the slope factor is off.
                if (step.entries[p].autoFit && (p != FitParameter::g || useGradient)) {
                    fitted << stepTitle(index + 1, step.name);
                    break;
                }
            }
        }
        if (!fitted.isEmpty()) {
            message += QLatin1Char('\n') +
                       tr("Die Werte der zuvor angepassten Schritte bleiben als Startwerte erhalten: %1")
                           .arg(fitted.join(QStringLiteral(", ")));
        }
        const QString moved = startValuesMovedOntoBounds(result.failedStep, useGradient);
        if (!moved.isEmpty())
            message += QLatin1Char('\n') + moved;
        if (!notConverged.isEmpty())
            message += QLatin1Char('\n') + tr("Nicht konvergiert:\n%1").arg(notConverged.join('\n'));
        // The steps fitted before the failed one changed the working values: the
        // results of an earlier run no longer stand there and cannot be shown or
        // taken over, neither can this run's part, which is only a start.
        if (!result.steps.isEmpty()) {
            if (resultsAvailable)
                message += QLatin1Char('\n') +
                           tr("Die Ergebnisse der vorigen Anpassung werden nicht mehr angeboten.");
            withdrawResults();
        }
        AuxiliaryMethods::showErrorMessage(this, message);
        return;
    }

    if (stepNumber == 0)
        ui->listWidget_AutoFitSteps->setCurrentRow(ui->listWidget_AutoFitSteps->count() - 1);
    ui->buttonDisplayResults->setEnabled(true);
    ui->buttonTakeOverResults->setEnabled(true);
    if (ui->buttonDisplayResults->isChecked())
        on_buttonDisplayResults_clicked(true);
    resultsAvailable = true;

    if (!notConverged.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("Die Anpassung ist nicht in jedem Schritt konvergiert; ihre Werte gelten dennoch "
                           "als Ergebnisse.\n%1")
                            .arg(notConverged.join('\n')),
                        QMessageBox::Ok, this);
        box.setDefaultButton(QMessageBox::Ok);
        ModalRunner::exec(&box);
    }
}

QString AutoFitSettings::startValuesMovedOntoBounds(int stepNumber, bool useGradient) const
{
    if (stepNumber < 1 || stepNumber > sequence->steps.size())
        return QString();
    // A failed step left its parameters' working values as they were sent, before
    // the kernel run moved those outside the step's bounds onto them.
    const AutoFitStep& step = sequence->steps[stepNumber - 1];
    QStringList moved;
    for (int p = 0; p < FitParameter::Count; ++p) {
        const AutoFitStepEntry& e = step.entries[p];
        if (!e.autoFit || (p == FitParameter::g && !useGradient))
            continue;
        const double start = storage->autoFitValues->get(p);
        if (start >= e.min && start <= e.max)
            continue;
        // Written as the fields and the kernel's text above write numbers: with a
        // decimal point and no group separator, whatever the system's locale (a
        // start of 1000 in the form "1,000" reads as one in a German message).
        const auto number = [](double x) { return QString::number(x, 'g', 10); };
        moved << tr("%1: Startwert %2, Grenzen %3 bis %4, gesendet als %5")
                     .arg(storage->autoFitParameterNames.value(p), number(start), number(e.min),
                          number(e.max), number(start < e.min ? e.min : e.max));
    }
    if (moved.isEmpty())
        return QString();
    return tr("Startwerte außerhalb der Grenzen des Schritts, auf die nächste Grenze gesetzt:\n%1")
        .arg(moved.join(QLatin1Char('\n')));
}

void AutoFitSettings::on_buttonDoAutoFit_clicked()
{
    runFits(0);
}

void AutoFitSettings::on_buttonExecuteAutoFitStep_clicked()
{
    const int row = ui->listWidget_AutoFitSteps->currentRow();
    if (row < 0 && !sequence->steps.isEmpty())
        return;
    runFits(row + 1);
}

void AutoFitSettings::dropResultsCopy()
{
    // Only this window's own copy: the curves may already come from a newer window's.
    if (!resultsCopy)
        return;
    if (storage->fitCurveParameters == resultsCopy)
        storage->fitCurveParameters = storage->parameters;
    if (storage->deviationParameters == resultsCopy)
        storage->deviationParameters = storage->parameters;
    delete resultsCopy;
    resultsCopy = nullptr;
}

void AutoFitSettings::on_buttonDisplayResults_clicked(bool checked)
{
    dropResultsCopy();
    if (checked) {
        resultsCopy = storage->parameters->clone();
        for (int i = 0; i < FitParameter::Count; ++i)
            resultsCopy->set(FitParameter::toModelParameter(i), ParameterComponent::val,
                             storage->autoFitValues->get(i), false);
        storage->fitCurveParameters = resultsCopy;
        storage->deviationParameters = resultsCopy;
    }
    emit resultsShown(checked);
}

void AutoFitSettings::on_buttonTakeOverResults_clicked()
{
    for (int i = 0; i < FitParameter::Count; ++i)
        storage->parameters->set(FitParameter::toModelParameter(i), ParameterComponent::val,
                                 storage->autoFitValues->get(i), false);
    resultsAvailable = false;
    // The owner closes and destroys this window in answer: nothing of it may be
    // touched after this line.
    emit resultsTakenOver();
}

void AutoFitSettings::withdrawResults()
{
    if (ui->buttonDisplayResults->isChecked()) {
        ui->buttonDisplayResults->setChecked(false);
        on_buttonDisplayResults_clicked(false);
    }
    ui->buttonDisplayResults->setEnabled(false);
    ui->buttonTakeOverResults->setEnabled(false);
    resultsAvailable = false;
}

void AutoFitSettings::on_buttonTakeOverValues_clicked()
{
    delete ownValues;
    ownValues = storage->parameters->toAutoFitValues();
    storage->autoFitValues = ownValues;
    updateValueFields();
    ui->buttonDisplayResults->setEnabled(false);
    ui->buttonTakeOverResults->setEnabled(false);
    resultsAvailable = false;
}
