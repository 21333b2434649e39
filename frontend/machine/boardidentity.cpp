#include "boardidentity.h"

#include "replyreader.h"

#include <QStringList>

namespace {
QString letter(int value)
{
    return QString(QChar(ushort(('A' + value) & 0xFF)));
}

void fieldsFrom(ReplyReader &r, int codePos, int letterBPos, int n1Pos, int n2Pos, BoardIdentity &id)
{
    const int word = r.wordAt(codePos);
    id.boardCode = word & 0x0FFF;
    id.letterA = (word >> 12) & 0x0F;
    id.letterB = r.byteAt(letterBPos);
    id.number1 = r.byteAt(n1Pos);
    id.number2 = r.byteAt(n2Pos);
}
} // namespace

bool BoardIdentity::fromIdentityAnswer(const QString &reply, BoardIdentity &out)
{
    ReplyReader r(reply);
    BoardIdentity id;
    fieldsFrom(r, 14, 18, 22, 24, id);
    if (r.torn())
        return false;
    out = id;
    return true;
}

QString BoardIdentity::firmwareLine(const QString &prefix) const
{
    return prefix + QStringLiteral("%1").arg(boardCode, 4, 10, QLatin1Char('0')) + letter(letterA)
           + letter(letterB) + QLatin1Char('_') + QStringLiteral("%1").arg(number1, 3, 10, QLatin1Char('0'))
           + QLatin1Char('_') + QStringLiteral("%1").arg(number2, 3, 10, QLatin1Char('0'));
}

QString BoardIdentity::slaveLine(int recordNumber) const
{
    return firmwareLine(QStringLiteral("Slave ") + QString::number(recordNumber) + QStringLiteral(" FW"));
}

bool SlaveBoardsAnswer::parse(const QString &reply, SlaveBoardsAnswer &out)
{
    ReplyReader r(reply);
    SlaveBoardsAnswer a;
    a.status = r.status();
    if (r.torn())
        return false;
    if (a.status == 0) {
        const int records = qMax(0, (r.frameLength() - 2) / 8);
        for (int i = 1; i <= records; ++i) {
            const int start = 8 + 16 * (i - 1);
            BoardIdentity id;
            // Record bytes 0-1 code, 2 letter B, 3 number 1, 4 number 2.
            fieldsFrom(r, start, start + 4, start + 6, start + 8, id);
            a.slaves.append(id);
        }
        if (r.torn())
            return false;
    }
    out = a;
    return true;
}

bool BluetoothNameAnswer::parse(const QString &reply, BluetoothNameAnswer &out)
{
    ReplyReader r(reply);
    BluetoothNameAnswer a;
    a.status = r.status();
    if (r.torn())
        return false;
    if (a.status == 0) {
        const int n = r.count();
        const QList<int> bytes = r.bytes(10, n);
        if (r.torn())
            return false;
        for (int b : bytes)
            a.name.append(QChar(ushort(b)));
        a.nameSafe = isSafeName(a.name);
    }
    out = a;
    return true;
}

bool BluetoothNameAnswer::isSafeName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return false;
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E)
            return false;
        if (u == ';' || u == '"' || u == '\'' || u == '`' || u == '\\')
            return false;
    }
    return true;
}
