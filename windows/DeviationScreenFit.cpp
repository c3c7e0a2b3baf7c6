#include "DeviationScreenFit.h"

DeviationScreenFit DeviationScreenFit::compute(QSize screen, QSize frame, QSize design, QSize barThickness)
{
    DeviationScreenFit fit;

    // The frame width is counted as twice its (truncated) half, one half on each side.
    const int frameWidth = frame.width() / 2 * 2;
    const int availableWidth = screen.width() - frameWidth;
    const int availableHeight = screen.height() - frame.height() - taskBarHeight;

    const bool widthShort = availableWidth < design.width();
    const bool heightShort = availableHeight < design.height();

    // A short side takes what is available; the other side keeps the design
    // and grows by the room for the scroll bar that the short side needs.
    int w = design.width();
    int h = design.height();
    if (widthShort && heightShort) {
        w = availableWidth;
        h = availableHeight;
    } else if (widthShort) {
        w = availableWidth;
        h = design.height() + barRoom;
    } else if (heightShort) {
        w = design.width() + barRoom;
        h = availableHeight;
    }
    fit.window = QSize(w, h);

    fit.horizontalBar = w < design.width();
    fit.verticalBar = h < design.height();
    fit.mainWidget = QSize(fit.verticalBar ? w - barRoom : w, fit.horizontalBar ? h - barRoom : h);

    if (fit.horizontalBar) {
        const int length = fit.verticalBar ? w - barRoom : w - barEndGap;
        fit.horizontalBarGeometry = QRect(0, h - barRoom, length, barThickness.height());
        fit.horizontalBarMaximum = design.width() - fit.mainWidget.width();
    }
    if (fit.verticalBar) {
        const int length = fit.horizontalBar ? h - barRoom : h - barEndGap;
        fit.verticalBarGeometry = QRect(w - barRoom, 0, barThickness.width(), length);
        fit.verticalBarMaximum = design.height() - fit.mainWidget.height();
    }

    // Centred in the available area; integer division truncates each half toward zero.
    fit.position = QPoint(availableWidth / 2 - w / 2, availableHeight / 2 - h / 2);
    return fit;
}
