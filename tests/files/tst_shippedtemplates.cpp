// The eight shipped templates: each reads back through the program's readers with
// its name and a curve that has a value at every point, no two curves alike, the
// graphite template is graphite, and the tool that writes them reproduces the
// committed files byte for byte.
#include "DataStorage.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ShippedTemplates.h"
#include "TestHelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {
const double copperKAlpha = 1.5418;
const double radiansPerDegree = 0.017453292519943295;

QString committedTemplate(int number)
{
    return QStringLiteral(TESTDATA_DIR) + "/../../data/templates/" + QString::number(number) + ".tpl";
}
} // namespace

class TestShippedTemplates : public QObject
{
    Q_OBJECT

private slots:
    void readBackWithNameAndFiniteCurve_data();
    void readBackWithNameAndFiniteCurve();
    void curvesAreDistinct();
    void graphiteHasGraphitesLayersAndLine();
    void toolReproducesTheCommittedFiles();
};

void TestShippedTemplates::readBackWithNameAndFiniteCurve_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    const char* names[] = {"Graphit/graphite",         "Koks/soft carbon",     "Hartkohlenstoff/hard carbon",
                           "Glascarbon/glassy carbon", "Russ/carbon black",    "Aktivkohle/activated carbon",
                           "N-dotiert/N-doped carbon", "O-reich/O-rich carbon"};
    for (int number = 1; number <= DataStorage::TemplateCount; ++number)
        QTest::addRow("%d", number) << number << QString(names[number - 1]);
}

void TestShippedTemplates::readBackWithNameAndFiniteCurve()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    const QString appDir = QCoreApplication::applicationDirPath();
    DataStorage storage(appDir, nullptr);
    QVERIFY(storage.loadParameterNames());
    ParameterFileAccess files(nullptr, nullptr);
    ParameterSet table(nullptr);
    bool useA = true;
    bool useGradient = true;
    QString readName;
    QVERIFY(files.readTemplate(&table, &useA, &useGradient, &readName, committedTemplate(number), &storage,
                               true));
    QCOMPARE(readName, name);
    QVERIFY(!useA);
    QVERIFY(!useGradient);
    // No template starts beyond the shape factors the program recommends at most.
    for (int row : {ModelParameter::mu, ModelParameter::nu}) {
        double recommended = 0;
        QString question;
        QVERIFY(ParameterSet::maximumQuestion(row, &recommended, &question));
        QVERIFY2(table.get(row, ParameterComponent::val) <= recommended, ModelParameter::name(row));
    }
    // Every value sits inside its slider's range.
    for (int row = 0; row < ModelParameter::p; ++row) {
        const double value = table.get(row, ParameterComponent::val);
        QVERIFY2(table.get(row, ParameterComponent::min) <= value &&
                     value <= table.get(row, ParameterComponent::max),
                 ModelParameter::name(row));
    }

    double wavelength = 1.0;
    double thickness = 0.0;
    QVERIFY(
        files.readTemplateCurve(number - 1, &wavelength, &thickness, committedTemplate(number), &storage));
    QCOMPARE(wavelength, copperKAlpha);
    const QVector<QPointF>& curve = storage.templateCurves[number - 1];
    // 0.01 to 1.2 in steps of 0.001, and the closing point at 1.2 read twice.
    QCOMPARE(curve.size(), 1192);
    QCOMPARE(curve.first().x(), 0.01);
    QCOMPARE(curve.last().x(), ProgramParameterSet::defaultPlotMaxX(copperKAlpha));
    for (const QPointF& point : curve)
        QVERIFY2(std::isfinite(point.y()), qPrintable(QString("s = %1").arg(point.x())));
}

