/*
 * Qt Test cases drive the main window's measurement settings through a MainWindowBench, which init
 * rebuilds for every test and cleanup releases. Each case clicks check boxes, types into fields or
 * sets the wavelength combo box's edit text. It then compares the ProgramParameterSet fields, the
 * widgets' texts and enabled states, the Qwt plot's axes and the messages the bench collected.
 * Clearing the settings' modified flag after start lets each case check whether its own input set
 * it. The wavelength cases also require the document's wavelength list and the combo box to keep
 * the same count, order and texts.
 */
#include "MainWindowBench.h"

#include "ProgramParameterSet.h"
#include "Wavelength.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_scale_div.h>

// Each slot pair X_data and X runs X once per row added in X_data; the helpers read from the
// bench, so they are valid only between init and cleanup.
class TestMeasurementSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enablingRule_data();
    void enablingRule();
    void absorptionAndIntensityCorrectionExclude_data();
    void absorptionAndIntensityCorrectionExclude();
    void geometryFields_data();
    void geometryFields();
    void plotRange_data();
    void plotRange();
    void typedWavelengthSetsSRange_data();
    void typedWavelengthSetsSRange();
    void insertWavelength_data();
    void insertWavelength();
    void saveOverWavelength();
    void deleteWavelengths();
    void wavelengthButtonsWithEmptyList();

private:
    // Returns the document's live parameter set, so pointers into it see whatever the window
    // writes after an edit.
    ProgramParameterSet* measurement() { return bench->document()->programParameters; }
    QComboBox* wavelengthBox() { return bench->widget<QComboBox>("comboBox_Wavelengths"); }
    // Owned by the fixture; replaced by init and by wavelengthButtonsWithEmptyList, released by
    // cleanup.
    std::unique_ptr<MainWindowBench> bench;
};

void TestMeasurementSettings::init()
{
    bench.reset(new MainWindowBench);
    QVERIFY(bench->start());
    // Starting the window may leave modified set, so it is cleared to make the later modified
    // checks reflect only the test's own actions.
    bench->settings()->modified = false;
}

void TestMeasurementSettings::cleanup()
{
    bench.reset();
}

void TestMeasurementSettings::enablingRule_data()
{
    // Options: Q, A, gradient, divergence slit, position (method), intensity (method).
    QTest::addColumn<QStringList>("clicked");
    // Index set on comboBox_Position after the clicks; 1 selects the D2thtx method.
    QTest::addColumn<int>("positionMethod");
    QTest::addColumn<int>("intensityMethod");
    QTest::addColumn<QStringList>("enabled");

    // With nothing clicked, no governed widget may be enabled.
    const QStringList none;
    QTest::newRow("every option off") << none << 0 << 0 << none;
    QTest::newRow("factor Q uses the pass-band")
        << QStringList{"checkBox_optQ"} << 0 << 0 << QStringList{"b"};
    QTest::newRow("absorption uses thickness and mue_ab")
        << QStringList{"checkBox_optA"} << 0 << 0 << QStringList{"d", "widget_mue_ab"};
    QTest::newRow("slope uses g") << QStringList{"checkBox_optGradient"} << 0 << 0 << QStringList{"widget_g"};
    QTest::newRow("divergence slit uses the geometry")
        << QStringList{"checkBox_optCorrAutoColl"} << 0 << 0
        << QStringList{"r", "divergenceAngle", "irradiatedLength"};
    QTest::newRow("position +Dz") << QStringList{"checkBox_optPosition"} << 0 << 0
                                  << QStringList{"r", "d", "widget_mue_ab", "comboBox_Position"};
    // Method 1 swaps r and d for widget_R and widget_t while keeping widget_mue_ab, unlike the +Dz
    // row above.
    QTest::newRow("position D2thtx") << QStringList{"checkBox_optPosition"} << 1 << 0
                                     << QStringList{"widget_mue_ab", "widget_R", "widget_t",
                                                    "comboBox_Position"};
    QTest::newRow("intensity Lambert-Beer") << QStringList{"checkBox_optIntensity"} << 0 << 0
                                            << QStringList{"d", "widget_mue_ab", "comboBox_Intensity"};
    QTest::newRow("intensity pragmatic")
        << QStringList{"checkBox_optIntensity"} << 0 << 1 << QStringList{"widget_p", "comboBox_Intensity"};
}

