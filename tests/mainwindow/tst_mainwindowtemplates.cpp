// Templates in the main window: the chooser after a load and from the menu,
// applying the chosen template with its two fit options, going back to its
// values, and a template that cannot be read.
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Deviation.h"
#include "MainWindowBench.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "TestHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// The question raised when a template turns the absorption factor on while the intensity
// correction is on; tests compare messages with it as a whole.
const QString absorptionQuestion = "Fuer das gewaehlte Template ist der Absorptionsfaktor\nfuer die "
                                   "Anpassungskurve aktiviert. Bei Beibehaltung\nwird die "
                                   "Intensitaetskorrektur der Messwerte deaktiviert.\nSoll der "
                                   "Absorptionsfaktor beibehalten werden?";
// Shown when template 2 cannot be read at the moment of going back to its values.
const QString unreadable = "Die Vorlage Nr. 2 konnte nicht gelesen werden.\nDie aktuellen Werte bleiben "
                           "unveraendert.";

QString fixture(const QString& name)
{
    return QStringLiteral(TESTDATA_DIR) + "/mainwindow/" + name;
}

// A template that sets mu and a3 and the two fit options; it has no stored curve.
QByteArray templateWithOptions(bool useA, bool useGradient)
{
    // INI text: templateWithOptions(true, false) gives useA=true and useGradient=false, and mu=4.5
    // is what the absorption test reads after applying.
    return "[mu]\nval=4.5\n[a3]\nval=3.61\n[fit-options]\nuseA=" + QByteArray(useA ? "true" : "false") +
           "\nuseGradient=" + QByteArray(useGradient ? "true" : "false") +
           "\n[template-name]\nname=options\n";
}
} // namespace

// Each test runs on a bench from init; startWith replaces it whenever a test needs its own
// template 5 and a loaded measurement.
class TestMainWindowTemplates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chooserAfterLoadOnlyWhenAsked_data();
    void chooserAfterLoadOnlyWhenAsked();
    void chooserComesBeforeTheDeviationWindowAndTheButtonText();
    void noTemplateDisablesValuesBack();
    void valuesBackRestoresTheTemplate();
    void absorptionFactorAgainstIntensityCorrection_data();
    void absorptionFactorAgainstIntensityCorrection();
    void absorptionQuestionIsTranslated_data();
    void absorptionQuestionIsTranslated();
    void absorptionFactorOffBringsTheIntensityCorrectionBack();
    void gradientOptionIsCopiedSilently();
    void recomputesOnceWithAutomaticRecomputationOff();
    void unreadableTemplateChangesNothing();

private:
    QAction* action(const char* name) { return bench->window->findChild<QAction*>(name); }
    QCheckBox* checkBox(const char* name) { return bench->widget<QCheckBox>(name); }
    // The document's program parameters hold the fit options useA, corrIntensity and useGradient
    // that the template tests check.
    ProgramParameterSet* measurement() { return bench->document()->programParameters; }
    void load()
    {
        // The bench answers the load button's file question with this fixture.
        bench->files << fixture("noncrystalline_carbon_2theta_counts_noisy.txt");
        bench->widget<QPushButton>("buttonLoad")->click();
    }
    // Starts with the fixture template as 5.tpl beside the shipped ones, and a measurement loaded.
    void startWith(const QByteArray& template5)
    {
        bench.reset(); // its destructor would take back the answers of the new one
        bench.reset(new MainWindowBench);
        QVERIFY(bench->start([&](const QString& appDir) {
            // Written into the application folder's template directory before the window starts.
            writeFile(appDir + "/data/templates/5.tpl", template5);
            return true;
        }));
        load();
        // Cleared so later asserts see only messages raised by the step under test.
        bench->messages.clear();
    }
    // The main table as template number would leave it, read by the program's reader.
    std::unique_ptr<ParameterSet> expectedTable(int number)
    {
        // Starts from a clone of the current table and applies the template with the program's own
        // reader, so expected values need no hand-written numbers and the window's table is left
        // alone.
        std::unique_ptr<ParameterSet> table(bench->document()->parameters->clone());
        bool useA = false;
        bool useGradient = false;
        QString name;
        ParameterFileAccess(nullptr, nullptr)
            .readTemplate(table.get(), &useA, &useGradient, &name,
                          bench->path("data/templates/" + QString::number(number) + ".tpl"),
                          bench->document(), false);
        return table;
    }
    void compareTables(const ParameterSet& actual, const ParameterSet& expected)
    {
        // Compares every row and component; a failing QCOMPARE returns from this helper, and the
        // test still fails.
        for (int row = 0; row < ModelParameter::Count; ++row)
            for (int component = 0; component < ParameterComponent::Count; ++component)
                QCOMPARE(actual.get(row, component), expected.get(row, component));
    }

    std::unique_ptr<MainWindowBench> bench;
};

