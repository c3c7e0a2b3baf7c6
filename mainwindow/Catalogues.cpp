/*
 * Lists the catalogue files of the two editions and installs them into the application in list
 * order. That order matters because of Qt's last-installed-first lookup described in the header.
 */
#include "Catalogues.h"

#include <QCoreApplication>
#include <QTranslator>

QStringList Catalogues::germanEdition()
{
    return {"/translation/qt_de",
            "/translation/qt_help_de",
            "/translation/qtbase_de",
            "/translation/qtconnectivity_de",
            "/translation/qtdeclarative_de",
            "/translation/qtlocation_de",
            "/translation/qtmultimedia_de",
            "/translation/qtquick1_de",
            "/translation/qtquickcontrols_de",
            "/translation/qtscript_de",
            "/translation/qtserialport_de",
            "/translation/qtwebengine_de",
            "/translation/qtwebsockets_de",
            "/translation/qtxmlpatterns_de",
            "/translation/Brantol_de"};
}

QStringList Catalogues::englishEdition()
{
    return {"/translation/Brantol_en"};
}

QStringList Catalogues::install(QCoreApplication* application, const QStringList& suffixes,
                                const QString& appDir)
{
    QStringList installed;
    for (const QString& suffix : suffixes) {
        // Owned by the application object; one that does not load stays unused until the end.
        auto* translator = new QTranslator(application);
        // The path is appDir followed by the suffix; QTranslator::load also tries the name with
        // ".qm" added when the plain name is not found.
        if (translator->load(appDir + suffix)) {
            QCoreApplication::installTranslator(translator);
            // Only installed suffixes are returned, so a caller can compare the result with its
            // list to see which catalogues were missing.
            installed << suffix;
        }
    }
    return installed;
}
