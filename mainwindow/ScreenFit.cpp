#include "ScreenFit.h"

#include <algorithm>

ScreenFit::ScreenFit(QSize screen, QSize frame, QSize design)
{
    const int DW = design.width();
    const int DH = design.height();
    // The frame width is made even: the window is centred on the client area.
    const int AW = screen.width() - 2 * (frame.width() / 2);
    const int AH = screen.height() - frame.height();
    const int UH = AH - reservedHeight;

    int W, H;
    if (AW > DW && UH > DH) {
        plotGrows = true;
        plotSide = std::min(AH - besidePlotHeight, AW - besidePlotWidth);
        W = plotSide + besidePlotWidth;
        H = plotSide + belowPlotHeight;
    } else if (AW >= DW && UH >= DH) {
        W = DW;
        H = DH;
    } else if (AW >= DW) {
        W = DW + scrollBarRoom;
        H = UH;
    } else if (UH >= DH) {
        W = AW;
        H = DH + scrollBarRoom;
    } else {
        W = AW;
        H = UH;
    }
    central = QSize(W, H);

    horizontalBar = W < DW;
    verticalBar = H < DH;
    viewport = QSize(verticalBar ? W - scrollBarRoom : W, horizontalBar ? H - scrollBarRoom : H);
    if (horizontalBar) {
        horizontalBarGeometry = QRect(0, H - scrollBarRoom, verticalBar ? W - scrollBarRoom : W - 10, 0);
        horizontalMaximum = DW - viewport.width();
    }
    if (verticalBar) {
        verticalBarGeometry = QRect(W - scrollBarRoom, 0, 0, horizontalBar ? H - scrollBarRoom : H - 10);
        verticalMaximum = DH - viewport.height();
    }

    window = QSize(W, H + menuBarHeight);
    windowPosition = QPoint(AW / 2 - window.width() / 2, (AH - 50) / 2 - window.height() / 2);

    // A screen tall enough for more than the 12 rows of a column shows them all:
    // more would give the row scroll bar a negative range and push the rows down.
    visibleSliders = std::clamp((viewport.height() - aboveRowsHeight) / rowPitch, 0, rowsPerColumn);
    controlsHeight = visibleSliders * rowPitch;
    controlsScrollMaximum = rowsPerColumn - visibleSliders;
}
