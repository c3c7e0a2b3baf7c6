#ifndef CRYSTALLINECARBON_H
#define CRYSTALLINECARBON_H

#include <QFile>
#include <QPointF>
#include <QVector>

// The measured curve of a well-ordered carbon the benchmarks work on (Cu Kα,
// 2θ 15° to 130°, 1151 points), as read: (2θ in degrees, counts). Empty when
// the file cannot be read; the benchmarks then stop with an error rather than
// time an empty curve.
inline QVector<QPointF> crystallineCarbon()
{
    const QString path = QStringLiteral(BENCHDATA_DIR "/mainwindow/crystalline_carbon_2theta_counts.dat");
    QVector<QPointF> points;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            const QList<QByteArray> parts = file.readLine().split(',');
            if (parts.size() == 2)
                points << QPointF(parts[0].trimmed().toDouble(), parts[1].trimmed().toDouble());
        }
    }
    return points;
}

#endif
