// Parameter files, templates and fitting sequences.

#include "AutoFitSequence.h"
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Dialog_name.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {
// The Cu K-alpha wavelength that each Fit starts with; readers that refuse a file must leave it in
// place.
const double cuKAlpha = 1.5418;
// 2 sin 70°: at this wavelength the template curve ends at exactly s = 1.
const double unitRangeWavelength = 1.8793852415718166;

QString appDir()
{
    // Shipped data such as parameter names and default values is read relative to the test
    // binary's folder.
    return QCoreApplication::applicationDirPath();
}

QString fixture(const QString& name)
{
    // Fixtures live under TESTDATA_DIR/files; a name such as "../mainwindow/..." reaches a
    // neighbouring fixture folder.
    return QString(TESTDATA_DIR) + "/files/" + name;
}

QByteArray readText(const QString& path)
{
    QFile file(path);
    // An empty array for a missing or unreadable file, so a content check fails instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString& path, const QByteArray& text)
{
    // Unlike the settings test's helper, this one makes no folders, so the parent must already
    // exist.
    QFile file(path);
    // A failure here returns only from the helper; the calling test still runs on, but it is
    // marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A document as the main window has it after start: names read, Cu K-alpha, defaults set.
struct Fit
{
    Fit() : storage(appDir(), nullptr), settings(appDir(), nullptr)
    {
        // Group names come from this list; without it a DataStorage can neither read nor write a
        // parameter file, as missingOrUnnamedParameterFile shows.
        storage.loadParameterNames();
        storage.programParameters->setWavelength(new Wavelength("Cu Ka", cuKAlpha));
        // The wavelength is set first, because the default upper plot bound depends on it (see
        // defaultPlotMaxX in templateCurveRoundTrip).
        storage.programParameters->setDefaults(true);
    }
    // The document that the readers fill: table, options, paths and template curves.
    DataStorage storage;
    // Holds the drawing flags, scroll state and modified flag that parameter files also store.
    SettingsStorage settings;
};

// The text with the parameter groups every parameter file holds added for
// those it lacks, each with a step that a new table has already.
QByteArray withParameterGroups(const QByteArray& text, const DataStorage& storage)
{
    // A parameter file must hold a group for every parameter or it is refused, so missing groups
    // are added to the test text.
    QByteArray whole = text;
    for (int row = 0; row < ModelParameter::Count; ++row) {
        const QByteArray group = "[" + storage.parameterNames[row].first.toLatin1() + "]\n";
        // The header only counts at the start of a line, so the same bracketed text inside a value
        // does not hide a missing group.
        if (!text.startsWith(group) && !text.contains("\n" + group))
            whole += "\n" + group + "inc=1\n";
    }
    return whole;
}

// Every component a value of its own, so that a mixed-up row or key shows.
void fillDistinct(ParameterSet* table)
{
    // Each cell holds row*10 + component + 0.125; for example, row 3 and component 2 give 32.125.
    // Because 0.125 is exact in binary, the values survive a text round trip bit for bit.
    for (int row = 0; row < ModelParameter::Count; ++row)
        for (int component = 0; component < ParameterComponent::Count; ++component)
            table->set(row, component, row * 10 + component + 0.125, false);
}

// Answers every modal dialog through a function, and restores the real exec afterwards.
struct Answers
{
    // The handler replaces exec for every modal dialog until this object is destroyed.
    explicit Answers(ModalRunner::Handler handler) { ModalRunner::setHandler(std::move(handler)); }
    ~Answers() { ModalRunner::setHandler({}); }
};

int acceptFile(QDialog* dialog, const QString& path)
{
    // Only file dialogs get a path; any other dialog is rejected.
    auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
    if (!fileDialog)
        return QDialog::Rejected;
    // The caller then sees the dialog as accepted with this path selected.
    fileDialog->selectFile(path);
    return QDialog::Accepted;
}

// A sequence step with every kind of entry: free and fixed, bounds on and off.
AutoFitStep sampleStep(const QString& name, bool use, const QStringList& conditions)
{
    AutoFitStep step;
    step.name = name;
    step.useStep = use;
    // The entries vary by index. For example, j = 0 gives autoFit true with both bounds off (min
    // -1.5, max 2.25), and j = 3 gives autoFit false with min -4.5 off and max 5.25 on.
    for (int j = 0; j < FitParameter::Count; ++j) {
        AutoFitStepEntry& entry = step.entries[j];
        entry.autoFit = j % 2 == 0;
        entry.min = -1.5 - j;
        entry.max = 2.25 + j;
        // Switched-off bounds are written as "kein", which sequenceRoundTrip checks for fit
        // parameter 0.
        entry.minActive = j % 3 != 0;
        entry.maxActive = j % 4 != 0;
    }
    step.additionalConditions = conditions;
    return step;
}

// What the readers of parameter files and templates read into, as a caller has
// it before reading: a document after start, a table, the template's options and
// name, and the stored curve's wavelength and thickness.
struct ReadTarget
{
    // A document as after start, with names, Cu K-alpha and defaults, that the readers of fit
    // files write into.
    Fit fit;
    // The table that readTemplate fills.
    ParameterSet table{nullptr};
    // The starting values differ from what a file would hold, so change() can tell whether a read
    // touched them.
    bool useA = false;
    bool useGradient = true;
    QString name = "before";
    double wavelength = 0.5;
    double thickness = 0.25;

    // The reader name selects the method; anything unknown falls through to readTemplateCurve.
    bool read(const QString& reader, const QString& path, ParameterFileAccess& access)
    {
        if (reader == "parameter file")
            return access.readParameterFile(path, &fit.storage, &fit.settings);
        if (reader == "parameter values")
            return access.readParameterValues(path, &fit.storage);
        // false: the template is read without resetting the table to defaults first.
        if (reader == "template")
            return access.readTemplate(&table, &useA, &useGradient, &name, path, &fit.storage, false);
        // Slot 2 of the template curves; change() checks that same slot.
        return access.readTemplateCurve(2, &wavelength, &thickness, path, &fit.storage);
    }

    // The first thing a read changed, or nothing.
    QString change() const
    {
        // A fresh target is built exactly as this one was, so the two are equal unless a read
        // changed something.
        const ReadTarget before;
        for (int row = 0; row < ModelParameter::Count; ++row)
            for (int component = 0; component < ParameterComponent::Count; ++component) {
                // A NaN stored into a cell compares unequal to everything, so it also counts as a
                // change.
                if (fit.storage.parameters->get(row, component) !=
                    before.fit.storage.parameters->get(row, component))
                    return QString("the document's row %1").arg(row);
                if (table.get(row, component) != before.table.get(row, component))
                    return QString("the table's row %1").arg(row);
            }
        const ProgramParameterSet& options = *fit.storage.programParameters;
        const ProgramParameterSet& first = *before.fit.storage.programParameters;
        // A pointer to each double member, so a single comparison covers all nine numbers.
        for (double ProgramParameterSet::*number :
             {&ProgramParameterSet::plotMinX, &ProgramParameterSet::plotMaxX, &ProgramParameterSet::plotMinY,
              &ProgramParameterSet::plotMaxY, &ProgramParameterSet::diffractometerRadius,
              &ProgramParameterSet::sampleThickness, &ProgramParameterSet::passBand,
              &ProgramParameterSet::divergenceAngle, &ProgramParameterSet::irradiatedLength})
            if (options.*number != first.*number)
                return "a number of the measurement or plot range";
        if (options.thinningFactor != first.thinningFactor || options.useA != first.useA ||
            options.wavelength->toString() != first.wavelength->toString())
            return "an option";
        // A Fit starts with a null measurement path, so any path at all counts as read.
        if (fit.settings.drawData != before.fit.settings.drawData ||
            !fit.storage.measurementFilePath.isNull())
            return "the measurement";
        if (useA != before.useA || useGradient != before.useGradient || name != before.name)
            return "the template's options or name";
        // Both the returned wavelength and thickness and the contents of slot 2 are checked.
        if (wavelength != before.wavelength || thickness != before.thickness ||
            !fit.storage.templateCurves[2].isEmpty())
            return "the stored curve";
        // An empty string means the read changed nothing.
        return QString();
    }
};
} // namespace

// QTest runs the private slots in the order they are declared; each *_data slot feeds the slot of
// the same name.
class TestParameterFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void parameterFileRoundTrip();
    void parameterFileText();
    void parameterFileKeys_data();
    void parameterFileKeys();
    void scrollPositionFromFile_data();
    void scrollPositionFromFile();
    void damagedParameterFiles_data();
    void damagedParameterFiles();
    void sameAnswerOnEveryRead_data();
    void sameAnswerOnEveryRead();
    void refusedBeforeAnythingIsRead_data();
    void refusedBeforeAnythingIsRead();
    void numbersWithoutFiniteValueChangeNothing_data();
    void numbersWithoutFiniteValueChangeNothing();
    void missingOrUnnamedParameterFile();
    void failedSaveKeepsPathAndModified();
    void openDialog_data();
    void openDialog();
    void saveDialog();

    void templateCurveRoundTrip_data();
    void templateCurveRoundTrip();
    void templateParameters();
    void templateWithoutNameIsNamedAfterItsFile();
    void damagedTemplateCurves_data();
    void damagedTemplateCurves();
    void templateCurveReadTwiceAppendsTwice();
    void templateWithoutBoundedCurveIsNotWritten_data();
    void templateWithoutBoundedCurveIsNotWritten();
    void saveTemplateDialog_data();
    void saveTemplateDialog();
    void saveTemplateDialogCancelled();

    void sequenceRoundTrip();
    void sequenceWithoutSteps();
    void sequenceBoundsReadBack_data();
    void sequenceBoundsReadBack();
    void damagedSequences_data();
    void damagedSequences();
    void sequenceBoundsBeyondDoubleAreNoBounds();
    void sequenceName_data();
    void sequenceName();
    void failedWritesReportFailure();
    void namedPipesAreNotRead();
};

// ---------------------------------------------------------------- parameter files

void TestParameterFileAccess::parameterFileRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/fit.ngc";
    Fit written;
    fillDistinct(written.storage.parameters);
    ProgramParameterSet& a = *written.storage.programParameters;
    // Every option here differs from its default, so a round trip that falls back to defaults
    // shows up.
    a.thinningFactor = 7;
    a.plotMinX = 0.05;
    a.plotMaxX = 1.15;
    a.autoscaleYAxis = false;
    a.plotMinY = 2.5;
    a.plotMaxY = 4.75;
    a.diffractometerRadius = 18.5;
    a.sampleThickness = 0.07;
    a.passBand = 0.0031;
    a.divergenceAngle = 0.25;
    a.irradiatedLength = 1.1;
    a.setWavelength(new Wavelength("Mo Ka", 0.7107));
    a.useQ = a.useA = a.useGradient = a.useCorrAutoColl = true;
    a.XFormat = RawXFormat::SPerAngstrom;
    a.YFormat = RawYFormat::Log10;
    a.corrPosition = a.corrIntensity = true;
    a.corrPositionMethod = PositionCorrectionMethod::D2thtx;
    a.corrIntensityMethod = IntensityCorrectionMethod::Pragmatic;
    a.devInterpolation = a.devFollowChanges = true;
    SettingsStorage& s = written.settings;
    s.drawData = s.drawFit = s.drawDev = true;
    s.reCheck_optA = s.reCheck_optIntensity = s.reCheck_buttonShowDeviation = true;
    s.visibleSliders = 7;
    // Set so that the test can see a successful write clear it.
    s.modified = true;
    written.storage.measurementFilePath = "/messungen/probe 1.txt";

    // The last argument is the scroll position; together with the seven visible sliders it is
    // stored as 3 + 7 = 10 (see parameterFileText).
    QVERIFY(ParameterFileAccess(nullptr, nullptr).writeParameterFile(path, &written.storage, &s, 3));
    // A successful write records the file as the document's path and clears modified.
    QCOMPARE(written.storage.parameterFilePath, path);
    QVERIFY(!s.modified);

    Fit read;
    // A different number of visible rows on the reading side, to exercise the scroll conversion.
    read.settings.visibleSliders = 5;
    QVERIFY(ParameterFileAccess(nullptr, nullptr).readParameterFile(path, &read.storage, &read.settings));
    // Each cell must come back as the value fillDistinct gave it, so a swapped row or key would
    // show.
    for (int row = 0; row < ModelParameter::Count; ++row)
        for (int component = 0; component < ParameterComponent::Count; ++component)
            QCOMPARE(read.storage.parameters->get(row, component), row * 10 + component + 0.125);
    const ProgramParameterSet& b = *read.storage.programParameters;
    QCOMPARE(b.thinningFactor, 7);
    QCOMPARE(b.plotMinX, 0.05);
    QCOMPARE(b.plotMaxX, 1.15);
    QCOMPARE(b.autoscaleYAxis, false);
    QCOMPARE(b.plotMinY, 2.5);
    QCOMPARE(b.plotMaxY, 4.75);
    QCOMPARE(b.diffractometerRadius, 18.5);
    QCOMPARE(b.sampleThickness, 0.07);
    QCOMPARE(b.passBand, 0.0031);
    QCOMPARE(b.divergenceAngle, 0.25);
    QCOMPARE(b.irradiatedLength, 1.1);
    QCOMPARE(b.wavelength->name, QString("Mo Ka"));
    QCOMPARE(b.wavelength->value, 0.7107);
    QVERIFY(b.useQ && b.useA && b.useGradient && b.useCorrAutoColl);
    // The enum values are compared as int, as the format members hold them.
    QCOMPARE(b.XFormat, int(RawXFormat::SPerAngstrom));
    QCOMPARE(b.YFormat, int(RawYFormat::Log10));
    QVERIFY(b.corrPosition && b.corrIntensity);
    QCOMPARE(b.corrPositionMethod, int(PositionCorrectionMethod::D2thtx));
    QCOMPARE(b.corrIntensityMethod, int(IntensityCorrectionMethod::Pragmatic));
    QVERIFY(b.devInterpolation && b.devFollowChanges);
    const SettingsStorage& t = read.settings;
    QVERIFY(t.drawData && t.drawFit && t.drawDev);
    QVERIFY(t.reCheck_optA && t.reCheck_optIntensity && t.reCheck_buttonShowDeviation);
    // Stored 3 + 7 visible rows; this screen shows 5, so the top row is kept by scrolling to 5.
    QCOMPARE(t.scrollBarControls, 5);
    QCOMPARE(read.storage.measurementFilePath, QString("/messungen/probe 1.txt"));
    // Reading is not opening: the fit path is the dialog's business.
    QVERIFY(read.storage.parameterFilePath.isNull());
}

