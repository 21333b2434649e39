/*
 * Gathers the received bytes as hex text until a frame is complete. The first two bytes give the
 * payload length, and the frame ends when the count reaches that length plus the overhead. Any
 * outcome but Waiting clears the progress, so the next piece is read as the start of a new frame.
 */
#include "phoneframereassembler.h"

#include "phonelinkframe.h"

PhoneFrameReassembler::Outcome PhoneFrameReassembler::feed(const QByteArray &piece)
{
    Outcome out;
    if (piece.isEmpty())
        return out;
    // More bytes than any frame can have: whatever they are, they are dropped with the
    // frame in progress, without growing the buffer first.
    if (rxCount + piece.size() > kMaxFrameBytes) {
        clear();
        out.kind = Outcome::Overrun;
        return out;
    }
    rxCount += piece.size();
    rxBuffer += QString::fromLatin1(piece.toHex());

    if (rxCount >= 2 && rxExpected == 0) {
        const int length = rxBuffer.midRef(0, 2).toInt(nullptr, 16)
                           | (rxBuffer.midRef(2, 2).toInt(nullptr, 16) << 8);
        // Length bytes 06 00 give 6 + 4 = 10 expected bytes. The overhead keeps this above zero,
        // so 0 can stand for "not yet known".
        rxExpected = length + PhoneLinkFrame::kOverhead;
        if (rxExpected > kMaxFrameBytes) {
            clear();
            out.kind = Outcome::Oversize;
            return out;
        }
    }
    if (rxExpected > 0 && rxCount == rxExpected) {
        if (PhoneLinkFrame::checkSumGPP(rxBuffer, rxCount)) {
            out.kind = Outcome::Frame;
            // Taken before clear() below empties the buffer.
            out.frameHex = rxBuffer;
        } else {
            out.kind = Outcome::BadSum;
        }
        clear();
    } else if (rxExpected > 0 && rxCount > rxExpected) {
        clear();
        out.kind = Outcome::Overrun;
    }
    return out;
}

void PhoneFrameReassembler::clear()
{
    rxCount = 0;
    rxBuffer.clear();
    rxExpected = 0;
}