void TestMeasurementSettings::enablingRule()
{
    QFETCH(QStringList, clicked);
    QFETCH(int, positionMethod);
    QFETCH(int, intensityMethod);
    QFETCH(QStringList, enabled);

    // Each click toggles its box from the unchecked start, so a name listed twice would turn the
    // option off again.
    for (const QString& box : clicked)
        bench->widget<QCheckBox>(box)->click();
    // Qt emits no change signal when the index is already selected, which is why the modified
    // check below counts a method of 0 as no edit.
    bench->widget<QComboBox>("comboBox_Position")->setCurrentIndex(positionMethod);
    bench->widget<QComboBox>("comboBox_Intensity")->setCurrentIndex(intensityMethod);

    // Every widget whose enabled state the options control; each must be enabled exactly when the
    // row lists it, so a stray enabled widget fails as surely as a missing one.
    const QStringList governed{"b",
                               "d",
                               "r",
                               "divergenceAngle",
                               "irradiatedLength",
                               "widget_g",
                               "widget_mue_ab",
                               "widget_R",
                               "widget_t",
                               "widget_p",
                               "comboBox_Position",
                               "comboBox_Intensity"};
    for (const QString& name : governed)
        QVERIFY2(bench->widget<QWidget>(name)->isEnabled() == enabled.contains(name), qPrintable(name));
    // Expected modified only when the test clicked something or chose a nonzero method.
    QCOMPARE(bench->settings()->modified, !clicked.isEmpty() || positionMethod || intensityMethod);
}

void TestMeasurementSettings::absorptionAndIntensityCorrectionExclude_data()
{
    // Check boxes clicked in order; the two options exclude each other, so order decides the
    // outcome.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("useA");
    QTest::addColumn<bool>("corrIntensity");

    // Intensity on, then A on: A wins and the correction is turned off.
    QTest::newRow("A switches the intensity correction off")
        << QStringList{"checkBox_optIntensity", "checkBox_optA"} << true << false;
    QTest::newRow("and it comes back with A off")
        << QStringList{"checkBox_optIntensity", "checkBox_optA", "checkBox_optA"} << false << true;
    QTest::newRow("A on and off alone leaves the correction off")
        << QStringList{"checkBox_optA", "checkBox_optA"} << false << false;
    // A on, then the correction on: the correction wins and A is turned off.
    QTest::newRow("the intensity correction switches A off")
        << QStringList{"checkBox_optA", "checkBox_optIntensity"} << false << true;
    QTest::newRow("and A comes back with it off")
        << QStringList{"checkBox_optA", "checkBox_optIntensity", "checkBox_optIntensity"} << true << false;
}

void TestMeasurementSettings::absorptionAndIntensityCorrectionExclude()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, useA);
    QFETCH(bool, corrIntensity);

    // Clicks run in row order, so each row traces one sequence of switching.
    for (const QString& box : clicks)
        bench->widget<QCheckBox>(box)->click();
    // The stored flags and the check boxes are both compared, so a box that shows one state while
    // the parameter set holds another fails.
    QCOMPARE(measurement()->useA, useA);
    QCOMPARE(measurement()->corrIntensity, corrIntensity);
    QCOMPARE(bench->widget<QCheckBox>("checkBox_optA")->isChecked(), useA);
    QCOMPARE(bench->widget<QCheckBox>("checkBox_optIntensity")->isChecked(), corrIntensity);
}

