/*
 * Tests Dialog_Preferences on a ProgramSettingsSet that fillRecord fills. Before each test, init
 * makes a temporary folder holding a "measurements" folder, a shell script "kernel" that only its
 * owner may run, and a plain "notes.txt", then builds the dialog on the record. cleanup destroys
 * the dialog, then the record, then the folder, because the dialog holds a raw pointer to the
 * record. File choosers never open: a ModalRunner handler receives each shown QDialog, inspects or
 * drives it, and returns its result code. The preview is read through the "dots" and "line" curves
 * of the QwtPlot "plot_thicknessPreview".
 */
#include "Dialog_Preferences.h"
#include "ModalRunner.h"
#include "ProgramSettingsSet.h"
#include "TestHelpers.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <memory>

// The settings dialog on a record of its own: what OK, Cancel and
// "Standardwerte" do to the record, the rules of the two path fields and
// their choosers, the preview, and the ways the dialog refuses to close.
namespace {
// A record whose nine edited settings all differ from the defaults and from
// the values the tests type.
void fillRecord(ProgramSettingsSet& s, const QString& folder, const QString& kernel)
{
    // simpleMode and autoUpdateFit are set as well, so that okWritesTheNineSettings can check that
    // OK leaves these two alone.
    s.simpleMode = true;
    s.autoUpdateFit = false;
    s.defaultDir = folder;
    s.displayFullPath = true;
    s.adjustAxisIntervals = false;
    s.thicknessOfCurveDots = 7;
    s.thicknessOfCurveLines = 5;
    // Index 0 of the order box is "Punkte", the dots in front.
    s.elementInFront = 0;
    s.enableChooseTemplate = true;
    s.calcTemplates = true;
    s.kernelPath = kernel;
}

// Expected values in the order compareRecord checks them; the calls fill it by position, so its
// field order must stay as it is.
struct Nine
{
    QString defaultDir;
    bool displayFullPath, adjustAxisIntervals;
    int dots, lines, elementInFront;
    bool enableChooseTemplate, calcTemplates;
    QString kernelPath;
};

// A failing QCOMPARE returns only from this helper; the test is marked failed, but the caller runs
// on.
void compareRecord(const ProgramSettingsSet& s, const Nine& expected)
{
    QCOMPARE(s.defaultDir, expected.defaultDir);
    QCOMPARE(s.displayFullPath, expected.displayFullPath);
    QCOMPARE(s.adjustAxisIntervals, expected.adjustAxisIntervals);
    // The thicknesses are quint16 in the record and are compared as int.
    QCOMPARE(int(s.thicknessOfCurveDots), expected.dots);
    QCOMPARE(int(s.thicknessOfCurveLines), expected.lines);
    QCOMPARE(s.elementInFront, expected.elementInFront);
    QCOMPARE(s.enableChooseTemplate, expected.enableChooseTemplate);
    QCOMPARE(s.calcTemplates, expected.calcTemplates);
    QCOMPARE(s.kernelPath, expected.kernelPath);
}

// The curve titled title in the preview, and its place in the drawing order (last is on top).
QwtPlotCurve* previewCurve(Dialog_Preferences& dialog, const QString& title, int* order = nullptr)
{
    // Only curves are listed, so an index counts curves alone; with no curve of that title, null
    // is returned and *order is left unchanged.
    const QwtPlotItemList items =
        dialog.findChild<QwtPlot*>("plot_thicknessPreview")->itemList(QwtPlotItem::Rtti_PlotCurve);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->title().text() == title) {
            if (order)
                *order = i;
            return static_cast<QwtPlotCurve*>(items[i]);
        }
    }
    return nullptr;
}
} // namespace

class TestDialogPreferences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAsDesigned();
    void opensWithTheRecord();
    void okWritesTheNineSettings();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void defaultValuesThenOk();
    void pathFields_data();
    void pathFields();
    void choosers_data();
    void choosers();
    void kernelChooserListsFoldersAndPrograms();
    void previewFollowsThickness();
    void previewSwapsColours();
    void previewOrder();
    void damagedRecordShownAndStoredInRange_data();
    void damagedRecordShownAndStoredInRange();
    void closesOnlyThroughItsButtons();