void TestMainWindowTemplates::init()
{
    collectQtWarnings();
    bench.reset(new MainWindowBench);
    QVERIFY(bench->start());
}

void TestMainWindowTemplates::cleanup()
{
    bench.reset();
    failOnConnectionWarnings();
}

void TestMainWindowTemplates::chooserAfterLoadOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("setting on: the chooser follows the load") << true;
    QTest::newRow("setting off: no chooser") << false;
}

void TestMainWindowTemplates::chooserAfterLoadOnlyWhenAsked()
{
    QFETCH(bool, enabled);
    bench->settings()->programSettings->enableChooseTemplate = enabled;
    // The number the bench picks whenever a chooser opens.
    bench->templateChoice = 3;
    const std::unique_ptr<ParameterSet> expected = expectedTable(3);
    load();
    QVERIFY(bench->messages.isEmpty());
    QCOMPARE(bench->choosers, enabled ? 1 : 0);
    // chosenTemplate stays 0 when no chooser ran.
    QCOMPARE(int(bench->document()->chosenTemplate), enabled ? 3 : 0);
    // Going back to template values is offered only once a template was applied.
    QCOMPARE(action("action_ValuesBackToTemplate")->isEnabled(), enabled);
    if (enabled) {
        compareTables(*bench->document()->parameters, *expected);
        // The rows show the template.
        QCOMPARE(bench->widget<QLineEdit>("a3_value")->text(),
                 QString::number(expected->get(ModelParameter::a3, ParameterComponent::val), 'f', 5));
    }
    // The chooser leaves no curve behind.
    for (const QVector<QPointF>& curve : bench->document()->templateCurves)
        QVERIFY(curve.isEmpty());
}

void TestMainWindowTemplates::chooserComesBeforeTheDeviationWindowAndTheButtonText()
{
    bench->settings()->programSettings->enableChooseTemplate = true;
    // The deviation was shown before the measured data were hidden: the load brings it back.
    bench->widget<QToolButton>("buttonDrawFit")->click();
    // Set so the load brings the deviation window back once it is done.
    bench->settings()->reCheck_buttonShowDeviation = true;
    auto* buttonLoad = bench->widget<QPushButton>("buttonLoad");
    const QString textBefore = buttonLoad->text();
    bool deviationShownWhileChoosing = true;
    QString textWhileChoosing;
    bench->whileChoosing = [&] {
        // Recorded inside the chooser; either the flag or a visible window counts as shown.
        deviationShownWhileChoosing = bench->settings()->drawDev || !bench->window->deviation()->isHidden();
        textWhileChoosing = buttonLoad->text();
    };
    bench->templateChoice = 3;
    load();
    QCOMPARE(bench->choosers, 1);
    QVERIFY(!deviationShownWhileChoosing);
    // The button text still reads as before the load while choosing and changes only afterwards.
    QCOMPARE(textWhileChoosing, textBefore);
    QVERIFY(bench->settings()->drawDev);
    QVERIFY(!bench->window->deviation()->isHidden());
    QVERIFY(buttonLoad->text() != textBefore);
}

void TestMainWindowTemplates::noTemplateDisablesValuesBack()
{
    load();
    bench->templateChoice = 2;
    action("action_ChooseTemplate")->trigger();
    QVERIFY(action("action_ValuesBackToTemplate")->isEnabled());
    // 0 means no template: it clears chosenTemplate and disables going back to template values.
    bench->templateChoice = 0;
    action("action_ChooseTemplate")->trigger();
    QCOMPARE(bench->choosers, 2);
    QCOMPARE(int(bench->document()->chosenTemplate), 0);
    QVERIFY(!action("action_ValuesBackToTemplate")->isEnabled());
}

