// The template chooser: stored or computed curves over the measured range, the
// warning about templates computed for other measurement parameters, damaged
// and missing template files, and the two choice buttons.
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Dialog_chooseTemplate.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cmath>
#include <memory>

namespace {
// The wavelength the fixture measures with; stored templates written with "1.5418" agree with it,
// while "0.7107" or "1.54056" count as computed for other parameters.
const double copperKAlpha = 1.5418;

// The message box text is warningStart, then the numbers of the mismatching templates joined by ",
// ", then warningEnd; templates 2 and 5 give "2, 5" in the middle.
const QString warningStart = "Achtung: Die fuer die Berechnung der X-Y-Daten\nder Vorlagen Nr. ";
const QString warningEnd = "\nverwendeten Messparameter stimmen nicht mit den derzeit\nverwendeten "
                           "Messparametern ueberein. Es wird empfohlen,\ndie Vorlagen mit den derzeit "
                           "verwendeten Messparametern\nzu berechnen. Soll dies jetzt erfolgen?";

// A template file with a stored curve of the given points (s, 4 + s).
QByteArray storedTemplate(const QString& wavelength, const QString& thickness, bool useA,
                          const QVector<double>& points)
{
    // The name "stored" becomes the chooser caption "N - stored"; useA decides whether the sample
    // thickness takes part in the parameter comparison, as the mismatch rows show.
    QByteArray text = "[fit-options]\nuseA=" + QByteArray(useA ? "true" : "false") +
                      "\nuseGradient=false\n[template-name]\nname=stored\n[X-Y]\nwavelength-value=" +
                      wavelength.toLatin1() + "\nsample-thickness=" + thickness.toLatin1() + "\n";
    for (double s : points) {
        // Keys carry s to three decimals, so 0.299 and 0.3 get the distinct keys X_0.299 and
        // X_0.300; the values are written with 17 significant digits so they read back as the same
        // doubles, and y is 4 + s, e.g. 4.35 for s = 0.35.
        const QByteArray key = QByteArray::number(s, 'f', 3);
        text += "X_" + key + "=" + QByteArray::number(s, 'g', 17) + "\nY_" + key + "=" +
                QByteArray::number(4 + s, 'g', 17) + "\n";
    }
    return text;
}

// The document, settings and file classes of a chooser, in an application folder
// holding the shipped lists and tables and the templates a test writes.
class Fixture
{
public:
    // Builds everything in a fresh temporary application folder: the shipped files are copied into
    // data/, data/templates is created for writeTemplate, and the storage, settings, calculation
    // and file objects all point there, so no test sees templates written by another. The file
    // access object is built after the calculations because it is given them.
    Fixture()
    {
        const QString shipped = QCoreApplication::applicationDirPath() + "/data/";
        QDir(dir.path()).mkpath("data/templates");
        for (const QString& name : QDir(shipped).entryList(QDir::Files))
            QFile::copy(shipped + name, dir.path() + "/data/" + name);
        storage.reset(new DataStorage(dir.path(), nullptr));
        settings.reset(new SettingsStorage(dir.path(), nullptr));
        calculations.reset(new DataCalculations(dir.path() + "/data", nullptr));
        files.reset(new ParameterFileAccess(calculations.get(), nullptr));
        storage->loadParameterNames();
        // Cu Kα, thickness 0.1 and a three-point measurement from s = 0.3 to 0.4 are the
        // parameters stored templates are compared with and the range every curve is cut or
        // computed to.
        storage->programParameters->setWavelength(new Wavelength("Cu Ka", copperKAlpha));
        storage->programParameters->setDefaults(true);
        storage->programParameters->sampleThickness = 0.1;
        storage->measuredCurve = {{0.3, 4.0}, {0.35, 4.2}, {0.4, 4.1}};
        // Every modal dialog the chooser opens goes through this handler: message boxes have their
        // text recorded in messages and get the answer field (No unless a test changes it),
        // anything else is rejected.
        ModalRunner::setHandler([this](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box)
                return int(QDialog::Rejected);
            messages << box->text();
            return int(answer);
        });
    }

