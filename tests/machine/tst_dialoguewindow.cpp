// The board dialogue of the main window, driven request by request against the simulated
// machine model (no port): each request the window sends is answered by the model and the
// answer goes back through the window's reply handler as the link would hand it on.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "locations.h"
#include "mainwindow.h"
#include "modelharness.h"
#include "replyframes.h"
#include "serialzelvo.h"
#include "settingform.h"
#include "signalfile.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMediaPlaylist>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// The model-driven window, with the popup time of the built-in Config.ini (the theme is not
// linked into this test), so that a machine-state popup stays up until the test closes it.
class Harness : public ModelHarness
{
public:
    Harness() { w->config.popupTime = 30000; }

    // Runs the start-up chain and the language reset that follows it, up to a status poll.
    void start()
    {
        probe();
        steps(kChain.size() + 2);
    }
    // Drops what was sent so far from the record, but for a request still waiting.
    void forget()
    {
        const bool waiting = answered < sent.size();
        const QString last = lastSent();
        sent.clear();
        answered = 0;
        if (waiting)
            sent << last;
    }
    // The state the end of start-up leaves, for tests of the dialogue that only need "pages
    // built": the flags closeInit sets, without building the 1,617 page items.
    void pagesReady()
    {
        w->pages.pagesBuilt = true;
        w->startup.initDone = true;
        w->timerCloseInit->stop();
    }
    void withOnePort()
    {
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort(Locations::path("/dev/ttyUSB0"), "ttyUSB0")});
        w->initSerial();
    }
};
} // namespace

class TestDialogueWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
        TestEnvironment::current().ports().setPorts({});
        isSetMan = false; // a test that yields the board must not leave the next one yielded
    }

    void startupChainOnTheWire()
    {
        Harness h;
        h.start();
        // After the chain, the answer to the first poll sends the language reset.
        QCOMPARE(h.sent, kChain + QStringList({"0A000000", "0B03FF", "0A000000"}));
        QVERIFY(h.w->link.boardIdentified);
        QVERIFY(h.w->board.availReceived && h.w->board.pricesReceived);
        QVERIFY(h.w->timerCloseInit->isActive());
        QCOMPARE(h.w->timerCloseInit->interval(), 500);
        QVERIFY(h.w->startup.startLog.startsWith("JQV7104 vers. 0.1.2.8\n\nMaster FW0123AB_005_012\n"));
        QVERIFY(h.w->startup.startLog.contains("Slave 1 FW0301AC_001_007"));
        QVERIFY(h.w->startup.startLog.contains("\nLOAD VZK "));
        QCOMPARE(fwMaster, QStringLiteral("Master FW0123AB_005_012"));
        QCOMPARE(*lFw, QStringList{"Slave 1 FW0301AC_001_007"});
        const QByteArray identity = TestFiles::read(MainWindow::identityFilePath());
        QVERIFY2(identity.startsWith("JQV7104;0.1.2.8\n"), identity.constData());
        QVERIFY(identity.endsWith("Master FW0123AB_005_012\nSlave 1 FW0301AC_001_007"));
        QCOMPARE(h.w->board.drinkAvail->size(), 100);
        QCOMPARE(h.w->board.prices->at(0), 50.0);
        QCOMPARE(*h.w->board.sugarMasks, h.m.sugarMasks);
        QVERIFY(h.w->board.multiToppingFw);
        // Then the status poll and the display request alternate.
        h.forget();
        h.steps(6);
        QCOMPARE(h.sent, (QStringList{"0A000000", "0A04", "0A000000", "0A04", "0A000000", "0A04", "0A000000"}));
        QCOMPARE(h.w->board.displayLine1, QStringLiteral("BOARD SIMULATOR"));
    }

    void pagesBuiltAtTheEndOfTheChain()
    {
        Harness h;
        h.start();
        h.w->closeInit();
        QVERIFY(h.w->pages.pagesBuilt);
        QVERIFY(h.w->startup.initDone);
        // A later answer to 11 does not arm the page building again.
        h.m.setAvailability(3, 0);
        h.w->link.lastCommand = 1;
        h.w->sendCmd("0A01");
        h.forget();
        h.w->link.lastCommand = 1;
        h.w->sendCmd("0A01");
        h.steps(kChain.size() - 3);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
        QVERIFY(!h.w->timerCloseInit->isActive());
        QVERIFY(!h.w->link.commandPending); // no language reset once start-up is over
        QCOMPARE(h.w->board.drinkAvail->at(2), 0);
    }

    void slaveBoardsNotReady()
    {
        Harness h;
        h.m.slaveStatus = 1;
        h.probe();
        h.steps(4);
        QCOMPARE(h.sent, (QStringList{"08", "07", "07", "07", "07"}));
        QVERIFY(h.w->timerResetSlave->isActive());
        h.w->resetSlave();
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("2005"));
        QVERIFY(h.w->startup.startLog.contains("\n\nErrore Slave\n"));
        h.m.slaveStatus = 2;
        h.forget();
        h.w->link.lastCommand = 47;
        h.w->sendCmd("07");
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("0A01")); // no slave boards: 60 is skipped
    }

    // A torn or garbage answer is taken as no answer: the request goes out again, and the
    // dialogue completes once the board answers properly. A whole but short frame (older
    // firmware) is an answer whose missing positions read as 0: the dialogue goes on, except
    // where a short answer is asked for again (1, 5 and 14 too short for their count, an
    // identity whose code reads 0).
    void tornAnswerToEveryRequest_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind"); // 0 short payload, 1 cut text, 2 garbage, 3 empty
        for (int i = 0; i < kChain.size(); ++i)
            for (int kind = 0; kind < 4; ++kind)
                QTest::addRow("%s kind %d", qPrintable(kChain.at(i)), kind) << i << kind;
        for (int kind = 0; kind < 4; ++kind) {
            QTest::addRow("status kind %d", kind) << int(kChain.size()) << kind;
            QTest::addRow("display kind %d", kind) << int(kChain.size()) + 1 << kind;
        }
    }
    void tornAnswerToEveryRequest()
    {
        QFETCH(int, index);
        QFETCH(int, kind);
        Harness h;
        h.probe();
        h.steps(index);
        const QString request = h.lastSent();
        QByteArray reply;
        QVERIFY(h.m.answer(QByteArray::fromHex(request.toLatin1()), reply));
        h.answered = h.sent.size();
        QString bad;
        switch (kind) {
        case 0: bad = replyFrom(reply.left(1)); break;
        case 1: bad = replyFrom(reply).left(replyFrom(reply).size() / 2); break;
        case 2: bad = QStringLiteral("zz07q!"); break;
        default: bad = QString(); break;
        }
        h.deliver(bad);
        // The window asks again (or, for the identity, probes again) and goes on. The answer
        // to 11 carries nothing the window reads, so any whole frame is its answer.
        QCOMPARE(h.sent.size(), h.answered + 1);
        // (A short answer to 14 passes its count rule, which reads one character less.)
        static const QStringList askedAgainWhenShort{"08", "0A01", "0A05"};
        if (kind == 0 && !askedAgainWhenShort.contains(request))
            QVERIFY2(h.lastSent() != request, qPrintable(h.lastSent()));
        else
            QCOMPARE(h.lastSent(), request);
        h.steps(kChain.size() + 4 - index);
        QVERIFY(h.w->link.boardIdentified);
        QVERIFY(h.w->board.availReceived && h.w->board.pricesReceived);
        QVERIFY(h.sent.contains("0A04"));
        QCOMPARE(h.w->link.tornAnswers, 0);
    }

    // Answers that keep coming torn count as a request without answer.
    void tornAnswersBecomeLinkFailures()
    {
        Harness h;
        h.withOnePort();
        h.start();
        h.forget();
        h.w->sendStatusPoll();
        const QString torn = replyFrom(QByteArray::fromHex("0A0000")).left(8); // cut: not a frame
        for (int i = 0; i < 3; ++i) {
            h.answered = h.sent.size();
            h.deliver(torn);
        }
        QCOMPARE(h.w->link.linkFailures, 1); // the third counted as "ERR" in normal operation
        QCOMPARE(h.lastSent(), QStringLiteral("08"));
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("07"));
        QCOMPARE(h.w->link.linkFailures, 0);
    }

    void statusAnswerFields()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.m.setCredit(12.34);
        h.m.language = 2;
        h.step();
        QCOMPARE(h.w->board.credit, 12.34);
        QCOMPARE(h.w->board.lastCredit, 12.34);
        QCOMPARE(h.w->board.priceDecimals, 2);
        QCOMPARE(h.w->board.currentLanguage, 2);
        QCOMPARE(h.lastSent(), QStringLiteral("0A04"));
        // A new price table runs the chain again from 5.
        h.m.setPrice(1, 90);
        h.steps(2);
        QVERIFY(h.w->board.pricesChanged);
        QCOMPARE(h.lastSent(), QStringLiteral("0A05"));
        h.steps(kChain.size() - 4);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
        QCOMPARE(h.w->board.prices->at(0), 90.0);
        QVERIFY(!h.w->board.pricesChanged);
        // A change of availability arms the check; when it is due, request 1 follows.
        h.m.setAvailability(5, 0);
        h.step();
        QVERIFY(h.w->timerCheckDisponibile->isActive());
        QCOMPARE(h.w->timerCheckDisponibile->interval(), 2500);
        h.w->board.availRequested = true; // what the check's slot does
        h.w->touch.touchLock = false;
        h.steps(2);
        QCOMPARE(h.lastSent(), QStringLiteral("0A01"));
    }

    void keyPressTravelsInPolls()
    {
        Harness h;
        h.start();
        h.w->board.pollParam2 = 1;
        h.steps(2);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000100"));
        QVERIFY(h.w->timerResetT581->isActive());
        QCOMPARE(h.w->timerResetT581->interval(), 1000);
        h.w->resetT581();
        h.steps(2);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
    }

    // credit 2.50, then select drink 12, then dispense in five steps: 22 in the signal file.
    void scriptedSaleWritesDispensingCode()
    {
        Harness h;
        h.start();
        h.pagesReady();
        SignalFile::write(0);
        QString error;
        QVERIFY2(h.m.loadScript("credit 2.50\nsteps 5\nselect 12\n", &error), qPrintable(error));
        h.step(); // status: dispensing drink 12
        QVERIFY(h.w->sale.dispensing);
        QCOMPARE(h.w->sale.selectedDrink, 12);
        QCOMPARE(SignalFile::read(), 22);
        SignalFile::write(0);
        h.steps(20);
        QVERIFY(h.w->timerWaitFinish->isActive());
        QVERIFY(h.w->sale.endCheckPending);
        QCOMPARE(SignalFile::read(), 0); // written once per sale
        QCOMPARE(h.m.salesCompleted(), 1);
    }

    void queuedSelectionGoesOutAsRequest21()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.m.setCredit(5.0);
        h.w->sale.selectedDrink = 12;
        h.w->sale.sugarLevel = 3;
        h.w->sale.toppingState = 0;
        h.w->sale.mug1On = true;
        h.w->board.optionA2 = false;
        h.w->link.pendingCommand = 21;
        h.w->link.commandPending = true;
        h.step(); // status answer
        QCOMPARE(h.lastSent(), QStringLiteral("0B010C030000010000000000000000"));
        QCOMPARE(h.w->link.lastCommand, 21);
        QVERIFY(h.w->link.commandPending);
        h.step(); // acknowledgement
        QVERIFY(!h.w->link.commandPending);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
        QCOMPARE(h.m.phase(), SimMachine::Phase::Dispensing);
        h.step();
        QVERIFY(h.w->sale.dispensing);
    }

    void shortCodeIsNotSent_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("request");
        QTest::newRow("A12") << "A12" << "0B0241313200";
        QTest::newRow("A1 dropped") << "A1" << "0A000000";
    }
    void shortCodeIsNotSent()
    {
        QFETCH(QString, code);
        QFETCH(QString, request);
        Harness h;
        h.start();
        h.w->sale.snackCode = code;
        h.w->link.pendingCommand = 22;
        h.w->link.commandPending = true;
        h.step();
        QCOMPARE(h.lastSent(), request);
        h.step();
        QVERIFY(!h.w->link.commandPending);
    }

    void queuedValueZeroSendsPollAtOnce()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.w->board.statusFlagsPrev = 0x1234;
        h.w->board.prevMachineMode = -1;
        h.w->link.pendingCommand = 0;
        h.w->link.commandPending = true;
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
        QCOMPARE(h.w->board.statusFlagsPrev, 0x1234);
        QCOMPARE(h.w->board.prevMachineMode, -1);
        QVERIFY(!h.w->link.commandPending);
    }

    void multiToppingForTheLastDrink()
    {
        Harness h;
        h.start();
        h.w->board.sugarMasks->last() = 0x12;
        h.w->sale.selectedDrink = h.w->board.sugarMasks->size();
        h.w->link.pendingCommand = 37;
        h.w->link.commandPending = true;
        h.step(); // any answer: request 37 goes out instead
        QCOMPARE(h.lastSent(), QStringLiteral("0A11") + RequestText::hex8(h.w->sale.selectedDrink - 1));
        h.step();
        QVERIFY(!h.w->link.commandPending);
        QCOMPARE(h.w->board.multiTopValuesB->size(), 2);
        QVERIFY(h.w->board.multiToppingData && h.w->board.multiToppingData2);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
    }

    void languageAnswer()
    {
        Harness h;
        h.start();
        h.m.languages = 5;
        h.w->sale.requestedLanguage = 3;
        h.w->link.pendingCommand = 23;
        h.w->link.commandPending = true;
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("0B0303"));
        h.step();
        QCOMPARE(h.w->board.languageCount, 5);
        QCOMPARE(h.w->startup.startLog.count("\nSTART WITH 5 LANGUAGES\nTHE 6TH LANGUAGE WILL NOT BE AVAILABLE\n"), 1);
        QVERIFY(!h.w->link.commandPending);
    }

    void boardLogsMergedIntoFiles()
    {
        Harness h;
        h.start();
        QVERIFY(h.m.loadScript("wash 04/03/23 09:00\nwash 05/03/23 14:07\nsanitise 01/02/24 23:59\n"));
        h.w->readLogAcq();
        QVERIFY(h.w->board.logAcqPending);
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("0B0D"));
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("0A04"));
        QCOMPARE(TestFiles::read(Locations::path("/home/pc/ZELVO/LOG/Lavaggi.csv")),
                 QByteArray("04/03/23 09:00\n05/03/23 14:07\n"));
        QCOMPARE(TestFiles::read(Locations::path("/home/pc/ZELVO/LOG/Sanificazione.csv")), QByteArray("01/02/24 23:59\n"));
        h.w->sale.dispensing = true;
        h.w->readLogAcq();
        QVERIFY(!h.w->board.logAcqPending);
    }

    void programmingMenuOpensSettings()
    {
        Harness h;
        h.start();
        h.pagesReady();
        // The settings form speaks to the board over the link itself: a board that hears it
        // but stays quiet, so that the form holds the board for the rest of the test.
        BoardSim formBoard;
        formBoard.setSilent(true);
        QVERIFY(formBoard.start());
        QVERIFY(sZelvo->openSerialeAt(formBoard.portPath(), 3));
        sZelvo->setReplyTimeout(600000);
        SignalFile::write(0);
        h.m.mode = 3;
        h.step();
        QVERIFY(isSetMan);
        QVERIFY(h.w->settingForm);
        QVERIFY(h.w->board.techMenuOpen);
        QVERIFY(h.w->link.techFormOpened);
        const int count = h.sent.size();
        h.step(); // answers are ignored while the form holds the board
        QCOMPARE(h.sent.size(), count);
        // The form hands back; the board has left its menu.
        isSetMan = false;
        h.m.mode = 0;
        h.w->sendStatusPoll();
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("2005"));
        QCOMPARE(SignalFile::read(), 15);
        QVERIFY(!h.w->board.techMenuOpen);
        QCOMPARE(TestEnvironment::current().runner().calls().last().arguments,
                 (QStringList{"killall", "onboard"}));
        delete h.w->settingForm;
        h.w->settingForm = nullptr;
    }

    void programmingWithPendingLanguage()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.w->sale.requestedLanguage = 1;
        h.w->link.pendingCommand = 23;
        h.w->link.commandPending = true;
        h.m.mode = 3;
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("0B0301"));
        QVERIFY(!h.w->settingForm);
        QVERIFY(!isSetMan);
    }

    // ---- link failures ----------------------------------------------------------------------

    void identityErrorMovesToNextPort()
    {
        Harness h;
        h.probe();
        h.deliver("ERR");
        QCOMPARE(h.w->link.portIndex, 0); // list was empty: the search starts over at 0
        QVERIFY(h.w->link.serialError);
        QVERIFY(h.w->startup.startLog.contains("SERIAL ERROR"));
        QVERIFY(h.w->timerNewConn->isActive());
    }

    void identityPhaseCountsLinkEvents()
    {
        Harness h;
        h.probe();
        for (int i = 0; i < 6; ++i)
            h.deliver("NEW");
        QCOMPARE(h.w->link.linkFailures, 6);
        QCOMPARE(h.w->startup.startLog.count("SERIAL ERROR"), 1);
        h.step(); // the identity is still accepted
        QVERIFY(h.w->link.boardIdentified);
    }

    void chainFailuresReopenThenMove()
    {
        Harness h;
        h.probe();
        h.steps(3); // identity, 47, 60: request 1 is out
        QCOMPARE(h.lastSent(), QStringLiteral("0A01"));
        // The identity frame itself counted as one link event.
        QCOMPARE(h.w->link.linkFailures, 1);
        for (int i = 2; i <= 4; ++i) {
            h.deliver("ERR");
            QCOMPARE(h.lastSent(), QStringLiteral("0A01"));
            QCOMPARE(h.w->link.linkFailures, i);
        }
        h.sent.clear();
        h.answered = 0;
        h.deliver("ERR");
        // On the new port only the probe goes out; the chain resumes with 1 when it is answered.
        QCOMPARE(h.w->link.linkFailures, 0);
        QCOMPARE(h.w->link.portIndex, 0); // empty list: the search starts over at the first port
        QVERIFY(h.w->startup.startLog.contains("SERIAL ERROR"));
        QVERIFY(!h.sent.contains("0A01"));
        h.probe();
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("0A01"));
        h.steps(kChain.size() - 3);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
    }

    void normalFailuresProbeThenMove()
    {
        Harness h;
        h.withOnePort();
        h.start();
        h.pagesReady();
        for (int i = 1; i <= 3; ++i) {
            h.forget();
            h.deliver("ERR");
            QCOMPARE(h.lastSent(), QStringLiteral("08"));
            QCOMPARE(h.w->link.linkFailures, i);
            QVERIFY(h.w->link.serialError);
        }
        QVERIFY(h.w->timerBackHome->isActive());
        h.forget();
        h.deliver("ERR");
        QCOMPARE(h.w->link.linkFailures, 0);
        QCOMPARE(h.w->link.portIndex, 0); // one port: wrapped to the first again
        // The probe's answer restores the dialogue: 48 -> 47 -> 60 -> 1 ...
        h.w->link.lastCommand = 48;
        h.w->sendCmd("08");
        h.steps(4);
        QCOMPARE(h.sent.mid(h.sent.size() - 4), (QStringList{"07", "2005", "0A01", "0A05"}));
        QVERIFY(!h.w->link.serialError);
    }

    void resetComClearsCount()
    {
        Harness h;
        h.start();
        h.w->link.linkFailures = 2;
        h.deliver("RESET COM");
        QCOMPARE(h.w->link.linkFailures, 0);
        QCOMPARE(h.w->board.displayLine1, QStringLiteral("RESET COM"));
    }

    void nothingWhileTheBoardIsHeld()
    {
        Harness h;
        h.start();
        isSetMan = true;
        h.w->link.linkFailures = 1;
        h.deliver("ERR");
        h.deliver("RESET COM");
        QCOMPARE(h.w->link.linkFailures, 1);
        isSetMan = false;
    }

    // ---- board code 0 -----------------------------------------------------------------------

    // An identity answer with board code 0 is no identity: the probe goes out again, and the
    // third such answer fails the port (the search moves on).
    void identityCodeZeroFailsThePortAtTheThird()
    {
        Harness h;
        h.withOnePort();
        h.m.identity.boardCode = 0;
        h.probe();
        h.steps(10);
        QCOMPARE(h.sent.count(QStringLiteral("08")), 3);
        QVERIFY(!h.w->link.boardIdentified);
        QVERIFY(fwMaster.isEmpty());
        QVERIFY(h.w->link.serialError);
        QVERIFY(h.w->timerNewConn->isActive()); // the listed port does not open here
        // A board that identifies itself on the next probe is taken.
        h.m.identity.boardCode = 123;
        h.probe();
        h.step();
        QVERIFY(h.w->link.boardIdentified);
        QCOMPARE(h.lastSent(), QStringLiteral("07"));
    }

    // Answer 48 (the probe of normal operation) with board code 0: up to three more probes,
    // then the next port.
    void answer48CodeZeroProbesThenMoves()
    {
        Harness h;
        h.withOnePort();
        h.start();
        h.pagesReady();
        h.forget();
        h.m.identity.boardCode = 0;
        h.w->sendRequest(48);
        h.steps(10);
        QCOMPARE(h.sent.count(QStringLiteral("08")), 4);
        QVERIFY(fwMaster.isEmpty());
        QCOMPARE(h.w->link.linkFailures, 0);
        QVERIFY(h.w->timerNewConn->isActive()); // moved on: the next port is tried
        // A good code on the probe resumes the dialogue where it stood.
        h.m.identity.boardCode = 123;
        h.forget();
        h.w->sendRequest(48);
        h.step();
        QCOMPARE(fwMaster, QStringLiteral("Master FW0123AB_005_012"));
    }

    // ---- signal codes -----------------------------------------------------------------------

    void portLentAndHandedBack()
    {
        Harness h;
        h.start();
        h.w->parserSignal(40);
        QVERIFY(h.w->link.portLent);
        QCOMPARE(SignalFile::read(), 50);
        QVERIFY(sZelvo->isHandedOver());
        QCOMPARE(h.w->board.displayLine1, QStringLiteral("MAINTENANCE WORK...."));
        SignalFile::write(41); // the launcher hands the port back
        h.w->parserSignal(41);
        QCOMPARE(SignalFile::read(), 0);
        QVERIFY(!h.w->link.boardIdentified);
        QCOMPARE(h.w->link.portIndex, 0);
        QCOMPARE(h.w->board.displayLine1, QStringLiteral("CONNECTING BOARD "));
        // The next identity answer starts the chain again.
        h.probe();
        h.step();
        QCOMPARE(h.lastSent(), QStringLiteral("07"));
        QVERIFY(h.w->link.portLent); // until an answer reaches the dialogue
        h.step();
        QVERIFY(!h.w->link.portLent);
    }

    void code42ReleasesWithoutPage()
    {
        Harness h;
        h.start();
        h.w->config.machineOptions = 0x0200;
        h.w->parserSignal(42);
        QCOMPARE(SignalFile::read(), 50);
        QVERIFY(h.w->link.portLent);
        QCOMPARE(h.w->popups.statusPopupKind, 0);
        QCOMPARE(h.w->board.displayLine1, QStringLiteral("PROGRAM BOARD "));
    }

    // The acknowledgement of a handled code never wipes out a newer code the launcher wrote
    // meanwhile: its next request (40 after the 41 of every executor pass) is still there for
    // the watcher.
    void acknowledgementKeepsANewerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("newer");
        QTest::newRow("41, then 40") << 41 << 40;
        QTest::newRow("11, then 40") << 11 << 40;
        QTest::newRow("12, then 42") << 12 << 42;
        QTest::newRow("43, then 13") << 43 << 13;
    }
    void acknowledgementKeepsANewerCode()
    {
        QFETCH(int, code);
        QFETCH(int, newer);
        Harness h;
        h.start();
        h.pagesReady();
        SignalFile::write(newer);
        h.w->parserSignal(code);
        QCOMPARE(SignalFile::read(), newer);
        h.w->parserSignal(newer);
        QVERIFY(SignalFile::read() != code);
    }

    void code41WithoutLendingOnlyAcknowledges()
    {
        Harness h;
        h.start();
        SignalFile::write(41);
        h.w->parserSignal(41);
        QCOMPARE(SignalFile::read(), 0);
        QVERIFY(h.w->link.boardIdentified);
    }

    void codeReplies_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("initDone");
        QTest::addColumn<int>("file");
        QTest::newRow("11") << 11 << true << 0;
        QTest::newRow("43") << 43 << true << 0;
        QTest::newRow("44") << 44 << true << 0;
        QTest::newRow("70") << 70 << false << 0;
        QTest::newRow("21 before start-up") << 21 << false << 21;
        QTest::newRow("21 after start-up") << 21 << true << 0;
        QTest::newRow("unknown 90") << 90 << true << 90;
        QTest::newRow("own 22") << 22 << true << 22;
    }
    void codeReplies()
    {
        QFETCH(int, code);
        QFETCH(bool, initDone);
        QFETCH(int, file);
        Harness h;
        h.start();
        h.w->startup.initDone = initDone;
        SignalFile::write(code);
        h.w->parserSignal(code);
        QCOMPARE(SignalFile::read(), file);
    }

    void code21QueuesRequest24()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.forget();
        h.w->parserSignal(21);
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
        QVERIFY(h.w->link.commandPending);
        QCOMPARE(h.w->link.pendingCommand, 24);
        h.step();
        // 24 is dropped after a status answer: the poll goes out at once.
        QCOMPARE(h.lastSent(), QStringLiteral("0A000000"));
        QVERIFY(!h.w->link.commandPending);
    }

    void code70AddsLedLine()
    {
        Harness h;
        h.w->parserSignal(70);
        QVERIFY(h.w->startup.startLog.endsWith("\nBLINDING LED OK "));
        QCOMPARE(h.w->board.displayLine1, QStringLiteral("BLINDING LED OK"));
    }

    void resumeWithSerialErrorFeedsErr()
    {
        Harness h;
        h.withOnePort();
        h.start();
        h.pagesReady();
        h.w->parserSignal(13);
        QVERIFY(isSetMan);
        QVERIFY(h.w->link.screenYielded);
        h.w->link.serialError = true;
        h.forget();
        h.w->parserSignal(10);
        QVERIFY(!isSetMan);
        QVERIFY(!h.w->link.screenYielded);
        // The resume's poll, then the fed "ERR" probes the board again.
        QCOMPARE(h.sent.first(), QStringLiteral("0A000000"));
        QCOMPARE(h.lastSent(), QStringLiteral("08"));
    }

    // Code 12 hands the screen back only when it was yielded (code 13); otherwise it only
    // hides the USB icon and acknowledges.
    void code12WithoutYieldedScreenOnlyAcknowledges()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.forget();
        const int before = h.sent.size();
        SignalFile::write(12);
        h.w->parserSignal(12);
        QCOMPARE(SignalFile::read(), 0);
        QCOMPARE(h.sent.size(), before);
        QVERIFY(!isSetMan);
        QVERIFY(!h.w->link.commandPending);
    }

    // Handed back while the board is in its programming menu and no settings form is open:
    // request 24 is queued and no status poll goes out from the resume.
    void resumeInProgrammingModeQueues24()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.w->parserSignal(13);
        QVERIFY(isSetMan);
        h.w->board.statusByte0 = 3;
        h.w->board.techMenuOpen = false;
        h.forget();
        const int before = h.sent.size();
        h.w->parserSignal(12);
        QCOMPARE(h.sent.size(), before);
        QVERIFY(h.w->link.commandPending);
        QCOMPARE(h.w->link.pendingCommand, 24);
        QVERIFY(!isSetMan);
        QVERIFY(!h.w->link.screenYielded);
        QCOMPARE(SignalFile::read(), 0);
    }

    // Code 40 with the machine option for it draws the machine-state page 67.
    void code40DrawsPage67()
    {
        Harness h;
        h.start();
        h.pagesReady();
        h.w->config.machineOptions = 0x0200;
        h.w->parserSignal(40);
        QCOMPARE(SignalFile::read(), 50);
        QCOMPARE(h.w->popups.statusPopupKind, 13);
        QVERIFY(!h.w->ui->page_67->isHidden());
        QCOMPARE(h.w->pages.currentPage, 67);
    }

    // Code 16 ends a USB update: schedule read again, and the status poll unless the board is
    // in its programming menu.
    void code16_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("polls");
        QTest::newRow("normal") << 0 << true;
        QTest::newRow("programming menu") << 3 << false;
    }
    void code16()
    {
        QFETCH(int, mode);
        QFETCH(bool, polls);
        Harness h;
        h.start();
        h.pagesReady();
        h.w->board.statusByte0 = mode;
        h.w->link.screenYielded = true;
        h.forget();
        const int before = h.sent.size();
        SignalFile::write(16);
        h.w->parserSignal(16);
        QCOMPARE(SignalFile::read(), 0);
        QVERIFY(!h.w->link.screenYielded);
        QCOMPARE(h.sent.mid(before).contains(QStringLiteral("0A000000")), polls);
    }

    // Code 45 reads the videos again and acknowledges; the dialogue is left alone.
    void code45RereadsTheVideos()
    {
        Harness h;
        h.start();
        h.pagesReady();
        TestFiles::write(Locations::path("/home/pc/ZELVO/Video/video.csv"), "new.mp4\n");
        h.forget();
        const int before = h.sent.size();
        SignalFile::write(45);
        h.w->parserSignal(45);
        QCOMPARE(SignalFile::read(), 0);
        QCOMPARE(h.sent.size(), before);
        QVERIFY(h.w->videoPlaylist);
        QCOMPARE(h.w->videoPlaylist->mediaCount(), 1);
        QVERIFY(h.w->videoPlaylist->media(0).request().url().toLocalFile().endsWith("/Video/new.mp4"));
    }

    // ---- port search ----------------------------------------------------------------------------

    // Only ports whose name holds "USB" are candidates.
    void portListKeepsUsbAdapters()
    {
        Harness h;
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort("/dev/ttyS0", "ttyS0"),
             FakeSerialPortProvider::usbPort("/dev/ttyUSB1", "ttyUSB1"),
             FakeSerialPortProvider::usbPort("/dev/ttyACM0", "ttyACM0"),
             FakeSerialPortProvider::usbPort("/dev/ttyUSB0", "ttyUSB0")});
        h.w->initSerial();
        QStringList names;
        for (const SerialPortDescription &p : *h.w->link.serialPorts)
            names << p.portName;
        QCOMPARE(names, (QStringList{"ttyUSB1", "ttyUSB0"}));
    }

    // checkPortOk: 2 while the listed ports are still there, 0 when fewer or none are.
    void checkPortOk_data()
    {
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<int>("result");
        QTest::newRow("same ports") << QStringList{"ttyUSB0", "ttyUSB1"} << 2;
        QTest::newRow("one more") << QStringList{"ttyUSB0", "ttyUSB1", "ttyUSB2"} << 2;
        QTest::newRow("one gone") << QStringList{"ttyUSB1"} << 0;
        QTest::newRow("none") << QStringList{} << 0;
        QTest::newRow("others of the same number") << QStringList{"ttyUSB2", "ttyUSB3"} << 0;
    }
    void checkPortOk()
    {
        QFETCH(QStringList, now);
        QFETCH(int, result);
        Harness h;
        auto listOf = [](const QStringList &names) {
            QList<SerialPortDescription> ports;
            for (const QString &n : names)
                ports << FakeSerialPortProvider::usbPort("/dev/" + n, n);
            return ports;
        };
        TestEnvironment::current().ports().setPorts(listOf({"ttyUSB0", "ttyUSB1"}));
        h.w->initSerial();
        TestEnvironment::current().ports().setPorts(listOf(now));
        QCOMPARE(h.w->checkPortOk(), result);
    }

    // A port that does not open: the search waits 2 s and tries the next.
    void portThatFailsToOpen()
    {
        Harness h;
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort(Locations::path("/dev/no-such-adapter"), "ttyUSB0")});
        h.w->initSerial();
        h.w->link.portIndex = 0;
        h.w->checkSerialPort();
        QVERIFY(h.sent.isEmpty());
        QVERIFY(h.w->timerNewConn->isActive());
        QCOMPARE(h.w->timerNewConn->interval(), 2000);
        h.w->newConn();
        QCOMPARE(h.w->link.portIndex, 0); // past the end: listed again from the first
        QVERIFY(h.w->startup.startLog.contains("SERIAL ERROR"));
    }

    // "NEW" after start-up with a changed port list: serial error, the ports listed again and
    // the search restarted after a second.
    void newWithChangedPortList()
    {
        Harness h;
        h.withOnePort();
        h.start();
        h.pagesReady();
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort(Locations::path("/dev/ttyUSB3"), "ttyUSB3")});
        h.w->timerCheckSerialPort->stop();
        h.deliver("NEW");
        QVERIFY(h.w->link.serialError);
        QVERIFY(h.w->timerCheckSerialPort->isActive());
        QCOMPARE(h.w->timerCheckSerialPort->interval(), 1000);
        QCOMPARE(h.w->link.serialPorts->size(), 1);
        QCOMPARE(h.w->link.serialPorts->first().portName, QStringLiteral("ttyUSB3"));
        // With the same ports, "NEW" changes nothing.
        h.w->link.serialError = false;
        h.w->timerCheckSerialPort->stop();
        h.deliver("NEW");
        QVERIFY(!h.w->link.serialError);
        QVERIFY(!h.w->timerCheckSerialPort->isActive());
    }

    // ---- machine-state popups ---------------------------------------------------------------

    void mugPopupAnswer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("param");
        QTest::newRow("key 1") << 1 << 2;
        QTest::newRow("key 2") << 2 << 1;
        QTest::newRow("key 3") << 3 << 0;
    }
    void mugPopupAnswer()
    {
        QFETCH(int, key);
        QFETCH(int, param);
        Harness h;
        h.start();
        h.w->closeInit();
        h.w->openPopupMug();
        QCOMPARE(h.w->popups.statusPopupKind, 14);
        h.w->useButton69(key);
        QCOMPARE(h.w->board.pollParam1, param);
        if (param) {
            QVERIFY(h.w->timerResetStato->isActive());
            h.steps(2);
            QCOMPARE(h.lastSent(), QStringLiteral("0A0000") + RequestText::hex8(param));
            h.w->resetStato();
            QCOMPARE(h.w->board.pollParam1, 0);
        }
    }

    void mugPopupClosedByTimerAnswersAsKey1()
    {
        Harness h;
        h.start();
        h.w->closeInit();
        h.w->openPopupMug();
        h.w->closePopupSt();
        QCOMPARE(h.w->board.pollParam1, 2);
        QVERIFY(h.w->timerResetStato->isActive());
    }

    void conditionPopupsFromStatus()
    {
        Harness h;
        h.start();
        h.w->closeInit();
        h.w->sale.dispensing = true;
        h.m.condition = 8;
        h.step();
        QCOMPARE(h.w->board.machineCondition, 8);
        QCOMPARE(h.w->popups.statusPopupKind, 14); // the mug popup
        h.w->sale.dispensing = false;
        h.m.condition = 12;
        h.steps(2);
        QCOMPARE(h.w->board.machineCondition, 12);
        h.m.condition = 0;
        h.steps(2);
        QCOMPARE(h.w->board.machineCondition, 0);
    }
};

VM_TEST_MAIN(TestDialogueWindow)
#include "tst_dialoguewindow.moc"
