/*
 * Tests the decision rules behind the machine's dialogue by filling plain state structs, calling a
 * rule and comparing the decision it returns, with no window or serial port involved. LinkRecovery
 * keeps its failure counts between calls, so its tests depend on the order of events. StatusFlow,
 * StatePopupRules and PageBuildStart are handed their state as arguments, and of these takeFields
 * and takePriceVersion write into BoardData. Status tests follow the path of an answer: its fields
 * are taken into the board data, changes are detected against earlier values, and the next request
 * number is chosen from the resulting flags. RecordMerge is tested on string lists and then on a
 * real file.
 */
#include "advertstate.h"
#include "boarddata.h"
#include "configstate.h"
#include "linkrecovery.h"
#include "linkstate.h"
#include "locations.h"
#include "pagebuildstart.h"
#include "pagestate.h"
#include "popupstate.h"
#include "recordmerge.h"
#include "salestate.h"
#include "startupstate.h"
#include "statepopuprules.h"
#include "statusanswer.h"
#include "statusflow.h"
#include "testenvironment.h"
#include "touchstate.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Action = LinkRecovery::Action;
// QtTest keeps the cells of a data table by metatype, so addColumn and QFETCH can carry these two
// enums once they are declared. The macro specialises a Qt template and therefore stands outside
// any namespace.
Q_DECLARE_METATYPE(LinkRecovery::Action)
Q_DECLARE_METATYPE(StatusFlow::Tech)

namespace {
// The state the machine-state popup rules read, as the window holds it: every struct at its
// start values, the pages built.
struct PopupScene
{
    // Tests change single fields here and then ask for a plan, so a case states only what differs
    // from the start values.
    BoardData board;
    PopupState popups;
    PageState pages;
    LinkState link;
    ConfigState config;
    SaleState sale;
    AdvertState advert;
    // Separate from advert.standbyActive: the slideshow can be running while its page is not
    // visible yet, and the rules answer differently in the two cases.
    bool standbyVisible = false;

