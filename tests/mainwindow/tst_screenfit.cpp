/*
 * Checks the main window's fit to the screen by building a ScreenFit from a screen size, a frame
 * size and the design size, then reading its public results. Nothing is shown on screen. Each data
 * row traces one screen through the arithmetic. layout() checks whether the plot grows, the sizes,
 * the position and the slider rows. scrollBars() uses no frame and checks where each scroll bar
 * sits and how far it scrolls. The fit is read only after the constructor has built it.
 */
#include "ScreenFit.h"

#include <QTest>

// The main window's one-time fit to the screen, as pure arithmetic on the
// screen size, the window frame and the design size 1570 x 1034.
class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void scrollBars_data();
    void scrollBars();
};

// Passed as the third constructor argument in both tests, so every expected size below is measured
// against 1570 x 1034.
static const QSize design(1570, 1034);

// In these rows the available size is the screen less the frame. The usable height is the
// available height less 76, for example 1200 - 76 = 1124. The window is 26 higher than the central
// area. When the plot grows, its side P is the smaller of usable height - 434 and available width
// - 970, for example min(1124 - 434, 1920 - 970) = 690.
void TestScreenFit::layout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("plotGrows");
    QTest::addColumn<int>("plotSide");
    QTest::addColumn<QSize>("central");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("visibleSliders");

    // AW 1920, AH 1200, UH 1124: P = min(690, 950).
    QTest::newRow("1920 x 1200 without frame grows the plot to 690")
        << QSize(1920, 1200) << QSize(0, 0) << true << 690 << QSize(1660, 1124) << QSize(1660, 1124)
        << QSize(1660, 1150) << QPoint(130, 0) << 9;
    // AW 1912, AH 1169, UH 1093: P = min(659, 942).
    QTest::newRow("1920 x 1200 with an 8 x 31 frame grows the plot to 659")
        << QSize(1920, 1200) << QSize(8, 31) << true << 659 << QSize(1629, 1093) << QSize(1629, 1093)
        << QSize(1629, 1119) << QPoint(142, 0) << 9;
    // Without growth the central area is the usable area cut to the design. The viewport loses 30
    // in each direction that scrolls: 1366 - 30 = 1336 and 692 - 30 = 662.
    QTest::newRow("1366 x 768 without frame scrolls both ways")
        << QSize(1366, 768) << QSize(0, 0) << false << 600 << QSize(1366, 692) << QSize(1336, 662)
        << QSize(1366, 718) << QPoint(0, 0) << 4;
    QTest::newRow("1366 x 768 with an 8 x 31 frame scrolls both ways")
        << QSize(1366, 768) << QSize(8, 31) << false << 600 << QSize(1358, 661) << QSize(1328, 631)
        << QSize(1358, 687) << QPoint(0, 0) << 4;
    // A frame width of 9 gives the same numbers as 8: 1366 - 8 = 1358.
    QTest::newRow("odd frame width counts as the even width below it")
        << QSize(1366, 768) << QSize(9, 31) << false << 600 << QSize(1358, 661) << QSize(1328, 631)
        << QSize(1358, 687) << QPoint(0, 0) << 4;
    // 1578 - 8 = 1570 and 1141 - 31 - 76 = 1034 exactly match the design. Matching is not
    // exceeding, so the plot keeps 600 and the viewport needs no bar.
    QTest::newRow("screen of exactly design plus frame and reserve keeps the design")
        << QSize(1578, 1141) << QSize(8, 31) << false << 600 << QSize(1570, 1034) << QSize(1570, 1034)
        << QSize(1570, 1060) << QPoint(0, 0) << 8;
    // The central area is 30 wider than the design to hold the vertical bar and is centred: (1920
    // - 1600) / 2 = 160.
    QTest::newRow("wide but too low: 30 wider than the design, vertical bar only")
        << QSize(1920, 1080) << QSize(0, 0) << false << 600 << QSize(1600, 1004) << QSize(1570, 1004)
        << QSize(1600, 1030) << QPoint(160, 0) << 8;
    // The central area is 1064 high and is centred in the usable 1124: (1124 - 1064) / 2 = 30.
    QTest::newRow("tall but too narrow: 30 higher than the design, horizontal bar only")
        << QSize(1440, 1200) << QSize(0, 0) << false << 600 << QSize(1440, 1064) << QSize(1440, 1034)
        << QSize(1440, 1090) << QPoint(0, 30) << 8;
    // AW 2560, AH 1600, UH 1524: P = min(1090, 1590); room for 14 rows, a column has 12.
    QTest::newRow("2560 x 1600 shows all twelve rows of a column and no more")
        << QSize(2560, 1600) << QSize(0, 0) << true << 1090 << QSize(2060, 1524) << QSize(2060, 1524)
        << QSize(2060, 1550) << QPoint(250, 0) << 12;
    // The slider count in every row equals floor((viewport height - 264) / 90), capped at 12 and
    // never below 0. Here 94 - 264 is negative, which gives 0. For 1366 x 768, (662 - 264) / 90 =
    // 4.4 gives 4.
    QTest::newRow("a screen too low for any row shows none")
        << QSize(640, 200) << QSize(0, 0) << false << 600 << QSize(640, 124) << QSize(610, 94)
        << QSize(640, 150) << QPoint(0, 0) << 0;
    // 1110 - 76 = 1034 only equals the design height. The plot grows only when the screen exceeds
    // the design both ways.
    QTest::newRow("larger in one direction only by one pixel does not grow the plot")
        << QSize(1571, 1110) << QSize(0, 0) << false << 600 << QSize(1570, 1034) << QSize(1570, 1034)
        << QSize(1570, 1060) << QPoint(0, 0) << 8;
}

