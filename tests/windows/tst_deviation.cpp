/*
 * Tests the deviation window, which plots the relative deviation of the model from the measurement
 * at each measured s. init builds real settings, storage and calculation objects over the
 * application folder, loads the shipped default values, reads a measured carbon curve from the
 * test data and creates a hidden Deviation over them; cleanup deletes the window first and then
 * what it was given. A ModalRunner handler answers message boxes with Ok and file dialogs with
 * nextFile, recording what was asked, so the exports run without user input. expectedDeviation
 * repeats the computation directly, so the window's stored and plotted curves can be compared with
 * it.
 */
#include "DataCalculations.h"
#include "DataStorage.h"
#include "Deviation.h"
#include "DeviationScreenFit.h"
#include "MainWindow.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_widget.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <cmath>

namespace {
const double copperKAlpha = 1.5418; // Å, the wavelength the fixture was measured with
// Degrees to radians, π/180.
const double radiansPerDegree = 0.017453292519943295;

// Message box texts the two exports must show when writing fails; the handler records box texts,
// which are compared with these.
const QString xyFailure = "Speichern der aktuellen Abweichungskurve als X-Y-Datei fehlgeschlagen";
const QString imageFailure = "Speichern des aktuellen Plots als Bild fehlgeschlagen";

// A measured graphitic carbon (Cu Kα, every 50th point of 15° to 130° 2θ) as (s in 1/Å, log10 counts).
QVector<QPointF> readCrystallineCarbon()
{
    QVector<QPointF> curve;
    QFile file(QStringLiteral(TESTDATA_DIR) + "/windows/crystalline_carbon_2theta_counts_every_50th.dat");
    if (!file.open(QIODevice::ReadOnly))
        return curve;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(',');
        if (parts.size() != 2)
            continue;
        const double twoTheta = parts.at(0).trimmed().toDouble();
        const double counts = parts.at(1).trimmed().toDouble();
        // s = 2·sin(θ)/λ with θ half the read angle; for 2θ = 30° this gives 2·0.2588/1.5418 ≈
        // 0.336 1/Å. A count of zero would give minus infinity for y.
        const double s = 2 * std::sin(twoTheta / 2 * radiansPerDegree) / copperKAlpha;
        curve.append(QPointF(s, std::log10(counts)));
    }
    return curve;
}

// Titles of the plot's curves in drawing order: the last one is on top.
QStringList curveOrder(QwtPlot* plot)
{
    QStringList titles;
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
        titles << item->title().text();
    return titles;
}

// Null when no attached curve carries the title.
QwtPlotCurve* curveTitled(QwtPlot* plot, const QString& title)
{
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
        if (item->title().text() == title)
            return static_cast<QwtPlotCurve*>(item);
    return nullptr;
}

// Copies the points the plot curve holds, in order, for comparison with a computed curve.
QVector<QPointF> samplesOf(const QwtPlotCurve* curve)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << curve->sample(static_cast<int>(i));
    return points;
}

// Exact comparison, except that two NaN y values count as equal, since NaN never equals itself;
// the run without a wavelength produces such NaN deviations.
bool samePoints(const QVector<QPointF>& a, const QVector<QPointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const bool bothNaN = std::isnan(a[i].y()) && std::isnan(b[i].y());
        if (a[i].x() != b[i].x() || (!bothNaN && a[i].y() != b[i].y()))
            return false;
    }
    return true;
}
} // namespace

class TestDeviation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtHiddenWithFormAndCurves();
    void formKeepsItsDesignGeometry_data();
    void formKeepsItsDesignGeometry();
    void tabOrder();
    void fitsItselfToTheScreen();
    void scrollingMovesTheFormInEitherOrder_data();
    void scrollingMovesTheFormInEitherOrder();
    void updatePlotComputesEveryMeasuredPoint_data();
    void updatePlotComputesEveryMeasuredPoint();
    void updatePlotWithoutWavelengthGivesNoValues();
    void everyShowRecomputes();
    void leftAxisMakesRoomForLabelsChangedWhileHidden_data();
    void leftAxisMakesRoomForLabelsChangedWhileHidden();
    void showFromTheWindowSystemDoesNotRecompute_data();
    void showFromTheWindowSystemDoesNotRecompute();
    void clearPlotEmptiesAndKeepsStorage();
    void adoptXIntervalWhateverTheSetting();
    void followSwitch_data();
    void followSwitch();
    void setFollowChangesDoesNotRecompute_data();
    void setFollowChangesDoesNotRecompute();
    void followDisabledWhileResultsShown_data();
    void followDisabledWhileResultsShown();
    void interpolationOrder_data();
    void interpolationOrder();
    void curveSettingsReorderAndResize_data();
    void curveSettingsReorderAndResize();
    void exportXY_data();
    void exportXY();
    void exportImage_data();
    void exportImage();
    void escapeDoesNotClose();
    void closeFromFrameOnlyHidesThroughMainWindow();
    void closeAcceptedOnceAllowed();

