// The automatic-fitting window on its own: opening, the sequences and their
// files, the steps and conditions, the free flags and bounds of the rows, runs
// with a stand-in kernel (fixed answers) and what a run leaves in the window,
// and the close questions. Every box and prompt is answered by the test.
#include "AutoFitSequence.h"
#include "AutoFitSettings.h"
#include "AutoFitSettingsForm.h"
#include "DataStorage.h"
#include "FitWarning.h"
#include "ModalRunner.h"
#include "ParameterFileAccess.h"
#include "ParameterSet.h"
#include "ParameterSetAutoFit.h"
#include "ProgramParameterSet.h"
#include "ProgramSettingsSet.h"
#include "SettingsStorage.h"
#include "TestHelpers.h"
#include "Wavelength.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// Style sheet that the tests expect on a value field whose value lies outside the step's active
// bounds. It is compared as an exact string with QCOMPARE, so the window must produce exactly this
// text, spaces included.
const QString outsideBounds = "background-color: rgb(255, 255, 0);";
// The exact text the tests expect in the only box shown when the configured kernel path cannot be
// started (see kernelThatCannotRun).
const QString kernelMissing =
    "Fehler: Mathematica-Kernel nicht gefunden!\nDie automatische Anpassung ist nicht moeglich.";

// Answers the prompts with the queued texts and the boxes with the queued
// buttons (OK once the queue is empty), and records what they said.
class Answers
{
public:
    // The handler is installed in the constructor. A test therefore creates Answers before the
    // click, or before open() when opening itself raises a box, as in
    // sequenceWithTooManyStepsIsNamed.
    Answers()
    {
        // The lambda captures this, so the object must outlive every dialog opened while the
        // handler is installed; the destructor removes the handler for that reason.
        ModalRunner::setHandler([this](QDialog* dialog) {
            // Message boxes are told apart with qobject_cast; every other dialog is treated as a
            // name prompt.
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                texts << box->text();
                // Each box consumes one queued button, front first, and gets OK once the queue is
                // empty. For example, closeQuestions queues Discard then Yes for the save question
                // and the take-over question, in that order.
                return buttons.isEmpty() ? int(QMessageBox::Ok) : buttons.takeFirst();
            }
            // A prompt is recognised by a child QLineEdit named edit_Name. A dialog without it is
            // still accepted, and an empty string is recorded for it.
            auto* field = dialog->findChild<QLineEdit*>("edit_Name");
            // The text is recorded before it is replaced, so prompts holds what the window preset:
            // addingAStepCopiesTheShownOne expects "step 1", the name of the step that was shown.
            prompts << (field ? field->text() : QString());
            // With no queued name the preset text stays, so accepting keeps the proposed name. An
            // empty queued string clears the field and is accepted as an empty name.
            if (field && !names.isEmpty())
                field->setText(names.takeFirst());
            // Every prompt is accepted; no test here cancels one.
            return int(QDialog::Accepted);
        });
    }
    // A test that installs its own handler instead of Answers (questionBoxCannotRestartItsField)
    // must clear it itself in the same way.
    ~Answers() { ModalRunner::setHandler({}); }

    // Consumed front first, one per prompt that has the edit_Name field. Names left over carry
    // into whichever prompt opens next, even one opened by a later click.
    QStringList names;   // typed into the next prompts
    // Values of QMessageBox::StandardButton stored as int, because the handler returns the
    // dialog's int result.
    QList<int> buttons;  // pressed in the next boxes
    // Every box's text is appended, including boxes answered with the default OK, so tests count
    // boxes with texts.size().
    QStringList texts;   // what the boxes said
    QStringList prompts; // what the prompts held when they opened
};

// An application folder with the shipped lists and definitions, a document on
// it and the window's other companions.
class Fixture
{
public:
    // Each Fixture works in its own QTemporaryDir, which is removed with it, so no two tests share
    // files. The flag goes into programParameters->useGradient, which decides whether g is shown
    // and whether it counts as free.
    explicit Fixture(bool useGradient = true)
    {
        // mkpath also creates data itself, so the copies below have their folder.
        QDir(dir.path()).mkpath("data/autofitsequences");
        // The lists and definitions are taken from the data folder beside the test binary, so the
        // tests read the same files the program ships with.
        const QString shipped = QCoreApplication::applicationDirPath() + "/data/";
        for (const char* name :
             {"pars_de.txt", "parsAutoFit_de.txt", "pars-defaultValues_de.txt", "fitFunct.txt"})
            QFile::copy(shipped + name, path() + "/data/" + name);
        // Both storages are built on the temporary folder with no parent; the unique_ptr members
        // own them.
        storage = std::make_unique<DataStorage>(path(), nullptr);
        settings = std::make_unique<SettingsStorage>(path(), nullptr);
        // Tests that replace storage->autoFitParameterNames do so after these loads and before
        // open(), so the window sees their list rather than the loaded one.
        storage->loadParameterNames();
        storage->loadAutoFitParameterNames();
        storage->loadDefaultParameterValues(storage->parameters);
        // Cu Ka at 1.5418 is given as the wavelength before any window opens.
        storage->programParameters->setWavelength(new Wavelength("Cu Ka", 1.5418));
        storage->programParameters->useGradient = useGradient;
        // kernelPath points at fakekernel beside the test binary. kernelThatCannotRun and
        // prepareExponentialFit replace it before open().
        settings->programSettings->kernelPath = QCoreApplication::applicationDirPath() + "/fakekernel";
        // The mode is read from the process environment, so it is shared by the whole run. Tests
        // that switch FAKE_KERNEL_MODE leave it changed until the next Fixture sets "record" here
        // again.
        qputenv("FAKE_KERNEL_MODE", "record");
        // The record file lies in this fixture's own folder, so recorded() sees only this
        // fixture's kernel. An empty list is how tests check that no kernel was started.
        qputenv("FAKE_KERNEL_RECORD", (path() + "/record.txt").toUtf8());
        // Forty points with s from 0.2 to 0.98 in steps of 0.02, falling by 0.01 from 3.0. For
        // example, i = 39 gives (0.98, 2.61).
        for (int i = 0; i < 40; ++i)
            storage->measuredCurve << QPointF(0.2 + 0.02 * i, 3.0 - 0.01 * i);
    }
    // The destructor body runs before the members are destroyed, so the window is deleted while
    // the storages and files it points to still exist.
    ~Fixture() { delete window; }

    QString path() const { return dir.path(); }
    // An empty fileName yields the folder path itself with its trailing slash;
    // namesFileSystemsWouldHideOrCut lists the folder that way.
    QString sequenceFile(const QString& fileName) const
    {
        return path() + "/data/autofitsequences/" + fileName;
    }

    // A sequence file written by the program's own writer.
    void writeSequence(const QString& fileName, const QString& name, int steps = 1)
    {
        // Only k is free in every written step, with an upper bound of 100000; every other entry
        // keeps AutoFitStep's defaults.
        AutoFitSequence sequence;
        sequence.name = name;
        for (int i = 0; i < steps; ++i) {
            AutoFitStep step;
            // The names "step 1", "step 2", and so on are what stepNames() and the run messages
            // such as Schritt 2 ("step 2") are checked against.
            step.name = QString("step %1").arg(i + 1);
            step.entries[FitParameter::k].autoFit = true;
            // 100000 written with five decimals is "100000.00000", the text
            // openingChoosesTheStandardSequence expects in k's upper field.
            step.entries[FitParameter::k].max = 100000;
            sequence.steps << step;
        }
        // numberOfSteps is kept equal to steps.size() by hand. steps = 0 gives a sequence without
        // a step, used by emptyStepListAndShortSymbolList.
        sequence.numberOfSteps = steps;
        // QVERIFY in a void helper returns from the helper only, so a failed write ends this call
        // but not the calling test.
        QVERIFY(files.writeAutoFitSequence(&sequence, sequenceFile(fileName), storage.get()));
    }

    // window holds a single pointer, so a caller that opens a second time deletes the first window
    // beforehand, as namesFileSystemsWouldHideOrCut does.
    AutoFitSettings* open()
    {
        // The window gets raw pointers to objects the fixture owns and destroys after the window.
        window = new AutoFitSettings(storage.get(), settings.get(), &files);
        return window;
    }
    Ui::AutoFitSettings* ui() const { return window->form(); }
    // Rows are indexed by FitParameter value; the reference stays valid only while the window
    // lives.
    const AutoFitRow& row(int fitParameter) const { return window->parameterRows()[fitParameter]; }
    // This is the step at the list's current row. It needs a selected row: with no current row or
    // an empty step list the index is out of range, so tests call it only with a step shown.
    AutoFitStep& shown() const
    {
        return window->currentSequence()->steps[ui()->listWidget_AutoFitSteps->currentRow()];
    }
    QStringList stepNames() const
    {
        QStringList names;
        for (int i = 0; i < ui()->listWidget_AutoFitSteps->count(); ++i)
            names << ui()->listWidget_AutoFitSteps->item(i)->text();
        return names;
    }
    // Returns the lines of record.txt without empty ones. A missing file, meaning no kernel was
    // started, gives an empty list.
    QStringList recorded() const
    {
        QFile file(path() + "/record.txt");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // setText does not emit editingFinished, so the signal is emitted by hand to run the window's
    // handler as if the user had left the field.
    void type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        emit field->editingFinished();
    }

    QTemporaryDir dir;
    std::unique_ptr<DataStorage> storage;
    std::unique_ptr<SettingsStorage> settings;
    // This is the same reader and writer given to the window, so files written through it are in
    // the format the window reads.
    ParameterFileAccess files{nullptr, nullptr};
    AutoFitSettings* window = nullptr;
};

// Returns the colour of the item's background brush. The steps list uses green for enabled rows
// and red for disabled ones, each with alpha 80.
QColor background(QListWidget* list, int row)
{
    return list->item(row)->background().color();
}
const QColor green(0, 255, 0, 80);
const QColor red(255, 0, 0, 80);
} // namespace

// Each private slot is a test function run by QTest::qExec. A slot ending in _data supplies rows
// to the slot of the same name, and init and cleanup run around every test function.
class TestAutoFitSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cleanedNames_data();
    void cleanedNames();
    void namesThatExist_data();
    void namesThatExist();
    void safeConditions_data();
    void safeConditions();
    void kernelSymbolNames_data();
    void kernelSymbolNames();

    void shippedSequencesAreTheWritersOutput();
    void openingWithoutSequencesShowsTheDefault();
    void openingChoosesTheStandardSequence_data();
    void openingChoosesTheStandardSequence();
    void rowsWithoutTheSlopeFactor();
    void keysDoNothing();

    void addingAStepCopiesTheShownOne();
    void renamingAndConditionsIgnoreLetterCase();
    void enablingRules();
    void deletingSteps();
    void movingAStepDown();

    void lastFreeParameterStaysFree();
    void highlightAndDecimals();
    void boundEntry_data();
    void boundEntry();
    void upperBoundQuestions_data();
    void upperBoundQuestions();
    void rowsThatAsk_data();
    void rowsThatAsk();
    void boundHandlersMarkAgainstBothStoredBounds();
    void questionBoxCannotRestartItsField();

    void renameSaveMovesTheFile();
    void failedSaveLosesNothing();
    void namesFileSystemsWouldHideOrCut_data();
    void namesFileSystemsWouldHideOrCut();
    void deletingTheLastSequenceLeavesTheDefault();
    void sequenceWithTooManyStepsIsNamed_data();
    void sequenceWithTooManyStepsIsNamed();

    void runEnablesResultsAndKeepsTheSequence();
    void gradientOffFitsNoG();
    void displayTakeOverAndStartValues();
    void resultButtonsWaitForARun();
    void closeQuestions();
    void closeSavesAndKeepsTheMainValues();
    void takeOverFromTheButtonEndsWithClosed();

    void kernelThatCannotRun_data();
    void kernelThatCannotRun();
    void failedRunIsNoResult();
    void kernelThatNeverAnswersEndsAtTheDeadline();
    void conditionThatCouldEndTheCommandIsRefused();
    void failedStepNamesTheStartValuesMovedOntoABound_data();
    void failedStepNamesTheStartValuesMovedOntoABound();
    void conditionsThroughTheWindowAndTheKernel_data();
    void conditionsThroughTheWindowAndTheKernel();
    void symbolNameThatIsNoSymbolIsRefused();
    void emptyStepListAndShortSymbolList();
    void runWithNothingFree_data();
    void runWithNothingFree();
    void warningBoxSaysWhyAStepStopped_data();
    void warningBoxSaysWhyAStepStopped();
};