void TestMeasurementSettings::geometryFields_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");

    // Defaults: r 26, d 0.1, b 0.002, divergence angle 0.5, irradiated length 0.7 (or what setDefaults
    // gives).
    QTest::newRow("radius refuses text") << "r"
                                         << "abc" << -1.0 << "";
    // Thickness is shown with four decimals, so 0 appears as "0.0000".
    QTest::newRow("thickness takes 0") << "d"
                                       << "0" << 0.0 << "0.0000";
    QTest::newRow("thickness refuses a negative value") << "d"
                                                        << "-0.1" << -1.0 << "";
    QTest::newRow("thickness takes a comma") << "d"
                                             << "0,25" << 0.25 << "0.2500";
    // Five decimals: 0.0012345 rounds to 0.00123 and is shown as such.
    QTest::newRow("pass-band rounds to five decimals") << "b"
                                                       << "0.0012345" << 0.00123 << "0.00123";
    // Zero and 90 are both refused, so only angles strictly between them are kept.
    QTest::newRow("divergence angle refuses 0") << "divergenceAngle"
                                                << "0" << -1.0 << "";
    QTest::newRow("divergence angle refuses 90") << "divergenceAngle"
                                                 << "90" << -1.0 << "";
    // At three decimals 89.9996 rounds to 90.000, which falls on the refused limit.
    QTest::newRow("divergence angle refuses what rounds to 90") << "divergenceAngle"
                                                                << "89.9996" << -1.0 << "";
    // The divergence angle is shown with three decimals, so 1.25 appears as "1.250".
    QTest::newRow("divergence angle takes 1,25") << "divergenceAngle"
                                                 << "1,25" << 1.25 << "1.250";
    QTest::newRow("irradiated length takes 2") << "irradiatedLength"
                                               << "2" << 2.0 << "2.0000";
    // "1e999" overflows a double, so the conversion fails and the radius keeps its value.
    QTest::newRow("radius refuses a number beyond any double") << "r"
                                                               << "1e999" << -1.0 << "";
    QTest::newRow("irradiated length refuses a number beyond any double") << "irradiatedLength"
                                                                          << "1e999" << -1.0 << "";
}

void TestMeasurementSettings::geometryFields()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);

    ProgramParameterSet* m = measurement();
    // Picks the parameter field matching the row's widget name; any name not matched earlier falls
    // to irradiatedLength.
    double* fieldValue = fieldName == "r"                 ? &m->diffractometerRadius
                         : fieldName == "d"               ? &m->sampleThickness
                         : fieldName == "b"               ? &m->passBand
                         : fieldName == "divergenceAngle" ? &m->divergenceAngle
                                                          : &m->irradiatedLength;
    // Stored and shown values are captured first so refused rows can be checked against them.
    const double before = *fieldValue;
    const QString shownBefore = bench->widget<QLineEdit>(fieldName)->text();
    bench->type(fieldName, typed);
    // -1 marks a refused value: the stored one stays and is shown again.
    QCOMPARE(*fieldValue, stored < 0 ? before : stored);
    QCOMPARE(bench->widget<QLineEdit>(fieldName)->text(), stored < 0 ? shownBefore : shown);
    // Every row, refused ones included, expects the settings marked modified.
    QVERIFY(bench->settings()->modified);
}

void TestMeasurementSettings::plotRange_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("autoscaleBefore");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");
    QTest::addColumn<bool>("autoscale");

    // Before: Cu Ka (s limit 1.2), s from 0.05 to 1.0, y from 3 to 5.
    QTest::newRow("minimum s below 0.01 becomes 0.01")
        << "plot_minX"
        << "0.001" << false << 0.01 << 1.0 << 3.0 << 5.0 << false;
    QTest::newRow("minimum s taken with a comma") << "plot_minX"
                                                  << "0,3" << false << 0.3 << 1.0 << 3.0 << 5.0 << false;
    QTest::newRow("minimum s equal to the stored one changes nothing")
        << "plot_minX"
        << "0,05" << false << 0.05 << 1.0 << 3.0 << 5.0 << false;
    QTest::newRow("minimum s at the maximum is refused")
        << "plot_minX"
        << "1.0" << false << 0.05 << 1.0 << 3.0 << 5.0 << false;
    // The typed 5 exceeds the 1.2 limit of the Cu Ka wavelength and is cut to it.
    QTest::newRow("maximum s is cut to the wavelength's limit")
        << "plot_maxX"
        << "5" << false << 0.05 << 1.2 << 3.0 << 5.0 << false;
    // 0.02 is below the stored minimum 0.05, so the maximum stays 1.0.
    QTest::newRow("maximum s below the minimum is refused")
        << "plot_maxX"
        << "0.02" << false << 0.05 << 1.0 << 3.0 << 5.0 << false;
    QTest::newRow("minimum y below 0 becomes 0 and ends automatic scaling")
        << "plot_minY"
        << "-2" << true << 0.05 << 1.0 << 0.0 << 5.0 << false;
    // A maximum y equal to the minimum 3 is refused, and automatic scaling stays on.
    QTest::newRow("maximum y at the minimum is refused") << "plot_maxY"
                                                         << "3" << true << 0.05 << 1.0 << 3.0 << 5.0 << true;
    QTest::newRow("maximum y ends automatic scaling") << "plot_maxY"
                                                      << "6.5" << true << 0.05 << 1.0 << 3.0 << 6.5 << false;
    // "1e999" does not convert to a double, so nothing changes and automatic scaling stays on.
    QTest::newRow("maximum y beyond any double is refused")
        << "plot_maxY"
        << "1e999" << true << 0.05 << 1.0 << 3.0 << 5.0 << true;
}

