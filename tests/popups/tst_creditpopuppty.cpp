// A sale the simulated control board refuses for want of credit, on a pseudo-terminal: the
// panel's insufficient-credit popup (page 44) opens every time. The panel opens it 2000 ms
// after the first status answer that reports the refusal, and only if the answer in hand then
// still reports it, so the board's refusal has to outlast that time at the fastest pace the
// panel polls (a board that answers at once) as at the line's own pace. A second refusal of the
// same drink while the board still reports the first opens the popup again.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "locations.h"
#include "mainwindow.h"
#include "serialzelvo.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 15000;
constexpr int kDrink = 4;   // CAFFÈ DOPPIO: 0.80 on the simulator's menu

struct Rig
{
    Rig()
    {
        machine.setCredit(0.20);
        machine.install(board.machine());
        started = board.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        // The board answers on the panel's thread and cannot while the pages are built; no
        // resend then, or its second answer would be read as the answer to the next request.
        sZelvo->setReplyTimeout(kWait);
    }
    // The customer has chosen the drink and confirmed it: the selection waits in the queue.
    void choose(int drink)
    {
        window->sale.selectedDrink = drink;
        window->sale.selectedButton = drink;
        window->link.pendingCommand = 21;
        window->link.commandPending = true;
    }
    int selections() const
    {
        int n = 0;
        for (const QString &r : machine.requestLog())
            n += r.startsWith(QLatin1String("0B01")) ? 1 : 0;
        return n;
    }

    SimMachine machine;
    BoardSim board;
    bool started = false;
    std::unique_ptr<MainWindow> window;
};
} // namespace

class TestCreditPopupPty : public QObject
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

    void refusedSaleShowsThePopup_data()
    {
        QTest::addColumn<bool>("paced");
        QTest::newRow("board answering at once") << false;
        QTest::newRow("board at the line's pace") << true;
    }
    void refusedSaleShowsThePopup()
    {
        QFETCH(bool, paced);
        Rig rig;
        QVERIFY(rig.started);
        MainWindow &w = *rig.window;
        w.config.creditPopupOn = true;
        w.config.payPopupEnabled = false;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone && w.pages.pagesBuilt, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(w.board.credit, 0.2, kWait);
        rig.board.setPacing(paced);
        QSignalSpy popupTimer(w.timerOpenPopupC, &QTimer::timeout);

        for (int refusal = 1; refusal <= 2; ++refusal) {
            rig.choose(kDrink);
            QTRY_COMPARE_WITH_TIMEOUT(rig.selections(), refusal, kWait);
            // The refusal reaches the panel, which arms its popup.
            QTRY_VERIFY_WITH_TIMEOUT(w.timerOpenPopupC->isActive(), kWait);
            QCOMPARE(w.timerOpenPopupC->interval(), 2000);
            const int pollsAtRefusal = rig.machine.statusPolls();
            QTRY_COMPARE_WITH_TIMEOUT(popupTimer.count(), refusal, kWait);
            qInfo("refusal %d: %d status polls while the popup's timer ran (the board keeps a refusal %d)",
                  refusal, rig.machine.statusPolls() - pollsAtRefusal, rig.machine.refusePolls);
            QVERIFY2(!w.ui->page_44->isHidden(), "the refusal was gone when the popup's timer ran out");
            QVERIFY(w.board.statusWord > 0);
            if (refusal == 1)
                QVERIFY(w.grab().save(TestEnvironment::artifactPath(
                    QStringLiteral("credit-popup-%1.png").arg(paced ? QStringLiteral("paced") : QStringLiteral("at-once")))));
            // The popup's display time, cut short through its own slot; the customer tries again.
            w.closePopup();
        }
        QCOMPARE(rig.machine.phase(), SimMachine::Phase::Idle);
        QCOMPARE(rig.machine.salesCompleted(), 0);
        QCOMPARE(qRound(w.board.credit * 100), 20);
    }
};

VM_TEST_MAIN(TestCreditPopupPty)
#include "tst_creditpopuppty.moc"
