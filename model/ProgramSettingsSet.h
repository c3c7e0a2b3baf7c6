#ifndef PROGRAMSETTINGSSET_H
#define PROGRAMSETTINGSSET_H

#include <QObject>
#include <QString>

class QWidget;

// The 11 program settings of the settings file, each as current value and default.
class ProgramSettingsSet : public QObject
{
    Q_OBJECT

public:
    explicit ProgramSettingsSet(QWidget* dialogParent, QObject* parent = nullptr);
    ~ProgramSettingsSet() override;

    QString defaultDefaultDir() const { return defaultDirDefault; }
    bool defaultDisplayFullPath() const { return displayFullPathDefault; }
    bool defaultAdjustAxisIntervals() const { return adjustAxisIntervalsDefault; }
    quint16 defaultThicknessOfCurveDots() const { return thicknessOfCurveDotsDefault; }
    quint16 defaultThicknessOfCurveLines() const { return thicknessOfCurveLinesDefault; }
    int defaultElementInFront() const { return elementInFrontDefault; }
    bool defaultEnableChooseTemplate() const { return enableChooseTemplateDefault; }
    bool defaultCalcTemplates() const { return calcTemplatesDefault; }
    QString defaultKernelPath() const { return kernelPathDefault; }

    // The thicknesses of dots and lines, in pixels, that the settings dialog
    // offers. A damaged settings file may hold any number, and a dot 65535
    // pixels wide takes minutes to draw, so the file is read into this range.
    static constexpr int thinnestCurve = 1;
    static constexpr int thickestCurve = 10;

    bool simpleMode;
    bool autoUpdateFit;
    QString defaultDir;
    bool displayFullPath;
    bool adjustAxisIntervals;
    quint16 thicknessOfCurveDots;
    quint16 thicknessOfCurveLines;
    int elementInFront; // 0 dots in front, 1 lines in front
    bool enableChooseTemplate;
    bool calcTemplates;
    QString kernelPath;

    QWidget* dialogParent;

private:
    const bool simpleModeDefault = false;
    const bool autoUpdateFitDefault = true;
    const QString defaultDirDefault;
    const bool displayFullPathDefault = false;
    const bool adjustAxisIntervalsDefault = true;
    const quint16 thicknessOfCurveDotsDefault = 4;
    const quint16 thicknessOfCurveLinesDefault = 2;
    const int elementInFrontDefault = 1;
    const bool enableChooseTemplateDefault = false;
    const bool calcTemplatesDefault = false;
    const QString kernelPathDefault;
};

#endif
