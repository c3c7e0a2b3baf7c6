#ifndef SCREENFIT_H
#define SCREENFIT_H

#include <QPoint>
#include <QRect>
#include <QSize>

// How the fixed-size main window fits itself once to the screen: on a screen
// larger than the design in both directions the plot grows to a larger square;
// otherwise the design layout stays and the part that does not fit is reached
// with two scroll bars. Integer pixels throughout; "half" truncates toward zero.
class ScreenFit
{
public:
    // Room kept below the window for the task bar, above the usable height.
    static constexpr int reservedHeight = 76;
    // Design width minus plot side: the panels left of and beside the plot.
    static constexpr int besidePlotWidth = 970;
    // Design height minus plot side: the panels below the plot.
    static constexpr int belowPlotHeight = 434;
    // Screen height the grown plot leaves for menu, frame and the panels below.
    static constexpr int besidePlotHeight = 510;
    static constexpr int designPlotSide = 600;
    static constexpr int menuBarHeight = 26;
    // Room a scroll bar takes inside the central widget.
    static constexpr int scrollBarRoom = 30;
    static constexpr int rowPitch = 90;
    // Height of the content above the parameter rows (file actions and margins).
    static constexpr int aboveRowsHeight = 240;
    static constexpr int rowsPerColumn = 12;

    ScreenFit(QSize screen, QSize frame, QSize design);

    bool plotGrows = false;
    int plotSide = designPlotSide; // P: the side of the square plot
    QSize central;                 // W x H of the central widget
    QSize viewport;                // the visible part of the content (mainWidget)
    bool horizontalBar = false;
    bool verticalBar = false;
    QRect horizontalBarGeometry; // height left at 0: the bar keeps its own
    QRect verticalBarGeometry;   // width left at 0: the bar keeps its own
    int horizontalMaximum = 0;   // the bars' ranges start at 0
    int verticalMaximum = 0;
    QSize window;                  // the fixed window size, menu bar included
    QPoint windowPosition;         // relative to the screen's origin
    int visibleSliders = 0;        // parameter rows per column that fit
    int controlsHeight = 0;        // height of the group box with the rows
    int controlsScrollMaximum = 0; // last position of the row scroll bar
};

#endif
