#include "Dialog_name.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestDialogName : public QObject
{
    Q_OBJECT

private slots:
    void escapeAndFrameCloseKeepItOpen();
    void returnEndsLikeOk();
    void okWithInitialNameReturnsIt();
    void layoutAndTexts();
};

void TestDialogName::escapeAndFrameCloseKeepItOpen()
{
    Dialog_name dialog("Name des Schritts eingeben");
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    dialog.findChild<QPushButton*>("button_OK")->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.getName().isEmpty());
}

void TestDialogName::returnEndsLikeOk()
{
    Dialog_name dialog("Bedingung eingeben");
    auto* edit = dialog.findChild<QLineEdit*>("edit_Name");
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(edit, " a3 - da3 > 2.7 ");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    dialog.exec();
    QCOMPARE(dialog.getName(), QString(" a3 - da3 > 2.7 "));
}

void TestDialogName::okWithInitialNameReturnsIt()
{
    Dialog_name dialog("Name der Vorlage eingeben", "Ruß 1200 °C");
    QTimer::singleShot(0, [&] { dialog.findChild<QPushButton*>("button_OK")->click(); });
    dialog.exec();
    QCOMPARE(dialog.getName(), QString("Ruß 1200 °C"));
}

void TestDialogName::layoutAndTexts()
{
    Dialog_name plain;
    QCOMPARE(plain.objectName(), QString("Dialog_name"));
    QCOMPARE(plain.size(), QSize(300, 100));
    QCOMPARE(plain.windowTitle(), QString("Brantol - Ostemira"));
    QCOMPARE(plain.findChild<QLabel*>("label_title")->text(), QString("Name der/des ? eingeben"));
    Dialog_name prompted("Name der Autofit-Sequenz eingeben");
    QCOMPARE(prompted.findChild<QLabel*>("label_title")->text(), QString("Name der Autofit-Sequenz eingeben"));
}

QTEST_MAIN(TestDialogName)
#include "tst_dialogname.moc"
