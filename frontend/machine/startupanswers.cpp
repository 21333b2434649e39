/*
 * Turns the board's hex text answers into lists and flags. Positions count characters, two to a
 * byte and four to a 16-bit word, so the place of a later block is worked out from the counts read
 * before it. Each reader collects its values locally and copies them to the outputs only after the
 * torn check, so one check covers a whole run of reads.
 */
#include "startupanswers.h"

#include "replyreader.h"

bool StartupAnswers::tooShortForCount(const QString &reply, int requestNumber)
{
    ReplyReader r(reply);
    const int count = r.count();
    if (r.torn())
        return true;
    // With a count of 3 the bytes take 6 characters. Requests 1 and 5 then need at least 17
    // characters (16 - 10 = 6 is still too short), request 14 at least 16. Prices take four
    // characters each, so for request 5 passing this test does not prove the list whole; prices()
    // must still check it.
    const int offset = requestNumber == 14 ? 9 : 10;
    return reply.size() - offset <= 2 * count;
}

bool StartupAnswers::availability(const QString &reply, QList<int> &drinkAvail)
{
    ReplyReader r(reply);
    const int n = r.count();
    QList<int> list = r.bytes(10, n);
    if (r.torn())
        return false;
    // Drinks the board did not list count as available, because directDisabled takes 1 as
    // available. A list longer than 100 is not cut.
    while (list.size() < 100)
        list.append(1);
    drinkAvail = list;
    return true;
}

QList<int> StartupAnswers::directDisabled(const QList<int> &drinkAvail, const QList<int> &directPageSelections)
{
    QList<int> out;
    for (int i = 0; i < directPageSelections.size(); ++i) {
        const int d = directPageSelections.at(i);
        // Drinks are numbered from 1, so drink d is at index d - 1, and 0 or a negative number
        // names no drink. The result holds slot positions, not drink numbers: with availability 1,
        // 0, 1, 1 and slots 3, 2, only position 1 is returned.
        if (d >= 1 && d < drinkAvail.size() && drinkAvail.at(d - 1) != 1)
            out.append(i);
    }
    return out;
}

bool StartupAnswers::prices(const QString &reply, QList<double> &prices)
{
    ReplyReader r(reply);
    const int n = r.count();
    QList<double> list = r.words(10, n);
    if (r.torn())
        return false;
    while (list.size() < 30)
        list.append(0);
    prices = list;
    return true;
}

bool StartupAnswers::answer2(const QString &reply, Answer2 &out)
{
    ReplyReader r(reply);
    Answer2 a;
    const int countA = r.count();
    a.listA = r.bytes(10, countA);
    // Example: with countA 3, list A fills characters 10 to 15, the second count is at 16 and list
    // B starts at 18. With countB 2 the mug byte is then at 22 and the optional count at 24.
    const int posB = 10 + 2 * countA;
    const int countB = r.byteAt(posB);
    a.listB = r.bytes(posB + 2, countB);
    const int p = posB + 2 + 2 * countB;
    const int mugByte = r.byteAt(p);
    if (r.torn())
        return false;
    a.mug1 = mugByte & 1;
    a.mug2 = mugByte & 2;
    // Optional block: a count q, then q bytes; the first two tell the mug keys' selections.
    if (r.has(p + 2)) {
        const int q = r.byteAt(p + 2);
        // Both the full length and at least two bytes are required, because p + 4 and p + 6 are
        // read next. A block that fails this leaves hasMugSel false, and the fields read before it
        // still count.
        if (r.has(p + 4, 2 * q) && q >= 2) {
            a.hasMugSel = true;
            a.mug1Sel = r.byteAt(p + 4) == 0x0C;
            a.mug2Sel = r.byteAt(p + 6) == 0x0C;
        }
    }
    if (r.torn())
        return false;
    out = a;
    return true;
}

bool StartupAnswers::answer6(const QString &reply, QList<double> &valuesA, QList<double> &valuesB)
{
    ReplyReader r(reply);
    const int n = r.count();
    QList<double> a = r.words(10, n);
    // Each word takes four characters: with n = 2 the second count is at 18 and its values start
    // at 20.
    const int m = r.byteAt(10 + 4 * n);
    QList<double> b = r.words(12 + 4 * n, m);
    if (r.torn())
        return false;
    while (a.size() < 6)
        a.append(0);
    while (b.size() < 6)
        b.append(0);
    valuesA = a;
    valuesB = b;
    return true;
}

bool StartupAnswers::answer16(const QString &reply, QList<double> &values)
{
    ReplyReader r(reply);
    // The length is fixed: 140 words fill characters 8 to 567.
    QList<double> list = r.words(8, 140);
    if (r.torn())
        return false;
    values = list;
    return true;
}