void TestAutoFitSettings::init()
{
    // Starts gathering Qt's warnings before every test function, so cleanup can judge what that
    // function raised.
    collectQtWarnings();
}

void TestAutoFitSettings::cleanup()
{
    // Runs after every test function and every data row, so a connection warning is reported
    // against the row that caused it.
    failOnConnectionWarnings();
}

void TestAutoFitSettings::cleanedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cleaned");
    // A refused character becomes an underscore, and a run of replaced characters collapses into
    // one. For example, "x  /y" gives "x_y", since two blanks and a slash make one underscore.
    QTest::newRow("blank and colon") << "a b:c"
                                     << "a_b_c";
    QTest::newRow("two blanks and a slash make one") << "x  /y"
                                                     << "x_y";
    // An existing run of underscores also collapses, so cleaning a name twice gives the same
    // result.
    QTest::newRow("a run already in the name") << "a__b"
                                               << "a_b";
    // Dots and letters outside ASCII are kept as they are.
    QTest::newRow("dot and umlaut stay") << QString::fromUtf8("Ä.b") << QString::fromUtf8("Ä.b");
    // Ten refused characters (blank, /, \, :, *, ?, ", <, >, |), each between two digits, so each
    // yields exactly one underscore.
    QTest::newRow("every refused character") << "1 2/3\\4:5*6?7\"8<9>0|x"
                                             << "1_2_3_4_5_6_7_8_9_0_x";
    QTest::newRow("the default sequence") << "Standard / default"
                                          << "Standard_default";
    // A leading dot gets an underscore in front, so the file name cannot start with a dot and
    // become a hidden file.
    QTest::newRow("a leading dot would hide the file") << ".5 steps"
                                                       << "_.5_steps";
    // The prefix keeps the dots but stops ".." from naming the parent folder; with the extension
    // the file becomes "_...afs".
    QTest::newRow("two dots name the folder above") << ".."
                                                    << "_..";
    QTest::newRow("dots and slashes") << "../../x"
                                      << "_.._.._x";
    // The NUL is appended as a QChar, since inside a literal it would end the C string; it and the
    // tab are both replaced.
    QTest::newRow("NUL and tab") << QString("a") + QChar(0) + "b\tc"
                                 << "a_b_c";
}

void TestAutoFitSettings::cleanedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, cleaned);
    // cleanedSequenceName is called as a static function, without a window.
    QCOMPARE(AutoFitSettings::cleanedSequenceName(name), cleaned);
}

void TestAutoFitSettings::namesThatExist_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    // The stored names are "Alpha" and "Alpha beta", in the files Alpha.afs and Alpha_beta.afs. A
    // name exists when it matches one of them ignoring letter case, either as typed or after
    // cleaning.
    QTest::newRow("same name") << "Alpha" << true;
    QTest::newRow("lower case") << "alpha" << true;
    QTest::newRow("upper case") << "ALPHA" << true;
    QTest::newRow("underscore for blank") << "Alpha_beta" << true;
    // "alpha:beta" cleans to "alpha_beta", which equals the stored "Alpha_beta" once letter case
    // is ignored.
    QTest::newRow("colon for blank, other case") << "alpha:beta" << true;
    // The two blanks collapse into one underscore when cleaned, so this matches "Alpha_beta" as
    // well.
    QTest::newRow("two blanks") << "Alpha  beta" << true;
    QTest::newRow("another name") << "Beta" << false;
}

void TestAutoFitSettings::namesThatExist()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    Fixture f;
    f.writeSequence("Alpha.afs", "Alpha");
    f.writeSequence("Alpha_beta.afs", "Alpha beta");
    f.open();
    QCOMPARE(f.window->sequenceExists(name), exists);
}

void TestAutoFitSettings::safeConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("safe");
    // Accepted conditions are relations, optionally joined by &&, with each bracket kind balanced,
    // comments closed (nested ones included) and strings closed, escapes allowed.
    QTest::newRow("plain inequality") << "a3-da3>=2.7" << true;
    QTest::newRow("brackets closed") << "Abs[a3-(da3+1)]<=Sqrt[{2}]" << true;
    QTest::newRow("upper bound") << "k<=1000" << true;
    QTest::newRow("chained bounds with blanks") << " 0 <= k <= 1000 " << true;
    QTest::newRow("relations joined by &&") << "mu/beta<=5 && a3>3.4" << true;
    QTest::newRow("closed comment after it") << "a3>3.4 (* layer spacing *)" << true;
    QTest::newRow("nested comments closed") << "a3>3.4 (* a (* b *) c *)" << true;
    // Inside a comment a quote opens no string, so the comment ends at "*)" and nothing is left
    // open.
    QTest::newRow("a quote inside a comment is comment") << "k<=1000(*\"*)" << true;
    // Inside a string "(*" opens no comment, so the string ends at its second quote.
    QTest::newRow("a comment opener inside a string is text") << "\"(*\"<=k" << true;
    QTest::newRow("a semicolon inside a string is text") << "x==\"a;b\"" << true;
    QTest::newRow("escaped quote inside a string") << "x==\"a\\\"b\"" << true;
    // A semicolon outside a string would end the statement and allow a second one, so it is
    // refused wherever it stands.
    QTest::newRow("semicolon") << "a3>1; Run[\"rm\"]" << false;
    QTest::newRow("semicolon at the end") << "a3>1;" << false;
    QTest::newRow("open bracket") << "Abs[a3" << false;
    QTest::newRow("closing bracket first") << "a3]>1[" << false;
    // Brackets must close in the reverse order of opening: "[" opened after "(" must close before
    // ")".
    QTest::newRow("crossed brackets") << "(a3[1)]" << false;
    QTest::newRow("open brace") << "{a3>1" << false;
    QTest::newRow("open quote") << "a3>\"1" << false;
    // The semicolon here lies inside a string, so the refusal comes from "!=", which the row names
    // as an operator the language does not know.
    QTest::newRow("operator the language does not know") << "x!=\"a;b\"" << false;
    // If the quote inside "(*\"*)" were read as opening a string, the later text would be split
    // differently. Read as the kernel reads it, the "}" after k==42 closes the constraint list:
    // position 11, counting the six comment characters, k, ==, 4 and 2.
    QTest::newRow("comments and strings that hide the end of the constraint list")
        << "(*\"*)k==42}},{{k,42},{const1,0}},s][\"BestFitParameters\"]/."
           "NonlinearModelFit[logProbecs,{k*s+const1,{k>0(*\"*)"
        << false;
    // The comment ends at the first "*)" after the quote, which leaves " *)" behind as a string
    // that is never closed.
    QTest::newRow("the end of a comment inside what looks like a string") << "k<=1(* \"*)\" *)" << false;
    QTest::newRow("comment not closed") << "k<=1 (* note" << false;
    QTest::newRow("nested comment not closed") << "k<=1 (* a (* b *)" << false;
    QTest::newRow("closing the constraint list") << "k==42}},{{k,42}" << false;
    QTest::newRow("an assignment") << "k=42" << false;
    QTest::newRow("a rule") << "k->42" << false;
    // "/." is a replacement operator, refused even though it follows a relation.
    QTest::newRow("a replacement") << "k<=1/.k->2" << false;
    QTest::newRow("no relation") << "k+1" << false;
    QTest::newRow("a string alone") << "\"k<=1\"" << false;
    // Every operand joined by && must itself be a relation.
    QTest::newRow("&& with something that is no relation") << "k<=1 && k" << false;
    QTest::newRow("blanks only") << "   " << false;
    // A letter outside the kernel language's character set is refused even in an otherwise plain
    // relation.
    QTest::newRow("a letter the language does not know") << QString::fromUtf8("kä<=1") << false;
}

void TestAutoFitSettings::safeConditions()
{
    QFETCH(QString, condition);
    QFETCH(bool, safe);
    QString reason;
    // The reason is returned through the pointer, and the result is compared with the row's
    // expectation.
    QCOMPARE(AutoFitSettings::isSafeCondition(condition, &reason), safe);
    // A refusal says where the kernel's parser stopped and why.
    QCOMPARE(reason.startsWith("Stelle "), !safe);
}

void TestAutoFitSettings::kernelSymbolNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("symbol");
    // A kernel symbol is letters, digits and "$", not starting with a digit; blanks around it are
    // allowed.
    QTest::newRow("letters") << "k" << true;
    QTest::newRow("letters and digits") << "const1" << true;
    QTest::newRow("dollar sign") << "$k" << true;
    QTest::newRow("blanks around it") << " k " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("two symbols") << "a b" << false;
    // A trailing underscore makes a pattern, not a symbol.
    QTest::newRow("a pattern") << "k_" << false;
    QTest::newRow("a number first") << "1k" << false;
    QTest::newRow("a string") << "\"k\"" << false;
    QTest::newRow("a comment alone") << "(* k *)" << false;
    QTest::newRow("a comment not closed") << "k(*" << false;
    QTest::newRow("a second statement") << "k;Exit" << false;
    // A symbol name is put into the kernel command, so anything that could close a list there is
    // refused.
    QTest::newRow("closing the constraint list") << "k}},{{k,42}" << false;
}

void TestAutoFitSettings::kernelSymbolNames()
{
    QFETCH(QString, name);
    QFETCH(bool, symbol);
    // isKernelSymbol is static, so it is tested without a window.
    QCOMPARE(AutoFitSettings::isKernelSymbol(name), symbol);
}

void TestAutoFitSettings::shippedSequencesAreTheWritersOutput()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    QTemporaryDir out;
    QProcess tool;
    // The tool gets the application folder to read from and a fresh folder to write into.
    tool.start(appDir + "/make_autofit_sequences", {appDir, out.path()});
    // This is bounded to 30 seconds. waitForFinished also returns false when the tool could not be
    // started, so a missing tool fails here.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QDir shipped(appDir + "/data/autofitsequences");
    // QDir::Name sorts case-sensitively by default, so "Standard_default.afs" with its capital S
    // comes before "nichtgraphitischer...", which matches the fixed list.
    const QStringList files = shipped.entryList({"*.afs"}, QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList(
                        {"Standard_default.afs", "nichtgraphitischer_Kohlenstoff_non-graphitic_carbon.afs"}));
    for (const QString& name : files)
        QVERIFY2(readBytes(shipped.filePath(name)) == readBytes(out.path() + "/" + name), qPrintable(name));
}

void TestAutoFitSettings::openingWithoutSequencesShowsTheDefault()
{
    Fixture f;
    // k's upper bound is set in the main set before opening. That the field later shows 5000.00000
    // means the default step takes its bounds from the main set when the window opens.
    f.storage->parameters->set(ModelParameter::k, ParameterComponent::max, 5000.0, false);
    f.open();
    // The start values are taken from the main set when the window opens.
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k),
             f.storage->parameters->get(ModelParameter::k, 0));
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->count(), 0);
    // With no .afs file the combo is empty and has no current item, yet a built-in default
    // sequence is shown.
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentIndex(), -1);
    QCOMPARE(f.window->currentSequence()->name, QString("Standard / default"));
    QCOMPARE(f.stepNames(), QStringList("alles / complete"));
    // Save, rename and delete need a listed sequence; adding is always possible.
    QVERIFY(!f.ui()->buttonSaveAutoFitSequence->isEnabled());
    QVERIFY(!f.ui()->buttonRenameAutoFitSequence->isEnabled());
    QVERIFY(!f.ui()->buttonDeleteAutoFitSequence->isEnabled());
    QVERIFY(f.ui()->buttonAddAutoFitSequence->isEnabled());
    QVERIFY(!f.ui()->buttonDisplayResults->isEnabled());
    QVERIFY(!f.ui()->buttonTakeOverResults->isEnabled());
    // The default sequence's single step can be neither deleted nor disabled.
    QVERIFY(!f.ui()->buttonDeleteAutoFitStep->isEnabled());
    QVERIFY(!f.ui()->buttonDisableAutoFitStep->isEnabled());
    // All 18 parameters count as free in the default step while the slope factor is on; with it
    // off, rowsWithoutTheSlopeFactor expects 17.
    QCOMPARE(f.window->freeParameterCount, qint16(18));
    QCOMPARE(f.window->enabledStepCount, qint16(1));
    // k is written with five decimals, while nu is whole and shows "20" without decimals.
    QCOMPARE(f.row(FitParameter::k).maxField->text(), QString("5000.00000"));
    QCOMPARE(f.row(FitParameter::nu).maxField->text(), QString("20"));
    QCOMPARE(f.window->size(), QSize(800, 700));
    QCOMPARE(f.window->windowTitle(), QString("Auto-Anpassungs-Einstellungen"));
    QVERIFY(!f.window->sequenceModified);
    QVERIFY(!f.window->resultsAvailable);
}

