#ifndef AUTOFITSETTINGS_H
#define AUTOFITSETTINGS_H

#include "AutoFitRow.h"
#include "KernelSession.h"

#include <QMainWindow>
#include <QString>

#include <vector>

class AutoFitSequence;
class AutoFitStep;
class DataStorage;
class ParameterFileAccess;
class ParameterSet;
class ParameterSetAutoFit;
class QBrush;
class QListWidgetItem;
class SettingsStorage;

namespace Ui {
class AutoFitSettings;
}

// The window in which the user prepares and runs automatic fits: 18 parameter
// rows (free or fixed, bounds, start or fitted value), the named fitting
// sequences with their steps and extra conditions, and the buttons that run the
// kernel and show or take over the results. It works on the document's working
// values (DataStorage::autoFitValues), which it creates and destroys.
//
// It tells its owner what happened through signals and knows nothing of the
// main window. The owner destroys it after closed(), with deleteLater: the
// signal may come from inside one of this window's own handlers.
//
// The handlers are split by concern: AutoFitSettings.cpp (construction, closing,
// scrolling), AutoFitSettingsRows.cpp (free flags, values, bounds),
// AutoFitSettingsSequences.cpp, AutoFitSettingsSteps.cpp (steps and conditions)
// and AutoFitSettingsRuns.cpp (running fits, showing and taking over results).
class AutoFitSettings : public QMainWindow
{
    Q_OBJECT

public:
    AutoFitSettings(DataStorage* storage, SettingsStorage* settings, ParameterFileAccess* parameterFiles,
                    QWidget* parent = nullptr);
    ~AutoFitSettings() override;

    // Rewrites the 18 value fields from the working values, then their highlights.
    void updateValueFields();
    // True when a listed sequence already answers to this name: the same file, or
    // a name that cleans to the same file name apart from letter case.
    bool sequenceExists(const QString& name) const;
    // Offers to save the current sequence when it was changed and a sequence is selected.
    void askSaveSequence();
    // The name of the built-in sequence, the same in both editions; the window
    // chooses it at opening when it is listed.
    static constexpr const char* defaultSequenceName = "Standard / default";

    // Replaces the current sequence by the default sequence of the main table.
    void createDefaultSequence();
    // "Standard / default": one step that frees every parameter within the
    // table's slider bounds. The program's own files build on it too.
    static void fillDefaultSequence(AutoFitSequence* target, const ParameterSet& table);
    // The file of a sequence of this name in the sequence folder.
    QString sequencePath(const QString& name) const;
    // The name with the characters that file systems refuse replaced by "_", and
    // runs of "_" made one.
    static QString cleanedSequenceName(QString name);
    // Whether a condition can go into a kernel command as it stands: exactly one
    // relation of the kernel language (or relations joined by "&&"), judged by the
    // kernel's own lexer and parser. Such a text cannot end the command's constraint
    // list and start another. When not, *reason (if given) says where and why.
    static bool isSafeCondition(const QString& condition, QString* reason = nullptr);
    // Whether a condition names the variable of the fit commands, the curve's s.
    static bool namesCurveVariable(const QString& condition);
    // Whether a name of the kernel-symbol list is one symbol of the kernel language.
    static bool isKernelSymbol(const QString& name);

    Ui::AutoFitSettings* form() const { return ui; }
    const std::vector<AutoFitRow>& parameterRows() const { return rows; }
    AutoFitSequence* currentSequence() const { return sequence; }

    // How long a run waits for one answer of the kernel; tests shorten it.
    int kernelAnswerTimeoutMs = KernelSession::defaultAnswerTimeoutMs;

signals:
    // The fitted values are shown as the model curve (true), or no longer (false).
    void resultsShown(bool shown);
    // The fitted values are in the main parameter table; the owner closes this window.
    void resultsTakenOver();
    // The window has closed; the owner destroys it once control returns to the event loop.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_scrollBarControls_valueChanged(int value);

    // Running fits and using the results.
    void on_buttonTakeOverResults_clicked();
    void on_buttonDisplayResults_clicked(bool checked);
    void on_buttonTakeOverValues_clicked();
    void on_buttonDoAutoFit_clicked();
    void on_buttonExecuteAutoFitStep_clicked();

    // Fitting sequences.
    void on_comboBox_AutoFitSequences_currentIndexChanged(int index);
    void on_buttonAddAutoFitSequence_clicked();
    void on_buttonSaveAutoFitSequence_clicked();
    void on_buttonRenameAutoFitSequence_clicked();
    void on_buttonDeleteAutoFitSequence_clicked();

    // Steps and additional conditions.
    void on_listWidget_AutoFitSteps_currentRowChanged(int currentRow);
    void on_buttonMoveAutoFitStepUp_clicked();
    void on_buttonMoveAutoFitStepDown_clicked();
    void on_buttonAddAutoFitStep_clicked();
    void on_buttonRenameAutoFitStep_clicked();
    void on_buttonDeleteAutoFitStep_clicked();
    void on_buttonDisableAutoFitStep_clicked();
    void on_buttonAddAdditonalCondition_clicked();
    void on_buttonChangeAdditonalCondition_clicked();
    void on_buttonDeleteAdditonalCondition_clicked();

private:
    // Row handlers, one set for all 18 rows, connected per row in code.
    void connectParameterRows();
    void takeOverRowValue(AutoFitRow& row);
    void setRowFree(AutoFitRow& row, bool checked);
    void editRowBound(AutoFitRow& row, bool upper);
    // Yellow while the row is free and its value lies outside a bound that is on.
    void highlightRow(AutoFitRow& row);
    void showStepInRow(AutoFitRow& row, const AutoFitStep& step);

    // The step at the current row of the step list; null when there is none.
    AutoFitStep* shownStep();
    // Makes a row of the step list current and shows its step, also when it was current.
    void selectStep(int row);
    QListWidgetItem* newListItem(const QString& text) const;
    // Fills the sequence list from the sequence folder, with no handler running.
    void listStoredSequences();
    void setSequenceButtonsEnabled(bool enabled);
    QString promptName(const QString& prompt, const QString& initial) const;

    // stepNumber 0 runs every enabled step, n >= 1 step n alone.
    void runFits(int stepNumber);
    // A message when the steps to run cannot go to the kernel; empty when they can.
    QString refusalBeforeRun(int stepNumber) const;
    // The free parameters of step stepNumber (1-based) whose start value lay outside
    // the step's bounds and went to the kernel on the nearer bound, a line each, under
    // a heading; empty when there are none.
    QString startValuesMovedOntoBounds(int stepNumber, bool useGradient) const;
    void dropResultsCopy();
    // No results to show or take over any more; a shown result is switched off.
    void withdrawResults();

    Ui::AutoFitSettings* ui;
    DataStorage* storage;
    SettingsStorage* settings;
    ParameterFileAccess* parameterFiles;
    QBrush* greenBrush;
    QBrush* redBrush;
    AutoFitSequence* sequence;
    std::vector<AutoFitRow> rows; // in FitParameter order
    bool closing = false;
    // The working values and the results copy this window made. A closed window
    // waits for its deferred destruction while a new one may already have put its
    // own sets into the document: the destructor frees only these.
    ParameterSetAutoFit* ownValues = nullptr;
    ParameterSet* resultsCopy = nullptr;

public:
    // State the handlers share, open to the tests.
    qint16 freeParameterCount = 0;
    qint16 enabledStepCount = 0;
    bool resultsAvailable = false;
    bool sequenceModified = false;
};

#endif
