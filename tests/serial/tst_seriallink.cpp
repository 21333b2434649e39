// The board link against the simulated board on a pseudo-terminal. Built twice, once per
// build of the link; what differs between the builds is tested under its build's name.
#include "boardframecodec.h"
#include "boardsim.h"
#include "boardsimthread.h"
#include "clock.h"
#include "locations.h"
#include "serialframes.h"
#include "serialzelvo.h"
#include "testenvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QLoggingCategory>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 5000;      // bound of every wait for pty I/O
constexpr int kAnswered = 3000;  // reply time-out where the board is meant to answer in time
constexpr int kShort = 50;       // reply time-out where the board is meant to stay silent

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// One board on a pseudo-terminal and one link object talking to it.
struct Rig
{
    BoardSim board;
    SerialZelvo link;
    QStringList words;
    bool opened = false;

    Rig(BoardProtocol protocol, int type, int replyTimeout = kAnswered)
    {
        board.setProtocol(protocol);
        link.setTpProt(type);
        link.setReplyTimeout(replyTimeout);
#ifdef SERIALZELVO_FRONTEND
        link.setResetDelay(100);
        link.setReopenDelay(20);
#endif
        QObject::connect(&link, &SerialZelvo::sendData, &link,
                         [this](const QString &text) { words << text; });
        opened = board.start() && link.openSerialeAt(board.portPath(), 3);
    }

    // Sends the identity probe to a silent board and waits until the board has it; false
    // when it never arrives.
    bool probeSilentBoard()
    {
        board.setSilent(true);
        link.sendPkt("08", 0);
        return QTest::qWaitFor([this] { return board.requests().size() == 1; }, kWait);
    }

    QString identityReply()
    {
        return hexOf(BoardFrameCodec::frameGPP(board.machine().identityReplyPayload()));
    }
};

// One of the link's own timers, found by its name ("retryTimer", "resetTimer", "reopenTimer").
// A missing one ends the run: every check on it would be meaningless.
QTimer *linkTimer(SerialZelvo &link, const char *name)
{
    QTimer *timer = link.findChild<QTimer *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!timer)
        qFatal("the link has no timer named %s", name);
    return timer;
}

QString logText(const QString &machinePath)
{
    QFile f(Locations::path(machinePath));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readAll());
}

#ifdef SERIALZELVO_FRONTEND
const QByteArray kLsusbFtdi =
    "Bus 002 Device 001: ID 1d6b:0003 Linux Foundation 3.0 root hub\n"
    "Bus 001 Device 004: ID 0403:6001 Future Technology Devices International, Ltd FT232 Serial (UART) IC\n"
    "Bus 001 Device 001: ID 1d6b:0002 Linux Foundation 2.0 root hub\n";
#endif
}

class TestSerialLink : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().clear();
        Clock::reset();
    }

    // ---- frames on the wire -------------------------------------------------------------

    void requestBytesOnTheWire_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("GPP identity probe") << 3 << int(BoardProtocol::GPP) << "08" << 0 << hex("0100080900");
        QTest::newRow("GPP status poll") << 3 << int(BoardProtocol::GPP) << "0A00" << 0 << hex("02000A000C00");
        QTest::newRow("T LED test") << 1 << int(BoardProtocol::T) << "1F000000" << 1 << hex("1F0000001F");
        QTest::newRow("T send mode 2") << 1 << int(BoardProtocol::T) << "100F" << 2 << hex("100F1F");
#ifdef SERIALZELVO_LAUNCHER
        QTest::newRow("TE board list") << 2 << int(BoardProtocol::TE) << "6001000201" << 2
                                       << hex("60010002010064");
