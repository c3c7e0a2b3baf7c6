#ifndef SETTINGSSTORAGE_H
#define SETTINGSSTORAGE_H

#include <QObject>
#include <QString>

class INIFileAccess;
class ProgramSettingsSet;
class QSize;
class QWidget;

// Owner of the program settings and of the state flags the windows share.
// The windows read and write the fields directly.
class SettingsStorage : public QObject
{
    Q_OBJECT

public:
    SettingsStorage(QString appDir, QWidget* dialogParent, QObject* parent = nullptr);
    ~SettingsStorage() override;

    bool loadSettings();
    bool saveSettings();

    QString appDir;
    ProgramSettingsSet* programSettings; // owned, never null
    bool drawData = false;
    bool drawFit = false;
    bool drawDev = false;
    bool modified = false;
    int scrollBarControls = 0;
    QSize* mainWindowSize = nullptr; // not owned: the main window sets and deletes it
    int visibleSliders = 0;
    bool checkParameterInput = false;
    bool reCheck_buttonShowDeviation = false;
    bool reCheck_optA = false;
    bool reCheck_optIntensity = false;
    QSize* deviationSize = nullptr; // not owned: set by the deviation window
    QWidget* dialogParent;          // not owned
    INIFileAccess* iniFileAccess;   // owned, never null
};

#endif
