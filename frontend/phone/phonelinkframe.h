#pragma once

#include <QByteArray>
#include <QString>

// The frame of the phone link, the same on RFCOMM and on Low Energy: two bytes of payload
// length (low byte first), the payload, two bytes of sum (low byte first). The sum is the
// 16-bit sum of every byte before it. There is no start byte: frames are found by counting.
// Inside the program frames and payloads travel as hex text, two digits per byte.
class PhoneLinkFrame
{
public:
    // Length field and sum take four bytes around the payload.
    static constexpr int kOverhead = 4;

    // The sum of the first byteCount bytes of hexText as four hex digits, low byte first.
    // Empty when hexText holds fewer bytes or a character that is not a hex digit.
    static QString getGppCheck(const QString &hexText, int byteCount);

    // Whether a received frame of frameSize bytes carries the right sum in its last two
    // bytes. False for text that is shorter, not hex, or a size below the overhead.
    static bool checkSumGPP(const QString &hexText, int frameSize);

    // The bytes of the frame that carries payloadHex (digits of either case). Empty when
    // the text is not whole bytes of hex digits or is too long for the length field.
    static QByteArray frame(const QString &payloadHex);

    // The bytes of hex text; false when it is not whole bytes of hex digits.
    static bool bytesOf(const QString &hexText, QByteArray &out);
};