#endif
    }
    void requestBytesOnTheWire()
    {
        QFETCH(int, type);
        QFETCH(int, protocol);
        QFETCH(QString, request);
        QFETCH(int, mode);
        QFETCH(QByteArray, wire);
        Rig rig(BoardProtocol(protocol), type);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt(request, mode);
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.received(), wire, kWait);
        QCOMPARE(rig.board.requests().size(), 1);
        QCOMPARE(rig.board.requests().first().payload, QByteArray::fromHex(request.toLatin1()));
    }

    void lineSettings()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        const PtyPort::LineSettings s = rig.board.port().lineSettings();
        QVERIFY(s.valid);
        QCOMPARE(s.baud, 19200);
        QCOMPARE(s.dataBits, 8);
        QCOMPARE(s.parity, false);
        QCOMPARE(s.stopBits, 2);
    }

    void tAcknowledgement_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("right byte") << hex("3E") << QStringList{"3e"};
        QTest::newRow("wrong byte waits for the time-out") << hex("3F") << QStringList{"NEW"};
    }
    void tAcknowledgement()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, expected);
        Rig rig(BoardProtocol::T, 1, expected.first() == "NEW" ? kShort : kAnswered);
        QVERIFY(rig.opened);
        rig.board.machine().setAnswer(BoardProtocol::T, hex("100F"), BoardAnswer::raw(answer));
        rig.link.sendPkt("100F", 2);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.words.isEmpty(), kWait);
        QCOMPARE(rig.words.first(), expected.first());
    }

    void ackFromTheBoardsOwnArithmetic()
    {
        Rig rig(BoardProtocol::T, 1);
        QVERIFY(rig.opened);
        rig.board.machine().setAnswer(BoardProtocol::T, hex("100F"), BoardAnswer::ack());
        rig.link.sendPkt("100F", 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{"3e"}, kWait);
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    // ---- reply assembly -----------------------------------------------------------------

    void replyInFragmentsDeliveredOnceWhole_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("fragments");
        QTest::newRow("GPP first notification one byte") << 3 << QList<int>{1};
        QTest::newRow("GPP length field alone") << 3 << QList<int>{2};
        QTest::newRow("GPP several fragments") << 3 << QList<int>{3, 4, 5};
        QTest::newRow("GPP all but the last byte") << 3 << QList<int>{24};
        QTest::newRow("T first byte alone") << 1 << QList<int>{1};
        QTest::newRow("T two fragments") << 1 << QList<int>{2, 1};
#ifdef SERIALZELVO_LAUNCHER
        QTest::newRow("TE first byte alone") << 2 << QList<int>{1};
        QTest::newRow("TE several fragments") << 2 << QList<int>{2, 3};
#endif
    }
    void replyInFragmentsDeliveredOnceWhole()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, fragments);
        const BoardProtocol protocol =
            type == 1 ? BoardProtocol::T : type == 2 ? BoardProtocol::TE : BoardProtocol::GPP;
        Rig rig(protocol, type);
        QVERIFY(rig.opened);
        QString request;
        QByteArray expected;
        if (type == 1) {
            request = "1200";  // reply of (0x12 & 0x0F) + 2 = 4 bytes
            rig.board.machine().setAnswer(protocol, hex("1200"), BoardAnswer::frame(hex("010203")));
            expected = hex("01020306");
        } else if (type == 2) {
            request = "6001000201";
            rig.board.machine().setAnswer(protocol, hex("6001000201"),
                                          BoardAnswer::frame(hex("0000011002")));
            expected = BoardFrameCodec::replyTE(hex("0000011002"));
        } else {
            request = "08";
            expected = BoardFrameCodec::frameGPP(rig.board.machine().identityReplyPayload());
            QCOMPARE(expected.size(), 25);
        }
        rig.board.splitNextReply(fragments);
        rig.link.sendPkt(request, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.written(), expected, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{hexOf(expected)}, kWait);
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    // With the vm.link category on, every frame sent and every answer handed on is traced, so
    // a technician can follow a whole sale on the wire; off (the default), nothing is.
    void linkTraceShowsEveryFrame()
    {
        static QStringList traced;
        traced.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                if (QByteArray(context.category) == "vm.link")
                    traced << text;
            });
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        QVERIFY2(traced.isEmpty(), qPrintable(traced.join('\n')));

        QLoggingCategory::setFilterRules(QStringLiteral("vm.link.debug=true"));
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 2, kWait);
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
        QCOMPARE(traced.size(), 2);
        // The whole GPP frame of request 08 as it goes on the wire.
        QVERIFY2(traced.at(0).endsWith(QLatin1String(" tx 0100080900")),
                 qPrintable(traced.at(0)));
        QVERIFY2(traced.at(1).contains(QLatin1String(" rx ")) && traced.at(1).endsWith(rig.words.at(1)),
                 qPrintable(traced.at(1)));
    }

    // Replies that must not be handed on: the time-out follows ("NEW" in both builds).
    void faultyReplyDroppedThenTimeOut_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("fault");
        QTest::newRow("GPP two frames in one write") << 3 << "double";
        QTest::newRow("GPP bad checksum") << 3 << "checksum";
        QTest::newRow("GPP one byte too many") << 3 << "extra";
        QTest::newRow("T bad checksum") << 1 << "checksum";
#ifdef SERIALZELVO_LAUNCHER
        QTest::newRow("TE two frames in one write") << 2 << "double";
        QTest::newRow("TE bad checksum") << 2 << "checksum";
