#pragma once

#include "serialframes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The front end's start-up chain as it appears on the wire: the identity probe, then the
// requests that follow each answer, up to request 11.
const QStringList kChain = {"08", "07", "2005", "0A01", "0A05", "0A02", "0A06", "0A10", "0A09",
                            "0A07", "0A08", "0A0E", "0A1501", "0A0C", "0A0D", "0A0F", "0A0B"};
