/*
 * Exercises the name-entry dialog as a widget: Escape and a frame close must leave it open, and
 * only the OK button or Return ends it, after which getName yields the edit's text with leading
 * and trailing blanks kept. Tests that call exec() queue their input with a zero-delay single-shot
 * timer, because exec() blocks in its own event loop and the timer fires only once that loop runs.
 * The other tests check fixed size, fonts, texts, focus order and child geometry. All of them find
 * the children by the object names label_title, edit_Name and button_OK, so renaming a child
 * breaks these tests.
 */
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
    void returnOnOkButtonEndsLikeOk();
    void layoutAndTexts();
    void widgetGeometry_data();
    void widgetGeometry();
};

// The dialog is shown with show() rather than exec(), so the test keeps control between steps. A
// false result from close() means the dialog refused the close event. OK with an untouched edit
// gives an empty name, since no initial name is passed.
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
    // The timer fires inside exec()'s loop. The typed text has a leading and a trailing blank, so
    // the comparison also shows that getName does not trim.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(edit, " a3 - da3 > 2.7 ");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    dialog.exec();
    QCOMPARE(dialog.getName(), QString(" a3 - da3 > 2.7 "));
}

void TestDialogName::okWithInitialNameReturnsIt()
{
    // The second constructor argument pre-fills the edit, so a plain OK returns it; the non-ASCII
    // characters must come back unchanged.
    Dialog_name dialog("Name der Vorlage eingeben", "Ruß 1200 °C");
    QTimer::singleShot(0, [&] { dialog.findChild<QPushButton*>("button_OK")->click(); });
    dialog.exec();
    QCOMPARE(dialog.getName(), QString("Ruß 1200 °C"));
}

void TestDialogName::returnOnOkButtonEndsLikeOk()
{
    Dialog_name dialog("Name des Schritts eingeben", "Schritt 2");
    auto* ok = dialog.findChild<QPushButton*>("button_OK");
    // Return goes to the focused OK button, not to the edit, so this path differs from the one in
    // returnEndsLikeOk.
    QTimer::singleShot(0, [&] {
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    // Should Return not end it, this click does, so the test cannot hang; it must not be needed.
    bool endedByFallback = false;
    // The fallback timer has the dialog as its context object, so it is dropped if the dialog is
    // gone first; the flag it sets tells whether Return alone ended exec().
    QTimer::singleShot(2000, &dialog, [&] {
        endedByFallback = true;
        dialog.findChild<QPushButton*>("button_OK")->click();
    });
    dialog.exec();
    QVERIFY(!endedByFallback);
    QCOMPARE(dialog.getName(), QString("Schritt 2"));
}

void TestDialogName::layoutAndTexts()
{
    Dialog_name plain;
    QCOMPARE(plain.objectName(), QString("Dialog_name"));
    // Size, minimum and maximum are all 300 x 100, so the dialog cannot be resized.
    QCOMPARE(plain.size(), QSize(300, 100));
    QCOMPARE(plain.windowTitle(), QString("Brantol - Ostemira"));
    QCOMPARE(plain.findChild<QLabel*>("label_title")->text(), QString("Name der/des ? eingeben"));
    QCOMPARE(plain.minimumSize(), QSize(300, 100));
    QCOMPARE(plain.maximumSize(), QSize(300, 100));
    QVERIFY(plain.isModal());
    QCOMPARE(plain.font().pointSize(), 8);
    QCOMPARE(plain.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QVERIFY(plain.windowFlags() & Qt::CustomizeWindowHint);
    auto* label = plain.findChild<QLabel*>("label_title");
    QCOMPARE(label->font().pointSize(), 9);
    QCOMPARE(label->styleSheet(), QString("background-color: rgb(255, 255, 0);"));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QCOMPARE(plain.findChild<QPushButton*>("button_OK")->text(), QString("OK"));
    QVERIFY(plain.findChild<QLineEdit*>("edit_Name")->text().isEmpty());
    // Tab from the edit goes straight to OK.
    QCOMPARE(plain.findChild<QLineEdit*>("edit_Name")->nextInFocusChain(), plain.findChild<QPushButton*>("button_OK"));
    Dialog_name prompted("Name der Autofit-Sequenz eingeben");
    QCOMPARE(prompted.findChild<QLabel*>("label_title")->text(), QString("Name der Autofit-Sequenz eingeben"));
}

// Each row names one child and its exact rectangle in dialog coordinates. The label spans the full
// 300 px width, and the edit and button keep 10 px on each side (10 + 280 + 10 = 300), stacked at
// y = 30 and y = 65.
void TestDialogName::widgetGeometry_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("title label") << "label_title" << QRect(0, 0, 300, 20);
    QTest::newRow("line edit") << "edit_Name" << QRect(10, 30, 280, 25);
    QTest::newRow("OK button") << "button_OK" << QRect(10, 65, 280, 25);
}

void TestDialogName::widgetGeometry()
{
    QFETCH(QString, objectName);
    QFETCH(QRect, geometry);
    Dialog_name dialog("Bedingung eingeben");
    // findChild searches all descendants; QVERIFY stops the row before a renamed child would be
    // dereferenced.
    auto* widget = dialog.findChild<QWidget*>(objectName);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
}

QTEST_MAIN(TestDialogName)
#include "tst_dialogname.moc"