void TestMeasurementSettings::plotRange()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(bool, autoscaleBefore);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(double, minY);
    QFETCH(double, maxY);
    QFETCH(bool, autoscale);

    ProgramParameterSet* m = measurement();
    // Fixed start values that match the data rows' "Before" comment, whatever the defaults are.
    m->plotMinX = 0.05;
    m->plotMaxX = 1.0;
    m->plotMinY = 3;
    m->plotMaxY = 5;
    m->autoscaleYAxis = autoscaleBefore;
    // Parameter set, check box and plot axis all get the same autoscale state, so every view of it
    // agrees before the edit.
    bench->widget<QCheckBox>("checkBox_Autoscale")->setChecked(autoscaleBefore);
    auto* plot = bench->widget<QwtPlot>("plot");
    plot->setAxisAutoScale(QwtPlot::yLeft, autoscaleBefore);
    bench->type(fieldName, typed);

    QCOMPARE(m->plotMinX, minX);
    QCOMPARE(m->plotMaxX, maxX);
    QCOMPARE(m->plotMinY, minY);
    QCOMPARE(m->plotMaxY, maxY);
    QCOMPARE(m->autoscaleYAxis, autoscale);
    QCOMPARE(bench->widget<QCheckBox>("checkBox_Autoscale")->isChecked(), autoscale);
    // X limits are shown with five decimals and Y limits with three.
    const bool x = fieldName.endsWith("X");
    const double shown = fieldName == "plot_minX"   ? minX
                         : fieldName == "plot_maxX" ? maxX
                         : fieldName == "plot_minY" ? minY
                                                    : maxY;
    QCOMPARE(bench->widget<QLineEdit>(fieldName)->text(), QString::number(shown, 'f', x ? 5 : 3));
    QVERIFY(bench->settings()->modified);
    // Axis bounds are compared only when a limit moved from its start value; rows that leave the
    // range unchanged skip the plot check.
    const bool taken = x ? (minX != 0.05 || maxX != 1.0) : (minY != 3.0 || maxY != 5.0);
    if (taken) {
        const QwtScaleDiv& axis = plot->axisScaleDiv(x ? QwtPlot::xBottom : QwtPlot::yLeft);
        QCOMPARE(axis.lowerBound(), x ? minX : minY);
        QCOMPARE(axis.upperBound(), x ? maxX : maxY);
    }
}

void TestMeasurementSettings::typedWavelengthSetsSRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("lambda");
    QTest::addColumn<double>("maxX");

    // Each typed wavelength fixes the upper s limit; for 1.5418 it is 1.2, matching the plotRange
    // rows.
    QTest::newRow("1.5418 gives 1.2") << "1.5418" << 1.5418 << 1.2;
    // Text is read on every edit, so a single digit already counts as a wavelength of 1.0.
    QTest::newRow("the first digit gives 1.8") << "1" << 1.0 << 1.8;
    QTest::newRow("a named wavelength with a comma") << "Mo - 0,71073" << 0.71073 << 2.6;
}

void TestMeasurementSettings::typedWavelengthSetsSRange()
{
    QFETCH(QString, typed);
    QFETCH(double, lambda);
    QFETCH(double, maxX);

    // A minimum away from 0.01 makes the reset to 0.01 visible.
    measurement()->plotMinX = 0.3;
    // Setting the edit text emits QComboBox's editTextChanged, which is what the window reacts to
    // here.
    wavelengthBox()->setEditText(typed);
    QCOMPARE(measurement()->wavelength->value, lambda);
    QCOMPARE(measurement()->plotMinX, 0.01);
    QCOMPARE(measurement()->plotMaxX, maxX);
    QCOMPARE(bench->widget<QLineEdit>("plot_minX")->text(), QString("0.01000"));
    QCOMPARE(bench->widget<QLineEdit>("plot_maxX")->text(), QString::number(maxX, 'f', 5));
    QCOMPARE(bench->widget<QwtPlot>("plot")->axisScaleDiv(QwtPlot::xBottom).upperBound(), maxX);
    // A wavelength is not part of what the save question guards.
    QVERIFY(!bench->settings()->modified);

    // Text that is no wavelength changes nothing and says nothing.
    wavelengthBox()->setEditText("0");
    // Neither "0" nor "abc" is accepted, so the wavelength from the row's valid text remains.
    wavelengthBox()->setEditText("abc");
    QCOMPARE(measurement()->wavelength->value, lambda);
    // Bad wavelength text shows no message while typing; only the insert and save buttons report
    // it.
    QVERIFY(bench->messages.isEmpty());
}