void TestAutoFitSettings::openingChoosesTheStandardSequence_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("chosen");
    // "Standard / default" is chosen even though "Beta" is listed before it.
    QTest::newRow("standard listed later is chosen")
        << QStringList{"b.afs", "Standard_default.afs"} << QStringList{"Beta", "Standard / default"}
        << QStringList{"Beta", "Standard / default"} << "Standard / default";
    // Without the standard sequence the first listed one is loaded. Listing follows the file names
    // (a.afs before b.afs), so Omega comes first.
    QTest::newRow("without the standard the first is loaded")
        << QStringList{"b.afs", "a.afs"} << QStringList{"Zeta", "Omega"} << QStringList{"Omega", "Zeta"}
        << "Omega";
    // Sorting ignores letter case: a.afs ("two"), B.afs ("one"), then c.AFS ("three"), whose
    // extension in capitals is still found. The file whose stored name is empty is left out.
    QTest::newRow("file names order the list, case ignored, nameless files left out")
        << QStringList{"B.afs", "a.afs", "c.AFS", "nameless.afs"} << QStringList{"one", "two", "three", ""}
        << QStringList{"two", "one", "three"} << "two";
}

void TestAutoFitSettings::openingChoosesTheStandardSequence()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(QStringList, listed);
    QFETCH(QString, chosen);
    Fixture f;
    for (int i = 0; i < files.size(); ++i)
        f.writeSequence(files[i], names[i]);
    f.open();
    QStringList items;
    for (int i = 0; i < f.ui()->comboBox_AutoFitSequences->count(); ++i)
        items << f.ui()->comboBox_AutoFitSequences->itemText(i);
    QCOMPARE(items, listed);
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentText(), chosen);
    QCOMPARE(f.window->currentSequence()->name, chosen);
    // Save is enabled once a listed sequence is loaded.
    QVERIFY(f.ui()->buttonSaveAutoFitSequence->isEnabled());
    // k's upper bound 100000.00000 is wider than its field: shown from its first digit.
    QCOMPARE(f.row(FitParameter::k).maxField->text(), QString("100000.00000"));
    QCOMPARE(f.row(FitParameter::k).maxField->cursorPosition(), 0);
}

void TestAutoFitSettings::rowsWithoutTheSlopeFactor()
{
    Fixture f(false);
    f.open();
    // With the slope factor off, g's widget is hidden and the rows after it close the gap.
    QVERIFY(f.ui()->widget_g->isHidden());
    // The rows are 95 pixels apart; compare const1 at 580 with const2 at 675.
    QCOMPARE(f.ui()->widget_k->pos(), QPoint(170, 770));
    QCOMPARE(f.ui()->widget_const1->pos(), QPoint(290, 580));
    QCOMPARE(f.ui()->widget_const2->pos(), QPoint(290, 675));
    // g is free in the default step but does not count while the factor is off.
    QCOMPARE(f.window->freeParameterCount, qint16(17));
    // Scrolling by 4 moves every row up by 380 pixels, 95 per step: k from 770 to 390, const1 from
    // 580 to 200, and cno from 10 to -370.
    f.ui()->scrollBarControls->setValue(4);
    QCOMPARE(f.ui()->widget_k->pos(), QPoint(170, 390));
    QCOMPARE(f.ui()->widget_const1->pos(), QPoint(290, 200));
    QCOMPARE(f.ui()->widget_cno->pos(), QPoint(10, -370));

    Fixture withGradient(true);
    withGradient.open();
    QVERIFY(!withGradient.ui()->widget_g->isHidden());
    withGradient.ui()->scrollBarControls->setValue(4);
    // With g shown, const1 sits in the left column and g takes the right one, 95 pixels higher.
    QCOMPARE(withGradient.ui()->widget_const1->pos(), QPoint(10, 390));
    QCOMPARE(withGradient.ui()->widget_g->pos(), QPoint(290, 295));
}

void TestAutoFitSettings::keysDoNothing()
{
    Fixture f;
    // The window must be shown and exposed before key events reach it.
    f.open()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QSignalSpy closed(f.window, &AutoFitSettings::closed);
    // Neither Escape nor Return may close the window or emit closed.
    QTest::keyClick(f.window, Qt::Key_Escape);
    QTest::keyClick(f.window, Qt::Key_Return);
    QVERIFY(f.window->isVisible());
    QCOMPARE(closed.count(), 0);
}

void TestAutoFitSettings::addingAStepCopiesTheShownOne()
{
    Fixture f;
    f.writeSequence("s.afs", "S", 2);
    f.open();
    Answers answers;
    // The shown step is changed in memory: mu is freed without an upper bound and gets a
    // condition.
    AutoFitStep& first = f.shown();
    first.entries[FitParameter::mu].autoFit = true;
    first.entries[FitParameter::mu].maxActive = false;
    first.additionalConditions << "mu<=5";
    // Disabling is allowed here because step 2 is still enabled.
    f.ui()->buttonDisableAutoFitStep->click(); // the first of two enabled steps
    QVERIFY(!f.shown().useStep);

    // The prompt is preset with the shown step's name, and the test answers with "copy".
    answers.names << "copy";
    f.ui()->buttonAddAutoFitStep->click();
    QCOMPARE(answers.prompts, QStringList("step 1"));
    // The copy goes to the end of the list, not after the step it copies, and becomes the selected
    // row.
    QCOMPARE(f.stepNames(), QStringList({"step 1", "step 2", "copy"}));
    QCOMPARE(f.ui()->listWidget_AutoFitSteps->currentRow(), 2);
    QCOMPARE(background(f.ui()->listWidget_AutoFitSteps, 2), green);
    const AutoFitStep& copy = f.window->currentSequence()->steps[2];
    // The copy is enabled even though the step it was copied from is disabled; every other setting
    // is copied.
    QVERIFY(copy.useStep);
    QVERIFY(copy.entries[FitParameter::mu].autoFit);
    QVERIFY(!copy.entries[FitParameter::mu].maxActive);
    QCOMPARE(copy.additionalConditions, QStringList("mu<=5"));
    QCOMPARE(f.window->currentSequence()->numberOfSteps, qint16(3));
    // Step 2 and the copy are enabled, which makes 2.
    QCOMPARE(f.window->enabledStepCount, qint16(2));
    // An inactive bound is shown as "kein".
    QCOMPARE(f.row(FitParameter::mu).maxField->text(), QString("kein"));
    QCOMPARE(f.ui()->listWidget_additionalConditions->item(0)->text(), QString("mu<=5"));
    QVERIFY(f.window->sequenceModified);

    // An empty name is accepted, and the step is added with an empty name.
    answers.names << "";
    f.ui()->buttonAddAutoFitStep->click();
    QCOMPARE(f.stepNames().last(), QString());
}

void TestAutoFitSettings::renamingAndConditionsIgnoreLetterCase()
{
    Fixture f;
    f.writeSequence("s.afs", "S");
    f.open();
    Answers answers;
    // A rename that differs only in letter case is ignored, but still marks the sequence as
    // modified.
    answers.names << "STEP 1";
    f.ui()->buttonRenameAutoFitStep->click();
    QCOMPARE(f.stepNames(), QStringList("step 1"));
    QVERIFY(f.window->sequenceModified); // modified all the same

    // modified is reset by hand so the next step's effect shows on its own.
    f.window->sequenceModified = false;
    answers.names << "a3<=3.5";
    f.ui()->buttonAddAdditonalCondition->click();
    QVERIFY(f.ui()->buttonChangeAdditonalCondition->isEnabled());
    f.window->sequenceModified = false;
    answers.names << "A3<=3.5";
    // Changing a condition only in letter case keeps the old text and leaves modified unset,
    // unlike renaming a step.
    f.ui()->buttonChangeAdditonalCondition->click();
    QCOMPARE(f.shown().additionalConditions, QStringList("a3<=3.5"));
    QVERIFY(!f.window->sequenceModified);
    answers.names << "a3<=3.6";
    f.ui()->buttonChangeAdditonalCondition->click();
    QCOMPARE(f.shown().additionalConditions, QStringList("a3<=3.6"));
    QVERIFY(f.window->sequenceModified);
    // An empty text adds no condition.
    answers.names << ""; // an empty text adds nothing
    f.ui()->buttonAddAdditonalCondition->click();
    QCOMPARE(f.shown().additionalConditions.size(), 1);

    // This deletes the single condition; with none left, both change and delete are disabled.
    f.ui()->buttonDeleteAdditonalCondition->click();
    QVERIFY(f.shown().additionalConditions.isEmpty());
    QVERIFY(!f.ui()->buttonChangeAdditonalCondition->isEnabled());
    QVERIFY(!f.ui()->buttonDeleteAdditonalCondition->isEnabled());
}

