#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "ParameterRow.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <vector>

class AutoFitSettings;
class DataCalculations;
class DataStorage;
class Deviation;
class ParameterFileAccess;
class QBrush;
class QCheckBox;
class QColor;
class QPen;
class QSize;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtSymbol;
class SettingsStorage;
class ScreenFit;

namespace Ui {
class MainWindow;
}

// Brantol's main window and the owner of everything the program works on:
// the document, the settings owner, the curve calculations, the plot curves
// and the deviation window. Every change that the curves depend on ends in
// updateFit, which recomputes and replots.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // appDir: the folder whose "data" and "settings_einstellungen" the program
    // uses; empty means the folder of the executable.
    explicit MainWindow(QWidget* parent = nullptr, QString appDir = QString());
    ~MainWindow() override;

    // Recomputes what is shown and replots; updateDeviation also brings a
    // following deviation window up to date.
    void updateFit(bool updateDeviation);
    void restyleAndReattachCurves();
    void updateDeviationState();
    void applyModeSettings(bool init);
    void updateControlsFromState(bool init);
    void updateAllParameterControls();
    // Reads the shipped default values into the main table twice, refreshing the
    // rows after each read; false when they cannot be read.
    bool readDefaultParameterValues();
    void fillWavelengthComboBox(int index);
    void updateWindowTitle();
    void updateCorrectionOptionsEnabled();
    // False when the user cancelled and the caller must stop.
    bool askSaveCurrentFit();
    void fitWindowToScreen();
    // Lays the window out as the given fit says; fitWindowToScreen measures and calls it.
    void applyScreenFit(const ScreenFit& fit, QPoint screenOrigin);

    // Connected to the deviation window's closed().
    void onDeviationWindowClosed();

    // The automatic-fitting window (MainWindowAutoFit.cpp). Connected to its
    // resultsShown(bool), resultsTakenOver() and closed().
    void displayAutoFitResults(bool display);
    void takeOverAutoFitResults();
    void onAutoFitSettingsClosed();
    AutoFitSettings* autoFit() const { return autoFitSettings; }

private slots:
    void on_buttonAutoFit_clicked();

private:
    // Closed automatic-fitting windows until their deferred destruction has run;
    // a new window may be opened and closed again before that.
    QList<QPointer<AutoFitSettings>> closedAutoFitSettings;

