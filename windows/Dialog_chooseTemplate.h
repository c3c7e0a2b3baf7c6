#ifndef DIALOG_CHOOSETEMPLATE_H
#define DIALOG_CHOOSETEMPLATE_H

#include "DataStorage.h"

#include <QDialog>
#include <QPointF>
#include <QString>
#include <QVector>

class DataCalculations;
class ParameterFileAccess;
class ParameterSet;
class QBrush;
class QColor;
class QLabel;
class QPen;
class QSize;
class QwtPlot;
class QwtPlotCurve;
class QwtSymbol;
class SettingsStorage;

namespace Ui {
class Dialog_chooseTemplate;
}

// The modal chooser in which the scientist compares the measured curve with the
// eight shipped templates and picks one or none. The measured points sit in the
// middle of a 3 × 3 grid of small plots, the templates' model curves around
// them. The choice is left in DataStorage::chosenTemplate (0 for none);
// applying it is the opener's business.
class Dialog_chooseTemplate : public QDialog
{
    Q_OBJECT

public:
    // measuredCurve: the measured points shown in the middle (s in 1/Å, log10
    // intensity), not owned; it also gives the s range of the template curves.
    Dialog_chooseTemplate(DataCalculations* calculations, DataStorage* storage, SettingsStorage* settings,
                          ParameterFileAccess* parameterFiles, QVector<QPointF>* measuredCurve,
                          QWidget* parent = nullptr);
    ~Dialog_chooseTemplate() override;

    // The path of template number (1 to 8) below the application folder.
    static QString templatePath(const QString& appDir, int number);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_button_chooseTemplate_clicked();
    void on_button_chooseNoTemplate_clicked();
    void on_button_calculateTemplates_clicked();

private:
    // One template as read from its file: its table over the default values,
    // its two fit options and its name.
    struct Template
    {
        ParameterSet* parameters = nullptr; // owned by the caller of readTemplateFile
        bool useA = false;
        bool useGradient = false;
        QString name;
    };

    Template readTemplateFile(int number);
    // True when the stored curve of template number was read into the document,
    // cut to the measured range; mismatching says whether it was computed for
    // other measurement parameters than the current ones.
    bool readStoredCurve(int number, const Template& entry, bool* mismatching);
    // Computes the curves of the given templates (numbers 1 to 8) over the
    // measured range, on several threads: each curve is independent of the others.
    void computeCurves(const QVector<int>& numbers, const QVector<Template>& entries);
    void showCurve(int number);
    // Asks whether to compute the listed templates' curves anew; Yes does it.
    void warnAboutMismatches(const QVector<int>& numbers);

    Ui::Dialog_chooseTemplate* ui;
    DataCalculations* calculations;
    DataStorage* storage;
    SettingsStorage* settings;
    ParameterFileAccess* parameterFiles;
    QVector<QPointF>* measuredCurve;
    QColor* dataColor;
    QBrush* dataBrush;
    QSize* dataSymbolSize;
    QPen* dataPen;
    QwtSymbol* dataSymbol; // owned by dataCurve
    QwtPlotCurve* dataCurve;
    QColor* templateColor;
    QPen* templatePen;
    QwtPlotCurve* templatePlotCurves[DataStorage::TemplateCount];
    QwtPlot* templatePlots[DataStorage::TemplateCount];
    QLabel* templateLabels[DataStorage::TemplateCount];
    bool closeAllowed;
};

#endif