void TestAutoFitSettings::enablingRules()
{
    Fixture f;
    f.writeSequence("s.afs", "S", 2);
    f.open();
    QListWidget* list = f.ui()->listWidget_AutoFitSteps;
    QVERIFY(f.ui()->buttonDisableAutoFitStep->isEnabled());
    f.ui()->buttonDisableAutoFitStep->click();
    // Disabling turns the row red and the button into "aktivieren", which stays usable so the step
    // can be enabled again.
    QCOMPARE(background(list, 0), red);
    QCOMPARE(f.ui()->buttonDisableAutoFitStep->text(), QString("aktivieren"));
    QVERIFY(f.ui()->buttonDisableAutoFitStep->isEnabled());
    list->setCurrentRow(1);
    QCOMPARE(f.ui()->buttonDisableAutoFitStep->text(), QString("deaktivieren"));
    // The last enabled step cannot be disabled, so its toggle is greyed out.
    QVERIFY(!f.ui()->buttonDisableAutoFitStep->isEnabled()); // the only enabled step
    list->setCurrentRow(0);
    QVERIFY(f.ui()->buttonDisableAutoFitStep->isEnabled());
    // On the first row only moving down is possible.
    QVERIFY(!f.ui()->buttonMoveAutoFitStepUp->isEnabled());
    QVERIFY(f.ui()->buttonMoveAutoFitStepDown->isEnabled());
    // The flags leave out Qt::ItemIsEditable, so steps are renamed through the rename button only.
    QCOMPARE(list->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // Loading another sequence whose first step is enabled with another frees the toggle again.
    list->setCurrentRow(1);
    QVERIFY(!f.ui()->buttonDisableAutoFitStep->isEnabled());
    f.writeSequence("t.afs", "T", 2);
    // The item's data is the file path. Selecting the item loads that file, which re-evaluates the
    // toggle for T's steps, all enabled.
    f.ui()->comboBox_AutoFitSequences->addItem("T", f.sequenceFile("t.afs"));
    f.ui()->comboBox_AutoFitSequences->setCurrentIndex(1);
    QVERIFY(f.ui()->buttonDisableAutoFitStep->isEnabled());
}

void TestAutoFitSettings::deletingSteps()
{
    Fixture f;
    f.writeSequence("s.afs", "S", 3);
    f.open();
    QListWidget* list = f.ui()->listWidget_AutoFitSteps;
    // Only the second step enabled, and it is deleted.
    list->setCurrentRow(0);
    f.ui()->buttonDisableAutoFitStep->click();
    list->setCurrentRow(2);
    f.ui()->buttonDisableAutoFitStep->click();
    list->setCurrentRow(1);
    f.ui()->buttonDeleteAutoFitStep->click();
    QCOMPARE(f.stepNames(), QStringList({"step 1", "step 3"}));
    // The row that takes the deleted one's place, "step 3", is shown and enabled, so one step
    // stays enabled.
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(f.shown().useStep);
    QCOMPARE(background(list, 1), green);
    QCOMPARE(f.ui()->buttonDisableAutoFitStep->text(), QString("deaktivieren"));
    // Being the only enabled step, it cannot be disabled.
    QVERIFY(!f.ui()->buttonDisableAutoFitStep->isEnabled());
    QCOMPARE(f.window->enabledStepCount, qint16(1));
    QCOMPARE(f.window->currentSequence()->numberOfSteps, qint16(2));

    // Deleting the last row shows the new last one; down to one step the button goes.
    f.ui()->buttonDeleteAutoFitStep->click();
    QCOMPARE(f.stepNames(), QStringList("step 1"));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(!f.ui()->buttonDeleteAutoFitStep->isEnabled());
    // QAbstractButton::click does nothing on a disabled button, so the step count stays 1.
    f.ui()->buttonDeleteAutoFitStep->click(); // nothing happens with one step
    QCOMPARE(f.window->currentSequence()->steps.size(), 1);
}

void TestAutoFitSettings::movingAStepDown()
{
    Fixture f;
    f.writeSequence("s.afs", "S", 3);
    f.open();
    // cno is freed in step 1 in memory only, to see whether the controls follow the moved step.
    f.shown().entries[FitParameter::cno].autoFit = true;
    f.ui()->buttonMoveAutoFitStepDown->click();
    QCOMPARE(f.stepNames(), QStringList({"step 2", "step 1", "step 3"}));
    // The selection moves with the step to row 1, and the cno box shows step 1's flag.
    QCOMPARE(f.ui()->listWidget_AutoFitSteps->currentRow(), 1);
    QVERIFY(f.ui()->cno->isChecked()); // the moved step is shown
    // A middle row can move either way.
    QVERIFY(f.ui()->buttonMoveAutoFitStepUp->isEnabled());
    QVERIFY(f.ui()->buttonMoveAutoFitStepDown->isEnabled());
    f.ui()->buttonMoveAutoFitStepUp->click();
    QCOMPARE(f.stepNames(), QStringList({"step 1", "step 2", "step 3"}));
    QVERIFY(f.window->sequenceModified);
}

void TestAutoFitSettings::lastFreeParameterStaysFree()
{
    Fixture f;
    f.writeSequence("s.afs", "S"); // k alone is free
    f.open();
    QCOMPARE(f.window->freeParameterCount, qint16(1));
    // Fixing k would leave no free parameter, so the click is undone and k stays checked, even
    // though modified is set.
    f.ui()->k->click();
    QVERIFY(f.ui()->k->isChecked());
    QVERIFY(f.shown().entries[FitParameter::k].autoFit);
    QCOMPARE(f.window->freeParameterCount, qint16(1));
    // A free row's label reads "(Start)Wert" and shows its lower field; a fixed row reads "Wert"
    // and hides it.
    QCOMPARE(f.ui()->label_kValue->text(), QString("(Start)Wert"));
    QVERIFY(!f.ui()->kMin->isHidden());
    QVERIFY(f.window->sequenceModified);

    // Once mu is free, k may be fixed, and the count drops from 2 to 1.
    f.ui()->mu->click();
    QCOMPARE(f.window->freeParameterCount, qint16(2));
    f.ui()->k->click();
    QVERIFY(!f.ui()->k->isChecked());
    QCOMPARE(f.ui()->label_kValue->text(), QString("Wert"));
    QVERIFY(f.ui()->kMin->isHidden());
    QCOMPARE(f.window->freeParameterCount, qint16(1));
}

void TestAutoFitSettings::highlightAndDecimals()
{
    Fixture f;
    f.writeSequence("s.afs", "S");
    f.open();
    AutoFitStep& step = f.shown();
    // mu fixed with its value outside its bounds: never marked.
    step.entries[FitParameter::mu].min = 10.0;
    step.entries[FitParameter::mu].max = 20.0;
    f.storage->autoFitValues->set(FitParameter::nu, 7.6);
    f.window->updateValueFields();
    QCOMPARE(f.ui()->muValue->styleSheet(), QString());
    // nu is shown rounded to a whole number, 7.6 as "8", while the stored value stays 7.6.
    QCOMPARE(f.ui()->nuValue->text(), QString("8"));
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::nu), 7.6);
    // k is shown with exactly one point and five decimals.
    QCOMPARE(f.ui()->kValue->text().count('.'), 1);
    QCOMPARE(f.ui()->kValue->text().section('.', 1).size(), 5);
    // Freeing mu marks its field at once, without a new value.
    f.ui()->mu->click(); // free: marked at once
    QCOMPARE(f.ui()->muValue->styleSheet(), outsideBounds);
    f.ui()->mu->click(); // fixed again: cleared
    QCOMPARE(f.ui()->muValue->styleSheet(), QString());
    // Equal to a bound is inside; an inactive bound never marks.
    f.ui()->mu->click();
    // A value equal to the lower bound, 10, counts as inside.
    f.storage->autoFitValues->set(FitParameter::mu, 10.0);
    f.window->updateValueFields();
    QCOMPARE(f.ui()->muValue->styleSheet(), QString());
    // With the lower bound off, -50 is not marked.
    step.entries[FitParameter::mu].minActive = false;
    f.storage->autoFitValues->set(FitParameter::mu, -50.0);
    f.window->updateValueFields();
    QCOMPARE(f.ui()->muValue->styleSheet(), QString());
    // Taking one value over from the main window, outside the bounds of a fixed row.
    f.storage->parameters->set(ModelParameter::beta, ParameterComponent::val, 99.0, false);
    // The takeover button copies beta's main value, 99, into the start values and the field. beta
    // is fixed here, so no mark.
    f.ui()->button_betaValueTakeover->click();
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::beta), 99.0);
    QCOMPARE(f.ui()->betaValue->text(), QString("99.00000"));
    QCOMPARE(f.ui()->betaValue->styleSheet(), QString());
}

void TestAutoFitSettings::boundEntry_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("modified");
    // Every row starts with the bounds 0 and 10, both on.
    QTest::newRow("comma decimal") << "mu" << false << "1,5" << 1.5 << 10.0 << true << "1.50000" << true;
    // Six decimals are rounded to five: 1.234566 becomes 1.23457, and -1.234566 becomes -1.23457.
    QTest::newRow("six decimals rounded")
        << "mu" << false << "1.234566" << 1.23457 << 10.0 << true << "1.23457" << true;
    QTest::newRow("negative rounded")
        << "const1" << false << "-1.234566" << -1.23457 << 10.0 << true << "-1.23457" << true;
    // A lower bound above the upper one is clamped to the upper bound (12 becomes 10), and an
    // upper bound below the lower one to the lower bound (-3 becomes 0).
    QTest::newRow("lower above upper takes the upper")
        << "cno" << false << "12" << 10.0 << 10.0 << true << "10.00000" << true;
    QTest::newRow("upper below lower takes the lower")
        << "cno" << true << "-3" << 0.0 << 0.0 << true << "0.00000" << true;
    // "n" in either case switches the bound off and shows "kein". "u" switches a bound on with its
    // stored value, so on an active bound it changes nothing and sets no modified.
    QTest::newRow("n switches off") << "cno" << false << "N" << 0.0 << 10.0 << false << "kein" << true;
    QTest::newRow("u on an active bound")
        << "cno" << true << "u" << 0.0 << 10.0 << true << "10.00000" << false;
    // The word "kein" itself is refused, like the other texts with modified false: the stored 10
    // is shown again.
    QTest::newRow("the word kein") << "cno" << true << "kein" << 0.0 << 10.0 << true << "10.00000" << false;
    QTest::newRow("ends with the point")
        << "cno" << true << "1." << 0.0 << 10.0 << true << "10.00000" << false;
    QTest::newRow("begins with the point")
        << "cno" << true << ".5" << 0.0 << 10.0 << true << "10.00000" << false;
    QTest::newRow("plus in the exponent")
        << "cno" << true << "1e+3" << 0.0 << 10.0 << true << "10.00000" << false;
    // 1e999 parses as infinity and is refused.
    QTest::newRow("infinity refused")
        << "cno" << true << "1e999" << 0.0 << 10.0 << true << "10.00000" << false;
    // 1e305 cannot be rounded to five decimals, so it is stored as typed, not as infinity, and
    // shown with five decimals.
    QTest::newRow("too large to round: kept as typed, not infinity")
        << "k" << true << "1e305" << 0.0 << 1e305 << true << QString::number(1e305, 'f', 5) << true;
    QTest::newRow("k rounded to five")
        << "k" << true << "12.3456789" << 0.0 << 12.34568 << true << "12.34568" << true;
    // nu takes whole numbers only: "12" and "2e1" (20) are accepted, and the lower bound 5e-1
    // rounds to 1. A fraction, a comma or a sign is refused.
    QTest::newRow("nu whole") << "nu" << true << "12" << 0.0 << 12.0 << true << "12" << true;
    QTest::newRow("nu exponent") << "nu" << true << "2e1" << 0.0 << 20.0 << true << "20" << true;
    QTest::newRow("nu small exponent rounds")
        << "nu" << false << "5e-1" << 1.0 << 10.0 << true << "1" << true;
    QTest::newRow("nu fraction refused") << "nu" << true << "12.5" << 0.0 << 10.0 << true << "10" << false;
    QTest::newRow("nu comma refused") << "nu" << true << "12,5" << 0.0 << 10.0 << true << "10" << false;
    QTest::newRow("nu sign refused") << "nu" << false << "-3" << 0.0 << 10.0 << true << "0" << false;
}

void TestAutoFitSettings::boundEntry()
{
    QFETCH(QString, parameter);
    QFETCH(bool, upper);
    QFETCH(QString, typed);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, active);
    QFETCH(QString, shown);
    QFETCH(bool, modified);
    Fixture f;
    AutoFitSequence sequence;
    sequence.name = "S";
    AutoFitStep step;
    // Every parameter is freed so that each row shows its bound fields.
    for (AutoFitStepEntry& e : step.entries)
        e.autoFit = true;
    sequence.steps << step;
    sequence.numberOfSteps = 1;
    QVERIFY(f.files.writeAutoFitSequence(&sequence, f.sequenceFile("s.afs"), f.storage.get()));
    f.open();
    int i = 0;
    // parameter must be one of the names FitParameter::name returns, since this search has no
    // other end.
    while (QString(FitParameter::name(i)) != parameter)
        ++i;
    Answers answers;
    f.type(upper ? f.row(i).maxField : f.row(i).minField, typed);
    const AutoFitStepEntry& e = f.shown().entries[i];
    QCOMPARE(e.min, min);
    QCOMPARE(e.max, max);
    QCOMPARE(upper ? e.maxActive : e.minActive, active);
    QCOMPARE((upper ? f.row(i).maxField : f.row(i).minField)->text(), shown);
    QCOMPARE(f.window->sequenceModified, modified);
    // None of these rows reaches a question's threshold (mu above 10, for example), so no box is
    // shown.
    QVERIFY(answers.texts.isEmpty());
}

void TestAutoFitSettings::upperBoundQuestions_data()
{
    QTest::addColumn<double>("storedMin");
    QTest::addColumn<double>("storedMax");
    QTest::addColumn<bool>("maxActive");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<double>("max");
    // Above 10 the mu question offers three answers: Yes stores the typed value, No stores 10, and
    // Cancel keeps the stored bound.
    QTest::newRow("above 10: Yes stores")
        << 0.0 << 10.0 << true << "12" << int(QMessageBox::Yes) << true << 12.0;
    QTest::newRow("above 10: No stores 10")
        << 0.0 << 10.0 << true << "12" << int(QMessageBox::No) << true << 10.0;
    QTest::newRow("above 10: Cancel keeps")
        << 0.0 << 10.0 << true << "12" << int(QMessageBox::Cancel) << true << 10.0;
    // A question comes only when the value is above 10 and above the stored upper bound. For
    // example, 12 with 15 stored asks nothing.
    QTest::newRow("exactly 10 asks nothing") << 0.0 << 5.0 << true << "10" << 0 << false << 10.0;
    QTest::newRow("not above the stored bound") << 0.0 << 15.0 << true << "12" << 0 << false << 12.0;
    QTest::newRow("above the stored bound")
        << 0.0 << 15.0 << true << "20" << int(QMessageBox::Yes) << true << 20.0;
    // No stores 10 even though it lies below the lower bound of 15.
    QTest::newRow("No under a high lower bound")
        << 15.0 << 16.0 << true << "20" << int(QMessageBox::No) << true << 10.0;
    // With the bound off the question comes even for 12 above a stored 5; Cancel keeps 5 but
    // switches the bound on.
    QTest::newRow("bound off, Cancel keeps and switches on")
        << 0.0 << 5.0 << false << "12" << int(QMessageBox::Cancel) << true << 5.0;
    // 3 below the lower bound 12 is clamped to 12 without a question.
    QTest::newRow("below the lower bound") << 12.0 << 15.0 << true << "3" << 0 << false << 12.0;
    QTest::newRow("u never asks") << 0.0 << 50.0 << false << "u" << 0 << false << 50.0;
}

