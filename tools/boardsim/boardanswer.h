#pragma once

#include <QByteArray>

// What the board does about one request.
struct BoardAnswer
{
    enum Kind {
        Silent, // no answer at all
        Frame,  // `bytes` framed by the protocol in force (T: + sum8; TE: L, body, sum16;
                // GPP: N, payload, sum16; Sync: as they are)
        Ack,    // T: the single acknowledgement byte of the request's checksum
        Raw     // `bytes` written as they are
    };
    Kind kind = Silent;
    QByteArray bytes;

    static BoardAnswer silent() { return {}; }
    static BoardAnswer frame(const QByteArray &b) { return {Frame, b}; }
    static BoardAnswer ack() { return {Ack, {}}; }
    static BoardAnswer raw(const QByteArray &b) { return {Raw, b}; }
};
