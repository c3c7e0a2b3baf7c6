/*
 * Checks the program's settings and record types: program parameter defaults, including a plot
 * range derived from the wavelength; program settings against their default accessors; the text
 * form of a wavelength; and how auto-fit steps and sequences copy. setDefaults(true) also resets
 * the plot range and Y autoscaling, while setDefaults(false) leaves those as they are and resets
 * the other fields set in the test, keeping the wavelength.
 */
#include "AutoFitSequence.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "Wavelength.h"

#include <QtTest>

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultPlotMaxX_data();
    void defaultPlotMaxX();
    void setDefaultsWithoutPlotRangeKeepsIt();
    void settingsStartAtTheirDefaults();
    void wavelengthTextForm_data();
    void wavelengthTextForm();
    void newStepIsAllFixed();
    void clonedStepIsIndependent();
};

void TestRecords::defaultPlotMaxX_data()
{
    QTest::addColumn<double>("lambda");
    QTest::addColumn<double>("plotMaxX");
    // The rows fit plotMaxX = 2 sin 70° / lambda to one decimal: 1.8794 / 1.5418 ≈ 1.219 gives
    // 1.2, 1.8794 / 0.75 ≈ 2.506 gives 2.5, and lambda = 2 sin 70° itself gives 1.0.
    QTest::newRow("Cu Ka") << 1.5418 << 1.2;
    QTest::newRow("0.75 just above 2.5") << 0.75 << 2.5;
    QTest::newRow("2 sin 70 gives exactly 1") << 1.8793852415718166 << 1.0;
}

void TestRecords::defaultPlotMaxX()
{
    QFETCH(double, lambda);
    QFETCH(double, plotMaxX);
    ProgramParameterSet settings(nullptr);
    // The wavelength must be set before setDefaults(true), since plotMaxX is derived from it.
    settings.setWavelength(new Wavelength("", lambda));
    settings.setDefaults(true);
    QCOMPARE(settings.plotMinX, 0.01);
    QCOMPARE(settings.plotMaxX, plotMaxX);
    QCOMPARE(settings.plotMinY, 3.0);
    QCOMPARE(settings.plotMaxY, 5.0);
    QVERIFY(settings.autoscaleYAxis);
}

void TestRecords::setDefaultsWithoutPlotRangeKeepsIt()
{
    ProgramParameterSet settings(nullptr);
    settings.setWavelength(new Wavelength("Cu", 1.5418));
    settings.setDefaults(true);
    settings.plotMinX = 0.2;
    settings.plotMaxY = 7;
    settings.autoscaleYAxis = false;
    settings.useQ = true;
    settings.thinningFactor = 3;
    settings.diffractometerRadius = 30;
    settings.sampleThickness = 0.3;
    settings.passBand = 0.01;
    settings.divergenceAngle = 1;
    settings.irradiatedLength = 2;
    settings.useA = settings.useGradient = settings.useCorrAutoColl = true;
    settings.corrPosition = settings.corrIntensity = true;
    settings.corrPositionMethod = settings.corrIntensityMethod = 1;
    settings.XFormat = 2;
    settings.YFormat = 1;
    settings.devInterpolation = settings.devFollowChanges = true;
    // false keeps plotMinX, plotMaxY and autoscaleYAxis as assigned above but returns every other
    // assigned field to its default.
    settings.setDefaults(false);
    QCOMPARE(settings.plotMinX, 0.2);
    QCOMPARE(settings.plotMaxY, 7.0);
    QVERIFY(!settings.autoscaleYAxis);
    QVERIFY(!settings.useQ);
    QCOMPARE(settings.thinningFactor, 10);
    QCOMPARE(settings.diffractometerRadius, 24.0);
    QCOMPARE(settings.sampleThickness, 0.1);
    QCOMPARE(settings.passBand, 0.002);
    QCOMPARE(settings.divergenceAngle, 0.5);
    QCOMPARE(settings.irradiatedLength, 0.7);
    QVERIFY(!settings.useA && !settings.useGradient && !settings.useCorrAutoColl);
    QVERIFY(!settings.corrPosition && !settings.corrIntensity);
    QCOMPARE(settings.corrPositionMethod, 0);
    QCOMPARE(settings.corrIntensityMethod, 0);
    QCOMPARE(settings.XFormat, 0);
    QCOMPARE(settings.YFormat, 0);
    QVERIFY(!settings.devInterpolation && !settings.devFollowChanges);
    // The wavelength is not reset, neither its name nor its value.
    QCOMPARE(settings.wavelength->name, QString("Cu"));
    QCOMPARE(settings.wavelength->value, 1.5418);
}

