/*
 * Builds and reads board frames as hex text, two digits a byte. The frame functions sum the
 * payload with sum() and append the result through the fixed-width formatters, which set the byte
 * order; no state is kept.
 */
#include "serialframes.h"

QByteArray SerialFrames::hexToBytes(const QString &hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2);
    for (int i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const uint v = hex.midRef(i, 2).toUInt(&ok, 16);
        out.append(static_cast<char>(ok ? v : 0));
    }
    return out;
}

QString SerialFrames::bytesToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

quint32 SerialFrames::sum(const QString &hex, qint64 count, quint32 mask)
{
    const qint64 bytes = hex.size() / 2;
    // A count past the end is cut to the bytes present.
    if (count < 0 || count > bytes)
        count = bytes;
    quint32 s = 0;
    for (qint64 i = 0; i < count; ++i) {
        bool ok = false;
        const uint v = hex.midRef(int(i * 2), 2).toUInt(&ok, 16);
        s = (s + (ok ? v : 0)) & mask;
    }
    return s;
}

QString SerialFrames::hex8(quint32 value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString SerialFrames::be16Hex(quint32 value)
{
    return QStringLiteral("%1").arg(value & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

QString SerialFrames::le16Hex(quint32 value)
{
    return hex8(value & 0xFF) + hex8((value >> 8) & 0xFF);
}

QString SerialFrames::frameT(const QString &payloadHex)
{
    // The carry is dropped: "FF02" sums to 0x101, giving "FF0201".
    return payloadHex + hex8(sum(payloadHex, -1, 0xFF));
}

QString SerialFrames::frameTE(const QString &payloadHex)
{
    return payloadHex + be16Hex(sum(payloadHex, -1, 0xFFFF));
}

QString SerialFrames::frameGPP(const QString &payloadHex)
{
    const int n = payloadHex.size() / 2;
    const QString body = le16Hex(quint32(n)) + payloadHex;
    // The sum covers the two length bytes too: "0102" becomes "02000102", sums to 5 and ends as
    // "020001020500".
    return body + le16Hex(sum(body, n + 2, 0xFFFF));
}

int SerialFrames::byteAt(const QString &hex, int index)
{
    if (index < 0 || index * 2 + 2 > hex.size())
        return -1;
    bool ok = false;
    const int v = int(hex.midRef(index * 2, 2).toUInt(&ok, 16));
    // A pair that is not hex also gives -1, whereas hexToBytes() reads it as 0.
    return ok ? v : -1;
}
