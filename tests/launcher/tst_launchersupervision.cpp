// Supervision of a real front-end process: a small script in the sandbox plays the front end,
// which either stays up or ends at once, as the test tells it through a file.
#include "boardsim.h"
#include "ftpform2_0.h"
#include "launcherfixture.h"
#include "signalwatcher.h"
#include "usbform.h"

#include "serialzelvo.h"

#include <QGraphicsView>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <signal.h>

using namespace LauncherFixture;

namespace {
constexpr int kWait = 10000;

const char kFrontEndScript[] =
    "#!/bin/sh\n"
    "# the sandbox's front end: counts its starts, then ends at once or stays up\n"
    "d=$(dirname \"$0\")\n"
    "echo \"$*\" >> \"$d/starts.log\"\n"
    "if [ \"$(cat \"$d/fe-mode\" 2>/dev/null)\" = exit ]; then exit 0; fi\n"
    "exec sleep 120\n";
}

class TestLauncherSupervision : public QObject
{
    Q_OBJECT

    std::unique_ptr<USBForm> form;

    bool installFrontEnd(const QByteArray &mode)
    {
        const QString path = Locations::path("/home/pc/ZELVO/JQVMORVANE");
        if (!writeFile("/home/pc/ZELVO/JQVMORVANE", kFrontEndScript))
            return false;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return setMode(mode);
    }
    bool setMode(const QByteArray &mode)
    {
        return writeFile("/home/pc/ZELVO/fe-mode", mode);
    }
    int starts() const
    {
        const QByteArray log = readFile("/home/pc/ZELVO/starts.log");
        return log.count('\n');
    }
    int logCount(const QByteArray &text) const
    {
        return readFile("/home/pc/ZELVO/LOG/JQV7103.csv").count(text);
    }
    bool makeForm(int type)
    {
        if (!setMachineType(type))
            return false;
        form = std::make_unique<USBForm>();
        form->setWatcherPollInterval(200);
        return true;
    }
    // The front end is up and its watcher polls.
    bool frontEndUp() const
    {
        return pidP.load() > 0 && pidNow.load() == pidP.load() && pT && pT->isRunning();
    }

private slots:
    void init()
    {
        freshStart();
    }
    void cleanup()
    {
        setMode("run");
        form.reset();
    }

