/*
 * Decodes board replies by position through ReplyReader. Each reader collects its values in
 * locals, asks torn() after the reads it has to cover, and only then writes the output arguments,
 * so a false return leaves the caller's values untouched. The log and display readers find their
 * second part from the count of the first.
 */
#include "useranswers.h"

#include "replyreader.h"

bool UserAnswers::languageCount(const QString &reply, int &count)
{
    ReplyReader r(reply);
    const int n = r.count();
    if (r.torn())
        return false;
    count = n;
    return true;
}

bool UserAnswers::multiTopping(const QString &reply, MultiTopping &out)
{
    ReplyReader r(reply);
    MultiTopping m;
    // words() and bytes() take character positions, dataByte() and dataWord() take data byte
    // numbers. Data byte n starts at character 10 + 2n, so byte 25 is character 60.
    m.valuesA = r.words(10, 6);
    r.dataByte(12); // read and not used
    for (int i = 0; i < 6; ++i) {
        const int v = r.dataWord(13 + 2 * i);
        if (v == 0xFFFF)
            break;
        m.valuesB.append(v);
    }
    m.list = r.bytes(60, 6);
    if (r.torn())
        return false;
    // E: the character just after the payload.
    const int e = 2 * r.frameLength() + 4;
    // Byte 31 fills characters 72 and 73. A frame length of 35 gives e = 74 and passes; 34 gives
    // 72 and leaves the optional block unread.
    if (e >= 73) {
        m.dataBlockRead = true;
        m.dataByte31 = r.dataByte(31);
        if (m.dataByte31 == 1) {
            m.multiToppingData = true;
            m.valuesC = r.words(74, 6);
        }
        // The same test for byte 44 at characters 98 and 99: e is even, so the smallest value that
        // passes is 100.
        if (e > 98) {
            m.dataBlock2Read = true;
            m.dataByte44 = r.dataByte(44);
            if (m.dataByte44 == 1) {
                m.multiToppingData2 = true;
                m.valuesD = r.words(100, 6);
            }
        }
    }
    // Asked again because the optional blocks were read after the first check.
    if (r.torn())
        return false;
    out = m;
    return true;
}

QString UserAnswers::logRecordText(int day, int month, int year, int hour, int minute)
{
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(day) + QLatin1Char('/') + two(month) + QLatin1Char('/') + two(year) + QLatin1Char(' ')
           + two(hour) + QLatin1Char(':') + two(minute);
}

namespace {
// One list of five-byte records from `start`, at most `count`, ended early by a day of 0 or by
// the end of the text (a record at p is the last when p + 20 reaches the text's length).
QStringList readRecords(ReplyReader &r, int start, int count)
{
    QStringList out;
    int p = start;
    for (int n = 1; n <= count; ++n) {
        if (!r.has(p, 10))
            break; // records beyond the payload are not read
        const int day = r.byteAt(p);
        if (day == 0)
            break;
        out.append(UserAnswers::logRecordText(day, r.byteAt(p + 2), r.byteAt(p + 4), r.byteAt(p + 6),
                                              r.byteAt(p + 8)));
        // With 32 characters, a record at 10 gives 30 and the loop goes on; the one at 20 gives 40
        // and is the last.
        if (p + 20 >= r.textLength())
            break;
        p += 10;
    }
    return out;
}
} // namespace

bool UserAnswers::boardLogs(const QString &reply, BoardLogs &out)
{
    ReplyReader r(reply);
    BoardLogs logs;
    const int status = r.status();
    if (r.torn())
        return false;
    // An answer with a non-zero status is complete but carries no lists, so it counts as read,
    // with ok left false.
    if (status != 0) {
        out = logs;
        return true;
    }
    const int a = r.count();
    if (r.torn())
        return false;
    if (a > 0 && reply.size() > 20)
        logs.washes = readRecords(r, 10, a);
    // The second count is located from the declared a, not from the records kept, so a zero day
    // that ends the first list early does not shift it. For a = 2 the count is at character 30 and
    // its records start at 32.
    if (reply.size() > 10 * a + 22 && r.has(10 + 10 * a)) {
        const int b = r.byteAt(10 + 10 * a);
        if (b > 0)
            logs.sanitisations = readRecords(r, 10 * a + 12, b);
    }
    if (r.torn())
        return false;
    logs.ok = true;
    out = logs;
    return true;
}

bool UserAnswers::displayLines(const QString &reply, const QList<int> &lcdChars, QString &line1, QString &line2)
{
    ReplyReader r(reply);
    auto mapped = [&](int c) {
        const int v = (c >= 0 && c < lcdChars.size()) ? lcdChars.at(c) : c;
        return QChar(ushort(v & 0xFFFF));
    };
    const int n1 = r.count();
    const QList<int> b1 = r.bytes(10, n1);
    // The second length byte follows the first line's codes: with n1 = 16 it is at character 42
    // and its text starts at 44.
    const int pos2 = 10 + 2 * n1;
    const int n2 = r.byteAt(pos2);
    const QList<int> b2 = r.bytes(pos2 + 2, n2);
    if (r.torn())
        return false;
    QString l1, l2;
    for (int c : b1)
        l1.append(mapped(c));
    for (int c : b2)
        l2.append(mapped(c));
    line1 = l1;
    line2 = l2;
    return true;
}