private:
    // Finds a child of the window by object name; null if there is none or it is of another type.
    template <typename T> T* widget(const char* name) { return deviation->findChild<T*>(name); }
    QwtPlot* plot() { return widget<QwtPlot>("plot"); }
    // Computes the deviation directly from storage with the current program parameters, the
    // expectation the window's results are compared with; it needs a wavelength, since it reads
    // wavelength->value.
    QVector<QPointF> expectedDeviation();

    // Target folder for the exports; its subfolder missing/ is never created, which makes writing
    // there fail.
    QTemporaryDir folder;
    SettingsStorage* settings = nullptr;
    DataStorage* storage = nullptr;
    DataCalculations* calculations = nullptr;
    Deviation* deviation = nullptr;

    // What the modal boxes and dialogs were asked; the file dialogs get nextFile.
    QStringList messages;
    // Counts the file dialogs opened since init, to tell a failure reported before any dialog from
    // one reported after it.
    int fileDialogs = 0;
    QString nextFile;       // empty: the dialog is cancelled
    QString nextNameFilter; // for image dialogs
};

// QtTest runs init before each test function and each data row on the same object, so the
// recordings must be cleared here.
void TestDeviation::init()
{
    messages.clear();
    fileDialogs = 0;
    nextFile.clear();
    nextNameFilter.clear();
    // Message boxes are recorded and answered Ok; a file dialog is counted and cancelled when
    // nextFile is empty, otherwise it gets nextNameFilter if one is set, then nextFile, and is
    // accepted; any other dialog is rejected.
    ModalRunner::setHandler([this](QDialog* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            messages << box->text();
            return int(QMessageBox::Ok);
        }
        if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog)) {
            ++fileDialogs;
            if (nextFile.isEmpty())
                return int(QDialog::Rejected);
            if (!nextNameFilter.isEmpty())
                fileDialog->selectNameFilter(nextNameFilter);
            fileDialog->selectFile(nextFile);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });

    const QString appDir = QCoreApplication::applicationDirPath();
    settings = new SettingsStorage(appDir, nullptr);
    storage = new DataStorage(appDir, nullptr);
    calculations = new DataCalculations(appDir + "/data", nullptr);
    // Wavelength and program defaults are set before the parameter files are read; the QVERIFY
    // calls below fail the test at once if the shipped files cannot be loaded.
    storage->programParameters->setWavelength(new Wavelength("Cu Ka", copperKAlpha));
    storage->programParameters->setDefaults(true);
    // The shipped default values: a carbon whose model curve has a value at every measured s.
    QVERIFY(storage->loadParameterNames());
    QVERIFY(storage->loadDefaultParameterValues(storage->parameters));
    storage->measuredCurve = readCrystallineCarbon();
    QCOMPARE(storage->measuredCurve.size(), 24);

    // Created last, because it is given the three objects above; it stays hidden until a test
    // shows it.
    deviation = new Deviation(calculations, storage, settings, nullptr);
}

void TestDeviation::cleanup()
{
    // The window goes first, since it was given the objects deleted after it.
    delete deviation;
    deviation = nullptr;
    // deviationSize is non-null once the window exists (builtHiddenWithFormAndCurves checks this)
    // and is deleted here, before the settings object that holds it.
    delete settings->deviationSize;
    delete calculations;
    delete storage;
    delete settings;
    // Reset so that no dialog opened after this test reaches a handler capturing this test object.
    ModalRunner::setHandler(nullptr);
}

QVector<QPointF> TestDeviation::expectedDeviation()
{
    const ProgramParameterSet* fit = storage->programParameters;
    QVector<QPointF> expected;
    calculations->calculateDeviationCurve(
        &expected, &storage->measuredCurve, storage->deviationParameters, fit->wavelength->value, fit->useA,
        fit->sampleThickness, fit->useGradient, fit->useCorrAutoColl, fit->diffractometerRadius,
        fit->divergenceAngle, fit->irradiatedLength, fit->useQ, fit->passBand);
    return expected;
}

