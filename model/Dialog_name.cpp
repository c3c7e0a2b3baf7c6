/*
 * Builds a fixed-size modal one-line text prompt in code, keeping its label, edit and button in a
 * Widgets struct owned through ui. OK and Return in the edit set closeAllowed and close the
 * dialog. closeEvent refuses every close while that flag is false, and keyPressEvent swallows keys
 * that reach the dialog, so Escape and the title bar do not end it. getName reads the edit's text
 * afterwards.
 */
#include "Dialog_name.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Dialog_name::Dialog_name(QString prompt, QString initialName, QWidget* parent)
    : QDialog(parent), ui(new Widgets), closeAllowed(false)
{
    if (objectName().isEmpty())
        setObjectName("Dialog_name");
    resize(300, 100);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setWindowIcon(QIcon(":/icons/Icon_small.ico"));
    setModal(true);
    setWindowTitle(tr("Brantol - Ostemira"));

    ui->label_title = new QLabel(this);
    ui->label_title->setObjectName("label_title");
    ui->label_title->setGeometry(0, 0, 300, 20);
    ui->label_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont labelFont = ui->label_title->font();
    labelFont.setPointSize(9);
    ui->label_title->setFont(labelFont);
    ui->label_title->setStyleSheet("background-color: rgb(255, 255, 0);");
    ui->label_title->setFrameShape(QFrame::NoFrame);
    ui->label_title->setAlignment(Qt::AlignCenter);
    ui->label_title->setText(tr("Name der/des ? eingeben"));

    ui->edit_Name = new QLineEdit(this);
    ui->edit_Name->setObjectName("edit_Name");
    ui->edit_Name->setGeometry(10, 30, 280, 25);

    ui->button_OK = new QPushButton(this);
    ui->button_OK->setObjectName("button_OK");
    ui->button_OK->setGeometry(10, 65, 280, 25);
    ui->button_OK->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->button_OK->setText(tr("OK"));

    setTabOrder(ui->edit_Name, ui->button_OK);
    // Connects on_button_OK_clicked and on_edit_Name_returnPressed by the object names set above;
    // renaming either a widget or a slot drops that connection.
    QMetaObject::connectSlotsByName(this);

    // Locks the size at the 300 × 100 set by resize.
    setFixedSize(geometry().size());
    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlags(Qt::CustomizeWindowHint);
    setFocus();
    closeAllowed = false;

    // The default title and an empty edit stay when prompt or initialName is empty.
    if (!prompt.isEmpty())
        ui->label_title->setText(prompt);
    if (!initialName.isEmpty())
        ui->edit_Name->setText(initialName);
    setFocus(Qt::OtherFocusReason);
    // Focus ends in the edit so the name can be typed at once.
    ui->edit_Name->setFocus(Qt::OtherFocusReason);
}

Dialog_name::~Dialog_name()
{
    // Only the struct is deleted here; the widgets are Qt children of the dialog and are destroyed
    // with it.
    delete ui;
}

QString Dialog_name::getName()
{
    return ui->edit_Name->text();
}

void Dialog_name::on_button_OK_clicked()
{
    // Set before close() because closeEvent accepts only while the flag is true.
    closeAllowed = true;
    close();
}

void Dialog_name::on_edit_Name_returnPressed()
{
    // Return in the edit ends the prompt exactly as OK does.
    on_button_OK_clicked();
}

void Dialog_name::keyPressEvent(QKeyEvent* event)
{
    // Escape and Enter must not end the prompt: only OK does.
    event->accept();
}

void Dialog_name::closeEvent(QCloseEvent* event)
{
    // Every close request made before OK, such as one from the title bar, is refused here.
    if (closeAllowed)
        event->accept();
    else
        event->ignore();
}
