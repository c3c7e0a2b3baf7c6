/*
 * Sends each dialog to the installed handler, or to the dialog's own exec when no handler is set.
 */
#include "ModalRunner.h"

#include <QDialog>

int ModalRunner::exec(QDialog* dialog)
{
    if (handler())
        return handler()(dialog);
    return dialog->exec();
}

void ModalRunner::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

ModalRunner::Handler& ModalRunner::handler()
{
    static Handler current;
    return current;
}