public:
    // Exposed to the tests and to the windows that work with the main window.
    Ui::MainWindow* form() const { return ui; }
    DataStorage* document() const { return dataStorage; }
    SettingsStorage* settings() const { return settingsStorage; }
    Deviation* deviation() const { return deviationWindow; }
    QwtPlotCurve* dataCurve() const { return dataPlotCurve; }
    QwtPlotCurve* fitCurve() const { return fitPlotCurve; }
    const std::vector<ParameterRow>& parameterRows() const { return rows; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_action_Close_triggered();
    void on_scrollBarH_valueChanged(int value);
    void on_scrollBarV_valueChanged(int value);
    void on_buttonDrawData_clicked(bool on);
    void on_buttonDrawFit_clicked(bool on);
    void on_buttonDrawAll_clicked(bool on);
    void on_buttonUpdateFit_clicked();
    void on_buttonShowDeviation_clicked(bool checked);
    void on_checkBox_Autoscale_clicked(bool on);
    void on_spinBoxThinningFactor_valueChanged(int value);
    void on_action_simpleMode_triggered(bool on);
    void on_action_autoUpdateFit_triggered(bool on);
    void on_action_Settings_triggered();

private:
    // One recomputation whatever the automatic-recomputation setting says;
    // the setting in force before is put back afterwards.
    void updateFitForced(bool updateDeviation);
    // The wavelength of the box's current text, or a fall-back with a message.
    void takeWavelengthFromComboBox();
    void showAutoscaledYRange();
    QString loadButtonText() const;

    // Parameter rows, measurement settings, loading, fit files, wavelengths, exports
public:
    // Connects the 24 rows' widgets to the one set of row handlers below.
    void connectParameterRows();
    // The delete button is usable while more than one wavelength is listed.
    void updateDeleteWavelengthEnabled();

private slots:
    void on_scrollBarControls_valueChanged(int value);
    void on_checkBox_optQ_clicked(bool on);
    void on_checkBox_optA_clicked(bool on);
    void on_checkBox_optGradient_clicked(bool on);
    void on_checkBox_optCorrAutoColl_clicked(bool on);
    void on_checkBox_optPosition_clicked(bool on);
    void on_checkBox_optIntensity_clicked(bool on);
    void on_comboBox_Position_currentIndexChanged(int index);
    void on_comboBox_Intensity_currentIndexChanged(int index);
    void on_r_editingFinished();
    void on_d_editingFinished();
    void on_b_editingFinished();
    void on_divergenceAngle_editingFinished();
    void on_irradiatedLength_editingFinished();
    void on_plot_minX_editingFinished();
    void on_plot_maxX_editingFinished();
    void on_plot_minY_editingFinished();
    void on_plot_maxY_editingFinished();
    void on_buttonLoad_clicked();
    void on_action_New_triggered();
    void on_action_Open_triggered();
    void on_action_Save_triggered();
    void on_action_SaveAs_triggered();
    void on_action_SaveAsTemplate_triggered();
    void on_comboBox_Wavelengths_editTextChanged(const QString& text);
    void on_buttonInsertWavelength_clicked();
    void on_buttonSaveWavelength_clicked();
    void on_buttonDeleteWavelength_clicked();
    void on_buttonSavePlotImage_clicked();
    void on_buttonSavePlotDataXY_clicked();
    void on_buttonSavePlotFitXY_clicked();
    void on_buttonOutputPars_clicked();

private:
    // Row handlers, one for all 24 rows.
    void editRowValue(ParameterRow& row);
    void editRowBound(ParameterRow& row, int component);
    void editRowStep(ParameterRow& row, int component);
    void stepRow(ParameterRow& row, int direction);
    void storeRowPosition(ParameterRow& row, int position);
    // Settings of the measurement and the options.
    void optionChanged();
    void setExclusiveOption(bool on, bool& option, bool& reCheckOption, QCheckBox* otherBox,
                            bool& otherOption, bool& reCheckOther);
    void editGeometryField(QLineEdit* field, double& stored, int decimals, bool (*accepts)(double));
    // The typed plot limit, rounded; false when it is no number or equals the stored one.
    bool readPlotLimit(QLineEdit* field, int decimals, double stored, double& v);
    void applyManualYRange();
    // Loading a fit's measured file again; false when it could not be read.
    bool reloadMeasurementOfOpenedFit();
    void selectWavelengthOfOpenedFit();
    void exportCurve(int kind, bool shown, const QString& notShown, const QString& failed);

    // Templates
public:
    // Offers the eight templates and applies the one chosen.
    void chooseTemplate();
    // Applies template number 1 to 8. A file that cannot be read is reported and
    // leaves the fit as it was.
    void applyTemplate(short number);

private slots:
    void on_action_ChooseTemplate_triggered();
    void on_action_ValuesBackToTemplate_triggered();

private:
    Ui::MainWindow* ui;
    DataStorage* dataStorage;
    SettingsStorage* settingsStorage;
    DataCalculations* dataCalculations;
    ParameterFileAccess* parameterFileAccess;
    Deviation* deviationWindow;
    AutoFitSettings* autoFitSettings;
    QwtPlotGrid* grid;
    QColor* dataColor;
    QBrush* dataBrush;
    QPen* dataPen;
    QSize* dataSymbolSize;
    QwtSymbol* dataSymbol;
    QwtPlotCurve* dataPlotCurve;
    QColor* fitColor;
    QPen* fitPen;
    QwtPlotCurve* fitPlotCurve;

    std::vector<ParameterRow> rows; // in ModelParameter order
};

#endif