void TestRecords::settingsStartAtTheirDefaults()
{
    ProgramSettingsSet settings(nullptr);
    QVERIFY(!settings.simpleMode);
    QVERIFY(settings.autoUpdateFit);
    QCOMPARE(settings.defaultDir, settings.defaultDefaultDir());
    QCOMPARE(settings.thicknessOfCurveDots, quint16(4));
    QCOMPARE(settings.thicknessOfCurveLines, quint16(2));
    QCOMPARE(settings.elementInFront, 1);
    QVERIFY(settings.adjustAxisIntervals);
    QVERIFY(!settings.enableChooseTemplate && !settings.calcTemplates && !settings.displayFullPath);
    QCOMPARE(settings.kernelPath, settings.defaultKernelPath());
    QCOMPARE(settings.defaultDisplayFullPath(), false);
    QCOMPARE(settings.defaultAdjustAxisIntervals(), true);
    QCOMPARE(settings.defaultThicknessOfCurveLines(), quint16(2));
    QCOMPARE(settings.defaultElementInFront(), 1);
    QCOMPARE(settings.defaultEnableChooseTemplate(), false);
    QCOMPARE(settings.defaultCalcTemplates(), false);
    // After the fields change, the default accessors still return the defaults, so they do not
    // read the current values.
    settings.thicknessOfCurveDots = 9;
    settings.defaultDir = "/elsewhere/";
    settings.kernelPath = "/elsewhere/kernel";
    QCOMPARE(settings.defaultThicknessOfCurveDots(), quint16(4));
    QVERIFY(settings.defaultDefaultDir() != settings.defaultDir);
    QVERIFY(settings.defaultKernelPath() != settings.kernelPath);
}

void TestRecords::wavelengthTextForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // toString gives "name - value", or only the value for an empty name, with at most ten
    // significant digits: 1.54180000000001 shows as 1.5418, while 1.540562923 keeps all ten.
    QTest::newRow("no name") << "" << 1.5418 << "1.5418";
    QTest::newRow("named") << "Cu" << 1.5418 << "Cu - 1.5418";
    QTest::newRow("beyond ten digits") << "" << 1.54180000000001 << "1.5418";
    QTest::newRow("ten digits kept") << "" << 1.540562923 << "1.540562923";
}

void TestRecords::wavelengthTextForm()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Wavelength(name, value).toString(), text);
}

void TestRecords::newStepIsAllFixed()
{
    // A new step is in use, unnamed, and every entry is fixed (autoFit false) with both bounds, 0
    // and 10, active.
    AutoFitStep step;
    QVERIFY(step.useStep);
    QVERIFY(step.name.isEmpty() && step.additionalConditions.isEmpty());
    for (const AutoFitStepEntry& entry : step.entries) {
        QVERIFY(!entry.autoFit);
        QCOMPARE(entry.min, 0.0);
        QCOMPARE(entry.max, 10.0);
        QVERIFY(entry.minActive && entry.maxActive);
    }
    AutoFitSequence sequence;
    QCOMPARE(sequence.numberOfSteps, qint16(0));
    QVERIFY(sequence.steps.isEmpty());
}

void TestRecords::clonedStepIsIndependent()
{
    AutoFitStep step;
    step.name = "Skalierung";
    step.entries[FitParameter::k].autoFit = true;
    step.entries[FitParameter::k].maxActive = false;
    step.additionalConditions << "a3 - da3 > 2.7";
    // The copy must carry over the changed entry flags, while later changes to its name and
    // conditions must not reach the original.
    QScopedPointer<AutoFitStep> copy(step.clone());
    QVERIFY(copy->entries[FitParameter::k].autoFit);
    QVERIFY(!copy->entries[FitParameter::k].maxActive);
    copy->name = "Kopie";
    copy->additionalConditions[0] = "mu < 5";
    QCOMPARE(step.name, QString("Skalierung"));
    QCOMPARE(step.additionalConditions[0], QString("a3 - da3 > 2.7"));

    AutoFitSequence sequence;
    sequence.steps.append(step);
    // out is a copy of the stored step, so changing its entry must leave the sequence's entry at
    // 0.0.
    AutoFitStep out = sequence.steps[0];
    out.entries[0].min = -1;
    QCOMPARE(sequence.steps[0].entries[0].min, 0.0);
}

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