private:
    // Looked up by object name on every call; a misspelt name yields null.
    template <typename T> T* widget(const char* name) { return dialog->findChild<T*>(name); }
    void click(const char* name) { widget<QPushButton>(name)->click(); }
    void type(const char* field, const QString& text)
    {
        widget<QLineEdit>(field)->setText(text);
        // setText emits no editingFinished, so it is emitted here to run the dialog's path check
        // as if the user had left the field.
        emit widget<QLineEdit>(field)->editingFinished();
    }
    void editEverything();

    std::unique_ptr<QTemporaryDir> folder;
    QString startFolder; // an existing folder
    QString kernel;      // an executable file
    QString textFile;    // a plain, not executable file
    std::unique_ptr<ProgramSettingsSet> record;
    std::unique_ptr<Dialog_Preferences> dialog;
};

void TestDialogPreferences::init()
{
    // init runs before every test function, so each test gets a fresh folder and fixture files.
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
    startFolder = folder->filePath("measurements");
    QVERIFY(QDir().mkpath(startFolder));
    kernel = folder->filePath("kernel");
    writeFile(kernel, "#!/bin/sh\n");
    // Only the owner may read, write and run the script; notes.txt keeps its default,
    // non-executable permissions.
    QVERIFY(QFile::setPermissions(kernel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    textFile = folder->filePath("notes.txt");
    writeFile(textFile, "not a program\n");

    record.reset(new ProgramSettingsSet(nullptr));
    fillRecord(*record, startFolder, kernel);
    // The dialog reads the record when it is built, so tests that change the record first rebuild
    // the dialog.
    dialog.reset(new Dialog_Preferences(record.get()));
}

void TestDialogPreferences::cleanup()
{
    dialog.reset();
    record.reset();
    folder.reset();
    ModalRunner::setHandler({});
}

void TestDialogPreferences::editEverything()
{
    // The start folder moves from "measurements" to the temporary folder itself; the kernel path
    // is typed unchanged.
    type("edit_defaultDir", folder->path());
    widget<QCheckBox>("checkBox_fullPath")->setChecked(false);
    widget<QCheckBox>("checkBox_adjustBorders")->setChecked(true);
    widget<QSpinBox>("spinBox_thicknessOfCurveDots")->setValue(9);
    widget<QSpinBox>("spinBox_thicknessOfCurveLines")->setValue(1);
    widget<QComboBox>("comboBox_elementInFront")->setCurrentIndex(1);
    widget<QCheckBox>("checkBox_enableChooseTemplate")->setChecked(false);
    widget<QCheckBox>("checkBox_calcTemplates")->setChecked(false);
    type("edit_kernelPath", kernel);
}

void TestDialogPreferences::formAsDesigned()
{
    QCOMPARE(dialog->objectName(), QString("Dialog_Preferences"));
    QCOMPARE(dialog->windowTitle(), QString("Einstellungen"));
    QCOMPARE(dialog->size(), QSize(606, 480));
    // Equal minimum and maximum sizes make the dialog fixed in size.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // No title-bar hints at all; Qt itself marks the parentless dialog a window.
    QCOMPARE(dialog->windowFlags() & ~Qt::WindowFlags(Qt::Window), Qt::WindowFlags(Qt::CustomizeWindowHint));
    QVERIFY(dialog->isModal());
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
    QCOMPARE(widget<QComboBox>("comboBox_elementInFront")->itemText(0), QString("Punkte"));
    QCOMPARE(widget<QComboBox>("comboBox_elementInFront")->itemText(1), QString("Linien"));
    // These bounds set the clamped values that damagedRecordShownAndStoredInRange expects.
    QCOMPARE(widget<QSpinBox>("spinBox_thicknessOfCurveDots")->maximum(), 10);
    QCOMPARE(widget<QSpinBox>("spinBox_thicknessOfCurveLines")->minimum(), 1);

    // Tab order: the paths and the curve's look, the three buttons, then the kernel row
    // and the template boxes.
    const QStringList order = {
        "edit_defaultDir",        "button_choseDefaultDir",        "checkBox_fullPath",
        "checkBox_adjustBorders", "spinBox_thicknessOfCurveDots",  "spinBox_thicknessOfCurveLines",
        "button_swapColors",      "comboBox_elementInFront",       "button_OK",
        "button_Cancel",          "button_defaultValues",          "edit_kernelPath",
        "button_choseKernelPath", "checkBox_enableChooseTemplate", "checkBox_calcTemplates"};
    // Each named widget's next stop in the focus chain, skipping unnamed ones, must be the next
    // name in the list.
    for (int i = 0; i + 1 < order.size(); ++i) {
        // The chain also runs through labels and the spin boxes' inner fields, which take no tab.
        QWidget* next = dialog->findChild<QWidget*>(order[i])->nextInFocusChain();
        while (!order.contains(next->objectName()))
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), order[i + 1]);
    }
}