void TestParameterFileAccess::parameterFileText()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/fit.ngc";
    Fit fit;
    // Only cno's value is changed; its other components keep the new table's values, which appear
    // in the expected cno group.
    fit.storage.parameters->set(ModelParameter::cno, ParameterComponent::val, 0.25, false);
    fit.settings.visibleSliders = 7;
    QVERIFY(ParameterFileAccess(nullptr, nullptr).writeParameterFile(path, &fit.storage, &fit.settings, 3));

    const QByteArray text = readText(path);
    // Each expected line must appear somewhere in the text; within a group the keys are expected
    // in alphabetical order.
    for (const char* line :
         {"[WARNUNG]\n",
          "WARNUNG1=---Diese Datei darf nicht manuell veraendert werden!---\n",
          "WARNUNG2=---Manuelle Aenderungen koennen beim Laden der Datei Abstuerze und Datenverlust "
          "verursachen!---\n",
          "[Parameter-Beginn]\n",
          "HINWEIS=Nach diesem Hinweis folgen die Werte der Anpassungs-Parameter mit Schieberegler mit je "
          "einer "
          "Gruppe fuer jeden Parameter.\n",
          "[Parameter-Ende]\n",
          "HINWEIS=Nach diesem Hinweis folgen alle anderen Parameter in entsprechenden Gruppen.\n",
          "[cno]\ndec=1\ninc=1\nmax=10\nmin=0\nval=0.25\n",
          "[t]\n",
          "[figure-settings]\n",
          "thinning-factor=10\n",
          "autoscale_Y-axis=true\n",
          "[measurement-parameters]\n",
          "wavelength=Cu Ka - 1.5418\n",
          "[fit-options]\n",
          "[data-general]\n",
          "data-path=\n",
          "[data-conversion]\n",
          "XFormat=0\n",
          "[data-correction]\n",
          "[program-settings]\n",
          "scrollBarControls-value_plus_visibleSliders=10\n",
          "dev-FollowChanges=false\n"})
        QVERIFY2(text.contains(line), line);
}