#endif
    }
    void faultyReplyDroppedThenTimeOut()
    {
        QFETCH(int, type);
        QFETCH(QString, fault);
        const BoardProtocol protocol =
            type == 1 ? BoardProtocol::T : type == 2 ? BoardProtocol::TE : BoardProtocol::GPP;
        Rig rig(protocol, type, 200);
        QVERIFY(rig.opened);
        QString request = "08";
        QByteArray proper = BoardFrameCodec::frameGPP(rig.board.machine().identityReplyPayload());
        if (type == 1) {
            request = "1200";
            rig.board.machine().setAnswer(protocol, hex("1200"), BoardAnswer::frame(hex("010203")));
            proper = hex("01020306");
        } else if (type == 2) {
            request = "6001000201";
            rig.board.machine().setAnswer(protocol, hex("6001000201"),
                                          BoardAnswer::frame(hex("00000110")));
            proper = BoardFrameCodec::replyTE(hex("00000110"));
        }
        if (fault == "double")
            rig.board.sendTwoFramesInNextReply();
        else if (fault == "checksum")
            rig.board.corruptNextChecksum();
        else
            rig.board.sendTwoFramesInNextReply(hex("00"));
        rig.link.sendPkt(request, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.words.isEmpty(), kWait);
        QCOMPARE(rig.words.first(), QStringLiteral("NEW"));
        QVERIFY(!rig.board.written().isEmpty());
#ifdef SERIALZELVO_FRONTEND
        // The front end has written the request again; the board answers it properly.
        QTRY_VERIFY_WITH_TIMEOUT(rig.words.contains(hexOf(proper)), kWait);
        QCOMPARE(rig.words.last(), hexOf(proper));
        QVERIFY(rig.board.requests().size() >= 2);
#else
        Q_UNUSED(proper);
        QCOMPARE(rig.words.size(), 1);
        QCOMPARE(rig.board.requests().size(), 1);
#endif
    }

    // The program is busy past the reply time-out while the board answers in time: when the
    // time-out comes the answer waits in the port. It is taken as the answer and the request
    // is not written again, so no second answer can follow the owner's next request.
    void answerWaitingAtTimeOutIsTaken()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        bool waited = false;
        QObject::connect(&rig.board, &BoardSim::bytesWritten, &rig.link, [&] {
            // Still inside the board's turn: the link has not looked at its port yet.
            waited = rig.board.port().waitForBytesToPanel(kWait);
            rig.link.newSend();
        });
        rig.link.sendPkt("08", 0);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.words.isEmpty(), kWait);
        QVERIFY(waited);
        QCOMPARE(rig.words, QStringList{rig.identityReply()});
        QCOMPARE(rig.board.requests().size(), 1);
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    void handlerThatSendsKeepsNewExpectations()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        // A status answer of another length than the identity reply: had the first
        // request's length survived, this reply would be dropped.
        const QByteArray status = hex("0A000102030405");
        rig.board.machine().setAnswer(BoardProtocol::GPP, hex("0A00"), BoardAnswer::frame(status));
        bool sentNext = false;
        QObject::connect(&rig.link, &SerialZelvo::sendData, &rig.link, [&](const QString &text) {
            if (!sentNext && text == rig.identityReply()) {
                sentNext = true;
                rig.link.sendPkt(rig.link.cmd0A + rig.link.sub00, 0);
            }
        });
        rig.link.sendPkt(rig.link.cmd08, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 2, kWait);
        QCOMPARE(rig.words.at(0), rig.identityReply());
        QCOMPARE(rig.words.at(1), hexOf(BoardFrameCodec::frameGPP(status)));
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    void handlerThatSendsInTFrames()
    {
        Rig rig(BoardProtocol::T, 1);
        QVERIFY(rig.opened);
        rig.board.machine().setAnswer(BoardProtocol::T, hex("1200"), BoardAnswer::frame(hex("010203")));
        // 0x15: a reply of 7 bytes, where the first request's was 4.
        rig.board.machine().setAnswer(BoardProtocol::T, hex("1500"),
                                      BoardAnswer::frame(hex("010203040506")));
        QObject::connect(&rig.link, &SerialZelvo::sendData, &rig.link, [&](const QString &text) {
            if (text == "01020306")
                rig.link.sendPkt("1500", 0);
        });
        rig.link.sendPkt("1200", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, (QStringList{"01020306", "01020304050615"}), kWait);
    }

    // What the assembly hands on when the bytes of the line do not make the answer asked for:
    // parts of answers left at a time-out, frames with a bad sum, late bytes, bytes past the
    // frame. The request's resends have all gone out before the line's first byte; each '|' in
    // the line is its last time-out ("ERR"). Both are reached by calling the slot the reply
    // timer drives. The bytes go to the assembly as the port delivers them, `piece` bytes at a
    // time (0: all at once).
    void replyAssemblyHandsOnOnlyWholeFrames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("piece");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("GPP late bytes after the last time-out complete no answer")
            << 3 << "08" << "0000|110b0000" << 1 << QStringList{};
        QTest::newRow("GPP late bytes at once after the last time-out")
            << 3 << "08" << "0000|110b0000" << 0 << QStringList{};
        QTest::newRow("GPP a whole frame after the last time-out is its own answer")
            << 3 << "08" << "0000|0100080900" << 1 << QStringList{"0100080900"};
        QTest::newRow("GPP a frame's rest after the last time-out is no answer")
            << 3 << "08" << "01000809|00" << 1 << QStringList{};
        QTest::newRow("GPP a dropped bad-sum frame takes its length with it")
            << 3 << "08" << "000004000008000408000800" << 1 << QStringList{};
        QTest::newRow("GPP a whole frame after a dropped bad-sum frame")
            << 3 << "08" << "000004000100080900" << 1 << QStringList{"0100080900"};
        QTest::newRow("GPP two good frames one after the other")
            << 3 << "08" << "01000809000100080900" << 1 << QStringList{"0100080900", "0100080900"};
        // Request 30 asks for a reply of 2 bytes; 4 came at once, the last one the sum of the
        // first (a fuzzed line).
        QTest::newRow("T reply longer than announced")
            << 1 << "30" << "ff0696ff" << 0 << QStringList{};
        QTest::newRow("T reply as announced")
            << 1 << "30" << "ffff" << 0 << QStringList{"ffff"};
    }
    void replyAssemblyHandsOnOnlyWholeFrames()
    {
        QFETCH(int, type);
        QFETCH(QString, request);
        QFETCH(QString, line);
        QFETCH(int, piece);
        QFETCH(QStringList, answers);
        Rig rig(type == 1 ? BoardProtocol::T : BoardProtocol::GPP, type, kWait);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt(request, 0);
        for (int n = 0; n < 3; ++n)
            rig.link.newSend();
        QCOMPARE(rig.words, (QStringList{"NEW", "NEW", "NEW"}));
        const QStringList parts = line.split(QLatin1Char('|'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                rig.link.newSend();
                QCOMPARE(rig.words.last(), QStringLiteral("ERR"));
            }
            const QByteArray bytes = hex(parts.at(i).toLatin1());
            const int step = piece > 0 ? piece : bytes.size();
            for (int b = 0; b < bytes.size(); b += step)
                rig.link.receiveBytes(bytes.mid(b, step));
        }
        QStringList handedOn;
        for (const QString &word : qAsConst(rig.words))
            if (word != QLatin1String("NEW") && word != QLatin1String("ERR"))
                handedOn << word;
        QCOMPARE(handedOn, answers);
    }

    // Bytes that wait on the line when the port is opened were sent before the link owned it
    // (to a program that has let go of the port, say): they are no part of the answer to the
    // first request and must not spoil it.
    void bytesFromBeforeTheOpeningAreDropped_data()
    {
        QTest::addColumn<QByteArray>("waiting");
        QTest::newRow("a whole answer") << BoardFrameCodec::frameGPP(hex("0A000102030405"));
        QTest::newRow("part of an answer") << BoardFrameCodec::frameGPP(hex("0A000102030405")).left(5);
        QTest::newRow("one byte") << hex("0a");
    }
    void bytesFromBeforeTheOpeningAreDropped()
    {
        QFETCH(QByteArray, waiting);
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        rig.link.close();
        rig.board.inject(waiting);
        QVERIFY(rig.board.port().waitForBytesToPanel(kWait));
        QVERIFY(rig.link.openSerialeAt(rig.board.portPath(), 3));
        rig.link.sendPkt(rig.link.cmd08, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{rig.identityReply()}, kWait);
        QCOMPARE(rig.board.requests().size(), 1);
    }

    // ---- opening and closing ------------------------------------------------------------

    void closeOnNeverOpenedLinkDoesNothing()
    {
        SerialZelvo link;
        link.setTpProt(3);
        QStringList words;
        QObject::connect(&link, &SerialZelvo::sendData, &link, [&](const QString &t) { words << t; });
        link.close();
        link.close();
        QVERIFY(!link.isPortOpen());
        QVERIFY(words.isEmpty());
        QVERIFY(!linkTimer(link, "retryTimer")->isActive());
        QVERIFY(!QFile::exists(Locations::logDir()));
    }

    // Started as a thread (no owner does), the link has no work there: the thread waits
    // asleep and ends with its owner.
    void startedLinkThreadEndsWithItsOwner()
    {
        auto link = std::make_unique<SerialZelvo>(nullptr, true);
        QSignalSpy finished(link.get(), &QThread::finished);
        link->start();
        QTRY_VERIFY(link->isRunning());
        link.reset();
        QCOMPARE(finished.count(), 1);
    }

    void closeStopsTheTimeOut()
    {
        Rig rig(BoardProtocol::GPP, 3, kShort);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QVERIFY(linkTimer(rig.link, "retryTimer")->isActive());
        rig.link.close();
        QVERIFY(!rig.link.isPortOpen());
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
        QVERIFY(rig.words.isEmpty());
    }

    void openingAnotherPortClosesTheFirst()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        BoardSim other;
        QVERIFY(other.start());
        other.machine().setIdentity("OTHER BOARD");
        QVERIFY(rig.link.openSerialeAt(other.portPath(), 3));
        QVERIFY(rig.link.isPortOpen());
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        QCOMPARE(rig.words.first(),
                 hexOf(BoardFrameCodec::frameGPP(other.machine().identityReplyPayload())));
        QVERIFY(rig.board.requests().isEmpty());
        QCOMPARE(other.requests().size(), 1);
    }

    void openFailureLeavesFlagClear()
    {
        SerialZelvo link;
        link.setTpProt(3);
        QVERIFY(!link.openSerialeAt(TestEnvironment::current().root() + "/no-such-tty", 3));
        QVERIFY(!link.isPortOpen());
        link.close();
    }