void TestAutoFitSettings::upperBoundQuestions()
{
    QFETCH(double, storedMin);
    QFETCH(double, storedMax);
    QFETCH(bool, maxActive);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(double, max);
    Fixture f;
    f.open();
    AutoFitStepEntry& e = f.shown().entries[FitParameter::mu];
    e.min = storedMin;
    e.max = storedMax;
    e.maxActive = maxActive;
    Answers answers;
    answers.buttons << answer;
    f.type(f.ui()->muMax, typed);
    QCOMPARE(answers.texts.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(answers.texts[0].startsWith("Bei Werten von mu > 10"));
    // Every row ends with the bound on and modified set, Cancel included.
    QCOMPARE(e.max, max);
    QVERIFY(e.maxActive);
    QVERIFY(f.window->sequenceModified);
    // The lower bound of mu never asks.
    f.type(f.ui()->muMin, "30");
    QCOMPARE(answers.texts.size(), asked ? 1 : 0);
}

void TestAutoFitSettings::rowsThatAsk_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question"); // empty: none is asked
    QTest::addColumn<double>("recommended");
    // The thresholds are mu 10, da3 1, sig3 2 and nu 20; beta and k never ask.
    QTest::newRow("mu above 10") << int(FitParameter::mu) << "11"
                                 << "Bei Werten von mu > 10" << 10.0;
    QTest::newRow("da3 above 1") << int(FitParameter::da3) << "1.5"
                                 << "Bei Werten von da3 > 1" << 1.0;
    QTest::newRow("sig3 above 2") << int(FitParameter::sig3) << "2.5"
                                  << "Bei Werten von sig3 > 2" << 2.0;
    QTest::newRow("nu above 20") << int(FitParameter::nu) << "21"
                                 << "Bei Werten von nu > 20" << 20.0;
    QTest::newRow("beta never asks") << int(FitParameter::beta) << "1000"
                                     << "" << 1000.0;
    QTest::newRow("k never asks") << int(FitParameter::k) << "1e6"
                                  << "" << 1e6;
}

void TestAutoFitSettings::rowsThatAsk()
{
    QFETCH(int, parameter);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(double, recommended);
    Fixture f;
    f.open(); // the default step: every bound on, at the main window's slider bounds
    AutoFitStepEntry& e = f.shown().entries[parameter];
    // The stored upper bound is lowered to 0.5 so every typed value lies above it; the question
    // then depends on the threshold alone.
    e.max = 0.5;
    Answers answers;
    // No stores the threshold, so a row that asks expects the threshold and a row that does not
    // expects the typed value.
    answers.buttons << QMessageBox::No;
    f.type(f.row(parameter).maxField, typed);
    if (question.isEmpty()) {
        QVERIFY(answers.texts.isEmpty());
    } else {
        QCOMPARE(answers.texts.size(), 1);
        QVERIFY2(answers.texts[0].startsWith(question), qPrintable(answers.texts[0]));
    }
    QCOMPARE(e.max, recommended);
}

void TestAutoFitSettings::boundHandlersMarkAgainstBothStoredBounds()
{
    Fixture f;
    f.open(); // the default step: every parameter free, every bound on
    AutoFitStepEntry& e = f.shown().entries[FitParameter::cno];
    e.min = 0.0;
    e.max = 10.0;
    // cno's value of 12 lies above its upper bound of 10.
    f.storage->autoFitValues->set(FitParameter::cno, 12.0);
    // Editing the lower bound refreshes the mark against both stored bounds, so 12 is marked.
    f.type(f.ui()->cnoMin, "1");
    QCOMPARE(f.ui()->cnoValue->styleSheet(), outsideBounds);
    // The edited bound is off: no mark, although 12 lies above the upper bound that is on.
    f.type(f.ui()->cnoMin, "n");
    QCOMPARE(f.ui()->cnoMin->text(), QString("kein"));
    QCOMPARE(f.ui()->cnoValue->styleSheet(), QString());
    // An upper bound that is off still counts with its stored value.
    e.maxActive = false;
    f.type(f.ui()->cnoMin, "1");
    QCOMPARE(f.ui()->cnoValue->styleSheet(), outsideBounds);
    // Text that is no number refreshes the mark all the same.
    f.storage->autoFitValues->set(FitParameter::cno, 5.0);
    // "abc" is refused and the field shows its stored 1.00000 again. The mark is still refreshed:
    // 5 lies inside, so it is cleared.
    f.type(f.ui()->cnoMin, "abc");
    QCOMPARE(f.ui()->cnoMin->text(), QString("1.00000"));
    QCOMPARE(f.ui()->cnoValue->styleSheet(), QString());
}

void TestAutoFitSettings::questionBoxCannotRestartItsField()
{
    // The box takes the focus from the field, which then reports the end of its
    // editing; that must not start a second question.
    Fixture f;
    f.open();
    AutoFitStepEntry& e = f.shown().entries[FitParameter::sig3];
    e.min = 0.0;
    // sig3's stored upper bound is 1, so 3 is above it and above the threshold of 2, and a
    // question comes.
    e.max = 1.0;
    QLineEdit* field = f.ui()->sig3Max;
    int boxes = 0;
    // This handler replaces Answers, so the test clears it again itself. It emits editingFinished
    // from inside the box, as losing focus would.
    ModalRunner::setHandler([&](QDialog*) {
        ++boxes;
        emit field->editingFinished();
        return int(QMessageBox::Yes);
    });
    f.type(field, "3");
    ModalRunner::setHandler({});
    QCOMPARE(boxes, 1);
    QCOMPARE(e.max, 3.0);
    // The field must not be left with its signals blocked, or its later edits would go unhandled.
    QVERIFY(!field->signalsBlocked());
}

void TestAutoFitSettings::renameSaveMovesTheFile()
{
    Fixture f;
    f.writeSequence("Alpha.afs", "Alpha");
    f.open();
    Answers answers;
    // A rename that changes only letter case does nothing and shows no message.
    answers.names << "ALPHA"; // only letter case: nothing changes, no message
    f.ui()->buttonRenameAutoFitSequence->click();
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentText(), QString("Alpha"));
    QVERIFY(answers.texts.isEmpty());
    QVERIFY(!f.window->sequenceModified);

    answers.names << "Beta";
    f.ui()->buttonRenameAutoFitSequence->click();
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentText(), QString("Beta"));
    // Renaming changes only the item's text and the in-memory sequence; the old file stays until a
    // save.
    QVERIFY(QFile::exists(f.sequenceFile("Alpha.afs")));
    QVERIFY(f.window->sequenceModified);
    f.ui()->buttonSaveAutoFitSequence->click();
    // Save writes Beta.afs, removes Alpha.afs and points the item's data at the new path.
    QVERIFY(!QFile::exists(f.sequenceFile("Alpha.afs")));
    QCOMPARE(f.files.readAutoFitSequenceName(f.sequenceFile("Beta.afs")), QString("Beta"));
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentData().toString(), f.sequenceFile("Beta.afs"));
    QVERIFY(!f.window->sequenceModified);

    // Adding under an existing name is refused.
    answers.names << "beta";
    f.ui()->buttonAddAutoFitSequence->click();
    QCOMPARE(answers.texts.last(), QString("Eintrag und oder Datei bereits vorhanden."));
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->count(), 1);
    // Adding under a new name writes the file and selects it.
    answers.names << "a b:c";
    f.ui()->buttonAddAutoFitSequence->click();
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentText(), QString("a b:c"));
    QVERIFY(QFile::exists(f.sequenceFile("a_b_c.afs")));
}

void TestAutoFitSettings::failedSaveLosesNothing()
{
    Fixture f;
    f.writeSequence("Alpha.afs", "Alpha");
    f.open();
    // A folder where the new file should go: the write fails.
    QVERIFY(QDir().mkpath(f.sequenceFile("Beta.afs")));
    Answers answers;
    answers.names << "Beta";
    f.ui()->buttonRenameAutoFitSequence->click();
    f.ui()->buttonSaveAutoFitSequence->click();
    // The failed save shows exactly one box. The old file, the item's path and modified all stay
    // as they were.
    QCOMPARE(answers.texts, QStringList("Speichern der Autofit-Sequenz fehlgeschlagen."));
    QCOMPARE(f.files.readAutoFitSequenceName(f.sequenceFile("Alpha.afs")), QString("Alpha"));
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentData().toString(), f.sequenceFile("Alpha.afs"));
    QVERIFY(f.window->sequenceModified);
    // Adding under a name whose file cannot be written adds nothing.
    QVERIFY(QDir().mkpath(f.sequenceFile("Gamma.afs")));
    // The queued Discard goes to the first box this add raises; any later box gets OK.
    answers.names << "Gamma";
    answers.buttons << QMessageBox::Discard;
    f.ui()->buttonAddAutoFitSequence->click();
    QCOMPARE(answers.texts.last(), QString("Speichern der Autofit-Sequenz fehlgeschlagen."));
    // The add writes nothing and lists nothing. The in-memory rename to "Beta" is kept.
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->count(), 1);
    QCOMPARE(f.window->currentSequence()->name, QString("Beta"));
}

void TestAutoFitSettings::namesFileSystemsWouldHideOrCut_data()
{
    QTest::addColumn<QString>("storedFile"); // empty: the sequence is added in the window
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // the one file in the folder afterwards
    // Rows without a stored file are added through the window, so their names are cleaned as in
    // cleanedNames.
    QTest::newRow("added with a leading dot") << QString() << ".5 steps"
                                              << "_.5_steps.afs";
    QTest::newRow("added as two dots") << QString() << ".."
                                       << "_...afs";
    QTest::newRow("added with dots and slashes") << QString() << "../../x"
                                                 << "_.._.._x.afs";
    // A hidden file from an earlier save is still listed. Saving it writes "_.5_steps.afs", and
    // the hidden file is gone, leaving one file.
    QTest::newRow("hidden file of an earlier save, saved") << ".5_steps.afs"
                                                           << ".5 steps"
                                                           << "_.5_steps.afs";
    // The stored name contains a NUL. It is saved as a_b.afs, and nul.afs is removed.
    QTest::newRow("stored name with a NUL, saved") << "nul.afs" << QString("a") + QChar(0) + "b"
                                                   << "a_b.afs";
}

void TestAutoFitSettings::namesFileSystemsWouldHideOrCut()
{
    QFETCH(QString, storedFile);
    QFETCH(QString, name);
    QFETCH(QString, file);
    Fixture f;
    if (!storedFile.isEmpty())
        f.writeSequence(storedFile, name);
    f.open();
    Answers answers;
    if (storedFile.isEmpty()) {
        answers.names << name;
        f.ui()->buttonAddAutoFitSequence->click();
    } else {
        QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentText(), name);
        f.ui()->buttonSaveAutoFitSequence->click();
    }
    // No row may raise a box.
    QCOMPARE(answers.texts, QStringList());
    const QDir folder(f.sequenceFile(QString()));
    // QDir::Hidden makes a dot file left behind count as a second entry.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList(file));

    // The next opening lists it, and the same name cannot be added over it.
    delete f.window;
    f.open();
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->count(), 1);
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentText(), name);
    QCOMPARE(f.window->currentSequence()->steps.size(), 1);
    answers.names << name;
    f.ui()->buttonAddAutoFitSequence->click();
    // The stored name matches itself, so adding it again is refused and the folder stays as it is.
    QCOMPARE(answers.texts, QStringList("Eintrag und oder Datei bereits vorhanden."));
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList(file));
}

