// The automatic fitting from the main window: opening the window locks the
// controls a fit must not change and closing frees them; fitted results are
// shown and taken over; and, with our real kernel, a scientist's whole road:
// a synthetic measurement of a non-graphitic carbon with counting noise, the
// shipped three-step sequence run through the window's buttons, the results
// shown and taken over.
#include "AutoFitSequence.h"
#include "AutoFitSettings.h"
#include "AutoFitSettingsForm.h"
#include "DataCalculations.h"
#include "Deviation.h"
#include "FitStatistics.h"
#include "MainWindowBench.h"
#include "MainWindowForm.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <random>

using namespace ModelParameter;
namespace C = ParameterComponent;

namespace {
const QString onlyWithBothCurves =
    "Die automatische Anpassung ist nur moeglich,\nwenn sowohl die Messwerte als "
    "auch die\nAnpassung dargestellt werden!";
const char* const carbonSequence = "nichtgraphitischer Kohlenstoff / non-graphitic carbon";

// The true structure of the synthetic carbon (ModelParameter order): the shipped
// default values, which the measurement's options leave unchanged.
const double truth[Count] = {0.2, 3.0, 1.0, 3.55, 0.2,  0.2, 0.1, 0.9, 5,   0.2, 0.05, 1.42,
                             0.1, 0.0, 0.0, 0.0,  1000, 0.0, 0.0, 0.0, 8.0, 0.0, 24.0, 0.1};
const double lambda = 1.5418; // Cu Kα, the first shipped wavelength

} // namespace

class TestMainWindowAutoFit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingNeedsBothCurves();
    void openingLocksAndClosingFrees();
    void reopeningBeforeTheClosedWindowIsGone();
    void showingResultsLocksTheRows();
    void showingResultsReachesTheDeviationWindow();
    void takeOverRecomputesOnceAndClosesTheWindow();
    void shippedSequenceRecoversTheCarbon();
    void typoInAConditionAfterAFittedStepIsNoResult();
    void failedRunAfterAGoodOneLeavesNoResults();
    void fitStoppedShortIsAResultThatSaysSo();

private:
    // Writes the synthetic step scan (2θ, counts) and loads it as a user would;
    // the sigmas of the log10 points follow from the counts.
    void loadSyntheticCarbon();
    AutoFitSettings* openWindow();
    template <typename T> T* fitWidget(const char* name) const
    {
        return bench->window->autoFit()->findChild<T*>(name);
    }
    double model(const ParameterSet* p, double s) const
    {
        const ProgramParameterSet* m = bench->document()->programParameters;
        return calculations->modelValue(p, s, lambda, m->useA, m->sampleThickness, m->useGradient,
                                        m->useCorrAutoColl, m->diffractometerRadius, m->divergenceAngle,
                                        m->irradiatedLength, m->useQ, m->passBand);
    }

    std::unique_ptr<MainWindowBench> bench;
    std::unique_ptr<DataCalculations> calculations;
    std::vector<double> sigmas;
};

void TestMainWindowAutoFit::init()
{
    collectQtWarnings();
    bench.reset(new MainWindowBench);
    QVERIFY(bench->start());
    calculations.reset(new DataCalculations(bench->path("data"), nullptr));
}

void TestMainWindowAutoFit::cleanup()
{
    bench.reset();
    failOnConnectionWarnings();
}

