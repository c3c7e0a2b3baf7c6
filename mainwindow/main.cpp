#include "Catalogues.h"
#include "MainWindow.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Message boxes carry no title of their own: the window system then shows
    // the application's name, which is the program's, not the executable's
    // ("brantol_en"); it is the display name as well. Setting a display name of
    // its own would make Qt append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Brantol"));
#ifndef Q_OS_WIN
    // The form's fixed geometry was laid out for the 8-point dialog font of
    // Windows; the larger default font of other desktops would clip its texts.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
#endif

    // The two editions are one program built twice; only this list differs.
#ifdef BRANTOL_ENGLISH_EDITION
    const QStringList catalogues = Catalogues::englishEdition();
#else
    const QStringList catalogues = Catalogues::germanEdition();
#endif
    Catalogues::install(&application, catalogues, QCoreApplication::applicationDirPath());

    MainWindow window;
    window.show();
    return application.exec();
}