// A fresh window is hidden, sized to its design 650 × 825, shows s from 0 to 1 with an automatic y
// axis and one grid, and has computed nothing; building it must not mark the settings modified.
void TestDeviation::builtHiddenWithFormAndCurves()
{
    QVERIFY(deviation->isHidden());
    QCOMPARE(deviation->windowTitle(), QString("Darstellung der Abweichungen"));
    QVERIFY(settings->deviationSize);
    QCOMPARE(*settings->deviationSize, QSize(650, 825));
    QCOMPARE(widget<QCheckBox>("checkBox_Interpolation")->text(),
             QString("Interpolation der Punkte anzeigen"));
    QCOMPARE(widget<QCheckBox>("checkBox_followChanges")->text(),
             QString::fromUtf8("Änderungen des Plots im Hauptfenster folgen"));
    QCOMPARE(widget<QPushButton>("button_Close")->text(), QString::fromUtf8("Fenster schließen"));
    QVERIFY(!widget<QCheckBox>("checkBox_Interpolation")->isChecked());
    QVERIFY(!widget<QCheckBox>("checkBox_followChanges")->isChecked());
    QVERIFY(widget<QPushButton>("button_update")->isEnabled());

    QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).text(), QString("relative Abweichung in Prozent"));
    QCOMPARE(plot()->axisTitle(QwtPlot::xBottom).text(), QString::fromUtf8("s [1/Å]"));
    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 1.0);
    QVERIFY(plot()->axisAutoScale(QwtPlot::yLeft));
    QCOMPARE(plot()->itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);

    // Interpolation is off, so only the dots are attached; nothing is computed yet.
    QCOMPARE(curveOrder(plot()), QStringList{"deviations"});
    QVERIFY(storage->deviationCurve.isEmpty());
    const QwtPlotCurve* dots = curveTitled(plot(), "deviations");
    QCOMPARE(dots->style(), QwtPlotCurve::Dots);
    QCOMPARE(dots->symbol()->style(), QwtSymbol::Ellipse);
    QCOMPARE(dots->symbol()->size(), QSize(4, 4));
    QCOMPARE(dots->symbol()->brush().color(), QColor(0, 128, 0));
    QVERIFY(!settings->modified);
}

void TestDeviation::formKeepsItsDesignGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // The form is drawn for the 8-point dialog font; a text that is too long
    // for it must not be mended by moving or widening a widget.
    QTest::newRow("plot") << "plot"
                          << "QwtPlot" << QRect(25, 25, 600, 600) << QString();
    QTest::newRow("interpolation box")
        << "checkBox_Interpolation"
        << "QCheckBox" << QRect(25, 640, 290, 20) << "Interpolation der Punkte anzeigen";
    QTest::newRow("update button") << "button_update"
                                   << "QPushButton" << QRect(335, 650, 290, 30)
                                   << "Darstellung aktualisieren";
    QTest::newRow("follow box") << "checkBox_followChanges"
                                << "QCheckBox" << QRect(25, 670, 290, 20)
                                << QString::fromUtf8("Änderungen des Plots im Hauptfenster folgen");
    QTest::newRow("image button") << "button_SavePlotImage"
                                  << "QPushButton" << QRect(25, 720, 290, 30)
                                  << "aktuellen Plot als Bild speichern";
    QTest::newRow("X-Y button") << "button_SavePlotAsXY"
                                << "QPushButton" << QRect(335, 720, 290, 30)
                                << "Abweichungen als X-Y-Datei speichern";
    QTest::newRow("close button") << "button_Close"
                                  << "QPushButton" << QRect(25, 770, 600, 30)
                                  << QString::fromUtf8("Fenster schließen");
}

void TestDeviation::formKeepsItsDesignGeometry()
{
    // Each widget must sit at its design rectangle inside mainWidget, enabled and without tooltip;
    // buttons are unchecked and show their text, frames are flat with line width 1.
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* content = deviation->findChild<QWidget*>(name);
    QVERIFY(content);
    QCOMPARE(QString(content->metaObject()->className()), className);
    QCOMPARE(content->parentWidget(), widget<QWidget>("mainWidget"));
    QCOMPARE(content->geometry(), geometry);
    QVERIFY(content->isEnabled());
    QVERIFY(content->toolTip().isEmpty());
    if (auto* button = qobject_cast<QAbstractButton*>(content)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isChecked());
    }
    if (auto* framed = qobject_cast<QFrame*>(content)) {
        QCOMPARE(framed->frameShape(), QFrame::NoFrame);
        QCOMPARE(framed->frameShadow(), QFrame::Plain);
        QCOMPARE(framed->lineWidth(), 1);
    }
}

// Walks the focus chain from the first check box, skipping widgets without tab focus, until six
// names are collected; they must match expected in order.
void TestDeviation::tabOrder()
{
    const QStringList expected{"checkBox_Interpolation", "checkBox_followChanges", "button_update",
                               "button_SavePlotImage",   "button_SavePlotAsXY",    "button_Close"};
    QStringList order;
    QWidget* current = widget<QWidget>(qPrintable(expected.first()));
    while (order.size() < expected.size()) {
        order << current->objectName();
        // A do-while, so the widget just recorded is always left before the policy is checked;
        // otherwise the loop would stay on it.
        do
            current = current->nextInFocusChain();
        while (!(current->focusPolicy() & Qt::TabFocus));
    }
    QCOMPARE(order, expected);
    QVERIFY(!deviation->windowIcon().isNull());
}

