// The simulated board's request reader and answer table, without a line.
#include "boardframecodec.h"
#include "boardmachine.h"
#include "boardrequestreader.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Keeps only the payloads, so that a test can compare them with a plain list of byte arrays.
QList<QByteArray> payloads(const QList<BoardRequest> &requests)
{
    QList<QByteArray> out;
    for (const BoardRequest &r : requests)
        out << r.payload;
    return out;
}
}

class TestBoardCodec : public QObject
{
    Q_OBJECT
private slots:
    void readerCutsStream_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("expected");
        QTest::addColumn<int>("dropped");
        const int gpp = int(BoardProtocol::GPP);
        const int t = int(BoardProtocol::T);
        const int te = int(BoardProtocol::TE);
        // The length comes first, low byte first, then the payload and a two-byte sum that
        // includes the length: 01 + 00 + 08 = 09, sent as 09 00.
        QTest::newRow("GPP whole") << gpp << QList<QByteArray>{hex("0100080900")}
                                   << QList<QByteArray>{hex("08")} << 0;
        QTest::newRow("GPP byte by byte")
            << gpp << QList<QByteArray>{hex("01"), hex("00"), hex("08"), hex("09"), hex("00")}
            << QList<QByteArray>{hex("08")} << 0;
        QTest::newRow("GPP two frames in one chunk")
            << gpp << QList<QByteArray>{hex("0100080900") + hex("02000A000C00")}
            << QList<QByteArray>{hex("08"), hex("0A00")} << 0;
        // The first chunk ends inside the second frame, so the reader has to hand out the complete
        // request and keep the remaining bytes for the next feed.
        QTest::newRow("GPP frame and the start of the next")
            << gpp << QList<QByteArray>{hex("010008090002000A"), hex("000C00")}
            << QList<QByteArray>{hex("08"), hex("0A00")} << 0;
        // The sum should read 09 00. The five bytes count as one dropped frame and must not
        // disturb the frame behind them.
        QTest::newRow("GPP bad checksum dropped, next frame read")
            << gpp << QList<QByteArray>{hex("0100080901"), hex("0100080900")}
            << QList<QByteArray>{hex("08")} << 1;
        // There is no length field here: the payload 1F000000 is followed by a single sum byte,
        // 1F.
        QTest::newRow("T whole") << t << QList<QByteArray>{hex("1F0000001F")}
                                 << QList<QByteArray>{hex("1F000000")} << 0;
        QTest::newRow("T two requests in one chunk")
            << t << QList<QByteArray>{hex("1F0000001F") + hex("120012")}
            << QList<QByteArray>{hex("1F000000"), hex("1200")} << 0;
        QTest::newRow("T waits for its checksum")
            << t << QList<QByteArray>{hex("1F0000"), hex("001F")}
            << QList<QByteArray>{hex("1F000000")} << 0;
        // The two-byte sum goes out high byte first here: 60 + 01 + 00 + 02 + 01 = 64, sent as 00
        // 64.
        QTest::newRow("TE whole") << te << QList<QByteArray>{hex("60010002010064")}
                                  << QList<QByteArray>{hex("6001000201")} << 0;
        QTest::newRow("TE in fragments") << te << QList<QByteArray>{hex("600100"), hex("02010064")}
                                      << QList<QByteArray>{hex("6001000201")} << 0;
    }
    void readerCutsStream()
    {
        QFETCH(int, protocol);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, expected);
        QFETCH(int, dropped);
        BoardRequestReader reader;
        reader.setProtocol(BoardProtocol(protocol));
        QList<BoardRequest> got;
        // One reader takes all chunks in turn, because the bytes it holds between two feeds are
        // what the fragmented rows test.
        for (const QByteArray &c : chunks)
            got += reader.feed(c);
        QCOMPARE(payloads(got), expected);
        QCOMPARE(reader.droppedFrames(), dropped);
        QVERIFY(reader.pending().isEmpty());
        QByteArray wire;
        for (const BoardRequest &r : got)
            wire += r.frame;
        // Each byte fed must turn up either in a request's frame or in the dropped one. The 5 is
        // the length of the one bad frame in the table: there 5 + 5 bytes match two chunks of
        // five.
        QCOMPARE(wire.size() + (dropped ? 5 : 0), chunks.join().size());
    }

    void readerShedsNoise()
    {
        // Bytes that never form a T frame do not pile up: they are shed from the front once
        // they fill the longest request; a pause on the line (reset) clears the rest.
        BoardRequestReader reader;
        reader.setProtocol(BoardProtocol::T);
        QByteArray noise;
        // Three times the longest request is enough to force shedding, since the reader must not
        // hold that much.
        while (noise.size() < 3 * BoardRequestReader::kMaxTRequest)
            noise += hex("0103");
        QVERIFY(reader.feed(noise).isEmpty());
        QVERIFY(reader.pending().size() < BoardRequestReader::kMaxTRequest);
        QVERIFY(reader.droppedFrames() > 0);
        reader.reset();
        // The reader still cuts this frame correctly, so reset clears the bytes but keeps the
        // protocol.
        QCOMPARE(payloads(reader.feed(hex("1F0000001F"))), QList<QByteArray>{hex("1F000000")});
    }

    // A long run of TE bytes that form no frame is shed in time linear in its length (16 KB
    // once took seconds); the good request after it is still found.
    void readerShedsLongTeNoise()
    {
        BoardRequestReader reader;
        reader.setProtocol(BoardProtocol::TE);
        QByteArray noise;
        while (noise.size() < 16 * 1024)
            noise += hex("8001");
        QVERIFY(reader.feed(noise).isEmpty());
        // Each shed byte counts as one drop. Shedding stops when one byte less than the longest
        // request is left, so the count is the noise length minus that remainder.
        QCOMPARE(reader.droppedFrames(), noise.size() - BoardRequestReader::kMaxTERequest + 1);
        // The remaining noise would stand in front of the good request, so it is cleared first.
        reader.reset();
        QCOMPARE(payloads(reader.feed(hex("60010002010064"))), QList<QByteArray>{hex("6001000201")});
    }

    void readerResetDropsPartialFrame()
    {
        BoardRequestReader reader;
        reader.setProtocol(BoardProtocol::GPP);
        // FF FF announces a payload of 65535 bytes. Without the reset the reader would go on
        // waiting and take the next frame as part of that payload.
        QVERIFY(reader.feed(hex("FFFF01")).isEmpty());
        reader.reset();
        QCOMPARE(payloads(reader.feed(hex("0100080900"))), QList<QByteArray>{hex("08")});
    }

    void syncPassesBytesThrough()
    {
        BoardRequestReader reader;
        reader.setProtocol(BoardProtocol::Sync);
        const QList<BoardRequest> got = reader.feed(hex("FFF800F7"));
        // No frame is looked for under this protocol: what one feed brings is one request, and an
        // empty feed brings none.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().payload, hex("FFF800F7"));
        QVERIFY(reader.feed(QByteArray()).isEmpty());
    }

    void teReplyLayout()
    {
        const QByteArray reply = BoardFrameCodec::replyTE(hex("0000011002"));
        // L = 3 (body of L + 2 = 5 bytes), sum high byte first.
        QCOMPARE(reply, hex("0300") + hex("0000011002") + hex("0016"));
        QVERIFY(BoardFrameCodec::isReplyTE(reply));
        // A body is L + 2 bytes long, so the shortest has two. An empty one is filled up with
        // zeros, which makes six zero bytes with the length and the sum.
        QCOMPARE(BoardFrameCodec::replyTE(QByteArray()), hex("0000000000") + hex("00"));
    }

    // ---- answer table -------------------------------------------------------------------

    void defaultAnswers()
    {
        BoardMachine m;
        const BoardAnswer id = m.answer(BoardRequest{BoardProtocol::GPP, hex("08"), {}});
        QCOMPARE(id.kind, BoardAnswer::Frame);
        QCOMPARE(id.bytes, hex("08") + m.identity());
        m.setIdentity("X1");
        // The escape \x08 ends at the X because X is no hex digit. An identity starting with a
        // letter from A to F would be read as part of the escape.
        QCOMPARE(m.answer(BoardRequest{BoardProtocol::GPP, hex("08"), {}}).bytes, QByteArray("\x08X1"));

        const BoardAnswer led = m.answer(BoardRequest{BoardProtocol::T, hex("1F000000"), {}});
        // No reply frame: one byte short of one, and no sum.
        QCOMPARE(led.kind, BoardAnswer::Raw);
        // Being one byte short is what keeps these bytes from passing for a complete reply to 1F.
        QCOMPARE(led.bytes.size() + 1, BoardFrameCodec::replyLengthT(0x1F));
        QVERIFY(led.bytes.contains('\xAA') && led.bytes.contains('\x65'));
        // Switching the LED test off leaves the request without any answer, not with a different
        // one.
        m.setLedTestEnabled(false);
        QCOMPARE(m.answer(BoardRequest{BoardProtocol::T, hex("1F000000"), {}}).kind,
                 BoardAnswer::Silent);

        // The same bytes under another framing, or unknown requests: no answer.
        QCOMPARE(m.answer(BoardRequest{BoardProtocol::T, hex("08"), {}}).kind, BoardAnswer::Silent);
        QCOMPARE(m.answer(BoardRequest{BoardProtocol::GPP, hex("0A00"), {}}).kind,
                 BoardAnswer::Silent);
    }

    void tableLookup()
    {
        BoardMachine m;
        // The two prefixes overlap and the shorter one is registered first, so the results below
        // depend on the length of the match and not on the order of registration.
        m.setPrefixHandler(BoardProtocol::GPP, hex("0A"),
                           [](const BoardRequest &) { return BoardAnswer::frame("short"); });
        m.setPrefixHandler(BoardProtocol::GPP, hex("0A04"),
                           [](const BoardRequest &) { return BoardAnswer::frame("long"); });
        m.setAnswer(BoardProtocol::GPP, hex("0A0400"), BoardAnswer::raw("exact"));
        auto ask = [&m](const char *h) {
            return m.answer(BoardRequest{BoardProtocol::GPP, QByteArray::fromHex(h), {}}).bytes;
        };
        QCOMPARE(ask("0A00"), QByteArray("short"));
        // 0A0401 matches both prefixes, and the longer one wins. 0A0400 also has an exact entry,
        // which goes before either prefix.
        QCOMPARE(ask("0A0401"), QByteArray("long"));
        QCOMPARE(ask("0A0400"), QByteArray("exact"));
        // Removing the exact entry brings the longest matching prefix back into play.
        m.removeAnswer(BoardProtocol::GPP, hex("0A0400"));
        QCOMPARE(ask("0A0400"), QByteArray("long"));
        // A later registration replaces the earlier one.
        m.setAnswer(BoardProtocol::GPP, hex("08"), BoardAnswer::frame("replaced"));
        QCOMPARE(ask("08"), QByteArray("replaced"));
    }

    void handlerMayChangeTheTable()
    {
        BoardMachine m;
        m.setHandler(BoardProtocol::GPP, hex("07"), [&m](const BoardRequest &) {
            // The handler replaces its own table entry while it is still running. The current call
            // must nevertheless finish with "first", and the new entry takes effect from the next
            // request.
            m.setAnswer(BoardProtocol::GPP, hex("07"), BoardAnswer::frame("second"));
            return BoardAnswer::frame("first");
        });
        const BoardRequest r{BoardProtocol::GPP, hex("07"), {}};
        QCOMPARE(m.answer(r).bytes, QByteArray("first"));
        QCOMPARE(m.answer(r).bytes, QByteArray("second"));
    }

    void syncScript()
    {
        BoardMachine m;
        m.queueSyncReply("O");
        m.queueSyncReply("OO");
        const BoardRequest r{BoardProtocol::Sync, hex("00"), hex("00")};
        // Queued replies are used up in the order they were added, one for each request, whatever
        // the request holds. Once the queue is empty the board stays silent.
        QCOMPARE(m.answer(r).bytes, QByteArray("O"));
        QCOMPARE(m.answer(r).bytes, QByteArray("OO"));
        QCOMPARE(m.answer(r).kind, BoardAnswer::Silent);
        // An empty prefix matches every request of this protocol. The handler goes before the
        // queue, so it echoes the payload and the reply queued next is still there at the end.
        m.setPrefixHandler(BoardProtocol::Sync, QByteArray(),
                           [](const BoardRequest &req) { return BoardAnswer::raw(req.payload); });
        m.queueSyncReply("unused");
        QCOMPARE(m.answer(r).bytes, hex("00"));
        QCOMPARE(m.syncRepliesLeft(), 1);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here as well;
// otherwise the code behind Q_OBJECT would have no definition.
VM_TEST_MAIN(TestBoardCodec)
#include "tst_boardcodec.moc"
