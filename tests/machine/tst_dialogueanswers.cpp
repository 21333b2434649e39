/*
 * Checks with Qt Test the code that builds request texts for the board and the code that decodes
 * its replies. A payload is put together byte by byte, wrapped into a frame text by replyFrom and
 * given to a decoder, whose output is compared with worked values. Short input comes in two forms
 * that must not be mixed up: a whole frame with fewer payload bytes, whose missing positions read
 * as 0, and a frame text cut with left(), which is no frame at all. The slots share no state; a
 * slot ending in _data fills the table for the slot it is named after. The last test puts whole,
 * short and cut texts through the readers together.
 */
#include "boardidentity.h"
#include "replyframes.h"
#include "replyreader.h"
#include "requesttext.h"
#include "startupanswers.h"
#include "statusanswer.h"
#include "testenvironment.h"
#include "useranswers.h"

#include <QFile>
#include <QtTest>

// QTest::addColumn and QFETCH carry SelectionFields inside a QVariant, which needs the type
// declared as a metatype. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(SelectionFields)

namespace {
// Takes ints so that hex values, counts and character constants can share one list. char(v) keeps
// the low 8 bits of each value, so callers may pass 0xFD without a narrowing error.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

// Appends v as two bytes, low byte first, the order the decoders expect for words: 1234 = 0x04D2
// goes in as D2 04. Bits above the sixteenth are dropped.
void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Builds a complete status payload of 42 bytes: three header bytes and the 39 data bytes announced
// by the third of them. Credit lands at payload indexes 8 and 9, the flags at 14 and 15, the
// progress at 18 and 19, the state word at 35 and 36. The cut lengths in
// statusShortReadsZeros_data rest on these places, so moving a field here means new rows there.
QByteArray statusPayload(int mode, int condition, int refuse, int credit, int decimals, int language,
                         int drink, int flags, int availCounter, int priceVersion, int progress,
                         int stateWord, int stateFlags, int popupValue)
{
    QByteArray b = bytes({0x0A, 0, 39, mode, 0, condition});
    put16(b, refuse);
    put16(b, credit);
    b += bytes({decimals, 0, language, drink});
    put16(b, flags);
    b += bytes({availCounter, priceVersion});
    put16(b, progress);
    // Fills data bytes 17 to 31, which no parameter covers, so that the state word starts at data
    // byte 32, payload index 35.
    b += QByteArray(15, 0);
    put16(b, stateWord);
    put16(b, stateFlags);
    b += char(0);
    put16(b, popupValue);
    return b;
}
} // namespace

// Qt Test runs the private slots that take no parameters, once for each row where a table exists.
// A failing check leaves only the current function, so a failed row does not stop the rows after
// it.
class TestDialogueAnswers : public QObject
{
    Q_OBJECT
private slots:
    // ---- request texts ----------------------------------------------------------------------
    void fixedRequests_data()
    {
        // Many texts are 0A followed by the request number in hex, as 16 gives 0A10, but 24, 31,
        // 47, 48, 52 and 60 have texts of their own. A number without a fixed text gives an empty
        // string, not some default request.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("drink");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << 0 << "0A01";
        QTest::newRow("2") << 2 << 0 << "0A02";
        QTest::newRow("4 display") << 4 << 0 << "0A04";
        QTest::newRow("5") << 5 << 0 << "0A05";
        QTest::newRow("6") << 6 << 0 << "0A06";
        QTest::newRow("7") << 7 << 0 << "0A07";
        QTest::newRow("8") << 8 << 0 << "0A08";
        QTest::newRow("9") << 9 << 0 << "0A09";
        QTest::newRow("11") << 11 << 0 << "0A0B";
        QTest::newRow("12") << 12 << 0 << "0A0C";
        QTest::newRow("13") << 13 << 0 << "0A0D";
        QTest::newRow("14") << 14 << 0 << "0A0E";
        QTest::newRow("15") << 15 << 0 << "0A0F";
        QTest::newRow("16") << 16 << 0 << "0A10";
        QTest::newRow("24") << 24 << 0 << "0B0400";
        QTest::newRow("31 goes out as 15") << 31 << 0 << "0A1501";
        // The drink is sent counted from 0: drink 12 goes out as 11 = 0B and drink 200 as 199 =
        // C7.
        QTest::newRow("37 drink 12") << 37 << 12 << "0A110B";
        QTest::newRow("57 same text as 37") << 57 << 12 << "0A110B";
        QTest::newRow("37 drink 200") << 37 << 200 << "0A11C7";
        QTest::newRow("47 slaves") << 47 << 0 << "07";
        QTest::newRow("48 probe") << 48 << 0 << "08";
        QTest::newRow("52 logs") << 52 << 0 << "0B0D";
        QTest::newRow("60 bt name") << 60 << 0 << "2005";
        QTest::newRow("3 unknown") << 3 << 0 << "";
        QTest::newRow("0 not fixed") << 0 << 0 << "";
        QTest::newRow("21 not fixed") << 21 << 0 << "";
    }
    void fixedRequests()
    {
        QFETCH(int, number);
        QFETCH(int, drink);
        QFETCH(QString, text);
        QCOMPARE(RequestText::fixed(number, drink), text);
    }

    void statusPoll_data()
    {
        // p2 is sent before p1, against the order their names suggest. The rows that set only one
        // of them, and the AB/CD row, would fail if the two were swapped.
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("p1");
        QTest::addColumn<QString>("text");
        QTest::newRow("idle") << 0 << 0 << "0A000000";
        QTest::newRow("key pressed") << 1 << 0 << "0A000100";
        QTest::newRow("mug answer") << 0 << 2 << "0A000002";
        QTest::newRow("upper case") << 0xAB << 0xCD << "0A00ABCD";
    }
    void statusPoll()
    {
        QFETCH(int, p2);
        QFETCH(int, p1);
        QFETCH(QString, text);
        QCOMPARE(RequestText::statusPoll(p2, p1), text);
    }

