// Exports of what the user sees: the plot as an image, the measured and the
// model curve as X-Y files, and the parameter list.

#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "ModalRunner.h"
#include "ParameterList.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"

#include <QFileDialog>
#include <QPixmap>
#include <QSaveFile>

// The plot widget is rendered at its current size, with its window background and child widgets,
// so the image shows the plot as it appears on screen. A false result from the save dialog shows
// an error message.
void MainWindow::on_buttonSavePlotImage_clicked()
{
    QPixmap image(ui->plot->size());
    ui->plot->render(&image, QPoint(), QRegion(),
                     QWidget::RenderFlags(QWidget::DrawWindowBackground | QWidget::DrawChildren));
    if (!dataStorage->savePlotImageDialog(image, tr("aktuellen Plot als Bild speichern"),
                                          settingsStorage->programSettings->defaultDir, this))
        AuxiliaryMethods::showErrorMessage(this, tr("Speichern des aktuellen Plots als Bild fehlgeschlagen"));
}

// Shared by both curve exports. When the curve is not drawn, no dialog opens and the user sees the
// notShown text instead. Only the Failed result shows the failed text; every other result returns
// silently.
void MainWindow::exportCurve(int kind, bool shown, const QString& notShown, const QString& failed)
{
    if (!shown) {
        AuxiliaryMethods::showErrorMessage(this, notShown);
        return;
    }
    if (dataStorage->saveCurveXYFileDialog(kind, settingsStorage->programSettings->defaultDir, this) ==
        FileDialogResult::Failed)
        AuxiliaryMethods::showErrorMessage(this, failed);
}

void MainWindow::on_buttonSavePlotDataXY_clicked()
{
    exportCurve(CurveKind::Measured, settingsStorage->drawData,
                tr("Es wird keine Messkurve angezeigt.\nDiese Funktion kann nur bei sichtbarer\nMesskurve "
                   "genutzt werden."),
                tr("Speichern der aktuellen Messkurve als X-Y-Datei fehlgeschlagen"));
}

void MainWindow::on_buttonSavePlotFitXY_clicked()
{
    exportCurve(CurveKind::Fit, settingsStorage->drawFit,
                tr("Es wird keine Anpassungskurve angezeigt.\nDiese Funktion kann nur bei sichtbarer\n"
                   "Anpassungskurve genutzt werden."),
                tr("Speichern der aktuellen Anpassungskurve als X-Y-Datei fehlgeschlagen"));
}

void MainWindow::on_buttonOutputPars_clicked()
{
    // The names and meanings come from a data file; one that lacks the
    // derived quantities' entries cannot give a complete list.
    if (dataStorage->parameterNames.size() < ParameterList::LineCount) {
        AuxiliaryMethods::showErrorMessage(this,
                                           tr("Die Liste der Parameter-Bedeutungen ist unvollstaendig.\n"
                                              "Die Parameterliste kann nicht ausgegeben werden."));
        return;
    }
    // The dialog is created on the heap with this window as its parent. The selected path is
    // copied out before the dialog is deleted, because the dialog is deleted before the path is
    // used.
    auto* dialog = new QFileDialog(this, tr("Liste der Parameter ausgeben"),
                                   settingsStorage->programSettings->defaultDir, tr("Textdatei (*.txt)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The history is cleared, so the dialog offers no earlier directories.
    dialog->setHistory(QStringList());
    dialog->setViewMode(QFileDialog::List);
    // A name typed without a suffix gets ".txt" appended.
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    const bool accepted = ModalRunner::exec(dialog) == QDialog::Accepted;
    const QString path = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    if (!accepted)
        return;

    // Written beside the old file and swapped in only when complete.
    QSaveFile file(path);
    // The steps run in order and stop at the first failure, so commit runs only after a complete
    // write. An uncommitted QSaveFile discards its temporary file, so any existing file at the
    // path stays unchanged.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Text) &&
                         ParameterList::write(file, *dataStorage->parameters, dataStorage->parameterNames) &&
                         file.commit();
    if (!written)
        AuxiliaryMethods::showErrorMessage(this, tr("Ausgabe der Parameterliste fehlgeschlagen"));
}
