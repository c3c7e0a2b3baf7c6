/*
 * Creates and owns the settings loader and program settings set; loading and saving hand that set,
 * with the application directory, to the loader, and the constructor starts every shared flag off.
 */
#include "SettingsStorage.h"

#include "INIFileAccess.h"
#include "ProgramSettingsSet.h"

SettingsStorage::SettingsStorage(QString appDir, QWidget* dialogParent, QObject* parent)
    : QObject(parent), dialogParent(dialogParent)
{
    iniFileAccess = new INIFileAccess(dialogParent, nullptr);
    programSettings = new ProgramSettingsSet(dialogParent, nullptr);
    drawData = false;
    drawFit = false;
    drawDev = false;
    modified = false;
    this->appDir = appDir;
    scrollBarControls = 0;
}

SettingsStorage::~SettingsStorage()
{
    delete programSettings;
    delete iniFileAccess;
}

bool SettingsStorage::loadSettings()
{
    // Fills the owned set in place and passes on the loader's result.
    return iniFileAccess->loadSettings(appDir, *programSettings);
}

bool SettingsStorage::saveSettings()
{
    return iniFileAccess->saveSettings(appDir, *programSettings);
}
