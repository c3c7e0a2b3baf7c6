#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTextStream(stderr) << "Brantol: the scattering model is built; the main window is not there yet.\n";
    return 0;
}
