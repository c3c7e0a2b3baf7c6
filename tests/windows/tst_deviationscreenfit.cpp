/*
 * Table test of DeviationScreenFit::compute, which maps a screen size, a window frame, the form's
 * design size and the scroll bar thickness to a window size, a main widget size, a position and an
 * optional geometry and maximum for each scroll bar. No widget is created, so QTEST_APPLESS_MAIN
 * suffices. The rows cover a fitting screen, an odd frame width, a screen exactly big enough, one
 * pixel too low, short in height only, short in width only, and short in both.
 */
#include "DeviationScreenFit.h"

#include <QtTest>

// The deviation window's form is 650 x 825 pixels; its scroll bars are 20 pixels thick.
namespace {
const QSize design(650, 825);
const QSize bars(20, 20);
// Frame added around the client area; rows with a zero frame test the fit without it.
const QSize windowsFrame(16, 39);
} // namespace

class TestDeviationScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void sizesBarsAndPlace_data();
    void sizesBarsAndPlace();
};

void TestDeviationScreenFit::sizesBarsAndPlace_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("mainWidget");
    QTest::addColumn<QPoint>("position");
    // A null QRect means the row expects no bar, and its maximum is then not checked.
    QTest::addColumn<QRect>("horizontalBar"); // null: no bar
    QTest::addColumn<int>("horizontalMaximum");
    QTest::addColumn<QRect>("verticalBar");
    QTest::addColumn<int>("verticalMaximum");

    // x = (1920 − 650 − 16) / 2 = 627; row four implies 914 − 825 − 39 = 50 pixels kept for the
    // task bar, so y = (1080 − 825 − 39 − 50) / 2 = 83.
    QTest::newRow("1920 x 1080: the design fits, centred at (627, 83)")
        << QSize(1920, 1080) << windowsFrame << design << design << QPoint(627, 83) << QRect() << 0 << QRect()
        << 0;
    // A frame width of 17 gives the same position as 16.
    QTest::newRow("odd frame width counts as the even width below it")
        << QSize(1920, 1080) << QSize(17, 39) << design << design << QPoint(627, 83) << QRect() << 0
        << QRect() << 0;
    // Height left is 768 − 39 − 50 = 679, so the range is 825 − 679 = 146; the window grows 30 to
    // width 680, and x = (1024 − 680 − 16) / 2 = 164; the bar is 10 shorter than the main widget's
    // 679.
    QTest::newRow("1024 x 768: only the height is short, vertical bar at x 650 with range 146")
        << QSize(1024, 768) << windowsFrame << QSize(680, 679) << QSize(650, 679) << QPoint(164, 0) << QRect()
        << 0 << QRect(650, 0, 20, 669) << 146;
    QTest::newRow("screen exactly design plus frame plus task bar: no bars")
        << QSize(666, 914) << windowsFrame << design << design << QPoint(0, 0) << QRect() << 0 << QRect()
        << 0;
    // A window of 680 on a 666 screen with frame 16 gives x = (666 − 680 − 16) / 2 = −15; the
    // range is 825 − 824 = 1.
    QTest::newRow("one pixel too low: vertical bar, window may start left of the screen")
        << QSize(666, 913) << windowsFrame << QSize(680, 824) << QSize(650, 824) << QPoint(-15, 0) << QRect()
        << 0 << QRect(650, 0, 20, 814) << 1;
    // The range 10 is 650 − 640, and the bar is 640 − 10 = 630 long.
    QTest::newRow("only the width is short: horizontal bar, 30 pixels added below the design")
        << QSize(640, 1080) << QSize(0, 0) << QSize(640, 855) << QSize(640, 825) << QPoint(0, 88)
        << QRect(0, 825, 630, 20) << 10 << QRect() << 0;
    // The height left is 650; the main widget is 600 − 30 by 650 − 30, and the ranges are 650 −
    // 570 = 80 and 825 − 620 = 205.
    QTest::newRow("both short: both bars end 30 pixels before the far edges")
        << QSize(600, 700) << QSize(0, 0) << QSize(600, 650) << QSize(570, 620) << QPoint(0, 0)
        << QRect(0, 620, 570, 20) << 80 << QRect(570, 0, 20, 620) << 205;
}

void TestDeviationScreenFit::sizesBarsAndPlace()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, frame);
    QFETCH(QSize, window);
    QFETCH(QSize, mainWidget);
    QFETCH(QPoint, position);
    QFETCH(QRect, horizontalBar);
    QFETCH(int, horizontalMaximum);
    QFETCH(QRect, verticalBar);
    QFETCH(int, verticalMaximum);

    // The scroll bar thickness passed is the same 20 × 20 for every row.
    const DeviationScreenFit fit = DeviationScreenFit::compute(screen, frame, design, bars);

    QCOMPARE(fit.window, window);
    QCOMPARE(fit.mainWidget, mainWidget);
    QCOMPARE(fit.position, position);
    // Geometry and maximum are compared only when a bar is expected and present.
    QCOMPARE(fit.horizontalBar, !horizontalBar.isNull());
    if (fit.horizontalBar) {
        QCOMPARE(fit.horizontalBarGeometry, horizontalBar);
        QCOMPARE(fit.horizontalBarMaximum, horizontalMaximum);
    }
    QCOMPARE(fit.verticalBar, !verticalBar.isNull());
    if (fit.verticalBar) {
        QCOMPARE(fit.verticalBarGeometry, verticalBar);
        QCOMPARE(fit.verticalBarMaximum, verticalMaximum);
    }
}

QTEST_APPLESS_MAIN(TestDeviationScreenFit)
#include "tst_deviationscreenfit.moc"