void TestParameterFileAccess::parameterFileKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("wavelength");      // text form after reading
    QTest::addColumn<QString>("measurementPath"); // "<null>" for none
    QTest::addColumn<int>("thinning");
    QTest::addColumn<double>("cnoValue");

    // The text form of the Fit's Cu K-alpha wavelength: name, " - " and value.
    const QString current = "Cu Ka - 1.5418";
    // With no name, the text form is the value alone.
    QTest::newRow("a wavelength without name reads with an empty name")
        << QByteArray("[measurement-parameters]\nwavelength=1.5418\n") << "1.5418"
        << "<null>" << 10 << 5.0;
    // The comma is read as a decimal point; the value is quoted because the INI format would
    // otherwise split it at the comma.
    QTest::newRow("a wavelength with a decimal comma is accepted")
        << QByteArray("[measurement-parameters]\nwavelength=\"Cu - 1,5418\"\n") << "Cu - 1.5418"
        << "<null>" << 10 << 5.0;
    QTest::newRow("a text that is no wavelength keeps the current one")
        << QByteArray("[measurement-parameters]\nwavelength=abc\n") << current << "<null>" << 10 << 5.0;
    // The exponent form is refused, so the current wavelength stays.
    QTest::newRow("a wavelength in exponent form is not accepted back")
        << QByteArray("[measurement-parameters]\nwavelength=1e-05\n") << current << "<null>" << 10 << 5.0;
    QTest::newRow("an empty data path means no measurement")
        << QByteArray("[data-general]\ndata-path=\n") << current << "<null>" << 10 << 5.0;
    QTest::newRow("a data path is taken as it stands")
        << QByteArray("[data-general]\ndata-path=/m/a.txt\n") << current << "/m/a.txt" << 10 << 5.0;
    QTest::newRow("without figure-settings the thinning and plot range stay")
        << QByteArray("[cno]\nval=0.5\n") << current << "<null>" << 10 << 0.5;
    // Slider bounds are not enforced on reading: 250 is kept even though max is 1.
    QTest::newRow("a value outside the slider bounds is stored as it is")
        << QByteArray("[cno]\nval=250\nmax=1\n") << current << "<null>" << 10 << 250.0;
    // Refused values leave the default thinning of 10.
    QTest::newRow("a thinning factor below 1 is refused")
        << QByteArray("[figure-settings]\nthinning-factor=0\n") << current << "<null>" << 10 << 5.0;
    QTest::newRow("the thinning factor is read from figure-settings")
        << QByteArray("[figure-settings]\nthinning-factor=3\n") << current << "<null>" << 3 << 5.0;
}

void TestParameterFileAccess::parameterFileKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, wavelength);
    QFETCH(QString, measurementPath);
    QFETCH(int, thinning);
    QFETCH(double, cnoValue);

    QTemporaryDir folder;
    const QString path = folder.path() + "/keys.ngc";
    Fit fit;
    // The extra groups let a row's few keys pass the reader's check that every parameter group is
    // present.
    writeText(path, withParameterGroups(text, fit.storage));
    // No row sets the plot range, so the upper bound must be the same after the read.
    const double plotMaxX = fit.storage.programParameters->plotMaxX;
    QVERIFY(ParameterFileAccess(nullptr, nullptr).readParameterFile(path, &fit.storage, &fit.settings));
    QCOMPARE(fit.storage.programParameters->wavelength->toString(), wavelength);
    if (measurementPath == "<null>")
        QVERIFY(fit.storage.measurementFilePath.isNull());
    else
        QCOMPARE(fit.storage.measurementFilePath, measurementPath);
    QCOMPARE(fit.storage.programParameters->thinningFactor, thinning);
    QCOMPARE(fit.storage.programParameters->plotMaxX, plotMaxX);
    // 0.01 is the default lower plot bound.
    QCOMPARE(fit.storage.programParameters->plotMinX, 0.01);
    // cno keeps its default value of 5.0 unless the row sets it.
    QCOMPARE(fit.storage.parameters->get(ModelParameter::cno, ParameterComponent::val), cnoValue);
}

void TestParameterFileAccess::scrollPositionFromFile_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("position");

    // The position is the stored sum minus the visible rows: 12 - 5 = 7.
    QTest::newRow("fewer rows visible than when written: scrolled further") << QByteArray("12") << 5 << 7;
    // 3 - 9 = -6; a negative position is taken as it is.
    QTest::newRow("more rows visible: the position may be negative") << QByteArray("3") << 9 << -6;
    // INT_MIN - 5 would overflow an int, and the test requires the result to stay INT_MIN instead
    // of wrapping.
    QTest::newRow("the smallest int stays the smallest position, without overflow")
        << QByteArray("-2147483648") << 5 << std::numeric_limits<int>::min();
}

void TestParameterFileAccess::scrollPositionFromFile()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, visibleRows);
    QFETCH(int, position);

    QTemporaryDir folder;
    const QString path = folder.path() + "/scroll.ngc";
    Fit fit;
    // Only the scroll key is given; the other groups are added so that the file is accepted.
    writeText(path, withParameterGroups(
                        "[program-settings]\nscrollBarControls-value_plus_visibleSliders=" + stored + "\n",
                        fit.storage));
    // The visible rows on the reading side are what is subtracted from the stored sum.
    fit.settings.visibleSliders = visibleRows;
    QVERIFY(ParameterFileAccess(nullptr, nullptr).readParameterFile(path, &fit.storage, &fit.settings));
    QCOMPARE(fit.settings.scrollBarControls, position);
}

void TestParameterFileAccess::damagedParameterFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("result");
    QTest::addColumn<double>("cnoValue");

    QTest::newRow("an empty file is no parameter file") << "parameters_empty.ngc" << false << 5.0;
    QTest::newRow("a file cut off after its first group fails before anything is read")
        << "parameters_truncated.ngc" << false << 5.0;
    // A measurement from the neighbouring fixture folder, which has none of the parameter groups.
    QTest::newRow("a measurement is no parameter file")
        << "../mainwindow/measurement_2theta_linear_tab.txt" << false << 5.0;
    QTest::newRow("binary garbage fails") << "parameters_binary_garbage.ngc" << false << 5.0;
    QTest::newRow("no file fails") << "parameters_not_there.ngc" << false << 5.0;
}

void TestParameterFileAccess::damagedParameterFiles()
{
    QFETCH(QString, file);
    QFETCH(bool, result);
    QFETCH(double, cnoValue);

    Fit fit;
    QCOMPARE(
        ParameterFileAccess(nullptr, nullptr).readParameterFile(fixture(file), &fit.storage, &fit.settings),
        result);
    // Every refused file leaves the Fit as it started: cno at 5.0, Cu K-alpha and a thinning of
    // 10.
    QCOMPARE(fit.storage.parameters->get(ModelParameter::cno, ParameterComponent::val), cnoValue);
    QCOMPARE(fit.storage.programParameters->wavelength->value, cuKAlpha);
    QCOMPARE(fit.storage.programParameters->thinningFactor, 10);
}

void TestParameterFileAccess::sameAnswerOnEveryRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("result");

    // The fixture starts with a byte-order mark, and its wavelength name holds a non-ASCII letter.
    QTest::newRow("a UTF-8 byte-order mark is the file's code: read every time")
        << "parameters_utf8_byte_order_mark.ngc" << true;
    QTest::newRow("a line that is no key: refused every time") << "parameters_line_without_key.ngc" << false;
}

void TestParameterFileAccess::sameAnswerOnEveryRead()
{
    QFETCH(QString, file);
    QFETCH(bool, result);

    // One access object serves all three reads, so any state kept between reads would show up as a
    // different answer on read 2 or 3.
    ParameterFileAccess access(nullptr, nullptr);
    for (int read = 1; read <= 3; ++read) {
        // A fresh Fit each time, so only the reader's own state carries over between reads.
        Fit fit;
        const QByteArray which = "read " + QByteArray::number(read);
        // Both readers must give the same answer, read after read.
        QVERIFY2(access.readParameterFile(fixture(file), &fit.storage, &fit.settings) == result, which);
        QVERIFY2(access.readParameterValues(fixture(file), &fit.storage) == result, which);
        if (!result)
            continue;
        // The alpha must come through as a character, so the file is decoded as UTF-8.
        QCOMPARE(fit.storage.programParameters->wavelength->name, QStringLiteral("Cu K\u03b1"));
        QCOMPARE(fit.storage.programParameters->wavelength->value, 1.5406);
        QCOMPARE(fit.storage.programParameters->thinningFactor, 3);
    }
}