    // The handler captures this, so it must be removed before the fixture goes away; otherwise a
    // later modal dialog would call into a destroyed object.
    ~Fixture() { ModalRunner::setHandler(nullptr); }

    void writeTemplate(int number, const QByteArray& content)
    {
        // The path comes from the chooser's own templatePath, so the file lands exactly where the
        // chooser looks for that template number.
        writeFile(Dialog_chooseTemplate::templatePath(dir.path(), number), content);
    }

    std::unique_ptr<Dialog_chooseTemplate> open()
    {
        // The chooser loads, compares and computes its templates while it is constructed, so
        // messages and templateCurves can be checked as soon as this returns.
        return std::unique_ptr<Dialog_chooseTemplate>(
            new Dialog_chooseTemplate(calculations.get(), storage.get(), settings.get(), files.get(),
                                      &storage->measuredCurve, nullptr));
    }

    // The model curve of the default values over the measured range, as the chooser computes it.
    QVector<QPointF> defaultCurve()
    {
        // Loads the shipped default values into a fresh set and computes over the first to the
        // last measured s with the current program parameters; the measured curve must not be
        // empty, because first() and last() are read.
        ParameterSet defaults(nullptr);
        storage->loadDefaultParameterValues(&defaults);
        const ProgramParameterSet* m = storage->programParameters;
        QVector<QPointF> curve;
        calculations->calculateFitCurve(
            &curve, &defaults, storage->measuredCurve.first().x(), storage->measuredCurve.last().x(), 1,
            copperKAlpha, false, m->sampleThickness, false, m->useCorrAutoColl, m->diffractometerRadius,
            m->divergenceAngle, m->irradiatedLength, m->useQ, m->passBand);
        return curve;
    }

    static QwtPlotCurve* plotCurve(Dialog_chooseTemplate* chooser, int number)
    {
        // Plot curves are titled with the zero-based index, so template number 3 is found as
        // "template2"; the result is null when no plot has it, and the tests dereference it
        // directly.
        for (QwtPlot* plot : chooser->findChildren<QwtPlot*>())
            for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
                if (item->title().text() == "template" + QString::number(number - 1))
                    return static_cast<QwtPlotCurve*>(item);
        return nullptr;
    }

    static QStringList captions(Dialog_chooseTemplate* chooser)
    {
        QStringList texts;
        // Only labels without an object name are the template captions, of the form "number -
        // name"; a template without a file is captioned with its number, as "1 - 1".
        for (QLabel* label : chooser->findChildren<QLabel*>())
            if (label->objectName().isEmpty())
                texts << label->text();
        return texts;
    }

    // Declared first, so it exists before the constructor body fills it and is removed only after
    // the objects working in it are destroyed.
    QTemporaryDir dir;
    std::unique_ptr<DataStorage> storage;
    std::unique_ptr<SettingsStorage> settings;
    std::unique_ptr<DataCalculations> calculations;
    std::unique_ptr<ParameterFileAccess> files;
    QStringList messages;
    // No, the default, keeps stored curves that were computed for other parameters.
    QMessageBox::StandardButton answer = QMessageBox::No;
};
} // namespace

class TestChooseTemplate : public QObject
{
    Q_OBJECT

private slots:
    void init() { collectQtWarnings(); }
    void cleanup() { failOnConnectionWarnings(); }
    void everyTemplateMissing();
    void computesOverTheMeasuredRangeWhenAsked();
    void onePointMeasuredCurveGivesTwoPointCurves();
    void storedCurveIsCutToTheMeasuredRange();
    void descendingMeasurementGivesTheSameRange();
    void mismatchingTemplatesAreListed_data();
    void mismatchingTemplatesAreListed();
    void yesComputesAllEightCurves();
    void damagedStoredNumbersMeanNoStoredCurve_data();
    void damagedStoredNumbersMeanNoStoredCurve();
    void noMeasuredPointsGiveEmptyPlots();
    void previousChoiceIsPreselected();
    void onlyTheChoiceButtonsEndTheDialog();
};

