// The named fitting sequences: the choice in the combo box, the built-in
// default, and adding, saving, renaming and deleting sequence files.

#include "AutoFitSettings.h"
#include "ui_AutoFitSettings.h"

#include "AutoFitSequence.h"
#include "AuxiliaryMethods.h"
#include "DataStorage.h"
#include "Dialog_name.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalBlocker>

namespace {
// The folder of the sequence files below the application folder.
const char* const sequenceFolder = "/data/autofitsequences/";
const char* const sequenceSuffix = ".afs";
// Characters that a file name must not hold, each replaced by "_".
const char* const unsafeFileNameCharacters = " /\\:*?\"<>|";

// The step count a sequence file states, whether or not the reader accepts it.
qlonglong storedStepCount(const QString& path)
{
    const QSettings file(path, QSettings::IniFormat);
    return file.value(QStringLiteral("general-properties/numberOfSteps")).toLongLong();
}
} // namespace

QString AutoFitSettings::cleanedSequenceName(QString name)
{
    for (const char c : QByteArray(unsafeFileNameCharacters))
        name.replace(QLatin1Char(c), QLatin1Char('_'));
    // Control characters cannot stand in a file name either: a NUL would cut the path short.
    static const QRegularExpression controlCharacters(QStringLiteral("[\\x{0}-\\x{1f}]"));
    name.replace(controlCharacters, QStringLiteral("_"));
    static const QRegularExpression underscores(QStringLiteral("_{2,}"));
    name.replace(underscores, QStringLiteral("_"));
    // A file name that begins with "." is hidden, and "." and ".." name folders.
    if (name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    return name;
}

void AutoFitSettings::listStoredSequences()
{
    QComboBox* box = ui->comboBox_AutoFitSequences;
    const QSignalBlocker blocker(box);
    const QDir folder(storage->appDir + QLatin1String(sequenceFolder));
    // In the order of the file names, letter case ignored; a file without a name is not listed.
    // Hidden files too: a sequence whose name began with "." was once saved as one.
    const QFileInfoList files =
        folder.entryInfoList({QLatin1Char('*') + QLatin1String(sequenceSuffix)}, QDir::Files | QDir::Hidden,
                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const QString name = parameterFiles->readAutoFitSequenceName(file.absoluteFilePath());
        if (!name.isEmpty())
            box->addItem(name, file.absoluteFilePath());
    }
}

QString AutoFitSettings::sequencePath(const QString& name) const
{
    return storage->appDir + QLatin1String(sequenceFolder) + cleanedSequenceName(name) +
           QLatin1String(sequenceSuffix);
}

bool AutoFitSettings::sequenceExists(const QString& name) const
{
    const QString path = sequencePath(name);
    // A file that is not listed (no name could be read from it) is not overwritten either.
    if (QFileInfo(path).isFile())
        return true;
    const QComboBox* box = ui->comboBox_AutoFitSequences;
    for (int i = 0; i < box->count(); ++i) {
        if (path.compare(box->itemData(i).toString(), Qt::CaseInsensitive) == 0 ||
            path.compare(sequencePath(box->itemText(i)), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void AutoFitSettings::askSaveSequence()
{
    if (!sequenceModified || ui->comboBox_AutoFitSequences->currentIndex() < 0)
        return;
    QMessageBox box(QMessageBox::Question, QString(),
                    tr("Moechten Sie die aktuelle Autofit-Sequenz speichern?"),
                    QMessageBox::Save | QMessageBox::Discard, this);
    box.setDefaultButton(QMessageBox::Save);
    if (ModalRunner::exec(&box) == QMessageBox::Save)
        on_buttonSaveAutoFitSequence_clicked();
}

void AutoFitSettings::createDefaultSequence()
{
    delete sequence;
    sequence = new AutoFitSequence;
    fillDefaultSequence(sequence, *storage->parameters);
}

void AutoFitSettings::fillDefaultSequence(AutoFitSequence* target, const ParameterSet& table)
{
    // Plain texts, not translated: the same in both editions.
    target->name = QString::fromLatin1(defaultSequenceName);
    AutoFitStep step;
    step.name = QStringLiteral("alles / complete");
    step.useStep = true;
    for (int i = 0; i < FitParameter::Count; ++i) {
        const int tableRow = FitParameter::toModelParameter(i);
        AutoFitStepEntry& e = step.entries[i];
        e.autoFit = true;
        e.min = table.get(tableRow, ParameterComponent::min);
        e.max = table.get(tableRow, ParameterComponent::max);
        e.minActive = true;
        e.maxActive = true;
    }
    target->steps = {step};
    target->numberOfSteps = 1;
}

void AutoFitSettings::setSequenceButtonsEnabled(bool enabled)
{
    ui->buttonSaveAutoFitSequence->setEnabled(enabled);
    ui->buttonRenameAutoFitSequence->setEnabled(enabled);
    ui->buttonDeleteAutoFitSequence->setEnabled(enabled);
}

QString AutoFitSettings::promptName(const QString& prompt, const QString& initial) const
{
    Dialog_name dialog(prompt, initial);
    ModalRunner::exec(&dialog);
    return dialog.getName();
}

void AutoFitSettings::on_comboBox_AutoFitSequences_currentIndexChanged(int index)
{
    QComboBox* box = ui->comboBox_AutoFitSequences;
    delete sequence;
    sequence = new AutoFitSequence;
    const QString path = index >= 0 ? box->itemData(index).toString() : QString();
    if (!path.isEmpty() && parameterFiles->readAutoFitSequence(sequence, path, storage)) {
        setSequenceButtonsEnabled(true);
        sequence->name = box->itemText(index);
    } else {
        // An unreadable file is dropped from the list without a message; one that
        // holds more steps than a sequence may have is named, so the user knows why
        // it went.
        if (!path.isEmpty() && storedStepCount(path) > ParameterFileAccess::mostStepsInASequence)
            AuxiliaryMethods::showErrorMessage(
                this,
                tr("Die Autofit-Sequenz \"%1\" hat %2 Schritte, mehr als die %3, die eine Sequenz haben "
                   "kann.\nSie wird nicht geladen.")
                    .arg(box->itemText(index))
                    .arg(storedStepCount(path))
                    .arg(ParameterFileAccess::mostStepsInASequence));
        createDefaultSequence();
        {
            const QSignalBlocker blocker(box);
            if (index >= 0)
                box->removeItem(index);
            box->setCurrentIndex(-1);
        }
        setSequenceButtonsEnabled(false);
    }

    enabledStepCount = 0;
    {
        const QSignalBlocker blocker(ui->listWidget_AutoFitSteps);
        ui->listWidget_AutoFitSteps->clear();
        for (const AutoFitStep& step : sequence->steps) {
            QListWidgetItem* item = newListItem(step.name);
            item->setBackground(step.useStep ? *greenBrush : *redBrush);
            if (step.useStep)
                ++enabledStepCount;
            ui->listWidget_AutoFitSteps->addItem(item);
        }
    }
    selectStep(0);
    ui->buttonDeleteAutoFitStep->setEnabled(ui->listWidget_AutoFitSteps->count() != 1);
    ui->buttonTakeOverValues->click();
    sequenceModified = false;
}

void AutoFitSettings::on_buttonAddAutoFitSequence_clicked()
{
    askSaveSequence();
    const QString name = promptName(tr("Name der Autofit-Sequenz eingeben"), QString());
    if (name.isEmpty())
        return;
    if (sequenceExists(name)) {
        AuxiliaryMethods::showErrorMessage(this, tr("Eintrag und oder Datei bereits vorhanden."));
        return;
    }
    QComboBox* box = ui->comboBox_AutoFitSequences;
    sequence->name = name;
    const QString path = sequencePath(name);
    if (parameterFiles->writeAutoFitSequence(sequence, path, storage)) {
        // Selecting the new item loads the sequence back from its file.
        box->addItem(name, path);
        box->setCurrentIndex(box->count() - 1);
    } else {
        AuxiliaryMethods::showErrorMessage(this, tr("Speichern der Autofit-Sequenz fehlgeschlagen."));
        sequence->name = box->currentIndex() >= 0 ? box->currentText() : QString();
    }
}

void AutoFitSettings::on_buttonSaveAutoFitSequence_clicked()
{
    QComboBox* box = ui->comboBox_AutoFitSequences;
    const int index = box->currentIndex();
    if (index < 0)
        return;
    const QString path = sequencePath(box->itemText(index));
    const QString storedPath = box->itemData(index).toString();
    // A sequence given a new name moves to the file of that name. The old file is
    // removed only once the new one is written, so a failed write loses neither.
    const bool moves = path.compare(storedPath, Qt::CaseInsensitive) != 0;
    // Paths equal apart from letter case name one file on Windows but two on
    // Linux: the item's own file is the one to write, or the next load of the
    // item would bring back the old sequence from it.
    const QString target = moves ? path : storedPath;
    sequence->name = box->itemText(index);
    if (!parameterFiles->writeAutoFitSequence(sequence, target, storage)) {
        AuxiliaryMethods::showErrorMessage(this, tr("Speichern der Autofit-Sequenz fehlgeschlagen."));
        return;
    }
    if (moves) {
        QFile::remove(storedPath);
        box->setItemData(index, path);
    }
    sequenceModified = false;
}

void AutoFitSettings::on_buttonRenameAutoFitSequence_clicked()
{
    QComboBox* box = ui->comboBox_AutoFitSequences;
    const int index = box->currentIndex();
    if (index < 0)
        return;
    const QString name = promptName(tr("Name der Autofit-Sequenz eingeben"), box->itemText(index));
    if (name.isEmpty() || name.compare(box->itemText(index), Qt::CaseInsensitive) == 0)
        return;
    if (sequenceExists(name)) {
        AuxiliaryMethods::showErrorMessage(this, tr("Eintrag und oder Datei bereits vorhanden."));
        return;
    }
    // The file keeps its name until the next save moves the sequence.
    box->setItemText(index, name);
    sequenceModified = true;
}

void AutoFitSettings::on_buttonDeleteAutoFitSequence_clicked()
{
    QComboBox* box = ui->comboBox_AutoFitSequences;
    const int index = box->currentIndex();
    if (index < 0)
        return;
    QFile::remove(box->itemData(index).toString());
    // The combo box selects a neighbour, or none, and that change loads its sequence.
    box->removeItem(index);
}
