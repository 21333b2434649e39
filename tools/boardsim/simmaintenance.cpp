/*
 * Plays the board's side of the maintenance dialogue: a short list of function numbers, set from a
 * script line, is turned into the bit mask that one request reads, while a second request has its
 * function number recorded and acknowledged. Both are answered only in the maintenance mode.
 */
#include "simmaintenance.h"

#include <algorithm>

bool SimMaintenance::answer(const QByteArray &request, int mode, QByteArray &reply)
{
    if (mode != Mode || request.size() < 2)
        return false;
    const int group = static_cast<unsigned char>(request.at(0));
    const int code = static_cast<unsigned char>(request.at(1));
    if (group == 0x0A && code == 0x09 && request.size() == 2) {
        reply = maskPayload();
        return true;
    }
    if (group == 0x0B && code == 0x00 && request.size() == 3) {
        received.append(static_cast<unsigned char>(request.at(2)));
        reply = QByteArray::fromHex("0B000000");
        return true;
    }
    return false;
}

// Group, status, data length, a byte the panel skips, mask bytes 0-5 (functions 1-48), a
// byte outside the mask, mask bytes 6-14 (functions 49-120).
QByteArray SimMaintenance::maskPayload() const
{
    QByteArray mask(15, '\0');
    for (int f : enabled)
        if (f >= 1 && f <= MaxFunction)
            mask[(f - 1) / 8] = char(static_cast<unsigned char>(mask.at((f - 1) / 8)) | (1 << ((f - 1) % 8)));
    QByteArray b;
    b.append(char(0x0A));
    b.append(char(0));
    // The length counts all that follows it: the skipped byte, the 15 mask bytes and the byte
    // between them.
    b.append(char(17));
    b.append(char(0));
    b.append(mask.left(6));
    b.append(char(0));
    b.append(mask.mid(6));
    return b;
}

bool SimMaintenance::setFunctions(const QString &list, QString *error)
{
    // Collected apart from the enabled list, so a bad part late in the text leaves the old
    // functions in force.
    QList<int> out;
    if (list != QLatin1String("none")) {
        for (const QString &part : list.split(QLatin1Char(','))) {
            const QStringList ends = part.split(QLatin1Char('-'));
            // ok2 starts true because a single number has no second end to parse.
            bool ok1 = false, ok2 = true;
            const int from = ends.first().toInt(&ok1);
            const int to = ends.size() == 2 ? ends.last().toInt(&ok2) : from;
            if (ends.size() > 2 || !ok1 || !ok2 || from < 1 || to > MaxFunction || from > to) {
                if (error)
                    *error = QStringLiteral("functions needs numbers or ranges 1..120 joined by commas, or none");
                return false;
            }
            for (int f = from; f <= to; ++f)
                if (!out.contains(f))
                    out.append(f);
        }
    }
    std::sort(out.begin(), out.end());
    enabled = out;
    return true;
}

QString SimMaintenance::functionLine(int function)
{
    return QStringLiteral("FUNCTION %1").arg(function);
}
