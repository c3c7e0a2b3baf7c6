/*
 * Keeps the table of parameter components and guards user edits with warning boxes about model
 * trouble. set stores directly when check is false; otherwise a maximum of mu, da3, sig3 or nu, or
 * a value of a3, sig3 or da3, may first raise a question. Every box goes through ModalRunner, so a
 * test can answer it, and store turns the answer into the new value, a recommended one or no
 * change. clone and toAutoFitValues return new objects without a QObject parent.
 */
#include "ParameterSet.h"

#include "ModalRunner.h"
#include "ParameterSetAutoFit.h"

#include <QMessageBox>

namespace
{
// Below this smallest layer distance a3 - da3 (in Å) and at or below this ratio
// da3 / sig3 the gamma-distributed layer distances make the model curve misbehave.
const double smallestLayerDistance = 2.7;
const double smallestDa3BySig3 = 0.3;

// Maxima beyond which the model tends to poles: the parameter, the recommended
// largest maximum and the question asked before a larger one is stored.
struct MaximumQuestion
{
    int parameter;
    double recommended;
    const char* question;
};

// Searched in order by maximumQuestion, so any other parameter's maximum is stored without asking;
// the texts are only marked here and are translated on lookup in the ParameterSet context.
const MaximumQuestion maximumQuestions[] = {
    {ModelParameter::mu, 10,
     QT_TRANSLATE_NOOP("ParameterSet",
                       "Bei Werten von mu > 10 koennen Probleme wie\nPolstellen in der Anpassungskurve "
                       "auftreten.\nEs ist daher sinnvoller beta anzupassen.\nMoechten Sie dennoch "
                       "groessere Werte erlauben?\n[Ja]: groessere Werte zulassen\n[Nein]: auf "
                       "empfohlenen Maximalwert (10) einstellen\n[Abbrechen]: vorherigen Wert beibehalten")},
    {ModelParameter::da3, 1,
     QT_TRANSLATE_NOOP("ParameterSet",
                       "Bei Werten von da3 > 1 koennen Probleme wie\nPolstellen in der Anpassungskurve "
                       "auftreten.\nMoechten Sie dennoch groessere Werte erlauben?\n[Ja]: groessere Werte "
                       "zulassen\n[Nein]: auf empfohlenen Maximalwert (1) einstellen\n[Abbrechen]: "
                       "vorherigen Wert beibehalten")},
    {ModelParameter::sig3, 2,
     QT_TRANSLATE_NOOP("ParameterSet",
                       "Bei Werten von sig3 > 2 koennen Probleme wie\nPolstellen in der Anpassungskurve "
                       "auftreten.\nMoechten Sie dennoch groessere Werte erlauben?\n[Ja]: groessere Werte "
                       "zulassen\n[Nein]: auf empfohlenen Maximalwert (2) einstellen\n[Abbrechen]: "
                       "vorherigen Wert beibehalten")},
    {ModelParameter::nu, 20,
     QT_TRANSLATE_NOOP("ParameterSet",
                       "Bei Werten von nu > 20 koennen Probleme wie\nPolstellen in der Anpassungskurve "
                       "auftreten.\nEs ist daher sinnvoller alpha anzupassen.\nMoechten Sie dennoch "
                       "groessere Werte erlauben?\n[Ja]: groessere Werte zulassen\n[Nein]: auf "
                       "empfohlenen Maximalwert (20) einstellen\n[Abbrechen]: vorherigen Wert beibehalten")},
};
} // namespace

bool ParameterSet::maximumQuestion(int parameter, double* recommended, QString* question)
{
    for (const MaximumQuestion& entry : maximumQuestions) {
        if (entry.parameter == parameter) {
            *recommended = entry.recommended;
            *question = tr(entry.question);
            return true;
        }
    }
    return false;
}

// Every row starts as value 5, slider range 0 to 10 and steps of 1.
ParameterSet::ParameterSet(QWidget* dialogParent, QObject* parent) : QObject(parent), dialogParent(dialogParent)
{
    for (auto& row : values) {
        row[ParameterComponent::val] = 5.0;
        row[ParameterComponent::min] = 0.0;
        row[ParameterComponent::max] = 10.0;
        row[ParameterComponent::dec] = 1.0;
        row[ParameterComponent::inc] = 1.0;
    }
}

ParameterSet::~ParameterSet() = default;

double ParameterSet::get(int parameter, int component) const
{
    return values[parameter][component];
}