void TestDeviation::fitsItselfToTheScreen()
{
    // The frame size is the difference between the window with and without its frame; together
    // with the screen size and the design size it determines the expected fit.
    const QSize frame = deviation->frameGeometry().size() - deviation->geometry().size();
    const DeviationScreenFit fit = DeviationScreenFit::compute(
        QGuiApplication::primaryScreen()->geometry().size(), frame, QSize(650, 825), QSize(20, 20));
    // The window is fixed at the computed size: minimum and maximum equal it and there is no
    // maximise button.
    QCOMPARE(deviation->size(), fit.window);
    QCOMPARE(deviation->pos(), fit.position);
    QCOMPARE(deviation->minimumSize(), fit.window);
    QCOMPARE(deviation->maximumSize(), fit.window);
    QCOMPARE(widget<QWidget>("mainWidget")->size(), fit.mainWidget);
    QVERIFY(!(deviation->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(deviation->windowFlags() & Qt::CustomizeWindowHint);

    // A scroll bar is shown and enabled exactly when the fit needs it; its geometry and maximum
    // are only compared then.
    auto* barH = widget<QScrollBar>("scrollBarH");
    auto* barV = widget<QScrollBar>("scrollBarV");
    QCOMPARE(!barH->isHidden(), fit.horizontalBar);
    QCOMPARE(barH->isEnabled(), fit.horizontalBar);
    QCOMPARE(!barV->isHidden(), fit.verticalBar);
    QCOMPARE(barV->isEnabled(), fit.verticalBar);
    if (fit.verticalBar) {
        QCOMPARE(barV->geometry(), fit.verticalBarGeometry);
        QCOMPARE(barV->maximum(), fit.verticalBarMaximum);
        QCOMPARE(barV->pageStep(), 10);
    }
    if (fit.horizontalBar) {
        QCOMPARE(barH->geometry(), fit.horizontalBarGeometry);
        QCOMPARE(barH->maximum(), fit.horizontalBarMaximum);
        QCOMPARE(barH->singleStep(), 10);
    }
}

void TestDeviation::scrollingMovesTheFormInEitherOrder_data()
{
    QTest::addColumn<bool>("horizontalFirst");
    QTest::newRow("horizontal to 10, then vertical to 20") << true;
    QTest::newRow("vertical to 20, then horizontal to 10") << false;
}

void TestDeviation::scrollingMovesTheFormInEitherOrder()
{
    QFETCH(bool, horizontalFirst);
    auto* barH = widget<QScrollBar>("scrollBarH");
    auto* barV = widget<QScrollBar>("scrollBarV");
    // Ranges wide enough that both values are accepted whatever the fit computed for this screen.
    barH->setRange(0, 100);
    barV->setRange(0, 200);
    if (horizontalFirst) {
        barH->setValue(10);
        barV->setValue(20);
    } else {
        barV->setValue(20);
        barH->setValue(10);
    }
    // Scrolling by (10, 20) moves every form widget by (-10, -20), e.g. the interpolation box from
    // (25, 640) to (15, 620), in either order, while mainWidget itself stays at (0, 0).
    QCOMPARE(widget<QWidget>("checkBox_Interpolation")->pos(), QPoint(15, 620));
    QCOMPARE(widget<QWidget>("checkBox_followChanges")->pos(), QPoint(15, 650));
    QCOMPARE(widget<QWidget>("plot")->pos(), QPoint(15, 5));
    QCOMPARE(widget<QWidget>("button_Close")->pos(), QPoint(15, 750));
    QCOMPARE(widget<QWidget>("mainWidget")->pos(), QPoint(0, 0));

    // Scrolling back to zero restores the design positions, here (335, 720).
    barH->setValue(0);
    barV->setValue(0);
    QCOMPARE(widget<QWidget>("button_SavePlotAsXY")->pos(), QPoint(335, 720));
}

void TestDeviation::updatePlotComputesEveryMeasuredPoint_data()
{
    QTest::addColumn<bool>("adjustAxisIntervals");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // With adjustAxisIntervals the x axis takes plotMinX to plotMaxX, 0.2 to 1.1; without it, it
    // keeps the 0 to 1 set at construction.
    QTest::newRow("axis follows the main plot's s range") << true << 0.2 << 1.1;
    QTest::newRow("axis left at 0 to 1 when the setting is off") << false << 0.0 << 1.0;
}

void TestDeviation::updatePlotComputesEveryMeasuredPoint()
{
    QFETCH(bool, adjustAxisIntervals);
    QFETCH(double, lower);
    QFETCH(double, upper);
    settings->programSettings->adjustAxisIntervals = adjustAxisIntervals;
    storage->programParameters->plotMinX = 0.2;
    storage->programParameters->plotMaxX = 1.1;
    // useA and useQ are switched on so that the comparison shows they reach the calculation.
    storage->programParameters->useA = true;
    storage->programParameters->useQ = true;

    deviation->updatePlot(); // hidden: it works all the same

    const QVector<QPointF> expected = expectedDeviation();
    // One deviation per measured point, at the same s, both in storage and in the dots curve.
    QVERIFY(samePoints(storage->deviationCurve, expected));
    QCOMPARE(storage->deviationCurve.size(), storage->measuredCurve.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(storage->deviationCurve[i].x(), storage->measuredCurve[i].x());
    QVERIFY(samePoints(samplesOf(curveTitled(plot(), "deviations")), expected));
    // The line curve holds the same points even while it is not attached.
    deviation->setInterpolation(true);
    QVERIFY(samePoints(samplesOf(curveTitled(plot(), "fit")), expected));

    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), lower);
    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), upper);
}

