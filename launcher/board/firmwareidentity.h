#pragma once

#include <QString>

// A firmware identity as the board reports it: a number of at least four decimal digits
// and a letter, "0123A". The board packs it into a 16-bit word: bits 0-11 the number,
// bits 12-15 the letter's offset from "A".
class FirmwareIdentity
{
public:
    static QString text(int number, int letterIndex);
    static QString fromWord(quint16 word) { return text(word & 0x0FFF, word >> 12); }
    static int number(quint16 word) { return word & 0x0FFF; }
    // The identity word of the board's answer to the firmware probe (T reply, hex text): bytes
    // 12-13, low byte first. False when the answer is too short to hold them (the repeated
    // probe is answered with 10 bytes): nothing is read past an answer's end.
    static bool probeWord(const QString &replyHex, quint16 *word);
};
