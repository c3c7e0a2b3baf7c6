// Lays out the settings file an installed program finds before its first
// start: every setting at its default, the defaults of the folder this tool
// runs in (the application folder, where the kernel also lives). An existing
// settings file is the user's and is left as it is.
//
//   default_settings <application folder>

#include "INIFileAccess.h"
#include "ProgramSettingsSet.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: default_settings <application folder>\n");
        return 2;
    }
    const QString appDir = arguments.at(1);
    if (QFileInfo::exists(INIFileAccess::settingsFilePath(appDir)))
        return 0;
    const ProgramSettingsSet defaults(nullptr);
    if (!INIFileAccess(nullptr).saveSettings(appDir, defaults)) {
        std::fprintf(stderr, "default_settings: cannot write %s\n",
                     qPrintable(INIFileAccess::settingsFilePath(appDir)));
        return 1;
    }
    return 0;
}
