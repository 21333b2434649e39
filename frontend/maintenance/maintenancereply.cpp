/*
 * Reads the maintenance answers straight from the hex text and builds the function request. Every
 * read goes through field(), which turns bad input into 0, so the readers need no error path: a
 * damaged mask enables nothing and a damaged status has mode 0, which the dialogue takes as having
 * left the menu.
 */
#include "maintenancereply.h"

#include "lcdcharmap.h"

int MaintenanceReply::field(const QString &reply, int position, int chars)
{
    if (position < 0 || chars <= 0 || position + chars > reply.size())
        return 0;
    bool ok = false;
    const int value = reply.midRef(position, chars).toInt(&ok, 16);
    // toInt accepts a minus sign, so text such as "-1" would parse; negative values are turned
    // into 0 as well.
    return ok && value >= 0 ? value : 0;
}

int MaintenanceReply::wordAt(const QString &reply, int position)
{
    // The text "0008" gives 0x00 | (0x08 << 8) = 0x0800, the give-back bit.
    return byteAt(reply, position) | (byteAt(reply, position + 2) << 8);
}

QList<int> MaintenanceReply::enabledFunctions(const QString &reply)
{
    static const int kMaskPositions[15] = {12, 14, 16, 18, 20, 22, 26, 28, 30, 32, 34, 36, 38, 40, 42};
    QList<int> functions;
    for (int k = 0; k < 15; ++k) {
        const int mask = byteAt(reply, kMaskPositions[k]);
        for (int b = 0; b < 8; ++b)
            if (mask & (1 << b))
                functions.append(8 * k + b + 1);
    }
    return functions;
}

MaintenanceReply::Status MaintenanceReply::status(const QString &reply)
{
    Status s;
    s.mode = byteAt(reply, 10);
    s.language = byteAt(reply, 28);
    s.statusWord = wordAt(reply, 32);
    return s;
}

void MaintenanceReply::displayLines(const QString &reply, const QList<int> &lcdChars, QString *line1, QString *line2)
{
    auto readLine = [&](int lengthAt) {
        const int length = byteAt(reply, lengthAt);
        QString text;
        for (int i = 0; i < length; ++i) {
            const int at = lengthAt + 2 + 2 * i;
            if (at + 2 > reply.size())
                break;
            text += LcdCharMap::character(lcdChars, byteAt(reply, at));
        }
        // The declared length is returned, not the number of characters read, because the second
        // line's place depends on it: a length of 16 puts the next length byte at 42.
        return std::make_pair(text, length);
    };
    const auto first = readLine(8);
    const auto second = readLine(10 + 2 * first.second);
    *line1 = first.first;
    *line2 = second.first;
}

QString MaintenanceReply::functionRequest(int function)
{
    return QStringLiteral("0B00") + QStringLiteral("%1").arg(function & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}
