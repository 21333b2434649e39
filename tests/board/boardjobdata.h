#pragma once

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

// Data for the board jobs' tests: parameter memory contents, parameter files as a read writes
// them, and the bytes of a file a job wrote.
namespace BoardJobData {

// n bytes, the same for the same seed.
inline QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator r(seed);
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(char(r.bounded(256)));
    return out;
}

// A parameter file as a read writes it: data at even offsets, the filler byte between, and
// the sum trailer (low byte, filler, high byte).
inline QByteArray prmFileOf(const QByteArray &data, char filler)
{
    QByteArray out;
    quint16 sum = 0;
    for (char c : data) {
        out.append(c).append(filler);
        sum = quint16(sum + quint8(c) + quint8(filler));
    }
    out.append(char(sum & 0xFF)).append(filler).append(char(sum >> 8));
    return out;
}

// The bytes of a file, empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace BoardJobData