void TestChooseTemplate::everyTemplateMissing()
{
    // With no template file at all, all eight curves are computed from the defaults without any
    // question, and no template is preselected (index -1).
    Fixture f;
    auto chooser = f.open();
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(Fixture::captions(chooser.get()),
             QStringList({"1 - 1", "2 - 2", "3 - 3", "4 - 4", "5 - 5", "6 - 6", "7 - 7", "8 - 8"}));
    const QVector<QPointF> expected = f.defaultCurve();
    for (int number = 1; number <= 8; ++number) {
        QCOMPARE(f.storage->templateCurves[number - 1], expected);
        QCOMPARE(int(Fixture::plotCurve(chooser.get(), number)->dataSize()), expected.size());
    }
    QCOMPARE(chooser->findChild<QComboBox*>("comboBox_chosenTemplate")->currentIndex(), -1);
    chooser.reset();
    // The reader appends: the chooser leaves the curves empty for the next one.
    for (const QVector<QPointF>& curve : f.storage->templateCurves)
        QVERIFY(curve.isEmpty());
}

void TestChooseTemplate::computesOverTheMeasuredRangeWhenAsked()
{
    Fixture f;
    // calcTemplates makes the chooser compute every curve whatever the stored files hold, so
    // template 2's stored curve is replaced by the default curve, no question is asked and the
    // calculate button is hidden.
    f.settings->programSettings->calcTemplates = true;
    // Computed for another wavelength: with computing asked for, nobody is warned.
    f.writeTemplate(2, storedTemplate("0.7107", "0.1", false, {0.3, 0.35}));
    auto chooser = f.open();
    QVERIFY(f.messages.isEmpty());
    QVERIFY(chooser->findChild<QPushButton*>("button_calculateTemplates")->isHidden());
    const QVector<QPointF>& curve = f.storage->templateCurves[1];
    QCOMPARE(curve.first().x(), 0.3);
    QCOMPARE(curve.last().x(), 0.4); // the closing point at exactly the last measured s
    QCOMPARE(curve, f.defaultCurve());
}

void TestChooseTemplate::onePointMeasuredCurveGivesTwoPointCurves()
{
    Fixture f;
    f.settings->programSettings->calcTemplates = true;
    // A single measured point at 0.35 gives a zero-width range; each curve then holds that s
    // twice, the two points being identical.
    f.storage->measuredCurve = {{0.35, 4.2}};
    auto chooser = f.open();
    for (int number = 1; number <= 8; ++number) {
        const QVector<QPointF>& curve = f.storage->templateCurves[number - 1];
        QCOMPARE(curve.size(), 2);
        QCOMPARE(curve[0].x(), 0.35);
        QCOMPARE(curve[1], curve[0]);
    }
}

void TestChooseTemplate::storedCurveIsCutToTheMeasuredRange()
{
    Fixture f;
    // The stored s 0.299 and 0.401 lie outside 0.3 to 0.4 and are dropped, leaving three points
    // with y = 4 + s; since this curve was not computed, the calculate button stays visible.
    f.writeTemplate(1, storedTemplate("1.5418", "0.1", false, {0.299, 0.3, 0.35, 0.4, 0.401}));
    auto chooser = f.open();
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.storage->templateCurves[0], QVector<QPointF>({{0.3, 4.3}, {0.35, 4.35}, {0.4, 4.4}}));
    QCOMPARE(Fixture::captions(chooser.get()).first(), QString("1 - stored"));
    QVERIFY(!chooser->findChild<QPushButton*>("button_calculateTemplates")->isHidden());
}

void TestChooseTemplate::descendingMeasurementGivesTheSameRange()
{
    // A measurement recorded from high to low angle: its first point has the largest s.
    Fixture f;
    // Computed before the measurement is reversed, so it covers 0.3 to 0.4 in ascending order and
    // serves as the expectation for the descending case.
    const QVector<QPointF> computed = f.defaultCurve();
    f.storage->measuredCurve = {{0.4, 4.1}, {0.35, 4.2}, {0.3, 4.0}};
    f.writeTemplate(1, storedTemplate("1.5418", "0.1", false, {0.299, 0.3, 0.35, 0.4, 0.401}));
    auto chooser = f.open();
    // The stored curve is cut to the same three points, and template 2, having no file, is
    // computed over the same range as for an ascending measurement.
    QCOMPARE(f.storage->templateCurves[0], QVector<QPointF>({{0.3, 4.3}, {0.35, 4.35}, {0.4, 4.4}}));
    QCOMPARE(int(Fixture::plotCurve(chooser.get(), 1)->dataSize()), 3);
    QCOMPARE(f.storage->templateCurves[1], computed);
    QCOMPARE(int(Fixture::plotCurve(chooser.get(), 2)->dataSize()), computed.size());
}

