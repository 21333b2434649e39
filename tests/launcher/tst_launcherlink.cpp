// The launcher's own serial link against the simulated board on a pseudo-terminal: the port
// search with the LED test on the PC types, and the hand-back of the port.
#include "boardsim.h"
#include "launcherfixture.h"
#include "serialzelvo.h"
#include "usbform.h"

#include <QTimer>
#include <QtTest>
#include <memory>

using namespace LauncherFixture;

namespace {
// Upper limit in milliseconds for the QTRY waits, not a fixed delay: a wait ends as soon as its
// condition holds.
constexpr int kWait = 5000;
// Short link intervals that keep the documented order: the link's reply time-out ("NEW")
// comes before the search timer's.
constexpr int kReplyTimeout = 150;
// With 150 ms against 600 ms, a silent board's "NEW" stops the search well before the timer could
// move it on. If the reply time-out is raised, this must stay above it.
constexpr int kSearchInterval = 600;
}

class TestLauncherLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<BoardSim> board;
    // Declared after the board, so it is also destroyed first if cleanup has not done it, the same
    // order cleanup uses.
    std::unique_ptr<USBForm> form;

    // A PC panel whose ports appear after the start-up, so the search runs with short
    // intervals.
    bool makePcForm(int type = 0)
    {
        // Returns a bool for the caller to QVERIFY, because a failed check inside a helper would
        // not end the test itself.
        if (!setMachineType(type))
            return false;
        form = std::make_unique<USBForm>();
        if (!form->serialLink)
            return false;
        form->serialLink->setReplyTimeout(kReplyTimeout);
        form->setSearchInterval(kSearchInterval);
        // The constructor may already have searched and counted; starting from zero makes the
        // attempt and port numbers in the tests exact.
        form->connAttempts = 0;
        form->portIndex = 0;
        return true;
    }

    // Counts the requests whose frame begins with the LED test's four bytes; other traffic on the
    // link does not disturb the count.
    int ledTests() const
    {
        int n = 0;
        for (const BoardRequest &r : board->requests())
            n += r.frame.startsWith(QByteArray::fromHex("1F000000")) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        freshStart();
        board = std::make_unique<BoardSim>();
        QVERIFY(board->start());
        board->setProtocol(BoardProtocol::T);
    }
    // The window goes first, so its link does not outlive the board at the other end of the
    // pseudo-terminal.
    void cleanup()
    {
        form.reset();
        board.reset();
    }

    void answeredLedTestClearsPending()
    {
        QVERIFY(makePcForm());
        // The port is offered only now, after the short intervals are set, so the search under
        // test starts with initSerial.
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board->portPath())});
        form->initSerial();
        QTRY_VERIFY_WITH_TIMEOUT(!form->ledPending, kWait);
        QCOMPARE(ledTests(), 1);
        QVERIFY(!form->timerNewConn->isActive());
        QCOMPARE(pauses().last(), 2000); // the pause before the port opens
    }

    void silentBoardGetsOneLedTest()
    {
        board->setSilent(true);
        QVERIFY(makePcForm());
        // The spy is attached before the search starts, so the first report cannot be missed.
        QSignalSpy reports(form->serialLink, &SerialZelvo::sendData);
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board->portPath())});
        form->initSerial();
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, kWait);
        QCOMPARE(reports.first().first().toString(), QStringLiteral("NEW"));
        // "NEW" ended the search: no second port, no second test, however long we wait.
        QVERIFY(!form->timerNewConn->isActive());
        // 800 ms is longer than the 600 ms search interval, so a timer still running would have
        // fired and shown up as a second LED test or a changed port index.
        QTest::qWait(kSearchInterval + 200);
        QCOMPARE(ledTests(), 1);
        QVERIFY(form->ledPending);
        QCOMPARE(form->portIndex, 0);
    }

    // The first port's path lies under the test's own root, where no device exists, so opening it
    // fails. The search then waits for its timer: right after initSerial no test has been sent.
    // One pause of 2000 for each port tried makes two.
    void portThatDoesNotOpenMovesToTheNext()
    {
        QVERIFY(makePcForm(1));
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort(Locations::path("/dev/ttyUSB0"), "ttyUSB0"),
             FakeSerialPortProvider::usbPort(board->portPath(), "ttyUSB1")});
        form->initSerial();
        QCOMPARE(ledTests(), 0);
        QVERIFY(form->timerNewConn->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!form->ledPending, kWait);
        QCOMPARE(form->portIndex, 1);
        QCOMPARE(ledTests(), 1);
        QCOMPARE(pauses().count(2000), 2);
    }

    // The single port cannot be opened, so all three attempts fall on it, one 2000 pause apiece.
    // The attempt counter then returns to 0, ready for a new search, while the LED test stays
    // pending because nothing answered it.
    void searchGivesUpAfterThreeAttempts()
    {
        QVERIFY(makePcForm());
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort(Locations::path("/dev/ttyUSB0"), "ttyUSB0")});
        form->initSerial();
        QTRY_VERIFY_WITH_TIMEOUT(!form->timerNewConn->isActive(), kWait);
        QCOMPARE(pauses().count(2000), 3);
        QCOMPARE(form->connAttempts, 0);
        QVERIFY(form->ledPending);
    }

    void portIndexBeyondAShorterListWraps()
    {
        QVERIFY(makePcForm());
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board->portPath())});
        // Index 4 is past the end of a one-entry list; initSerial must bring it back to 0 before
        // it picks a port, and the board on that port then answers.
        form->portIndex = 4;
        form->initSerial();
        QCOMPARE(form->portIndex, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!form->ledPending, kWait);
    }

    void reportsAreUpperCasedAndEndTheSearch_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("ledPending");
        QTest::newRow("LEDOK") << "LEDOK" << false;
        QTest::newRow("ledok lower case") << "ledok" << false;
        QTest::newRow("NEW") << "NEW" << true;
        QTest::newRow("ERR") << "ERR" << true;
        QTest::newRow("a reply frame") << "0A00AA" << true;
    }
    void reportsAreUpperCasedAndEndTheSearch()
    {
        QFETCH(QString, report);
        QFETCH(bool, ledPending);
        QVERIFY(makePcForm());
        // Started by hand, since no search runs here and the stop must be visible. The rows that
        // expect a pending LED test rely on the window starting in that state.
        form->timerNewConn->start(kSearchInterval);
        form->responceSerial(report);
        QCOMPARE(form->ledPending, ledPending);
        QVERIFY(!form->timerNewConn->isActive());
    }

    void closeSerialHandsThePortBack_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("open port") << true;
        QTest::newRow("port already closed") << false;
    }
    void closeSerialHandsThePortBack()
    {
        QFETCH(bool, open);
        QVERIFY(makePcForm());
        if (open)
            QVERIFY(form->serialLink->openSerialeAt(board->portPath(), 3));
        // The front end's 50 is left in the file, so the 41 read below shows that closeSerial
        // replaced it, also when the port was already closed.
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "50"));
        form->closeSerial();
        QVERIFY(!form->serialLink->isPortOpen());
        QCOMPARE(signalFile(), QByteArray("41"));
        QCOMPARE(pauses().last(), 1000);
        // Unwired: a report no longer reaches the window.
        form->ledPending = true;
        // LEDOK would clear the flag if the link were still connected, as the report test shows,
        // so a flag that stays true proves the disconnection.
        emit form->serialLink->sendData("LEDOK");
        QVERIFY(form->ledPending);
    }

    // On this type the constructor creates the link but leaves the port closed. The request count
    // is cumulative: 1 after the first open, still 1 after a repeated call, 2 after closing and
    // opening again.
    void armPanelOpensOnRequestOnly()
    {
        board->setProtocol(BoardProtocol::GPP);
        board->setEcho(true);
        QVERIFY(setMachineType(3));
        form = std::make_unique<USBForm>();
        QVERIFY(form->serialLink);
        QVERIFY(!form->serialLink->isPortOpen());
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board->portPath(), "ttyS0")});
        form->openSeriale();
        QVERIFY(form->serialLink->isPortOpen());
        QCOMPARE(form->linkStep, 1);
        QTRY_COMPARE_WITH_TIMEOUT(board->requests().size(), 1, kWait);
        QCOMPARE(board->requests().first().payload, QByteArray::fromHex("08"));
        // Open already: nothing more.
        form->openSeriale();
        // Gives a stray second frame time to reach the board before the count is checked.
        QTest::qWait(50);
        QCOMPARE(board->requests().size(), 1);
        form->closeSerial();
        QCOMPARE(signalFile(), QByteArray("41"));
        form->openSeriale();
        QVERIFY(form->serialLink->isPortOpen());
        QTRY_COMPARE_WITH_TIMEOUT(board->requests().size(), 2, kWait);
    }
};

// The test class is declared in a .cpp file, so its moc code has to be included after it for the
// slots to be found and linked.
VM_TEST_MAIN(TestLauncherLink)
#include "tst_launcherlink.moc"
