#include "Catalogues.h"
#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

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
