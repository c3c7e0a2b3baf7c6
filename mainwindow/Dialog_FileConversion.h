#ifndef DIALOG_FILECONVERSION_H
#define DIALOG_FILECONVERSION_H

#include <QDialog>

namespace Ui
{
class Dialog_FileConversion;
}

// Asks which quantities the two columns of a loaded raw-data file hold:
// y (linear or log10 intensity) against x (2θ, s in 1/nm or s in 1/Å).
// Only OK ends it, so both formats are always chosen.
class Dialog_FileConversion : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_FileConversion(QWidget* parent = nullptr);
    ~Dialog_FileConversion() override;

    int getXFormat() const { return xFormat; }
    int getYFormat() const { return yFormat; }

private slots:
    void on_button_OK_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::Dialog_FileConversion* ui;
    int xFormat = 0;
    int yFormat = 0;
    bool closeAllowed = false;
};

#endif
