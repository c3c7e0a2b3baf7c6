#ifndef DEVIATION_H
#define DEVIATION_H

#include <QBrush>
#include <QColor>
#include <QMainWindow>
#include <QPen>
#include <QPoint>
#include <QSize>
#include <QVector>

class DataCalculations;
class DataStorage;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtSymbol;
class SettingsStorage;

namespace Ui {
class Deviation;
}

// The window that plots, at every measured point, the relative deviation of
// the measurement from the model in percent against s. It belongs to the main
// window, which creates it hidden, shows and hides it and has it recomputed;
// closing it only hands the decision back to the main window through closed().
class Deviation : public QMainWindow
{
    Q_OBJECT

public:
    Deviation(DataCalculations* calculations, DataStorage* storage, SettingsStorage* settings,
              QWidget* parent = nullptr);
    ~Deviation() override;

    // From now on a close request is accepted (the main window is closing).
    void allowClose();
    void setFollowChanges(bool follow);
    // While fitted results are shown the deviation must not follow the main window.
    void setFollowChangesDisabled(bool disabled);
    void applyCurveSettings();
    void adoptXInterval();
    void setInterpolation(bool on);
    void updatePlot();
    void clearPlot();

signals:
    // The user asked to close the window; the owner decides what happens.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_scrollBarH_valueChanged(int value);
    void on_scrollBarV_valueChanged(int value);
    void on_checkBox_Interpolation_clicked(bool checked);
    void on_checkBox_followChanges_clicked(bool checked);
    void on_button_update_clicked();
    void on_button_SavePlotImage_clicked();
    void on_button_SavePlotAsXY_clicked();
    void on_button_Close_clicked();

private:
    void fitWindowToScreen();
    // The bottom axis follows the main plot's s range only when the settings ask for it.
    void followXIntervalIfAsked();
    void replaceCurvePoints();

    Ui::Deviation* ui;
    QwtPlotGrid* grid;
    QColor dotColour;
    QBrush dotBrush;
    QPen dotPen;
    QSize dotSize;
    QwtSymbol* dotSymbol; // owned by deviationsCurve
    QwtPlotCurve* deviationsCurve;
    QColor lineColour;
    QPen linePen;
    QwtPlotCurve* interpolationCurve;
    bool closeAllowed = false;

    DataCalculations* calculations;
    DataStorage* storage;
    SettingsStorage* settings;

    // The scrolled widgets with their places in the form, which scrolling offsets.
    QVector<QPair<QWidget*, QPoint>> formPositions;
};

#endif
