/*
 * Checks the generated Ui::MainWindow form by building it on a bare QMainWindow before each test
 * and deleting it after, so no test sees state left by another. The tests cover fixed geometry and
 * size policies, the widget state and texts right after setupUi, and one data-driven check per
 * ModelParameter entry that the form's row matches the table's name and place. They also cover the
 * menu bar contents, shortcuts and menu roles, and the start of the keyboard focus chain through
 * the parameter rows.
 */
#include "MainWindowForm.h"
#include "ModelParameter.h"

#include <QtTest>

// The designer form as generated from the parameter table: names, places,
// design values and the window's fixed widgets, on a bare QMainWindow.
class TestMainWindowForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designSize();
    void stateAfterSetup();
    void parameterRows_data();
    void parameterRows();
    void menusAndShortcuts();
    void tabOrderWalksTheRows();

private:
    QMainWindow* window = nullptr;
    Ui::MainWindow* ui = nullptr;
};

// QtTest calls this before every test function and before each data row of parameterRows, so each
// check starts from a freshly built form.
void TestMainWindowForm::init()
{
    window = new QMainWindow;
    ui = new Ui::MainWindow;
    ui->setupUi(window);
}

void TestMainWindowForm::cleanup()
{
    // ui holds only pointers into the widget tree, so it is deleted first; deleting window then
    // frees every widget setupUi created under it.
    delete ui;
    delete window;
}

