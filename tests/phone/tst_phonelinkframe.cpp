// The phone link's frame: sum, framing of replies, and reassembly of received pieces.
#include "phoneframereassembler.h"
#include "phonelinkframe.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// Lets the rows write frames as readable hex while the code under test works on raw bytes.
// QByteArray::fromHex skips characters that are not hex digits, so a mistyped literal gives a
// shorter array instead of an error.
QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A move to (300, 1200): 12 bytes, sum 0x013B.
const char kMoveFrame[] = "0800500101002C01B0043B01";
}

// A frame is a two-byte length, the payload and a two-byte sum, both numbers low byte first. The
// length counts the payload alone, so a whole frame is four bytes longer. The sum covers the
// length bytes and the payload: for the move, 08+00+50+01+01+00+2C+01+B0+04 = 0x013B, sent as 3B
// 01.
class TestPhoneLinkFrame : public QObject
{
    Q_OBJECT
private slots:
    void getGppCheck_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // 02+00+50+FE = 0x0150, and the result is text with the low byte first, hence 5001.
        QTest::newRow("reply 50 FE") << "020050FE" << 4 << "5001";
        QTest::newRow("only the first bytes") << "020050FEFFFF" << 4 << "5001";
        QTest::newRow("lower case") << "020050fe" << 4 << "5001";
        QTest::newRow("nothing") << "" << 0 << "0000";
        // 300 × 255 = 76500; less 65536 that leaves 10964 = 0x2AD4, so the text is D42A.
        QTest::newRow("wraps at 16 bits") << QString(QStringLiteral("FF")).repeated(300) << 300 << "D42A";
        // Input that cannot be summed gives an empty string, which differs from the 0000 of a sum
        // over no bytes.
        QTest::newRow("fewer bytes than asked") << "0200" << 4 << "";
        QTest::newRow("not hex") << "02zz50FE" << 4 << "";
    }
    void getGppCheck()
    {
        QFETCH(QString, hex);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(PhoneLinkFrame::getGppCheck(hex, count), expected);
    }

    void checkSumGPP_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("good");
        QTest::newRow("short reply") << "020050fe5001" << 6 << true;
        QTest::newRow("upper case") << "020050FE5001" << 6 << true;
        QTest::newRow("move") << kMoveFrame << 12 << true;
        QTest::newRow("sum bytes swapped") << "020050fe0150" << 6 << false;
        QTest::newRow("sum one off") << "020050fe5101" << 6 << false;
        // The size counts whole-frame bytes, length and sum included. The twelve digits here hold
        // 6 bytes, so 7 reaches past the text.
        QTest::newRow("size beyond the text") << "020050fe5001" << 7 << false;
        // Length and sum take four bytes, so three can never be a frame. Four can: the next row's
        // two zero length bytes add up to its zero sum.
        QTest::newRow("size below the overhead") << "0000" << 3 << false;
        QTest::newRow("empty frame") << "00000000" << 4 << true;
        QTest::newRow("not hex") << "0200x0fe5001" << 6 << false;
    }
    void checkSumGPP()
    {
        QFETCH(QString, hex);
        QFETCH(int, size);
        QFETCH(bool, good);
        QCOMPARE(PhoneLinkFrame::checkSumGPP(hex, size), good);
    }

    void frame_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("short reply") << "50FE" << bytes("020050FE5001");
        QTest::newRow("lower-case digits") << "50fe" << bytes("020050FE5001");
        QTest::newRow("empty payload") << "" << bytes("00000000");
        // 0x16 is the 22 payload bytes. 0x16+0x50+0x03+0x41+0x33 = 221, and the seventeen 0x20
        // bytes add 544, giving 765 = 0x02FD.
        QTest::newRow("state reply, code A3")
            << "50000341332020202020202020202020202020202020"
            << bytes("160050000341332020202020202020202020202020202020FD02");
        // A refused payload gives an empty array, whereas an empty payload still gives a four-byte
        // frame.
        QTest::newRow("odd digit count") << "50F" << QByteArray();
        QTest::newRow("not hex") << "50GG" << QByteArray();
    }
    void frame()
    {
        QFETCH(QString, payload);
        QFETCH(QByteArray, expected);
        QCOMPARE(PhoneLinkFrame::frame(payload).toHex(), expected.toHex());
    }

    // Each row: the pieces as they arrive, what each piece leaves, and the frames handed on.
    void reassembly_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QList<int>>("outcomes");
        QTest::addColumn<QStringList>("frames");
        using O = PhoneFrameReassembler::Outcome;
        // Frames are handed on as lower-case hex and string comparison is case-sensitive, so the
        // expected text is lowered too.
        const QString move = QString::fromLatin1(kMoveFrame).toLower();
        QTest::newRow("12 bytes in one piece")
            << QStringList{move} << QList<int>{O::Frame} << QStringList{move};
        QTest::newRow("12 bytes in 2+5+5")
            << QStringList{move.mid(0, 4), move.mid(4, 10), move.mid(14, 10)}
            << QList<int>{O::Waiting, O::Waiting, O::Frame} << QStringList{move};
        // 24 bytes arrive where the length announced 12. The first frame is not rescued from the
        // surplus, even though its own sum is right.
        QTest::newRow("two frames in one piece: both dropped")
            << QStringList{move + move} << QList<int>{O::Overrun} << QStringList{};
        QTest::newRow("bad sum: nothing")
            << QStringList{move.left(22) + QStringLiteral("02")} << QList<int>{O::BadSum} << QStringList{};
        // The second piece is only accepted if the bad frame was cleared from the buffer first.
        QTest::newRow("after a bad sum the next frame counts")
            << QStringList{QStringLiteral("020050fe5002"), QStringLiteral("020050fe5001")}
            << QList<int>{O::BadSum, O::Frame} << QStringList{QStringLiteral("020050fe5001")};
        // The pieces hold 3 and 4 bytes, 7 in all, against 2 + 4 = 6 announced.
        QTest::newRow("more than announced spread over pieces")
            << QStringList{QStringLiteral("020050"), QStringLiteral("fe500100")}
            << QList<int>{O::Waiting, O::Overrun} << QStringList{};
        // 0x0A announces 10 + 4 = 14 bytes and only 6 have come.
        QTest::newRow("announced more than sent: waits")
            << QStringList{QStringLiteral("0a0050fe5001")} << QList<int>{O::Waiting} << QStringList{};
        // FF 7F reads as 32767, refused at once instead of waiting for bytes that would swallow
        // the good frame after it.
        QTest::newRow("length beyond any frame, then a good one")
            << QStringList{QStringLiteral("ff7f50fe"), move}
            << QList<int>{O::Oversize, O::Frame} << QStringList{move};
        QTest::newRow("a piece larger than any frame, then a good one")
            << QStringList{QString(QStringLiteral("00")).repeated(300), move}
            << QList<int>{O::Overrun, O::Frame} << QStringList{move};
        QTest::newRow("empty pieces change nothing")
            << QStringList{QString(), move, QString()}
            << QList<int>{O::Waiting, O::Frame, O::Waiting} << QStringList{move};
    }
    void reassembly()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QList<int>, outcomes);
        QFETCH(QStringList, frames);
        // One receiver takes all the pieces of a row, so whatever a piece leaves behind affects
        // the next one.
        PhoneFrameReassembler rx;
        QStringList got;
        for (int i = 0; i < pieces.size(); ++i) {
            const auto out = rx.feed(QByteArray::fromHex(pieces.at(i).toLatin1()));
            QCOMPARE(int(out.kind), outcomes.at(i));
            if (out.kind == PhoneFrameReassembler::Outcome::Frame)
                got << out.frameHex;
        }
        QCOMPARE(got, frames);
    }

    // The expected size stays 0 until both length bytes are in; then it is the whole frame, 8 + 4
    // = 12. The buffer holds hex text, two characters for each byte counted.
    void sizeKnownAfterSecondByte()
    {
        PhoneFrameReassembler rx;
        rx.feed(bytes("08"));
        QCOMPARE(rx.rxCount, 1);
        QCOMPARE(rx.rxExpected, 0);
        rx.feed(bytes("00"));
        QCOMPARE(rx.rxExpected, 12);
        QCOMPARE(rx.rxBuffer, QStringLiteral("0800"));
    }

    void everyPrefixWaits()
    {
        // A frame cut anywhere is handed on only once its last byte is there.
        const QByteArray frame = bytes(kMoveFrame);
        // Cuts run from 1 to 11, and the first splits the length field itself. Each cut gets a
        // fresh receiver, so no earlier run can influence it.
        for (int cut = 1; cut < frame.size(); ++cut) {
            PhoneFrameReassembler rx;
            QCOMPARE(int(rx.feed(frame.left(cut)).kind), int(PhoneFrameReassembler::Outcome::Waiting));
            const auto out = rx.feed(frame.mid(cut));
            QCOMPARE(int(out.kind), int(PhoneFrameReassembler::Outcome::Frame));
            QCOMPARE(out.frameHex.toLatin1(), frame.toHex());
        }
    }
};

VM_TEST_MAIN(TestPhoneLinkFrame)
#include "tst_phonelinkframe.moc"
