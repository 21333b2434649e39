// The simulated board on a real pseudo-terminal, seen from a plain serial port: its answers,
// its line faults and its records; and the command-line programs built on it.
#include "boardframecodec.h"
#include "boardsim.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Upper limit in milliseconds for waits on the line and on the programs. The QTRY macros run the
// event loop while they poll and go on as soon as the condition holds, so the full time is spent
// only when a test fails.
constexpr int kWait = 5000;

// fromHex skips characters that are not hex digits, so a mistyped literal gives other bytes, not
// an error.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The panel's end of the line, without the panel's link code.
struct Panel
{
    QSerialPort port;
    QByteArray in;

    bool open(const QString &path)
    {
        port.setPortName(path);
        // A reply may arrive in several pieces, so they are gathered in one buffer that the tests
        // compare whole and clear between replies. The lambda holds this: a Panel has to stay at
        // its address once opened.
        QObject::connect(&port, &QSerialPort::readyRead, &port, [this] { in += port.readAll(); });
        return port.open(QIODevice::ReadWrite);
    }
    void send(const QByteArray &bytes)
    {
        port.write(bytes);
        // Hands the bytes to the system at once, without waiting for the event loop to get round
        // to the port's write buffer.
        port.flush();
    }
};

// A started board with a panel on its line. A failed check inside the constructor could not end
// the test, so the outcome is kept in ok and each test verifies it first. Members are destroyed in
// reverse order, so the panel's port closes before the board goes.
struct Rig
{
    BoardSim board;
    Panel panel;
    QByteArray identity;
    bool ok = false;
    Rig()
    {
        // The order matters: the path is asked for only after start has succeeded, and the panel
        // is not opened on a board that did not start.
        ok = board.start() && panel.open(board.portPath());
        identity = BoardFrameCodec::frameGPP(board.machine().identityReplyPayload());
    }
};
}

class TestBoardSim : public QObject
{
    Q_OBJECT
private slots:
    void answersIdentityAndRecordsRequests()
    {
        Rig rig;
        QVERIFY(rig.ok);
        QVERIFY(rig.board.portPath().startsWith("/dev/pts/"));
        QVERIFY(!rig.board.pacing());
        QSignalSpy spy(&rig.board, &BoardSim::requestReceived);
        // A frame is a two-byte length, the payload, then a two-byte sum of all the bytes before
        // it, both numbers low byte first. Here 01 00 announces one payload byte, 08, and 01 + 00
        // + 08 = 09 gives the closing 09 00.
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
        QCOMPARE(spy.count(), 1);
        // The signal's argument arrives as a QVariant. If it held another type, value would give a
        // default-made request, which the two comparisons below would catch.
        const BoardRequest r = spy.first().first().value<BoardRequest>();
        QCOMPARE(r.payload, hex("08"));
        QCOMPARE(r.frame, hex("0100080900"));
        QCOMPARE(rig.board.requests().size(), 1);
        QCOMPARE(rig.board.received(), hex("0100080900"));
        QCOMPARE(rig.board.written(), rig.identity);
        rig.board.clearRecords();
        QVERIFY(rig.board.requests().isEmpty());
        QVERIFY(rig.board.written().isEmpty());
    }

    void unknownRequestIsRecordedButNotAnswered()
    {
        Rig rig;
        QVERIFY(rig.ok);
        // Both frames go out in one write, so the board also has to find where the first ends. The
        // reply to the second shows that the first was already dealt with, so no fixed wait is
        // needed to prove that it got no answer.
        rig.panel.send(hex("0100777800") + hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
        QCOMPARE(rig.board.requests().size(), 2);
        QCOMPARE(rig.board.requests().first().payload, hex("77"));
    }

    void silence()
    {
        Rig rig;
        QVERIFY(rig.ok);
        rig.board.silenceNext(2);
        for (int i = 0; i < 3; ++i) {
            rig.panel.send(hex("0100080900"));
            // Waiting for the count after each request keeps the three apart. Requests 1 and 2 use
            // up the silence and are still recorded; the third is answered, which leaves exactly
            // one identity in the panel's buffer.
            QTRY_COMPARE_WITH_TIMEOUT(rig.board.requests().size(), i + 1, kWait);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
        rig.board.setSilent(true);
        rig.panel.send(hex("0100080900"));
        // The fourth request has to be taken in while the board is still silent; switching silence
        // off before that could let it be answered.
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.requests().size(), 4, kWait);
        rig.board.setSilent(false);
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity + rig.identity, kWait);
        // Replies held back by silence do not count as written: five requests, two replies.
        QCOMPARE(rig.board.written(), rig.identity + rig.identity);
    }

