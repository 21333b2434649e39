#pragma once

// Firmware files written by the tests and the panel simulator's key: one S-record line with
// its byte count and sum (S1/S9: 2 address bytes, S2/S8: 3, S3/S7: 4, S0: 2).
#include <QByteArray>
#include <QString>

namespace SRecordText {

inline QString line(int type, quint32 address, const QByteArray &data)
{
    const int addressBytes = type == 2 || type == 8 ? 3 : (type == 3 || type == 7 ? 4 : 2);
    QByteArray body;
    body.append(char(addressBytes + data.size() + 1));
    for (int i = addressBytes - 1; i >= 0; --i)
        body.append(char((address >> (8 * i)) & 0xFF));
    body += data;
    quint32 sum = 0;
    for (char c : body)
        sum += quint8(c);
    body.append(char(~sum & 0xFF));
    return QStringLiteral("S%1").arg(type) + QString::fromLatin1(body.toHex().toUpper());
}

} // namespace SRecordText