void TestDeviation::updatePlotWithoutWavelengthGivesNoValues()
{
    // Without a wavelength every point keeps its s but gets NaN as its deviation, rather than
    // being dropped.
    storage->programParameters->setWavelength(nullptr);

    deviation->updatePlot();

    QCOMPARE(storage->deviationCurve.size(), storage->measuredCurve.size());
    for (int i = 0; i < storage->deviationCurve.size(); ++i) {
        QCOMPARE(storage->deviationCurve[i].x(), storage->measuredCurve[i].x());
        QVERIFY(std::isnan(storage->deviationCurve[i].y()));
    }
}

void TestDeviation::everyShowRecomputes()
{
    // The first show computes a finite deviation at every measured point.
    deviation->show();
    const QVector<QPointF> before = storage->deviationCurve;
    QCOMPARE(before.size(), storage->measuredCurve.size());
    for (const QPointF& point : before)
        QVERIFY(std::isfinite(point.y()));

    // The parameters change while the window is hidden and does not follow.
    deviation->hide();
    // k is doubled while hidden; the curve must stay as it was until the next show, which
    // recomputes it to match the changed parameters.
    storage->parameters->set(ModelParameter::k, ParameterComponent::val,
                             2 * storage->parameters->get(ModelParameter::k, ParameterComponent::val), false);
    QVERIFY(samePoints(storage->deviationCurve, before));

    deviation->show();
    QVERIFY(!samePoints(storage->deviationCurve, before));
    QVERIFY(samePoints(storage->deviationCurve, expectedDeviation()));
    QVERIFY(samePoints(samplesOf(curveTitled(plot(), "deviations")), storage->deviationCurve));
}

void TestDeviation::showFromTheWindowSystemDoesNotRecompute_data()
{
    QTest::addColumn<bool>("spontaneous");
    QTest::addColumn<bool>("recomputed");
    QTest::newRow("back from being minimised: nothing computed") << true << false;
    QTest::newRow("shown by the program: recomputed") << false << true;
}

void TestDeviation::showFromTheWindowSystemDoesNotRecompute()
{
    QFETCH(bool, spontaneous);
    QFETCH(bool, recomputed);
    deviation->show();
    // Cleared after the show so that only the event sent below can fill it again.
    storage->deviationCurve.clear();

    QShowEvent event;
    // A spontaneous show is what the window system sends, e.g. on restoring from minimised; it
    // must not recompute, while a show from the program must, and the event is accepted either
    // way.
    if (spontaneous)
        QSpontaneKeyEvent::setSpontaneous(&event);
    // notify, unlike sendEvent, delivers the event as it is, spontaneous or not.
    qApp->notify(deviation, &event);

    QVERIFY(event.isAccepted());
    QCOMPARE(!storage->deviationCurve.isEmpty(), recomputed);
}

void TestDeviation::clearPlotEmptiesAndKeepsStorage()
{
    deviation->updatePlot();
    // The capacity after a computation is noted to check that clearPlot empties the curve without
    // releasing its memory.
    const int capacity = storage->deviationCurve.capacity();
    QVERIFY(capacity >= storage->measuredCurve.size());
    // These limits are set after the update, so the axis showing 0.3 to 0.9 proves that clearPlot
    // adopts the x interval.
    settings->programSettings->adjustAxisIntervals = true;
    storage->programParameters->plotMinX = 0.3;
    storage->programParameters->plotMaxX = 0.9;

    deviation->clearPlot();

    QVERIFY(storage->deviationCurve.isEmpty());
    QCOMPARE(storage->deviationCurve.capacity(), capacity);
    QCOMPARE(curveTitled(plot(), "deviations")->dataSize(), size_t(0));
    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.3);
    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 0.9);
}

void TestDeviation::adoptXIntervalWhateverTheSetting()
{
    // adoptXInterval takes the main plot's limits even with adjustAxisIntervals off, and computes
    // nothing.
    settings->programSettings->adjustAxisIntervals = false;
    storage->programParameters->plotMinX = 0.25;
    storage->programParameters->plotMaxX = 1.15;
    deviation->adoptXInterval();
    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.25);
    QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 1.15);
    QVERIFY(storage->deviationCurve.isEmpty());
}

void TestDeviation::followSwitch_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("recomputed");
    QTest::newRow("switched on while shown: recomputes at once") << true << true << true;
    QTest::newRow("switched on while hidden: nothing computed") << false << true << false;
    QTest::newRow("switched off: the update button comes back") << true << false << false;
}

