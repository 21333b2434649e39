#pragma once

#include "serialframes.h"

#include <QByteArray>
#include <QString>

// Reply texts as the link hands them on: the lower-case hex of a whole GPP frame.
inline QString replyFrom(const QByteArray &payload)
{
    return SerialFrames::frameGPP(QString::fromLatin1(payload.toHex())).toLower();
}

inline QString replyFromHex(const QString &payloadHex)
{
    return SerialFrames::frameGPP(payloadHex).toLower();
}

// The same frame with its payload cut after `keep` bytes, length field and checksum made to
// match: a well-formed but short answer.
inline QString shortReply(const QByteArray &payload, int keep)
{
    return replyFrom(payload.left(keep));
}