void TestDialogPreferences::opensWithTheRecord()
{
    QCOMPARE(widget<QLineEdit>("edit_defaultDir")->text(), startFolder);
    QVERIFY(widget<QCheckBox>("checkBox_fullPath")->isChecked());
    QVERIFY(!widget<QCheckBox>("checkBox_adjustBorders")->isChecked());
    QCOMPARE(widget<QSpinBox>("spinBox_thicknessOfCurveDots")->value(), 7);
    QCOMPARE(widget<QSpinBox>("spinBox_thicknessOfCurveLines")->value(), 5);
    QCOMPARE(widget<QComboBox>("comboBox_elementInFront")->currentIndex(), 0);
    QVERIFY(widget<QCheckBox>("checkBox_enableChooseTemplate")->isChecked());
    QVERIFY(widget<QCheckBox>("checkBox_calcTemplates")->isChecked());
    QCOMPARE(widget<QLineEdit>("edit_kernelPath")->text(), kernel);
}

void TestDialogPreferences::okWritesTheNineSettings()
{
    editEverything();
    dialog->show();
    click("button_OK");
    // 1 is QDialog::Accepted.
    QCOMPARE(dialog->result(), 1);
    QVERIFY(!dialog->isVisible());
    compareRecord(*record, {folder->path(), false, true, 9, 1, 1, false, false, kernel});
    // The two menu settings are not the dialog's.
    QVERIFY(record->simpleMode);
    QVERIFY(!record->autoUpdateFit);
}

void TestDialogPreferences::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("after editing every field") << "edit";
    QTest::newRow("after Standardwerte") << "defaults";
    QTest::newRow("after swapping colours") << "swap";
}

void TestDialogPreferences::cancelWritesNothing()
{
    QFETCH(QString, before);
    // Each row changes the widgets in a different way before Cancel.
    if (before == "edit")
        editEverything();
    else if (before == "defaults")
        click("button_defaultValues");
    else
        click("button_swapColors");

    dialog->show();
    click("button_Cancel");
    QCOMPARE(dialog->result(), 0);
    QVERIFY(!dialog->isVisible());
    // The record still holds exactly what fillRecord wrote.
    compareRecord(*record, {startFolder, true, false, 7, 5, 0, true, true, kernel});
}

void TestDialogPreferences::defaultValuesThenOk()
{
    click("button_defaultValues");
    // The widgets change, the record not yet.
    QCOMPARE(record->thicknessOfCurveDots, quint16(7));
    // The preview already shows the default dot size 4, while the record keeps 7.
    QCOMPARE(previewCurve(*dialog, "dots")->symbol()->size(), QSize(4, 4));
    click("button_OK");
    // The defaults of this platform: the home folder and our kernel beside the program,
    // stored also when nothing exists there.
    compareRecord(*record, {record->defaultDefaultDir(), false, true, 4, 2, 1, false, false,
                            record->defaultKernelPath()});
    QCOMPARE(record->defaultDir, QDir::homePath() + "/");
    QCOMPARE(record->kernelPath, QCoreApplication::applicationDirPath() + "/brantolkernel");
}