void TestMainWindowForm::designSize()
{
    // The heights add up: the 26-pixel menu bar plus the 1034-pixel mainWidget fill the 1060-pixel
    // window.
    QCOMPARE(window->size(), QSize(1570, 1060));
    QCOMPARE(ui->menuBar->geometry(), QRect(0, 0, 1570, 26));
    QCOMPARE(ui->mainWidget->geometry(), QRect(0, 0, 1570, 1034));
    QCOMPARE(ui->groupBoxControls->geometry(), QRect(10, 230, 790, 540));
    QCOMPARE(ui->widgetPlot->geometry(), QRect(810, 10, 750, 625));
    QCOMPARE(ui->plot->geometry(), QRect(0, 0, 600, 600));
    QCOMPARE(ui->groupBoxParSettings->geometry(), QRect(810, 705, 750, 320));
    QCOMPARE(ui->widget_FitPoints_UpdateFit->geometry(), QRect(810, 655, 600, 30));
    QCOMPARE(ui->scrollBarControls->geometry(), QRect(760, 10, 20, 520));
    QCOMPARE(ui->scrollBarControls->maximum(), 6);
    QCOMPARE(window->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui->centralWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(ui->buttonLoad->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void TestMainWindowForm::stateAfterSetup()
{
    QVERIFY(!ui->buttonUpdateFit->isEnabled());
    QVERIFY(ui->action_autoUpdateFit->isChecked());
    QVERIFY(!ui->action_simpleMode->isChecked());
    // findChildren searches recursively, so every check box anywhere under mainWidget must start
    // unchecked; a failure prints the box's object name.
    for (QCheckBox* box : ui->mainWidget->findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(ui->comboBox_Position->currentText(), QString("+Dz"));
    QCOMPARE(ui->comboBox_Intensity->currentText(), QString("Absorption nach Lambert-Beer"));
    // The wavelength list starts empty with no selection, and NoInsert keeps typed text from being
    // added as an entry.
    QCOMPARE(ui->comboBox_Wavelengths->count(), 0);
    QCOMPARE(ui->comboBox_Wavelengths->currentIndex(), -1);
    QCOMPARE(ui->comboBox_Wavelengths->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(ui->spinBoxThinningFactor->minimum(), 1);
    QCOMPARE(ui->spinBoxThinningFactor->maximum(), 100);
    QCOMPARE(ui->spinBoxThinningFactor->value(), 10);
    QCOMPARE(ui->labelThinningFactor->text(),
             QString::fromUtf8("Ausdünnungsfaktor (berechne nur jeden x. Punkt)   x = "));
    QCOMPARE(ui->plot_minX->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(ui->plot_maxY->alignment(), Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    QVERIFY(!ui->r->hasFrame());
    QVERIFY(ui->label_Wavelength->font().underline());
    QCOMPARE(ui->label_r->styleSheet(), QString("color: rgb(255, 128, 0);"));
    QCOMPARE(window->windowTitle(), QString("Brantol - Ostemira"));
    QVERIFY(ui->buttonDrawData->isCheckable() && ui->buttonAutoFit->isCheckable());
}

void TestMainWindowForm::parameterRows_data()
{
    QTest::addColumn<int>("parameter");
    // There is one data row per index from 0 to Count-1, named after the parameter so a failure
    // reports which parameter broke.
    for (int p = 0; p < ModelParameter::Count; ++p)
        QTest::newRow(ModelParameter::name(p)) << p;
}

void TestMainWindowForm::parameterRows()
{
    QFETCH(int, parameter);
    const ModelParameter::Row& constants = ModelParameter::row(parameter);
    const QString name = constants.name;
    // For example, column 1 at place 2 gives x 380 and y 190. Place 5 ends at y 529, inside the
    // 540-pixel box, while place 6 starts at y 550.
    auto* row = ui->groupBoxControls->findChild<QWidget*>("widget_" + name);
    QVERIFY(row);
    // The place the table gives the row is where the form puts it.
    QCOMPARE(row->geometry(), QRect(constants.column == 0 ? 0 : 380, 10 + 90 * constants.place, 370, 70));
    // Rows from place 6 on lie below the group box until the rows scroll.
    QCOMPARE(row->geometry().bottom() < ui->groupBoxControls->height(), constants.place < 6);

    auto* label = row->findChild<QLabel*>("label_" + name);
    QVERIFY(label);
    QCOMPARE(label->text(), name);
    QVERIFY(label->styleSheet().startsWith("color: rgb("));
    QVERIFY(!label->toolTip().isEmpty());
    // The mue_ab label is 10 pixels wider and starts 5 pixels further left, so both label widths
    // are centred on x 185.
    QCOMPARE(label->geometry(), name == "mue_ab" ? QRect(160, 0, 50, 20) : QRect(165, 0, 40, 20));

    auto* slider = row->findChild<QSlider*>(name);
    QVERIFY(slider);
    QCOMPARE(slider->toolTip(), label->toolTip());
    QCOMPARE(slider->maximum(), 10000);
    QCOMPARE(slider->value(), 5000);
    QCOMPARE(slider->tickPosition(), QSlider::TicksAbove);
    // With ticks every 1000 up to a maximum of 10000, a value of 5000 starts the slider on the
    // fifth tick.
    QCOMPARE(slider->tickInterval(), 1000);

    const QStringList fields = {"_min", "_max", "_value", "_sub", "_add"};
    for (const QString& suffix : fields) {
        auto* field = row->findChild<QLineEdit*>(name + suffix);
        QVERIFY2(field, qPrintable(name + suffix));
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->alignment(), Qt::AlignCenter);
    }
    for (const QString& suffix : {QString("_doSub"), QString("_doAdd")}) {
        auto* button = row->findChild<QPushButton*>(name + suffix);
        QVERIFY2(button, qPrintable(name + suffix));
        // Holding a step button repeats its click, but only after a 1000 ms delay.
        QVERIFY(button->autoRepeat());
        QCOMPARE(button->autoRepeatDelay(), 1000);
    }
    // The row must have exactly nine direct children, the number of widgets looked up above.
    QCOMPARE(row->children().size(), 9);
}

void TestMainWindowForm::menusAndShortcuts()
{
    const QList<QAction*> menus = ui->menuBar->actions();
    // The menu order is fixed: Datei, then Optionen, then Vorlagen.
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->menu(), ui->menuDatei);
    QCOMPARE(menus[1]->menu(), ui->menuOptionen);
    QCOMPARE(menus[2]->menu(), ui->menuVorlagen);
    QCOMPARE(ui->menuDatei->actions().size(), 6);
    QCOMPARE(ui->menuOptionen->actions().size(), 4);
    QVERIFY(ui->menuOptionen->actions()[2]->isSeparator());
    QCOMPARE(ui->action_SaveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(ui->action_Settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(ui->action_SaveAsTemplate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    // These roles let Qt move the actions into the application menu on macOS.
    QCOMPARE(ui->action_Close->menuRole(), QAction::QuitRole);
    QCOMPARE(ui->action_simpleMode->menuRole(), QAction::PreferencesRole);
    QCOMPARE(ui->action_Settings->toolTip(), QString("Einstellungen (sep. Fenster)"));
    QVERIFY(!ui->action_New->autoRepeat());
}

void TestMainWindowForm::tabOrderWalksTheRows()
{
    // From the last file button the focus chain enters the rows at cno's slider
    // and walks each row: slider, value, min, max, sub, -, +, add.
    QWidget* widget = ui->buttonSavePlotFitXY->nextInFocusChain();
    const QStringList expected = {"cno",       "cno_value", "cno_min", "cno_max", "cno_sub",
                                  "cno_doSub", "cno_doAdd", "cno_add", "mu"};
    for (const QString& name : expected) {
        QCOMPARE(widget->objectName(), name);
        widget = widget->nextInFocusChain();
    }
}

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindowform.moc"