void TestParameterFileAccess::refusedBeforeAnythingIsRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("allGroups"); // the other parameter groups added

    // Valid settings that must not be taken when the parameter part is refused: a thinning of 3
    // and a measurement path.
    const QByteArray settings = "[figure-settings]\nthinning-factor=3\n[data-general]\ndata-path=/m/a.txt\n";
    QTest::newRow("a value that is a word") << "[cno]\nval=abc\n" + settings << true;
    QTest::newRow("a value with a decimal comma") << "[cno]\nval=0,5\n" + settings << true;
    QTest::newRow("a step that is empty") << "[mu]\ninc=\n" + settings << true;
    // allGroups false: the file lacks one parameter group.
    QTest::newRow("one parameter group missing") << "[cno]\nval=0.5\n" + settings << false;
}

void TestParameterFileAccess::refusedBeforeAnythingIsRead()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, allGroups);

    QTemporaryDir folder;
    const QString path = folder.path() + "/damaged.ngc";
    Fit fit;
    QByteArray whole = text;
    // Each row is padded with the missing groups, except in the one that tests a missing group.
    if (allGroups) {
        whole = withParameterGroups(text, fit.storage);
    } else {
        // Every group but the last parameter's.
        whole = withParameterGroups(text + "[t]\ninc=1\n", fit.storage).replace("[t]\ninc=1\n", "");
    }
    // Written once and then read by both readers.
    writeText(path, whole);
    ParameterFileAccess access(nullptr, nullptr);
    // Both readers must refuse it, and refuse it before taking anything.
    QVERIFY(!access.readParameterFile(path, &fit.storage, &fit.settings));
    QVERIFY(!access.readParameterValues(path, &fit.storage));
    // cno is still 5.0, the thinning is still 10 and not 3, and the path is still null: the
    // settings were not taken either.
    QCOMPARE(fit.storage.parameters->get(ModelParameter::cno, ParameterComponent::val), 5.0);
    QCOMPARE(fit.storage.programParameters->thinningFactor, 10);
    QVERIFY(fit.storage.measurementFilePath.isNull());

    // The same file with numbers is read.
    writeText(path,
              withParameterGroups("[cno]\nval=0.5\n" + QByteArray("[figure-settings]\nthinning-factor=3\n"),
                                  fit.storage));
    // The same settings block with valid numbers is read, so the refusal came from the damaged
    // value, not from the settings.
    QVERIFY(access.readParameterFile(path, &fit.storage, &fit.settings));
    QCOMPARE(fit.storage.programParameters->thinningFactor, 3);
}

void TestParameterFileAccess::numbersWithoutFiniteValueChangeNothing_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("number");

    // Parameter values, a measurement number and a plot bound of a fit; a parameter
    // of a template; the wavelength and thickness of its stored curve (whose points
    // may be NaN where the model curve has no value).
    const QVector<QPair<QString, QString>> places = {
        {"parameter file", "cno/val"},
        {"parameter values", "t/inc"},
        {"parameter file", "measurement-parameters/sample-thickness"},
        {"parameter file", "figure-settings/plotMaxX"},
        {"template", "beta/min"},
        {"template curve", "X-Y/wavelength-value"},
        {"template curve", "X-Y/sample-thickness"}};
    // Each number from the helper is tried at every place in the list, and the row name gives
    // reader, key and number.
    for (const QByteArray& number : numbersWithoutFiniteValue())
        for (const auto& place : places)
            QTest::newRow(qPrintable(place.first + ": " + place.second + "=" + number))
                << place.first << place.second << number;
}

// One number without a finite value makes a fit or template damaged: the reader
// refuses it before it takes anything, so the caller keeps all it had.
void TestParameterFileAccess::numbersWithoutFiniteValueChangeNothing()
{
    QFETCH(QString, reader);
    QFETCH(QString, key);
    QFETCH(QByteArray, number);

    QTemporaryDir folder;
    // Both "parameter file" and "parameter values" read a fit file; the other two readers read a
    // template.
    const bool fitFile = reader.startsWith("parameter");
    const QString path = folder.path() + (fitFile ? "/fit.ngc" : "/1.tpl");
    Fit written;
    // The document gets the shipped default values, so the file holds values that a fresh
    // ReadTarget does not have.
    QVERIFY(written.storage.loadDefaultParameterValues(written.storage.parameters));
    ProgramParameterSet& options = *written.storage.programParameters;
    // The options differ from a fresh Fit's, so the reading checks can see them change.
    options.thinningFactor = 4;
    options.plotMaxX = 1.1;
    options.sampleThickness = 0.07;
    options.useA = true;
    options.useGradient = false;
    written.settings.drawData = true;
    written.storage.measurementFilePath = "/m/a.txt";
    // Writing a template computes its curve, so the access object needs a DataCalculations built
    // on the data folder.
    DataCalculations calculations(appDir() + "/data", nullptr);
    ParameterFileAccess access(&calculations, nullptr);
    QVERIFY(fitFile ? access.writeParameterFile(path, &written.storage, &written.settings, 0)
                    : access.writeTemplate(path, "gut", &written.storage));

    // As written, the file is read and changes what it is read into.
    {
        // The undamaged file must be read and must change something; otherwise the final "nothing
        // changed" check would prove nothing.
        ReadTarget target;
        QVERIFY(target.read(reader, path, access));
        QVERIFY(!target.change().isEmpty());
    }

    {
        // The QSettings is scoped so that it writes its change when it is destroyed, before the
        // file is read again.
        QSettings damaged(path, QSettings::IniFormat);
        // The key must already exist, so the number replaces a value instead of adding one.
        QVERIFY(damaged.contains(key));
        damaged.setValue(key, QString::fromLatin1(number));
    }
    // The raw text shows that the number reached the file as given.
    QVERIFY(readText(path).contains("=" + number + "\n"));
    ReadTarget target;
    QVERIFY(!target.read(reader, path, access));
    // If something did change, the failure message names the first thing that changed.
    QVERIFY2(target.change().isEmpty(), qPrintable(target.change()));
}

void TestParameterFileAccess::missingOrUnnamedParameterFile()
{
    QTemporaryDir folder;
    ParameterFileAccess access(nullptr, nullptr);
    Fit fit;
    QVERIFY(!access.readParameterValues(folder.path() + "/none.ngc", &fit.storage));
    // Both readers fail on a missing file, and the thinning keeps its default of 10.
    QVERIFY(!access.readParameterFile(folder.path() + "/none.ngc", &fit.storage, &fit.settings));
    QCOMPARE(fit.storage.programParameters->thinningFactor, 10);

    // Without the parameter-name list no group can be named: nothing is read or written.
    const QString path = folder.path() + "/fit.ngc";
    // A valid file, written by a Fit that has names.
    QVERIFY(access.writeParameterFile(path, &fit.storage, &fit.settings, 0));
    // A DataStorage whose loadParameterNames was never called.
    DataStorage unnamed(appDir(), nullptr);
    SettingsStorage settings(appDir(), nullptr);
    // Even a valid file is refused without the names.
    QVERIFY(!access.readParameterFile(path, &unnamed, &settings));
    QVERIFY(!access.writeParameterFile(folder.path() + "/other.ngc", &unnamed, &settings, 0));
    // The failed write leaves no file behind.
    QVERIFY(!QFile::exists(folder.path() + "/other.ngc"));
}

void TestParameterFileAccess::failedSaveKeepsPathAndModified()
{
    QTemporaryDir folder;
    // The file is later used as a folder in a path, so no file can be created beneath it.
    writeText(folder.path() + "/plainfile", "x");
    Fit fit;
    fit.storage.parameterFilePath = "/old/fit.ngc";
    fit.settings.modified = true;
    QVERIFY(!ParameterFileAccess(nullptr, nullptr)
                 .writeParameterFile(folder.path() + "/plainfile/fit.ngc", &fit.storage, &fit.settings, 0));
    // A failed write neither changes the document's path nor clears modified; a successful write
    // does both (see parameterFileRoundTrip).
    QCOMPARE(fit.storage.parameterFilePath, QString("/old/fit.ngc"));
    QVERIFY(fit.settings.modified);
}

