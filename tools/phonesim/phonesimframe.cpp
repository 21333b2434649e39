/*
 * Turns payloads into frames and recovers them from a byte stream that may split or join them
 * anywhere. Both directions use sum16, which covers the length bytes too.
 */
#include "phonesimframe.h"

namespace {
quint16 sum16(const QByteArray &bytes)
{
    quint32 s = 0;
    for (unsigned char b : bytes)
        s += b;
    return quint16(s);
}
}

QByteArray PhoneSimFrame::encode(const QByteArray &payload)
{
    QByteArray f;
    f.append(char(payload.size() & 0xFF));
    f.append(char((payload.size() >> 8) & 0xFF));
    f.append(payload);
    const quint16 s = sum16(f);
    f.append(char(s & 0xFF));
    f.append(char(s >> 8));
    return f;
}

QList<QByteArray> PhoneSimFrame::feed(const QByteArray &bytes)
{
    QList<QByteArray> out;
    m_pending.append(bytes);
    while (m_pending.size() >= 2) {
        const int n = quint8(m_pending.at(0)) | (quint8(m_pending.at(1)) << 8);
        // The 4 is two length and two sum bytes: n = 8 waits for 12 bytes, kept across calls.
        if (m_pending.size() < n + 4)
            break;
        const QByteArray whole = m_pending.left(n + 4);
        // Removed before the sum check, so parsing continues after a bad frame.
        m_pending.remove(0, n + 4);
        const quint16 got = quint16(quint8(whole.at(n + 2)) | (quint8(whole.at(n + 3)) << 8));
        if (got == sum16(whole.left(n + 2)))
            out << whole.mid(2, n);
        else
            ++m_bad;
    }
    return out;
}