#ifdef SERIALZELVO_FRONTEND
    // ---- front end: resends, adapter reset, reopen -------------------------------------

    void frontEndTReplyOf17Bytes()
    {
        Rig rig(BoardProtocol::T, 1);
        QVERIFY(rig.opened);
        rig.board.machine().setAnswer(BoardProtocol::T, hex("1F000000"),
                                      BoardAnswer::frame(BoardMachine::ledTestReplyBody()));
        rig.link.sendPkt("1F000000", 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        QCOMPARE(rig.words.first(), hexOf(BoardFrameCodec::frameT(BoardMachine::ledTestReplyBody())));
        QCOMPARE(rig.words.first().size(), 34);
    }

    // The front end is woken when the length field of an answer is in and then when the rest
    // is, not at every byte; a time-out takes any byte again (a part of an answer is dropped
    // with the resend, as before).
    void lineWakesTheLinkPerPartOfAnAnswer()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        auto minBytes = [&rig] { return rig.board.port().lineSettings().minBytes; };
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QCOMPARE(minBytes(), 2);
        const QByteArray frame = QByteArray::fromHex(rig.identityReply().toLatin1());
        rig.link.receiveBytes(frame.left(1));
        QCOMPARE(minBytes(), 1);
        rig.link.receiveBytes(frame.mid(1, 2));
        QCOMPARE(minBytes(), frame.size() - 3);
        rig.link.receiveBytes(frame.mid(3));
        QCOMPARE(rig.words, QStringList{rig.identityReply()});
        rig.link.sendPkt("08", 0);
        rig.link.receiveBytes(frame.left(4));
        QCOMPARE(minBytes(), frame.size() - 4);
        rig.link.newSend(); // the time-out: the request goes out again
        QCOMPARE(minBytes(), 2);
        QCOMPARE(rig.words.last(), QStringLiteral("NEW"));
    }

    // While the rest of an answer is on the line the link does not watch it; the answer is
    // whole however the rest comes: at the line rate, at once, or later than its line time
    // (a board that pauses), and a resend after a time-out is answered as usual.
    void restOfAnAnswerTakenHoweverItComes_data()
    {
        QTest::addColumn<bool>("paced");
        QTest::addColumn<QList<int>>("fragments");
        QTest::addColumn<int>("gapMs");
        QTest::newRow("paced, one write") << true << QList<int>{} << 0;
        QTest::newRow("rest at once after the length field") << false << QList<int>{2} << 0;
        QTest::newRow("rest in parts") << false << QList<int>{3, 5} << 2;
        QTest::newRow("rest far later than its line time") << false << QList<int>{4} << 150;
        QTest::newRow("paced, pause before the last byte") << true << QList<int>{24} << 60;
    }
    void restOfAnAnswerTakenHoweverItComes()
    {
        QFETCH(bool, paced);
        QFETCH(QList<int>, fragments);
        QFETCH(int, gapMs);
        // No time-out within the waits: a time-out would take a waiting answer too.
        Rig rig(BoardProtocol::GPP, 3, 10 * kWait);
        QVERIFY(rig.opened);
        rig.board.setPacing(paced);
        rig.board.setFragmentGap(gapMs);
        for (int i = 1; i <= 3; ++i) {
            if (!fragments.isEmpty())
                rig.board.splitNextReply(fragments);
            rig.link.sendPkt("08", 0);
            QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), i, kWait);
            QCOMPARE(rig.words.last(), rig.identityReply());
        }
        // A time-out while the rest is awaited: the resend's answer is taken.
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QVERIFY(QTest::qWaitFor([&rig] { return rig.board.requests().size() == 4; }, kWait));
        const QByteArray frame = QByteArray::fromHex(rig.identityReply().toLatin1());
        rig.link.receiveBytes(frame.left(3));
        rig.board.setSilent(false);
        rig.link.newSend();
        QCOMPARE(rig.words.value(3), QStringLiteral("NEW"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 5, kWait);
        QCOMPARE(rig.words.last(), rig.identityReply());
    }

    void silentBoardRetriesThenResetsAdapter()
    {
        auto &runner = TestEnvironment::current().runner();
        runner.setOutput("lsusb", kLsusbFtdi);
        Rig rig(BoardProtocol::GPP, 3, kShort);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QTRY_VERIFY_WITH_TIMEOUT(rig.words.size() >= 6, kWait);
        QCOMPARE(rig.words.mid(0, 6),
                 (QStringList{"NEW", "NEW", "NEW", "ERR", "RESET COM", "NEW"}));
        // The request itself, three resends, and once more after the reopening.
        QTRY_VERIFY_WITH_TIMEOUT(rig.board.requests().size() >= 5, kWait);
        for (const BoardRequest &r : rig.board.requests())
            QCOMPARE(r.frame, hex("0100080900"));
        const QList<RecordedCommand> calls = runner.calls();
        QVERIFY(calls.size() >= 2);
        QCOMPARE(calls.at(0).kind, RecordedCommand::RunUntilOutput);
        QCOMPARE(calls.at(0).line(), QStringLiteral("lsusb"));
        QCOMPARE(calls.at(1).kind, RecordedCommand::Detached);
        QCOMPARE(calls.at(1).program, Locations::path("/home/pc/usbreset"));
        QCOMPARE(calls.at(1).arguments, QStringList{"/dev/bus/usb/001/004"});
        QCOMPARE(calls.at(1).line(),
                 TestEnvironment::current().root() + "/home/pc/usbreset /dev/bus/usb/001/004");
    }

    void adapterFromLsusb_data()
    {
        QTest::addColumn<QByteArray>("lsusb");
        QTest::addColumn<QString>("device");
        QTest::newRow("FTDI adapter") << kLsusbFtdi << "/dev/bus/usb/001/004";
        QTest::newRow("first FTDI line wins")
            << QByteArray("Bus 003 Device 012: ID 0403:6015 Future Technology Devices International, Ltd Bridge(I2C/SPI/UART/FIFO)\n"
                          "Bus 001 Device 002: ID 0403:6001 Future Technology Devices International, Ltd FT232\n")
            << "/dev/bus/usb/003/012";
        QTest::newRow("no adapter")
            << QByteArray("Bus 002 Device 001: ID 1d6b:0003 Linux Foundation 3.0 root hub\n") << "";
        QTest::newRow("no output") << QByteArray() << "";
        QTest::newRow("numbers not three digits")
            << QByteArray("Bus 1 Device 4: ID 0403:6001 FTDI\n") << "";
        QTest::newRow("letters for digits") << QByteArray("Bus 00a Device 004: ID 0403:6001 FTDI\n") << "";
        QTest::newRow("path characters") << QByteArray("Bus ../ Device 004: ID 0403:6001 FTDI\n") << "";
        QTest::newRow("device field missing") << QByteArray("Bus 001 ID 0403:6001 FTDI\n") << "";
    }
    void adapterFromLsusb()
    {
        QFETCH(QByteArray, lsusb);
        QFETCH(QString, device);
        auto &runner = TestEnvironment::current().runner();
        runner.setOutput("lsusb", lsusb);
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        rig.link.resetCOM();
        QCOMPARE(rig.words, QStringList{"RESET COM"});
        QCOMPARE(rig.link.resetAttemptCount(), 1);
        QStringList expected{"lsusb"};
        if (!device.isEmpty())
            expected << Locations::path("/home/pc/usbreset") + " " + device;
        QCOMPARE(runner.lines(), expected);
        // The reopening follows in every case and writes the request again.
        QVERIFY(linkTimer(rig.link, "reopenTimer")->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, (QStringList{"RESET COM", "NEW"}), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.requests().size(), 2, kWait);
    }

    void adapterResetLogLine()
    {
        Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        rig.link.resetCOM();
        rig.link.resetCOM();
        QCOMPARE(logText("/home/pc/ZELVO/LOG/logSerial.csv"),
                 QStringLiteral("02/01/2026 - 03:04:05.006: Tentativo numero : 1 per reset COM \n"
                                "02/01/2026 - 03:04:05.006: Tentativo numero : 2 per reset COM \n"));
    }

    void seventhResetOnlyWritesAgain()
    {
        auto &runner = TestEnvironment::current().runner();
        runner.setOutput("lsusb", kLsusbFtdi);
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        for (int i = 1; i <= 6; ++i) {
            rig.link.resetCOM();
            QCOMPARE(rig.link.resetAttemptCount(), i);
            QTRY_COMPARE_WITH_TIMEOUT(rig.words.count("NEW"), i, kWait);
        }
        QCOMPARE(rig.words.count("RESET COM"), 6);
        QCOMPARE(runner.calls().size(), 12);
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.requests().size(), 7, kWait);

        runner.clear();
        rig.words.clear();
        rig.link.resetCOM();
        QCOMPARE(rig.link.resetAttemptCount(), 7);
        QCOMPARE(rig.words, QStringList{"NEW"});
        QVERIFY(runner.calls().isEmpty());
        QVERIFY(!linkTimer(rig.link, "reopenTimer")->isActive());
        QVERIFY(linkTimer(rig.link, "retryTimer")->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.requests().size(), 8, kWait);
        QCOMPARE(logText("/home/pc/ZELVO/LOG/logSerial.csv").count("per reset COM"), 6);
    }

    // The owner's thread busy past the reply time-out (pages being built on a slow panel)
    // while the board's answer waits on the line: the answer is taken and the request is not
    // written again (a second answer would be read as the answer to the next request).
    void busyOwnerTakesTheWaitingReply()
    {
        BoardSimThread board;
        QVERIFY(board.isStarted());
        SerialZelvo link;
        QStringList words;
        QObject::connect(&link, &SerialZelvo::sendData, &link, [&](const QString &t) { words << t; });
        link.setTpProt(3);
        link.setReplyTimeout(kShort);
        QVERIFY(link.openSerialeAt(board.portPath(), 3));
        const auto requests = [&board] { return board.call([](BoardSim &b) { return b.requests().size(); }); };
        link.sendPkt("08", 0);
        // The board answers a request as it reads it, on its own thread.
        QElapsedTimer waited;
        waited.start();
        while (requests() == 0 && waited.elapsed() < kWait)
            QThread::msleep(5);
        QCOMPARE(requests(), 1);
        // The answer has passed the terminal before the owner goes busy, however slow the board.
        QVERIFY(board.call([](BoardSim &b) { return b.port().waitForBytesToPanel(kWait); }));
        QThread::msleep(3 * kShort); // busy: no event is handled here
        const QString reply = board.call(
            [](BoardSim &b) { return hexOf(BoardFrameCodec::frameGPP(b.machine().identityReplyPayload())); });
        QTRY_COMPARE_WITH_TIMEOUT(words, QStringList{reply}, kWait);
        QVERIFY(!linkTimer(link, "retryTimer")->isActive());
        QCOMPARE(requests(), 1);
    }

    void replyAfterFirstNewIsAccepted()
    {
        Rig rig(BoardProtocol::GPP, 3, 300);
        QVERIFY(rig.opened);
        rig.board.silenceNext(1);
        rig.link.sendPkt("08", 0);
        QTRY_VERIFY_WITH_TIMEOUT(rig.words.contains(rig.identityReply()), kWait);
        QCOMPARE(rig.words.first(), QStringLiteral("NEW"));
        QCOMPARE(rig.words.last(), rig.identityReply());
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    void goodReplyClearsResetCount()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        // The board has had the request (and kept quiet) before the adapter goes.
        QVERIFY(rig.probeSilentBoard());
        rig.link.resetCOM();
        QCOMPARE(rig.link.resetAttemptCount(), 1);
        rig.board.setSilent(false);
        // The reopening writes the request again and the board answers it.
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, (QStringList{"RESET COM", "NEW", rig.identityReply()}),
                                  kWait);
        QCOMPARE(rig.link.resetAttemptCount(), 0);
        QVERIFY(!rig.link.isResetPending());
    }

    void goodReplyCancelsScheduledReset()
    {
        Rig rig(BoardProtocol::GPP, 3, kShort);
        QVERIFY(rig.opened);
        rig.link.setResetDelay(60000);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 4, kWait);
        QVERIFY(rig.link.isResetPending());
        QVERIFY(linkTimer(rig.link, "resetTimer")->isActive());
        rig.board.setSilent(false);
        rig.link.setReplyTimeout(kAnswered);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 5, kWait);
        QCOMPARE(rig.words.last(), rig.identityReply());
        QVERIFY(!rig.link.isResetPending());
        QVERIFY(!linkTimer(rig.link, "resetTimer")->isActive());
    }

    void failedReopenReportsErr()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        // The link holds the port by a name of this test's own: once the pseudo-terminal is
        // gone, its number may go to another program's terminal at once, and a reopen by that
        // number would find (or lock) the other program's port.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString adapter = dir.filePath(QStringLiteral("ttyUSB0"));
        QVERIFY(QFile::link(rig.board.portPath(), adapter));
        QVERIFY(rig.link.openSerialeAt(adapter, 3));
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        rig.link.resetCOM();
        rig.board.port().close(); // the adapter does not come back
        QVERIFY(QFile::remove(adapter));
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, (QStringList{"RESET COM", "ERR"}), kWait);
        QVERIFY(!linkTimer(rig.link, "reopenTimer")->isActive());
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    void handOverCancelsScheduledReset()
    {
        Rig rig(BoardProtocol::GPP, 3, kShort);
        QVERIFY(rig.opened);
        rig.link.setResetDelay(60000);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, (QStringList{"NEW", "NEW", "NEW", "ERR"}), kWait);
        QVERIFY(linkTimer(rig.link, "resetTimer")->isActive());
        rig.link.onFTP();
        QVERIFY(!linkTimer(rig.link, "resetTimer")->isActive());
        QVERIFY(rig.link.isResetPending()); // stays set until a good reply
        QVERIFY(rig.link.isHandedOver());

        // While the launcher holds the port nothing schedules a reset.
        rig.link.close();
        rig.link.sendPkt("08", 0);
        QCOMPARE(rig.words.last(), QStringLiteral("ERR"));
        QVERIFY(!linkTimer(rig.link, "resetTimer")->isActive());
        QVERIFY(TestEnvironment::current().runner().calls().isEmpty());

        // Taking the port back makes resets possible again.
        QVERIFY(rig.link.openSerialeAt(rig.board.portPath(), 3));
        QVERIFY(!rig.link.isHandedOver());
    }

    // Entering the hand-over with no reset pending: failures while the launcher holds the
    // port never schedule one either.
    void handOverWithoutPendingResetSchedulesNone()
    {
        Rig rig(BoardProtocol::GPP, 3, kShort);
        QVERIFY(rig.opened);
        rig.link.setResetDelay(60000);
        QVERIFY(!rig.link.isResetPending());
        rig.link.onFTP();
        QVERIFY(rig.link.isHandedOver());
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QTRY_VERIFY_WITH_TIMEOUT(rig.words.contains(QStringLiteral("ERR")), kWait);
        QVERIFY(!linkTimer(rig.link, "resetTimer")->isActive());
        QVERIFY(!rig.link.isResetPending());
        QVERIFY(TestEnvironment::current().runner().calls().isEmpty());
    }

    void handOverCancelsDueReopen()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        rig.link.setReopenDelay(60000);
        QVERIFY(rig.probeSilentBoard());
        rig.link.resetCOM();
        QVERIFY(linkTimer(rig.link, "reopenTimer")->isActive());
        rig.link.onFTP();
        QVERIFY(!linkTimer(rig.link, "reopenTimer")->isActive());
        // A reopening that comes anyway leaves the port to the launcher.
        rig.link.openPort();
        QCOMPARE(rig.words, QStringList{"RESET COM"});
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
        QCOMPARE(rig.board.requests().size(), 1);
    }

    void ownerOpeningCancelsDueReopen()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        rig.link.setReopenDelay(60000);
        QVERIFY(rig.probeSilentBoard());
        rig.link.resetCOM();
        QVERIFY(linkTimer(rig.link, "reopenTimer")->isActive());
        // The owner's port search opens the port itself before the reopen is due.
        QVERIFY(rig.link.openSerialeAt(rig.board.portPath(), 3));
        QVERIFY(!linkTimer(rig.link, "reopenTimer")->isActive());
    }

    void reopenOnAnOpenPortWritesAgain()
    {
        Rig rig(BoardProtocol::GPP, 3);
        QVERIFY(rig.opened);
        QVERIFY(rig.probeSilentBoard());
        // The port is already open again when the reopen comes: no spurious "ERR", the
        // request is written again as after a successful reopen.
        rig.link.openPort();
        QCOMPARE(rig.words, QStringList{"NEW"});
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.requests().size(), 2, kWait);
    }

    void failedWriteWhileResetScheduledDoesNotScheduleAgain()
    {
        Rig rig(BoardProtocol::GPP, 3, kShort);
        QVERIFY(rig.opened);
        rig.link.setResetDelay(5000);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 4, kWait);
        QVERIFY(linkTimer(rig.link, "resetTimer")->isActive());
        rig.link.setResetDelay(60000);
        rig.link.close();
        rig.link.sendPkt("08", 0);
        QCOMPARE(rig.words.last(), QStringLiteral("ERR"));
        QCOMPARE(rig.words.size(), 5);
        // Still the first schedule: not restarted with the new delay.
        QVERIFY(linkTimer(rig.link, "resetTimer")->isActive());
        QCOMPARE(linkTimer(rig.link, "resetTimer")->interval(), 5000);
        QVERIFY(rig.link.isResetPending());
    }

    void frontEndSerialLogAppends()
    {
        Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
        const QString path = Locations::path("/home/pc/ZELVO/LOG/logSerial.csv");
        QDir().mkpath(Locations::logDir());
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier line\n");
        }
        SerialZelvo link;
        link.setTpProt(3);
        QStringList words;
        QObject::connect(&link, &SerialZelvo::sendData, &link, [&](const QString &t) { words << t; });
        link.sendPkt("08", 0);
        Clock::advance(1);
        link.sendPkt("0A00", 0);
        QCOMPARE(words, (QStringList{"ERR", "ERR"}));
        QVERIFY(link.isResetPending());
        QCOMPARE(logText("/home/pc/ZELVO/LOG/logSerial.csv"),
                 QStringLiteral("earlier line\n"
                                "03:04:05.006: No Scrittura seriale 0100080900\n"
                                "03:04:05.007: No Scrittura seriale 02000A000C00\n"));
    }