void TestChooseTemplate::mismatchingTemplatesAreListed_data()
{
    QTest::addColumn<QString>("wavelength");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<bool>("useA");
    QTest::addColumn<bool>("listed");
    // Thickness only counts when useA is set: 0.2 instead of 0.1 lists the templates only in the
    // useA row, while another wavelength lists them either way.
    QTest::newRow("same wavelength and thickness") << "1.5418"
                                                   << "0.1" << true << false;
    QTest::newRow("other thickness without the absorption factor") << "1.5418"
                                                                   << "0.2" << false << false;
    QTest::newRow("other thickness with the absorption factor") << "1.5418"
                                                                << "0.2" << true << true;
    QTest::newRow("other wavelength") << "1.54056"
                                      << "0.1" << false << true;
}

void TestChooseTemplate::mismatchingTemplatesAreListed()
{
    QFETCH(QString, wavelength);
    QFETCH(QString, thickness);
    QFETCH(bool, useA);
    QFETCH(bool, listed);
    Fixture f;
    // Templates 2 and 5 get the same file, so a listed case names both in a single message.
    for (int number : {2, 5})
        f.writeTemplate(number, storedTemplate(wavelength, thickness, useA, {0.3, 0.35}));
    auto chooser = f.open();
    if (listed)
        QCOMPARE(f.messages, QStringList(warningStart + "2, 5" + warningEnd));
    else
        QVERIFY(f.messages.isEmpty());
    // No (the default) keeps the stored curves.
    QCOMPARE(f.storage->templateCurves[4], QVector<QPointF>({{0.3, 4.3}, {0.35, 4.35}}));
}

void TestChooseTemplate::yesComputesAllEightCurves()
{
    Fixture f;
    // Yes to the warning recomputes all eight curves from the defaults, including template 4 whose
    // stored parameters match; only template 3, written for another wavelength, is named in the
    // message.
    f.answer = QMessageBox::Yes;
    f.writeTemplate(3, storedTemplate("0.7107", "0.1", false, {0.3, 0.35}));
    f.writeTemplate(4, storedTemplate("1.5418", "0.1", false, {0.3, 0.35}));
    auto chooser = f.open();
    QCOMPARE(f.messages, QStringList(warningStart + "3" + warningEnd));
    QVERIFY(chooser->findChild<QPushButton*>("button_calculateTemplates")->isHidden());
    const QVector<QPointF> expected = f.defaultCurve();
    for (int number = 1; number <= 8; ++number) {
        QCOMPARE(f.storage->templateCurves[number - 1], expected);
        QCOMPARE(int(Fixture::plotCurve(chooser.get(), number)->dataSize()), expected.size());
    }
}

void TestChooseTemplate::damagedStoredNumbersMeanNoStoredCurve_data()
{
    QTest::addColumn<QString>("wavelength");
    QTest::addColumn<QString>("thickness");
    // Each row damages one stored number; such a file must be treated as having no stored curve,
    // neither warned about nor used.
    QTest::newRow("wavelength zero") << "0"
                                     << "0.1";
    QTest::newRow("wavelength tiny") << "1e-300"
                                     << "0.1";
    QTest::newRow("wavelength huge") << "1e300"
                                     << "0.1";
    QTest::newRow("wavelength not a number") << "nan"
                                             << "0.1";
    QTest::newRow("wavelength infinite") << "inf"
                                         << "0.1";
    QTest::newRow("wavelength a word") << "Kupfer"
                                       << "0.1";
    // Not even compared without the absorption factor, but a sign of a damaged file.
    QTest::newRow("thickness not a number") << "1.5418"
                                            << "nan";
}