bool StartupAnswers::answer9(const QString &reply, Options &out)
{
    ReplyReader r(reply);
    const int a = r.dataByte(0);
    const int b = r.dataByte(7);
    if (r.torn())
        return false;
    // This option is inverted: it is on when bit 0 is clear. The others are on when their bit is
    // set, and storing the masked value in a bool turns 2, 4 or 8 into true.
    out.optionA0 = !(a & 1);
    out.optionA1 = a & 2;
    out.optionA2 = a & 4;
    out.optionA3 = a & 8;
    out.optionB0 = b & 1;
    out.optionB1 = b & 2;
    out.optionB2 = b & 4;
    return true;
}

bool StartupAnswers::byteList(const QString &reply, QList<int> &list)
{
    ReplyReader r(reply);
    const int n = r.count();
    QList<int> l = r.bytes(10, n);
    if (r.torn())
        return false;
    list = l;
    return true;
}

bool StartupAnswers::answer8(const QString &reply, QList<int> &listA, QList<int> &listB)
{
    ReplyReader r(reply);
    const int n = r.count();
    QList<int> a;
    // Records are 8 characters apart. With n = 2 the bytes kept are at 10 and 18, and the second
    // count follows at 26.
    for (int i = 0; i < n; ++i)
        a.append(r.byteAt(10 + 8 * i));
    const int posB = 10 + 8 * n;
    const int m = r.byteAt(posB);
    QList<int> b = r.bytes(posB + 2, m);
    if (r.torn())
        return false;
    listA = a;
    listB = b;
    return true;
}

bool StartupAnswers::answer31(const QString &reply, Answer31 &out)
{
    ReplyReader r(reply);
    Answer31 a;
    const int status = r.status();
    if (r.torn())
        return false;
    // The answer succeeds here with empty lists, so a caller must test oldFirmware before it
    // copies them.
    if (status == 0xFD) {
        a.oldFirmware = true;
        out = a;
        return true;
    }
    // Each of the eight records takes 16 characters: two bytes and a word are read, the last 8
    // characters are skipped. Records 0 to 3 go to lists A to C, records 4 to 7, from character 72
    // on, to lists D to F.
    for (int rec = 0; rec < 8; ++rec) {
        const int start = 8 + 16 * rec;
        const int b0 = r.byteAt(start);
        const int b1 = r.byteAt(start + 2);
        const int w = r.wordAt(start + 4);
        if (rec < 4) {
            a.listA.append(b0);
            a.listB.append(b1);
            a.listC.append(w);
        } else {
            a.listD.append(b0);
            a.listE.append(b1);
            a.listF.append(w);
        }
    }
    if (r.torn())
        return false;
    out = a;
    return true;
}

bool StartupAnswers::answer12(const QString &reply, QList<double> &valuesA, QList<double> &valuesB)
{
    ReplyReader r(reply);
    const int n = r.count();
    QList<double> a = r.words(10, n);
    // One count serves both lists: with n = 3 the second starts at character 22.
    QList<double> b = r.words(10 + 4 * n, n);
    if (r.torn())
        return false;
    valuesA = a;
    valuesB = b;
    return true;
}

bool StartupAnswers::wordList(const QString &reply, QList<double> &values)
{
    ReplyReader r(reply);
    const int n = r.count();
    QList<double> l = r.words(10, n);
    if (r.torn())
        return false;
    values = l;
    return true;
}

QList<int> StartupAnswers::bitWeights(const QList<int> &bytes)
{
    QList<int> out;
    // A byte of 5 gives 1, 0, 4, 0, 0, 0, 0, 0, so an entry's index is 8 * byte index + bit.
    for (int b : bytes)
        for (int bit = 0; bit < 8; ++bit)
            out.append((b & (1 << bit)) ? (1 << bit) : 0);
    return out;
}

bool StartupAnswers::answer15(const QString &reply, QList<int> &a, QList<int> &b, QList<int> &c, QList<int> &d)
{
    ReplyReader r(reply);
    const QList<int> ba = r.bytes(10, 12);
    const QList<int> bb = r.bytes(34, 12);
    // The second block ends at character 57; the byte at 58 and 59 belongs to no list and is
    // skipped. The other blocks follow each other without a gap.
    const QList<int> bc = r.bytes(60, 12);
    const QList<int> bd = r.bytes(84, 12);
    if (r.torn())
        return false;
    a = bitWeights(ba);
    b = bitWeights(bb);
    c = bitWeights(bc);
    d = bitWeights(bd);
    return true;
}
