/*
 * Builds the hex text of the two master board requests and finds, in the reply to the list
 * request, the board number that the select request carries.
 */
#include "masterboard.h"

#include "firmwareidentity.h"

#include <QByteArray>

QString MasterBoard::boardListRequest()
{
    return QStringLiteral("6001000201");
}

QString MasterBoard::boardSelectRequest(int boardNumber)
{
    return QStringLiteral("6002000202")
           + QStringLiteral("%1").arg(boardNumber & 0xFF, 2, 16, QLatin1Char('0'));
}

int MasterBoard::boardNumberFor(const QString &replyHex, const QString &fwIdentity)
{
    if (replyHex.size() < 20)
        return 0;
    const QByteArray reply = QByteArray::fromHex(replyHex.toLatin1());
    if (reply.size() < 10 || reply.at(1) != 0)
        return 0;
    // Entries of 4 bytes from byte 4 up to the frame's two-byte sum.
    const int end = reply.size() - 2;
    for (int at = 4; at + 4 <= end; at += 4) {
        // The identity word comes low byte first, so 34 12 gives 0x1234; the entry's third byte is
        // not read and its fourth is the board number.
        const quint16 word = quint16(quint8(reply.at(at)) | quint8(reply.at(at + 1)) << 8);
        if (FirmwareIdentity::fromWord(word) == fwIdentity)
            return quint8(reply.at(at + 3));
    }
    return 0;
}