void TestDeviation::followSwitch()
{
    QFETCH(bool, shown);
    QFETCH(bool, follow);
    QFETCH(bool, recomputed);
    auto* box = widget<QCheckBox>("checkBox_followChanges");
    // For the switch-off row the box is checked beforehand, so the click turns it off.
    if (!follow)
        box->setChecked(true); // so that the click switches it off
    if (shown) {
        deviation->show();
        storage->deviationCurve.clear(); // forget what the show computed
    }

    // A click marks settings modified, stores the state in devFollowChanges and disables the
    // update button while following; it recomputes only when switched on while the window is
    // shown.
    box->click();

    QCOMPARE(box->isChecked(), follow);
    QVERIFY(settings->modified);
    QCOMPARE(storage->programParameters->devFollowChanges, follow);
    QCOMPARE(widget<QPushButton>("button_update")->isEnabled(), !follow);
    QCOMPARE(!storage->deviationCurve.isEmpty(), recomputed);

    // The update button recomputes on demand.
    if (!follow) {
        widget<QPushButton>("button_update")->click();
        QVERIFY(samePoints(storage->deviationCurve, expectedDeviation()));
    }
}

void TestDeviation::setFollowChangesDoesNotRecompute_data()
{
    QTest::addColumn<bool>("follow");
    QTest::newRow("follow") << true;
    QTest::newRow("do not follow") << false;
}

void TestDeviation::setFollowChangesDoesNotRecompute()
{
    QFETCH(bool, follow);
    deviation->show();
    storage->deviationCurve.clear();
    // Set to the opposite first so that setFollowChanges really changes the state.
    widget<QCheckBox>("checkBox_followChanges")->setChecked(!follow);

    // Unlike the click, setFollowChanges updates box, setting and button but does not recompute,
    // even while shown.
    deviation->setFollowChanges(follow);

    QVERIFY(settings->modified);
    QCOMPARE(widget<QCheckBox>("checkBox_followChanges")->isChecked(), follow);
    QCOMPARE(storage->programParameters->devFollowChanges, follow);
    QCOMPARE(widget<QPushButton>("button_update")->isEnabled(), !follow);
    QVERIFY(storage->deviationCurve.isEmpty());
}

void TestDeviation::followDisabledWhileResultsShown_data()
{
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("following");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("updateEnabled");
    QTest::newRow("results not shown, not following") << false << false << true << true;
    QTest::newRow("results not shown, following") << false << true << true << false;
    QTest::newRow("results shown, not following") << true << false << false << false;
    QTest::newRow("results shown, following") << true << true << false << false;
}

void TestDeviation::followDisabledWhileResultsShown()
{
    QFETCH(bool, disabled);
    QFETCH(bool, following);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, updateEnabled);
    // setFollowChanges marks the settings modified, so the flag is reset to see whether disabling
    // does so too.
    deviation->setFollowChanges(following);
    settings->modified = false;

    // While results are shown, both the box and the update button are disabled and the box keeps
    // its checked state; otherwise the button is enabled only when not following.
    deviation->setFollowChangesDisabled(disabled);

    QCOMPARE(widget<QCheckBox>("checkBox_followChanges")->isEnabled(), boxEnabled);
    QCOMPARE(widget<QPushButton>("button_update")->isEnabled(), updateEnabled);
    QCOMPARE(widget<QCheckBox>("checkBox_followChanges")->isChecked(), following);
    QVERIFY(!settings->modified);
}

void TestDeviation::interpolationOrder_data()
{
    QTest::addColumn<int>("elementInFront");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("lines in front: line drawn over the dots")
        << 1 << true << true << QStringList{"deviations", "fit"};
    QTest::newRow("dots in front: line drawn under the dots")
        << 0 << true << true << QStringList{"fit", "deviations"};
    QTest::newRow("set by the main window, dots in front")
        << 0 << true << false << QStringList{"fit", "deviations"};
    QTest::newRow("switched off: the line goes") << 1 << false << false << QStringList{"deviations"};
}

void TestDeviation::interpolationOrder()
{
    QFETCH(int, elementInFront);
    QFETCH(bool, on);
    QFETCH(bool, byClick);
    QFETCH(QStringList, order);
    // elementInFront 1 draws the line over the dots, 0 the dots over the line; applyCurveSettings
    // applies it before the switch.
    settings->programSettings->elementInFront = elementInFront;
    deviation->applyCurveSettings();
    auto* box = widget<QCheckBox>("checkBox_Interpolation");
    // For the switch-off row the line is switched on first.
    if (!on)
        deviation->setInterpolation(true);
    settings->modified = false;
    // Cleared to show that switching interpolation only changes what is drawn and does not
    // recompute.
    storage->deviationCurve.clear();

    if (byClick)
        box->click();
    else
        deviation->setInterpolation(on);

    QCOMPARE(box->isChecked(), on);
    QCOMPARE(curveOrder(plot()), order);
    QVERIFY(settings->modified);
    QCOMPARE(storage->programParameters->devInterpolation, on);
    QVERIFY(storage->deviationCurve.isEmpty()); // no recomputation
}

