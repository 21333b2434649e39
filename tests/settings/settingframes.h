#pragma once

#include <QString>

// A board reply as the link hands it on: the hex text of the whole frame, length field (low
// byte first) in front of the payload and a checksum behind it (the form does not read it).
inline QString settingFrame(const QString &payloadHex)
{
    const int n = payloadHex.size() / 2;
    const QString len = QStringLiteral("%1%2")
                            .arg(n & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((n >> 8) & 0xFF, 2, 16, QLatin1Char('0'));
    return (len + payloadHex + QStringLiteral("0000")).toUpper();
}
