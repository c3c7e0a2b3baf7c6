/*
 * Reads a reference table of numbers for the model tests from the model folder under TESTDATA_DIR.
 * It returns an empty list if the file cannot be opened.
 */
#ifndef MODELREFERENCE_H
#define MODELREFERENCE_H

#include <QFile>
#include <QString>
#include <QTextStream>
#include <QVector>

// Rows of numbers of a reference file made by tools/make_model_reference.py ('#' lines are comments).
inline QVector<QVector<double>> readModelReference(const QString& name)
{
    QVector<QVector<double>> rows;
    QFile file(QStringLiteral(TESTDATA_DIR) + "/model/" + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QVector<double> row;
        for (const QString& part : line.split(' ', Qt::SkipEmptyParts))
            row.append(part.toDouble());
        rows.append(row);
    }
    return rows;
}

#endif
