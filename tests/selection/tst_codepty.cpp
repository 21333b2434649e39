// A selection code typed by synthetic presses on the home keypad reaches the simulated board on
// a pseudo-terminal as request 22 with the code's character codes, and the board's answer
// starts the snack sale (page 36); a code the board does not know is refused on its display
// and nothing is dispensed.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "itemform.h"
#include "mainwindow.h"
#include "pageframe.h"
#include "simmachine.h"
#include "testenvironment.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 15000;
const char kCodeKeys[] = "A12345B67890";   // the home keypad, from its first code key

struct Rig
{
    Rig()
    {
        machine.optionsByte7 = 0x06;   // spiral groups A and B
        machine.dispenseSteps = 40;    // long enough to see the sale under way
        machine.setCredit(5.0);        // the board charges a code its spiral's price
        machine.install(board.machine());
        started = board.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
    }
    int requestsStartingWith(const QString &prefix) const
    {
        int n = 0;
        for (const QString &r : machine.requestLog())
            n += r.startsWith(prefix) ? 1 : 0;
        return n;
    }
    // A finger on the home keypad key of `c`, once the panel takes presses again.
    bool type(QChar c)
    {
        const PageFrame::HomeItems *home = PageFrame::homeItems(window->pages.currentPage);
        const int at = QString::fromLatin1(kCodeKeys).indexOf(c);
        if (!home || at < 0)
            return false;
        ItemForm *key = window->pageItem(home->firstCodeKey + at);
        if (!key)
            return false;
        window->resetTocco();
        QTest::mouseClick(key->itemButton, Qt::LeftButton);
        return true;
    }

    SimMachine machine;
    BoardSim board;
    bool started = false;
    std::unique_ptr<MainWindow> window;
};
} // namespace

class TestCodePty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    void typedCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("known");
        QTest::newRow("A12") << "A12" << "0B02413132" << true;
        QTest::newRow("unknown A99") << "A99" << "0B02413939" << false;
    }
    void typedCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, request);
        QFETCH(bool, known);
        Rig rig;
        // The refusal stays on the board's display until the panel has let the code go.
        rig.machine.refusePolls = 100000;
        QVERIFY(rig.started);
        MainWindow &w = *rig.window;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(w.board.optionB1 && w.board.optionB2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(PageFrame::homeItems(w.pages.currentPage), kWait);

        rig.machine.clearRequestLog();
        for (const QChar c : code)
            QVERIFY(rig.type(c));
        QCOMPARE(w.sale.snackCode, code);
        QTRY_COMPARE_WITH_TIMEOUT(rig.requestsStartingWith(request), 1, kWait);
        QCOMPARE(rig.machine.lastCode(), code);
        if (known) {
            // The board dispenses from the spiral: the panel shows the snack being released.
            QTRY_VERIFY_WITH_TIMEOUT(w.sale.dispensing2, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(w.pages.currentPage, 36, kWait);
            QCOMPARE(rig.machine.codeRefusals(), 0);
            QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("code-sale-started.png"))));
        } else {
            QCOMPARE(rig.machine.codeRefusals(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(w.board.displayLine2.contains(QLatin1String("INVALID CODE")), kWait);
            QVERIFY(!w.sale.dispensing2);
            QCOMPARE(rig.machine.phase(), SimMachine::Phase::Idle);
        }
    }
};

VM_TEST_MAIN(TestCodePty)
#include "tst_codepty.moc"