void ParameterSet::set(int parameter, int component, double value, bool check)
{
    using namespace ModelParameter;
    const bool isValue = component == ParameterComponent::val;
    const bool isMaximum = component == ParameterComponent::max;
    // Unchecked stores take any value, which clone relies on to copy a table without raising
    // boxes.
    if (!check) {
        values[parameter][component] = value;
        return;
    }
    // Both are read before any change, so every check compares with the stored da3 and the
    // previous value.
    const double da3Value = values[da3][ParameterComponent::val];
    const double old = values[parameter][component];

    double recommended = 0.0;
    QString question;
    // A maximum of any other parameter fails this test and, matching no later branch, is stored
    // plainly.
    if (isMaximum && maximumQuestion(parameter, &recommended, &question)) {
        setMaximumChecked(parameter, value, recommended, question);
    } else if (parameter == a3 && isValue && value - da3Value < smallestLayerDistance && value < old) {
        // Asked only when a3 is lowered into the bad range; e.g. da3 0.5 and a3 going from 3.4 to
        // 3.1 gives 2.6 < 2.7, and No stores 0.5 + 2.7 = 3.2.
        const Answer answer = askThreeButtons(
            tr("Bei Werten von a3min (= a3-da3) < 2.7 koennen\nProbleme mit der Anpassungskurve auftreten.\n"
               "Moechten Sie dennoch a3 auf diesen Wert setzen?\n[Ja]: a3 auf diesen Wert setzen\n[Nein]: a3 "
               "auf empfohlenen Minimalwert einstellen\n[Abbrechen]: vorherigen Wert beibehalten"));
        store(parameter, component, answer, value, da3Value + smallestLayerDistance);
    } else if (parameter == sig3 && isValue && da3Value / value <= smallestDa3BySig3 && value > old) {
        // Asked only when sig3 is raised into the bad range; e.g. da3 0.6 and sig3 raised to 2.5
        // gives 0.24, and No stores 0.6 / 0.3 = 2.
        const Answer answer = askThreeButtons(
            tr("Bei Werten von da3/sig3 <= 0.3 koennen\nProbleme mit der Anpassungskurve auftreten.\nMoechten "
               "Sie dennoch sig3 auf diesen Wert setzen?\n[Ja]: sig3 auf diesen Wert setzen\n[Nein]: sig3 auf "
               "empfohlenen Maximalwert einstellen\n[Abbrechen]: vorherigen Wert beibehalten"));
        store(parameter, component, answer, value, da3Value / smallestDa3BySig3);
    } else if (parameter == da3 && isValue) {
        // A da3 value can break both rules at once, so its checks live in setDa3Checked.
        setDa3Checked(value);
    } else {
        // Every other edit, including an a3 or sig3 value moving the other way, is stored without
        // asking.
        values[parameter][component] = value;
    }
}

void ParameterSet::setMaximumChecked(int parameter, double value, double threshold, const QString& question)
{
    const double old = values[parameter][ParameterComponent::max];
    // Asks only when the maximum rises and ends above the recommended one; e.g. mu's maximum going
    // from 8 to 12 asks and No stores 10, while going from 15 to 12 stores silently.
    if (value > threshold && value > old)
        store(parameter, ParameterComponent::max, askThreeButtons(question), value, threshold);
    else
        values[parameter][ParameterComponent::max] = value;
}

