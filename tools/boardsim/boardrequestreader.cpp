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
    for (;;) {
        BoardFrameCodec::Scan scan;
        int limit = 0;
        switch (m_protocol) {
        case BoardProtocol::GPP:
            scan = BoardFrameCodec::scanGPP(m_buffer);
            break;
        case BoardProtocol::T:
            scan = BoardFrameCodec::scanT(m_buffer.left(kMaxTRequest));
            limit = kMaxTRequest;
            break;
        case BoardProtocol::TE:
            scan = BoardFrameCodec::scanTE(m_buffer.left(kMaxTERequest));
            limit = kMaxTERequest;
            break;
        case BoardProtocol::Sync:
            break;
        }
        if (scan.status == BoardFrameCodec::Status::Complete) {
            out.append(BoardRequest{m_protocol, scan.payload, m_buffer.left(scan.length)});
            m_buffer.remove(0, scan.length);
            continue;
        }
        if (scan.status == BoardFrameCodec::Status::Bad) {
            m_buffer.remove(0, scan.length);
            ++m_dropped;
            continue;
        }
        if (limit > 0 && m_buffer.size() >= limit) {
            m_buffer.remove(0, 1);
            ++m_dropped;
            continue;
        }
        break;
    }
    return out;
}