    void selectionRequest_data()
    {
        QTest::addColumn<SelectionFields>("f");
        QTest::addColumn<QString>("text");
        // The base selection. The request is 15 bytes: 0B 01, then the drink (12 = 0C), the sugar
        // level (03) and, at byte 6 counted from 0, the mug bits. The sets below are copied from
        // this one directly or through another copy, so a changed value here alters the expected
        // text of each row.
        SelectionFields f;
        f.selectedDrink = 12;
        f.sugarLevel = 3;
        f.mug1On = true;
        QTest::newRow("documented example") << f << "0B010C030000010000000000000000";
        // mug1On is still true in this copy, but optionA2 takes its bit out. Mug 2 has bit 1, so
        // the mug byte is 02 and not 03.
        SelectionFields g = f;
        g.optionA2 = true;
        g.mug2On = true;
        QTest::newRow("mug1 masked by optionA2") << g << "0B010C030000020000000000000000";
        // Bytes 7, 8 and 9 hold the levels of personal kinds 1, 2 and 3; the kind picks the byte
        // and the level fills it. Kind 1 at level 5 with kind 2 at level 7 gives 05 07 00, and
        // with kind 3 as the second it gives 05 00 07.
        SelectionFields k1 = f;
        k1.mug1On = false;
        k1.personalKind = 1;
        k1.personalLevel = 5;
        k1.personalKind2 = 2;
        k1.personalLevel2 = 7;
        QTest::newRow("kind 1 + 2") << k1 << "0B010C030000000507000000000000";
        k1.personalKind2 = 3;
        QTest::newRow("kind 1 + 3") << k1 << "0B010C030000000500070000000000";
        // personalLevel2 is still 7 here. A second kind of 0 must keep that leftover level out of
        // the request.
        k1.personalKind2 = 0;
        QTest::newRow("kind 1 alone") << k1 << "0B010C030000000500000000000000";
        SelectionFields k2 = k1;
        k2.personalKind = 2;
        k2.personalKind2 = 3;
        QTest::newRow("kind 2 + 3") << k2 << "0B010C030000000005070000000000";
        // The same kind given twice: the first level, 5, fills byte 8 and the second level, 7, is
        // not sent.
        k2.personalKind2 = 2;
        QTest::newRow("kind 2 alone") << k2 << "0B010C030000000005000000000000";
        SelectionFields k3 = k1;
        k3.personalKind = 3;
        QTest::newRow("kind 3") << k3 << "0B010C030000000000050000000000";
        // The topping state goes into byte 5 (04), the way of paying into byte 10 and the topping
        // choice into byte 11 (02). QR payment puts 01 into byte 10.
        SelectionFields p = f;
        p.mug1On = false;
        p.qrPayEnabled = true;
        p.toppingChoice = 2;
        p.toppingState = 4;
        QTest::newRow("qr payment, topping") << p << "0B010C030004000000000102000000";
        // With QR payment and the popup both enabled, QR payment wins and byte 10 stays 01
        // although payChoice is 3. The next row turns QR payment off, and only then is the 3 sent.
        p.payPopupEnabled = true;
        p.payChoice = 3;
        QTest::newRow("paid by QR whatever the popup choice") << p << "0B010C030004000000000102000000";
        p.qrPayEnabled = false;
        QTest::newRow("payment popup choice") << p << "0B010C030004000000000302000000";
    }
    void selectionRequest()
    {
        QFETCH(SelectionFields, f);
        QFETCH(QString, text);
        const QString built = RequestText::selection(f);
        QCOMPARE(built, text);
        // Thirty characters are 15 bytes. Fields that are not used go out as 00 and are never left
        // out, because the later bytes are known by their place alone.
        QCOMPARE(built.size(), 30);
    }

