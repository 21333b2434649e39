#pragma once

#include <QString>

// The requests with which a firmware job reaches a board through the master board, and the
// reading of the board list. Both requests go out as TE frames in send mode 2.
class MasterBoard
{
public:
    // "6001000201"
    static QString boardListRequest();
    // "6002000202" followed by the board number as two lower-case hex digits.
    static QString boardSelectRequest(int boardNumber);

    // The board number of the first entry of a board-list reply (hex text of the whole TE
    // frame) whose identity equals fwIdentity; 0 when the reply is no list (its byte 1 is not
    // 0 or it is shorter than 10 bytes) or no entry matches.
    static int boardNumberFor(const QString &replyHex, const QString &fwIdentity);
};