void ParameterSet::setDa3Checked(double value)
{
    using namespace ModelParameter;
    const double a3Value = values[a3][ParameterComponent::val];
    const double sig3Value = values[sig3][ParameterComponent::val];
    const double old = values[da3][ParameterComponent::val];
    // Too close layers means a3 - da3 below 2.7; the ratio test is the same one set applies to
    // sig3.
    const bool layersTooClose = a3Value - value < smallestLayerDistance;
    const bool ratioTooSmall = value / sig3Value <= smallestDa3BySig3;

    // With both rules broken the direction of the change is not checked and no recommended value
    // is offered: only Yes or Cancel.
    if (layersTooClose && ratioTooSmall) {
        store(da3, ParameterComponent::val,
              askTwoButtons(tr("Bei Werten von a3min (= a3-da3) < 2.7 und da3/sig3 <= 0.3 koennen\nProbleme "
                               "mit der Anpassungskurve auftreten.\nMoechten Sie dennoch da3 auf diesen Wert "
                               "setzen?\n[Ja]: da3 auf diesen Wert setzen\n[Abbrechen]: vorherigen Wert "
                               "beibehalten")),
              value, old);
    } else if (layersTooClose && value > old) {
        // Raising da3 shrinks a3 - da3, so the largest allowed da3 is a3 - 2.7; e.g. a3 3.5 gives
        // 0.8.
        const double recommended = a3Value - smallestLayerDistance;
        // If that da3 would break the ratio rule instead, e.g. 0.8 over sig3 3 gives 0.27, the No
        // button is left out.
        if (recommended / sig3Value <= smallestDa3BySig3) {
            store(da3, ParameterComponent::val,
                  askTwoButtons(tr("Bei Werten von a3min (= a3-da3) < 2.7 koennen\nProbleme mit der "
                                   "Anpassungskurve auftreten.\nMoechten Sie dennoch da3 auf diesen Wert "
                                   "setzen?\n[Ja]: da3 auf diesen Wert setzen\n[Abbrechen]: vorherigen Wert "
                                   "beibehalten")),
                  value, old);
        } else {
            store(da3, ParameterComponent::val,
                  askThreeButtons(tr("Bei Werten von a3min (= a3-da3) < 2.7 koennen\nProbleme mit der "
                                     "Anpassungskurve auftreten.\nMoechten Sie dennoch da3 auf diesen Wert "
                                     "setzen?\n[Ja]: da3 auf diesen Wert setzen\n[Nein]: da3 auf empfohlenen "
                                     "Maximalwert einstellen\n[Abbrechen]: vorherigen Wert beibehalten")),
                  value, recommended);
        }
    } else if (ratioTooSmall && value < old) {
        // Lowering da3 shrinks da3 / sig3, so the recommended minimum is 0.3 sig3; e.g. sig3 2
        // gives 0.6.
        const double recommended = smallestDa3BySig3 * sig3Value;
        // If that da3 would push a3 - da3 below 2.7, the No button is left out.
        if (a3Value - recommended < smallestLayerDistance) {
            store(da3, ParameterComponent::val,
                  askTwoButtons(tr("Bei Werten von da3/sig3 <= 0.3 koennen\nProbleme mit der Anpassungskurve "
                                   "auftreten.\nMoechten Sie dennoch da3 auf diesen Wert setzen?\n[Ja]: da3 auf "
                                   "diesen Wert setzen\n[Abbrechen]: vorherigen Wert beibehalten")),
                  value, old);
        } else {
            store(da3, ParameterComponent::val,
                  askThreeButtons(tr("Bei Werten von da3/sig3 <= 0.3 koennen\nProbleme mit der Anpassungskurve "
                                     "auftreten.\nMoechten Sie dennoch da3 auf diesen Wert setzen?\n[Ja]: da3 auf "
                                     "diesen Wert setzen\n[Nein]: da3 auf empfohlenen Minimalwert "
                                     "einstellen\n[Abbrechen]: vorherigen Wert beibehalten")),
                  value, recommended);
        }
    } else {
        // Lowering da3 with close layers, or raising it with a small ratio, moves away from the
        // trouble and is stored without asking.
        values[da3][ParameterComponent::val] = value;
    }
}

void ParameterSet::store(int parameter, int component, Answer answer, double value, double recommended)
{
    // Keep writes nothing, so Cancel leaves the previous value in place.
    if (answer == Answer::New)
        values[parameter][component] = value;
    else if (answer == Answer::Recommended)
        values[parameter][component] = recommended;
}

// No is the default button, and any result other than Yes or Cancel, such as one returned by a
// handler, becomes Recommended.
ParameterSet::Answer ParameterSet::askThreeButtons(const QString& text) const
{
    QMessageBox* box = new QMessageBox(QMessageBox::Warning, QString(), text,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent);
    box->setDefaultButton(QMessageBox::No);
    const int result = ModalRunner::exec(box);
    // Deleted at once; as a child of dialogParent it would otherwise live as long as that widget.
    delete box;
    if (result == QMessageBox::Yes)
        return Answer::New;
    if (result == QMessageBox::Cancel)
        return Answer::Keep;
    return Answer::Recommended;
}

ParameterSet::Answer ParameterSet::askTwoButtons(const QString& text) const
{
    QMessageBox* box =
        new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Yes | QMessageBox::Cancel, dialogParent);
    // Cancel is the default, so Enter keeps the old value; only a Yes result stores the new one.
    box->setDefaultButton(QMessageBox::Cancel);
    const int result = ModalRunner::exec(box);
    delete box;
    return result == QMessageBox::Yes ? Answer::New : Answer::Keep;
}

ParameterSet* ParameterSet::clone() const
{
    // The copy shares dialogParent but has no QObject parent, so the caller must delete it.
    ParameterSet* copy = new ParameterSet(dialogParent);
    for (int parameter = 0; parameter < ModelParameter::Count; ++parameter)
        for (int component = 0; component < ParameterComponent::Count; ++component)
            copy->set(parameter, component, get(parameter, component), false);
    return copy;
}

ParameterSetAutoFit* ParameterSet::toAutoFitValues() const
{
    ParameterSetAutoFit* fitValues = new ParameterSetAutoFit(dialogParent);
    // Fit index i reads the value of row toModelParameter(i); e.g. fit 14 (k) reads row 16. The
    // caller owns the result.
    for (int i = 0; i < FitParameter::Count; ++i)
        fitValues->set(i, get(FitParameter::toModelParameter(i), ParameterComponent::val));
    return fitValues;
}
