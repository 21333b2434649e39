// The settings form against the simulated board on a pseudo-terminal, in the board's
// programming menu: the versions exchange, the identity file, the polling cycle with one
// request outstanding at a time, the keypad, and the hand-back when the board leaves the menu
// or the link gives up, alone and opened by the main window.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "locations.h"
#include "mainwindow.h"
#include "programmingmenu.h"
#include "serialzelvo.h"
#include "settingform.h"
#include "settingformui.h"
#include "signalfile.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 15000;

// The board's side of the line as one ordered log: "Q <payload>" for each request read, "A"
// for each answer written. One request outstanding at a time means no two Q in a row.
struct LineLog
{
    QStringList events;
    void attach(BoardSim &board)
    {
        QObject::connect(&board, &BoardSim::requestReceived, &board, [this](const BoardRequest &r) {
            events << QStringLiteral("Q ") + QString::fromLatin1(r.payload.toHex().toUpper());
        });
        QObject::connect(&board, &BoardSim::bytesWritten, &board, [this](const QByteArray &) { events << "A"; });
    }
    // The first place where a request follows a request without an answer between; -1 for none.
    int overlap(int from = 0, int to = -1) const
    {
        bool outstanding = false;
        for (int i = from; i < (to < 0 ? events.size() : to); ++i) {
            const bool request = events.at(i).startsWith(QLatin1Char('Q'));
            if (request && outstanding)
                return i;
            outstanding = request;
        }
        return -1;
    }
};

// A form on its own over the link, the board already in its programming menu.
struct FormRig
{
    SimMachine machine;
    ProgrammingMenu menu{machine};
    BoardSim board;
    SerialZelvo link;
    LineLog line;
    bool started = false;

    FormRig()
    {
        machine.install(board.machine());
        menu.install(board.machine());
        menu.enter();
        line.attach(board);
        link.setTpProt(3);
        link.setReplyTimeout(3000);
        started = board.start() && link.openSerialeAt(board.portPath(), 3);
        sZelvo = &link;
    }
    ~FormRig() { sZelvo = nullptr; }
    QStringList log() const { return machine.requestLog() + menu.requestLog(); }
    int count(const QString &request) const { return machine.requestLog().count(request) + menu.requestLog().count(request); }
};
// The main window on the board's line, its pages up (the board not yet in its menu).
struct WindowRig
{
    SimMachine machine;
    ProgrammingMenu menu{machine};
    BoardSim board;
    LineLog line;
    std::unique_ptr<MainWindow> window;

    bool start()
    {
        machine.install(board.machine());
        menu.install(board.machine());
        line.attach(board);
        if (!board.start())
            return false;
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        sZelvo->setReplyTimeout(kWait);
        window->checkSerialPort();
        return QTest::qWaitFor([this] { return window->pages.pagesBuilt && window->startup.initDone; }, kWait);
    }
};
} // namespace