void TestAutoFitSettings::deletingTheLastSequenceLeavesTheDefault()
{
    Fixture f;
    f.writeSequence("Alpha.afs", "Alpha");
    f.open();
    // This test installs no Answers before deleting, and only the removed file and the default
    // sequence are checked.
    f.ui()->buttonDeleteAutoFitSequence->click();
    QVERIFY(!QFile::exists(f.sequenceFile("Alpha.afs")));
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->count(), 0);
    QCOMPARE(f.window->currentSequence()->name, QString("Standard / default"));
    QVERIFY(!f.ui()->buttonSaveAutoFitSequence->isEnabled());
    // A listed file that has gone is dropped when it is chosen, without a message.
    Answers answers;
    f.writeSequence("Zeta.afs", "Zeta");
    // Adding the first item to an empty QComboBox makes it current, which loads Zeta without
    // setCurrentIndex.
    f.ui()->comboBox_AutoFitSequences->addItem("Zeta", f.sequenceFile("Zeta.afs"));
    QCOMPARE(f.window->currentSequence()->name, QString("Zeta"));
    f.ui()->comboBox_AutoFitSequences->addItem("Gone", f.sequenceFile("gone.afs"));
    // Choosing an item whose file is missing drops it silently. The combo then has no current
    // item, and the default sequence is shown.
    f.ui()->comboBox_AutoFitSequences->setCurrentIndex(1);
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->count(), 1);
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->currentIndex(), -1);
    QCOMPARE(f.window->currentSequence()->name, QString("Standard / default"));
    QVERIFY(answers.texts.isEmpty());
}

void TestAutoFitSettings::sequenceWithTooManyStepsIsNamed_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("named");
    // The fixture files come from TESTDATA_DIR and are copied under the name huge.afs.
    QTest::newRow("30000 steps") << "sequence_huge_step_count.afs"
                                 << "\"zu viele\" hat 30000 Schritte";
    // 4294967297 is 2^32 + 1, so a count cut to 32 bits would read as a single step; the message
    // must name the full count.
    QTest::newRow("a count past 32 bits") << "sequence_step_count_past_32_bits.afs"
                                          << "hat 4294967297 Schritte";
}

void TestAutoFitSettings::sequenceWithTooManyStepsIsNamed()
{
    QFETCH(QString, fixture);
    QFETCH(QString, named);
    Fixture f;
    QVERIFY(QFile::copy(QStringLiteral(TESTDATA_DIR) + "/files/" + fixture, f.sequenceFile("huge.afs")));
    Answers answers;
    f.open();
    // The box comes during open(), which is why Answers is created first. The sequence is not
    // listed and its file stays.
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY2(answers.texts[0].startsWith("Die Autofit-Sequenz \"") && answers.texts[0].contains(named),
             qPrintable(answers.texts[0]));
    QCOMPARE(f.window->currentSequence()->name, QString("Standard / default"));
    QCOMPARE(f.ui()->comboBox_AutoFitSequences->count(), 0);
    QVERIFY(QFile::exists(f.sequenceFile("huge.afs")));

    // The window itself never makes a sequence the reader would refuse.
    f.window->currentSequence()->steps.resize(ParameterFileAccess::mostStepsInASequence);
    f.ui()->buttonAddAutoFitStep->click();
    QCOMPARE(answers.texts.last(), QString("Eine Autofit-Sequenz kann höchstens 1000 Schritte haben."));
    QCOMPARE(f.window->currentSequence()->steps.size(), ParameterFileAccess::mostStepsInASequence);
    // The limit is checked before the name prompt, so no prompt opens.
    QVERIFY(answers.prompts.isEmpty());
}

void TestAutoFitSettings::runEnablesResultsAndKeepsTheSequence()
{
    Fixture f;
    f.writeSequence("s.afs", "S", 2);
    f.open();
    QListWidget* list = f.ui()->listWidget_AutoFitSteps;
    list->setCurrentRow(1);
    // Step 2 is disabled, so a full run fits step 1 alone.
    f.ui()->buttonDisableAutoFitStep->click();
    // modified is reset after the disabling to show that the run itself leaves it unset.
    f.window->sequenceModified = false;
    list->setCurrentRow(0);
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    QVERIFY2(answers.texts.isEmpty(), qPrintable(answers.texts.join('|')));
    // The stand-in answers 1.25 for the first query: k was free in step 1.
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k), 1.25);
    QCOMPARE(f.ui()->kValue->text(), QString("1.25000"));
    // After the run the last row is selected, even though it is disabled.
    QCOMPARE(list->currentRow(), 1); // the last row, although it is disabled
    QVERIFY(f.ui()->buttonDisplayResults->isEnabled());
    QVERIFY(f.ui()->buttonTakeOverResults->isEnabled());
    QVERIFY(f.window->resultsAvailable);
    QVERIFY(!f.window->sequenceModified);

    // The selected step alone runs although it is disabled; the selection stays.
    f.ui()->buttonExecuteAutoFitStep->click();
    QCOMPARE(list->currentRow(), 1);
    // Exactly one fit command is expected in the record after this single-step run.
    QCOMPARE(f.recorded().filter("NonlinearModelFit").size(), 1);
}

void TestAutoFitSettings::gradientOffFitsNoG()
{
    Fixture f(false);
    f.open(); // the default step frees every parameter, g included
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    const QStringList fits = f.recorded().filter("NonlinearModelFit");
    QCOMPARE(fits.size(), 1);
    // "{gp," is how the test detects g among the parameters of the fit command.
    QVERIFY2(!fits[0].contains("{gp,"), qPrintable(fits[0]));
    // g's flag in the step is still set after the run, and the run leaves modified unset.
    QVERIFY(f.shown().entries[FitParameter::g].autoFit); // given back
    QVERIFY(!f.window->sequenceModified);
    // g is not fitted, so its start value stays the main set's.
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::g),
             f.storage->parameters->get(ModelParameter::g, 0));
}

void TestAutoFitSettings::displayTakeOverAndStartValues()
{
    Fixture f;
    f.open();
    QSignalSpy shown(f.window, &AutoFitSettings::resultsShown);
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    f.ui()->buttonDisplayResults->click();
    QCOMPARE(shown.count(), 1);
    // resultsShown carries true while results are shown.
    QCOMPARE(shown.last().at(0).toBool(), true);
    ParameterSet* copy = f.storage->fitCurveParameters;
    // The shown results go into a separate parameter set, and the deviation curve uses the same
    // set.
    QVERIFY(copy != f.storage->parameters);
    QCOMPARE(f.storage->deviationParameters, copy);
    // The copy takes the fitted value for dan, while cN matches the main set.
    QCOMPARE(copy->get(ModelParameter::dan, 0), f.storage->autoFitValues->get(FitParameter::dan));
    QCOMPARE(copy->get(ModelParameter::cN, 0), f.storage->parameters->get(ModelParameter::cN, 0));

    // A run while results are shown shows the new ones.
    f.ui()->buttonDoAutoFit->click();
    // A run while results are shown emits resultsShown again, and the button stays checked.
    QCOMPARE(shown.count(), 2);
    QVERIFY(f.ui()->buttonDisplayResults->isChecked());

    // New start values: the results stay shown, the button checked and disabled.
    f.ui()->buttonTakeOverValues->click();
    // New start values end the results' availability; the button is disabled but stays checked,
    // and the copy stays shown.
    QVERIFY(!f.window->resultsAvailable);
    QVERIFY(!f.ui()->buttonDisplayResults->isEnabled());
    QVERIFY(f.ui()->buttonDisplayResults->isChecked());
    QVERIFY(f.storage->fitCurveParameters != f.storage->parameters);
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k),
             f.storage->parameters->get(ModelParameter::k, 0));

    // Closing brings the main set back and asks nothing about results.
    QSignalSpy closed(f.window, &AutoFitSettings::closed);
    f.window->close();
    QCOMPARE(closed.count(), 1);
    // Closing emits resultsShown(false) and points both sets back at the main parameters.
    QCOMPARE(shown.last().at(0).toBool(), false);
    QCOMPARE(f.storage->fitCurveParameters, f.storage->parameters);
    QCOMPARE(f.storage->deviationParameters, f.storage->parameters);
    // Nothing is asked: no results are available and the sequence is unmodified.
    QVERIFY(answers.texts.isEmpty());
}

void TestAutoFitSettings::resultButtonsWaitForARun()
{
    Fixture f;
    f.writeSequence("s.afs", "S");
    f.writeSequence("t.afs", "T");
    f.open();
    QVERIFY(!f.ui()->buttonDisplayResults->isEnabled());
    QVERIFY(!f.ui()->buttonTakeOverResults->isEnabled());
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    // 1.25 is the kernel's first answer, so the run produced results.
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k), 1.25);
    // One value taken back from the main window: the results stay available.
    const double mainK = f.storage->parameters->get(ModelParameter::k, 0);
    // Taking a single value over from the main window keeps the results available.
    f.ui()->button_kValueTakeover->click();
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k), mainK);
    QVERIFY(f.window->resultsAvailable);
    QVERIFY(f.ui()->buttonTakeOverResults->isEnabled());
    // Another sequence: the start values are taken anew and nothing can be used until a run.
    f.ui()->comboBox_AutoFitSequences->setCurrentIndex(1);
    QVERIFY(!f.ui()->buttonDisplayResults->isEnabled());
    QVERIFY(!f.ui()->buttonTakeOverResults->isEnabled());
    QVERIFY(!f.window->resultsAvailable);
    QVERIFY(answers.texts.isEmpty());
}

void TestAutoFitSettings::closeQuestions()
{
    Fixture f;
    f.writeSequence("s.afs", "S");
    f.open();
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    f.ui()->buttonDisplayResults->click();
    f.ui()->mu->click(); // the sequence is modified
    // The spies start after the results are shown, so their counts cover the close alone.
    QSignalSpy shown(f.window, &AutoFitSettings::resultsShown);
    QSignalSpy takenOver(f.window, &AutoFitSettings::resultsTakenOver);
    QSignalSpy closed(f.window, &AutoFitSettings::closed);
    // Discard answers the save question and Yes the take-over question, in that order.
    answers.buttons << QMessageBox::Discard << QMessageBox::Yes;
    f.window->close();
    QCOMPARE(answers.texts,
             QStringList({"Moechten Sie die aktuelle Autofit-Sequenz speichern?",
                          "Sollen die Ergebnisse der automatischen Anpassung uebernommen werden?"}));
    // The one resultsShown emission is the switch-off, which comes before the results question.
    QCOMPARE(shown.count(), 1); // switched off before the question about the results
    QCOMPARE(takenOver.count(), 1);
    QCOMPARE(closed.count(), 1);
    // Yes copies the fitted k into the main set.
    QCOMPARE(f.storage->parameters->get(ModelParameter::k, 0),
             f.storage->autoFitValues->get(FitParameter::k));
    AutoFitSequence stored; // Discard left the file as it was
    QVERIFY(f.files.readAutoFitSequence(&stored, f.sequenceFile("s.afs"), f.storage.get()));
    // Discard left the file as written, with mu still fixed.
    QVERIFY(!stored.steps[0].entries[FitParameter::mu].autoFit);
    // A second close does nothing more.
    f.window->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(answers.texts.size(), 2);
}

void TestAutoFitSettings::closeSavesAndKeepsTheMainValues()
{
    Fixture f;
    f.writeSequence("s.afs", "S");
    f.open();
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    f.ui()->mu->click(); // the sequence is modified
    const double mainK = f.storage->parameters->get(ModelParameter::k, 0);
    // The run must have moved k away from the main value, or the check after No would prove
    // nothing.
    QVERIFY(f.storage->autoFitValues->get(FitParameter::k) != mainK);
    QSignalSpy takenOver(f.window, &AutoFitSettings::resultsTakenOver);
    QSignalSpy closed(f.window, &AutoFitSettings::closed);
    // Save answers the save question and No the results question.
    answers.buttons << QMessageBox::Save << QMessageBox::No;
    f.window->close();
    QCOMPARE(answers.texts.size(), 2);
    QCOMPARE(takenOver.count(), 0);
    QCOMPARE(closed.count(), 1);
    // No leaves the main set unchanged and emits no resultsTakenOver.
    QCOMPARE(f.storage->parameters->get(ModelParameter::k, 0), mainK);
    QVERIFY(!f.window->sequenceModified);
    // Save wrote the change into the item's own file "s.afs", although the name
    // "S" cleans to "S.afs": the two differ only in letter case.
    AutoFitSequence stored;
    QVERIFY(f.files.readAutoFitSequence(&stored, f.sequenceFile("s.afs"), f.storage.get()));
    QVERIFY(stored.steps[0].entries[FitParameter::mu].autoFit);
    QVERIFY(!QFile::exists(f.sequenceFile("S.afs")));
}

