// The eight shipped templates: each reads back through the program's readers with
// its name and a curve that has a value at every point, no two curves alike, and
// the tool that writes them reproduces the committed files byte for byte.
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
