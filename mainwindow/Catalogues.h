#ifndef CATALOGUES_H
#define CATALOGUES_H

#include <QStringList>

class QCoreApplication;

// The translation catalogues each edition installs at start, looked up in the
// folder "translation" beside the executable. Qt consults the translator
// installed last first, so the program's own catalogue comes last.
class Catalogues
{
public:
    // The 14 Qt catalogues, then "Brantol_de".
    static QStringList germanEdition();
    // Only "Brantol_en": Qt's own texts stay in its built-in English.
    static QStringList englishEdition();

    // Loads each catalogue appDir + suffix in order and installs those that load;
    // a missing one is passed over without a word. Returns the suffixes installed.
    static QStringList install(QCoreApplication* application, const QStringList& suffixes,
                               const QString& appDir);
};

#endif
