// The main window against the simulated control board on a pseudo-terminal: the whole
// dialogue through the real link, its framing and its time-outs.
#include "boardsim.h"
#include "boardsimthread.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "locations.h"
#include "mainwindow.h"
#include "replyframes.h"
#include "serialzelvo.h"
#include "signalfile.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
constexpr int kWait = 15000;

// Shortens the link's reply time-out and lets the request in flight, sent with the old one,
// be answered; board lists the requests the board has read. False when the board stays quiet.
bool shortenReplyTimeout(int ms, const std::function<int()> &board)
{
    sZelvo->setReplyTimeout(ms);
    const int before = board();
    return QTest::qWaitFor([&] { return board() >= before + 2; }, kWait);
}

struct Rig
{
    Rig()
    {
        machine.install(board.machine());
        started = board.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        // This board answers on the panel's own thread, so it is as busy as the panel: while the
        // pages are built (seconds on a loaded machine) it cannot answer. A board of its own
        // answers meanwhile and the link takes that answer, so a resend here would be a fault of
        // the rig: a request written twice gets two answers, and the second is read as the
        // answer to the next request. Tests that want the link's resends shorten this.
        sZelvo->setReplyTimeout(kWait);
    }
    // Starts the port search at once instead of after the constructor's 1.5 s.
    void search() { window->checkSerialPort(); }
    int count(const QString &request) const { return machine.requestLog().count(request); }
    int indexAfter(const QString &request, int from) const { return machine.requestLog().indexOf(request, from); }
    // What reached the line, answered or not.
    QStringList onTheLine() const
    {
        QStringList out;
        for (const BoardRequest &r : board.requests())
            out << QString::fromLatin1(r.payload.toHex().toUpper());
        return out;
    }

    SimMachine machine;
    BoardSim board;
    bool started = false;
    std::unique_ptr<MainWindow> window;
};

// The board on a thread of its own: it answers while the window is busy (building its pages on
// a loaded machine takes seconds), as the machine's board does. With the board on the window's
// thread a busy window holds back the answer itself, past the link's reply time-out, and the
// resent request then gets a second answer that no board on a real line would send that late.
struct OwnThreadRig
{
    OwnThreadRig()
    {
        board.call([this](BoardSim &b) { machine.install(b.machine()); });
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
    }
    int count(const QString &request)
    {
        return board.call([this, &request](BoardSim &) { return machine.requestLog().count(request); });
    }

    SimMachine machine; // used on the board's thread only
    BoardSimThread board;
    std::unique_ptr<MainWindow> window;
};
} // namespace