void TestAutoFitSettings::takeOverFromTheButtonEndsWithClosed()
{
    // The owner answers resultsTakenOver by closing the window, as the main window does.
    Fixture f;
    f.open();
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    QStringList order;
    // The owner closes the window from inside resultsTakenOver. closed must still come after it,
    // exactly once.
    connect(f.window, &AutoFitSettings::resultsTakenOver, f.window, [&] {
        order << "taken over";
        f.window->close();
    });
    connect(f.window, &AutoFitSettings::closed, f.window, [&] { order << "closed"; });
    f.ui()->buttonTakeOverResults->click();
    QCOMPARE(order, QStringList({"taken over", "closed"}));
    // Results already taken over raise no question on this close.
    QVERIFY(answers.texts.isEmpty()); // nothing asked: the results were taken over
    QCOMPARE(f.storage->parameters->get(ModelParameter::const2, 0),
             f.storage->autoFitValues->get(FitParameter::const2));
}

void TestAutoFitSettings::kernelThatCannotRun_data()
{
    QTest::addColumn<QString>("kernel");
    // The kernel path is either missing, a folder, or an ordinary text file.
    QTest::newRow("missing") << "/no/such/kernel";
    QTest::newRow("a folder") << ".";
    QTest::newRow("a file that cannot be run") << "data/pars_de.txt";
}

void TestAutoFitSettings::kernelThatCannotRun()
{
    QFETCH(QString, kernel);
    Fixture f(false);
    // A relative row is joined to the fixture's folder, so "." names the folder itself.
    f.settings->programSettings->kernelPath = kernel.startsWith('/') ? kernel : f.path() + "/" + kernel;
    f.open();
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    // Each case shows the same single box, and no kernel writes a record.
    QCOMPARE(answers.texts, QStringList(kernelMissing));
    QVERIFY(f.recorded().isEmpty());
    QVERIFY(!f.ui()->buttonDisplayResults->isEnabled());
    // A failed start leaves g's flag in the step as it was.
    QVERIFY(f.shown().entries[FitParameter::g].autoFit);
}

void TestAutoFitSettings::failedRunIsNoResult()
{
    Fixture f;
    f.open();
    // In "exit" mode the kernel ends at once, so the run fails before any answer.
    qputenv("FAKE_KERNEL_MODE", "exit"); // ends at once
    const double kStart = f.storage->autoFitValues->get(FitParameter::k);
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY2(answers.texts[0].startsWith("Die automatische Anpassung ist fehlgeschlagen."),
             qPrintable(answers.texts[0]));
    // A failed run leaves the start values unchanged and gives no results.
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k), kStart);
    QVERIFY(!f.ui()->buttonDisplayResults->isEnabled());
    QVERIFY(!f.ui()->buttonTakeOverResults->isEnabled());
    QVERIFY(!f.window->resultsAvailable);

    // After a run that gave results, a failing one leaves them as they were.
    qputenv("FAKE_KERNEL_MODE", "record");
    f.ui()->buttonDoAutoFit->click();
    QVERIFY(f.window->resultsAvailable);
    // Unusable output shows the kernel's "$Failed" in the message, and the earlier results stay
    // available.
    qputenv("FAKE_KERNEL_MODE", "garbage");
    f.ui()->buttonDoAutoFit->click();
    QVERIFY(answers.texts.last().contains("$Failed"));
    QVERIFY(f.window->resultsAvailable);
    QVERIFY(f.ui()->buttonTakeOverResults->isEnabled());
}

void TestAutoFitSettings::kernelThatNeverAnswersEndsAtTheDeadline()
{
    Fixture f;
    f.open();
    // The answer wait is shortened to 1.5 seconds so the test ends quickly.
    f.window->kernelAnswerTimeoutMs = 1500;
    // In "stubborn" mode the kernel never answers.
    qputenv("FAKE_KERNEL_MODE", "stubborn");
    Answers answers;
    // A wait without a bound would hang here until the test runner gives up.
    f.ui()->buttonDoAutoFit->click();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts[0].startsWith("Die automatische Anpassung ist fehlgeschlagen."));
    QVERIFY(!f.window->resultsAvailable);
}

void TestAutoFitSettings::conditionThatCouldEndTheCommandIsRefused()
{
    Fixture f;
    f.writeSequence("s.afs", "S", 2);
    f.open();
    // The condition is put into step 2 in memory, where the window's condition buttons cannot
    // refuse it.
    f.window->currentSequence()->steps[1].additionalConditions << "k>1; Run[\"x\"]";
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    // The run is refused before any kernel starts, with one box naming the step's number and name
    // and the condition.
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY2(answers.texts[0].contains("Schritt 2 (\"step 2\")") &&
                 answers.texts[0].contains("k>1; Run[\"x\"]"),
             qPrintable(answers.texts[0]));
    QVERIFY(f.recorded().isEmpty()); // no kernel was started
    // The refusal leaves the condition in place.
    QCOMPARE(f.window->currentSequence()->steps[1].additionalConditions, QStringList("k>1; Run[\"x\"]"));
    // Running the first step alone does not send the second step's condition.
    f.ui()->listWidget_AutoFitSteps->setCurrentRow(0);
    // Running step 1 alone checks only its own conditions, so no further box comes and results are
    // made.
    f.ui()->buttonExecuteAutoFitStep->click();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(f.window->resultsAvailable);
}

void TestAutoFitSettings::conditionsThroughTheWindowAndTheKernel_data()
{
    // Our kernel fits k Exp[-q s] to points of k = 2000, q = 0.5, with k free in
    // 1..5000 and q in 0..2, under one condition. Refused: the window sends nothing.
    // A kernel error: the step fails with the kernel's text. Else k is fitted.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("outcome"); // "refused", "error" or "fitted"
    QTest::addColumn<QString>("text");    // in the message; for "fitted" the value of k
    // k<=1000 holds k at 1000, below its true 2000; a condition the solution meets leaves k at
    // 2000.
    QTest::newRow("an upper bound") << "k<=1000"
                                    << "fitted"
                                    << "1000";
    QTest::newRow("a quote inside a comment") << "k<=1000(*\"*)"
                                              << "fitted"
                                              << "1000";
    QTest::newRow("nested comments") << "k<=1000 (* a (* b *) c *)"
                                     << "fitted"
                                     << "1000";
    QTest::newRow("a condition the solution meets") << "k/q<=100000 && q>=0"
                                                    << "fitted"
                                                    << "2000";
    // Refused rows expect the checker's reason, such as position 11 for the "}" that closes the
    // list.
    QTest::newRow("the escape: comments and strings that close the constraint list")
        << "(*\"*)k==42}},{{k,42},{const1,0}},s][\"BestFitParameters\"]/."
           "NonlinearModelFit[logProbecs,{k*s+const1,{k>0(*\"*)"
        << "refused"
        << "Stelle 11: unexpected \"}\"";
    QTest::newRow("the end of a comment inside what looks like a string") << "k<=1000(* \"*)\" *)"
                                                                          << "refused"
                                                                          << "string not closed";
    QTest::newRow("a comment not closed") << "k<=1000 (*"
                                          << "refused"
                                          << "comment not closed";
    QTest::newRow("a second statement") << "k<=1000; Exit"
                                        << "refused"
                                        << "unexpected \";\"";
    QTest::newRow("an assignment") << "k=42"
                                   << "refused"
                                   << "must be a relation";
    // These rows pass the checker, but the kernel reports them as not finite, so the step fails
    // with the kernel's text.
    QTest::newRow("a bound that is not a number") << "k<=0/0"
                                                  << "error"
                                                  << "Indeterminate, not a finite number";
    QTest::newRow("a bound that is the root of -1") << "k<=Sqrt[-1]"
                                                    << "error"
                                                    << "Indeterminate, not a finite number";
    QTest::newRow("an equality with a value that is not a number") << "k==0/0"
                                                                   << "error"
                                                                   << "Indeterminate, not a finite number";
    QTest::newRow("an infinite bound") << "k<=1/0"
                                       << "error"
                                       << "Infinity, not a finite number";
    QTest::newRow("a condition against a value that is not a number") << "k/q<=0/0"
                                                                      << "error"
                                                                      << "Indeterminate, not a finite number";
    // Exit inside a bound is no statement of its own, so the kernel only reports it.
    QTest::newRow("Exit as a bound") << "k<=Exit"
                                     << "error"
                                     << "Exit ends the kernel only as a statement of its own";
    QTest::newRow("an assignment inside a bound changes nothing")
        << "k<=(logProbecs={})"
        << "error"
        << "an assignment must stand as a statement";
    // s is the measured curve's variable, so naming it in a condition is refused.
    QTest::newRow("the curve's variable times a parameter") << "k*s<=1"
                                                            << "refused"
                                                            << "nennt s, die Variable der Messkurve";
    QTest::newRow("the curve's variable against a parameter") << "s<=k"
                                                              << "refused"
                                                              << "nennt s, die Variable der Messkurve";
    // A command longer than the kernel reads would end the kernel without a word.
    QTest::newRow("conditions longer than a command can take") << "longer than a command can take"
                                                               << "refused"
                                                               << "Die Bedingungen sind zusammen";
    // The checker accepts a string as an operand, but the kernel expects a number there.
    QTest::newRow("a comment opener inside a string is text") << "\"(*\"<=k"
                                                              << "error"
                                                              << "a number was expected";
}

namespace {
// Our kernel, fitting k Exp[-q s] to points of k = 2000, q = 0.5, with k free in
// 1..5000 and q in 0..2 from k = 1500, q = 0.3, const1 and const2 at 0.
void prepareExponentialFit(Fixture& f)
{
    // brantolkernel is used instead of fakekernel, so these runs really fit.
    f.settings->programSettings->kernelPath = QCoreApplication::applicationDirPath() + "/brantolkernel";
    QFile definitions(f.path() + "/data/fitFunct.txt");
    QVERIFY(definitions.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The definition uses only k, q and s from Ifit's argument list, so the model is k Exp[-q s].
    definitions.write(
        "Ifit[b_,k_,cn_,mu_,Nm_,a3min_,da3_,sig3_,u3_,eta_,nu_,lm_,lcc_,sig1_,q_,cN_,cO_,dan_,gp_,s_]:="
        "k*Exp[-q*s]\n");
    definitions.close();
    // The curve holds log10 values, 30 points at s = 0.1 to 3.0. For example, s = 0.1 gives
    // log10(2000 * 0.95123) = log10(1902.46), about 3.279.
    f.storage->measuredCurve.clear();
    for (int i = 0; i < 30; ++i) {
        const double s = 0.1 * (i + 1);
        f.storage->measuredCurve << QPointF(s, std::log10(2000.0 * std::exp(-0.5 * s)));
    }
    // The window is opened here, so callers must not call open() again.
    f.open();
    AutoFitStep& step = f.window->currentSequence()->steps[0];
    for (int p = 0; p < FitParameter::Count; ++p) {
        AutoFitStepEntry& entry = step.entries[p];
        // Only k and q are free, and every bound is on: k from 1 to 5000, every other parameter
        // from 0 to 2.
        entry.autoFit = p == FitParameter::k || p == FitParameter::q;
        entry.minActive = entry.maxActive = true;
        entry.min = p == FitParameter::k ? 1.0 : 0.0;
        entry.max = p == FitParameter::k ? 5000.0 : 2.0;
    }
    // The start values are set after open(), which takes them from the main set, so these are the
    // ones sent.
    f.storage->autoFitValues->set(FitParameter::k, 1500.0);
    f.storage->autoFitValues->set(FitParameter::q, 0.3);
    f.storage->autoFitValues->set(FitParameter::const1, 0.0);
    f.storage->autoFitValues->set(FitParameter::const2, 0.0);
}
} // namespace

void TestAutoFitSettings::failedStepNamesTheStartValuesMovedOntoABound_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("qStart"); // q's bounds are 0 and 2
    // q starts at either 0.3, inside 0 to 2, or 2.5, above it.
    QTest::newRow("C, q inside its bounds") << QLocale::c() << 0.3;
    QTest::newRow("C") << QLocale::c() << 2.5;
    QTest::newRow("English (United States)") << QLocale(QLocale::English, QLocale::UnitedStates) << 2.5;
    QTest::newRow("German (Germany)") << QLocale(QLocale::German, QLocale::Germany) << 2.5;
}