void TestChooseTemplate::damagedStoredNumbersMeanNoStoredCurve()
{
    QFETCH(QString, wavelength);
    QFETCH(QString, thickness);
    Fixture f;
    // The stored points include s = 0, outside the range; template 6 must equal the default curve
    // computed over the range, and no question may be asked.
    f.writeTemplate(6, storedTemplate(wavelength, thickness, false, {0.0, 0.3, 0.35}));
    auto chooser = f.open();
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.storage->templateCurves[5], f.defaultCurve());
}

void TestChooseTemplate::noMeasuredPointsGiveEmptyPlots()
{
    Fixture f;
    // Without measured points there is no range: no curve is computed or kept, even the
    // mismatching template 1 raises no question, and clicking the calculate button still leaves
    // the curves empty.
    f.storage->measuredCurve.clear();
    f.writeTemplate(1, storedTemplate("0.7107", "0.1", false, {0.3}));
    auto chooser = f.open();
    QVERIFY(f.messages.isEmpty());
    for (int number = 1; number <= 8; ++number) {
        QVERIFY(f.storage->templateCurves[number - 1].isEmpty());
        QCOMPARE(int(Fixture::plotCurve(chooser.get(), number)->dataSize()), 0);
    }
    chooser->findChild<QPushButton*>("button_calculateTemplates")->click();
    QVERIFY(f.storage->templateCurves[0].isEmpty());
}

void TestChooseTemplate::previousChoiceIsPreselected()
{
    Fixture f;
    // The previous choice 4 is preselected and its caption alone is bold; storage is then reset to
    // 0 so the click must write 4 back from the combo box.
    f.storage->chosenTemplate = 4;
    auto chooser = f.open();
    QCOMPARE(chooser->findChild<QComboBox*>("comboBox_chosenTemplate")->currentText(), QString("4"));
    for (QLabel* label : chooser->findChildren<QLabel*>())
        if (label->objectName().isEmpty())
            QCOMPARE(label->font().bold(), label->text().startsWith("4 "));
    f.storage->chosenTemplate = 0;
    // Shown first so that isHidden afterwards proves the choice button closed the dialog.
    chooser->show();
    chooser->findChild<QPushButton*>("button_chooseTemplate")->click();
    QCOMPARE(int(f.storage->chosenTemplate), 4);
    QVERIFY(chooser->isHidden());
}

void TestChooseTemplate::onlyTheChoiceButtonsEndTheDialog()
{
    Fixture f;
    f.storage->chosenTemplate = 2;
    {
        auto chooser = f.open();
        // Escape, Return and close() must all leave the dialog open; only the two choice buttons
        // end it.
        chooser->findChild<QComboBox*>("comboBox_chosenTemplate")->setCurrentIndex(-1);
        chooser->show();
        QTest::keyClick(chooser.get(), Qt::Key_Escape);
        QTest::keyClick(chooser.get(), Qt::Key_Return);
        chooser->close();
        QVERIFY(chooser->isVisible());
        // Without a selection the choice button leaves the dialog open, with number 0.
        chooser->findChild<QPushButton*>("button_chooseTemplate")->click();
        QVERIFY(chooser->isVisible());
        QCOMPARE(int(f.storage->chosenTemplate), 0);
        // Index 6 is template 7: the combo box counts from zero while the template numbers start
        // at 1.
        chooser->findChild<QComboBox*>("comboBox_chosenTemplate")->setCurrentIndex(6);
        chooser->findChild<QPushButton*>("button_chooseTemplate")->click();
        QVERIFY(chooser->isHidden());
        QCOMPARE(int(f.storage->chosenTemplate), 7);
    }
    // A fresh chooser after the first one is destroyed: the no-template button stores 0 and
    // closes.
    auto chooser = f.open();
    chooser->show();
    chooser->findChild<QPushButton*>("button_chooseNoTemplate")->click();
    QVERIFY(chooser->isHidden());
    QCOMPARE(int(f.storage->chosenTemplate), 0);
}

QTEST_MAIN(TestChooseTemplate)
#include "tst_choosetemplate.moc"
