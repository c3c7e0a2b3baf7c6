#ifndef DEVIATIONSCREENFIT_H
#define DEVIATIONSCREENFIT_H

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the deviation window goes on a screen and how much of its form it can
// show: the form keeps its design layout, and what does not fit is reached
// through a horizontal and a vertical scroll bar. Pure arithmetic on sizes, so
// that every screen can be worked through without a window system.
class DeviationScreenFit
{
public:
    // screen: full geometry of the default screen; frame: outer minus client
    // size of the native window; design: size of the form's content widget;
    // barThickness: height of the horizontal and width of the vertical bar.
    static DeviationScreenFit compute(QSize screen, QSize frame, QSize design, QSize barThickness);

    QSize window;     // also the size of the central widget
    QSize mainWidget; // the visible part of the form
    QPoint position;  // top left of the window, from the screen's origin

    bool horizontalBar = false;
    QRect horizontalBarGeometry;
    int horizontalBarMaximum = 0; // the range starts at 0

    bool verticalBar = false;
    QRect verticalBarGeometry;
    int verticalBarMaximum = 0;

    // Room left beside the form for a scroll bar, and kept between a bar and the window's edge.
    static const int barRoom = 30;
    static const int barEndGap = 10;
    // Kept free below the window for the task bar.
    static const int taskBarHeight = 50;
    // Pixels one step or page of a scroll bar moves the form.
    static const int scrollStep = 10;
};

#endif
