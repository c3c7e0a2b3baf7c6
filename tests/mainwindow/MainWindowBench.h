#ifndef MAINWINDOWBENCH_H
#define MAINWINDOWBENCH_H

#include "DataStorage.h"
#include "MainWindow.h"
#include "ModalRunner.h"
#include "ParameterSet.h"
#include "SettingsStorage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// A main window in an application folder of its own (a copy of the shipped
// data, no settings file), with every modal box and dialog answered here in
// place of a person: message boxes take the next queued answer (their default
// button when none is queued) and are recorded; file dialogs take the next
// queued file (an empty name cancels); the raw-data format dialog takes the
// queued formats; the template chooser takes the queued choice.
class MainWindowBench
{
public:
    MainWindowBench()
    {
        ModalRunner::setHandler([this](QDialog* dialog) { return answer(dialog); });
    }

    ~MainWindowBench()
    {
        window.reset();
        ModalRunner::setHandler(nullptr);
    }

    // Builds the folder and the window; false when the folder could not be made.
    // prepare may add files to the folder before the window starts.
    bool start(const std::function<bool(const QString& appDir)>& prepare = nullptr)
    {
        if (!folder.isValid())
            return false;
        const QString shipped = QCoreApplication::applicationDirPath() + "/data";
        if (!copyFolder(shipped, folder.filePath("data")) ||
            !QDir().mkpath(folder.filePath("settings_einstellungen")))
            return false;
        if (prepare && !prepare(folder.path()))
            return false;
        window.reset(new MainWindow(nullptr, folder.path()));
        startMessages = messages;
        messages.clear();
        return true;
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    template <typename T> T* widget(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

    DataStorage* document() const { return window->document(); }
    SettingsStorage* settings() const { return window->settings(); }
    double value(int parameter, int component = ParameterComponent::val) const
    {
        return document()->parameters->get(parameter, component);
    }

    // Types text into a line edit and finishes the edit as Enter would.
    void type(const QString& field, const QString& text)
    {
        auto* edit = widget<QLineEdit>(field);
        edit->setText(text);
        emit edit->editingFinished();
    }

    std::unique_ptr<MainWindow> window;
    QStringList messages; // texts of the message boxes shown, in order
    QList<int> answers;   // next answers of message boxes
    QStringList files;    // next files of file dialogs; "" cancels
    int fileDialogs = 0;  // file dialogs shown
    QStringList dialogTitles;
    int xFormat = 0; // answer of the raw-data format dialog
    int yFormat = 0;
    int formatDialogs = 0;
    int templateChoice = 0;              // answer of the template chooser: 1 to 8, or 0 for none
    int choosers = 0;                    // template choosers shown
    std::function<void()> whileChoosing; // runs while the template chooser is open
    // The message boxes shown while the window started.
    QStringList startMessages;
    // Answers the dialogs not named above when set (fills them in, returns the exec result).
    std::function<int(QDialog*)> otherDialog;

private:
    static bool copyFolder(const QString& from, const QString& to)
    {
        if (!QDir().mkpath(to))
            return false;
        const QDir source(from);
        for (const QString& name : source.entryList(QDir::Files))
            if (!QFile::copy(source.filePath(name), to + "/" + name))
                return false;
        for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!copyFolder(source.filePath(name), to + "/" + name))
                return false;
        return true;
    }

    int answer(QDialog* dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            messages << box->text();
            if (!answers.isEmpty())
                return answers.takeFirst();
            return box->defaultButton() ? int(box->standardButton(box->defaultButton()))
                                        : int(QMessageBox::Ok);
        }
        if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog)) {
            ++fileDialogs;
            dialogTitles << fileDialog->windowTitle();
            const QString file = files.isEmpty() ? QString() : files.takeFirst();
            if (file.isEmpty())
                return int(QDialog::Rejected);
            fileDialog->selectFile(file);
            return int(QDialog::Accepted);
        }
        if (dialog->objectName() == QLatin1String("Dialog_FileConversion")) {
            ++formatDialogs;
            dialog->findChild<QComboBox*>("comboBox_XFormat")->setCurrentIndex(xFormat);
            dialog->findChild<QComboBox*>("comboBox_YFormat")->setCurrentIndex(yFormat);
            dialog->findChild<QPushButton*>("button_OK")->click();
            return int(QDialog::Accepted);
        }
        if (dialog->objectName() == QLatin1String("Dialog_chooseTemplate")) {
            ++choosers;
            if (whileChoosing)
                whileChoosing();
            dialog->findChild<QComboBox*>("comboBox_chosenTemplate")->setCurrentIndex(templateChoice - 1);
            const char* button = templateChoice > 0 ? "button_chooseTemplate" : "button_chooseNoTemplate";
            dialog->findChild<QPushButton*>(button)->click();
            return int(QDialog::Accepted);
        }
        if (otherDialog)
            return otherDialog(dialog);
        // Any other dialog (the template name prompt) is taken as it stands.
        return int(QDialog::Accepted);
    }

    QTemporaryDir folder;
};

#endif