void TestParameterFileAccess::openDialog_data()
{
    QTest::addColumn<QString>("chosen"); // empty: cancel
    QTest::addColumn<int>("result");

    // FileDialogResult values are stored as int for the data column.
    QTest::newRow("cancelled: nothing read") << "" << int(FileDialogResult::Cancelled);
    QTest::newRow("a readable file becomes the fit's file") << "good.ngc" << int(FileDialogResult::Done);
    QTest::newRow("a file that is not there fails") << "missing.ngc" << int(FileDialogResult::Failed);
}

void TestParameterFileAccess::openDialog()
{
    QFETCH(QString, chosen);
    QFETCH(int, result);

    QTemporaryDir folder;
    Fit source;
    // The distinct thinning identifies the file's content after it is read.
    source.storage.programParameters->thinningFactor = 4;
    QVERIFY(ParameterFileAccess(nullptr, nullptr)
                .writeParameterFile(folder.path() + "/good.ngc", &source.storage, &source.settings, 0));

    Fit fit;
    fit.settings.programSettings->defaultDir = folder.path();
    // The old path and modified flag show which of them an open changes.
    fit.storage.parameterFilePath = "/old/fit.ngc";
    fit.settings.modified = true;
    QString caption;
    // Records the caption of the dialog shown, then cancels or accepts the chosen file.
    Answers answers([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        return chosen.isEmpty() ? int(QDialog::Rejected) : acceptFile(dialog, folder.path() + "/" + chosen);
    });
    QCOMPARE(ParameterFileAccess(nullptr, nullptr).openParameterFileDialog(&fit.storage, &fit.settings),
             result);
    // A dialog appears in every row, with this caption.
    QCOMPARE(caption, QString("Parameter oeffnen"));
    // Only a completed open makes the chosen file the fit's path.
    QCOMPARE(fit.storage.parameterFilePath,
             result == FileDialogResult::Done ? folder.path() + "/good.ngc" : QString("/old/fit.ngc"));
    // A thinning of 4 means the file was read; 10 is the untouched default.
    QCOMPARE(fit.storage.programParameters->thinningFactor, result == FileDialogResult::Done ? 4 : 10);
    // modified stays set in every row, including after a completed open.
    QVERIFY(fit.settings.modified);
}

void TestParameterFileAccess::saveDialog()
{
    QTemporaryDir folder;
    Fit fit;
    fit.settings.programSettings->defaultDir = folder.path();
    ParameterFileAccess access(nullptr, nullptr);
    {
        Answers cancel([](QDialog*) { return int(QDialog::Rejected); });
        // A cancelled save dialog counts as success, not as a failed write.
        QVERIFY(access.saveParameterFileDialog(&fit.storage, &fit.settings, 0));
    }
    // Cancelling sets no path and writes no file.
    QVERIFY(fit.storage.parameterFilePath.isNull());
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    Answers accept([&](QDialog* dialog) { return acceptFile(dialog, folder.path() + "/saved.ngc"); });
    QVERIFY(access.saveParameterFileDialog(&fit.storage, &fit.settings, 0));
    // An accepted save records the chosen path and writes the file.
    QCOMPARE(fit.storage.parameterFilePath, folder.path() + "/saved.ngc");
    QVERIFY(QFile::exists(folder.path() + "/saved.ngc"));
}

// ---------------------------------------------------------------- templates

void TestParameterFileAccess::templateCurveRoundTrip_data()
{
    QTest::addColumn<double>("lambda");
    QTest::addColumn<int>("points");
    // Whether the closing point and the last grid point write the same key.
    QTest::addColumn<bool>("sharedLastKey");

    // The grid falls just short of 1.2, so its last point and the closing point share X_1.200.
    QTest::newRow("Cu K-alpha: the closing point shares the last key") << cuKAlpha << 1192 << true;
    // The grid ends one step below 1.0; the closing point has a key of its own.
    QTest::newRow("2 sin 70 degrees: every key read once") << unitRangeWavelength << 991 << false;
}

void TestParameterFileAccess::templateCurveRoundTrip()
{
    QFETCH(double, lambda);
    QFETCH(int, points);
    QFETCH(bool, sharedLastKey);

    QTemporaryDir folder;
    const QString path = folder.path() + "/1.tpl";
    Fit fit;
    // The shipped defaults give a model curve to store.
    QVERIFY(fit.storage.loadDefaultParameterValues(fit.storage.parameters));
    // An unnamed wavelength; the template stores only its value.
    fit.storage.programParameters->setWavelength(new Wavelength("", lambda));
    fit.storage.programParameters->sampleThickness = 0.07;
    fit.storage.programParameters->useA = true;
    DataCalculations calculations(appDir() + "/data", nullptr);
    ParameterFileAccess access(&calculations, nullptr);
    // A name with a non-ASCII letter.
    QVERIFY(access.writeTemplate(path, "Ruß", &fit.storage));

    const QByteArray text = readText(path);
    // Keys are s with three decimals, and the first grid point is s = 0.01.
    QVERIFY(text.contains("\nX_0.010=0.01\n"));
    // The key for s = 1.000 appears exactly once.
    QCOMPARE(text.count("\nX_1.000="), 1);
    QVERIFY(text.contains("\nwavelength-value="));
    // The sample thickness is stored in the curve's group.
    QVERIFY(text.contains("\nsample-thickness=0.07\n"));

    // What the writer computed, with the closing point's values in place of a grid point that shares its key.
    QVector<QPointF> expected;
    // The curve's upper end depends on the wavelength.
    const double sMax = ProgramParameterSet::defaultPlotMaxX(lambda);
    // The writer's curve is recomputed with the same arguments, for comparison with what is read
    // back.
    calculations.calculateFitCurve(
        &expected, fit.storage.parameters, 0.01, sMax, 1, lambda, true, 0.07, false, false,
        fit.storage.programParameters->diffractometerRadius, fit.storage.programParameters->divergenceAngle,
        fit.storage.programParameters->irradiatedLength, false, fit.storage.programParameters->passBand);
    if (sharedLastKey)
        expected[expected.size() - 2] = expected.last();

    Fit reader;
    double wavelength = 0.5;
    double thickness = 0.5;
    // Into slot 0; the stored wavelength and thickness replace the two starting values.
    QVERIFY(access.readTemplateCurve(0, &wavelength, &thickness, path, &reader.storage));
    QCOMPARE(wavelength, lambda);
    QCOMPARE(thickness, 0.07);
    const QVector<QPointF>& curve = reader.storage.templateCurves[0];
    // 1192 points for Cu K-alpha and 991 for 2 sin 70 degrees.
    QCOMPARE(curve.size(), points);
    QCOMPARE(curve.size(), expected.size());
    for (int i = 0; i < curve.size(); ++i) {
        QCOMPARE(curve[i].x(), expected[i].x());
        QCOMPARE(curve[i].y(), expected[i].y());
    }
    // The curve ends exactly at the default plot maximum.
    QCOMPARE(curve.last().x(), sMax);
}

void TestParameterFileAccess::templateParameters()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/2.tpl";
    DataCalculations calculations(appDir() + "/data", nullptr);
    ParameterFileAccess access(&calculations, nullptr);
    Fit fit;
    // Distinct values, so that a row read into the wrong place would show.
    fillDistinct(fit.storage.parameters);
    fit.storage.programParameters->useA = true;
    fit.storage.programParameters->useGradient = false;
    QVERIFY(access.writeTemplate(path, "Aktivkohle", &fit.storage));

    const QByteArray text = readText(path);
    // mue_ab is among the groups a template holds, while p, R and t are not.
    QVERIFY(text.contains("[mue_ab]\n"));
    QVERIFY(!text.contains("[p]\n") && !text.contains("[R]\n") && !text.contains("[t]\n"));
    QVERIFY(text.contains("[template-name]\nname=Aktivkohle\n"));
    QVERIFY(text.contains(
        "HINWEIS=Nach diesem Hinweis folgen die Werte fuer die Optionen der Anpassungskurve in einer Gruppe "
        "gefolgt vom Namen der Vorlage.\n"));

    // Reads twice: once into the table as it is, and once with the defaults loaded first.
    for (bool defaultsFirst : {false, true}) {
        Fit reader;
        ParameterSet target(nullptr);
        // A marker in R, which a template does not hold.
        target.set(ModelParameter::R, ParameterComponent::val, 99.0, false);
        bool useA = false;
        bool useGradient = true;
        QString name = "before";
        QVERIFY(
            access.readTemplate(&target, &useA, &useGradient, &name, path, &reader.storage, defaultsFirst));
        QCOMPARE(name, QString("Aktivkohle"));
        QVERIFY(useA && !useGradient);
        // Every row before p comes back with its distinct value in both passes.
        for (int row = 0; row < ModelParameter::p; ++row)
            for (int component = 0; component < ParameterComponent::Count; ++component)
                QCOMPARE(target.get(row, component), row * 10 + component + 0.125);
        // R is not in a template: with the defaults first it takes its default (24), else it stays.
        QCOMPARE(target.get(ModelParameter::R, ParameterComponent::val), defaultsFirst ? 24.0 : 99.0);
    }
}