void TestMainWindowTemplates::valuesBackRestoresTheTemplate()
{
    load();
    bench->templateChoice = 6;
    action("action_ChooseTemplate")->trigger();
    const std::unique_ptr<ParameterSet> expected = expectedTable(6);
    bench->type("mu_value", "2.5");
    QCOMPARE(bench->value(ModelParameter::mu), 2.5);
    // Cleared so the flag checked below can only come from going back to the template.
    bench->settings()->modified = false;
    action("action_ValuesBackToTemplate")->trigger();
    compareTables(*bench->document()->parameters, *expected);
    QVERIFY(bench->settings()->modified);
    QVERIFY(bench->messages.isEmpty());
}

void TestMainWindowTemplates::absorptionFactorAgainstIntensityCorrection_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("absorption");
    // Yes keeps the template's absorption factor and turns the intensity correction off; No leaves
    // both options as they were.
    QTest::newRow("Yes: absorption factor on, intensity correction off for good")
        << int(QMessageBox::Yes) << true;
    QTest::newRow("No: both options stay as they were") << int(QMessageBox::No) << false;
}

void TestMainWindowTemplates::absorptionFactorAgainstIntensityCorrection()
{
    QFETCH(int, answer);
    QFETCH(bool, absorption);
    startWith(templateWithOptions(true, false));
    // Turns the intensity correction on, so the template's useA=true conflicts with it; the
    // messages from this click are cleared.
    checkBox("checkBox_optIntensity")->click();
    QVERIFY(measurement()->corrIntensity);
    bench->messages.clear();

    // The bench answers the question with this button.
    bench->answers << answer;
    bench->templateChoice = 5;
    action("action_ChooseTemplate")->trigger();
    QCOMPARE(bench->messages, QStringList(absorptionQuestion));
    QCOMPARE(measurement()->useA, absorption);
    QCOMPARE(checkBox("checkBox_optA")->isChecked(), absorption);
    QCOMPARE(measurement()->corrIntensity, !absorption);
    QCOMPARE(checkBox("checkBox_optIntensity")->isChecked(), !absorption);
    QCOMPARE(bench->value(ModelParameter::mu), 4.5); // the values are applied whatever the answer

    if (absorption) {
        // Switching the absorption factor off does not bring the intensity correction back.
        checkBox("checkBox_optA")->click();
        QVERIFY(!measurement()->useA);
        QVERIFY(!measurement()->corrIntensity);
        QVERIFY(!checkBox("checkBox_optIntensity")->isChecked());
    }
}

void TestMainWindowTemplates::absorptionQuestionIsTranslated_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("start");
    QTest::newRow("English edition") << "Brantol_en"
                                     << "The template chosen";
    QTest::newRow("German edition") << "Brantol_de" << QString::fromUtf8("Für das gewählte Template");
}

void TestMainWindowTemplates::absorptionQuestionIsTranslated()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, start);
    QTranslator translator;
    // The catalogue comes from the translation folder beside the test program. It is installed
    // before startWith so the window is built under it, and removed right after the action, before
    // any assert can return while it is still installed.
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/translation/" + catalogue + ".qm"));
    QCoreApplication::installTranslator(&translator);
    startWith(templateWithOptions(true, false));
    checkBox("checkBox_optIntensity")->click();
    bench->messages.clear();
    bench->templateChoice = 5;
    action("action_ChooseTemplate")->trigger();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(bench->messages.size(), 1);
    // On failure QVERIFY2 prints the message actually shown.
    QVERIFY2(bench->messages.first().startsWith(start), qPrintable(bench->messages.first()));
}