    // Without built pages the plan changes nothing, whatever the other fields say, so every popup
    // case would come out empty. statePopupGuards clears the flag again to check just that.
    PopupScene() { pages.pagesBuilt = true; }
    // Worked out anew from the current fields at each call and stored nowhere. A test that wants
    // to see the effect of an applied plan has to write the new popup kind into popups itself.
    StatePopupPlan plan() const
    {
        return StatePopupRules::plan(board, popups, pages, link, config, sale, advert, standbyVisible);
    }
};
} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name without the ending, so the two must be renamed together, and the
// columns must match the QFETCH names and types.
class TestDialogueLogic : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, so no case
    // builds on files of an earlier one. recordMergeFile relies on it: its first check expects
    // exactly the two lines it has just merged. mkpath also creates missing parent directories.
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
    }

    // ---- end of the data chain ---------------------------------------------------------------
    // A chain run again before the pages exist (new price-table version) neither pushes the
    // armed page building back nor adds the start-up line again.
    void answer11_data()
    {
        QTest::addColumn<bool>("pagesBuilt");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<bool>("loadLine");
        QTest::addColumn<bool>("arm");
        QTest::addColumn<bool>("settle");
        QTest::newRow("first end of chain") << false << false << true << true << true;
        // Armed already, so neither the load line nor the arming is repeated, but the price change
        // is still settled. Only built pages turn all three off.
        QTest::newRow("chain again while armed") << false << true << false << false << true;
        QTest::newRow("pages built") << true << false << false << false << false;
    }
    void answer11()
    {
        QFETCH(bool, pagesBuilt);
        QFETCH(bool, armed);
        QFETCH(bool, loadLine);
        QFETCH(bool, arm);
        QFETCH(bool, settle);
        PageState pages;
        pages.pagesBuilt = pagesBuilt;
        const PageBuildStart::Decision d = PageBuildStart::onAnswer11(pages, armed);
        QCOMPARE(d.appendLoadLine, loadLine);
        QCOMPARE(d.armBuild, arm);
        QCOMPARE(d.settlePriceChange, settle);
        QCOMPARE(d.pagesExist, pagesBuilt);
    }

    // ---- failure counting -------------------------------------------------------------------
    void identityPhaseCountsToSix()
    {
        LinkRecovery r;
        int added = 0;
        // Eight events against a limit of six: the count stops at 6 instead of running on to 8,
        // and the serial error is asked for once in the whole run, not at each event past the
        // limit.
        for (int i = 0; i < 8; ++i)
            added += r.identityEvent().addSerialError ? 1 : 0;
        QCOMPARE(added, 1);
        QCOMPARE(r.linkFailures, 6);
        r.resetCom();
        QCOMPARE(r.linkFailures, 0);
    }

    void identityErrorMovesOn()
    {
        LinkRecovery r;
        // In contrast to identityEvent, which counts, a single error answer on a fresh object is
        // enough to leave the port and report the serial error.
        const auto d = r.identityError();
        QCOMPARE(d.action, Action::NextPort);
        QVERIFY(d.addSerialError);
    }

    // Five "ERR" in a row before request 1 was answered: reopen at the third, move at the
    // fifth; on the move only the probe goes out and the chain resumes with request 1.
    void chainFailures_data()
    {
        QTest::addColumn<bool>("availReceived");
        QTest::addColumn<int>("request");
        QTest::newRow("before availability") << false << 1;
        // Once availability has been received, the chain stands at the prices, so request 5 is the
        // one repeated, and also the one resumed after a move.
        QTest::newRow("before prices") << true << 5;
    }
    void chainFailures()
    {
        QFETCH(bool, availReceived);
        QFETCH(int, request);
        LinkRecovery r;
        // An identified board whose prices are not received yet is still in the start-up chain,
        // which is why each decision below must have normalOperation false.
        r.boardIdentified = true;
        r.availReceived = availReceived;
        // Indexed by error number less one: errors 1, 2 and 4 repeat the request, error 3 reopens
        // the port, error 5 gives it up. The reopen does not restart the count, otherwise the
        // fifth error would be only the second and would resend.
        const Action expected[] = {Action::Resend, Action::Resend, Action::ReopenSamePort, Action::Resend,
                                   Action::NextPort};
        for (int i = 0; i < 5; ++i) {
            const auto d = r.identifiedError(true);
            QCOMPARE(d.action, expected[i]);
            QVERIFY(!d.normalOperation);
            if (d.action == Action::NextPort) {
                QCOMPARE(d.resendRequest, -1); // only the probe on the new port
                QVERIFY(d.addSerialError);
            } else {
                QCOMPARE(d.resendRequest, request);
            }
        }
        // Moving on clears the count, so the new port gets its full five tries. The interrupted
        // request is handed out once by afterProbe; the second call finds nothing to resume and
        // falls back to 47, the request of normal operation.
        QCOMPARE(r.linkFailures, 0);
        QCOMPARE(r.afterProbe(), request);
        QCOMPARE(r.afterProbe(), 47);
    }

    void chainFailuresLeftAtSix()
    {
        LinkRecovery r;
        r.boardIdentified = true;
        // Six is where the identity phase can leave the count. Starting beyond both steps, the
        // third and the fifth error, the count meets neither again, so four further errors all
        // resend request 1 without a reopen or a move.
        r.linkFailures = 6;
        for (int i = 0; i < 4; ++i) {
            const auto d = r.identifiedError(true);
            QCOMPARE(d.action, Action::Resend);
            QCOMPARE(d.resendRequest, 1);
        }
    }

    void normalFailures_data()
    {
        QTest::addColumn<bool>("portsSame");
        QTest::addColumn<Action>("first");
        QTest::newRow("same ports: probe") << true << Action::Probe;
        QTest::newRow("ports changed: relist") << false << Action::Relist;
    }
    void normalFailures()
    {
        QFETCH(bool, portsSame);
        QFETCH(Action, first);
        LinkRecovery r;
        // All three flags together mean the chain is finished. From here the decisions carry
        // normalOperation true and follow a shorter ladder than the chain's.
        r.boardIdentified = r.availReceived = r.pricesReceived = true;
        for (int i = 0; i < 3; ++i) {
            // portsSame is the caller's finding on whether the port list is unchanged. It selects
            // between probing and relisting for the first three errors but has no influence on the
            // fourth, which moves to the next port either way.
            const auto d = r.identifiedError(portsSame);
            QCOMPARE(d.action, first);
            QVERIFY(d.normalOperation);
        }
        QCOMPARE(r.identifiedError(portsSame).action, Action::NextPort);
        QCOMPARE(r.linkFailures, 0);
        // No chain request was interrupted, so the first afterProbe already returns 47, unlike in
        // chainFailures, where the pending request comes first.
        QCOMPARE(r.afterProbe(), 47);
    }

    void tornAnswersBecomeFailure()
    {
        LinkRecovery r;
        // True means the torn answer is tolerated. The third in a row returns false and also
        // restarts the count, so the fourth is tolerated like a first one; a good answer in
        // between clears the count too.
        QVERIFY(r.tornAnswer());
        QVERIFY(r.tornAnswer());
        QVERIFY(!r.tornAnswer()); // the third: treat as no answer at all
        QVERIFY(r.tornAnswer());  // counting starts again
        r.goodAnswer();
        QCOMPARE(r.tornAnswers, 0);
    }

    // ---- technician modes -------------------------------------------------------------------
    void techModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("prev");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<StatusFlow::Tech>("tech");
        using T = StatusFlow::Tech;
        QTest::newRow("normal") << 0 << 0 << 0 << false << false << T::None;
        QTest::newRow("enter programming") << 3 << 0 << 0 << false << false << T::OpenSettings;
        QTest::newRow("enter 255") << 255 << 0 << 0 << false << false << T::OpenSettings;
        // A pending command takes precedence over opening the menu: mode 3 coming from mode 0
        // would give OpenSettings, but with commandPending set it gives SendPending.
        QTest::newRow("programming with pending") << 3 << 0 << 0 << false << true << T::SendPending;
        // An unchanged mode is not simply ignored. 3 after 3 and 1 after 1 both ask to leave the
        // menu, while 0 after 0 does nothing.
        QTest::newRow("still programming: leave") << 3 << 3 << 0 << false << false << T::LeaveMenu;
        QTest::newRow("programming while dispensing") << 3 << 0 << 0 << true << false << T::None;
        QTest::newRow("enter maintenance") << 1 << 0 << 0 << false << false << T::OpenMaintenance;
        // Flag 0x0800 suppresses the maintenance menu in both directions: mode 1 does not open it
        // here, and the return from 1 to 0 further down does not ask to leave it.
        QTest::newRow("maintenance, 0x0800") << 1 << 0 << 0x0800 << false << false << T::None;
        QTest::newRow("maintenance stays") << 1 << 1 << 0 << false << false << T::LeaveMenu;
        QTest::newRow("back to normal") << 0 << 3 << 0 << false << false << T::LeaveMenu;
        QTest::newRow("back from maintenance") << 0 << 1 << 0 << false << false << T::LeaveMenu;
        QTest::newRow("back, 0x0800") << 0 << 1 << 0x0800 << false << false << T::None;
        QTest::newRow("back while dispensing") << 0 << 1 << 0 << true << false << T::None;
        // A previous mode of -1 matches no real mode, so the answer is evaluated as if newly
        // arrived. Mode 0 then has no menu to leave and gives None, although 0 after 3 gives
        // LeaveMenu; mode 5 opens the settings like 3 and 255.
        QTest::newRow("forced evaluation") << 0 << -1 << 0 << false << false << T::None;
        QTest::newRow("forced programming") << 5 << -1 << 0 << false << false << T::OpenSettings;
    }
    void techModes()
    {
        QFETCH(int, mode);
        QFETCH(int, prev);
        QFETCH(int, flags);
        QFETCH(bool, busy);
        QFETCH(bool, pending);
        QFETCH(StatusFlow::Tech, tech);
        StatusAnswer answer;
        answer.machineMode = mode;
        answer.flags = flags;
        BoardData board;
        board.prevMachineMode = prev;
        SaleState sale;
        sale.dispensing = busy;
        LinkState link;
        link.commandPending = pending;
        // Start-up finished and pages built, so that neither of these conditions can hide the
        // effect of mode, flags or pending command. They are varied in techMenusBeforeStartupEnds.
        StartupState startup;
        startup.initDone = true;
        PageState pages;
        pages.pagesBuilt = true;
        QCOMPARE(StatusFlow::techMode(answer, board, sale, link, startup, pages), tech);
        // A product dispensed by code holds the menus back as a drink does.
        if (busy) {
            // Clearing the first flag before setting the second makes sure that dispensing2 alone
            // is enough to give None.
            sale.dispensing = false;
            sale.dispensing2 = true;
            QCOMPARE(StatusFlow::techMode(answer, board, sale, link, startup, pages), tech);
        }
    }

    // Before start-up ends no programming menu opens; before the pages exist the maintenance
    // menu does not either.
    void techMenusBeforeStartupEnds_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("initDone");
        QTest::addColumn<bool>("pagesBuilt");
        QTest::addColumn<StatusFlow::Tech>("tech");
        using T = StatusFlow::Tech;
        QTest::newRow("programming, start-up running") << 3 << false << true << T::None;
        // The two menus wait for different things: programming needs initDone but no pages,
        // maintenance needs the pages but not initDone. Swapping the conditions would fail all
        // four rows.
        QTest::newRow("programming, no pages yet") << 3 << true << false << T::OpenSettings;
        QTest::newRow("maintenance, no pages yet") << 1 << true << false << T::None;
        QTest::newRow("maintenance, start-up running") << 1 << false << true << T::OpenMaintenance;
    }
    void techMenusBeforeStartupEnds()
    {
        QFETCH(int, mode);
        QFETCH(bool, initDone);
        QFETCH(bool, pagesBuilt);
        QFETCH(StatusFlow::Tech, tech);
        StatusAnswer answer;
        answer.machineMode = mode;
        StartupState startup;
        startup.initDone = initDone;
        PageState pages;
        pages.pagesBuilt = pagesBuilt;
        QCOMPARE(StatusFlow::techMode(answer, BoardData(), SaleState(), LinkState(), startup, pages), tech);
    }

    void nextRequest_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("request");
        // bits: 1 standbyLeft, 2 availRequested, 4 dispensing, 8 techMenuOpen, 16 pricesChanged,
        // 32 logAcqPending, 64 touchLock, 128 dispensing2
        QTest::newRow("common case") << 0 << 4;
        // Leaving standby outranks new prices: bits 17 set both flags, and request 1 must win over
        // 5.
        QTest::newRow("standby left") << (1 | 16) << 1;
        QTest::newRow("new prices") << 16 << 5;
        QTest::newRow("log due") << 32 << 52;
        QTest::newRow("prices before log") << (16 | 32) << 5;
        QTest::newRow("availability due") << 2 << 1;
        QTest::newRow("availability due, press in hand") << (2 | 64) << 4;
        QTest::newRow("availability waits while dispensing") << (2 | 4) << 4;
        // Bits 42 set availability, tech menu and log. The open menu only holds availability back,
        // it does not stop the dialogue, so the choice falls through to the log request 52. With
        // no other request due, a held-back availability ends at the common request 4.
        QTest::newRow("availability waits in tech menu") << (2 | 8 | 32) << 52;
        QTest::newRow("availability waits while a product drops") << (2 | 128 | 16) << 5;
    }
    void nextRequest()
    {
        QFETCH(int, bits);
        QFETCH(int, request);
        AdvertState advert;
        // Each masked value is an int that becomes a bool on assignment, so any non-zero result
        // counts as true: bits & 64 gives 64, which sets touchLock.
        advert.standbyLeft = bits & 1;
        BoardData board;
        board.availRequested = bits & 2;
        board.techMenuOpen = bits & 8;
        board.pricesChanged = bits & 16;
        board.logAcqPending = bits & 32;
        SaleState sale;
        sale.dispensing = bits & 4;
        sale.dispensing2 = bits & 128;
        TouchState touch;
        touch.touchLock = bits & 64;
        QCOMPARE(StatusFlow::nextRequest(board, sale, advert, touch), request);
    }

    // ---- status fields ------------------------------------------------------------------------
    void takeFields()
    {
        StatusAnswer answer;
        answer.machineMode = 1;
        answer.decimals = 2;
        answer.drink = 83;
        answer.availCounter = 7;
        answer.language = 3;
        answer.flags = StatusAnswer::FlagDispensing;
        BoardData board;
        // Set to values other than those in the answer, 1 against 3 and no flags against
        // FlagDispensing, so a takeFields that copied them would be noticed.
        board.currentLanguage = 1;
        board.statusFlags1112 = 0;
        StatusFlow::takeFields(answer, board);
        QCOMPARE(board.statusByte0, 1);
        QCOMPARE(board.priceDecimals, 2);
        QCOMPARE(board.statusByte10, 83);
        QCOMPARE(board.statusByte13, 7);
        // The language and the flags are the window's to compare before it takes them.
        QCOMPARE(board.currentLanguage, 1);
        QCOMPARE(board.statusFlags1112, 0);
    }

    // Prices drawn before the first status answer show none; a later answer moves the
    // decimals only when it brings others.
    void decimalsMoved_data()
    {
        QTest::addColumn<bool>("reported");
        QTest::addColumn<int>("drawnWith");
        QTest::addColumn<int>("answered");
        QTest::addColumn<bool>("moved");
        QTest::newRow("first answer, 2") << false << 0 << 2 << true;
        // Zero decimals against zero drawn still count as moved, because decimalsReported is
        // false: until a first answer, the board's value is not a reported one and the drawn
        // prices need redoing.
        QTest::newRow("first answer, 0") << false << 0 << 0 << true;
        QTest::newRow("same again") << true << 2 << 2 << false;
        QTest::newRow("other decimals") << true << 2 << 1 << true;
    }
    void decimalsMoved()
    {
        QFETCH(bool, reported);
        QFETCH(int, drawnWith);
        QFETCH(int, answered);
        QFETCH(bool, moved);
        BoardData board;
        board.decimalsReported = reported;
        board.priceDecimals = drawnWith;
        StatusAnswer answer;
        answer.decimals = answered;
        // The question has to be put before takeFields. That call stores the answered decimals and
        // marks them as reported, after which the same answer no longer differs, as the last check
        // shows.
        QCOMPARE(StatusFlow::decimalsMoved(answer, board), moved);
        StatusFlow::takeFields(answer, board);
        QVERIFY(board.decimalsReported);
        QVERIFY(!StatusFlow::decimalsMoved(answer, board));
    }

    void availabilityMoved_data()
    {
        QTest::addColumn<bool>("received");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<bool>("dispensing2");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("moved");
        // QtTest checks the type of each streamed cell against its column, so the flag constants
        // enter the table as plain ints, here and in the cast further down.
        const int spiral = StatusAnswer::FlagSpiral;
        const int drink = StatusAnswer::FlagDispensing;
        QTest::newRow("counter moved") << true << 6 << 0 << false << false << false << true;
        QTest::newRow("counter still") << true << 5 << 0 << false << false << false << false;
        QTest::newRow("availability not received yet") << false << 6 << 0 << false << false << false << false;
        QTest::newRow("drink coming out") << true << 6 << drink << false << false << false << false;
        QTest::newRow("spiral turning") << true << 6 << spiral << false << false << false << false;
        QTest::newRow("sale dispensing") << true << 6 << 0 << true << false << false << false;
        QTest::newRow("product dispensing") << true << 6 << 0 << false << true << false << false;
        QTest::newRow("check already running") << true << 6 << 0 << false << false << true << false;
        QTest::newRow("other flags do not hold it") << true << 6 << int(StatusAnswer::FlagPopupDue) << false << false
                                                    << false << true;
    }
    void availabilityMoved()
    {
        QFETCH(bool, received);
        QFETCH(int, counter);
        QFETCH(int, flags);
        QFETCH(bool, dispensing);
        QFETCH(bool, dispensing2);
        QFETCH(bool, checked);
        QFETCH(bool, moved);
        StatusAnswer answer;
        answer.availCounter = counter;
        answer.flags = flags;
        BoardData board;
        board.availReceived = received;
        // The reference for the comparison: counter 6 has moved, counter 5 has not. Even a moved
        // counter is reported only when availability was received before, nothing is being
        // dispensed and no check is already running.
        board.statusByte13Prev = 5;
        board.availChecked = checked;
        SaleState sale;
        sale.dispensing = dispensing;
        sale.dispensing2 = dispensing2;
        // Called first because it brings the answer's counter into the board data. It leaves the
        // board's flags alone, so the dispensing and spiral bits that hold the result back have to
        // come from the answer itself.
        StatusFlow::takeFields(answer, board);
        QCOMPARE(StatusFlow::availabilityMoved(answer, board, sale), moved);
    }

    void priceVersion_data()
    {
        QTest::addColumn<bool>("pricesReceived");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("versionAfter");
        // The board data starts at version 3, prices not changed.
        QTest::newRow("before the prices: taken") << false << 9 << false << 9;
        QTest::newRow("same version") << true << 3 << false << 3;
        QTest::newRow("new version") << true << 4 << true << 4;
        QTest::newRow("version back to 0") << true << 0 << true << 0;
    }
    void priceVersion()
    {
        QFETCH(bool, pricesReceived);
        QFETCH(int, version);
        QFETCH(bool, changed);
        QFETCH(int, versionAfter);
        StatusAnswer answer;
        answer.priceVersion = version;
        BoardData board;
        board.pricesReceived = pricesReceived;
        board.priceVersion = 3;
        // The result and board.pricesChanged must agree. The flag stays set in the board data,
        // where nextRequest turns it into request 5.
        QCOMPARE(StatusFlow::takePriceVersion(answer, board), changed);
        QCOMPARE(board.priceVersion, versionAfter);
        QCOMPARE(board.pricesChanged, changed);
    }

    // ---- machine-state popups ---------------------------------------------------------------
    void statePopups_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("kindBefore");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("standby");
        QTest::addColumn<bool>("page69");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("home");
        QTest::addColumn<int>("finish"); // 0 return, 1 dim unless standby, 2 dim
        // In the expected columns, kind -1 means no new popup and page 0 no page to show. A rule
        // needs its option bit as well as its state bit: option 0x0200 with word 1 gives kind 12
        // on page 67, and the next row drops only the option and gets nothing.
        QTest::newRow("rule 1") << 0x0200 << 1 << 0 << 0 << 0 << 0 << false << false << false << 12 << 67 << true << 1;
        QTest::newRow("rule 1 needs O1 bit 2") << 0x0000 << 1 << 0 << 0 << 0 << 0 << false << false << false << -1 << 0 << false << 1;
        QTest::newRow("rule 2") << 0x0002 << 2 << 0 << 0 << 0 << 0 << false << false << false << 2 << 67 << true << 1;
        QTest::newRow("rule 2 on standby") << 0x0002 << 2 << 0 << 0 << 0 << 0 << false << true << false << -1 << 0 << false << 1;
        QTest::newRow("rule 3") << 0x0008 << 16 << 0 << 0 << 0 << 0 << false << false << false << 3 << 67 << true << 1;
        // Kind 3 is already on screen, so neither rule 3 nor the value 150 replaces it and the
        // plan only dims. With no popup up, byte 32 and value 150 open page 69 as kind 4, as in
        // the next row.
        QTest::newRow("rule 3 shown, B 32 -> S 150") << 0x0008 << 16 << 32 << 150 << 0 << 3 << true << false << false << -1 << 0 << false << 2;
        QTest::newRow("S value 150 opens 69") << 0x0008 << 0 << 32 << 150 << 0 << 0 << false << false << false << 4 << 69 << false << 1;
        // This row and the next differ only in the page on screen. With kind 4 up, value 50 moves
        // on to kind 5 when page 69 is showing; on another page the popup stays as it is and the
        // plan just dims.
        QTest::newRow("S value 50 on page 69") << 0x0008 << 0 << 32 << 50 << 0 << 4 << true << false << true << 5 << 67 << true << 1;
        QTest::newRow("S value 50 elsewhere, kind set") << 0x0008 << 0 << 32 << 50 << 0 << 4 << true << false << false << -1 << 0 << false << 2;
        // Options 0x0018 enable both the value rule (0x0008) and rule 5 (0x0010). Value 0 opens
        // nothing by itself, so evaluation goes on and word 8 yields kind 6.
        QTest::newRow("S value 0 -> rule 5") << 0x0018 << 8 << 32 << 0 << 0 << 0 << false << false << false << 6 << 67 << true << 1;
        QTest::newRow("rule 5") << 0x0010 << 8 << 0 << 0 << 0 << 0 << false << false << false << 6 << 67 << true << 1;
        QTest::newRow("rule 6") << 0x0001 << 0 << 0 << 0 << 4 << 0 << false << false << false << 1 << 67 << true << 1;
        // A visible standby page makes rule 6 end with finish 0, whereas rule 2 on standby merely
        // fails to match and ends with finish 1.
        QTest::newRow("rule 6 on standby returns") << 0x0001 << 0 << 0 << 0 << 4 << 0 << false << true << false << -1 << 0 << false << 0;
        QTest::newRow("rule 6 shown dims") << 0x0001 << 0 << 0 << 0 << 4 << 1 << true << false << false << -1 << 0 << false << 2;
        QTest::newRow("nothing: C") << 0x0000 << 0 << 0 << 0 << 0 << 0 << false << false << false << -1 << 0 << false << 1;
    }
    void statePopups()
    {
        QFETCH(int, options);
        QFETCH(int, word);
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(int, flags);
        QFETCH(int, kindBefore);
        QFETCH(bool, shown);
        QFETCH(bool, standby);
        QFETCH(bool, page69);
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(bool, home);
        QFETCH(int, finish);
        PopupScene scene;
        scene.config.machineOptions = options;
        scene.board.machineStateWord = word;
        scene.board.machineStateByte = byte;
        scene.board.statusWord3738 = value;
        scene.board.statusFlags1112 = flags;
        scene.popups.statusPopupKind = kindBefore;
        scene.popups.statusPopupShown = shown;
        scene.standbyVisible = standby;
        // Page 1 stands for any page other than 69; the rules tested here distinguish just these
        // two cases.
        scene.pages.currentPage = page69 ? 69 : 1;
        const StatePopupPlan p = scene.plan();
        QCOMPARE(p.kind, kind);
        QCOMPARE(p.showPage, page);
        QCOMPARE(p.backHome, home);
        // The table holds the enumerator's number, so reordering StatePopupPlan::Finish would
        // change what the rows mean.
        QCOMPARE(int(p.finish), finish);
    }

    void statePopupGuards()
    {
        PopupScene scene;
        scene.pages.pagesBuilt = false;
        // Option 0x0100 goes with the serial error popup. Word 1 would suit rule 1, but its option
        // 0x0200 is absent, so the kind 11 below can only come from serialError.
        scene.config.machineOptions = 0x0100;
        scene.board.machineStateWord = 1;
        QVERIFY(scene.plan().changesNothing()); // no pages yet
        scene.pages.pagesBuilt = true;
        scene.link.serialError = true;
        StatePopupPlan p = scene.plan();
        QCOMPARE(p.kind, 11);
        QCOMPARE(p.showPage, 67);
        // The plan does not record the kind, so the test does it in the caller's place. Without
        // this step the still present serial error would produce the same popup at every
        // evaluation.
        scene.popups.statusPopupKind = 11;
        QVERIFY(scene.plan().changesNothing()); // not redrawn while kind stays 11
        scene.link.serialError = false;
        // Option 0x0200 and word 1 open kind 12 in the "rule 1" row above. With the port lent, and
        // kind 11 still recorded, the plan must stay empty.
        scene.link.portLent = true;
        scene.config.machineOptions = 0x0200;
        QVERIFY(scene.plan().changesNothing());
    }

    // The popup value between 1 and 100 brings the home page back first, in the accessible
    // layout when that is the machine's default, except in the direct-selection layout.
    void statePopupLayout_data()
    {
        QTest::addColumn<bool>("directSel");
        QTest::addColumn<bool>("accessibleDefault");
        QTest::addColumn<bool>("setAccessible");
        QTest::newRow("normal default") << false << false << false;
        QTest::newRow("accessible default") << false << true << true;
        QTest::newRow("accessible default, direct selection") << true << true << false;
    }
    void statePopupLayout()
    {
        QFETCH(bool, directSel);
        QFETCH(bool, accessibleDefault);
        QFETCH(bool, setAccessible);
        PopupScene scene;
        scene.config.machineOptions = 0x0008;
        scene.config.accessibleDefault = accessibleDefault;
        scene.sale.directSelMode = directSel;
        scene.board.machineStateByte = 32;
        // Any value from 1 to 100 would do. No popup has been recorded in this scene, so kind 5 is
        // reached without page 69 having been set as the current page, and the plan asks to hide
        // that page all the same.
        scene.board.statusWord3738 = 50;
        const StatePopupPlan p = scene.plan();
        QCOMPARE(p.kind, 5);
        QVERIFY(p.stopChangeStandby);
        QVERIFY(p.hidePage69);
        QCOMPARE(p.setAccessibleMode, setAccessible);
    }

    // The popup-due flag while the standby slideshow runs (its page not visible yet) only
    // dims the advert.
    void statePopupDuringSlideshow()
    {
        PopupScene scene;
        scene.config.machineOptions = 0x0001;
        scene.board.statusFlags1112 = StatusAnswer::FlagPopupDue;
        // standbyVisible stays false, so this is neither the visible standby case, which returns,
        // nor the normal case, which would open kind 1 on page 67.
        scene.advert.standbyActive = true;
        const StatePopupPlan p = scene.plan();
        QCOMPARE(p.kind, -1);
        QCOMPARE(p.showPage, 0);
        QCOMPARE(p.finish, StatePopupPlan::Finish::Dim);
    }

    // ---- sanitising and washing records -----------------------------------------------------
    void recordMerge_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("board");
        QTest::addColumn<QStringList>("result");
        // The board lists its records newest first, the file keeps them oldest first. The merge
        // looks up the file's last line in the board list and appends what is newer in reverse:
        // "r3" is found at index 3, so r2, r1, r0 follow. If the line is not found, or the file is
        // empty, the whole list is appended.
        const QStringList board{"r0", "r1", "r2", "r3", "r4"};
        QTest::newRow("last line is record 3") << QStringList{"x", "r3"} << board
                                               << QStringList{"x", "r3", "r2", "r1", "r0"};
        QTest::newRow("last line is the newest") << QStringList{"x", "r0"} << board << QStringList{"x", "r0"};
        QTest::newRow("no overlap") << QStringList{"old"} << board
                                    << QStringList{"old", "r4", "r3", "r2", "r1", "r0"};
        QTest::newRow("new file") << QStringList{} << board << QStringList{"r4", "r3", "r2", "r1", "r0"};
        QTest::newRow("case matters") << QStringList{"R0"} << QStringList{"r0"} << QStringList{"R0", "r0"};
    }
    void recordMerge()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, board);
        QFETCH(QStringList, result);
        QCOMPARE(RecordMerge::merge(file, board), result);
    }

    void recordMergeLimit()
    {
        QStringList file;
        for (int i = 0; i < 990; ++i)
            file << QStringLiteral("old %1").arg(i);
        QStringList board;
        for (int i = 0; i < 20; ++i)
            board << QStringLiteral("new %1").arg(i);
        // 990 old and 20 new lines make 1010, ten above the limit of 1000. The oldest go first, so
        // "old 0" to "old 9" are dropped and "new 0", the newest record, stays last.
        const QStringList merged = RecordMerge::merge(file, board);
        QCOMPARE(merged.size(), 1000);
        QCOMPARE(merged.first(), QStringLiteral("old 10"));
        QCOMPARE(merged.last(), QStringLiteral("new 0"));
        // A new file takes everything, however many.
        QStringList many;
        for (int i = 0; i < 1500; ++i)
            many << QString::number(i);
        QCOMPARE(RecordMerge::merge({}, many).size(), 1500);
    }

    void recordMergeFile()
    {
        const QString path = Locations::path("/home/pc/ZELVO/LOG/Sanificazione.csv");
        // The file does not exist yet, and the merge must create it and still report success.
        // Lines are written oldest first, each ended by a newline, including the last.
        QVERIFY(RecordMerge::mergeIntoFile(path, {"05/03/23 14:07", "04/03/23 09:00"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("04/03/23 09:00\n05/03/23 14:07\n"));
        // Closed before the next merge, because open() fails on a QFile that is already open and
        // the second check has to read the rewritten contents.
        f.close();
        // The file's last line is the second entry of this list, so only the first entry is new.
        // The other two must not appear twice.
        QVERIFY(RecordMerge::mergeIntoFile(path, {"06/03/23 10:00", "05/03/23 14:07", "04/03/23 09:00"}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("04/03/23 09:00\n05/03/23 14:07\n06/03/23 10:00\n"));
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output is included at the end, where the class is
// already fully defined.
VM_TEST_MAIN(TestDialogueLogic)
#include "tst_dialoguelogic.moc"
