/*
 * Tests the file conversion dialog in three ways: its form (size, title, combo box entries,
 * starting indices and the vertical order of the combo boxes around the label), that only the OK
 * button ends it, and that getXFormat and getYFormat return the indices chosen before OK. Each
 * test builds its own dialog. The modal case is driven from a zero-delay timer because exec()
 * blocks until the dialog ends.
 */
#include "Dialog_FileConversion.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestDialogFileConversion : public QObject
{
    Q_OBJECT

private slots:
    void formOrder();
    void onlyOkEndsIt();
    void chosenFormatsAreReturned_data();
    void chosenFormatsAreReturned();
};

void TestDialogFileConversion::formOrder()
{
    Dialog_FileConversion dialog;
    QCOMPARE(dialog.size(), QSize(300, 195));
    QCOMPARE(dialog.windowTitle(), QString("Brantol - Ostemira"));
    auto* x = dialog.findChild<QComboBox*>("comboBox_XFormat");
    auto* y = dialog.findChild<QComboBox*>("comboBox_YFormat");
    // The X list holds exactly three formats; only its first and last entries and the second Y
    // entry are checked by text.
    QCOMPARE(x->count(), 3);
    QCOMPARE(x->itemText(0), QString("2theta [°]"));
    QCOMPARE(x->itemText(2), QString("s [1/Å]"));
    QCOMPARE(y->itemText(1), QString("log10(Intensität)"));
    QCOMPARE(x->currentIndex(), 0);
    QCOMPARE(y->currentIndex(), 0);
    // y stands above "gegen", x below it.
    QVERIFY(y->y() < dialog.findChild<QLabel*>("label_versus")->y());
    QVERIFY(x->y() > dialog.findChild<QLabel*>("label_versus")->y());
}

void TestDialogFileConversion::onlyOkEndsIt()
{
    Dialog_FileConversion dialog;
    dialog.show();
    // Neither Escape nor Return may end the dialog; the visibility check after both keys proves
    // it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // close() returning false means the close request was refused, and the dialog stays shown.
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    dialog.findChild<QPushButton*>("button_OK")->click();
    QVERIFY(!dialog.isVisible());
    // After OK the X combo box is disabled as well as hidden.
    QVERIFY(!dialog.findChild<QComboBox*>("comboBox_XFormat")->isEnabled());
}

void TestDialogFileConversion::chosenFormatsAreReturned_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("2theta, linear") << 0 << 0;
    QTest::newRow("s in 1/nm, log10") << 1 << 1;
    QTest::newRow("s in 1/A, linear") << 2 << 0;
}

void TestDialogFileConversion::chosenFormatsAreReturned()
{
    QFETCH(int, x);
    QFETCH(int, y);
    Dialog_FileConversion dialog;
    // The timer fires only once exec() runs its event loop, so the choice and the OK click reach
    // the open modal dialog; without it exec() would never return.
    QTimer::singleShot(0, [&] {
        dialog.findChild<QComboBox*>("comboBox_XFormat")->setCurrentIndex(x);
        dialog.findChild<QComboBox*>("comboBox_YFormat")->setCurrentIndex(y);
        dialog.findChild<QPushButton*>("button_OK")->click();
    });
    dialog.exec();
    QCOMPARE(dialog.getXFormat(), x);
    QCOMPARE(dialog.getYFormat(), y);
}

QTEST_MAIN(TestDialogFileConversion)
#include "tst_dialogfileconversion.moc"
