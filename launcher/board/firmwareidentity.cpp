/*
 * Converts between identity words, their text and a probe answer's hex text, refusing answers that
 * are too short or not hex.
 */
#include "firmwareidentity.h"

QString FirmwareIdentity::text(int number, int letterIndex)
{
    // Word 0x107B splits into number 123 and index 1, which gives "0123B".
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'))
           + QChar(ushort(('A' + letterIndex) & 0xFF));
}

bool FirmwareIdentity::probeWord(const QString &replyHex, quint16 *word)
{
    // Bytes 12 and 13 lie before the sum: the answer has at least 15 bytes.
    if (replyHex.size() < 30)
        return false;
    bool okLow = false, okHigh = false;
    const int low = replyHex.mid(24, 2).toInt(&okLow, 16);
    const int high = replyHex.mid(26, 2).toInt(&okHigh, 16);
    if (!okLow || !okHigh)
        return false;
    *word = quint16(low | high << 8);
    return true;
}