void TestMeasurementSettings::insertWavelength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("item");

    // The stored item and its list text use a decimal point even when a comma was typed.
    QTest::newRow("named with a comma") << "CuKa - 1,5418"
                                        << ""
                                        << "CuKa - 1.5418";
    // A name differing from an existing entry is accepted even with the same value, so duplicates
    // are not judged by value alone.
    QTest::newRow("same value, other name") << "Kupfer - 1.5418"
                                            << ""
                                            << "Kupfer - 1.5418";
    QTest::newRow("no name") << "1.1"
                             << ""
                             << "1.1";
    QTest::newRow("no wavelength")
        << "0"
        << "Ungueltiges Eingabeformat!\nDie Wellenlaenge wurde\nnicht hinzugefuegt."
        << "";
    QTest::newRow("semicolon in the name would split its list line")
        << "Cu;Ka - 1.5418"
        << "Ungueltiges Eingabeformat!\nDie Wellenlaenge wurde\nnicht hinzugefuegt."
        << "";
    // Per the rows' names, acceptance follows whether the text fits the list file: ä and € are
    // kept, α is refused.
    QTest::newRow("a character the list file cannot hold")
        << QString::fromUtf8("Cu K\u03b1 - 1.5418")
        << "Ungueltiges Eingabeformat!\nDie Wellenlaenge wurde\nnicht hinzugefuegt."
        << "";
    QTest::newRow("Windows-1252 characters beyond ASCII are kept")
        << QString::fromUtf8("Cu K\u00e4 \u20ac - 1.6") << "" << QString::fromUtf8("Cu K\u00e4 \u20ac - 1.6");
    // The text equals an entry in the default list, so it is refused as a duplicate.
    QTest::newRow("already listed") << "Cu Ka - 1.5418"
                                    << "Die hinzuzufuegende Wellenlaenge\nist bereits vorhanden!"
                                    << "";
}

void TestMeasurementSettings::insertWavelength()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, item);

    // The count is taken before the click because the expected results are relative to it.
    const int before = bench->document()->wavelengths.size();
    wavelengthBox()->setEditText(typed);
    bench->widget<QPushButton>("buttonInsertWavelength")->click();
    if (message.isEmpty()) {
        QVERIFY(bench->messages.isEmpty());
        QCOMPARE(bench->document()->wavelengths.size(), before + 1);
        QCOMPARE(wavelengthBox()->count(), before + 1);
        // New entries are appended and selected, so the current index equals the old count.
        QCOMPARE(wavelengthBox()->currentIndex(), before);
        QCOMPARE(wavelengthBox()->currentText(), item);
        QCOMPARE(bench->document()->wavelengths.last().toString(), item);
        // With at least two entries after an insert, deleting is allowed again.
        QVERIFY(bench->widget<QPushButton>("buttonDeleteWavelength")->isEnabled());
    } else {
        // A refused insert shows exactly one message and leaves both the list and the box
        // unchanged.
        QCOMPARE(bench->messages, QStringList{message});
        QCOMPARE(bench->document()->wavelengths.size(), before);
        QCOMPARE(wavelengthBox()->count(), before);
    }
}

