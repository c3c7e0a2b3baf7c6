#ifndef AUTOFITROW_H
#define AUTOFITROW_H

#include <QPoint>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// One of the automatic-fitting window's 18 parameter rows: the widgets of the
// form that belong to one FitParameter, found by their object names, and the
// row's constants. All rows behave alike; they differ only in these constants
// (whole numbers for nu, a question before a large upper bound for four rows).
class AutoFitRow
{
public:
    // form: the widget that holds the rows (groupAutoFitControls).
    AutoFitRow(int fitParameter, QWidget* form);

    // A number as the row shows it: fixed notation with the row's decimals.
    QString text(double x) const;
    // A typed bound: a number by the row's rule, rounded to the row's decimals and
    // finite; false for anything else.
    bool readNumber(QString typed, double* v) const;
    // The question asked before an upper bound above questionThreshold is stored,
    // translated; empty for the rows that ask nothing.
    QString questionText() const;

    int fitParameter;
    short decimals;              // 0 for nu, 5 for every other row
    bool wholeNumber;            // typed bounds must be unsigned integers (nu)
    bool asksBeforeLargeMaximum; // an upper bound above questionThreshold is asked about first
    double questionThreshold;    // the recommended largest upper bound; 0 where none is asked for
    QPoint designPosition;       // place of the row in the group at scroll position 0

    QWidget* container;
    QCheckBox* freeBox;
    QPushButton* takeOverButton;
    QLineEdit* minField;
    QLineEdit* valueField;
    QLineEdit* maxField;
    QLabel* minLabel;
    QLabel* valueLabel;
    QLabel* maxLabel;
};

#endif
