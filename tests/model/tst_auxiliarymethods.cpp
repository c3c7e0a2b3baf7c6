/*
 * Checks the text and number helpers of AuxiliaryMethods. These are the number checks, rounding,
 * wavelength parsing and lookup, and the error message box. The decimal check also rewrites its
 * argument, so the tests compare both the verdict and the changed text. Parsed wavelengths come
 * back as heap objects, and the test releases them. The error box test installs a ModalRunner
 * handler that receives the dialog in place of the user and clears that handler before finishing.
 */
#include "AuxiliaryMethods.h"
#include "ModalRunner.h"
#include "Wavelength.h"

#include <QMessageBox>
#include <QtTest>

class TestAuxiliaryMethods : public QObject
{
    Q_OBJECT

private slots:
    void decimalNumber_data();
    void decimalNumber();
    void unsignedInteger_data();
    void unsignedInteger();
    void rounding_data();
    void rounding();
    void parseWavelength_data();
    void parseWavelength();
    void indexOfWavelength();
    void errorMessageIsCriticalWithOk();
};

void TestAuxiliaryMethods::decimalNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("changedText");
    QTest::newRow("comma becomes point") << "1,5" << true << "1.5";
    QTest::newRow("negative with exponent") << "-2.5e-3" << true << "-2.5e-3";
    QTest::newRow("capital exponent") << "3E10" << true << "3E10";
    // A leading plus is rejected although a leading minus is accepted.
    QTest::newRow("leading plus") << "+1" << false << "+1";
    QTest::newRow("no leading digit") << ".5" << false << ".5";
    QTest::newRow("no trailing digit") << "5." << false << "5.";
    // An exponent of four digits is refused.
    QTest::newRow("four-digit exponent") << "1e1234" << false << "1e1234";
    QTest::newRow("blank inside") << "1 5" << false << "1 5";
    QTest::newRow("empty") << "" << false << "";
    // Both commas become points even though the result is rejected, so the rewrite happens
    // whatever the verdict.
    QTest::newRow("two commas both replaced") << "1,5,6" << false << "1.5.6";
}

void TestAuxiliaryMethods::decimalNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, changedText);
    QCOMPARE(AuxiliaryMethods::isDecimalNumber(text), accepted);
    // text is passed by reference and compared after the call to catch the comma rewrite.
    QCOMPARE(text, changedText);
}

void TestAuxiliaryMethods::unsignedInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digits") << "12" << true;
    // Exponents, negative ones included, pass, so this check looks at the form of the text and not
    // at whether the value is whole.
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("negative exponent") << "1e-3" << true;
    QTest::newRow("minus sign") << "-1" << false;
    QTest::newRow("decimal point") << "1.0" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAuxiliaryMethods::unsignedInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(AuxiliaryMethods::isUnsignedInteger(text), accepted);
}

void TestAuxiliaryMethods::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("five decimals") << 2.345678 << 5 << 2.34568;
    // -0.125 is exact in binary, so getting -0.13 shows that halves go away from zero, as -2.5
    // going to -3 does.
    QTest::newRow("negative half away from zero") << -0.125 << 2 << -0.13;
    QTest::newRow("half up to 3") << 2.5 << 0 << 3.0;
    QTest::newRow("negative half to -3") << -2.5 << 0 << -3.0;
    QTest::newRow("four decimals") << 24.00004 << 4 << 24.0;
}

void TestAuxiliaryMethods::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    // QCOMPARE on doubles is a fuzzy comparison, so representation noise in results such as
    // 2.34568 does not fail the row.
    QCOMPARE(AuxiliaryMethods::roundToDecimals(value, short(decimals)), rounded);
}

