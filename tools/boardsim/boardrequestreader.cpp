/*
 * Turns incoming bytes into requests by scanning the buffer from a moving start with the codec of
 * the protocol in force. A Complete or Bad scan is stepped over by its length; what is merely
 * unfinished waits for the next feed(). Sync bypasses the buffer and makes each non-empty batch
 * one request.
 */
#include "boardrequestreader.h"

#include "boardframecodec.h"

void BoardRequestReader::setProtocol(BoardProtocol protocol)
{
    m_protocol = protocol;
    m_buffer.clear();
}

QList<BoardRequest> BoardRequestReader::feed(const QByteArray &bytes)
{
    QList<BoardRequest> out;
    if (m_protocol == BoardProtocol::Sync) {
        if (!bytes.isEmpty())
            out.append(BoardRequest{m_protocol, bytes, bytes});
        return out;
    }

    m_buffer += bytes;
    // Bytes are consumed from `start` and cut from the buffer once at the end, so shedding
    // unusable bytes one by one stays linear in what arrived.
    int start = 0;
    for (;;) {
        const int left = m_buffer.size() - start;
        BoardFrameCodec::Scan scan;
        int limit = 0;
        switch (m_protocol) {
        case BoardProtocol::GPP:
            scan = BoardFrameCodec::scanGPP(m_buffer.mid(start));
            break;
        case BoardProtocol::T:
            scan = BoardFrameCodec::scanT(m_buffer.mid(start, kMaxTRequest));
            limit = kMaxTRequest;
            break;
        case BoardProtocol::TE:
            scan = BoardFrameCodec::scanTE(m_buffer.mid(start, kMaxTERequest));
            limit = kMaxTERequest;
            break;
        case BoardProtocol::Sync:
            break;
        }
        // This branch and the next advance only by scan.length, so the codec has to report at
        // least one byte or the loop would not end.
        if (scan.status == BoardFrameCodec::Status::Complete) {
            out.append(BoardRequest{m_protocol, scan.payload, m_buffer.mid(start, scan.length)});
            start += scan.length;
            continue;
        }
        if (scan.status == BoardFrameCodec::Status::Bad) {
            start += scan.length;
            ++m_dropped;
            continue;
        }
        // The scan sees no more than limit bytes, so waiting for more could not complete it. With
        // 70 unreadable T bytes, 7 are shed and 63 wait. GPP keeps limit 0 and just waits.
        if (limit > 0 && left >= limit) {
            ++start;
            ++m_dropped;
            continue;
        }
        break;
    }
    m_buffer.remove(0, start);
    return out;
}