void TestDeviation::curveSettingsReorderAndResize_data()
{
    QTest::addColumn<int>("elementInFront");
    QTest::addColumn<bool>("interpolation");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("lines in front") << 1 << true << QStringList{"deviations", "fit"};
    QTest::newRow("dots in front") << 0 << true << QStringList{"fit", "deviations"};
    QTest::newRow("without interpolation only the dots") << 0 << false << QStringList{"deviations"};
}

void TestDeviation::curveSettingsReorderAndResize()
{
    QFETCH(int, elementInFront);
    QFETCH(bool, interpolation);
    QFETCH(QStringList, order);
    deviation->setInterpolation(interpolation);
    settings->programSettings->elementInFront = elementInFront;
    // Dot and line thicknesses become the symbol size 7 × 7 and the pen width 3; the dots stay
    // green (0, 128, 0) and the line orange (255, 165, 0).
    settings->programSettings->thicknessOfCurveDots = 7;
    settings->programSettings->thicknessOfCurveLines = 3;

    deviation->applyCurveSettings();

    QCOMPARE(curveOrder(plot()), order);
    const QwtPlotCurve* dots = curveTitled(plot(), "deviations");
    QCOMPARE(dots->symbol()->size(), QSize(7, 7));
    QCOMPARE(dots->symbol()->brush().color(), QColor(0, 128, 0));
    // Switched on so that the line curve is attached and can be found by its title.
    deviation->setInterpolation(true);
    const QwtPlotCurve* line = curveTitled(plot(), "fit");
    QCOMPARE(line->style(), QwtPlotCurve::Lines);
    QCOMPARE(line->pen().width(), 3);
    QCOMPARE(line->pen().color(), QColor(255, 165, 0, 255));
}

void TestDeviation::exportXY_data()
{
    QTest::addColumn<bool>("computed");
    QTest::addColumn<QString>("file"); // below the temporary folder; empty: cancelled
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<bool>("failureShown");
    QTest::newRow("saved") << true << "deviation.xy" << 1 << false;
    QTest::newRow("cancelled: nothing said") << true << "" << 1 << false;
    // missing/ does not exist, so writing fails after the dialog and the failure is shown.
    QTest::newRow("folder missing: failure shown") << true << "missing/deviation.xy" << 1 << true;
    // After clearPlot the curve is empty, so the export reports failure without opening a dialog.
    QTest::newRow("empty curve after a new fit: failure without a dialog")
        << false << "deviation.xy" << 0 << true;
}

void TestDeviation::exportXY()
{
    QFETCH(bool, computed);
    QFETCH(QString, file);
    QFETCH(int, dialogs);
    QFETCH(bool, failureShown);
    if (computed)
        deviation->updatePlot();
    else
        deviation->clearPlot();
    const QString path = folder.filePath(file);
    // A file from an earlier row is removed so that the listing reflects only this row's result.
    QFile::remove(folder.filePath("deviation.xy"));
    // An empty file name cancels the dialog; otherwise the dialog is handed the full path.
    nextFile = file.isEmpty() ? QString() : path;

    widget<QPushButton>("button_SavePlotAsXY")->click();

    QCOMPARE(fileDialogs, dialogs);
    QCOMPARE(messages, failureShown ? QStringList{xyFailure} : QStringList());
    const bool saved = computed && !failureShown && !file.isEmpty();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).contains("deviation.xy"), saved);
    if (saved) {
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        int lines = 0;
        while (!written.atEnd())
            lines += written.readLine().trimmed().isEmpty() ? 0 : 1;
        QCOMPARE(lines, storage->deviationCurve.size());
    }
}

void TestDeviation::exportImage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("failureShown");
    QTest::newRow("saved as PNG in the plot's size") << "deviation.png" << false;
    QTest::newRow("cancelled: nothing said") << "" << false;
    QTest::newRow("folder missing: failure shown") << "missing/deviation.png" << true;
}

void TestDeviation::exportImage()
{
    QFETCH(QString, file);
    QFETCH(bool, failureShown);
    deviation->updatePlot();
    const QString path = folder.filePath(file);
    QFile::remove(folder.filePath("deviation.png"));
    nextFile = file.isEmpty() ? QString() : path;
    // The PNG filter is chosen in the dialog, and the written file is then read back as PNG.
    nextNameFilter = "PNG-Datei (*.png)";

    widget<QPushButton>("button_SavePlotImage")->click();

    QCOMPARE(fileDialogs, 1);
    QCOMPARE(messages, failureShown ? QStringList{imageFailure} : QStringList());
    const bool saved = !failureShown && !file.isEmpty();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).contains("deviation.png"), saved);
    if (saved) {
        const QImage image(path, "PNG");
        // The saved image has exactly the size of the plot widget.
        QCOMPARE(image.size(), plot()->size());
    }
}

