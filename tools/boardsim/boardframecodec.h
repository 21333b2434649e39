#pragma once

#include <QByteArray>

// The control board's side of the frame arithmetic, on raw bytes. Written apart from the
// panel's link code on purpose: both ends are checked against the same byte sequences, so a
// fault common to both cannot hide.
//
//   T   request  payload, sum8                       reply  (first request byte & 0x0F) + 2
//                                                            bytes, the last one sum8 of the
//                                                            others; or one acknowledgement
//                                                            byte 2 * request sum8
//   TE  request  payload, sum16 high byte first      reply  L (2, low first), body (L + 2),
//                                                            sum16 high first: L + 6 bytes
//   GPP request and reply: N (2, low first), payload (N), sum16 of N field + payload, low
//                          first: N + 4 bytes
class BoardFrameCodec
{
public:
    static quint8 sum8(const QByteArray &bytes, int count = -1);
    static quint16 sum16(const QByteArray &bytes, int count = -1);

    // ---- framing -------------------------------------------------------------------------
    static QByteArray frameT(const QByteArray &payload);
    static QByteArray frameTE(const QByteArray &payload);
    static QByteArray frameGPP(const QByteArray &payload);
    // A TE reply around `body`, which must hold at least the two bytes the L field does not
    // count; a shorter body is padded with zeros.
    static QByteArray replyTE(const QByteArray &body);

    // Length of the T reply to a request that starts with `firstByte`, checksum included.
    static int replyLengthT(quint8 firstByte);
    // The single byte that acknowledges a T request with checksum `requestSum`.
    static quint8 ackT(quint8 requestSum);

    // ---- whole-frame checks (the frame must be exactly one frame: no byte more or less) --
    static bool isFrameT(const QByteArray &frame);
    static bool isFrameTE(const QByteArray &frame);
    static bool isReplyTE(const QByteArray &frame);
    static bool isFrameGPP(const QByteArray &frame);

    // ---- reading a byte stream -----------------------------------------------------------
    enum class Status { Incomplete, Complete, Bad };
    struct Scan
    {
        Status status = Status::Incomplete;
        int length = 0;      // bytes of the frame at the start of the buffer (Complete, Bad)
        QByteArray payload;  // the request without its framing (Complete)
    };
    // Looks for one frame at the start of `buffer`. GPP frames carry their length; a wrong
    // checksum makes them Bad. T and TE requests do not: the longest prefix (at least two,
    // three bytes) that ends in its own checksum is taken as the frame. The panel writes a
    // request in one go, so what has arrived is normally exactly one frame; a request torn
    // where its first part happens to end in its own sum would be cut there.
    static Scan scanGPP(const QByteArray &buffer);
    static Scan scanT(const QByteArray &buffer);
    static Scan scanTE(const QByteArray &buffer);
};