void TestDialogPreferences::pathFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // "<folder>", "<kernel>", "<text file>" stand for the fixtures
    // kept true: the field keeps the typed text; false: it reverts to the stored record value.
    QTest::addColumn<bool>("kept");

    QTest::newRow("start folder: empty") << "edit_defaultDir"
                                         << "" << false;
    QTest::newRow("start folder: nothing of that name") << "edit_defaultDir"
                                                        << "/no/such/folder" << false;
    QTest::newRow("start folder: an existing folder") << "edit_defaultDir"
                                                      << "<folder>" << true;
    // The start folder field accepts an existing file, while the kernel field refuses both a
    // folder and a file that cannot be run.
    QTest::newRow("start folder: an existing file") << "edit_defaultDir"
                                                    << "<text file>" << true;
    QTest::newRow("start folder: relative to the working folder") << "edit_defaultDir"
                                                                  << "data" << true;
    QTest::newRow("kernel: empty") << "edit_kernelPath"
                                   << "" << false;
    QTest::newRow("kernel: nothing of that name") << "edit_kernelPath"
                                                  << "/no/such/kernel" << false;
    QTest::newRow("kernel: an executable file") << "edit_kernelPath"
                                                << "<kernel>" << true;
    QTest::newRow("kernel: a folder") << "edit_kernelPath"
                                      << "<folder>" << false;
    QTest::newRow("kernel: a file that is not executable") << "edit_kernelPath"
                                                           << "<text file>" << false;
    QTest::newRow("kernel: relative to the working folder") << "edit_kernelPath"
                                                            << "brantolkernel" << true;
}

void TestDialogPreferences::pathFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, kept);

    // The other fixture, so that a kept text differs from the stored one.
    record->defaultDir = folder->path();
    record->kernelPath = QCoreApplication::applicationDirPath() + "/brantolkernel";
    QString text = typed;
    text.replace("<folder>", startFolder).replace("<kernel>", kernel).replace("<text file>", textFile);
    // CTest runs the tests in the application folder, where "data" and "brantolkernel" are.
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));

    type(qPrintable(field), text);
    // When the text is refused, the field must show this stored value.
    const QString stored = field == "edit_defaultDir" ? record->defaultDir : record->kernelPath;
    QCOMPARE(widget<QLineEdit>(qPrintable(field))->text(), kept ? text : stored);
    // After restoring a refused text, the field must not be left with its signals blocked.
    QCOMPARE(widget<QLineEdit>(qPrintable(field))->signalsBlocked(), false);
}

void TestDialogPreferences::choosers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("taken");

    QTest::newRow("folder chooser takes a folder") << "button_choseDefaultDir"
                                                   << "<folder>" << true;
    QTest::newRow("folder chooser cancelled") << "button_choseDefaultDir"
                                              << "" << false;
    QTest::newRow("kernel chooser takes an executable file") << "button_choseKernelPath"
                                                             << "<kernel>" << true;
    QTest::newRow("kernel chooser refuses a plain file") << "button_choseKernelPath"
                                                         << "<text file>" << false;
    QTest::newRow("kernel chooser cancelled") << "button_choseKernelPath"
                                              << "" << false;
}