void TestShippedTemplates::curvesAreDistinct()
{
    DataStorage storage(QCoreApplication::applicationDirPath(), nullptr);
    ParameterFileAccess files(nullptr, nullptr);
    for (int number = 1; number <= DataStorage::TemplateCount; ++number) {
        double wavelength = copperKAlpha;
        double thickness = 0.0;
        QVERIFY(files.readTemplateCurve(number - 1, &wavelength, &thickness, committedTemplate(number),
                                        &storage));
    }
    // Distinct in shape, not only in scale: log10 curves that differ by more than a constant.
    for (int a = 0; a < DataStorage::TemplateCount; ++a)
        for (int b = a + 1; b < DataStorage::TemplateCount; ++b) {
            const QVector<QPointF>& ca = storage.templateCurves[a];
            const QVector<QPointF>& cb = storage.templateCurves[b];
            QCOMPARE(ca.size(), cb.size());
            const double offset = ca.first().y() - cb.first().y();
            double largest = 0;
            for (int i = 0; i < ca.size(); ++i)
                largest = std::max(largest, std::fabs(ca[i].y() - cb[i].y() - offset));
            QVERIFY2(largest > 0.05, qPrintable(QString("templates %1 and %2").arg(a + 1).arg(b + 1)));
        }
}

// Template 1 describes graphite, not one sample's line positions: layer
// distances of graphite (mean and smallest 3.354 to 3.36 Å), graphite's lattice
// constant a = lcc √3 = 2.46 Å, and in its stored curve the 002 line where
// graphite has it for Cu Kα, 26.5° to 26.6° 2θ.
void TestShippedTemplates::graphiteHasGraphitesLayersAndLine()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    DataStorage storage(appDir, nullptr);
    QVERIFY(storage.loadParameterNames());
    ParameterFileAccess files(nullptr, nullptr);
    ParameterSet table(nullptr);
    bool useA = false;
    bool useGradient = false;
    QString name;
    QVERIFY(files.readTemplate(&table, &useA, &useGradient, &name, committedTemplate(1), &storage, true));
    QCOMPARE(name, QString("Graphit/graphite"));
    const double a3 = table.get(ModelParameter::a3, ParameterComponent::val);
    const double smallest = a3 - table.get(ModelParameter::da3, ParameterComponent::val);
    QVERIFY2(3.354 <= a3 && a3 <= 3.36, qPrintable(QString::number(a3)));
    QVERIFY2(3.354 - 1e-9 <= smallest && smallest <= 3.36, qPrintable(QString::number(smallest)));
    const double a = table.get(ModelParameter::lcc, ParameterComponent::val) * std::sqrt(3.0);
    QVERIFY2(std::fabs(a - 2.46) < 0.005, qPrintable(QString::number(a)));

    double wavelength = copperKAlpha;
    double thickness = 0.0;
    QVERIFY(files.readTemplateCurve(0, &wavelength, &thickness, committedTemplate(1), &storage));
    const QVector<QPointF>& curve = storage.templateCurves[0];
    // The largest value near s = 0.3 1/Å and the top of the parabola through it and its neighbours.
    int top = -1;
    for (int i = 1; i + 1 < curve.size(); ++i)
        if (curve[i].x() > 0.28 && curve[i].x() < 0.32 && (top < 0 || curve[i].y() > curve[top].y()))
            top = i;
    QVERIFY(top > 0);
    const double before = curve[top - 1].y(), at = curve[top].y(), after = curve[top + 1].y();
    const double step = curve[top + 1].x() - curve[top].x();
    const double s = curve[top].x() + step * (before - after) / (2 * (before - 2 * at + after));
    const double twoTheta = 2 * std::asin(s * copperKAlpha / 2) / radiansPerDegree;
    QVERIFY2(26.5 <= twoTheta && twoTheta <= 26.6, qPrintable(QString::number(twoTheta)));
}

void TestShippedTemplates::toolReproducesTheCommittedFiles()
{
    QTemporaryDir out;
    QString error;
    QVERIFY2(ShippedTemplates::write(QCoreApplication::applicationDirPath(), out.path(), &error),
             qPrintable(error));
    for (int number = 1; number <= DataStorage::TemplateCount; ++number) {
        const QByteArray written = readBytes(out.path() + "/" + QString::number(number) + ".tpl");
        QVERIFY(written != "<missing>");
        QVERIFY2(written == readBytes(committedTemplate(number)), qPrintable(QString::number(number)));
    }
}

QTEST_MAIN(TestShippedTemplates)
#include "tst_shippedtemplates.moc"