    void selectionCodeRequest_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("qr");
        QTest::addColumn<QString>("text");
        // The text is 0B 02, three code bytes and a payment byte. A typed code is turned into the
        // hex of its first three characters, so A12 gives 41 31 32; a fourth character is ignored.
        QTest::newRow("typed A12") << "A12" << false << false << "0B0241313200";
        QTest::newRow("typed, only three used") << "A123" << false << true << "0B0241313201";
        // The hex made from a typed code is lower case, here 7a for z, while the prefix is upper
        // case. Comparisons of request texts therefore have to mind the case; ModelHarness turns
        // what it records to upper case.
        QTest::newRow("lower-case digits of codes") << "z1z" << false << false << "0B027a317a00";
        // A ready code is already hex and goes in unchanged. Five digits, or letters that are not
        // hex digits, give an empty text, as the last two rows show.
        QTest::newRow("ready code as it is") << "414243" << true << false << "0B0241424300";
        QTest::newRow("too short is dropped") << "A1" << false << false << "";
        QTest::newRow("empty is dropped") << "" << false << false << "";
        // The literal is split in two because a hex escape takes in every hex digit that follows:
        // written in one piece, \x012 would be a single character with the value 0x12.
        QTest::newRow("control char dropped") << QString("A\x01" "2") << false << false << "";
        QTest::newRow("beyond latin-1 dropped") << QString::fromUtf8("A\u20ac2") << false << false << "";
        QTest::newRow("ready but odd") << "41424" << true << false << "";
        QTest::newRow("ready but not hex") << "41XY43" << true << false << "";
    }
    void selectionCodeRequest()
    {
        QFETCH(QString, code);
        QFETCH(bool, ready);
        QFETCH(bool, qr);
        QFETCH(QString, text);
        // The selection fields matter here for the payment byte at the end, which is 01 with QR
        // payment and 00 without payment.
        SelectionFields pay;
        pay.qrPayEnabled = qr;
        QCOMPARE(RequestText::selectionCode(code, ready, pay), text);
    }

    void languageRequest()
    {
        QCOMPARE(RequestText::language(3), QStringLiteral("0B0303"));
    }

    // ---- the reply reader -------------------------------------------------------------------
    void readerBounds_data()
    {
        // A position counts characters of the frame text: four for the length, two for each
        // payload byte, four for the checksum. Payload byte i therefore starts at 4 + 2 * i, which
        // puts the status byte at 6 and the fifth payload byte, 0x34, at 12.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("torn");
        const QString good = replyFrom(bytes({0x0A, 0x00, 0x02, 0x12, 0x34}));
        QTest::newRow("status") << good << 6 << 0 << false;
        QTest::newRow("last data byte") << good << 12 << 0x34 << false;
        // A whole frame shorter than the position read (older firmware): 0, not torn.
        QTest::newRow("past the payload of a whole frame") << good << 14 << 0 << false;
        QTest::newRow("far past the payload of a whole frame") << good << 400 << 0 << false;
        // The two ends are treated differently: a position before the text marks the reader as
        // torn even on a whole frame, while one behind the payload only reads 0. Position 14 of
        // this frame is where the checksum starts, and its digits must not come back as data.
        QTest::newRow("negative") << good << -2 << 0 << true;
        QTest::newRow("empty text") << QString() << 0 << 0 << true;
        QTest::newRow("garbage") << QString("zzzz0a00") << 4 << 0 << true;
        // The first 12 characters still contain the byte at position 10, 0x12. The read must give
        // 0 and be torn all the same, because the frame as a whole is checked and not just the two
        // characters asked for.
        QTest::newRow("cut frame") << good.left(12) << 10 << 0 << true;
        QTest::newRow("past the end of a cut frame") << good.left(12) << 14 << 0 << true;
        QTest::newRow("non-hex data") << QString("0300") + "0a0g01" + "0000" << 6 << 0 << true;
    }
    void readerBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, value);
        QFETCH(bool, torn);
        ReplyReader r(text);
        QCOMPARE(r.byteAt(pos), value);
        QCOMPARE(r.torn(), torn);
    }

    void readerWordsAndCase()
    {
        // Data word 0 starts behind the three header bytes, low byte first: D2 04 is 0x04D2 =
        // 1234. replyFrom gives lower-case hex, so the upper-case text checks that the reader does
        // not depend on the case.
        ReplyReader lower(replyFrom(bytes({0x0A, 0, 2, 0xD2, 0x04})));
        QCOMPARE(lower.dataWord(0), 1234);
        ReplyReader upper(replyFrom(bytes({0x0A, 0, 2, 0xD2, 0x04})).toUpper());
        QCOMPARE(upper.dataWord(0), 1234);
        QVERIFY(upper.wellFormed());
        QVERIFY(!upper.torn());
    }

    // ---- status answer ----------------------------------------------------------------------
    void statusFields_data()
    {
        QTest::addColumn<int>("credit");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("money");
        // The credit arrives as a whole number of the smallest unit, and the decimals say how far
        // to shift the point: 0x04D2 = 1234 with two decimals is 12.34.
        QTest::newRow("two decimals") << 0x04D2 << 2 << 12.34;
        QTest::newRow("no decimals") << 0x04D2 << 0 << 1234.0;
        QTest::newRow("one decimal") << 5 << 1 << 0.5;
    }
    void statusFields()
    {
        QFETCH(int, credit);
        QFETCH(int, decimals);
        QFETCH(double, money);
        // 0x0102, 0x2102 and 513 = 0x0201 have two different bytes that are not 0, so a word read
        // in the wrong byte order or one place off cannot pass by chance.
        const QString text = replyFrom(statusPayload(3, 12, 0x0102, credit, decimals, 4, 85, 0x2102, 7, 9,
                                                     513, 0x001B, 0x0020, 150));
        StatusAnswer s;
        QVERIFY(StatusAnswer::decode(text, s));
        QCOMPARE(s.machineMode, 3);
        QCOMPARE(s.condition, 12);
        QCOMPARE(s.insufficientCredit, 0x0102);
        QCOMPARE(s.creditUnits, credit);
        QCOMPARE(s.decimals, decimals);
        QCOMPARE(s.credit(), money);
        QCOMPARE(s.language, 4);
        QCOMPARE(s.drink, 85);
        QVERIFY(s.isCodeDispense());
        QCOMPARE(s.flags, 0x2102);
        QCOMPARE(s.availCounter, 7);
        QCOMPARE(s.priceVersion, 9);
        QCOMPARE(s.progress, 513);
        QCOMPARE(s.stateWord, 0x001B);
        QCOMPARE(s.stateFlags, 0x0020);
        QCOMPARE(s.popupValue, 150);
    }

    // Older firmware sends whole status frames shorter than the 39 data bytes: the missing
    // fields read as 0.
    void statusShortReadsZeros_data()
    {
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("credit");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("stateWord");
        // keep counts payload bytes, the three header bytes included. 41 loses just the high byte
        // of the popup value, 20 ends right behind the progress so the state word reads 0, and 10
        // ends right behind the credit so the flags read 0 as well.
        QTest::newRow("one byte short") << 41 << 100 << 0x0102 << 0x001B;
        QTest::newRow("up to the progress") << 20 << 100 << 0x0102 << 0;
        QTest::newRow("credit only") << 10 << 100 << 0 << 0;
        QTest::newRow("header only") << 3 << 0 << 0 << 0;
        QTest::newRow("empty payload") << 0 << 0 << 0 << 0;
    }
    void statusShortReadsZeros()
    {
        QFETCH(int, keep);
        QFETCH(int, credit);
        QFETCH(int, flags);
        QFETCH(int, stateWord);
        const QByteArray full = statusPayload(0, 0, 0, 100, 2, 0, 0, 0x0102, 0, 0, 0, 0x001B, 0, 0);
        StatusAnswer s;
        // 77 is a mode the payload does not carry. Finding 0 afterwards proves that decode wrote
        // the field, even in the rows where the mode byte is missing.
        s.machineMode = 77;
        QVERIFY(StatusAnswer::decode(shortReply(full, keep), s));
        QCOMPARE(s.machineMode, 0);
        QCOMPARE(s.creditUnits, credit);
        QCOMPARE(s.flags, flags);
        QCOMPARE(s.stateWord, stateWord);
    }

    // Text that is not one whole frame is no answer.
    void statusTorn_data()
    {
        QTest::addColumn<QString>("text");
        const QByteArray full = statusPayload(0, 0, 0, 100, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        // Forty characters are the length field and 18 payload bytes, while the length field still
        // announces 42. This is what separates a cut text from the short but whole frames of
        // shortReply.
        QTest::newRow("cut in the middle of the text") << replyFrom(full).left(40);
        QTest::newRow("empty") << QString();
        QTest::newRow("link word") << QString("NEW");
        // Characters 10 and 11 are payload byte 3, the mode, as 4 + 2 * 3 = 10. The text keeps its
        // size, so only the content can give it away.
        QTest::newRow("not hexadecimal") << QString(replyFrom(full)).replace(10, 2, "zz");
    }
    void statusTorn()
    {
        QFETCH(QString, text);
        StatusAnswer s;
        s.machineMode = 77;
        QVERIFY(!StatusAnswer::decode(text, s));
        // A refused text must leave the previous answer as it was, so a caller can keep showing
        // the last good status.
        QCOMPARE(s.machineMode, 77);
    }

    void programmingModes()
    {
        // The programming modes are not simply everything from 2 upwards: 9 is outside, and 255
        // belongs to them again.
        QVERIFY(!StatusAnswer::isProgrammingMode(0));
        QVERIFY(!StatusAnswer::isProgrammingMode(1));
        for (int m = 2; m <= 8; ++m)
            QVERIFY(StatusAnswer::isProgrammingMode(m));
        QVERIFY(!StatusAnswer::isProgrammingMode(9));
        QVERIFY(StatusAnswer::isProgrammingMode(255));
    }

    // ---- identity, slaves, Bluetooth name ----------------------------------------------------
    void identityLine_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("letterB");
        QTest::addColumn<int>("n1");
        QTest::addColumn<int>("n2");
        QTest::addColumn<QString>("line");
        // The low 12 bits of the word are the number, printed with four digits, and the high 4
        // bits give the first letter counted from A. 123 has high bits 0, so A; letterB 1 gives B;
        // 5 and 12 are padded to three digits.
        QTest::newRow("documented") << 123 << 1 << 5 << 12 << "Master FW0123AB_005_012";
        // 0x3000 | 4095 is 0x3FFF: the low 12 bits give 4095, the high bits 3 give D, and 25 steps
        // from A give Z.
        QTest::newRow("letter A from high bits") << (0x3000 | 4095) << 25 << 255 << 0 << "Master FW4095DZ_255_000";
        // 0xC0 + 0x41 (A) is 0x101, of which 8 bits remain: character 0x01.
        QTest::newRow("letter B kept to 8 bits") << 1 << 0xC0 << 1 << 1 << "Master FW0001A\x01_001_001";
    }
    void identityLine()
    {
        QFETCH(int, word);
        QFETCH(int, letterB);
        QFETCH(int, n1);
        QFETCH(int, n2);
        QFETCH(QString, line);
        // The word belongs at payload indexes 5 and 6, behind the three header bytes and two more
        // bytes. identityTorn relies on the same places.
        QByteArray p = bytes({0x08, 0, 8, 0, 0});
        put16(p, word);
        p += bytes({letterB, 0, n1, n2});
        BoardIdentity id;
        QVERIFY(BoardIdentity::fromIdentityAnswer(replyFrom(p), id));
        QCOMPARE(id.masterLine(), line);
    }

    void identityTorn()
    {
        QByteArray p = bytes({0x08, 0, 8, 0, 0, 123, 0, 1, 0, 5, 12});
        BoardIdentity id;
        QVERIFY(BoardIdentity::fromIdentityAnswer(replyFrom(p), id));
        QCOMPARE(id.boardCode, 123);
        // A whole but short frame reads its missing positions as 0: cut before the code, the
        // code is 0 (not an identity; the window probes again).
        for (int keep = 0; keep < p.size(); ++keep) {
            // A fresh object for each length, so that no code from the round before can show
            // through. With keep = 6 only the low byte of the code is left; the missing high byte
            // reads as 0, and 0x007B is still 123.
            BoardIdentity shortId;
            QVERIFY2(BoardIdentity::fromIdentityAnswer(shortReply(p, keep), shortId), qPrintable(QString::number(keep)));
            QCOMPARE(shortId.boardCode, keep > 5 ? 123 : 0);
        }
        // A cut text is no answer at all.
        const QString whole = replyFrom(p);
        // Stops one character before the full size, since the full text is a valid frame and would
        // be accepted.
        for (int keep = 0; keep < whole.size(); ++keep)
            QVERIFY2(!BoardIdentity::fromIdentityAnswer(whole.left(keep), id), qPrintable(QString::number(keep)));
    }

    void slaveRecords_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        // Slave records follow the status byte directly, with no count in between, and are 8 bytes
        // long. They begin with the same word as the identity answer: 2E 11 is 0x112E, number
        // 0x12E = 302 with high bits 1 for the letter B.
        QByteArray two = bytes({0x07, 0});
        two += bytes({0x2D, 0x01, 2, 1, 7, 0, 0, 0});  // 301
        two += bytes({0x2E, 0x11, 3, 2, 8, 0, 0, 0});  // 302, letter A = B
        QTest::newRow("two slaves") << two << true << 0
                                    << QStringList{"Slave 1 FW0301AC_001_007", "Slave 2 FW0302BD_002_008"};
        // Three bytes behind the status are less than one 8-byte record. The answer is still
        // accepted, with an empty list.
        QTest::newRow("length 2..9 gives none") << bytes({0x07, 0, 1, 2, 3}) << true << 0 << QStringList();
        QTest::newRow("not ready") << bytes({0x07, 1}) << true << 1 << QStringList();
        QTest::newRow("no slaves") << bytes({0x07, 2}) << true << 2 << QStringList();
        // Missing positions of a whole frame read as 0 (older firmware).
        QTest::newRow("no status byte") << bytes({0x07}) << true << 0 << QStringList();
    }
    void slaveRecords()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, ok);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        SlaveBoardsAnswer a;
        QCOMPARE(SlaveBoardsAnswer::parse(replyFrom(payload), a), ok);
        if (!ok)
            return;
        QCOMPARE(a.status, status);
        QStringList got;
        // A record carries no number of its own that the line uses: the slave number is the place
        // in the list, counted from 1.
        for (int i = 0; i < a.slaves.size(); ++i)
            got << a.slaves.at(i).slaveLine(i + 1);
        QCOMPARE(got, lines);
    }

    void bluetoothName_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        // Builds a name answer with status 0 and the true length of the name in the third byte.
        auto named = [](const QByteArray &n) {
            QByteArray p = bytes({0x20, 0, n.size()});
            return p + n;
        };
        // parse hands the name over even when it refuses it, so nameSafe has to be looked at
        // before the name is used. Quotes, semicolons, control characters, bytes above ASCII,
        // blank names and names over 32 characters all turn it false.
        QTest::newRow("plain") << named("ZELVO-42") << true << "ZELVO-42" << true;
        QTest::newRow("spaces allowed") << named("Vending Hall 2") << true << "Vending Hall 2" << true;
        QTest::newRow("semicolon") << named("A;rm -rf") << true << "A;rm -rf" << false;
        QTest::newRow("double quote") << named("A\"B") << true << "A\"B" << false;
        QTest::newRow("single quote") << named("A'B") << true << "A'B" << false;
        QTest::newRow("line end") << named("A\nPRETTY_HOSTNAME=x") << true << "A\nPRETTY_HOSTNAME=x" << false;
        // The length 3 has to be given, because a plain C string would end at the zero byte and
        // the row would test only the letter A.
        QTest::newRow("control") << named(QByteArray("A\0" "B", 3)) << true << QString::fromLatin1("A\0B", 3) << false;
        QTest::newRow("high byte") << named("caf\xe9") << true << QString::fromLatin1("caf\xe9") << false;
        QTest::newRow("too long") << named(QByteArray(33, 'x')) << true << QString(33, 'x') << false;
        QTest::newRow("longest") << named(QByteArray(32, 'x')) << true << QString(32, 'x') << true;
        QTest::newRow("empty") << named("") << true << "" << false;
        QTest::newRow("blank") << named("   ") << true << "   " << false;
        QTest::newRow("no name stored") << bytes({0x20, 1}) << true << "" << false;
        // The count says 9 but two characters are there. The other seven read as 0, and those zero
        // characters make the name fail the check.
        QTest::newRow("count beyond payload") << bytes({0x20, 0, 9, 'A', 'B'}) << true
                                              << QString("AB") + QString(7, QChar(0)) << false;
    }
    void bluetoothName()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, ok);
        QFETCH(QString, name);
        QFETCH(bool, safe);
        BluetoothNameAnswer a;
        QCOMPARE(BluetoothNameAnswer::parse(replyFrom(payload), a), ok);
        if (!ok)
            return;
        QCOMPARE(a.name, name);
        QCOMPARE(a.nameSafe, safe);
    }

    // ---- start-up data ----------------------------------------------------------------------
    void availabilityPadding()
    {
        // 40 values are sent and the list is filled up to 100, so it can be indexed for drinks 1
        // to 100 whatever the board sent. The added entries are 1, the value directDisabled treats
        // as available.
        QByteArray p = bytes({0x0A, 0, 40});
        for (int i = 0; i < 40; ++i)
            p += char(i % 4);
        QList<int> avail;
        QVERIFY(StartupAnswers::availability(replyFrom(p), avail));
        QCOMPARE(avail.size(), 100);
        QCOMPARE(avail.at(2), 2);
        QCOMPARE(avail.at(39), 3);
        for (int i = 40; i < 100; ++i)
            QCOMPARE(avail.at(i), 1);
        QVERIFY(!StartupAnswers::tooShortForCount(replyFrom(p), 1));
    }

    void tooShortForCount_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortText");
        // The count is the third payload byte, and request 1 has one byte for each counted entry:
        // 9 announced with two present is too short.
        QTest::newRow("1 complete") << 1 << replyFrom(bytes({0x0A, 0, 2, 1, 1})) << false;
        QTest::newRow("1 count says more") << 1 << replyFrom(bytes({0x0A, 0, 9, 1, 1})) << true;
        QTest::newRow("5 count 0") << 5 << replyFrom(bytes({0x0A, 0, 0})) << false;
        QTest::newRow("14 complete") << 14 << replyFrom(bytes({0x0A, 0, 3, 1, 1, 1})) << false;
        QTest::newRow("14 two missing: the count rule misses it") << 14 << replyFrom(bytes({0x0A, 0, 5, 1, 1, 1})) << false;
        QTest::newRow("14 count says more") << 14 << replyFrom(bytes({0x0A, 0, 7, 1, 1, 1})) << true;
        // A whole frame without its count byte reads a count of 0: nothing is missing.
        QTest::newRow("no count byte") << 1 << replyFrom(bytes({0x0A, 0})) << false;
        // Eight characters hold the length field and two payload bytes, so the count itself is cut
        // away. Such a text is reported as too short.
        QTest::newRow("cut text") << 1 << replyFrom(bytes({0x0A, 0, 2, 1, 1})).left(8) << true;
    }
    void tooShortForCount()
    {
        QFETCH(int, request);
        QFETCH(QString, text);
        QFETCH(bool, shortText);
        QCOMPARE(StartupAnswers::tooShortForCount(text, request), shortText);
    }

    void directDisabled_data()
    {
        QTest::addColumn<QList<int>>("selections");
        QTest::addColumn<QList<int>>("disabled");
        // The result holds places in the selection list, not drink numbers. Drink 2 stands at
        // place 1 and drink 99 at place 5, which gives {1, 5}. The selection 0 is no drink and is
        // passed over; drink 100 is available.
        QTest::newRow("mixed") << QList<int>{1, 2, 3, 0, 100, 99} << QList<int>{1, 5};
        QTest::newRow("none") << QList<int>{1, 4} << QList<int>{};
    }
    void directDisabled()
    {
        QFETCH(QList<int>, selections);
        QFETCH(QList<int>, disabled);
        QList<int> avail;
        // The entry for drink n is at index n - 1, so the list runs from drink 1 to drink 100.
        for (int i = 0; i < 100; ++i)
            avail << 1;
        avail[1] = 0;  // drink 2
        avail[98] = 3; // drink 99
        QCOMPARE(StartupAnswers::directDisabled(avail, selections), disabled);
    }

    void pricesPadding()
    {
        // Three prices are filled up with 0 to 30 entries. 65535 checks that a price is read as an
        // unsigned word and does not turn into -1.
        QByteArray p = bytes({0x0A, 0, 3});
        put16(p, 50);
        put16(p, 1200);
        put16(p, 65535);
        QList<double> prices;
        QVERIFY(StartupAnswers::prices(replyFrom(p), prices));
        QCOMPARE(prices.size(), 30);
        QCOMPARE(prices.at(1), 1200.0);
        QCOMPARE(prices.at(2), 65535.0);
        QCOMPARE(prices.at(29), 0.0);
        // 30 is a least size and not a limit: 35 prices are all kept. The list from the first call
        // is reused, so its entries must be replaced and not added to.
        QByteArray many = bytes({0x0A, 0, 35});
        for (int i = 0; i < 35; ++i)
            put16(many, i);
        QVERIFY(StartupAnswers::prices(replyFrom(many), prices));
        QCOMPARE(prices.size(), 35);
    }

    void answer2Layout()
    {
        // Two lists, each behind its own count, are followed by the mug byte: 2 entries 7 and 8,
        // then 3 entries 1, 2 and 3, then 0x02 with bit 1 set for mug 2. The place of the mug byte
        // depends on both counts; here it is index 9. The three bytes behind it are the optional
        // block.
        QByteArray p = bytes({0x0A, 0, 2, 7, 8, 3, 1, 2, 3, 0x02, 2, 0x0C, 0x05});
        StartupAnswers::Answer2 a;
        QVERIFY(StartupAnswers::answer2(replyFrom(p), a));
        QCOMPARE(a.listA, (QList<int>{7, 8}));
        QCOMPARE(a.listB, (QList<int>{1, 2, 3}));
        QVERIFY(!a.mug1);
        QVERIFY(a.mug2);
        QVERIFY(a.hasMugSel);
        QVERIFY(a.mug1Sel);
        QVERIFY(!a.mug2Sel);
        // Without the optional block the mug selections are not read.
        QVERIFY(StartupAnswers::answer2(replyFrom(p.left(10)), a));
        QVERIFY(!a.hasMugSel);
        // A list count beyond the payload reads the missing entries as 0.
        QVERIFY(StartupAnswers::answer2(replyFrom(bytes({0x0A, 0, 2, 7, 8, 9})), a));
        QCOMPARE(a.listA, (QList<int>{7, 8}));
        QCOMPARE(a.listB, QVector<int>(9, 0).toList());
        QVERIFY(!a.mug1 && !a.mug2);
    }

    void answer6Lists()
    {
        // Each list has a count in front and is filled up with 0 to six entries. The second count
        // follows straight behind the words of the first list, at index 3 + 2 * 2 = 7.
        QByteArray p = bytes({0x0A, 0, 2});
        put16(p, 300);
        put16(p, 400);
        p += char(1);
        put16(p, 9);
        QList<double> a, b;
        QVERIFY(StartupAnswers::answer6(replyFrom(p), a, b));
        QCOMPARE(a, (QList<double>{300, 400, 0, 0, 0, 0}));
        QCOMPARE(b, (QList<double>{9, 0, 0, 0, 0, 0}));
    }

    void answer16FromCharacter8()
    {
        // This answer has no count byte. The words start right behind the status byte, at
        // character 4 + 2 * 2 = 8, and 140 values come out.
        QByteArray p = bytes({0x0A, 0});
        for (int i = 0; i < 140; ++i)
            put16(p, i * 3);
        QList<double> v;
        QVERIFY(StartupAnswers::answer16(replyFrom(p), v));
        QCOMPARE(v.size(), 140);
        QCOMPARE(v.at(0), 0.0);
        QCOMPARE(v.at(139), 417.0);
        // The last value's high byte missing reads as 0: 417 = 0x01A1 gives 0xA1.
        QVERIFY(StartupAnswers::answer16(shortReply(p, p.size() - 1), v));
        QCOMPARE(v.size(), 140);
        QCOMPARE(v.at(139), 161.0);
        // A cut text is refused and the list from the call before stays whole, which the unchanged
        // 161 shows.
        QVERIFY(!StartupAnswers::answer16(replyFrom(p).left(20), v));
        QCOMPARE(v.at(139), 161.0);
    }

    void answer9Options()
    {
        StartupAnswers::Options o;
        // Bit 0 of the first data byte works the other way round from its neighbours: 0x0E has it
        // clear and optionA0 is true, while bits 1 to 3 are set and turn on A1 to A3. The eighth
        // data byte, 0x05, has bits 0 and 2 set for B0 and B2.
        QVERIFY(StartupAnswers::answer9(replyFrom(bytes({0x0A, 0, 8, 0x0E, 0, 0, 0, 0, 0, 0, 0x05})), o));
        QVERIFY(o.optionA0); // bit 0 clear
        QVERIFY(o.optionA1 && o.optionA2 && o.optionA3);
        QVERIFY(o.optionB0 && !o.optionB1 && o.optionB2);
        // The same object is used again: B0 and B2 were true and must fall back to false, because
        // the missing eighth byte reads as 0.
        QVERIFY(StartupAnswers::answer9(replyFrom(bytes({0x0A, 0, 8, 0x0E})), o));
        QVERIFY(o.optionA1 && !o.optionB0 && !o.optionB2);
    }

    void answer8Records()
    {
        // Records of the first list are four bytes long and only their first byte is kept: 5 1 1 1
        // and 6 2 2 2 give 5 and 6. A second count and its list follow.
        QByteArray p = bytes({0x0A, 0, 2, 5, 1, 1, 1, 6, 2, 2, 2, 1, 9});
        QList<int> a, b;
        QVERIFY(StartupAnswers::answer8(replyFrom(p), a, b));
        QCOMPARE(a, (QList<int>{5, 6}));
        QCOMPARE(b, (QList<int>{9}));
        // Eight bytes end right behind the 6. The rest of that record is not needed for the list,
        // and the second count reads as 0, so b is emptied.
        QVERIFY(StartupAnswers::answer8(replyFrom(p.left(8)), a, b));
        QCOMPARE(a, (QList<int>{5, 6}));
        QCOMPARE(b, QList<int>());
    }

    void answer31Records()
    {
        // Eight records of 8 bytes follow the status byte. The first four fill lists A, B and C
        // and the last four fill D, E and F, from byte 0, byte 1 and the word at bytes 2 and 3.
        // That word is 1 * 256 + 100 + r.
        QByteArray p = bytes({0x0A, 0});
        for (int r = 0; r < 8; ++r)
            p += bytes({r, 10 + r, (100 + r) & 0xFF, 1, 9, 9, 9, 9});
        StartupAnswers::Answer31 a;
        QVERIFY(StartupAnswers::answer31(replyFrom(p), a));
        QVERIFY(!a.oldFirmware);
        QCOMPARE(a.listA, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(a.listE, (QList<int>{14, 15, 16, 17}));
        QCOMPARE(a.listC.at(0), double(256 + 100));
        QCOMPARE(a.listF.at(3), double(256 + 107));
        // The status 0xFD marks firmware that does not know this request. The answer counts as
        // read, so the caller has to ask oldFirmware before using the lists.
        QVERIFY(StartupAnswers::answer31(replyFrom(bytes({0x0A, 0xFD})), a));
        QVERIFY(a.oldFirmware);
        // Record 4 starts at 2 + 4 * 8 = 34, so 40 bytes still hold its first six bytes. Its
        // values are read, and the three records behind it become 0.
        QVERIFY(StartupAnswers::answer31(replyFrom(p.left(40)), a));
        QCOMPARE(a.listD, (QList<int>{4, 0, 0, 0}));
        QCOMPARE(a.listF, (QList<double>{256 + 104, 0, 0, 0}));
    }

    void answer12And13()
    {
        // One count serves both lists: the first 2 words go to a, the next 2 to b.
        QByteArray p = bytes({0x0A, 0, 2});
        for (int v : {1, 2, 3, 4})
            put16(p, v);
        QList<double> a, b;
        QVERIFY(StartupAnswers::answer12(replyFrom(p), a, b));
        QCOMPARE(a, (QList<double>{1, 2}));
        QCOMPARE(b, (QList<double>{3, 4}));
        QVERIFY(StartupAnswers::answer12(replyFrom(bytes({0x0A, 0, 0})), a, b));
        QVERIFY(a.isEmpty() && b.isEmpty());
        // Nine bytes are the header and three words. The count still asks for four, so the last
        // entry of b is 0 and the list keeps its length.
        QVERIFY(StartupAnswers::answer12(replyFrom(p.left(9)), a, b));
        QCOMPARE(b, (QList<double>{3, 0}));
        QList<double> v;
        // wordList reads just one list of counted words, so the seven bytes of header and two
        // words are complete for it.
        QVERIFY(StartupAnswers::wordList(replyFrom(p.left(7)), v));
        QCOMPARE(v, (QList<double>{1, 2}));
    }

    void answer15Bits()
    {
        // Twelve bytes make the 96 entries of a list. Byte 0 checks the first list; byte 24 is
        // filled with ones so that it would show up in the third list if it were not skipped.
        QByteArray p = bytes({0x0A, 0, 49});
        for (int i = 0; i < 49; ++i)
            p += char(i == 0 ? 0x81 : (i == 24 ? 0xFF : (i == 25 ? 0x02 : 0)));
        QList<int> a, b, c, d;
        QVERIFY(StartupAnswers::answer15(replyFrom(p), a, b, c, d));
        QCOMPARE(a.size(), 96);
        // An entry keeps the value of its bit, lowest bit first, and is not brought down to 1:
        // 0x81 gives 1 at place 0 and 128 at place 7. Test entries against 0, not against 1.
        QCOMPARE(a.mid(0, 8), (QList<int>{1, 0, 0, 0, 0, 0, 0, 128}));
        QCOMPARE(c.mid(0, 8), (QList<int>{0, 2, 0, 0, 0, 0, 0, 0})); // byte 24 skipped
        // 26 payload bytes contain data bytes 0 to 22, so byte 25 is missing and the third list
        // must lose the 2 it held before.
        QVERIFY(StartupAnswers::answer15(shortReply(p, 26), a, b, c, d));
        QCOMPARE(c.mid(0, 8), QVector<int>(8, 0).toList());
    }

    // ---- user requests ----------------------------------------------------------------------
    void multiTopping_data()
    {
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<bool>("block1");
        QTest::addColumn<bool>("block2");
        // frameLength counts payload bytes. 34 ends just before the first block flag, 48 ends with
        // the second flag, and 60 has the six words of the second block as well.
        QTest::newRow("34: neither block") << 34 << false << false;
        QTest::newRow("48: both flags read") << 48 << true << true;
        QTest::newRow("60: whole") << 60 << true << true;
    }
    void multiTopping()
    {
        QFETCH(int, frameLength);
        QFETCH(bool, block1);
        QFETCH(bool, block2);
        // The byte numbers in the remarks below count data bytes, behind the three header bytes:
        // byte 31 is payload index 34 and byte 44 is index 47.
        QByteArray full = bytes({0x0A, 0, 0});
        for (int i = 0; i < 6; ++i)
            put16(full, i + 1);
        full += char(0);
        // 0xFFFF ends the second list of values, which has room for six. The 99s behind it fill
        // the rest of that room and must not appear in valuesB, while the list behind them still
        // starts at index 28.
        put16(full, 7);
        put16(full, 0xFFFF);
        for (int i = 0; i < 4; ++i)
            put16(full, 99);
        full += bytes({1, 2, 3, 4, 5, 6});
        full += char(frameLength >= 60 ? 1 : 0); // byte 31
        for (int i = 0; i < 6; ++i)
            put16(full, 30 + i);
        full += char(frameLength >= 60 ? 1 : 0); // byte 44
        for (int i = 0; i < 6; ++i)
            put16(full, 40 + i);
        UserAnswers::MultiTopping m;
        QVERIFY(UserAnswers::multiTopping(replyFrom(full.left(frameLength)), m));
        QCOMPARE(m.valuesA, (QList<double>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(m.valuesB, (QList<double>{7}));
        QCOMPARE(m.list, (QList<int>{1, 2, 3, 4, 5, 6}));
        // Having read a block and having data in it are two things: with 48 bytes both flags are
        // there but 0, so the blocks count as read while multiToppingData and multiToppingData2
        // stay false.
        QCOMPARE(m.dataBlockRead, block1);
        QCOMPARE(m.dataBlock2Read, block2);
        QCOMPARE(m.multiToppingData, frameLength >= 60);
        QCOMPARE(m.multiToppingData2, frameLength >= 60);
        if (frameLength >= 60) {
            QCOMPARE(m.valuesC.at(5), 35.0);
            QCOMPARE(m.valuesD.at(0), 40.0);
        }
    }

    void multiToppingEndMarkFirst()
    {
        // The end mark stands in the first place, so the list is empty. It lies at indexes 16 and
        // 17, which is why the 20 bytes kept further down still contain it.
        QByteArray p = bytes({0x0A, 0, 0});
        p += QByteArray(12, 0);
        p += char(0);
        put16(p, 0xFFFF);
        p += QByteArray(10, 0);
        p += bytes({1, 2, 3, 4, 5, 6});
        UserAnswers::MultiTopping m;
        QVERIFY(UserAnswers::multiTopping(replyFrom(p), m));
        QVERIFY(m.valuesB.isEmpty());
        // A whole but short answer reads its missing positions as 0; a cut text is no answer.
        QVERIFY(UserAnswers::multiTopping(replyFrom(p.left(20)), m));
        QVERIFY(m.valuesB.isEmpty());
        QCOMPARE(m.list, QVector<int>(6, 0).toList());
        QVERIFY(!UserAnswers::multiTopping(replyFrom(p).left(30), m));
    }

    void multiToppingMasks_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("multi");
        // Either of the bits 0x08 and 0x10 opens the multi-topping choice, whatever other bits are
        // set; 0x12 has 0x10 and 0x02.
        QTest::newRow("0x01 normal") << 0x01 << false;
        QTest::newRow("0x12 multi") << 0x12 << true;
        QTest::newRow("0x10") << 0x10 << true;
        QTest::newRow("0x08") << 0x08 << true;
        QTest::newRow("0x20") << 0x20 << false;
    }
    void multiToppingMasks()
    {
        QFETCH(int, mask);
        QFETCH(bool, multi);
        QCOMPARE(UserAnswers::opensMultiTopping(mask), multi);
    }

    void boardLogs_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("washes");
        QTest::addColumn<QStringList>("sanitisations");
        // Each list has a count and records of five bytes: day, month, year, hour, minute. 5 3 23
        // 14 7 becomes 05/03/23 14:07. The sanitisations start with their own count behind the
        // last wash record.
        QByteArray two = bytes({0x0B, 0, 2, 5, 3, 23, 14, 7, 4, 3, 23, 9, 0, 1, 1, 2, 24, 23, 59});
        QTest::newRow("two and one") << two << true << QStringList{"05/03/23 14:07", "04/03/23 09:00"}
                                     << QStringList{"01/02/24 23:59"};
        // The first record has day 0. It ends the list at once, so the good record behind it is
        // not shown either.
        QByteArray day0 = bytes({0x0B, 0, 2, 0, 3, 23, 14, 7, 4, 3, 23, 9, 0, 0});
        QTest::newRow("day 0 ends the list") << day0 << true << QStringList() << QStringList();
        QTest::newRow("status not 0") << bytes({0x0B, 1, 2}) << true << QStringList() << QStringList();
        // Three records are announced and one is there. The second reads as zeros, and its day 0
        // ends the list, so no empty dates are added.
        QByteArray cut = bytes({0x0B, 0, 3, 5, 3, 23, 14, 7});
        QTest::newRow("count beyond the text") << cut << true << QStringList{"05/03/23 14:07"} << QStringList();
        QTest::newRow("no count reads 0") << bytes({0x0B, 0}) << true << QStringList() << QStringList();
    }
    void boardLogs()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, ok);
        QFETCH(QStringList, washes);
        QFETCH(QStringList, sanitisations);
        UserAnswers::BoardLogs logs;
        QCOMPARE(UserAnswers::boardLogs(replyFrom(payload), logs), ok);
        QCOMPARE(logs.washes, washes);
        QCOMPARE(logs.sanitisations, sanitisations);
    }

    void displayLines()
    {
        // The table turns display codes into characters and has 128 entries, each standing for
        // itself until one is changed below.
        QList<int> lcd;
        for (int i = 0; i < 128; ++i)
            lcd << i;
        lcd[0x7E] = 0x2192; // arrow
        // Two lines, each behind its count. 0x7E goes through the table and becomes the arrow;
        // 0xC8 = 200 lies beyond its 128 entries and is taken as it is.
        QByteArray p = bytes({0x0A, 0, 3, 'A', 0x7E, 0xC8, 2, 'O', 'K'});
        QString l1, l2;
        QVERIFY(UserAnswers::displayLines(replyFrom(p), lcd, l1, l2));
        QCOMPARE(l1, QString("A") + QChar(0x2192) + QChar(0xC8));
        QCOMPARE(l2, QStringLiteral("OK"));
        // The second line's characters missing from a whole frame read as 0.
        QVERIFY(UserAnswers::displayLines(replyFrom(p.left(7)), lcd, l1, l2));
        QCOMPARE(l2, QString(2, QChar(0)));
        // Fourteen characters are a cut text: the call fails and l2 keeps the two zero characters
        // from the call before.
        QVERIFY(!UserAnswers::displayLines(replyFrom(p).left(14), lcd, l1, l2));
        QCOMPARE(l2, QString(2, QChar(0)));
    }

    void languageCount()
    {
        // Starts at a number the answers do not contain, so the 5 must come from the reply. A cut
        // text keeps the last count, while a whole frame without the count byte sets it to 0.
        int n = 6;
        QVERIFY(UserAnswers::languageCount(replyFrom(bytes({0x0B, 0, 5})), n));
        QCOMPARE(n, 5);
        QVERIFY(!UserAnswers::languageCount(replyFrom(bytes({0x0B, 0, 5})).left(8), n));
        QCOMPARE(n, 5);
        QVERIFY(UserAnswers::languageCount(replyFrom(bytes({0x0B, 0})), n));
        QCOMPARE(n, 0);
    }

    // Every reader on one text: one result per reader, and the status answer's mode (77 when
    // the decoder left it alone).
    static QList<bool> readAll(const QString &t, int *statusMode = nullptr)
    {
        // Qt Test does not run this helper as a test, since it takes a parameter. A new reader
        // should be added to the list below, so that the last test covers it; the status decoder
        // has to stay first, because that test looks at r.first().
        StatusAnswer s;
        s.machineMode = 77;
        BoardIdentity id;
        SlaveBoardsAnswer sl;
        BluetoothNameAnswer bt;
        // li takes the output of the availability and byte list readers and is then the character
        // table for displayLines, which therefore has to cope with a table of any size.
        QList<int> li, la, lb, lc, ld;
        QList<double> ld1, ld2;
        StartupAnswers::Answer2 a2;
        StartupAnswers::Options o;
        StartupAnswers::Answer31 a31;
        UserAnswers::MultiTopping mt;
        UserAnswers::BoardLogs logs;
        QString s1, s2;
        int n = 0;
        QList<bool> r;
        r << StatusAnswer::decode(t, s);
        if (statusMode)
            *statusMode = s.machineMode;
        r << BoardIdentity::fromIdentityAnswer(t, id) << SlaveBoardsAnswer::parse(t, sl)
          << BluetoothNameAnswer::parse(t, bt) << StartupAnswers::availability(t, li)
          << StartupAnswers::prices(t, ld1) << StartupAnswers::answer2(t, a2)
          << StartupAnswers::answer6(t, ld1, ld2) << StartupAnswers::answer16(t, ld1)
          << StartupAnswers::answer9(t, o) << StartupAnswers::byteList(t, li)
          << StartupAnswers::answer8(t, la, lb) << StartupAnswers::answer31(t, a31)
          << StartupAnswers::answer12(t, ld1, ld2) << StartupAnswers::wordList(t, ld1)
          << StartupAnswers::answer15(t, la, lb, lc, ld) << UserAnswers::languageCount(t, n)
          << UserAnswers::multiTopping(t, mt) << UserAnswers::boardLogs(t, logs)
          << UserAnswers::displayLines(t, li, s1, s2);
        return r;
    }

    // Every reader takes any whole frame, however short (older firmware), reading the missing
    // positions as 0; any cut text is not a frame and a reader that fails on it leaves its
    // output alone; a text without a length field is no answer to any reader.
    void everyReaderSurvivesTornText()
    {
        // The data bytes run through many different values, so counts and flags inside the answers
        // are often large and point beyond the payload. The status byte is 0, which lets the
        // readers go on to the data.
        QByteArray p = bytes({0x0A, 0, 20});
        for (int i = 0; i < 300; ++i)
            p += char((i * 37) & 0xFF);
        const QString full = replyFrom(p);
        // The number of results is taken from the helper itself, so a reader added there needs no
        // change here.
        const QList<bool> allTrue = QVector<bool>(readAll(full).size(), true).toList();
        QCOMPARE(readAll(full), allTrue);
        // Includes keep = 0, an empty payload in a valid frame, and the full size. The message
        // names the length, as a loop has no row name to show where it failed.
        for (int keep = 0; keep <= p.size(); ++keep)
            QVERIFY2(readAll(shortReply(p, keep)) == allTrue, qPrintable(QString::number(keep)));
        // Stops before the full size, at which the text would be a frame again.
        for (int cut = 0; cut < full.size(); ++cut) {
            const QString t = full.left(cut);
            QVERIFY(!ReplyReader(t).wellFormed());
            int mode = 0;
            const QList<bool> r = readAll(t, &mode);
            // The 77 is expected only where the decoder refused the text; after a success the mode
            // comes from the frame.
            if (!r.first())
                QCOMPARE(mode, 77);
            // With fewer than four characters the length field is incomplete, and each reader has
            // to refuse. For longer cuts only the status answer is checked.
            if (cut < 4)
                QCOMPARE(r, QVector<bool>(r.size(), false).toList());
        }
        // Text that is not hexadecimal.
        QString garbage = full;
        // Character 10 is the first digit of payload byte 3, so length and size still fit and just
        // one digit is wrong.
        garbage[10] = QLatin1Char('x');
        QVERIFY(!ReplyReader(garbage).wellFormed());
        QVERIFY(!readAll(garbage).first());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output included below must come
// after the class definition; without it the meta-object code would be missing when linking.
VM_TEST_MAIN(TestDialogueAnswers)
#include "tst_dialogueanswers.moc"