void TestMainWindowTemplates::absorptionFactorOffBringsTheIntensityCorrectionBack()
{
    startWith(templateWithOptions(false, false));
    checkBox("checkBox_optIntensity")->click();
    checkBox("checkBox_optA")->click(); // switches the intensity correction off and remembers it
    QVERIFY(measurement()->useA);
    QVERIFY(!measurement()->corrIntensity);
    bench->messages.clear();
    bench->templateChoice = 5;
    action("action_ChooseTemplate")->trigger();
    // A template that turns the absorption factor off asks nothing.
    QVERIFY(bench->messages.isEmpty());
    QVERIFY(!measurement()->useA);
    QVERIFY(!checkBox("checkBox_optA")->isChecked());
    // The correction that the absorption factor switched off comes back on.
    QVERIFY(measurement()->corrIntensity);
    QVERIFY(checkBox("checkBox_optIntensity")->isChecked());
}

void TestMainWindowTemplates::gradientOptionIsCopiedSilently()
{
    startWith(templateWithOptions(false, true));
    QVERIFY(!measurement()->useGradient);
    bench->templateChoice = 5;
    action("action_ChooseTemplate")->trigger();
    QVERIFY(bench->messages.isEmpty());
    QVERIFY(measurement()->useGradient);
    QVERIFY(checkBox("checkBox_optGradient")->isChecked());
    QVERIFY(bench->widget<QWidget>("widget_g")->isEnabled()); // its row follows the option
    // The template's useA=false leaves the absorption factor off.
    QVERIFY(!measurement()->useA);
}

void TestMainWindowTemplates::recomputesOnceWithAutomaticRecomputationOff()
{
    load();
    bench->widget<QToolButton>("buttonDrawFit")->click();
    // Automatic recomputation off, so any change in the fit curve below comes from applying the
    // template.
    action("action_autoUpdateFit")->trigger();
    QVERIFY(!bench->settings()->programSettings->autoUpdateFit);
    bench->settings()->modified = false;
    const QVector<QPointF> before = bench->document()->fitCurve;

    bench->templateChoice = 4;
    action("action_ChooseTemplate")->trigger();
    const QVector<QPointF>& after = bench->document()->fitCurve;
    QCOMPARE(after.size(), before.size());
    // Same number of points, but with new values.
    QVERIFY(after != before);
    DataCalculations calculations(bench->path("data"), nullptr);
    const ProgramParameterSet* m = measurement();
    // The point at index 100 is computed again by the program's DataCalculations from the current
    // table and the measurement's options, and must equal the curve's value.
    QCOMPARE(after[100].y(),
             calculations.modelValue(bench->document()->parameters, after[100].x(), m->wavelength->value,
                                     m->useA, m->sampleThickness, m->useGradient, m->useCorrAutoColl,
                                     m->diffractometerRadius, m->divergenceAngle, m->irradiatedLength,
                                     m->useQ, m->passBand));
    // Once, not for good: the setting and the menu's check mark stay off.
    QVERIFY(!bench->settings()->programSettings->autoUpdateFit);
    QVERIFY(!action("action_autoUpdateFit")->isChecked());
    QVERIFY(bench->settings()->modified);
}

void TestMainWindowTemplates::unreadableTemplateChangesNothing()
{
    load();
    bench->templateChoice = 2;
    action("action_ChooseTemplate")->trigger();
    bench->type("mu_value", "2.5");
    bench->settings()->modified = false;
    const std::unique_ptr<ParameterSet> before(bench->document()->parameters->clone());
    const QVector<QPointF> fitBefore = bench->document()->fitCurve;

    // Removing the file makes reading template 2 fail when going back to its values.
    QVERIFY(QFile::remove(bench->path("data/templates/2.tpl")));
    action("action_ValuesBackToTemplate")->trigger();
    QCOMPARE(bench->messages, QStringList(unreadable));
    compareTables(*bench->document()->parameters, *before);
    // The typed value is still shown, with five decimals.
    QCOMPARE(bench->widget<QLineEdit>("mu_value")->text(), QString("2.50000"));
    QCOMPARE(bench->document()->fitCurve, fitBefore);
    // Nothing was applied, so the modified flag stays clear.
    QVERIFY(!bench->settings()->modified);
    // The action stays enabled after the failure.
    QVERIFY(action("action_ValuesBackToTemplate")->isEnabled());
}

QTEST_MAIN(TestMainWindowTemplates)
#include "tst_mainwindowtemplates.moc"
