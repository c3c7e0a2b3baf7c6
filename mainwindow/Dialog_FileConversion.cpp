/*
 * Shows the format choice and records it only when OK is pressed. Escape, Enter and the window's
 * close button are all refused until then.
 */
#include "Dialog_FileConversion.h"

#include "ui_Dialog_FileConversion.h"

#include <QCloseEvent>
#include <QKeyEvent>

Dialog_FileConversion::Dialog_FileConversion(QWidget* parent) : QDialog(parent), ui(new Ui::Dialog_FileConversion)
{
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlags(Qt::CustomizeWindowHint);
    setFocus();
    // closeAllowed stays false until OK is pressed, and closeEvent refuses every close before
    // that.
    closeAllowed = false;
}

Dialog_FileConversion::~Dialog_FileConversion()
{
    delete ui;
}

void Dialog_FileConversion::on_button_OK_clicked()
{
    ui->comboBox_XFormat->setEnabled(false);
    ui->comboBox_YFormat->setEnabled(false);
    const int x = ui->comboBox_XFormat->currentIndex();
    const int y = ui->comboBox_YFormat->currentIndex();
    // An index outside the known formats keeps the previous value, 0 by default; x has three
    // choices (0 to 2) and y has two.
    if (x >= 0 && x <= 2)
        xFormat = x;
    if (y >= 0 && y <= 1)
        yFormat = y;
    // This is set before close() because closeEvent checks it.
    closeAllowed = true;
    close();
}

void Dialog_FileConversion::keyPressEvent(QKeyEvent* event)
{
    // Neither Escape nor Enter may end the dialog: the formats must be chosen with OK.
    event->accept();
}

void Dialog_FileConversion::closeEvent(QCloseEvent* event)
{
    if (closeAllowed)
        event->accept();
    else
        event->ignore();
}