void TestParameterFileAccess::templateWithoutNameIsNamedAfterItsFile()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/3.tpl";
    // A template holding only a fit option: no name, no parameters, no curve.
    writeText(path, "[fit-options]\nuseA=true\n");
    Fit fit;
    ParameterSet target(nullptr);
    bool useA = false;
    bool useGradient = true;
    QString name;
    QVERIFY(ParameterFileAccess(nullptr, nullptr)
                .readTemplate(&target, &useA, &useGradient, &name, path, &fit.storage, false));
    // Without a stored name, the name is the file name without ".tpl".
    QCOMPARE(name, QString("3"));
    QVERIFY(useA);
    QVERIFY(useGradient); // not in the file: the caller's value stays

    // A missing file fails, yet the name is still taken from the path.
    QVERIFY(!ParameterFileAccess(nullptr, nullptr)
                 .readTemplate(&target, &useA, &useGradient, &name, folder.path() + "/7.tpl", &fit.storage,
                               false));
    QCOMPARE(name, QString("7"));

    // A file name shorter than ".tpl" keeps all of itself.
    const QString shortPath = folder.path() + "/ab";
    writeText(shortPath, "[fit-options]\nuseA=true\n");
    // A path that does not end in ".tpl" keeps its whole file name as the name.
    QVERIFY(ParameterFileAccess(nullptr, nullptr)
                .readTemplate(&target, &useA, &useGradient, &name, shortPath, &fit.storage, false));
    QCOMPARE(name, QString("ab"));
}

void TestParameterFileAccess::damagedTemplateCurves_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("stored wavelength 0") << "template_wavelength_zero.tpl";
    QTest::newRow("stored wavelength not a number") << "template_wavelength_nan.tpl";
    QTest::newRow("stored wavelength a word (reads as 0)") << "template_wavelength_word.tpl";
    QTest::newRow("stored wavelength negative") << "template_wavelength_negative.tpl";
    QTest::newRow("stored wavelength so tiny the curve would never end") << "template_wavelength_tiny.tpl";
    QTest::newRow("stored wavelength so huge the curve has no grid") << "template_wavelength_huge.tpl";
    QTest::newRow("no X-Y group: no point found") << "template_without_curve.tpl";
    QTest::newRow("an empty file") << "template_empty.tpl";
    QTest::newRow("a file cut off before its first point") << "template_truncated.tpl";
    QTest::newRow("no file") << "template_not_there.tpl";
}

void TestParameterFileAccess::damagedTemplateCurves()
{
    QFETCH(QString, file);
    Fit fit;
    // Starting values that the refused reads must leave untouched.
    double wavelength = cuKAlpha;
    double thickness = 0.1;
    QVERIFY(!ParameterFileAccess(nullptr, nullptr)
                 .readTemplateCurve(4, &wavelength, &thickness, fixture(file), &fit.storage));
    // Slot 4 stays empty: no points were added before the refusal.
    QVERIFY(fit.storage.templateCurves[4].isEmpty());
    QCOMPARE(wavelength, cuKAlpha);
    QCOMPARE(thickness, 0.1);
}

void TestParameterFileAccess::templateCurveReadTwiceAppendsTwice()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/5.tpl";
    DataCalculations calculations(appDir() + "/data", nullptr);
    ParameterFileAccess access(&calculations, nullptr);
    Fit fit;
    // A default Fit with Cu K-alpha, saved under an empty name.
    QVERIFY(access.writeTemplate(path, "", &fit.storage));
    double wavelength = 0;
    double thickness = 0;
    // A second read appends to the slot instead of replacing it, so slot 7 ends with 2 × 1192
    // points.
    QVERIFY(access.readTemplateCurve(7, &wavelength, &thickness, path, &fit.storage));
    QVERIFY(access.readTemplateCurve(7, &wavelength, &thickness, path, &fit.storage));
    QCOMPARE(fit.storage.templateCurves[7].size(), 2 * 1192);
    // Slot 8 is refused, while slot 7 is accepted.
    QVERIFY(!access.readTemplateCurve(8, &wavelength, &thickness, path, &fit.storage));
}