void TestAuxiliaryMethods::parseWavelength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::newRow("named") << "Cu - 1.5418" << true << "Cu" << 1.5418;
    QTest::newRow("comma decimal") << "1,5418" << true << "" << 1.5418;
    QTest::newRow("zero") << "0" << false << "" << 0.0;
    QTest::newRow("named zero") << "Cu - 0.0" << false << "" << 0.0;
    // The text is not trimmed, so a trailing blank makes it invalid.
    QTest::newRow("trailing blank") << "1.5418 " << false << "" << 0.0;
    QTest::newRow("second part not a number") << "A - B - 1.5" << false << "" << 0.0;
    // The comma in the name comes back as a point, so commas are replaced in the name part as
    // well.
    QTest::newRow("last comma belongs to the name") << "Cu, Ka - 1.54" << true << "Cu. Ka" << 1.54;
    QTest::newRow("empty") << "" << false << "" << 0.0;
    QTest::newRow("named with comma decimal") << "Cu Ka - 1,5418" << true << "Cu Ka" << 1.5418;
    QTest::newRow("whole number") << "2" << true << "" << 2.0;
    // A comma with no digit before it is not turned into a point, and the text is rejected.
    QTest::newRow("comma in front is not replaced") << ",5" << false << "" << 0.0;
    QTest::newRow("name after the value") << "1.5418 Cu" << false << "" << 0.0;
    QTest::newRow("exponent is no wavelength") << "1e-1" << false << "" << 0.0;
    QTest::newRow("negative value") << "Cu - -1.5" << false << "" << 0.0;
    QTest::newRow("name only") << "Cu - " << false << "" << 0.0;
    // A 1 followed by 400 zeros is beyond the largest double, about 1.8e308, so the text is
    // rejected.
    QTest::newRow("digits beyond a double's range") << "Cu - 1" + QString(400, '0') << false << "" << 0.0;
    // Text built by Wavelength::toString must parse back to the same name and value.
    QTest::newRow("text form of a named wavelength") << Wavelength("Mo Ka", 0.7107).toString() << true << "Mo Ka" << 0.7107;
}

void TestAuxiliaryMethods::parseWavelength()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, name);
    QFETCH(double, value);
    QScopedPointer<Wavelength> parsed(AuxiliaryMethods::parseWavelength(text));
    // An invalid text yields a null pointer. QScopedPointer deletes a valid result at the end of
    // the test.
    QCOMPARE(!parsed.isNull(), valid);
    if (valid) {
        QCOMPARE(parsed->name, name);
        QCOMPARE(parsed->value, value);
    }
}

void TestAuxiliaryMethods::indexOfWavelength()
{
    const QVector<Wavelength> list = {{"Cu", 1.5418}, {"Mo", 0.7107}, {"", 1.5418}};
    QCOMPARE(AuxiliaryMethods::indexOfWavelength(Wavelength("Mo", 0.7107), list), 1);
    // Name and value must both match: ("", 1.5418) finds index 2, not the Cu entry at 0.
    QCOMPARE(AuxiliaryMethods::indexOfWavelength(Wavelength("", 1.5418), list), 2);
    QCOMPARE(AuxiliaryMethods::indexOfWavelength(Wavelength("Co", 1.5418), list), -1);
    QCOMPARE(AuxiliaryMethods::indexOfWavelength(Wavelength("Cu", 1.5418), {}), -1);
}

void TestAuxiliaryMethods::errorMessageIsCriticalWithOk()
{
    QString shown;
    // The handler is called with the dialog in place of running it, so the test needs no user.
    ModalRunner::setHandler([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        shown = box->text();
        // QCOMPARE and QVERIFY return from the enclosing function on failure. The handler must
        // return an int, so the checks run inside a void lambda.
        [&] {
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(box->windowTitle().isEmpty());
        }();
        // This is the dialog result, as though OK had been pressed.
        return int(QMessageBox::Ok);
    });
    AuxiliaryMethods::showErrorMessage(nullptr, "Datei nicht gefunden");
    // The handler captures shown by reference, so it is removed before that local goes out of
    // scope.
    ModalRunner::setHandler({});
    QCOMPARE(shown, QString("Datei nicht gefunden"));
}

QTEST_MAIN(TestAuxiliaryMethods)
#include "tst_auxiliarymethods.moc"