    void startsWithItsArgumentsInTheSandbox()
    {
        QVERIFY(installFrontEnd("run"));
        QVERIFY(makeForm(1));
        form->startVista();
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp(), kWait);
        QVERIFY(form->frontEndStarted);
        QVERIFY(!form->graphicsView->isVisible());
        QCOMPARE(p->workingDirectory(), Locations::home());
        // As a program and its arguments: no sudo and no shell in the sandbox.
        QCOMPARE(p->program(), Locations::path("/home/pc/ZELVO/JQVMORVANE"));
        QCOMPARE(p->arguments(), (QStringList{"--root", Locations::root()}));
        QCOMPARE(command, QStringLiteral("sudo /home/pc/ZELVO/JQVMORVANE"));
        QCOMPARE(logCount(";Avvio JQVMORVANE"), 1);
        QCOMPARE(form->restartCount, 1);
        QVERIFY(form->timerCheckErr->isActive());
        QVERIFY(form->ftpForm);
        QVERIFY(!form->sftpForm);
        QVERIFY(!form->ftpForm->isVisible());
    }

    void ledAnswerWritesSeventyOnce_data()
    {
        QTest::addColumn<bool>("ledAnswered");
        QTest::newRow("answered") << true;
        QTest::newRow("not answered") << false;
    }
    void ledAnswerWritesSeventyOnce()
    {
        QFETCH(bool, ledAnswered);
        BoardSim board;
        QVERIFY(board.start());
        board.setProtocol(BoardProtocol::T);
        board.setSilent(!ledAnswered);
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        QVERIFY(installFrontEnd("exit"));
        QVERIFY(makeForm(5));
        if (ledAnswered)
            QTRY_VERIFY_WITH_TIMEOUT(!form->ledPending, kWait);
        form->startVista();
        QVERIFY(!form->serialLink->isPortOpen()); // the board is the front end's now
        QCOMPARE(signalFile(), ledAnswered ? QByteArray("70") : QByteArray());
        QCOMPARE(logCount(";LED OK LAMPEGGIANTE"), ledAnswered ? 1 : 0);
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "0"));
        QTRY_VERIFY_WITH_TIMEOUT(starts() >= 3, kWait);
        QVERIFY(setMode("run"));
        QCOMPARE(signalFile(), QByteArray("0"));
        QCOMPARE(logCount(";LED OK LAMPEGGIANTE"), ledAnswered ? 1 : 0);
    }

    void quickEndsRestoreTheThemeOnTypesZeroAndOne_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("restores");
        QTest::newRow("type 1") << 1 << true;
        QTest::newRow("type 0") << 0 << true;
        QTest::newRow("type 5") << 5 << false;
        QTest::newRow("type 2") << 2 << false;
    }
    void quickEndsRestoreTheThemeOnTypesZeroAndOne()
    {
        QFETCH(int, type);
        QFETCH(bool, restores);
        QVERIFY(installFrontEnd("exit"));
        QVERIFY(makeForm(type));
        form->setRestartBackoff(10, 40);
        form->setStableRun(60000);
        form->setRestartWindow(60000); // every end counts as quick, however slow the machine
        form->startVista();
        QTRY_VERIFY_WITH_TIMEOUT(starts() >= 6, kWait);
        QVERIFY(setMode("run"));
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(starts() == form->restartCount, kWait); // its line is written
        QCOMPARE(logCount(";JQVMORVANE restarted "), 0);
        // It stays up for the stable-run interval: every end was followed by a start; the
        // first two are logged one by one, the crash loop from the third quick end on as one
        // line.
        form->frontEndRanStable();
        QCOMPARE(logCount(";JQVMORVANE restarted "), 1);
        const int totalStarts = starts();
        QVERIFY(totalStarts >= 6);
        QCOMPARE(logCount(";Chiuso JQVMORVANE"), 2);
        QCOMPARE(logCount(";Avvio JQVMORVANE"), 3);
        QCOMPARE(logCount(QStringLiteral(";JQVMORVANE restarted %1 times").arg(totalStarts - 3).toUtf8()), 1);
        // The theme goes back once per loop, before the third start.
        QCOMPARE(NeighbourCalls::list().count("UpdateJQV7104::copyFileQMZExt"), restores ? 1 : 0);
    }

    void crashLoopBacksOff()
    {
        QVERIFY(installFrontEnd("exit"));
        QVERIFY(makeForm(1));
        form->setRestartBackoff(100, 400);
        form->setStableRun(60000);
        form->setRestartWindow(60000);
        QElapsedTimer clock;
        clock.start();
        form->startVista();
        // Ends at once: started at 0, 0, 0 ms after each end, then after 100, 200, 400, 400.
        QTRY_VERIFY_WITH_TIMEOUT(starts() >= 7, kWait);
        QVERIFY2(clock.elapsed() >= 100 + 200 + 400 + 400, qPrintable(QString::number(clock.elapsed())));
        // Seven starts, five lines: the loop's starts are not logged one by one.
        QCOMPARE(logCount(";Chiuso JQVMORVANE") + logCount(";Avvio JQVMORVANE"), 5);
        QCOMPARE(NeighbourCalls::list().count("UpdateJQV7104::copyFileQMZExt"), 1);
        QVERIFY(setMode("run"));
    }

    // An update job that takes hold while the loop waits: the start follows the job's end.
    void holdDuringTheWaitDefersTheStart()
    {
        QVERIFY(installFrontEnd("exit"));
        QVERIFY(makeForm(2));
        form->setRestartBackoff(200, 200);
        form->setStableRun(60000);
        form->setRestartWindow(60000);
        form->startVista();
        QTRY_VERIFY_WITH_TIMEOUT(form->isRestartWaiting(), kWait);
        QVERIFY(setMode("run"));
        const int before = starts();
        upJqvKey = true;
        QTRY_VERIFY_WITH_TIMEOUT(!form->isRestartWaiting(), kWait);
        QTest::qWait(50);
        QCOMPARE(starts(), before);
        upJqvKey = false;
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(starts(), before + 1, kWait);
    }

    void aFrontEndThatStaysUpClearsTheCount()
    {
        QVERIFY(installFrontEnd("run"));
        QVERIFY(makeForm(1));
        form->setRestartWindow(200);
        form->restartCount = 2;
        form->startVista();
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(form->restartCount, 0, kWait);
        QVERIFY(!form->timerCheckErr->isActive());
        const qint64 first = pidP;
        ::kill(pid_t(first), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp() && pidP != first, kWait);
        QCOMPARE(form->restartCount, 1);
        QCOMPARE(NeighbourCalls::list().count("UpdateJQV7104::copyFileQMZExt"), 0);
    }

    void updateJobHoldsTheFrontEndDown()
    {
        QVERIFY(installFrontEnd("run"));
        QVERIFY(makeForm(1));
        form->startVista();
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(starts(), 1, kWait); // the script has written its line
        const qint64 first = pidP;
        upJqvKey = true;
        ::kill(pid_t(first), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(pidNow.load(), qint64(0), kWait);
        // The watcher goes on polling; nothing is logged or started while the job holds.
        const quint64 passes = pT->passCount();
        QTRY_VERIFY_WITH_TIMEOUT(pT->passCount() > passes + 3, kWait);
        QVERIFY(pT->isRunning());
        QCOMPARE(logCount(";Chiuso JQVMORVANE"), 0);
        QCOMPARE(starts(), 1);
        upJqvKey = false;
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp() && pidP != first, kWait);
        QCOMPARE(logCount(";Chiuso JQVMORVANE"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(starts(), 2, kWait);
    }

    void holdSetBetweenTheWatchersEndAndTheRestart()
    {
        QVERIFY(installFrontEnd("run"));
        QVERIFY(makeForm(1));
        form->startVista();
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(starts(), 1, kWait); // the script has written its line
        const qint64 first = pidP;
        // The front end ends and its watcher finishes; before the window restarts it, an
        // update job takes hold (no events run in between).
        p->kill();
        pidNow = 0;
        pT->wake();
        QVERIFY(pT->wait(kWait));
        upJqvKey = true;
        QTest::qWait(100);
        QVERIFY(form->isRestartPending());
        QCOMPARE(starts(), 1);
        QCOMPARE(logCount(";Chiuso JQVMORVANE"), 0);
        // The job ends: the front end is started after all.
        upJqvKey = false;
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp() && pidP != first, kWait);
        QVERIFY(!form->isRestartPending());
        QTRY_COMPARE_WITH_TIMEOUT(starts(), 2, kWait);
        QCOMPARE(logCount(";Chiuso JQVMORVANE"), 1);
    }

    void aFrontEndThatCannotStartIsNotRestarted()
    {
        QVERIFY(makeForm(2)); // no program in the sandbox
        form->startVista();
        QCOMPARE(pidP.load(), qint64(0));
        QVERIFY(pT && pT->isRunning());
        const quint64 passes = pT->passCount();
        QTRY_VERIFY_WITH_TIMEOUT(pT->passCount() > passes + 3, kWait);
        QCOMPARE(logCount(";Chiuso JQVMORVANE"), 0);
        // The mailbox is served all the same.
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "23"));
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("0"), kWait);
    }
};

VM_TEST_MAIN(TestLauncherSupervision)
#include "tst_launchersupervision.moc"