void TestDeviation::escapeDoesNotClose()
{
    deviation->show();
    // Neither Escape nor Return may close the window.
    QTest::keyClick(deviation, Qt::Key_Escape);
    QTest::keyClick(deviation, Qt::Key_Return);
    QVERIFY(deviation->isVisible());
}

void TestDeviation::closeFromFrameOnlyHidesThroughMainWindow()
{
    // A temporary application folder for the main window, holding copies of the shipped data files
    // and an empty settings folder.
    QTemporaryDir appDir;
    QVERIFY(appDir.isValid());
    // The main window finds its data below its application folder.
    const QString data = QCoreApplication::applicationDirPath() + "/data";
    QVERIFY(QDir().mkpath(appDir.filePath("data")));
    for (const QString& name : QDir(data).entryList(QDir::Files))
        QVERIFY(QFile::copy(data + "/" + name, appDir.filePath("data/" + name)));
    QVERIFY(QDir().mkpath(appDir.filePath("settings_einstellungen")));

    MainWindow mainWindow(nullptr, appDir.path());
    Deviation* window = mainWindow.deviation();
    QVERIFY(window);
    QVERIFY(window->isHidden());
    auto* showButton = mainWindow.findChild<QAbstractButton*>("buttonShowDeviation");
    QVERIFY(showButton);
    // The deviation can be shown only next to measured and model curves.
    mainWindow.settings()->drawData = true;
    mainWindow.settings()->drawFit = true;
    // The show button opens the deviation window here only because data and fit are drawn.
    showButton->click();
    QVERIFY(window->isVisible());
    mainWindow.settings()->modified = false;

    // A close request from the frame is refused and handed to the main window, which hides the window.
    QVERIFY(!window->close());
    QVERIFY(window->isHidden());
    QVERIFY(!showButton->isChecked());
    QVERIFY(!mainWindow.settings()->drawDev);
    QVERIFY(mainWindow.settings()->modified);
    // The window object survives the refused close, so showing it again reuses the same one.
    QCOMPARE(mainWindow.deviation(), window); // not destroyed

    // Its own close button does the same.
    showButton->click();
    QVERIFY(window->isVisible());
    window->findChild<QPushButton*>("button_Close")->click();
    QVERIFY(window->isHidden());
    QVERIFY(!showButton->isChecked());
}

void TestDeviation::closeAcceptedOnceAllowed()
{
    deviation->show();
    // allowClose lifts the refusal: close now succeeds and hides the window.
    deviation->allowClose();
    QVERIFY(deviation->close());
    QVERIFY(deviation->isHidden());
}

// The deviation's y axis is scaled to the curve; its labels and title must get the room
// they need also when the curve changed while the window was hidden.
void TestDeviation::leftAxisMakesRoomForLabelsChangedWhileHidden_data()
{
    QTest::addColumn<bool>("recomputedWhileHidden");
    QTest::newRow("recomputed by the show") << false;
    QTest::newRow("recomputed while hidden, as when following the main window") << true;
}

void TestDeviation::leftAxisMakesRoomForLabelsChangedWhileHidden()
{
    QFETCH(bool, recomputedWhileHidden);
    // The shipped defaults over the fixture: deviations of some ten percent, labels like "-40".
    deviation->show();
    // Waiting for exposure and processing events lets the plot lay out its axes before widths are
    // read; at first the axis is exactly as wide as its labels need.
    QVERIFY(QTest::qWaitForWindowExposed(deviation));
    QCoreApplication::processEvents();
    QwtScaleWidget* axis = plot()->axisWidget(QwtPlot::yLeft);
    const int narrowWidth = axis->width();
    QCOMPARE(narrowWidth, axis->dimForLength(axis->height(), axis->font()));

    deviation->hide();
    // A model ten thousand times too weak: deviations of thousands of percent, much wider labels.
    const double k = storage->parameters->get(ModelParameter::k, ParameterComponent::val);
    // k is divided by 10,000 while hidden; in one row the curve is recomputed before the show, in
    // the other by the show itself.
    storage->parameters->set(ModelParameter::k, ParameterComponent::val, 1e-4 * k, false);
    if (recomputedWhileHidden)
        deviation->updatePlot();
    deviation->show();
    QVERIFY(QTest::qWaitForWindowExposed(deviation));
    QCoreApplication::processEvents();

    // In both rows the axis must now be at least as wide as its wider labels and title need.
    const int needed = axis->dimForLength(axis->height(), axis->font());
    QVERIFY2(needed > narrowWidth, "the labels did not get wider");
    QVERIFY2(
        axis->width() >= needed,
        qPrintable(QString("axis %1 wide, its labels and title need %2").arg(axis->width()).arg(needed)));
}

QTEST_MAIN(TestDeviation)
#include "tst_deviation.moc"
