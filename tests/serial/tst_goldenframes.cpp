// The byte sequences the board documents, run through both ends' frame code: the panel's
// link (SerialFrames, SerialZelvo) and the board simulator's codec. Each row is checked byte
// for byte on both, so a fault shared by both ends cannot pass.
#include "boardframecodec.h"
#include "boardmachine.h"
#include "boardrequestreader.h"
#include "serialframes.h"
#include "serialzelvo.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// Decodes a hex literal into bytes. fromHex skips characters that are not hex digits instead of
// failing, so a typing slip in a row gives a shorter or different array, not an error.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
}

// None of these tests opens a port; the link objects are used only for their length and checksum
// arithmetic. The expected bytes are literals, so a row changes only when the wire format does,
// not to follow either end's code.
class TestGoldenFrames : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this first, then calls requestFrames() once per row. Protocol 1 is T, 2 is TE
    // and 3 is GPP, here and in replyChecks().
    void requestFrames_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("wire");
        // GPP puts a two-byte payload length in front and a two-byte sum over length and payload
        // behind, both low byte first: 01+00+08 = 0009, sent as 09 00.
        QTest::newRow("GPP identity probe") << 3 << "08" << hex("0100080900");
        QTest::newRow("GPP status poll") << 3 << "0A00" << hex("02000A000C00");
        QTest::newRow("GPP status poll, lower case") << 3 << "0a00" << hex("02000A000C00");
        // T has no length field, only a one-byte sum after the payload.
        QTest::newRow("T LED test") << 1 << "1F000000" << hex("1F0000001F");
        // A TE request also has no length field, and its two-byte sum goes high byte first:
        // 60+01+00+02+01 = 0064.
        QTest::newRow("TE board list") << 2 << "6001000201" << hex("60010002010064");
        QTest::newRow("GPP empty") << 3 << "" << hex("00000000");
        // 03+00+FF+FF+FF = 0300, sent as 00 03.
        QTest::newRow("GPP sum carries into the high byte")
            << 3 << "FFFFFF" << hex("0300FFFFFF0003");
        // F0+F0 = 1E0, of which only E0 is kept.
        QTest::newRow("T sum wraps") << 1 << "F0F0" << hex("F0F0E0");
    }
    void requestFrames()
    {
        QFETCH(int, protocol);
        QFETCH(QString, request);
        QFETCH(QByteArray, wire);
        const QByteArray payload = QByteArray::fromHex(request.toLatin1());

        // The panel's side.
        QString framed;
        if (protocol == 1)
            framed = SerialFrames::frameT(request);
        else if (protocol == 2)
            framed = SerialFrames::frameTE(request);
        else
            framed = SerialFrames::frameGPP(request);
        // Compared as bytes, so the case of the hex digits in the framed text does not matter.
        QCOMPARE(SerialFrames::hexToBytes(framed), wire);

        // The board's side: the same bytes, and read back into the same request.
        BoardRequestReader reader;
        QByteArray boardFramed;
        if (protocol == 1) {
            boardFramed = BoardFrameCodec::frameT(payload);
            reader.setProtocol(BoardProtocol::T);
        } else if (protocol == 2) {
            boardFramed = BoardFrameCodec::frameTE(payload);
            reader.setProtocol(BoardProtocol::TE);
        } else {
            boardFramed = BoardFrameCodec::frameGPP(payload);
            reader.setProtocol(BoardProtocol::GPP);
        }
        QCOMPARE(boardFramed, wire);
        // The whole frame is fed at once and must give exactly one request, with nothing left over
        // in the reader.
        const QList<BoardRequest> got = reader.feed(wire);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().payload, payload);
        QCOMPARE(got.first().frame, wire);
        QVERIFY(reader.pending().isEmpty());
    }

    void tReplyLength()
    {
        SerialZelvo link;
        link.setTpProt(1);
        // A T reply's length follows from the low four bits of the request's first byte, plus 2:
        // 1F gives 15 + 2 = 17, and 10 gives 0 + 2 = 2.
        QCOMPARE(link.setNbyteRx("1F000000"), 17);
        QCOMPARE(link.setNbyteRx("10"), 2);
        QCOMPARE(BoardFrameCodec::replyLengthT(0x1F), 17);
        QCOMPARE(BoardFrameCodec::replyLengthT(0x10), 2);
    }

    void tAcknowledgement_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("checksum");
        QTest::addColumn<int>("ack");
        QTest::newRow("checksum 0x1F") << "100F" << 0x1F << 0x3E;
        QTest::newRow("doubling wraps") << "90" << 0x90 << 0x20;
    }
    void tAcknowledgement()
    {
        QFETCH(QString, request);
        QFETCH(int, checksum);
        QFETCH(int, ack);
        SerialZelvo link;
        link.setTpProt(1);
        QCOMPARE(link.getCheckT(request), checksum);
        // The acknowledgement is the request's checksum doubled and cut to one byte: 90 doubled is
        // 120, so 20.
        QCOMPARE((link.getCheckT(request) * 2) & 0xFF, ack);
        QCOMPARE(int(BoardFrameCodec::ackT(BoardFrameCodec::sum8(QByteArray::fromHex(request.toLatin1())))),
                 ack);
    }

    // Reply checks: a reply is checked as exactly the frame of `count` bytes, the sum over the
    // frame's bytes and the checksum at the frame's end, so a text longer or shorter than the
    // frame fails, even where its last bytes happen to match the sum.
    void replyChecks_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("valid");
        // 17 bytes: two markers, 14 zero bytes and the checksum, AA+65 = 10F cut to 0F.
        const QString led = "aa65" + QString(28, '0') + "0f";
        QTest::newRow("T good") << 1 << led << 17 << true;
        QTest::newRow("T bad checksum") << 1 << led.left(32) + "0e" << 17 << false;
        QTest::newRow("T short") << 1 << led.left(32) << 17 << false;
        QTest::newRow("T over-long") << 1 << led + "00" << 17 << false;
        QTest::newRow("TE good") << 2 << "0200000102030008" << 8 << true;
        QTest::newRow("TE bad checksum") << 2 << "0200000102030009" << 8 << false;
        QTest::newRow("TE checksum low first is wrong") << 2 << "0200000102030800" << 8 << false;
        QTest::newRow("TE short") << 2 << "02000001020308" << 8 << false;
        QTest::newRow("TE over-long") << 2 << "020000010203000800" << 8 << false;
        QTest::newRow("GPP good") << 3 << "0100080900" << 5 << true;
        QTest::newRow("GPP bad checksum") << 3 << "0100080901" << 5 << false;
        QTest::newRow("GPP checksum high first is wrong") << 3 << "0100080009" << 5 << false;
        QTest::newRow("GPP short") << 3 << "01000809" << 5 << false;
        QTest::newRow("GPP over-long") << 3 << "010008090000" << 5 << false;
        // A zero length field means a frame of 4 bytes with sum 0000. The text does end in 0000,
        // but it has 6 bytes, so it must fail.
        QTest::newRow("GPP rest of an answer before a frame") << 3 << "0000110b0000" << 4 << false;
        // Here the count agrees with the text, but the length field announces 5 bytes, and the
        // last two bytes are not the sum of the first four.
        QTest::newRow("GPP frame with a byte after it") << 3 << "010008090000" << 6 << false;
        // The last byte equals the sum of the first, as in a good 2-byte reply; only the size
        // gives it away.
        QTest::newRow("T longer than announced") << 1 << "ff0696ff" << 2 << false;
    }
    void replyChecks()
    {
        QFETCH(int, protocol);
        QFETCH(QString, reply);
        QFETCH(int, count);
        QFETCH(bool, valid);
        SerialZelvo link;
        link.setTpProt(protocol);
        const QByteArray bytes = QByteArray::fromHex(reply.toLatin1());
        if (protocol == 1) {
            QCOMPARE(link.checkSumT(reply, count), valid);
            // A T frame does not carry its length, so the size is compared here; TE replies and
            // GPP frames have a length field.
            QCOMPARE(BoardFrameCodec::isFrameT(bytes) && bytes.size() == count, valid);
        } else if (protocol == 2) {
            QCOMPARE(link.checkSumExt(reply, count), valid);
            QCOMPARE(BoardFrameCodec::isReplyTE(bytes), valid);
        } else {
            QCOMPARE(link.checkSumGPP(reply, count), valid);
            QCOMPARE(BoardFrameCodec::isFrameGPP(bytes), valid);
        }
    }

    // The board builds replies the panel's checks accept.
    void boardRepliesPassPanelChecks()
    {
        SerialZelvo link;
        link.setTpProt(3);
        // The hex escape ends at S because S is not a hex digit; a letter from A to F there would
        // become part of the escape.
        const QByteArray gpp = BoardFrameCodec::frameGPP("\x08SIM");
        QVERIFY(link.checkSumGPP(SerialFrames::bytesToHex(gpp), gpp.size()));
        const QByteArray te = BoardFrameCodec::replyTE(hex("0000010203"));
        // The length field leaves out 6 bytes: itself, the body's first two bytes and the
        // checksum. This body of 5 bytes gives length 3 and a reply of 9.
        QCOMPARE(te.size(), (te.at(0) | te.at(1) << 8) + 6);
        QVERIFY(link.checkSumExt(SerialFrames::bytesToHex(te), te.size()));
        const QByteArray t = BoardFrameCodec::frameT(BoardMachine::ledTestReplyBody());
        QCOMPARE(t.size(), 17);
        QVERIFY(link.checkSumT(SerialFrames::bytesToHex(t), 17));
    }
};

VM_TEST_MAIN(TestGoldenFrames)
#include "tst_goldenframes.moc"
