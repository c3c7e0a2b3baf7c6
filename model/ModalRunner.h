#ifndef MODALRUNNER_H
#define MODALRUNNER_H

#include <functional>

class QDialog;

// Every modal box and dialog of the program is run through here, so that a
// test can answer it in place of a person: the handler gets the dialog, may
// fill it in (a file name, a text) and returns what exec would have returned.
class ModalRunner
{
public:
    using Handler = std::function<int(QDialog*)>;

    static int exec(QDialog* dialog);
    // An empty handler restores the real exec.
    static void setHandler(Handler handler);

private:
    static Handler& handler();
};

#endif