class TestSettingFormPty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
        TestFiles::write(Locations::path(QStringLiteral("/etc/machine-info")), "PRETTY_HOSTNAME=MORVANE_ABC\n");
        fwMaster.clear();
        isSetMan = false;
    }

    void versionsThenPolling()
    {
        FormRig rig;
        QVERIFY(rig.started);
        QPointer<SettingForm> form = new SettingForm;
        QCOMPARE(SignalFile::read(), 22);
        QTRY_VERIFY_WITH_TIMEOUT(rig.machine.requestLog().size() >= 8, kWait);
        const QStringList log = rig.machine.requestLog();
        QCOMPARE(log.mid(0, 8).join(QLatin1Char(' ')), QStringLiteral("08 07 0A04 0A00 0A04 0A00 0A04 0A00"));
        QCOMPARE(rig.line.overlap(), -1);
        QCOMPARE(TestFiles::read(SettingForm::identityPath()),
                 QByteArray("JQV7104;0.1.2.8\nBT NAME: ABC\nMaster FW0123AB_005_012\nSlave 1 FW0301AC_001_007"));
        QCOMPARE(fwMaster, QStringLiteral("Master FW0123AB_005_012"));
        QVERIFY2(form->ui->label_9->text().startsWith(QStringLiteral("JQV7104 - vers. 0.1.2.8\nBT NAME: ABC\nMaster FW")),
                 qPrintable(form->ui->label_9->text()));
        QTRY_COMPARE_WITH_TIMEOUT(form->ui->label_2->text(), QStringLiteral("PROGRAMMAZIONE"), kWait);
        QCOMPARE(form->ui->label_6->text(), QStringLiteral("1 PREZZI"));

        // A key reaches the board in place of the next poll and the display follows it.
        form->ui->pushButton_3->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.menu.keys(), QList<int>{2}, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(form->ui->label_6->text(), QStringLiteral("2 DOSI"), kWait);
        // Two presses within one poll cycle: only the second goes out.
        form->ui->pushButton_4->click();
        form->ui->pushButton_2->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.menu.keys(), (QList<int>{2, 1}), kWait);
        QCOMPARE(rig.menu.requestLog().count("0B0003"), 0);
        QCOMPARE(rig.line.overlap(), -1);

        // Key 10 takes the board out of its menu: the form hands the board back with 0A00.
        form->ui->pushButton_6->click();
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), kWait);
        QVERIFY(rig.menu.requestLog().contains("0B000A"));
        QVERIFY(!isSetMan);
        QCOMPARE(rig.line.overlap(), -1);
        const int polls = rig.machine.requestLog().count("0A00");
        QTest::qWait(50);
        QCOMPARE(rig.machine.requestLog().count("0A00"), polls); // nobody polls for the form any more
    }

    void boardScriptLines_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("mode");
        QTest::newRow("on") << "progmenu on" << true << 2;
        QTest::newRow("state 255") << "progmenu state 255" << true << 255;
        QTest::newRow("on then off") << "progmenu on\nprogmenu off" << true << 0;
        QTest::newRow("state 1 is no programming menu") << "progmenu state 1" << false << 0;
        QTest::newRow("no word") << "progmenu" << false << 0;
        QTest::newRow("unknown command still refused") << "progmenus on" << false << 0;
    }
    void boardScriptLines()
    {
        QFETCH(QString, script);
        SimMachine machine;
        ProgrammingMenu menu(machine);
        QString error;
        QTEST(machine.loadScript(script, &error), "accepted");
        QTEST(machine.mode, "mode");
        QCOMPARE(menu.active(), machine.mode != 0);
        QCOMPARE(error.isEmpty(), QTest::currentDataTag() == QByteArray("on") || QTest::currentDataTag() == QByteArray("state 255")
                                      || QTest::currentDataTag() == QByteArray("on then off"));
    }

    void keyFolderYieldsToTheLauncher()
    {
        FormRig rig;
        QVERIFY(rig.started);
        QDir().mkpath(Locations::path(QStringLiteral("/media/pc/KEY")));
        QPointer<SettingForm> form = new SettingForm;
        QCOMPARE(SignalFile::read(), 14);
        QVERIFY(form->dlg.usbActive);
        QVERIFY(!form->view->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(rig.machine.requestLog().count("0A00") >= 2, kWait);
        QCOMPARE(rig.machine.requestLog().first(), QStringLiteral("0A04"));
        QVERIFY(!rig.machine.requestLog().contains("08"));
        // Back from the launcher: the board hears 0B04 00 once.
        form->showMe();
        form->chgStato();
        QTRY_COMPARE_WITH_TIMEOUT(rig.menu.modeRequests(), QStringList{"00"}, kWait);
        QCOMPARE(rig.line.overlap(), -1);
        delete form;
    }

    // The form goes while it copies a key's videos (its own close, or the board leaving its
    // menu at a poll between two videos): the machine is left with a whole set, the old one
    // when the copy was cut short, and nothing of the new one beside it.
    void videoCopyCutShort_data()
    {
        QTest::addColumn<bool>("byBoard");
        QTest::newRow("closed after the first video") << false;
        QTest::newRow("board leaves its menu after the first video") << true;
    }
    void videoCopyCutShort()
    {
        QFETCH(bool, byBoard);
        FormRig rig;
        QVERIFY(rig.started);
        const QString zelvo = Locations::zelvo();
        QStringList newSet;
        for (int i = 1; i <= 6; ++i) {
            const QString name = QStringLiteral("v%1.mp4").arg(i);
            TestFiles::write(Locations::path(QStringLiteral("/media/pc/KEY/Video/") + name), QByteArray(2 << 20, char('0' + i)));
            newSet << name;
        }
        newSet << QStringLiteral("video.csv");
        TestFiles::write(zelvo + "/Video/old1.mp4", "old1");
        TestFiles::write(zelvo + "/Video/old2.mp4", "old2");
        TestFiles::write(zelvo + "/Video/video.csv", "old1.mp4\nold2.mp4\n");
        const QStringList oldSet{"old1.mp4", "old2.mp4", "video.csv"};

        QPointer<SettingForm> form = new SettingForm;
        QVERIFY(form->dlg.usbActive);
        form->showMe(); // the launcher hands the screen back
        form->chgStato();
        QTRY_COMPARE_WITH_TIMEOUT(rig.menu.modeRequests(), QStringList{"00"}, kWait);
        QCOMPARE(form->keyVideoCount, 6);
        int steps = 0;
        connect(form.data(), &SettingForm::endSingleFile, form.data(), [&] {
            // The first step prepares the new set; the second has copied one video.
            if (++steps != 2)
                return;
            if (byBoard)
                rig.menu.leave();
            else
                form->closeMe();
        });
        form->ui->pushButton_7->click();
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), kWait);
        const QStringList files = QDir(zelvo + "/Video").entryList(QDir::Files, QDir::Name);
        QVERIFY2(files == oldSet || files == newSet, qPrintable(files.join(QLatin1Char(' '))));
        if (!byBoard)
            QCOMPARE(files, oldSet);
        const QByteArray playlist = TestFiles::read(zelvo + "/Video/video.csv");
        QCOMPARE(playlist, files == oldSet ? QByteArray("old1.mp4\nold2.mp4\n")
                                           : (newSet.mid(0, 6).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        if (files == oldSet)
            QCOMPARE(TestFiles::read(zelvo + "/Video/old1.mp4"), QByteArray("old1"));
        QCOMPARE(QDir(zelvo).entryList({".Video*"}, QDir::AllEntries | QDir::Hidden), QStringList());
        QVERIFY(!isSetMan);
    }

    // The main window opens the form when the board enters its programming menu and gets the
    // board and the screen back when the board leaves it or the link gives up.
    void openedAndClosedByTheMainWindow()
    {
        WindowRig rig;
        QVERIFY(rig.start());
        ProgrammingMenu &menu = rig.menu;
        BoardSim &board = rig.board;
        LineLog &line = rig.line;
        const std::unique_ptr<MainWindow> &window = rig.window;

        for (const bool byLink : {false, true}) {
            SignalFile::write(0);
            menu.enter();
            QTRY_VERIFY_WITH_TIMEOUT(window->settingForm, kWait);
            QPointer<SettingForm> form = window->settingForm;
            QVERIFY(isSetMan);
            QTRY_COMPARE_WITH_TIMEOUT(form->ui->label_2->text(), QStringLiteral("PROGRAMMAZIONE"), kWait);
            QVERIFY(form->graphicsProxyWidget());
            QVERIFY(form->view->isVisible());
            if (!byLink) {
                QCOMPARE(SignalFile::read(), 22);
                QCOMPARE(window->screenView->isVisible(), true); // lowered under the form, not hidden
                const QImage shot = form->grab().toImage();
                QVERIFY(shot.save(TestEnvironment::artifactPath(QStringLiteral("settingform-over-panel.png"))));
                form->ui->pushButton_6->click(); // key 10: the board leaves its menu
            }
            int gaveUp = -1;
            if (byLink) {
                // The board stops answering; when the link gives up on that request it reports
                // "ERR" (its resends are not waited for here), and the form hands back.
                board.silenceNext(1);
                const int mark = line.events.size();
                QTRY_VERIFY_WITH_TIMEOUT(line.events.size() > mark && line.events.last().startsWith(QLatin1Char('Q')), kWait);
                gaveUp = line.events.size();
                emit sZelvo->sendData(QStringLiteral("ERR"));
                menu.leave();
            }
            QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), kWait);
            QVERIFY(!window->settingForm);
            QTRY_COMPARE_WITH_TIMEOUT(SignalFile::read(), 15, kWait);
            QVERIFY(!isSetMan);
            QVERIFY(window->screenView->isVisible());
            QCOMPARE(line.overlap(0, gaveUp), -1);
            if (gaveUp >= 0)
                QCOMPARE(line.overlap(gaveUp), -1);
        }
    }

    // A key mounted while the board is in its programming menu: the form yields the screen to
    // the launcher's USB management; when the launcher hands it back the form returns (10) or
    // is told the key went (16) in every programming-menu state, 255 as well as 2 to 8.
    void keyFormComesBackInEveryMenuState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        QTest::newRow("state 2, screen back") << 2 << 10;
        QTest::newRow("state 255, screen back") << 255 << 10;
        QTest::newRow("state 8, key gone") << 8 << 16;
        QTest::newRow("state 255, key gone") << 255 << 16;
    }
    void keyFormComesBackInEveryMenuState()
    {
        QFETCH(int, state);
        QFETCH(int, code);
        WindowRig rig;
        QVERIFY(rig.start());
        ProgrammingMenu &menu = rig.menu;
        BoardSim &board = rig.board;
        LineLog &line = rig.line;
        const std::unique_ptr<MainWindow> &window = rig.window;

        QDir().mkpath(Locations::path(QStringLiteral("/media/pc/KEY")));
        menu.enter(state);
        QTRY_VERIFY_WITH_TIMEOUT(window->settingForm, kWait);
        QPointer<SettingForm> form = window->settingForm;
        QCOMPARE(SignalFile::read(), 14);
        QVERIFY(!form->view->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(window->board.statusByte0, state, kWait);
        window->parserSignal(13); // the launcher's USB management takes the screen
        window->parserSignal(code);
        QTRY_COMPARE_WITH_TIMEOUT(menu.modeRequests(), QStringList{"00"}, kWait);
        QVERIFY(form);
        QVERIFY(form->dlg.usbActive);
        if (code == 10)
            QVERIFY(form->view->isVisible());
        QVERIFY(isSetMan);
        QCOMPARE(line.overlap(), -1);
        // The board leaves its menu: the form hands everything back.
        menu.leave();
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), kWait);
        QVERIFY(!isSetMan);
    }
};

VM_TEST_MAIN(TestSettingFormPty)
#include "tst_settingformpty.moc"
