// The phone link on the real main window against the simulated board on a pseudo-terminal:
// the adapter comes up, the phone simulator connects through the development transport,
// moves the pointer, taps a family key of the home page and types a selection code that
// reaches the board as request 22.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "homepageactions.h"
#include "itemform.h"
#include "localphoneserver.h"
#include "locations.h"
#include "mainwindow.h"
#include "phonesimclient.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "widgetstacking.h"

#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 15000;
const QByteArray kOneDevice = "Devices:\n\thci0\t00:1A:7D:DA:71:13\n";

struct Rig
{
    Rig()
    {
        machine.optionsByte7 = 0x02;  // the board allows codes beginning with "A"
        machine.install(board.machine());
        started = board.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        // The panel's screen: the view fills it from the top-left corner, so screen and view
        // coordinates agree (the offscreen screen is smaller, and there the view would show
        // the pages scaled down).
        window->screenView->setWindowState(Qt::WindowNoState);
        window->screenView->setGeometry(0, 0, 1080, 1920);
        // The development transport in place of the radio.
        socket = TestEnvironment::current().root() + QStringLiteral("/phone.sock");
        MainWindow *w = window.get();
        const QString name = socket;
        w->phone.makeTransports = [w, name] {
            const PhoneTransports made{new LocalPhoneServer(name, w),
                                       new LocalPhoneServer(name + QStringLiteral("-le"), w)};
            w->wirePhoneTransports(made);
            return made;
        };
    }
    int requestsStartingWith(const QString &prefix) const
    {
        int n = 0;
        for (const QString &r : machine.requestLog())
            n += r.startsWith(prefix) ? 1 : 0;
        return n;
    }
    // Family key 1 of the home page on screen (action 1 of that page).
    ItemForm *familyKey() const
    {
        const QString page = QStringLiteral("page_%1").arg(window->pages.currentPage);
        for (ItemForm *item : *window->pages.pageItems) {
            if (item && item->getNpul() == 1 && item->parentWidget()
                && item->parentWidget()->objectName() == page && !item->itemButton->isHidden())
                return item;
        }
        return nullptr;
    }

    SimMachine machine;
    BoardSim board;
    bool started = false;
    std::unique_ptr<MainWindow> window;
    QString socket;
};

QString save(QWidget *w, const QString &name)
{
    const QString path = TestEnvironment::artifactPath(name);
    return w->grab().save(path) ? path : QString();
}
} // namespace

class TestPhonePanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    void phoneDrivesThePanel()
    {
        Rig rig;
        QVERIFY(rig.started);
        MainWindow &w = *rig.window;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(w.board.optionB1, kWait);
        // The board's name answer armed the start of the phone link (on a slow machine its
        // first run may already have found no adapter and be waiting a minute).
        QVERIFY(w.timerStartBT->isActive());
        w.timerStartBT->stop();

        // No adapter: no transports, another look a minute later.
        FakeCommandRunner &runner = TestEnvironment::current().runner();
        runner.setOutput(QStringLiteral("hcitool dev"), "Devices:\n");
        w.startBT();
        QVERIFY(!w.phone.btServer);
        QVERIFY(w.timerStartBT->isActive());
        QCOMPARE(w.timerStartBT->interval(), 60000);
        QVERIFY(lBtIcon->isHidden());

        // The adapter appears: the services start and the icon shows.
        runner.setOutput(QStringLiteral("hcitool dev"), kOneDevice);
        w.startBT();
        QVERIFY(w.phone.btServer && w.phone.btBleServer);
        QVERIFY(!w.timerStartBT->isActive());
        QVERIFY(w.timerCheckBtS->isActive());
        QCOMPARE(w.timerCheckBtS->interval(), 60000);
        QVERIFY(!lBtIcon->isHidden());
        PhoneTransport *classic = w.phone.btServer;
        w.startBT();  // a second start keeps the transports
        QCOMPARE(w.phone.btServer, classic);

        // A phone connects: the pointer shows where the cursor was put.
        PhoneSimClient phone;
        QVERIFY2(phone.connectTo(rig.socket), qPrintable(phone.errorString()));
        QTRY_VERIFY(w.phone.phoneConnected);
        QVERIFY(!w.phone.bleClient);
        QVERIFY(!lMouse->isHidden());
        QCOMPARE(lMouse->pos(), QPoint(500, 500));

        // The pointer moves onto family key 1 of the home page.
        ItemForm *family = rig.familyKey();
        QVERIFY(family);
        const QPoint target = family->itemButton->mapTo(&w, family->itemButton->rect().center());
        QSignalSpy pressed(family->itemButton, &QPushButton::pressed);
        QSignalSpy states(&phone, &PhoneSimClient::stateReceived);
        phone.move(target.x(), target.y());
        QTRY_COMPARE(states.size(), 1);
        QCOMPARE(lMouse->pos(), target);
        QVERIFY(w.timerTimerHome->isActive());
        QCOMPARE(phone.lastState().keypadKind, 3);
        QCOMPARE(phone.lastState().code, QString());

        // The home page drawn again, as the end of the board's data does every ten seconds:
        // the pointer and the Bluetooth icon stay above it.
        QVERIFY(shownOnTop(lMouse));
        w.backHome(true);
        QVERIFY(!lMouse->isHidden());
        QCOMPARE(lMouse->pos(), target);
        QVERIFY(shownOnTop(lMouse));
        QVERIFY(!lBtIcon->isHidden());
        QVERIFY(shownOnTop(lBtIcon));
        QVERIFY(!save(&w, QStringLiteral("phone-pointer-home.png")).isEmpty());

        // The tap presses the key under the pointer, after the reply went out: the press
        // dispatcher takes it as the phone's and opens the family's page.
        const int home = w.pages.currentPage;
        w.resetTocco();
        phone.tap();
        QTRY_COMPARE(states.size(), 2);
        QTRY_COMPARE(pressed.size(), 1);
        const int familyPage = w.config.familyOn[0] ? HomePageActions::nineSelectionPage(1)
                                             : HomePageActions::productPage(1, false);
        QTRY_COMPARE(w.pages.currentPage, familyPage);
        QVERIFY(home != familyPage);
        QVERIFY(!w.phone.remoteTouch);   // the dispatcher took it
        QVERIFY(!lMouse->isHidden());    // and shows the pointer again
        QVERIFY(lBtPopup->isHidden());

        // A code typed on the phone's keypad goes to the board as request 22.
        rig.machine.clearRequestLog();
        QVERIFY(phone.typeCode(QStringLiteral("37")));
        QTRY_COMPARE(phone.lastState().code, QStringLiteral("A37"));
        // (the code itself is consumed by the snack page once the board starts dispensing it)
        QTRY_VERIFY_WITH_TIMEOUT(rig.requestsStartingWith(QStringLiteral("0B02413337")) == 1, kWait);

        // The phone leaves: the pointer goes.
        phone.disconnectFromPanel();
        QTRY_VERIFY(!w.phone.phoneConnected);
        QVERIFY(lMouse->isHidden());
    }

    void phoneConnectedPopup()
    {
        Rig rig;
        MainWindow &w = *rig.window;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone, kWait);
        TestEnvironment::current().runner().setOutput(QStringLiteral("hcitool dev"), kOneDevice);
        w.startBT();
        PhoneSimClient phone;
        QVERIFY(phone.connectTo(rig.socket + QStringLiteral("-le")));
        QTRY_VERIFY(w.phone.phoneConnected);
        QVERIFY(w.phone.bleClient);
        QSignalSpy states(&phone, &PhoneSimClient::stateReceived);
        phone.askState();
        QTRY_COMPARE(states.size(), 1);  // the Low Energy phone gets its replies too

        // A local touch on a key while the phone holds the panel: refused, with the picture
        // that says so for two seconds.
        ItemForm *family = rig.familyKey();
        QVERIFY(family);
        const int page = w.pages.currentPage;
        w.resetTocco();
        QTest::mouseClick(family->itemButton, Qt::LeftButton);
        QCOMPARE(w.pages.currentPage, page);
        QVERIFY(!lBtPopup->isHidden());
        QVERIFY(w.timerEndPopBt->isActive());
        QVERIFY(!save(&w, QStringLiteral("phone-connected-popup.png")).isEmpty());
        w.endPopBt();
        QVERIFY(lBtPopup->isHidden());
        QVERIFY(!w.timerEndPopBt->isActive());
    }
};

VM_TEST_MAIN(TestPhonePanel)
#include "tst_phonepanel.moc"