void TestMainWindowAutoFit::loadSyntheticCarbon()
{
    ParameterSet* truthSet = bench->document()->parameters->clone();
    for (int p = 0; p < Count; ++p)
        truthSet->set(p, C::val, truth[p], false);
    const QString path = bench->path("carbon_2theta_counts.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    out << "2theta\tcounts\n";
    std::mt19937 random(20261214);
    sigmas.clear();
    // 10° to 130° in steps of 0.1°, as a step scan records it.
    for (int step = 0; step <= 1200; ++step) {
        const double twoTheta = 10.0 + 0.1 * step;
        const double s = 2 * std::sin(twoTheta / 2 * 0.017453292519943295) / lambda;
        const double expected = std::pow(10.0, model(truthSet, s));
        std::poisson_distribution<long> counts(expected);
        out << QString::number(twoTheta, 'f', 2) << "\t" << counts(random) << "\n";
        sigmas.push_back(1.0 / (std::log(10.0) * std::sqrt(expected)));
    }
    file.close();
    delete truthSet;
    bench->files << path;
    bench->widget<QPushButton>("buttonLoad")->click();
    if (!bench->settings()->drawFit)
        bench->widget<QToolButton>("buttonDrawFit")->click();
    QVERIFY(bench->settings()->drawData && bench->settings()->drawFit);
}

AutoFitSettings* TestMainWindowAutoFit::openWindow()
{
    bench->widget<QPushButton>("buttonAutoFit")->click();
    return bench->window->autoFit();
}

void TestMainWindowAutoFit::openingNeedsBothCurves()
{
    QVERIFY(!bench->settings()->drawData);
    QVERIFY(!openWindow());
    QCOMPARE(bench->messages, QStringList(onlyWithBothCurves));
    QVERIFY(!bench->widget<QPushButton>("buttonAutoFit")->isChecked());
}

void TestMainWindowAutoFit::openingLocksAndClosingFrees()
{
    loadSyntheticCarbon();
    Ui::MainWindow* ui = bench->window->form();
    QVERIFY(openWindow());
    QVERIFY(bench->document()->autoFitValues);
    for (QWidget* locked :
         QList<QWidget*>{ui->menuBar, ui->buttonLoad, ui->buttonDrawAll, ui->buttonDrawData,
                         ui->buttonDrawFit, ui->buttonAutoFit, ui->groupBoxParSettings, ui->widget_cN,
                         ui->widget_cO, ui->widget_mue_ab, ui->widget_p, ui->widget_R, ui->widget_t})
        QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
    QVERIFY(ui->buttonAutoFit->isChecked());
    QVERIFY(ui->widget_mu->isEnabled());
    // The window lists the shipped sequences and opens on the default one.
    QCOMPARE(fitWidget<QComboBox>("comboBox_AutoFitSequences")->count(), 2);
    QCOMPARE(fitWidget<QComboBox>("comboBox_AutoFitSequences")->currentText(), QString("Standard / default"));

    // The main window cannot be closed while the window is open.
    QVERIFY(!bench->window->close());
    QPointer<AutoFitSettings> window = bench->window->autoFit();
    window->close();
    QVERIFY(!bench->window->autoFit());
    QVERIFY(window); // destroyed only once control is back in the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QVERIFY(!bench->document()->autoFitValues);
    for (QWidget* freed : QList<QWidget*>{ui->menuBar, ui->buttonLoad, ui->buttonDrawAll, ui->buttonDrawData,
                                          ui->buttonDrawFit, ui->buttonAutoFit, ui->groupBoxParSettings,
                                          ui->widget_cN, ui->widget_cO})
        QVERIFY2(freed->isEnabled(), qPrintable(freed->objectName()));
    QVERIFY(!ui->buttonAutoFit->isChecked());
    // The correction rows follow the options again: all off.
    QVERIFY(!ui->widget_mue_ab->isEnabled());
    QVERIFY(!ui->widget_R->isEnabled());
}

void TestMainWindowAutoFit::reopeningBeforeTheClosedWindowIsGone()
{
    loadSyntheticCarbon();
    QPointer<AutoFitSettings> closed = openWindow();
    closed->close();
    // A busy event loop: the button is clicked again before the closed window is destroyed.
    QPointer<AutoFitSettings> window = openWindow();
    QVERIFY(window && closed);
    auto* muFree = window->findChild<QCheckBox*>("mu");
    QPushButton* display = window->findChild<QPushButton*>("buttonDisplayResults");
    display->setEnabled(true);
    display->click();
    muFree->click();
    const ParameterSet* shown = bench->document()->fitCurveParameters;
    QVERIFY(shown != bench->document()->parameters);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    // The new window's working values and shown results outlive the old window.
    QVERIFY(bench->document()->autoFitValues);
    QCOMPARE(bench->document()->fitCurveParameters, shown);
    QCOMPARE(bench->document()->deviationParameters, shown);
    muFree->click();
    QCOMPARE(window->findChild<QLineEdit*>("muValue")->text(), QString::number(bench->value(mu), 'f', 5));

    // Two closed windows waiting at once both go with the main window.
    window->close();
    QPointer<AutoFitSettings> third = openWindow();
    third->close();
    QVERIFY(window && third);
    QCOMPARE(bench->document()->fitCurveParameters, bench->document()->parameters);
    bench.reset();
    QVERIFY(!window);
    QVERIFY(!third);
}

void TestMainWindowAutoFit::showingResultsLocksTheRows()
{
    loadSyntheticCarbon();
    Ui::MainWindow* ui = bench->window->form();
    AutoFitSettings* window = openWindow();
    // Results to show without a kernel: the working values with one change.
    bench->document()->autoFitValues->set(FitParameter::k, 2000.0);
    window->findChild<QPushButton*>("buttonDisplayResults")->setEnabled(true);
    bench->settings()->programSettings->autoUpdateFit = false;
    const QVector<QPointF> before = bench->document()->fitCurve;
    window->findChild<QPushButton*>("buttonDisplayResults")->click();
    QVERIFY(!ui->groupBoxControls->isEnabled());
    QVERIFY(!ui->buttonUpdateFit->isEnabled());
    QVERIFY(!bench->settings()->programSettings->autoUpdateFit); // recomputed once, setting kept
    COMPARE_RELATIVE(bench->document()->fitCurve[10].y(), before[10].y() + std::log10(2.0), 1e-12);
    window->findChild<QPushButton*>("buttonDisplayResults")->click();
    QVERIFY(ui->groupBoxControls->isEnabled());
    QVERIFY(ui->buttonUpdateFit->isEnabled()); // automatic recomputation is off
    COMPARE_RELATIVE(bench->document()->fitCurve[10].y(), before[10].y(), 1e-12);
    window->close();
}

void TestMainWindowAutoFit::showingResultsReachesTheDeviationWindow()
{
    loadSyntheticCarbon();
    Ui::MainWindow* ui = bench->window->form();
    ui->buttonShowDeviation->click();
    QVERIFY(bench->settings()->drawDev);
    // A deviation window that does not follow changes is recomputed by the main window.
    bench->window->deviation()->setFollowChanges(false);
    bench->document()->programParameters->devFollowChanges = false;
    AutoFitSettings* window = openWindow();
    bench->document()->autoFitValues->set(FitParameter::k, 2000.0);
    QPushButton* display = window->findChild<QPushButton*>("buttonDisplayResults");
    display->setEnabled(true);
    auto* follow = bench->window->deviation()->findChild<QCheckBox*>("checkBox_followChanges");
    QVERIFY(follow->isEnabled());
    const QVector<QPointF> before = bench->document()->deviationCurve;
    QVERIFY(!before.isEmpty());
    display->click();
    QVERIFY(!follow->isEnabled());
    QCOMPARE(bench->document()->deviationCurve.size(), before.size());
    QVERIFY(bench->document()->deviationCurve[10].y() != before[10].y());
    display->click();
    QVERIFY(follow->isEnabled());
    QCOMPARE(bench->document()->deviationCurve[10].y(), before[10].y());
    window->close();
}

void TestMainWindowAutoFit::takeOverRecomputesOnceAndClosesTheWindow()
{
    loadSyntheticCarbon();
    AutoFitSettings* opened = openWindow();
    QPointer<AutoFitSettings> window = opened;
    // Implausible for an edit in the main window (a3 - da3 below 2.7): no question.
    bench->document()->autoFitValues->set(FitParameter::a3, 3.0);
    bench->document()->autoFitValues->set(FitParameter::da3, 0.9);
    bench->settings()->programSettings->autoUpdateFit = false;
    bench->settings()->modified = false;
    bench->messages.clear();
    opened->findChild<QPushButton*>("buttonTakeOverResults")->setEnabled(true);
    opened->findChild<QPushButton*>("buttonTakeOverResults")->click();
    QVERIFY(bench->messages.isEmpty());
    QVERIFY(!bench->window->autoFit());
    QCOMPARE(bench->value(a3), 3.0);
    QCOMPARE(bench->widget<QLineEdit>("a3_value")->text(), QString("3.00000"));
    QVERIFY(bench->settings()->modified);
    QVERIFY(!bench->settings()->programSettings->autoUpdateFit);
    QCOMPARE(bench->document()->fitCurveParameters, bench->document()->parameters);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void TestMainWindowAutoFit::shippedSequenceRecoversTheCarbon()
{
    loadSyntheticCarbon();
    // Start from the true structure a little off, the scale further off.
    namespace F = FitParameter;
    const std::vector<int> fitted = {F::k,   F::const1, F::mu,   F::beta, F::a3,  F::da3, F::sig3, F::u3,
                                     F::eta, F::alpha,  F::sig1, F::lcc,  F::cno, F::q,   F::dan};
    ParameterSet* table = bench->document()->parameters;
    for (int p = 0; p < Count; ++p)
        table->set(p, C::val, truth[p], false);
    for (int p : fitted)
        table->set(F::toModelParameter(p), C::val, truth[F::toModelParameter(p)] * 1.01, false);
    table->set(ModelParameter::lcc, C::val, 1.422, false);
    table->set(ModelParameter::k, C::val, 1300.0, false);
    table->set(ModelParameter::const1, C::val, 5.0, false);
    bench->window->updateAllParameterControls();

    AutoFitSettings* window = openWindow();
    QPointer<AutoFitSettings> guard = window;
    auto* sequences = window->findChild<QComboBox*>("comboBox_AutoFitSequences");
    sequences->setCurrentIndex(sequences->findText(carbonSequence));
    // The scale first, then everything with the smallest layer distance kept physical.
    QCOMPARE(window->currentSequence()->steps.size(), 2);
    QCOMPARE(window->currentSequence()->steps[1].additionalConditions, QStringList("a3-da3>=3.35"));
    bench->messages.clear();
    window->findChild<QPushButton*>("buttonDoAutoFit")->click();
    QVERIFY2(bench->messages.isEmpty(), qPrintable(bench->messages.join('|')));
    QCOMPARE(window->findChild<QListWidget*>("listWidget_AutoFitSteps")->currentRow(), 1);
    // nu, the whole number of layer terms, comes back whole.
    QCOMPARE(bench->document()->autoFitValues->get(F::nu), std::nearbyint(bench->document()->autoFitValues->get(F::nu)));

    // The fitted curve shown lies on the measurement: the deviation is noise around 0.
    window->findChild<QPushButton*>("buttonDisplayResults")->click();
    QVector<QPointF> deviation;
    const ProgramParameterSet* m = bench->document()->programParameters;
    calculations->calculateDeviationCurve(
        &deviation, &bench->document()->measuredCurve, bench->document()->deviationParameters, lambda,
        m->useA, m->sampleThickness, m->useGradient, m->useCorrAutoColl, m->diffractometerRadius,
        m->divergenceAngle, m->irradiatedLength, m->useQ, m->passBand);
    double sum = 0.0, squares = 0.0;
    for (const QPointF& point : deviation) {
        sum += point.y();
        squares += point.y() * point.y();
    }
    const double mean = sum / deviation.size();
    const double rms = std::sqrt(squares / deviation.size());
    QVERIFY2(std::fabs(mean) < 0.02 && rms < 0.5,
             qPrintable(QString("deviation mean %1 %, rms %2 %").arg(mean).arg(rms)));

    window->findChild<QPushButton*>("buttonTakeOverResults")->click();
    QVERIFY(!bench->window->autoFit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(bench->settings()->modified);
    QVERIFY(bench->widget<QPushButton>("buttonLoad")->isEnabled());
    QVERIFY(!bench->widget<QPushButton>("buttonAutoFit")->isChecked());

    // k, const1 and const2 enter only as k 10^const2 and const1 10^const2: those are compared.
    ParameterSet* truthSet = table->clone();
    for (int p = 0; p < Count; ++p)
        truthSet->set(p, C::val, truth[p], false);
    const std::vector<double> errors = standardErrors(
        [this](const ParameterSet* p, double s) { return model(p, s); }, *truthSet,
        bench->document()->measuredCurve,
        std::vector<double>(sigmas.end() - bench->document()->measuredCurve.size(), sigmas.end()), fitted);
    delete truthSet;
    const double shift = std::pow(10.0, bench->value(ModelParameter::const2));
    for (std::size_t j = 0; j < fitted.size(); ++j) {
        const int row = F::toModelParameter(fitted[j]);
        double value = bench->value(row);
        if (row == ModelParameter::k || row == ModelParameter::const1)
            value *= shift;
        QVERIFY2(std::fabs(value - truth[row]) <= 4.0 * errors[j],
                 qPrintable(QString("%1: fitted %2, true %3, standard error %4")
                                .arg(name(row))
                                .arg(value, 0, 'g', 10)
                                .arg(truth[row], 0, 'g', 10)
                                .arg(errors[j], 0, 'g', 3)));
    }
}

void TestMainWindowAutoFit::typoInAConditionAfterAFittedStepIsNoResult()
{
    loadSyntheticCarbon();
    AutoFitSettings* window = openWindow();
    AutoFitSequence* sequence = window->currentSequence();
    // Two steps freeing the scale; the second's condition names a symbol that does not exist.
    AutoFitStep scale;
    scale.name = "scale";
    for (int p : {FitParameter::k, FitParameter::const1}) {
        scale.entries[p] = AutoFitStepEntry{true, -100000, 100000, true, true};
    }
    AutoFitStep typo = scale;
    typo.name = "typo";
    typo.additionalConditions << "k>=kk";
    sequence->steps = {scale, typo};
    sequence->numberOfSteps = 2;
    const double start = bench->document()->autoFitValues->get(FitParameter::k);

    // The first step alone gives the values the failed second step must leave.
    window->findChild<QListWidget*>("listWidget_AutoFitSteps")->clear();
    window->findChild<QListWidget*>("listWidget_AutoFitSteps")->addItems({"scale", "typo"});
    window->findChild<QListWidget*>("listWidget_AutoFitSteps")->setCurrentRow(1);
    bench->messages.clear();
    window->findChild<QPushButton*>("buttonDoAutoFit")->click();
    QCOMPARE(bench->messages.size(), 1);
    const QString message = bench->messages[0];
    QVERIFY2(message.startsWith("Die automatische Anpassung ist fehlgeschlagen.") &&
                 message.contains("Schritt 2 (\"typo\")") && message.contains("kk") &&
                 message.contains("Schritt 1 (\"scale\")"),
             qPrintable(message));
    QVERIFY(!window->resultsAvailable);
    QVERIFY(!window->findChild<QPushButton*>("buttonTakeOverResults")->isEnabled());
    const double afterFailure = bench->document()->autoFitValues->get(FitParameter::k);
    QVERIFY(afterFailure != start);

    // The first step alone, from the same start, fits the same value: the failed
    // step neither brought its own result nor the start back.
    bench->document()->autoFitValues->set(FitParameter::k, start);
    bench->document()->autoFitValues->set(FitParameter::const1, bench->value(ModelParameter::const1));
    window->findChild<QListWidget*>("listWidget_AutoFitSteps")->setCurrentRow(0);
    window->findChild<QPushButton*>("buttonExecuteAutoFitStep")->click();
    COMPARE_RELATIVE(bench->document()->autoFitValues->get(FitParameter::k), afterFailure, 1e-9);
    QVERIFY(window->resultsAvailable);
    window->close();
}

void TestMainWindowAutoFit::failedRunAfterAGoodOneLeavesNoResults()
{
    loadSyntheticCarbon();
    AutoFitSettings* window = openWindow();
    AutoFitSequence* sequence = window->currentSequence();
    AutoFitStep scale;
    scale.name = "scale";
    for (int p : {FitParameter::k, FitParameter::const1})
        scale.entries[p] = AutoFitStepEntry{true, -100000, 100000, true, true};
    AutoFitStep shift;
    shift.name = "shift";
    shift.entries[FitParameter::const2] = AutoFitStepEntry{true, -1, 1, true, true};
    sequence->steps = {scale, shift};
    sequence->numberOfSteps = 2;
    auto* steps = window->findChild<QListWidget*>("listWidget_AutoFitSteps");
    steps->clear();
    steps->addItems({"scale", "shift"});
    steps->setCurrentRow(1);
    QPushButton* display = window->findChild<QPushButton*>("buttonDisplayResults");
    QPushButton* takeOver = window->findChild<QPushButton*>("buttonTakeOverResults");
    bench->messages.clear();
    window->findChild<QPushButton*>("buttonDoAutoFit")->click();
    QVERIFY2(bench->messages.isEmpty(), qPrintable(bench->messages.join('|')));
    QVERIFY(window->resultsAvailable);
    display->click();
    QVERIFY(bench->document()->fitCurveParameters != bench->document()->parameters);

    // The second run fits the scale anew, then the kernel refuses the shift's condition.
    sequence->steps[1].additionalConditions << "const2>=kk";
    const double mainK = bench->value(ModelParameter::k);
    window->findChild<QPushButton*>("buttonDoAutoFit")->click();
    QCOMPARE(bench->messages.size(), 1);
    QVERIFY2(
        bench->messages[0].contains("Schritt 2 (\"shift\")") &&
            bench->messages[0].contains("Die Ergebnisse der vorigen Anpassung werden nicht mehr angeboten."),
        qPrintable(bench->messages[0]));
    // Neither run's values can be shown or taken over: the first run's are gone
    // from the working values, the second's are only start values.
    QVERIFY(!window->resultsAvailable);
    QVERIFY(!takeOver->isEnabled());
    QVERIFY(!display->isEnabled());
    QVERIFY(!display->isChecked());
    QCOMPARE(bench->document()->fitCurveParameters, bench->document()->parameters);
    QCOMPARE(bench->document()->deviationParameters, bench->document()->parameters);
    QVERIFY(bench->window->form()->groupBoxControls->isEnabled());
    bench->messages.clear();
    window->close();
    QVERIFY(bench->messages.isEmpty()); // no offer to take results over
    QCOMPARE(bench->value(ModelParameter::k), mainK);
}

void TestMainWindowAutoFit::fitStoppedShortIsAResultThatSaysSo()
{
    // One iteration is too few for the default step's 17 parameters.
    QFile definitions(bench->path("data/fitFunct.txt"));
    QVERIFY(definitions.open(QIODevice::Append | QIODevice::Text));
    definitions.write("$FitIterationLimit=1;\n");
    definitions.close();
    loadSyntheticCarbon();
    AutoFitSettings* window = openWindow();
    bench->messages.clear();
    window->findChild<QPushButton*>("buttonDoAutoFit")->click();
    QCOMPARE(bench->messages.size(), 1);
    QVERIFY2(bench->messages[0].startsWith("Die Anpassung ist nicht in jedem Schritt konvergiert") &&
                 bench->messages[0].contains("Schritt 1 (\"alles / complete\")") &&
                 bench->messages[0].contains("$FitIterationLimit"),
             qPrintable(bench->messages[0]));
    // In words first, the kernel's column and names only in its own text after them.
    const QString words = bench->messages[0].section("Meldung des Kernels: ", 0, 0);
    QVERIFY2(words.contains("ist nicht konvergiert: Die Anpassung hat ihre Höchstzahl an Iterationen") &&
                 !words.contains("column") && !words.contains("$FitIterationLimit"),
             qPrintable(bench->messages[0]));
    QVERIFY(window->resultsAvailable);
    QVERIFY(window->findChild<QPushButton*>("buttonTakeOverResults")->isEnabled());
    window->close();
}

QTEST_MAIN(TestMainWindowAutoFit)
#include "tst_mainwindowautofit.moc"
