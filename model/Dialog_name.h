#ifndef DIALOG_NAME_H
#define DIALOG_NAME_H

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal prompt for one line of text (a sequence, step or template name, a
// fit condition). Its only way out is OK, so the caller always gets a text.
class Dialog_name : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_name(QString prompt = QString(), QString initialName = QString(), QWidget* parent = nullptr);
    ~Dialog_name() override;

    QString getName();

private slots:
    void on_button_OK_clicked();
    void on_edit_Name_returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Widgets
    {
        QLabel* label_title;
        QPushButton* button_OK;
        QLineEdit* edit_Name;
    };
    Widgets* ui;
    bool closeAllowed;
};

#endif
