#ifndef TESTHELPERS_H
#define TESTHELPERS_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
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

// Texts that read as numbers without a finite value: "nan" and "inf" as the
// number conversion spells them, and exponents beyond the range of a double,
// which read as infinity. The program writes none of them; a file holding one
// where a number belongs is damaged.
inline QList<QByteArray> numbersWithoutFiniteValue()
{
    return {"nan", "NaN", "inf", "-inf", "1e999", "-1e+30810"};
}

// Writes a fixture file, making its folder; fails the test when it cannot.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// The bytes of a file, or "<missing>" when it cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Every Qt warning seen while a test runs. A slot or signal named wrongly shows
// only as such a warning ("No matching signal", "QObject::connect"), so a test's
// init calls collectQtWarnings and its cleanup failOnConnectionWarnings.
inline QStringList& qtWarnings()
{
    static QStringList warnings;
    return warnings;
}

inline void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        qtWarnings() << message;
}

inline void collectQtWarnings()
{
    qtWarnings().clear();
    qInstallMessageHandler(collectWarnings);
}

inline void failOnConnectionWarnings()
{
    qInstallMessageHandler(nullptr);
    for (const QString& warning : qtWarnings())
        QVERIFY2(!warning.contains("No matching signal") && !warning.contains("QObject::connect"),
                 qPrintable(warning));
}

#endif
