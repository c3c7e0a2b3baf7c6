#ifndef TESTHELPERS_H
#define TESTHELPERS_H

#include <QString>
#include <QTest>

#include <cmath>

// Relative comparison that prints both numbers and the tolerance on failure.
#define COMPARE_RELATIVE(actual, expected, tolerance)                                                           \
    do {                                                                                                        \
        const double a_ = (actual);                                                                             \
        const double e_ = (expected);                                                                           \
        const double tol_ = (tolerance);                                                                        \
        const double scale_ = std::fabs(e_) > 0 ? std::fabs(e_) : 1.0;                                          \
        if (!(std::fabs(a_ - e_) <= tol_ * scale_))                                                             \
            QFAIL(qPrintable(QString("%1 = %2, expected %3 within relative %4 (off by %5)")                     \
                                 .arg(#actual)                                                                  \
                                 .arg(a_, 0, 'g', 17)                                                           \
                                 .arg(e_, 0, 'g', 17)                                                           \
                                 .arg(tol_, 0, 'g', 3)                                                          \
                                 .arg(std::fabs(a_ - e_) / scale_, 0, 'g', 3)));                                \
    } while (false)

#endif