void TestScreenFit::layout()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, frame);
    const ScreenFit fit(screen, frame, design);
    QTEST(fit.plotGrows, "plotGrows");
    QTEST(fit.plotSide, "plotSide");
    QTEST(fit.central, "central");
    QTEST(fit.viewport, "viewport");
    QTEST(fit.window, "window");
    QTEST(fit.windowPosition, "position");
    QTEST(fit.visibleSliders, "visibleSliders");
    // Each visible slider row takes 90 pixels, so 9 rows need 810.
    QCOMPARE(fit.controlsHeight, fit.visibleSliders * 90);
    // A column holds 12 sliders, and the scroll range counts the hidden ones: 12 - 9 = 3, or 0 on
    // the 2560 screen.
    QCOMPARE(fit.controlsScrollMaximum, 12 - fit.visibleSliders);
    if (fit.plotGrows) {
        // The window is P + 970 wide and P + 460 high, menu bar included.
        QCOMPARE(fit.window, QSize(fit.plotSide + 970, fit.plotSide + 460));
    }
}

void TestScreenFit::scrollBars_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QRect>("horizontalGeometry");
    QTest::addColumn<int>("horizontalMaximum");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QRect>("verticalGeometry");
    QTest::addColumn<int>("verticalMaximum");

    // Each range is design minus viewport: 1570 - 1336 = 234 and 1034 - 662 = 372. Each bar is a
    // zero-thickness rectangle along the viewport's far edge.
    QTest::newRow("both bars sit 30 inside the far edges; ranges are the hidden part")
        << QSize(1366, 768) << true << QRect(0, 662, 1336, 0) << 234 << true << QRect(1336, 0, 0, 662) << 372;
    // The bar's length is 1004 - 10 = 994, and its range is 1034 - 1004 = 30.
    QTest::newRow("vertical bar alone runs to 10 above the bottom")
        << QSize(1920, 1080) << false << QRect() << 0 << true << QRect(1570, 0, 0, 994) << 30;
    // The bar's length is 1440 - 10 = 1430, and its range is 1570 - 1440 = 130.
    QTest::newRow("horizontal bar alone runs to 10 before the right edge")
        << QSize(1440, 1200) << true << QRect(0, 1034, 1430, 0) << 130 << false << QRect() << 0;
    // An absent bar is expected to report a null QRect and a maximum of 0.
    QTest::newRow("no bar where the plot grows")
        << QSize(1920, 1200) << false << QRect() << 0 << false << QRect() << 0;
}

void TestScreenFit::scrollBars()
{
    QFETCH(QSize, screen);
    // A zero frame makes the available size equal the screen, which keeps the expected geometry
    // easy to trace.
    const ScreenFit fit(screen, QSize(0, 0), design);
    QTEST(fit.horizontalBar, "horizontal");
    QTEST(fit.horizontalBarGeometry, "horizontalGeometry");
    QTEST(fit.horizontalMaximum, "horizontalMaximum");
    QTEST(fit.verticalBar, "vertical");
    QTEST(fit.verticalBarGeometry, "verticalGeometry");
    QTEST(fit.verticalMaximum, "verticalMaximum");
}

QTEST_APPLESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
