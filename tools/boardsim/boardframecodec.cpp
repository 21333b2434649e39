/*
 * Builds, checks and finds the T, TE and GPP frames using plain byte sums. The functions keep no
 * state: the framing functions append the sums that the whole-frame checks and the scans compute
 * again. The scans work on a buffer that may hold less or more than one frame and report how many
 * bytes the frame takes.
 */
#include "boardframecodec.h"

#include <vector>

namespace {
quint8 byteAt(const QByteArray &bytes, int i)
{
    return static_cast<quint8>(bytes.at(i));
}

// Turns the default count of -1, or one beyond the end, into the whole array, so the sum loops
// stay within the bytes.
int bounded(const QByteArray &bytes, int count)
{
    return (count < 0 || count > bytes.size()) ? bytes.size() : count;
}

QByteArray le16(quint16 v)
{
    QByteArray out;
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
    return out;
}

QByteArray be16(quint16 v)
{
    QByteArray out;
    out.append(static_cast<char>(v >> 8));
    out.append(static_cast<char>(v & 0xFF));
    return out;
}
}

// The sum wraps at 256: FF 02 gives 01.
quint8 BoardFrameCodec::sum8(const QByteArray &bytes, int count)
{
    count = bounded(bytes, count);
    quint8 s = 0;
    for (int i = 0; i < count; ++i)
        s = static_cast<quint8>(s + byteAt(bytes, i));
    return s;
}

// Adds single bytes, not 16-bit words, and wraps at 65536.
quint16 BoardFrameCodec::sum16(const QByteArray &bytes, int count)
{
    count = bounded(bytes, count);
    quint16 s = 0;
    for (int i = 0; i < count; ++i)
        s = static_cast<quint16>(s + byteAt(bytes, i));
    return s;
}

QByteArray BoardFrameCodec::frameT(const QByteArray &payload)
{
    return payload + static_cast<char>(sum8(payload));
}

QByteArray BoardFrameCodec::frameTE(const QByteArray &payload)
{
    return payload + be16(sum16(payload));
}

// The sum covers the length field too: payload 01 02 becomes 02 00 01 02 05 00.
QByteArray BoardFrameCodec::frameGPP(const QByteArray &payload)
{
    const QByteArray head = le16(static_cast<quint16>(payload.size())) + payload;
    return head + le16(sum16(head));
}

// Body 00 00 00 05 gives L = 2 and the frame 02 00 00 00 00 05 00 07, which is L + 6 = 8 bytes.
QByteArray BoardFrameCodec::replyTE(const QByteArray &body)
{
    QByteArray b = body;
    while (b.size() < 2)
        b.append('\0');
    const QByteArray head = le16(static_cast<quint16>(b.size() - 2)) + b;
    return head + be16(sum16(head));
}

// The low four bits count the reply bytes after the first, without the checksum: 0x1F gives 15 + 2
// = 17, 0x08 gives 10.
int BoardFrameCodec::replyLengthT(quint8 firstByte)
{
    return (firstByte & 0x0F) + 2;
}

quint8 BoardFrameCodec::ackT(quint8 requestSum)
{
    return static_cast<quint8>(requestSum * 2);
}

bool BoardFrameCodec::isFrameT(const QByteArray &frame)
{
    const int n = frame.size();
    return n >= 2 && byteAt(frame, n - 1) == sum8(frame, n - 1);
}

bool BoardFrameCodec::isFrameTE(const QByteArray &frame)
{
    const int n = frame.size();
    if (n < 3)
        return false;
    const quint16 got = static_cast<quint16>(byteAt(frame, n - 2) << 8 | byteAt(frame, n - 1));
    return got == sum16(frame, n - 2);
}

// The shortest reply has L = 0 and six bytes, so the size test also guards the two reads of L.
bool BoardFrameCodec::isReplyTE(const QByteArray &frame)
{
    if (frame.size() < 6)
        return false;
    const int l = byteAt(frame, 0) | byteAt(frame, 1) << 8;
    return frame.size() == l + 6 && isFrameTE(frame);
}

bool BoardFrameCodec::isFrameGPP(const QByteArray &frame)
{
    const Scan s = scanGPP(frame);
    return s.status == Status::Complete && s.length == frame.size();
}

// Incomplete leaves the length at 0. A Bad frame still gets its length, so a caller can tell where
// it ends.
BoardFrameCodec::Scan BoardFrameCodec::scanGPP(const QByteArray &buffer)
{
    Scan s;
    if (buffer.size() < 2)
        return s;
    const int n = byteAt(buffer, 0) | byteAt(buffer, 1) << 8;
    if (buffer.size() < n + 4)
        return s;
    s.length = n + 4;
    const quint16 got = static_cast<quint16>(byteAt(buffer, n + 2) | byteAt(buffer, n + 3) << 8);
    if (got != sum16(buffer, n + 2)) {
        s.status = Status::Bad;
        return s;
    }
    s.status = Status::Complete;
    s.payload = buffer.mid(2, n);
    return s;
}

// prefix[k] is the sum of the first k bytes. For 1F 00 00 00 1F the last byte equals prefix[4], so
// the frame is five bytes long and the payload four. Without a match the result is Incomplete, not
// Bad, because later bytes may still complete the request.
BoardFrameCodec::Scan BoardFrameCodec::scanT(const QByteArray &buffer)
{
    // Running sums of every prefix, taken in one pass: the search is linear in the buffer.
    Scan s;
    const int size = buffer.size();
    std::vector<quint8> prefix(size_t(size) + 1, 0);
    for (int i = 0; i < size; ++i)
        prefix[size_t(i) + 1] = static_cast<quint8>(prefix[size_t(i)] + byteAt(buffer, i));
    for (int n = size; n >= 2; --n) {
        if (byteAt(buffer, n - 1) == prefix[size_t(n) - 1]) {
            s.status = Status::Complete;
            s.length = n;
            s.payload = buffer.left(n - 1);
            return s;
        }
    }
    return s;
}

// Same search with a two-byte sum: in 60 01 00 02 01 00 64 the last two bytes equal prefix[5] =
// 0x64, so the payload is the first five bytes.
BoardFrameCodec::Scan BoardFrameCodec::scanTE(const QByteArray &buffer)
{
    Scan s;
    const int size = buffer.size();
    std::vector<quint16> prefix(size_t(size) + 1, 0);
    for (int i = 0; i < size; ++i)
        prefix[size_t(i) + 1] = static_cast<quint16>(prefix[size_t(i)] + byteAt(buffer, i));
    for (int n = size; n >= 3; --n) {
        const quint16 got = static_cast<quint16>(byteAt(buffer, n - 2) << 8 | byteAt(buffer, n - 1));
        if (got == prefix[size_t(n) - 2]) {
            s.status = Status::Complete;
            s.length = n;
            s.payload = buffer.left(n - 2);
            return s;
        }
    }
    return s;
}
