#ifndef DIALOG_PREFERENCES_H
#define DIALOG_PREFERENCES_H

#include <QBrush>
#include <QColor>
#include <QDialog>
#include <QPen>
#include <QPointF>
#include <QSize>
#include <QVector>

class ProgramSettingsSet;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtSymbol;

namespace Ui {
class Dialog_Preferences;
}

// The modal dialog "Einstellungen": nine of the eleven program settings
// (simple mode and automatic recomputation are switched in the main window's
// menu), with a preview of dot size, line width and drawing order. Edits stay
// in the widgets until OK writes them into the record it was given; Cancel
// writes nothing. The result of exec says which of the two closed it.
class Dialog_Preferences : public QDialog
{
    Q_OBJECT

public:
    Dialog_Preferences(ProgramSettingsSet* settings, QWidget* parent = nullptr);
    ~Dialog_Preferences() override;

    // The texts a path field keeps: a start folder must name something that
    // exists, a kernel an executable file (a folder would fail every fit run).
    static bool isAcceptableDefaultDir(const QString& text);
    static bool isAcceptableKernelPath(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_edit_defaultDir_editingFinished();
    void on_edit_kernelPath_editingFinished();
    void on_button_choseDefaultDir_clicked();
    void on_button_choseKernelPath_clicked();
    void on_spinBox_thicknessOfCurveDots_valueChanged(int value);
    void on_spinBox_thicknessOfCurveLines_valueChanged(int value);
    void on_button_swapColors_clicked();
    void on_comboBox_elementInFront_currentIndexChanged(int index);
    void on_button_OK_clicked();
    void on_button_Cancel_clicked();
    void on_button_defaultValues_clicked();

private:
    // Fills the widgets from one set of nine values: the record's or its defaults.
    void showValues(const QString& defaultDir, bool displayFullPath, bool adjustAxisIntervals, int dots,
                    int lines, int elementInFront, bool enableChooseTemplate, bool calcTemplates,
                    const QString& kernelPath);
    void showSettings();
    void arrangePreviewCurves(int elementInFront);
    void setDotsColor(const QColor& color);
    void setLineColor(const QColor& color, int width);

    Ui::Dialog_Preferences* ui;
    bool closeAllowed;
    ProgramSettingsSet* settings; // not owned
    QVector<QPointF> dotsPoints;
    QVector<QPointF> linePoints;
    QColor dotsColor;
    QBrush dotsBrush;
    QPen dotsPen;
    QSize dotsSize;
    QwtSymbol* dotsSymbol; // owned by dotsCurve
    QwtPlotCurve* dotsCurve;
    QColor lineColor;
    QPen linePen;
    QwtPlotCurve* lineCurve;
    QwtPlotGrid* grid;
};

#endif
