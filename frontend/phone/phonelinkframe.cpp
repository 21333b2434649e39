/*
 * Builds and checks link frames, converting between hex text and bytes. frame() parses the payload
 * with bytesOf() and wraps it in length and sum, while checkSumGPP() adds up the digits of a
 * received frame and compares the result with its last two bytes. Bad input gives false or an
 * empty result, not a partial one.
 */
#include "phonelinkframe.h"

namespace {
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The 16-bit sum of the first count bytes; false when they are not all there.
bool sumOf(const QString &hexText, int count, quint16 &sum)
{
    if (count < 0 || hexText.size() < 2 * count)
        return false;
    quint32 total = 0;
    for (int i = 0; i < count; ++i) {
        const int hi = hexDigit(hexText.at(2 * i));
        const int lo = hexDigit(hexText.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            return false;
        total += quint32(hi * 16 + lo);
    }
    sum = quint16(total & 0xFFFF);
    return true;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}
}

QString PhoneLinkFrame::getGppCheck(const QString &hexText, int byteCount)
{
    quint16 sum = 0;
    if (!sumOf(hexText, byteCount, sum))
        return QString();
    // A sum of 0x0153 becomes "5301".
    return twoDigits(sum & 0xFF) + twoDigits(sum >> 8);
}

bool PhoneLinkFrame::checkSumGPP(const QString &hexText, int frameSize)
{
    // Checked first, so that frameSize - 2 below cannot turn negative and both sum bytes are
    // present in the text.
    if (frameSize < kOverhead || hexText.size() < 2 * frameSize)
        return false;
    quint16 computed = 0;
    if (!sumOf(hexText, frameSize - 2, computed))
        return false;
    QByteArray sumBytes;
    if (!bytesOf(hexText.mid(2 * (frameSize - 2), 4), sumBytes))
        return false;
    // The quint8 casts matter where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and spoil the other half.
    const quint16 received = quint16(quint8(sumBytes.at(0)) | (quint8(sumBytes.at(1)) << 8));
    return received == computed;
}

QByteArray PhoneLinkFrame::frame(const QString &payloadHex)
{
    QByteArray payload;
    // The longest payload is 65535 - 4 = 65531 bytes.
    if (!bytesOf(payloadHex, payload) || payload.size() > 0xFFFF - kOverhead)
        return QByteArray();
    const int n = payload.size();
    QByteArray out;
    out.reserve(n + kOverhead);
    out.append(char(n & 0xFF));
    out.append(char((n >> 8) & 0xFF));
    out.append(payload);
    quint16 sum = 0;
    // Runs before the sum is appended, so it covers the two length bytes and the payload but not
    // itself.
    for (const char b : out)
        sum = quint16(sum + quint8(b));
    out.append(char(sum & 0xFF));
    out.append(char(sum >> 8));
    return out;
}

bool PhoneLinkFrame::bytesOf(const QString &hexText, QByteArray &out)
{
    if (hexText.size() % 2 != 0)
        return false;
    QByteArray bytes;
    bytes.reserve(hexText.size() / 2);
    for (int i = 0; i < hexText.size(); i += 2) {
        const int hi = hexDigit(hexText.at(i));
        const int lo = hexDigit(hexText.at(i + 1));
        if (hi < 0 || lo < 0)
            return false;
        bytes.append(char(hi * 16 + lo));
    }
    // Assigned once the whole text has passed, so a failed call leaves the caller's array as it
    // was.
    out = bytes;
    return true;
}
