#pragma once

#include "boardparameters.h"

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

// What a parameter file a read wrote gets wrong against the board's data, empty when nothing:
// its size, a data byte at an even offset or the sum trailer (the sum runs over data and fillers).
inline QString prmFileFault(const QByteArray &file, const QByteArray &data)
{
    const int n = data.size();
    if (file.size() != 2 * n + 3)
        return QStringLiteral("size %1, not %2").arg(file.size()).arg(2 * n + 3);
    quint16 sum = 0;
    for (int i = 0; i < 2 * n; ++i) {
        if (i % 2 == 0 && file.at(i) != data.at(i / 2))
            return QStringLiteral("byte %1").arg(i);
        sum = quint16(sum + quint8(file.at(i)));
    }
    if (quint8(file.at(2 * n)) != quint8(sum & 0xFF))
        return QStringLiteral("sum low byte");
    if (quint8(file.at(2 * n + 2)) != quint8(sum >> 8))
        return QStringLiteral("sum high byte");
    return {};
}

// The board of the fault tables: parameters and an audit to read, and the fault the row names
// ("silent <hex prefix>" leaves requests of that start unanswered).
inline void setUpFaultyBoard(BoardParameters &p, const QString &fault)
{
    p.setParameters(randomBytes(300, 4));
    p.setAudit(QByteArray(100, 'a'));
    if (fault.startsWith(QLatin1String("silent "))) {
        const QByteArray prefix = QByteArray::fromHex(fault.mid(7).toLatin1());
        p.setSilence([prefix](const QByteArray &r) { return r.startsWith(prefix); });
    }
    if (fault == QLatin1String("auditrefused"))
        p.setAuditRefusedAt(1);
    if (fault == QLatin1String("resetstatus"))
        p.setResetStatus(1);
    if (fault == QLatin1String("status3"))
        p.setWriteStatusAt(3, 2);
    if (fault == QLatin1String("capacity8"))
        p.setCapacity(8);
    if (fault == QLatin1String("umssize0"))
        p.setUmsPacketSize(0);
    if (fault == QLatin1String("fw0"))
        p.setIdentity(0x1000, 0, 0, 0);
}

} // namespace BoardJobData