void TestParameterFileAccess::templateWithoutBoundedCurveIsNotWritten_data()
{
    QTest::addColumn<double>("lambda");

    QTest::newRow("wavelength 0") << 0.0;
    QTest::newRow("negative wavelength") << -1.5418;
    QTest::newRow("wavelength not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("wavelength so tiny the curve would outgrow any model curve") << 0.001;
}

// Such a template could never be read back: the save fails and the old file stays.
void TestParameterFileAccess::templateWithoutBoundedCurveIsNotWritten()
{
    QFETCH(double, lambda);
    QTemporaryDir folder;
    const QString path = folder.path() + "/4.tpl";
    Fit fit;
    DataCalculations calculations(appDir() + "/data", nullptr);
    ParameterFileAccess access(&calculations, nullptr);
    // A valid template comes first, so the test can check that a failed save leaves it untouched.
    QVERIFY(access.writeTemplate(path, "gut", &fit.storage));
    const QByteArray before = readText(path);

    fit.storage.programParameters->setWavelength(new Wavelength("", lambda));
    QVERIFY(!access.writeTemplate(path, "kaputt", &fit.storage));
    // The old file is byte for byte as it was.
    QCOMPARE(readText(path), before);
}

void TestParameterFileAccess::saveTemplateDialog_data()
{
    QTest::addColumn<QString>("fitPath");
    QTest::addColumn<QString>("measurementPath");
    QTest::addColumn<QString>("suggested");

    // The fit file's base name is suggested, even from a path with a drive letter.
    QTest::newRow("named after the fit") << "C:/fits/sample.ngc"
                                         << "/m/data.txt"
                                         << "sample";
    // Without a fit file, the measurement's base name is suggested.
    QTest::newRow("named after the measurement without a fit file") << ""
                                                                    << "/m/graphite.xy"
                                                                    << "graphite";
    QTest::newRow("no name without either") << ""
                                            << ""
                                            << "";
}

void TestParameterFileAccess::saveTemplateDialog()
{
    QFETCH(QString, fitPath);
    QFETCH(QString, measurementPath);
    QFETCH(QString, suggested);

    QTemporaryDir folder;
    Fit fit;
    // Paths are set only when given, so an empty row leaves them null.
    if (!fitPath.isEmpty())
        fit.storage.parameterFilePath = fitPath;
    if (!measurementPath.isEmpty())
        fit.storage.measurementFilePath = measurementPath;
    fit.settings.modified = true;
    DataCalculations calculations(appDir() + "/data", nullptr);
    ParameterFileAccess access(&calculations, nullptr);

    QString offered;
    // The name prompt records the suggested name and types "Koks 1"; every other dialog is the
    // file dialog, answered with 6.tpl.
    Answers answers([&](QDialog* dialog) {
        if (auto* prompt = qobject_cast<Dialog_name*>(dialog)) {
            offered = prompt->getName();
            prompt->findChild<QLineEdit*>()->setText("Koks 1");
            return int(QDialog::Accepted);
        }
        return acceptFile(dialog, folder.path() + "/6.tpl");
    });
    // The second argument is the folder passed to saveTemplateDialog.
    QVERIFY(access.saveTemplateDialog(&fit.storage, folder.path()));
    QCOMPARE(offered, suggested);

    bool useA = false;
    bool useGradient = false;
    QString name;
    ParameterSet target(nullptr);
    // Reading the template back gives the typed name, not the suggested one.
    QVERIFY(access.readTemplate(&target, &useA, &useGradient, &name, folder.path() + "/6.tpl", &fit.storage,
                                false));
    QCOMPARE(name, QString("Koks 1"));
    // Saving a template is not saving the fit.
    QVERIFY(fit.settings.modified);
    // The fit's path is unchanged, or still null.
    QCOMPARE(fit.storage.parameterFilePath, fitPath.isEmpty() ? QString() : fitPath);
}

void TestParameterFileAccess::saveTemplateDialogCancelled()
{
    QTemporaryDir folder;
    Fit fit;
    int prompts = 0;
    // Rejects every dialog and counts name prompts.
    Answers answers([&](QDialog* dialog) {
        if (qobject_cast<Dialog_name*>(dialog))
            prompts++;
        return int(QDialog::Rejected);
    });
    // A cancelled template save counts as success.
    QVERIFY(ParameterFileAccess(nullptr, nullptr).saveTemplateDialog(&fit.storage, folder.path()));
    // The first dialog is rejected, which ends the save before the name prompt is shown.
    QCOMPARE(prompts, 0);
    // No file is written.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// ---------------------------------------------------------------- fitting sequences

void TestParameterFileAccess::sequenceRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/seq.afs";
    Fit fit;
    AutoFitSequence written;
    written.name = "Standardfolge";
    // Kernel conditions hold commas and semicolons, which an INI value must quote.
    written.steps.append(sampleStep("erst Skala", true, {"Max[a3, da3] < 4; k > 0"}));
    // A second step that is switched off and has two conditions.
    written.steps.append(sampleStep("dann alles", false, {"x>0", "y<1"}));
    // The step count is set alongside the steps.
    written.numberOfSteps = 2;
    ParameterFileAccess access(nullptr, nullptr);
    QVERIFY(access.writeAutoFitSequence(&written, path, &fit.storage));

    const QByteArray text = readText(path);
    // The count and the name are written under general-properties.
    QVERIFY(text.contains("[general-properties]\nnumberOfSteps=2\nsequenceName=Standardfolge\n"));
    // The conditions are numbered from 1 and followed by their count.
    QVERIFY(text.contains("[step2-additionalConditions]\nadditionalCondition1=x>0\nadditionalCondition2=y<1\n"
                          "numberOfAdditionalConditions=2\n"));
    // dan is fit parameter 13 and table row 15, g is fit parameter 17 and row 19.
    QVERIFY(text.contains("[step1-dan]\n") && text.contains("[step1-g]\n"));
    // cN and mue_ab get no step groups.
    QVERIFY(!text.contains("[step1-cN]\n") && !text.contains("[step1-mue_ab]\n"));
    // Fit parameter 0 has both bounds off in sampleStep, so both are written as "kein".
    QVERIFY(text.contains("[step1-cno]\nautoFit=true\nmax=kein\nmin=kein\n"));
    // A sequence file has no fit-file parameter header.
    QVERIFY(!text.contains("Parameter-Beginn"));
    // The comment group, general-properties, and 20 groups per step.
    QCOMPARE(text.count("\n[") + (text.startsWith('[') ? 1 : 0), 2 + 2 * 20);

    // Switched-off bounds come back at the main table's slider bounds as they are when read.
    fit.storage.parameters->set(ModelParameter::cno, ParameterComponent::min, -7.0, false);
    fit.storage.parameters->set(ModelParameter::const2, ParameterComponent::max, 8.5, false);
    AutoFitSequence read;
    QVERIFY(access.readAutoFitSequence(&read, path, &fit.storage));
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.numberOfSteps, qint16(2));
    QCOMPARE(read.steps.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const AutoFitStep& a = written.steps[i];
        const AutoFitStep& b = read.steps[i];
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.useStep, a.useStep);
        QCOMPARE(b.additionalConditions, a.additionalConditions);
        for (int j = 0; j < FitParameter::Count; ++j) {
            // Maps a fit parameter index to its table row.
            const int row = FitParameter::toModelParameter(j);
            QCOMPARE(b.entries[j].autoFit, a.entries[j].autoFit);
            QCOMPARE(b.entries[j].minActive, a.entries[j].minActive);
            QCOMPARE(b.entries[j].maxActive, a.entries[j].maxActive);
            // An active bound comes back as written; a switched-off bound comes back as the
            // table's slider bound at the moment of reading.
            QCOMPARE(b.entries[j].min, a.entries[j].minActive
                                           ? a.entries[j].min
                                           : fit.storage.parameters->get(row, ParameterComponent::min));
            QCOMPARE(b.entries[j].max, a.entries[j].maxActive
                                           ? a.entries[j].max
                                           : fit.storage.parameters->get(row, ParameterComponent::max));
        }
    }
    // Both are switched-off bounds in step one, so they take the values set after writing: -7.0
    // and 8.5.
    QCOMPARE(read.steps[0].entries[FitParameter::cno].min, -7.0);
    QCOMPARE(read.steps[0].entries[FitParameter::const2].max, 8.5);
}

void TestParameterFileAccess::sequenceWithoutSteps()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/empty.afs";
    Fit fit;
    AutoFitSequence written;
    written.name = "leer";
    ParameterFileAccess access(nullptr, nullptr);
    QVERIFY(access.writeAutoFitSequence(&written, path, &fit.storage));
    // Without steps, not even the text "step" appears in the file.
    QVERIFY(!readText(path).contains("step"));
    AutoFitSequence read;
    QVERIFY(access.readAutoFitSequence(&read, path, &fit.storage));
    QCOMPARE(read.name, QString("leer"));
    // Zero steps, both as the count and in the list.
    QCOMPARE(read.numberOfSteps, qint16(0));
    QVERIFY(read.steps.isEmpty());
}

void TestParameterFileAccess::sequenceBoundsReadBack_data()
{
    QTest::addColumn<double>("bound");

    QTest::newRow("an ordinary bound") << 0.5;
    QTest::newRow("a small bound written with a negative exponent") << 1e-05;
    QTest::newRow("one million, written as 1e+06") << 1e6;
    QTest::newRow("a large bound with a signed exponent") << 2.5e20;
    QTest::newRow("a large negative bound") << -3e30;
}

// Whatever number a bound holds, it comes back switched on and with its value.
void TestParameterFileAccess::sequenceBoundsReadBack()
{
    QFETCH(double, bound);
    QTemporaryDir folder;
    const QString path = folder.path() + "/bounds.afs";
    Fit fit;
    AutoFitSequence written;
    written.name = "Grenzen";
    AutoFitStep step;
    // Only k's bounds are set, to the same number for both.
    step.entries[FitParameter::k].min = bound;
    step.entries[FitParameter::k].max = bound;
    written.steps.append(step);
    written.numberOfSteps = 1;
    ParameterFileAccess access(nullptr, nullptr);
    QVERIFY(access.writeAutoFitSequence(&written, path, &fit.storage));

    AutoFitSequence read;
    QVERIFY(access.readAutoFitSequence(&read, path, &fit.storage));
    QCOMPARE(read.steps.size(), 1);
    const AutoFitStepEntry& entry = read.steps[0].entries[FitParameter::k];
    QVERIFY(entry.minActive);
    QVERIFY(entry.maxActive);
    // Exact equality: the number's text form must bring back the same double.
    QCOMPARE(entry.min, bound);
    QCOMPARE(entry.max, bound);
}