    void splitReplyIsWrittenInFragments_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QList<int>>("fragments");
        // The reply is 25 bytes long. What the sizes leave over goes out as a last fragment (1,
        // then 24), and a size larger than the rest is cut to it: 20, then 5, with nothing written
        // for the third 20.
        QTest::newRow("one byte first") << QList<int>{1} << QList<int>{1, 24};
        QTest::newRow("sizes cover all") << QList<int>{10, 15} << QList<int>{10, 15};
        QTest::newRow("sizes beyond the reply") << QList<int>{20, 20, 20} << QList<int>{20, 5};
    }
    void splitReplyIsWrittenInFragments()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(QList<int>, fragments);
        Rig rig;
        QVERIFY(rig.ok);
        QList<int> written;
        // The fragments are counted at the board, one signal for each write, because the panel's
        // side may join or divide them before readyRead.
        connect(&rig.board, &BoardSim::bytesWritten, this,
                [&written](const QByteArray &b) { written << b.size(); });
        rig.board.splitNextReply(sizes);
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
        QCOMPARE(written, fragments);
        // Only the next reply is split.
        written.clear();
        rig.panel.in.clear();
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
        QCOMPARE(written, QList<int>{25});
    }

    void twoFramesInOneWrite()
    {
        Rig rig;
        QVERIFY(rig.ok);
        QList<QByteArray> writes;
        connect(&rig.board, &BoardSim::bytesWritten, this, [&writes](const QByteArray &b) { writes << b; });
        rig.board.sendTwoFramesInNextReply();
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity + rig.identity, kWait);
        // A list of one element: both frames have to leave in a single write, not in two that
        // follow closely.
        QCOMPARE(writes, QList<QByteArray>{rig.identity + rig.identity});
        // Given bytes take the place of the repeated reply as the second frame. The panel's buffer
        // still holds the first exchange, so the wait below is on the number of writes.
        rig.board.sendTwoFramesInNextReply(hex("0100000100"));
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(writes.size(), 2, kWait);
        QCOMPARE(writes.last(), rig.identity + hex("0100000100"));
    }

    void echo()
    {
        Rig rig;
        QVERIFY(rig.ok);
        rig.board.setEcho(true);
        rig.panel.send(hex("0100080900"));
        // The echo comes before the answer, and both land in the same buffer.
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, hex("0100080900") + rig.identity, kWait);
        // Bytes that make no request come back too.
        rig.panel.in.clear();
        rig.panel.send(hex("0500"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, hex("0500"), kWait);
    }

    void corruptChecksum()
    {
        Rig rig;
        QVERIFY(rig.ok);
        rig.board.corruptNextChecksum();
        rig.panel.send(hex("0100080900"));
        QByteArray bad = rig.identity;
        // The expected damage is the last byte, the high half of the sum, with all its bits
        // flipped: 00 would become FF. The operator ~ works on an int, so the cast brings the
        // result back to one byte.
        bad[bad.size() - 1] = char(~quint8(bad.at(bad.size() - 1)));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, bad, kWait);
        QVERIFY(!BoardFrameCodec::isFrameGPP(bad));
        rig.panel.in.clear();
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
    }

    void injectAndDelay()
    {
        Rig rig;
        QVERIFY(rig.ok);
        rig.board.inject(hex("AA55"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, hex("AA55"), kWait);
        rig.panel.in.clear();
        rig.board.setReplyDelay(30);
        QElapsedTimer clock;
        // Started before the request is sent, so the measured time contains the whole delay and
        // can only be longer than it.
        clock.start();
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
        QVERIFY(clock.elapsed() >= 30);
    }

    void otherFramings()
    {
        Rig rig;
        QVERIFY(rig.ok);
        rig.board.setProtocol(BoardProtocol::T);
        // In this framing a single check byte closes the frame. Answers are looked up by the bytes
        // before it: 10 0F is the key for the request 10 0F 1F, where 10 + 0F = 1F.
        rig.panel.send(hex("1F0000001F"));
        const QByteArray led = BoardMachine::ledTestReplyBody();
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, led, kWait);
        QCOMPARE(led.size(), 16);

        rig.panel.in.clear();
        rig.board.machine().setAnswer(BoardProtocol::T, hex("100F"), BoardAnswer::ack());
        rig.panel.send(hex("100F1F"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, hex("3E"), kWait);

        rig.panel.in.clear();
        rig.board.setProtocol(BoardProtocol::TE);
        // The key leaves out the request's last two bytes, 00 and the sum 60 + 01 + 00 + 02 + 01 =
        // 64. The answer is given as a bare body too, and the board frames it: 03 + 01 + 10 + 02 =
        // 16, all in hex, is the closing byte.
        rig.board.machine().setAnswer(BoardProtocol::TE, hex("6001000201"),
                                      BoardAnswer::frame(hex("0000011002")));
        rig.panel.send(hex("60010002010064"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, hex("0300000001100200") + hex("16"), kWait);

        rig.panel.in.clear();
        rig.board.setProtocol(BoardProtocol::Sync);
        rig.board.machine().queueSyncReply("O");
        rig.panel.send(hex("FFF800F7"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, QByteArray("O"), kWait);
        // Here the recorded payload is the whole frame, check byte included, unlike the first
        // framing, where it is the inner bytes alone.
        QCOMPARE(rig.board.requests().last().payload, hex("FFF800F7"));
    }

    void pauseDropsPartialFrame()
    {
        Rig rig;
        QVERIFY(rig.ok);
        rig.board.setIdleReset(20);
        rig.panel.send(hex("0500"));
        // The pause has to be counted from the arrival of the torn bytes, so their arrival is
        // awaited first. 05 00 announces five payload bytes: without the reset, the five bytes of
        // the next frame would be taken for that payload and no request would be seen.
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.received(), hex("0500"), kWait);
        // A pause on the line: the torn frame is forgotten, the next one read on its own.
        QTest::qWait(60);
        rig.panel.send(hex("0100080900"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, rig.identity, kWait);
        QCOMPARE(rig.board.requests().size(), 1);
    }

    void pacingKeepsTheLineRate()
    {
        Rig rig;
        QVERIFY(rig.ok);
        rig.board.setPacing(true);
        int writes = 0;
        connect(&rig.board, &BoardSim::bytesWritten, this, [&writes](const QByteArray &) { ++writes; });
        const QByteArray bytes(60, '\x5A');
        QElapsedTimer clock;
        clock.start();
        rig.board.inject(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.in, bytes, kWait);
        // 59 byte times after the first byte at 11 bits a byte and 19200 baud: 33.8 ms at
        // least, however fast the machine.
        QVERIFY2(clock.elapsed() >= 33, qPrintable(QString::number(clock.elapsed())));
        // Paced bytes leave in more than one write; a single write of all 60 would put them on the
        // line at once.
        QVERIFY(writes > 1);
    }

    void linePausesDoNotHangUp()
    {
        // The panel closes and reopens its side; the board keeps answering.
        Rig rig;
        QVERIFY(rig.ok);
        rig.panel.port.close();
        rig.board.inject(hex("00"));
        // Reopened on the port itself, not through Panel::open, so the readyRead connection made
        // there stays the only one.
        QVERIFY(rig.panel.port.open(QIODevice::ReadWrite));
        rig.panel.port.clear();
        rig.panel.in.clear();
        rig.panel.send(hex("0100080900"));
        // The 00 injected while the port was closed may still turn up after the clearing, so only
        // the end of the buffer is compared.
        QTRY_VERIFY_WITH_TIMEOUT(rig.panel.in.endsWith(rig.identity), kWait);
    }

    // ---- the programs -------------------------------------------------------------------

    void commandLineBoard()
    {
        QProcess sim;
        sim.start(QStringLiteral(BOARDSIM_BINARY), {"--protocol", "gpp"});
        QVERIFY(sim.waitForStarted(kWait));
        QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), kWait);
        // The program's first output line is the path of its terminal. Callers depend on that, so
        // nothing may be printed before it.
        const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
        QVERIFY2(path.startsWith("/dev/pts/"), qPrintable(path));
        Panel panel;
        QVERIFY(panel.open(path));
        panel.send(hex("0100080900"));
        QTRY_VERIFY_WITH_TIMEOUT(BoardFrameCodec::isFrameGPP(panel.in), kWait);
        // This board lives in another process, so its identity bytes are not at hand. The check is
        // that the frame is whole and that its first payload byte, after the two length bytes,
        // repeats the request's 08.
        QCOMPARE(panel.in.mid(2, 1), hex("08"));
        panel.port.close();
        sim.terminate();
        QVERIFY(sim.waitForFinished(kWait));
    }

    void commandLineRejectsUnknownProtocol()
    {
        QProcess sim;
        sim.start(QStringLiteral(BOARDSIM_BINARY), {"--protocol", "xyz"});
        QVERIFY(sim.waitForFinished(kWait));
        QCOMPARE(sim.exitCode(), 2);
        // Standard output stays empty on failure, so a caller that reads a path from it cannot
        // take the message for one.
        QVERIFY(sim.readAllStandardOutput().isEmpty());
        QVERIFY(sim.readAllStandardError().contains("unknown protocol"));
    }

    void panelSimulatorScriptedRun()
    {
        QProcess panel;
        panel.start(QStringLiteral(PANELSIM_BINARY),
                    {"--once", "--seconds", "20", "--root", TestEnvironment::current().root(),
                     "--shots", TestEnvironment::artifactPath("panelsim")});
        // Longer than the 20 seconds given to the program, so its own limit runs out first and its
        // exit code tells the result.
        QVERIFY(panel.waitForFinished(30000));
        QCOMPARE(panel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(panel.exitCode(), 0);
        const QList<QByteArray> lines = panel.readAllStandardOutput().split('\n');
        QVERIFY(lines.size() >= 2);
        QVERIFY(lines.at(0).startsWith("/dev/pts/"));
        // The run ends as soon as the home page is up, with a shot of each screen it passed.
        bool home = false, timing = false;
        for (const QByteArray &l : lines) {
            home = home || (l.startsWith("screen: ") && l.endsWith("03-home-page.png"));
            timing = timing || l.startsWith("home page after ");
        }
        QVERIFY(home);
        QVERIFY(timing);
        // Headless, the view shows the whole panel from the screen's corner, so a tap at a
        // key's screen position lands on the key.
        QVERIFY2(lines.contains("panel view: 1080x1920, scale 1"), lines.join('\n').constData());
    }
};

VM_TEST_MAIN(TestBoardSim)
#include "tst_boardsim.moc"
