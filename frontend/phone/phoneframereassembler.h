#pragma once

#include <QByteArray>
#include <QString>

// Puts the frames of the phone link back together from the pieces the radio delivers. One
// frame is in progress at a time, whichever client its bytes came from; boundaries are found
// only by counting, so anything that does not add up is dropped whole and the next piece
// starts a new frame.
class PhoneFrameReassembler
{
public:
    // The link's messages are a few dozen bytes; a length field announcing more than this
    // cannot be a frame of ours, and waiting for it would block the link for good.
    static constexpr int kMaxFrameBytes = 256;

    struct Outcome
    {
        enum Kind {
            Waiting,   // fewer bytes than announced (or the size not yet known)
            Frame,     // a whole frame with a good sum: frameHex holds it
            BadSum,    // a whole frame with a wrong sum: dropped
            Overrun,   // more bytes than announced arrived: everything dropped
            Oversize,  // the length field announces more than kMaxFrameBytes: dropped
        };
        Kind kind = Waiting;
        QString frameHex;  // lower-case hex text of the whole frame (Frame only)
    };

    // Adds one piece and says what became of the frame in progress.
    Outcome feed(const QByteArray &piece);
    void clear();

    // The frame in progress: bytes so far, their hex text, the announced size (0: unknown).
    int rxCount = 0;
    QString rxBuffer;
    int rxExpected = 0;
};
