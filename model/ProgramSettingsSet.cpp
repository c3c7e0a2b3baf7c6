/*
 * Gives every setting its default at construction; the folder and kernel defaults depend on the
 * platform and are computed rather than fixed.
 */
#include "ProgramSettingsSet.h"

#include <QCoreApplication>
#include <QDir>

namespace
{
// Root of drive C on Windows, else the home folder with a trailing slash.
QString startFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return QDir::homePath() + '/';
#endif
}

QString kernelExecutable()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Program Files/Mathematica/math.exe");
#else
    // Our own kernel, installed beside the program.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/brantolkernel");
#endif
}
} // namespace

// The two computed defaults are const, so they are set in the initialiser list before the body
// copies every default into its setting.
ProgramSettingsSet::ProgramSettingsSet(QWidget* dialogParent, QObject* parent)
    : QObject(parent), dialogParent(dialogParent), defaultDirDefault(startFolder()),
      kernelPathDefault(kernelExecutable())
{
    simpleMode = simpleModeDefault;
    autoUpdateFit = autoUpdateFitDefault;
    defaultDir = defaultDirDefault;
    displayFullPath = displayFullPathDefault;
    adjustAxisIntervals = adjustAxisIntervalsDefault;
    thicknessOfCurveDots = thicknessOfCurveDotsDefault;
    thicknessOfCurveLines = thicknessOfCurveLinesDefault;
    elementInFront = elementInFrontDefault;
    enableChooseTemplate = enableChooseTemplateDefault;
    calcTemplates = calcTemplatesDefault;
    kernelPath = kernelPathDefault;
}

ProgramSettingsSet::~ProgramSettingsSet() = default;
