#pragma once

#include <QByteArray>
#include <QString>

// The board's frame arithmetic, free of any port: hex-text conversion and the three checksum
// rules (T: 8-bit sum; TE: 16-bit sum, high byte first; GPP: 16-bit length low byte first,
// 16-bit sum low byte first). SerialZelvo frames and checks with these.
class SerialFrames
{
public:
    // Two hex digits a byte, either case; a trailing odd digit is ignored and a pair that is
    // not hex reads as 0, as the board dialogue always builds even, valid texts.
    static QByteArray hexToBytes(const QString &hex);
    // Lower-case hex text of the bytes.
    static QString bytesToHex(const QByteArray &bytes);

    // Sum of the first `count` bytes of the hex text (count < 0: all bytes), ANDed after every
    // addition with `mask`.
    static quint32 sum(const QString &hex, qint64 count, quint32 mask);

    // Frame texts (upper-case digits for what we add) for each protocol type.
    static QString frameT(const QString &payloadHex);
    static QString frameTE(const QString &payloadHex);
    static QString frameGPP(const QString &payloadHex);

    // Four hex digits of a 16-bit value, low byte first ("0200" for 2).
    static QString le16Hex(quint32 value);
    // Two hex digits of an 8-bit value, upper case.
    static QString hex8(quint32 value);
    // Four hex digits of a 16-bit value, high byte first.
    static QString be16Hex(quint32 value);

    // Byte n of a hex text as a number (-1 when the text is too short).
    static int byteAt(const QString &hex, int index);
};
