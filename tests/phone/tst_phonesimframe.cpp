// The phone simulator's own frame codec against the link's quoted byte sequences.
#include "phonesimclient.h"
#include "phonesimframe.h"
#include "testenvironment.h"

#include <QtTest>

// Checks the simulator's frame codec byte for byte, and its key table. A frame is the payload's
// length in two bytes, low byte first, then the payload, then the 16-bit sum of all bytes before
// it, also low byte first. The rows feed frames to the decoder whole, cut up or joined, and look
// keys up by character.
class TestPhoneSimFrame : public QObject
{
    Q_OBJECT
private slots:
    void encode()
    {
        // The sum takes in the length bytes: 02 + 00 + 50 + FE = 150 hex, written as 50 01.
        QCOMPARE(PhoneSimFrame::encode(QByteArray::fromHex("50FE")).toHex(), QByteArray("020050fe5001"));
        QCOMPARE(PhoneSimFrame::encode(QByteArray::fromHex("500101002C01B004")).toHex(),
                 QByteArray("0800500101002c01b0043b01"));
    }

    void decode_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("payloads");
        QTest::addColumn<int>("bad");
        const QByteArray shortReply = QByteArray::fromHex("020050FE5001");
        QTest::newRow("short reply") << QList<QByteArray>{shortReply}
                                     << QList<QByteArray>{QByteArray::fromHex("50FE")} << 0;
        // One cut falls inside the length field and one just before the sum, so feed() has to keep
        // a partial frame between calls.
        QTest::newRow("in pieces") << QList<QByteArray>{shortReply.left(1), shortReply.mid(1, 3), shortReply.mid(4)}
                                   << QList<QByteArray>{QByteArray::fromHex("50FE")} << 0;
        QTest::newRow("two in one piece") << QList<QByteArray>{shortReply + shortReply}
                                          << QList<QByteArray>{QByteArray::fromHex("50FE"), QByteArray::fromHex("50FE")} << 0;
        // The sum is one too high (51 01 for 50 01): no payload comes out and badFrames() counts
        // one.
        QTest::newRow("bad sum") << QList<QByteArray>{QByteArray::fromHex("020050FE5101")}
                                 << QList<QByteArray>{} << 1;
    }
    void decode()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, payloads);
        QFETCH(int, bad);
        PhoneSimFrame rx;
        QList<QByteArray> got;
        for (const QByteArray &p : pieces)
            got += rx.feed(p);
        QCOMPARE(got, payloads);
        QCOMPARE(rx.badFrames(), bad);
    }

    void keys_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<int>("key");
        QTest::newRow("0") << QChar('0') << 37;
        QTest::newRow("9") << QChar('9') << 46;
        QTest::newRow("A") << QChar('A') << 47;
        // Lower case is taken too, and the numbers run on from the digits: 37 + 11 = 48.
        QTest::newRow("b") << QChar('b') << 48;
        QTest::newRow("C") << QChar('C') << -1;
    }
    void keys()
    {
        QFETCH(QChar, c);
        QFETCH(int, key);
        QCOMPARE(PhoneSimClient::keyFor(c), key);
    }
};

VM_TEST_MAIN(TestPhoneSimFrame)
#include "tst_phonesimframe.moc"