void TestDialogPreferences::choosers()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(bool, taken);

    // Start from the temporary folder and an empty kernel path, so a refused choice leaves a known
    // text.
    record->defaultDir = folder->path();
    record->kernelPath = QString();
    // The old dialog is destroyed before the new one is built on the changed record.
    delete dialog.release();
    dialog.reset(new Dialog_Preferences(record.get()));
    QString file = chosen;
    file.replace("<folder>", startFolder).replace("<kernel>", kernel).replace("<text file>", textFile);

    QString caption, startedIn;
    QStringList filters;
    // The handler records what the file dialog shows; an empty file stands for Cancel, and any
    // other is selected and accepted.
    ModalRunner::setHandler([&](QDialog* shown) {
        auto* fileDialog = qobject_cast<QFileDialog*>(shown);
        // A dialog that is not a file dialog is rejected untouched.
        if (!fileDialog)
            return int(QDialog::Rejected);
        caption = fileDialog->windowTitle();
        startedIn = fileDialog->directory().absolutePath();
        filters = fileDialog->nameFilters();
        if (file.isEmpty())
            return int(QDialog::Rejected);
        fileDialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    click(qPrintable(button));

    const bool folderChooser = button == "button_choseDefaultDir";
    const char* field = folderChooser ? "edit_defaultDir" : "edit_kernelPath";
    // What the field must still show when nothing is taken.
    const QString before = folderChooser ? folder->path() : QString();
    QCOMPARE(widget<QLineEdit>(field)->text(), taken ? file : before);
    QCOMPARE(caption,
             QString(folderChooser ? "Standardverzeichnis waehlen" : "Pfad des Mathematica-Kernels waehlen"));
    // Only the folder chooser must start in the folder the field holds.
    if (folderChooser)
        QCOMPARE(startedIn, folder->path());
    // Linux programs carry no ".exe": the kernel chooser must not hide them.
    for (const QString& filter : filters)
        QVERIFY2(!filter.contains(".exe"), qPrintable(filter));
}

void TestDialogPreferences::kernelChooserListsFoldersAndPrograms()
{
    QStringList listed;
    bool read = false;
    ModalRunner::setHandler([&](QDialog* shown) {
        auto* fileDialog = qobject_cast<QFileDialog*>(shown);
        // Without a proxy model over a QFileSystemModel the dialog is rejected, read stays false,
        // and the QVERIFY below fails.
        QAbstractProxyModel* proxy = fileDialog ? fileDialog->proxyModel() : nullptr;
        auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
        if (!files)
            return int(QDialog::Rejected);
        fileDialog->setDirectory(folder->path());
        // The folder is read in the background; it holds three entries.
        read = QTest::qWaitFor([&] { return files->rowCount(files->index(folder->path())) == 3; }, 5000);
        // Rows are read through the proxy, so entries it filters out are not listed.
        const QModelIndex shownFolder = proxy->mapFromSource(files->index(folder->path()));
        for (int row = 0; row < proxy->rowCount(shownFolder); ++row)
            listed << proxy->index(row, 0, shownFolder).data().toString();
        return int(QDialog::Rejected);
    });
    click("button_choseKernelPath");
    QVERIFY(read);
    // Sorted, because the row order of the listing is not fixed.
    listed.sort();
    // notes.txt is the entry expected to be filtered out: neither a folder nor a program.
    QCOMPARE(listed, QStringList({"kernel", "measurements"}));
}

void TestDialogPreferences::previewFollowsThickness()
{
    QwtPlotCurve* dots = previewCurve(*dialog, "dots");
    QwtPlotCurve* line = previewCurve(*dialog, "line");
    QVERIFY(dots && line);
    // Sixteen points, the last at (15, 15), for each curve.
    QCOMPARE(dots->dataSize(), size_t(16));
    QCOMPARE(dots->sample(15), QPointF(15, 15));
    QCOMPARE(line->dataSize(), size_t(16));
    // The starting size 7 and width 5 come from the record.
    QCOMPARE(dots->symbol()->size(), QSize(7, 7));
    QCOMPARE(line->pen().width(), 5);

    widget<QSpinBox>("spinBox_thicknessOfCurveDots")->setValue(3);
    widget<QSpinBox>("spinBox_thicknessOfCurveLines")->setValue(8);
    QCOMPARE(dots->symbol()->size(), QSize(3, 3));
    // Changing the thickness keeps the colours: blue dots and a red line.
    QCOMPARE(dots->symbol()->brush().color(), QColor(Qt::blue));
    QCOMPARE(line->pen().width(), 8);
    QCOMPARE(line->pen().color(), QColor(Qt::red));
}

void TestDialogPreferences::previewSwapsColours()
{
    QwtPlotCurve* dots = previewCurve(*dialog, "dots");
    QwtPlotCurve* line = previewCurve(*dialog, "line");
    QCOMPARE(dots->symbol()->pen().color(), QColor(Qt::blue));
    QCOMPARE(line->pen().color(), QColor(Qt::red));

    click("button_swapColors");
    // After one swap the dots are green, pen and brush alike, and the line is yellow; the sizes
    // stay.
    QCOMPARE(dots->symbol()->pen().color(), QColor(0, 128, 0));
    QCOMPARE(dots->symbol()->brush().color(), QColor(0, 128, 0));
    QCOMPARE(line->pen().color(), QColor(255, 255, 0));
    QCOMPARE(dots->symbol()->size(), QSize(7, 7));
    QCOMPARE(line->pen().width(), 5);

    // A second swap brings back the first colours.
    click("button_swapColors");
    QCOMPARE(dots->symbol()->pen().color(), QColor(Qt::blue));
    QCOMPARE(line->pen().color(), QColor(Qt::red));
    QCOMPARE(dots->symbol()->size(), QSize(7, 7));
    QCOMPARE(line->pen().width(), 5);
}

void TestDialogPreferences::previewOrder()
{
    int dotsOrder = -1, lineOrder = -1;
    previewCurve(*dialog, "dots", &dotsOrder);
    previewCurve(*dialog, "line", &lineOrder);
    // Index 0, "Punkte", puts the dots later in the list, that is, on top.
    QVERIFY2(dotsOrder > lineOrder, "\"Punkte\": the dots are drawn over the line");

    widget<QComboBox>("comboBox_elementInFront")->setCurrentIndex(1);
    previewCurve(*dialog, "dots", &dotsOrder);
    previewCurve(*dialog, "line", &lineOrder);
    QVERIFY2(lineOrder > dotsOrder, "\"Linien\": the line is drawn over the dots");
}

void TestDialogPreferences::damagedRecordShownAndStoredInRange_data()
{
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("elementInFront");
    QTest::addColumn<int>("shownDots");
    QTest::addColumn<int>("shownLines");
    QTest::addColumn<int>("shownElement");

    // 0 is raised to each box's minimum 1 and −1 becomes index 0; 11 and 65535 are cut to each
    // box's maximum 10 and 2 becomes index 0.
    QTest::newRow("thicknesses 0 and 0, order -1") << 0 << 0 << -1 << 1 << 1 << 0;
    QTest::newRow("thicknesses 11 and 65535, order 2") << 11 << 65535 << 2 << 10 << 10 << 0;
    // A valid order is kept as it is.
    QTest::newRow("order 1 stays") << 4 << 2 << 1 << 4 << 2 << 1;
}

void TestDialogPreferences::damagedRecordShownAndStoredInRange()
{
    QFETCH(int, dots);
    QFETCH(int, lines);
    QFETCH(int, elementInFront);
    QFETCH(int, shownDots);
    QFETCH(int, shownLines);
    QFETCH(int, shownElement);

    // 65535 is the largest quint16, so the cast keeps it unchanged.
    record->thicknessOfCurveDots = quint16(dots);
    record->thicknessOfCurveLines = quint16(lines);
    record->elementInFront = elementInFront;
    delete dialog.release();
    dialog.reset(new Dialog_Preferences(record.get()));

    QCOMPARE(widget<QSpinBox>("spinBox_thicknessOfCurveDots")->value(), shownDots);
    QCOMPARE(widget<QSpinBox>("spinBox_thicknessOfCurveLines")->value(), shownLines);
    QCOMPARE(widget<QComboBox>("comboBox_elementInFront")->currentIndex(), shownElement);
    // The preview draws what the box says.
    int dotsOrder = -1, lineOrder = -1;
    previewCurve(*dialog, "dots", &dotsOrder);
    previewCurve(*dialog, "line", &lineOrder);
    // The drawing order must match the index the box shows, not the damaged value.
    QCOMPARE(lineOrder > dotsOrder, shownElement == 1);
    QCOMPARE(previewCurve(*dialog, "dots")->symbol()->size(), QSize(shownDots, shownDots));
    QCOMPARE(previewCurve(*dialog, "line")->pen().width(), shownLines);

    // OK stores the clamped values that the widgets show, not the damaged ones.
    click("button_OK");
    QCOMPARE(int(record->thicknessOfCurveDots), shownDots);
    QCOMPARE(int(record->thicknessOfCurveLines), shownLines);
    QCOMPARE(record->elementInFront, shownElement);
}

void TestDialogPreferences::closesOnlyThroughItsButtons()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Escape leaves the dialog open.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    widget<QCheckBox>("checkBox_fullPath")->setFocus();
    // Return on a check box presses no button and leaves the dialog open.
    QTest::keyClick(widget<QCheckBox>("checkBox_fullPath"), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // close() returns false because the dialog refuses to close.
    QVERIFY(!dialog->close());
    QVERIFY(dialog->isVisible());
    // Nothing reached the record during the refused closes.
    QCOMPARE(record->defaultDir, startFolder);

    // Return in a line edit still ends its editing there and runs the path test.
    widget<QLineEdit>("edit_kernelPath")->setFocus();
    widget<QLineEdit>("edit_kernelPath")->setText("/no/such/kernel");
    QTest::keyClick(widget<QLineEdit>("edit_kernelPath"), Qt::Key_Return);
    // The refused path makes the field show the stored kernel again.
    QCOMPARE(widget<QLineEdit>("edit_kernelPath")->text(), kernel);
    QVERIFY(dialog->isVisible());

    // Cancel is one of the buttons that still closes the dialog.
    click("button_Cancel");
    QVERIFY(!dialog->isVisible());
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestDialogPreferences)
#include "tst_dialogpreferences.moc"