void TestParameterFileAccess::damagedSequences_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("lastConditions");

    // Three steps are declared but fewer groups exist; the missing step is made with defaults.
    QTest::newRow("more steps than groups: the missing ones made with defaults")
        << "sequence_more_steps_than_groups.afs" << true << 3 << QStringList();
    // Condition 2 is absent, so only conditions 1 and 3 are read.
    QTest::newRow("conditions 1 and 3 of 3: two conditions")
        << "sequence_condition_2_missing.afs" << true << 1 << QStringList{"a>1", "c>3"};
    QTest::newRow("a condition count far beyond the file reads the ones there")
        << "sequence_huge_condition_count.afs" << true << 1 << QStringList{"a>1", "c>3"};
    // The three rows marked false refuse the file and leave no steps.
    QTest::newRow("a step count no sequence can have is refused")
        << "sequence_huge_step_count.afs" << false << 0 << QStringList();
    QTest::newRow("a step count past 32 bits is refused, not cut to its low bits")
        << "sequence_step_count_past_32_bits.afs" << false << 0 << QStringList();
    QTest::newRow("a negative step count is refused")
        << "sequence_negative_step_count.afs" << false << 0 << QStringList();
    // A word as the step count reads as zero steps and is not refused.
    QTest::newRow("a step count that is a word reads as 0 steps")
        << "sequence_step_count_word.afs" << true << 0 << QStringList();
    QTest::newRow("no general-properties: no steps")
        << "sequence_without_general_properties.afs" << true << 0 << QStringList();
    // The read fails, yet the sequence ends with one step, as this row requires.
    QTest::newRow("a file cut off inside a group name fails")
        << "sequence_truncated.afs" << false << 1 << QStringList();
    QTest::newRow("no file") << "sequence_not_there.afs" << false << 0 << QStringList();
}

void TestParameterFileAccess::damagedSequences()
{
    QFETCH(QString, file);
    QFETCH(bool, result);
    QFETCH(int, steps);
    QFETCH(QStringList, lastConditions);

    Fit fit;
    AutoFitSequence sequence;
    // The same answer on every read: a damaged file is not taken on a second one.
    for (int read = 1; read <= 3; ++read) {
        // Each read starts from an empty sequence, so only the result of the last read is checked
        // below.
        sequence = AutoFitSequence();
        // The answer must be the same on every read.
        QVERIFY2(ParameterFileAccess(nullptr, nullptr).readAutoFitSequence(&sequence, fixture(file),
                                                                          &fit.storage) == result,
                 qPrintable(QStringLiteral("read %1").arg(read)));
    }
    QCOMPARE(sequence.steps.size(), steps);
    // The count must match the number of steps actually read.
    QCOMPARE(int(sequence.numberOfSteps), steps);
    if (steps > 0)
        QCOMPARE(sequence.steps.last().additionalConditions, lastConditions);
    if (file == "sequence_more_steps_than_groups.afs") {
        // The default-made third step: no name, switched on, a3 not fitted, with bounds 0 and 10.
        const AutoFitStep& made = sequence.steps[2];
        QVERIFY(made.name.isEmpty() && made.useStep);
        QCOMPARE(made.entries[FitParameter::a3].autoFit, false);
        QCOMPARE(made.entries[FitParameter::a3].min, 0.0);
        QCOMPARE(made.entries[FitParameter::a3].max, 10.0);
        // The second step's name is read from its group.
        QCOMPARE(sequence.steps[1].name, QString("zweiter"));
        // A bound with a decimal comma is read as a number.
        QCOMPARE(sequence.steps[0].entries[FitParameter::a3].min, 3.35);
        QVERIFY(sequence.steps[0].entries[FitParameter::a3].minActive);
    }
}

// A bound the program would refuse when typed (1e999 reads as infinity) is no
// number on reading either: off, at the table's slider bound, like any other text.
void TestParameterFileAccess::sequenceBoundsBeyondDoubleAreNoBounds()
{
    Fit fit;
    // Table bounds for k, which the switched-off bounds must take.
    fit.storage.parameters->set(ModelParameter::k, ParameterComponent::min, 1.0, false);
    fit.storage.parameters->set(ModelParameter::k, ParameterComponent::max, 5000.0, false);
    AutoFitSequence sequence;
    QVERIFY(ParameterFileAccess(nullptr, nullptr)
                .readAutoFitSequence(&sequence, fixture("sequence_bounds_beyond_double.afs"), &fit.storage));
    QCOMPARE(sequence.steps.size(), 1);
    const AutoFitStepEntry& k = sequence.steps[0].entries[FitParameter::k];
    // Both of k's bounds are off and take the table's 1 and 5000.
    QVERIFY(!k.minActive);
    QVERIFY(!k.maxActive);
    QCOMPARE(k.min, 1.0);
    QCOMPARE(k.max, 5000.0);
    // Numbers at the ends of the range stay numbers: an underflow reads as 0.
    const AutoFitStepEntry& mu = sequence.steps[0].entries[FitParameter::mu];
    // mu's bounds stay on: 0 from an underflow, and 1e308, which is still finite.
    QVERIFY(mu.minActive && mu.maxActive);
    QCOMPARE(mu.min, 0.0);
    QCOMPARE(mu.max, 1e308);
}

void TestParameterFileAccess::sequenceName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");

    QTest::newRow("the stored name") << "sequence_more_steps_than_groups.afs"
                                     << "drei Schritte";
    QTest::newRow("no general-properties: empty") << "sequence_without_general_properties.afs"
                                                  << "";
    QTest::newRow("no file: empty") << "sequence_not_there.afs"
                                    << "";
}

void TestParameterFileAccess::sequenceName()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    // Neither a missing file nor a missing group is reported as a failure here; both give an empty
    // name.
    QCOMPARE(ParameterFileAccess(nullptr, nullptr).readAutoFitSequenceName(fixture(file)), name);
}

void TestParameterFileAccess::failedWritesReportFailure()
{
    QTemporaryDir folder;
    writeText(folder.path() + "/plainfile", "x");
    // Paths beneath a plain file, where nothing can be created.
    const QString blocked = folder.path() + "/plainfile/";
    Fit fit;
    DataCalculations calculations(appDir() + "/data", nullptr);
    ParameterFileAccess access(&calculations, nullptr);
    AutoFitSequence sequence;
    // Neither a template nor a sequence can be written there.
    QVERIFY(!access.writeTemplate(blocked + "1.tpl", "x", &fit.storage));
    QVERIFY(!access.writeAutoFitSequence(&sequence, blocked + "s.afs", &fit.storage));
    // The system would cut a path at a NUL: nothing is written, not even a temporary file.
    QVERIFY(!access.writeAutoFitSequence(&sequence, folder.path() + "/a" + QChar(0) + "b.afs", &fit.storage));
    // Hidden files are listed too, so not even a temporary file may be left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList("plainfile"));

    // A fit or template whose folder is gone is not saved into a folder made up anew;
    // sequences live in the program's own folder, which is made when it is missing.
    QVERIFY(!access.writeParameterFile(folder.path() + "/gone/fit.ngc", &fit.storage, &fit.settings, 0));
    // A template in a missing folder fails, and the folder is not made.
    QVERIFY(!access.writeTemplate(folder.path() + "/gone/1.tpl", "x", &fit.storage));
    QVERIFY(!QDir(folder.path() + "/gone").exists());
    // A sequence path whose autofitsequences folder is missing is still written.
    QVERIFY(access.writeAutoFitSequence(&sequence, folder.path() + "/autofitsequences/s.afs", &fit.storage));
}

// A named pipe where a fit file belongs would keep every reader waiting for a writer.
void TestParameterFileAccess::namedPipesAreNotRead()
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/pipe.ngc";
    // A named pipe with the name of a fit file.
    QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    Fit fit;
    ParameterFileAccess access(nullptr, nullptr);

    // Each reader must refuse the pipe instead of waiting for a writer, and must leave its outputs
    // untouched.
    QVERIFY(!access.readParameterValues(path, &fit.storage));
    QVERIFY(!access.readParameterFile(path, &fit.storage, &fit.settings));
    bool useA = false;
    bool useGradient = false;
    QString name;
    // Reads into the document's own table, which must stay as it was.
    QVERIFY(
        !access.readTemplate(fit.storage.parameters, &useA, &useGradient, &name, path, &fit.storage, false));
    double wavelength = cuKAlpha;
    double thickness = 0.1;
    QVERIFY(!access.readTemplateCurve(0, &wavelength, &thickness, path, &fit.storage));
    // The curve slot stays empty.
    QVERIFY(fit.storage.templateCurves[0].isEmpty());
    AutoFitSequence sequence;
    QVERIFY(!access.readAutoFitSequence(&sequence, path, &fit.storage));
    QVERIFY(sequence.steps.isEmpty());
    // No sequence name is read from the pipe.
    QCOMPARE(access.readAutoFitSequenceName(path), QString());
}

// Creates the application object that applicationDirPath and the dialogs need, then runs every
// slot.
QTEST_MAIN(TestParameterFileAccess)
#include "tst_parameterfileaccess.moc"