void TestAutoFitSettings::failedStepNamesTheStartValuesMovedOntoABound()
{
    // A start of 1000 above k's bound of 1 goes to the kernel as 1, where
    // log10(k Exp[-q s] + const1) with const1 = -5 has no value: the step fails, and
    // the message says where the model had none and which start values were moved.
    // Whatever the system's locale, the numbers stand as the fields and the kernel's
    // text write them, not as "1,000" (one, to a German reader), "1.000" or "2,5".
    QFETCH(QLocale, locale);
    QFETCH(double, qStart);
    // The locale goes back to C however the test ends.
    struct DefaultLocale
    {
        // The destructor also runs when a QVERIFY returns early, so the default locale always goes
        // back to C.
        explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
        ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
    } defaultLocale(locale);
    Fixture f(false);
    prepareExponentialFit(f);
    AutoFitStep& step = f.window->currentSequence()->steps[0];
    // With k's upper bound at 1, the start of 1000 is sent as 1.
    step.entries[FitParameter::k].max = 1.0;
    f.storage->autoFitValues->set(FitParameter::k, 1000.0);
    f.storage->autoFitValues->set(FitParameter::q, qStart);
    // const1 = -5 makes the argument of log10 negative at every point. At s = 0.1 with q = 0.3: 1
    // * 0.970 - 5 = -4.03.
    f.storage->autoFitValues->set(FitParameter::const1, -5.0);

    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    QCOMPARE(answers.texts.size(), 1);
    const QString& message = answers.texts[0];
    // q is sent as 2 when clamped from 2.5, and as 0.3 otherwise.
    const QString qSent = qStart > 2.0 ? "2" : "0.3";
    QVERIFY2(message.startsWith("Die automatische Anpassung ist fehlgeschlagen.") &&
                 message.contains("at s = 0.1 (point 1) the model is Indeterminate with q = " + qSent +
                                  ", k = 1") &&
                 message.contains("Startwerte außerhalb der Grenzen des Schritts, auf die nächste Grenze "
                                  "gesetzt:\n") &&
                 message.contains("\nk: Startwert 1000, Grenzen 1 bis 1, gesendet als 1"),
             qPrintable(message));
    // A start inside its bounds is not named.
    QCOMPARE(message.contains("\nq: Startwert 2.5, Grenzen 0 bis 2, gesendet als 2"), qStart > 2.0);
    // Only moved starts are listed, so q is named only when it started above 2.
    QCOMPARE(message.contains("q: Startwert"), qStart > 2.0);
    // The stored start values keep what was typed; only the sent ones are clamped.
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k), 1000.0);
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::q), qStart);
    QVERIFY(!f.window->resultsAvailable);
}

void TestAutoFitSettings::conditionsThroughTheWindowAndTheKernel()
{
    QFETCH(QString, condition);
    QFETCH(QString, outcome);
    QFETCH(QString, text);
    // The long condition is built here, from the kernel session's own limit.
    if (condition == "longer than a command can take")
        condition = "k<=" + QString(KernelSession::mostConditionBytes, QLatin1Char('9'));
    Fixture f(false);
    prepareExponentialFit(f);
    f.window->currentSequence()->steps[0].additionalConditions = QStringList(condition);

    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    const double k = f.storage->autoFitValues->get(FitParameter::k);
    if (outcome == "fitted") {
        // A fitted row shows no box, and k must lie within 1e-3 of the expected value.
        QVERIFY2(answers.texts.isEmpty(), qPrintable(answers.texts.join('|')));
        QVERIFY2(std::fabs(k - text.toDouble()) < 1e-3, qPrintable(QString::number(k, 'g', 17)));
        QVERIFY(f.window->resultsAvailable);
        return;
    }
    QCOMPARE(answers.texts.size(), 1);
    const QString& message = answers.texts[0];
    // A condition too long to send is not repeated in the message.
    QVERIFY2(message.contains(text) && message.contains("Schritt 1") &&
                 message.contains(condition.size() < 1000 ? condition : QString()),
             qPrintable(message.left(1000)));
    // The kernel was not sent the condition, or took it as an error and went on
    // answering: the message does not send the user to the kernel setting.
    QCOMPARE(message.startsWith("Die automatische Anpassung ist fehlgeschlagen."), outcome == "error");
    QVERIFY2(!message.contains("Einstellungen"), qPrintable(message));
    // k keeps its start of 1500.
    QCOMPARE(k, 1500.0);
    QVERIFY(!f.window->resultsAvailable);
}

void TestAutoFitSettings::symbolNameThatIsNoSymbolIsRefused()
{
    Fixture f;
    // A symbol name that is no single symbol is put in place before open(), so the window reads
    // it.
    f.storage->autoFitParameterNames[FitParameter::k] = "k}},{{k,42}";
    f.open();
    const double kStart = f.storage->autoFitValues->get(FitParameter::k);
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    // The run is refused before any kernel starts, and the box quotes the name.
    QCOMPARE(answers.texts,
             QStringList("Der Name \"k}},{{k,42}\" in der Liste der Kernel-Symbole ist kein einzelnes Symbol "
                         "der Kernelsprache.\nDie automatische Anpassung ist nicht moeglich."));
    QVERIFY(f.recorded().isEmpty()); // no kernel was started
    QCOMPARE(f.storage->autoFitValues->get(FitParameter::k), kStart);
}

void TestAutoFitSettings::emptyStepListAndShortSymbolList()
{
    Fixture f;
    f.writeSequence("empty.afs", "Empty", 0);
    f.open();
    QCOMPARE(f.ui()->listWidget_AutoFitSteps->count(), 0);
    Answers answers;
    // Step controls without a step change nothing.
    f.ui()->buttonAddAutoFitStep->click();
    f.ui()->buttonAddAdditonalCondition->click();
    const bool cnoChecked = f.ui()->cno->isChecked();
    f.ui()->cno->click();
    QCOMPARE(f.ui()->cno->isChecked(), cnoChecked);
    f.type(f.ui()->cnoMin, "1");
    QCOMPARE(f.window->currentSequence()->steps.size(), 0);
    // A run without a step is refused with one box.
    f.ui()->buttonDoAutoFit->click();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts[0].startsWith("Die Autofit-Sequenz enthält keinen Schritt."));

    // The Answers handler is global, so it also serves the second fixture's window, and the texts
    // keep counting.
    Fixture g;
    g.storage->autoFitParameterNames = QStringList({"cn", "mu"});
    g.open();
    g.ui()->buttonDoAutoFit->click();
    QCOMPARE(answers.texts.size(), 2);
    // A symbol list with two of the 18 names is refused before any kernel starts.
    QVERIFY(answers.texts[1].startsWith("Die Liste der Kernel-Symbole enthält nicht alle 18 Namen."));
    QVERIFY(g.recorded().isEmpty());
}

void TestAutoFitSettings::runWithNothingFree_data()
{
    QTest::addColumn<bool>("useGradient");
    QTest::addColumn<bool>("gFree");
    QTest::addColumn<QString>("refusal"); // empty: the run is made
    const QString nothing = "Kein auszuführender Schritt hat einen freien Parameter.";
    // With the slope factor off a free g does not count, so the refusal adds a line naming the
    // setting.
    QTest::newRow("only g, slope factor off")
        << false << true
        << nothing + "\ng wird nur angepasst, solange \"Verwende Anpassung der Steigung\" eingeschaltet ist."
                     "\nEs wurde nichts angepasst.";
    QTest::newRow("nothing free") << true << false << nothing + "\nEs wurde nichts angepasst.";
    // With the slope factor on, g alone is enough for a run.
    QTest::newRow("only g, slope factor on") << true << true << QString();
}

void TestAutoFitSettings::runWithNothingFree()
{
    QFETCH(bool, useGradient);
    QFETCH(bool, gFree);
    QFETCH(QString, refusal);
    Fixture f(useGradient);
    f.writeSequence("s.afs", "S", 2);
    f.open();
    // Every parameter is fixed in both steps, and only g is freed, per the row.
    for (AutoFitStep& step : f.window->currentSequence()->steps) {
        for (AutoFitStepEntry& entry : step.entries)
            entry.autoFit = false;
        step.entries[FitParameter::g].autoFit = gFree;
    }
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    if (refusal.isEmpty()) {
        QVERIFY(answers.texts.isEmpty());
        QVERIFY(f.window->resultsAvailable);
        return;
    }
    QCOMPARE(answers.texts, QStringList(refusal));
    QVERIFY(f.recorded().isEmpty()); // no kernel was started
    QVERIFY(!f.window->resultsAvailable);
    QVERIFY(!f.ui()->buttonTakeOverResults->isEnabled());
    // A refused run leaves g's flag in step 2 as set.
    QCOMPARE(f.window->currentSequence()->steps[1].entries[FitParameter::g].autoFit, gFree);
}

void TestAutoFitSettings::warningBoxSaysWhyAStepStopped_data()
{
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("why");
    // The warnings in the kernel's own words, as it writes them after a fit's place.
    using kernel::FitWarning::text;
    // Each warning gets the prefix the kernel writes after the fit's position.
    auto at = [](const std::string& warning) {
        return QStringLiteral("column 11: warning: ") + QString::fromStdString(warning);
    };
    QTest::newRow("iteration limit")
        << at(text(kernel::FitWarning::IterationLimit, "1000"))
        << ": Die Anpassung hat ihre Höchstzahl an Iterationen (1.000) erreicht.";
    QTest::newRow("time limit") << at(text(kernel::FitWarning::TimeLimit, "2.5"))
                                << ": Die Anpassung hat ihre Zeitgrenze von 2,5 s erreicht.";
    QTest::newRow("sum can still fall")
        << at(text(kernel::FitWarning::SumCanFall, "0.0123", "projected gradient 3e-05"))
        << ": Die Summe der Fehlerquadrate könnte noch um 1,23 % sinken.";
    QTest::newRow("conditions not settled")
        << at(text(kernel::FitWarning::ConditionsUnsettled, "", "x"))
        << ": Die Bedingungen haben sich nicht auf ihren Grenzen eingependelt; die Werte halten sie ein.";
    // A text the window does not know adds no reason, only the final ".".
    QTest::newRow("another text") << "column 11: warning: Ceres: Function tolerance reached."
                                  << ".";
}

void TestAutoFitSettings::warningBoxSaysWhyAStepStopped()
{
    QFETCH(QString, warning);
    QFETCH(QString, why);
    // The German locale makes the numbers come out as in the expected reasons.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // FAKE_KERNEL_WARNING makes the kernel report the row's warning after its fit.
    qputenv("FAKE_KERNEL_WARNING", warning.toUtf8());
    Fixture f;
    f.open();
    Answers answers;
    f.ui()->buttonDoAutoFit->click();
    // The variable and the locale are reset before the comparison, so a failing row does not pass
    // them on.
    qunsetenv("FAKE_KERNEL_WARNING");
    QLocale::setDefault(QLocale::c());
    QCOMPARE(
        answers.texts,
        QStringList("Die Anpassung ist nicht in jedem Schritt konvergiert; ihre Werte gelten dennoch als "
                    "Ergebnisse.\nSchritt 1 (\"alles / complete\") ist nicht konvergiert" +
                    why + "\nMeldung des Kernels: " + warning));
    // A step that did not converge still counts as a result.
    QVERIFY(f.window->resultsAvailable);
}

int main(int argc, char** argv)
{
    // A QApplication is needed because the window is built from widgets.
    QApplication application(argc, argv);
    TestAutoFitSettings test;
    // qExec runs every private slot of the object, with its data rows, and returns the number of
    // failures.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_autofitsettings.moc"
