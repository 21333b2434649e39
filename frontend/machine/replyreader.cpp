/*
 * Decodes a board reply held as hex text. The constructor settles the usable payload end and
 * whether the frame is complete, and the later reads test their positions against both. Word and
 * list reads go through byteAt for their digits. No method clears the torn flag, so a caller can
 * do a series of reads and test it once afterwards.
 */
#include "replyreader.h"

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
} // namespace

ReplyReader::ReplyReader(const QString &text)
    : m_text(text)
{
    // The length field needs the first four characters; without it nothing can be read.
    int lo = -1, hi = -1;
    if (m_text.size() >= 4) {
        const int a = hexDigit(m_text.at(0)), b = hexDigit(m_text.at(1));
        const int c = hexDigit(m_text.at(2)), d = hexDigit(m_text.at(3));
        if (a >= 0 && b >= 0 && c >= 0 && d >= 0) {
            lo = a * 16 + b;
            hi = c * 16 + d;
        }
    }
    if (lo < 0) {
        m_payloadEnd = 0;
        m_torn = true;
        return;
    }
    // Low byte first: "0500" gives 5, so the payload ends at 2 * 5 + 4 = 14 and a complete text
    // has 18 characters.
    m_frameLength = hi * 256 + lo;
    const int expectedEnd = 2 * m_frameLength + 4;
    m_wellFormed = (m_text.size() == expectedEnd + 4) && (m_text.size() % 2 == 0);
    for (int i = 0; m_wellFormed && i < m_text.size(); ++i)
        if (hexDigit(m_text.at(i)) < 0)
            m_wellFormed = false;
    // A text cut short (or carrying extra characters) is read no further than both its length
    // field and its own size allow; the last four characters are the checksum, never data.
    m_payloadEnd = qMin(expectedEnd, qMax(0, m_text.size() - 4));
}

bool ReplyReader::has(int pos, int chars) const
{
    return pos >= 0 && chars >= 0 && pos + chars <= m_payloadEnd;
}

int ReplyReader::byteAt(int pos)
{
    if (pos < 0 || pos + 2 > m_payloadEnd) {
        // A negative position is torn even in a complete frame; only reads past the end count as 0
        // there.
        if (!(m_wellFormed && pos >= 0))
            m_torn = true;
        return 0;
    }
    const int a = hexDigit(m_text.at(pos)), b = hexDigit(m_text.at(pos + 1));
    if (a < 0 || b < 0) {
        m_torn = true;
        return 0;
    }
    return a * 16 + b;
}

int ReplyReader::wordAt(int pos)
{
    const int lo = byteAt(pos);
    const int hi = byteAt(pos + 2);
    return hi * 256 + lo;
}

QList<int> ReplyReader::bytes(int pos, int n)
{
    QList<int> out;
    if (n <= 0)
        return out;
    // The size limit is tested first, which also keeps 2 * n from overflowing. An incomplete text
    // too short for the list yields an empty one, while a complete frame is padded with zeros.
    if (n > kMaxItems || (!m_wellFormed && !has(pos, 2 * n))) {
        m_torn = true;
        return out;
    }
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(byteAt(pos + 2 * i));
    return out;
}

QList<double> ReplyReader::words(int pos, int n)
{
    QList<double> out;
    if (n <= 0)
        return out;
    if (n > kMaxItems || (!m_wellFormed && !has(pos, 4 * n))) {
        m_torn = true;
        return out;
    }
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(wordAt(pos + 4 * i));
    return out;
}