// The entry at index 2 is overwritten in place, so the default list needs at least three entries.
void TestMeasurementSettings::saveOverWavelength()
{
    wavelengthBox()->setCurrentIndex(2);
    wavelengthBox()->setEditText("Neu - 1.6");
    bench->widget<QPushButton>("buttonSaveWavelength")->click();
    QVERIFY(bench->messages.isEmpty());
    QCOMPARE(bench->document()->wavelengths.at(2).toString(), QString("Neu - 1.6"));
    QCOMPARE(wavelengthBox()->itemText(2), QString("Neu - 1.6"));
    QCOMPARE(wavelengthBox()->currentIndex(), 2);
    // Saving over the current entry also makes its value the measurement's wavelength.
    QCOMPARE(measurement()->wavelength->value, 1.6);

    // Text equal to another listed entry is refused with its own message.
    wavelengthBox()->setEditText("Cu Ka - 1.5418");
    bench->widget<QPushButton>("buttonSaveWavelength")->click();
    QCOMPARE(bench->messages, QStringList{"Die zu speichernde Wellenlaenge\nist bereits vorhanden!"});
    wavelengthBox()->setEditText("x");
    bench->widget<QPushButton>("buttonSaveWavelength")->click();
    QCOMPARE(bench->messages.last(),
             QString("Ungueltiges Eingabeformat!\nDie Wellenlaenge wurde\nnicht gespeichert."));
    // After each refusal index 2 still holds the last saved text.
    QCOMPARE(bench->document()->wavelengths.at(2).toString(), QString("Neu - 1.6"));
    // A semicolon makes the text unusable as a list line, so saving is refused.
    wavelengthBox()->setEditText("Neu;2 - 1.7");
    bench->widget<QPushButton>("buttonSaveWavelength")->click();
    QCOMPARE(bench->messages.last(),
             QString("Ungueltiges Eingabeformat!\nDie Wellenlaenge wurde\nnicht gespeichert."));
    QCOMPARE(bench->document()->wavelengths.at(2).toString(), QString("Neu - 1.6"));
}

// Delete is clicked until one entry remains; at that point the button must be disabled.
void TestMeasurementSettings::deleteWavelengths()
{
    auto* deleteButton = bench->widget<QPushButton>("buttonDeleteWavelength");
    QVERIFY(deleteButton->isEnabled());
    while (bench->document()->wavelengths.size() > 1)
        deleteButton->click();
    QVERIFY(!deleteButton->isEnabled());
    QCOMPARE(wavelengthBox()->count(), 1);
    // The remaining entry is the current wavelength.
    const Wavelength& last = bench->document()->wavelengths.first();
    QCOMPARE(measurement()->wavelength->value, last.value);
}

// Restarts the bench with a user wavelength list of one entry instead of the default list.
void TestMeasurementSettings::wavelengthButtonsWithEmptyList()
{
    // A user list of a single entry: the delete button is off from the start.
    bench.reset();
    bench.reset(new MainWindowBench);
    // The callback receives the application directory and copies the one-entry file in place of
    // wavelengths_user_de.txt; its result is passed back to start.
    QVERIFY(bench->start([](const QString& appDir) {
        return QFile::copy(QStringLiteral(TESTDATA_DIR) + "/mainwindow/wavelengths_user_one_entry.txt",
                           appDir + "/settings_einstellungen/wavelengths_user_de.txt");
    }));
    QCOMPARE(wavelengthBox()->count(), 1);
    // The single entry of the test data file becomes the current wavelength.
    QCOMPARE(measurement()->wavelength->value, 1.79026);
    auto* deleteButton = bench->widget<QPushButton>("buttonDeleteWavelength");
    QVERIFY(!deleteButton->isEnabled());

    // Deleting the last entry leaves nothing selected; save over and delete then do nothing.
    deleteButton->setEnabled(true);
    // The button is enabled by hand above, so this click reaches the delete action with one entry
    // left.
    deleteButton->click();
    QVERIFY(bench->document()->wavelengths.isEmpty());
    // With the list empty, nothing can be selected, so the index is -1.
    QCOMPARE(wavelengthBox()->currentIndex(), -1);
    // Edit text still sets the wavelength when the list is empty, giving the 2.0 checked at the
    // end.
    wavelengthBox()->setEditText("2.0");
    bench->widget<QPushButton>("buttonSaveWavelength")->click();
    // Save and delete on an empty list neither change the list nor show a message.
    deleteButton->click();
    QVERIFY(bench->document()->wavelengths.isEmpty());
    QCOMPARE(wavelengthBox()->count(), 0);
    QVERIFY(bench->messages.isEmpty());
    QCOMPARE(measurement()->wavelength->value, 2.0);
}

QTEST_MAIN(TestMeasurementSettings)
#include "tst_measurementsettings.moc"
