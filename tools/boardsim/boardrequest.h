#pragma once

#include <QByteArray>
#include <QMetaType>

// The framing the board expects on its line. The panel's link selects the same by its
// protocol type (1 T, 2 TE, 3 GPP, 10 synchronous transfer).
enum class BoardProtocol { T, TE, GPP, Sync };

// One request as the board received it.
struct BoardRequest
{
    BoardProtocol protocol = BoardProtocol::GPP;
    QByteArray payload; // without framing (Sync: the bytes as they came)
    QByteArray frame;   // the bytes on the wire
};
Q_DECLARE_METATYPE(BoardRequest)