class TestDialoguePty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
    }

    void startupChainThenPollAndDisplay()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.search();
        QTRY_VERIFY_WITH_TIMEOUT(rig.count("0A04") >= 3, kWait);
        const QStringList log = rig.machine.requestLog();
        QCOMPARE(log.mid(0, kChain.size()), kChain);
        // The first status answer sends the language reset queued at the end of the chain;
        // then status poll and display request alternate.
        QCOMPARE(log.mid(kChain.size(), 7),
                 (QStringList{"0A000000", "0B03FF", "0A000000", "0A04", "0A000000", "0A04", "0A000000"}));
        // The answer to 11 armed the page building.
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt, kWait);
        QVERIFY(rig.window->startup.initDone);
        const QByteArray identity = TestFiles::read(MainWindow::identityFilePath());
        QVERIFY2(identity.startsWith("JQV7104;0.1.2.8\n"), identity.constData());
        QVERIFY2(identity.endsWith("\nMaster FW0123AB_005_012\nSlave 1 FW0301AC_001_007"), identity.constData());
        // The display lines of the board reach the window.
        QCOMPARE(rig.window->board.displayLine1, QStringLiteral("BOARD SIMULATOR"));
    }

    // A board whose price-table version differs from the panel's start value runs the data
    // chain again after the first status answer; the pages are still built once, and the
    // start-up text says "LOAD VZK" once, whatever the pace of the board.
    void newPriceVersionStillBuildsThePages_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("paced");
        QTest::newRow("unpaced") << 0 << false;
        QTest::newRow("answers within 3 ms") << 3 << false;
        QTest::newRow("at the line rate") << 0 << true;
    }
    void newPriceVersionStillBuildsThePages()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, paced);
        OwnThreadRig rig;
        QVERIFY(rig.board.isStarted());
        sZelvo->setReplyTimeout(3000);
        rig.board.call([&](BoardSim &b) {
            rig.machine.priceVersion = 7;
            b.setReplyDelay(delayMs);
            b.setPacing(paced);
        });
        rig.window->checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt && rig.window->startup.initDone, kWait);
        // Once at most (a re-probe under load starts the text afresh).
        QVERIFY2(rig.window->startup.startLog.count(QStringLiteral("LOAD VZK")) <= 1, qPrintable(rig.window->startup.startLog));
        QTRY_COMPARE_WITH_TIMEOUT(rig.window->board.priceVersion, 7, kWait);
        // The dialogue settles into polling: no endless re-runs of the chain.
        const int prices = rig.count("0A05");
        QTRY_VERIFY_WITH_TIMEOUT(rig.count("0A04") >= 3, kWait);
        QVERIFY2(rig.count("0A05") <= prices + 1, qPrintable(QString::number(rig.count("0A05"))));
    }

    // Older board firmware answers with whole but shorter frames; the missing positions read
    // as 0, the panel reaches its home page and sells.
    void olderFirmwareReachesHomeAndSells()
    {
        Rig rig;
        rig.machine.olderFirmware = true;
        rig.search();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt && rig.window->startup.initDone, kWait);
        QVERIFY(!rig.window->board.multiToppingFw);
        QTRY_VERIFY_WITH_TIMEOUT(rig.count("0A04") >= 2, kWait);
        QCOMPARE(rig.window->link.tornAnswers, 0);
        QCOMPARE(rig.window->pages.currentPage, rig.window->pages.homePage);
        SignalFile::write(0);
        QString error;
        QVERIFY2(rig.machine.loadScript("credit 2.50\nsteps 4\nselect 12\nwaitidle\n", &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(SignalFile::read(), 22, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.machine.salesCompleted(), 1, kWait);
        QVERIFY(!rig.window->link.serialError);
    }

    void scriptedSaleAndQueuedSelection()
    {
        Rig rig;
        rig.search();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt, kWait);
        SignalFile::write(0);
        QString error;
        QVERIFY2(rig.machine.loadScript("credit 2.50\nsteps 5\nselect 12\nwaitidle\n", &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(SignalFile::read(), 22, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.machine.salesCompleted(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->timerWaitFinish->isActive() || rig.window->sale.endCheckPending, kWait);

        // A selection queued by the pages goes out as request 21 after the next status answer.
        rig.machine.setCredit(5.0);
        MainWindow &w = *rig.window;
        w.sale.selectedDrink = 12;
        w.sale.sugarLevel = 3;
        w.sale.toppingState = 0;
        w.sale.mug1On = true;
        w.board.optionA2 = false;
        w.sale.personalKind = 0;
        w.sale.toppingChoice = 0;
        w.sale.dispensing = false;
        w.link.pendingCommand = 21;
        w.link.commandPending = true;
        QTRY_VERIFY_WITH_TIMEOUT(rig.count("0B010C030000010000000000000000") == 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!w.link.commandPending, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.machine.salesCompleted(), 2, kWait);
    }

    void portHandOverAndBack()
    {
        Rig rig;
        rig.search();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt, kWait);
        rig.window->parserSignal(40);
        QCOMPARE(SignalFile::read(), 50);
        QVERIFY(!sZelvo->isPortOpen());
        QTest::qWait(100); // the request written just before the hand-over may still arrive
        const int before = rig.machine.requestLog().size();
        QTest::qWait(300);
        QCOMPARE(rig.machine.requestLog().size(), before); // nothing goes out while lent
        // The launcher hands the port back through the mailbox; the window's watcher takes it.
        SignalFile::write(41);
        QTRY_COMPARE_WITH_TIMEOUT(SignalFile::read(), 0, kWait);
        // The first port is probed again and the chain runs from the identity.
        QTRY_VERIFY_WITH_TIMEOUT(rig.indexAfter("0A0B", before) > 0, kWait);
        QCOMPARE(rig.machine.requestLog().at(before), QStringLiteral("08"));
        // Every answer of the chain is taken the first time: the answer to the request written
        // just before the hand-over, still waiting on the line, must not spoil the first
        // probe's (which would go out again only after the reply time-out).
        QCOMPARE(rig.machine.requestLog().mid(before, rig.indexAfter("0A0B", before) + 1 - before), kChain);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window->link.portLent, kWait);
        rig.window->parserSignal(42);
        QCOMPARE(SignalFile::read(), 50);
        QVERIFY(rig.window->link.portLent);
        QVERIFY(!sZelvo->isPortOpen());
    }

    // A silent board: the link resends and reports "ERR"; in normal operation the window
    // probes the board's identity again, and the dialogue resumes once the board answers.
    void silentBoardRecovers()
    {
        Rig rig;
        rig.search();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt && rig.window->startup.initDone, kWait);
        QVERIFY(shortenReplyTimeout(100, [&rig] { return rig.onTheLine().size(); }));
        const int before = rig.onTheLine().size();
        rig.board.setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->link.serialError, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(rig.onTheLine().indexOf("08", before) >= 0, kWait);
        rig.board.setSilent(false);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window->link.serialError, kWait);
        const int resumed = rig.machine.requestLog().size();
        QTRY_VERIFY_WITH_TIMEOUT(rig.indexAfter("0A04", resumed) >= 0, kWait);
    }

    // Replies cut in pieces, sent twice or with a bad checksum: the link drops or assembles
    // them and the dialogue goes on.
    void lineFaultsDuringTheChain()
    {
        Rig rig;
        sZelvo->setReplyTimeout(150);
        rig.board.splitNextReply({1, 2, 3});
        rig.search();
        QTRY_VERIFY_WITH_TIMEOUT(rig.count("07") >= 1, kWait);
        rig.board.corruptNextChecksum();
        QTRY_VERIFY_WITH_TIMEOUT(rig.count("0A0B") >= 1, kWait);
        rig.board.sendTwoFramesInNextReply();
        QTRY_VERIFY_WITH_TIMEOUT(rig.count("0A04") >= 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt, kWait);
    }

    // An availability answer too short for its count is asked for again; a whole but short
    // answer to another start-up request (older firmware) is taken, its missing values 0.
    void shortAnswersDuringTheChain()
    {
        Rig rig;
        rig.board.machine().setAnswer(BoardProtocol::GPP, QByteArray::fromHex("0A01"),
                                      BoardAnswer::frame(QByteArray::fromHex("0A0005")));
        rig.board.machine().setAnswer(BoardProtocol::GPP, QByteArray::fromHex("0A06"),
                                      BoardAnswer::frame(QByteArray::fromHex("0A0005")));
        rig.search();
        QTRY_VERIFY_WITH_TIMEOUT(rig.onTheLine().count("0A01") >= 3, kWait);
        QCOMPARE(rig.onTheLine().count("0A05"), 0);
        rig.board.machine().removeAnswer(BoardProtocol::GPP, QByteArray::fromHex("0A01"));
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt, kWait);
        QVERIFY(rig.onTheLine().count("0A06") >= 1);
        QCOMPARE(*rig.window->board.cmd6ValuesA, QVector<double>(6, 0).toList());
    }
};

