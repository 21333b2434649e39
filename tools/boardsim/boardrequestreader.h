#pragma once

#include "boardrequest.h"

#include <QList>

// Cuts the bytes the board receives into requests of the protocol in force. Torn frames wait
// for their rest; a GPP frame with a wrong checksum is dropped whole; T and TE bytes that
// form no frame within the longest request the board knows are dropped one by one from the
// front, so the reader finds its way back to the next good frame.
class BoardRequestReader
{
public:
    static constexpr int kMaxTRequest = 64;
    static constexpr int kMaxTERequest = 512;

    void setProtocol(BoardProtocol protocol);
    BoardProtocol protocol() const { return m_protocol; }

    // Appends the bytes and returns every request now complete, in order.
    QList<BoardRequest> feed(const QByteArray &bytes);
    // Forgets a partial frame (a pause on the line ends whatever was being received).
    void reset() { m_buffer.clear(); }

    QByteArray pending() const { return m_buffer; }
    // GPP frames dropped for a wrong checksum, plus T and TE bytes shed as unreadable (one
    // count a byte), since construction.
    int droppedFrames() const { return m_dropped; }

private:
    BoardProtocol m_protocol = BoardProtocol::GPP;
    QByteArray m_buffer;
    int m_dropped = 0;
};