#endif

#ifdef SERIALZELVO_LAUNCHER
    // ---- launcher: one report per request, echo removal, LED test, TE, transfer ---------

    void silentBoardGivesOneNew()
    {
        Rig rig(BoardProtocol::GPP, 3, kShort);
        QVERIFY(rig.opened);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{"NEW"}, kWait);
        // Nothing is written again and no further time-out can come.
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
        QCOMPARE(rig.board.requests().size(), 1);
        // The owner decides: sending again gives the next report.
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, (QStringList{"NEW", "NEW"}), kWait);
    }

    void failedWriteLogsAndReportsErr()
    {
        Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
        SerialZelvo link;
        link.setTpProt(3);
        QStringList words;
        QObject::connect(&link, &SerialZelvo::sendData, &link, [&](const QString &t) { words << t; });
        link.sendPkt("08", 0);
        QCOMPARE(words, QStringList{"ERR"});
        QVERIFY(!linkTimer(link, "retryTimer")->isActive());
        QCOMPARE(logText("/home/pc/ZELVO/LOG/logSerialFTP.txt"),
                 QStringLiteral("03:04:05.006: No Scrittura seriale 0100080900\n"));
    }

    void launcherSerialLogHoldsLastObjectsLines()
    {
        Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
        QDir().mkpath(Locations::logDir());
        {
            QFile f(Locations::path("/home/pc/ZELVO/LOG/logSerialFTP.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("from an earlier run\n");
        }
        SerialZelvo a, b;
        a.setTpProt(3);
        b.setTpProt(1);
        a.sendPkt("08", 0);
        a.sendPkt("0A00", 0);
        b.sendPkt("1F000000", 1);
        QCOMPARE(logText("/home/pc/ZELVO/LOG/logSerialFTP.txt"),
                 QStringLiteral("03:04:05.006: No Scrittura seriale 1F0000001F\n"));
        a.sendPkt("07", 0);
        QCOMPARE(logText("/home/pc/ZELVO/LOG/logSerialFTP.txt"),
                 QStringLiteral("03:04:05.006: No Scrittura seriale 0100080900\n"
                                "03:04:05.006: No Scrittura seriale 02000A000C00\n"
                                "03:04:05.006: No Scrittura seriale 0100070800\n"));
    }

    void echoRemoval_data()
    {
        QTest::addColumn<QList<int>>("fragments");
        QTest::newRow("echo and reply in one write") << QList<int>{};
        QTest::newRow("echo alone, then the reply") << QList<int>{5};
        QTest::newRow("end of echo with start of reply") << QList<int>{3, 4};
        QTest::newRow("end of echo with the reply's length field") << QList<int>{4, 3};
        QTest::newRow("echo byte by byte") << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("pairs") << QList<int>{2, 2, 2, 2, 2, 2};
    }
    void echoRemoval()
    {
        QFETCH(QList<int>, fragments);
        Rig rig(BoardProtocol::GPP, 3);
        rig.link.setEcho(true);
        QVERIFY(rig.opened);
        rig.board.setEcho(true);
        rig.board.splitNextReply(fragments);
        rig.link.sendPkt("08", 0);
        const QByteArray reply = BoardFrameCodec::frameGPP(rig.board.machine().identityReplyPayload());
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.written(), hex("0100080900") + reply, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{hexOf(reply)}, kWait);
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    void echoRemovalAfterTimeOut()
    {
        Rig rig(BoardProtocol::GPP, 3, kShort);
        rig.link.setEcho(true);
        QVERIFY(rig.opened);
        rig.board.setEcho(true);
        rig.board.setSilent(true);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{"NEW"}, kWait);
        rig.board.setSilent(false);
        rig.link.setReplyTimeout(kAnswered);
        rig.link.sendPkt("08", 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 2, kWait);
        QCOMPARE(rig.words.at(1), rig.identityReply());
    }

    void setTpProtTurnsEchoAndOneStopOff()
    {
        BoardSim board;
        QVERIFY(board.start());
        board.setEcho(true);
        SerialZelvo link;
        QStringList words;
        QObject::connect(&link, &SerialZelvo::sendData, &link, [&](const QString &t) { words << t; });
        link.setTpProt(3);
        link.setEcho(true);
        link.setOneParity();
        link.setTpProt(3);
        link.setReplyTimeout(kAnswered);
        QVERIFY(link.openSerialeAt(board.portPath(), 3));
        QCOMPARE(board.port().lineSettings().stopBits, 2);
        board.splitNextReply({5});
        link.sendPkt("08", 0);
        // Without echo removal the echoed request is itself taken for the reply.
        QTRY_VERIFY_WITH_TIMEOUT(!words.isEmpty(), kWait);
        QCOMPARE(words.first(), QStringLiteral("0100080900"));
        QCOMPARE(link.getTpProt(), 3);
        QCOMPARE(link.cmd08, QStringLiteral("08"));
    }

    void oneStopBit()
    {
        BoardSim board;
        QVERIFY(board.start());
        SerialZelvo link;
        link.setTpProt(3);
        link.setEcho(true);
        link.setOneParity();
        QVERIFY(link.openSerialeAt(board.portPath(), 3));
        const PtyPort::LineSettings s = board.port().lineSettings();
        QCOMPARE(s.stopBits, 1);
        QCOMPARE(s.baud, 19200);
        QCOMPARE(s.parity, false);
        QCOMPARE(s.dataBits, 8);
    }

    void ledTest_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("LED answers") << true;
        QTest::newRow("LED test off") << false;
    }
    void ledTest()
    {
        QFETCH(bool, enabled);
        Rig rig(BoardProtocol::T, 1, enabled ? kAnswered : kShort);
        QVERIFY(rig.opened);
        rig.board.machine().setLedTestEnabled(enabled);
        rig.link.sendPkt("1F000000", 1);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.words.isEmpty(), kWait);
        QCOMPARE(rig.words.first(), QString(enabled ? "LEDOK" : "NEW"));
    }

    void ledOkFromTheSecondMarker()
    {
        // 0xAA alone is no LED answer; 0x45 completes it as well as 0x65.
        Rig rig(BoardProtocol::T, 1);
        QVERIFY(rig.opened);
        rig.board.machine().setAnswer(BoardProtocol::T, hex("1F000000"),
                                      BoardAnswer::raw(hex("AA00")));
        rig.link.sendPkt("1F000000", 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.written(), hex("AA00"), kWait);
        QVERIFY(rig.words.isEmpty());
        rig.board.inject(hex("45"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{"LEDOK"}, kWait);
    }

    void teReplyDelivered()
    {
        Rig rig(BoardProtocol::TE, 2);
        QVERIFY(rig.opened);
        const QByteArray body = hex("0000011002A0041003");
        rig.board.machine().setAnswer(BoardProtocol::TE, hex("6001000201"), BoardAnswer::frame(body));
        rig.link.sendPkt("6001000201", 2);
        const QByteArray reply = BoardFrameCodec::replyTE(body);
        QCOMPARE(reply.size(), body.size() - 2 + 6);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words, QStringList{hexOf(reply)}, kWait);
        QVERIFY(!linkTimer(rig.link, "retryTimer")->isActive());
    }

    void synchronousTransfer()
    {
        BoardSimThread board;
        QVERIFY(board.isStarted());
        board.call([](BoardSim &b) {
            b.setProtocol(BoardProtocol::Sync);
            b.machine().queueSyncReply("O");
            b.machine().queueSyncReply("OO");
        });
        SerialZelvo link;
        QStringList words;
        QObject::connect(&link, &SerialZelvo::sendData, &link, [&](const QString &t) { words << t; });
        link.setTpProt(10);
        QVERIFY(link.openSerialeAt(board.portPath(), 3));

        // New-block request, answered "O".
        QCOMPARE(link.writeMHX(hex("FFF800F7"), 2000, 1), QByteArray("O"));
        // Erase request, answered "OO" in two fragments: the second wait collects the rest.
        board.call([](BoardSim &b) { b.splitNextReply({1}); });
        QCOMPARE(link.writeMHX(hex("0F0F"), 2000, 2), QByteArray("OO"));
        const QList<BoardRequest> got = board.call([](BoardSim &b) { return b.requests(); });
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).frame, hex("FFF800F7"));
        QCOMPARE(got.at(1).frame, hex("0F0F"));

        // The board speaks first: readMHX collects it.
        board.call([](BoardSim &b) { b.inject(hex("AA")); });
        QCOMPARE(link.readMHX(2000), hex("AA"));
        // Nothing more: both come back empty after their wait.
        QVERIFY(link.readMHX(kShort).isEmpty());
        QVERIFY(link.writeMHX(hex("00000000"), kShort, 1).isEmpty());
        // The link's own receiving leaves the bytes alone and reports nothing.
        QVERIFY(words.isEmpty());
        link.close();
    }

    void synchronousTransferClosedPort()
    {
        SerialZelvo link;
        link.setTpProt(10);
        QVERIFY(link.writeMHX(hex("00"), kShort, 1).isEmpty());
        QVERIFY(link.readMHX(kShort).isEmpty());
    }
#endif
};

VM_TEST_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