// Two boards on two adapters: the search and the failure rules move between them.
class TwoBoards
{
public:
    TwoBoards()
    {
        machineA.install(boardA.machine());
        machineB.install(boardB.machine());
        started = boardA.start() && boardB.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(boardA.portPath(), "ttyUSB0"),
                                                     FakeSerialPortProvider::usbPort(boardB.portPath(), "ttyUSB1")});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        window->link.portPauseMs = 10;
        sZelvo->setReplyTimeout(100);
    }
    static QStringList line(const BoardSim &board)
    {
        QStringList out;
        for (const BoardRequest &r : board.requests())
            out << QString::fromLatin1(r.payload.toHex().toUpper());
        return out;
    }

    SimMachine machineA, machineB;
    BoardSim boardA, boardB;
    bool started = false;
    std::unique_ptr<MainWindow> window;
};

class TestDialoguePorts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
    }

    // Before the board has identified itself, an "ERR" moves the search to the next port.
    void silentFirstPort()
    {
        TwoBoards rig;
        QVERIFY(rig.started);
        rig.boardA.setSilent(true);
        rig.window->checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt, kWait);
        QCOMPARE(rig.window->link.portIndex, 1);
        QCOMPARE(TwoBoards::line(rig.boardA), (QStringList{"08", "08", "08", "08"})); // the probe and its resends
        QCOMPARE(TwoBoards::line(rig.boardB).mid(0, kChain.size()), kChain);
        QVERIFY(rig.window->startup.startLog.contains("Master FW0123AB_005_012"));
    }

    // Between closing one port and opening the next the adapter rests on a timer: the port
    // is closed, the search has moved on and the event loop runs while it waits.
    void portRestRunsOnATimer()
    {
        TwoBoards rig;
        QVERIFY(rig.started);
        rig.window->link.portPauseMs = 300;
        auto *rest = rig.window->findChild<QTimer *>(QStringLiteral("timerPortRest"));
        QVERIFY(rest);
        rig.boardA.setSilent(true);
        rig.window->checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(rest->isActive(), kWait);
        QVERIFY(!sZelvo->portOpen());
        QCOMPARE(rig.window->link.portIndex, 1);
        QVERIFY(TwoBoards::line(rig.boardB).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(TwoBoards::line(rig.boardB).contains("08"), kWait);
        QVERIFY(!rest->isActive());
    }

    // During the start-up chain the third failure in a row reopens the port, the fifth moves
    // to the next one, where only the probe goes out and the chain goes on with its request.
    void chainFailuresMoveOn()
    {
        TwoBoards rig;
        rig.boardA.machine().setAnswer(BoardProtocol::GPP, QByteArray::fromHex("0A01"), BoardAnswer::silent());
        rig.window->checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->link.portIndex == 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt, kWait);
        const QStringList b = TwoBoards::line(rig.boardB);
        QCOMPARE(b.mid(0, 3), (QStringList{"08", "0A01", "0A05"}));
        QVERIFY(rig.window->startup.startLog.contains("SERIAL ERROR"));
        // Board A was asked for 1 until the move: four failures of four tries each.
        QCOMPARE(TwoBoards::line(rig.boardA).count("0A01"), 16);
    }

    // In normal operation the first three failures probe the board again, the fourth moves on.
    void normalFailuresMoveOn()
    {
        TwoBoards rig;
        rig.boardB.setSilent(true);
        sZelvo->setReplyTimeout(kWait); // no resends while the pages are built (see Rig)
        rig.window->checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->pages.pagesBuilt && rig.window->startup.initDone, kWait);
        QVERIFY(shortenReplyTimeout(100, [&rig] { return TwoBoards::line(rig.boardA).size(); }));
        QCOMPARE(rig.window->link.portIndex, 0);
        rig.boardB.setSilent(false);
        const int before = TwoBoards::line(rig.boardA).size();
        rig.boardA.setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->link.portIndex == 1, kWait);
        QCOMPARE(TwoBoards::line(rig.boardA).mid(before).count("08"), 3 * 4);
        // Board B answers the probe and the dialogue runs there.
        QTRY_VERIFY_WITH_TIMEOUT(TwoBoards::line(rig.boardB).contains("0A04"), kWait);
        QVERIFY(!rig.window->link.serialError);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnvironment environment;
    int result = 0;
    {
        TestDialoguePty pty;
        result |= QTest::qExec(&pty, argc, argv);
    }
    {
        TestDialoguePorts ports;
        result |= QTest::qExec(&ports, argc, argv);
    }
    return result;
}
#include "tst_dialoguepty.moc"
