// Writes the shipped templates: make_templates <application folder> <output folder>
// The application folder is the one whose data folder holds the parameter names
// and default values (build/bin); the output folder is data/templates of the sources.

#include "ShippedTemplates.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application folder> <output folder>\n", argv[0]);
        return 2;
    }
    QString error;
    if (!ShippedTemplates::write(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
