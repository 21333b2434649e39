// The launcher's side of the signal file: codes written into the real file reach the window
// through the watcher thread, with the documented acknowledgements.
#include "filesteps.h"
#include "ftpform2_0.h"
#include "launcherfixture.h"
#include "remoteboardjobs.h"
#include "signalfile.h"
#include "signalrelay.h"
#include "signalwatcher.h"
#include "usbform.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace LauncherFixture;

namespace {
constexpr int kWait = 10000;

const char kFrontEndScript[] = "#!/bin/sh\nexec sleep 120\n";

// Counts the queued calls the watcher thread hands to the window.
class MetaCallCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
};

// The front end writing its next code while the launcher clears the one it handled: the first
// clear of the mailbox that reaches the disk (its fsync, between its look at the file and its
// rename) starts the front end's write on a thread of its own and gives it time to land.
class FrontEndDuringClear
{
public:
    explicit FrontEndDuringClear(int code)
        : m_code(code)
    {
        FileSteps::Hooks hooks;
        hooks.fsync = [this](int fd) {
            const int rc = ::fsync(fd);
            if (isClear(fd) && !m_started.exchange(true))
                writeDuringClear();
            return rc;
        };
        FileSteps::setHooks(hooks);
    }
    ~FrontEndDuringClear()
    {
        if (m_writer.joinable())
            m_writer.join();
        FileSteps::setHooks({});
    }
    bool started() const { return m_started.load(); }
    bool written() const { return m_written.load(); }

private:
    // The file the owned-file writer is about to rename over the mailbox to clear it: a
    // regular file beside the mailbox (it may have no name yet) that holds "0".
    static bool isClear(int fd)
    {
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        char target[4096];
        const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                     sizeof target - 1);
        if (n <= 0 || !QFile::decodeName(QByteArray(target, int(n))).startsWith(Locations::zelvo() + '/'))
            return false;
        char content[4];
        return ::pread(fd, content, sizeof content, 0) == 1 && content[0] == '0';
    }
    void writeDuringClear()
    {
        m_writer = std::thread([this] {
            SignalFile::write(m_code);
            m_written = true;
        });
        // Without a lock the write lands now, inside the clear; with it, it waits for the clear
        // to end and this wait runs out.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!m_written.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const int m_code;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_written{false};
    std::thread m_writer;
};
}

class TestLauncherMailbox : public QObject
{
    Q_OBJECT

    std::unique_ptr<USBForm> form;

    // A front end that stays up, and the launcher's watcher on it.
    bool startFrontEnd(int type)
    {
        const QString path = Locations::path("/home/pc/ZELVO/JQVMORVANE");
        if (!writeFile("/home/pc/ZELVO/JQVMORVANE", kFrontEndScript) || !setMachineType(type))
            return false;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        form = std::make_unique<USBForm>();
        form->setWatcherPollInterval(200);
        form->startVista();
        QFile::remove(Locations::path("/home/pc/ZELVO/signal.txt")); // the LED line may be there
        NeighbourCalls::clear();
        return pidP.load() > 0 && pT && pT->isRunning();
    }
    // The same on a PC panel (type 0), with its remote form (FTP); null when it did not start.
    FtpForm2_0 *startPcPanel()
    {
        return startFrontEnd(0) ? form->ftpForm : nullptr;
    }
    // Writes a code and lets the watcher read it and the window act on it.
    bool put(const QByteArray &code)
    {
        if (!writeFile("/home/pc/ZELVO/signal.txt", code))
            return false;
        return settle();
    }
    bool settle()
    {
        for (int round = 0; round < 2; ++round) {
            const quint64 seen = pT->passCount();
            QElapsedTimer t;
            t.start();
            while (pT->passCount() < seen + 2 && t.elapsed() < kWait)
                QTest::qWait(1);
            if (pT->passCount() < seen + 2)
                return false;
        }
        QCoreApplication::processEvents();
        return true;
    }
    int logCount(const QByteArray &text) const
    {
        return readFile("/home/pc/ZELVO/LOG/JQV7103.csv").count(text);
    }

private slots:
    void init()
    {
        freshStart();
    }
    void cleanup()
    {
        form.reset();
        TestEnvironment::current().runner().setHandler({});
    }

    // What a code does to the remote form: "eroga", "alarm" (the flag after the code),
    // "shown", or nothing.
    void codesOnAPcPanel_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("flagAfter");
        QTest::addColumn<QByteArray>("logLine");
        QTest::newRow("22 dispensing starts") << QByteArray("22") << QByteArray("0") << "eroga" << true << QByteArray();
        QTest::newRow("23 dispensing ends") << QByteArray("23") << QByteArray("0") << "eroga" << false << QByteArray();
        // No board job waits for the port: the remote form gives it straight back.
        QTest::newRow("50 port released") << QByteArray("50") << QByteArray("41") << QString() << false
                                         << QByteArray(";REQUEST SERIAL PORT");
        QTest::newRow("51 remote settings") << QByteArray("51") << QByteArray("0") << "shown" << true << QByteArray();
        QTest::newRow("52 remote form exits") << QByteArray("52") << QByteArray("10") << QString() << false
                                             << QByteArray();
        QTest::newRow("14 settings form asks for the key")
            << QByteArray("14") << QByteArray("0") << QString() << false
            << QByteArray(";Apro gestione USB ZELVO da JQV7104");
        QTest::newRow("15 programming menu left") << QByteArray("15") << QByteArray("0") << "eroga" << false
                                                 << QByteArray();
        QTest::newRow("80 alarms off") << QByteArray("80") << QByteArray("0") << "alarm" << false << QByteArray();
        QTest::newRow("81 alarms on") << QByteArray("81") << QByteArray("0") << "alarm" << true << QByteArray();
        QTest::newRow("3 stays on a PC") << QByteArray("3") << QByteArray("3") << QString() << false << QByteArray();
        QTest::newRow("4 closes the key") << QByteArray("4") << QByteArray("0") << "eroga" << false << QByteArray();
        QTest::newRow("11 is the front end's") << QByteArray("11") << QByteArray("11") << QString() << false
                                              << QByteArray();
        QTest::newRow("text") << QByteArray("abc") << QByteArray("abc") << QString() << false << QByteArray();
    }
    void codesOnAPcPanel()
    {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, fileAfter);
        QFETCH(QString, flag);
        QFETCH(bool, flagAfter);
        QFETCH(QByteArray, logLine);
        FtpForm2_0 *remote = startPcPanel();
        QVERIFY(remote);
        // Each flag starts opposite to what the code should leave.
        remote->erogazione = flag == "eroga" ? !flagAfter : false;
        remote->alarmUpload = flag == "alarm" ? !flagAfter : true;
        QVERIFY(put(code));
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), fileAfter, kWait);
        QVERIFY(settle());
        QCOMPARE(signalFile(), fileAfter);
        if (flag == "eroga")
            QCOMPARE(remote->erogazione, flagAfter);
        else
            QVERIFY(!remote->erogazione);
        if (flag == "alarm")
            QCOMPARE(remote->alarmUpload, flagAfter);
        else
            QVERIFY(remote->alarmUpload);
        QCOMPARE(remote->isVisible(), flag == "shown");
        if (!logLine.isEmpty())
            QCOMPARE(logCount(logLine), 1);
    }

    // The front end writes its next code while the watcher clears the one it handled (here a
    // close-key request, cleared before its relay): the next code waits for the clear to end
    // and is acted on. Without the lock the clear's rename would wipe it out unseen, as it
    // could a 23 (dispensing ended) or a 50 (port released).
    void codeWrittenDuringTheWatchersClearIsActedOn()
    {
        FtpForm2_0 *remote = startPcPanel();
        QVERIFY(remote);
        {
            FrontEndDuringClear frontEnd(22);
            QVERIFY(put("15"));
            QTRY_VERIFY_WITH_TIMEOUT(frontEnd.written(), kWait);
            QVERIFY(frontEnd.started());
            QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("0"), kWait);
        }
        QVERIFY(settle());
        QCOMPARE(signalFile(), QByteArray("0"));
        QVERIFY(remote->erogazione);
    }

    // A relay the window takes late (its thread was busy) finds the front end's next code
    // already in the file: the window clears only the code it handles, the next code stays
    // for the watcher and is acted on.
    void lateRelayKeepsTheNextCode_data()
    {
        QTest::addColumn<QString>("relay");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("flagAfter");
        QTest::newRow("onEroga, then 23") << "onEroga3" << 23 << "eroga" << false;
        QTest::newRow("offEroga, then 22") << "offEroga3" << 22 << "eroga" << true;
        QTest::newRow("onSendAlm, then 81") << "onSendAlm3" << 81 << "alarm" << true;
        QTest::newRow("offSendAlm, then 80") << "offSendAlm3" << 80 << "alarm" << false;
        QTest::newRow("openFTP, then 23") << "openFTP3" << 23 << "eroga" << false;
    }
    void lateRelayKeepsTheNextCode()
    {
        QFETCH(QString, relay);
        QFETCH(int, next);
        QFETCH(QString, flag);
        QFETCH(bool, flagAfter);
        FtpForm2_0 *remote = startPcPanel();
        QVERIFY(remote);
        remote->erogazione = !flagAfter;
        remote->alarmUpload = !flagAfter;
        QVERIFY(SignalFile::write(next));
        form->checkSignal(relay);
        QCOMPARE(signalFile(), QByteArray::number(next));
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("0"), kWait);
        QVERIFY(settle());
        QCOMPARE(flag == "eroga" ? remote->erogazione : remote->alarmUpload, flagAfter);
    }

    // The watcher clears an unmount request (30) once the unmount has run, which can take
    // seconds: a code the front end writes meanwhile is not wiped out, and is acted on.
    void codeWrittenDuringAnUnmountIsActedOn()
    {
        FtpForm2_0 *remote = startPcPanel();
        QVERIFY(remote);
        remote->erogazione = true;
        fKey.set("/media/pc/KEY/");
        onKey = true;
        TestEnvironment::current().runner().setHandler([](const RecordedCommand &command) {
            if (command.program == QLatin1String("umount"))
                SignalFile::write(23); // the dispensing ends meanwhile
            CommandResult done;
            done.started = done.finished = true;
            done.exitCode = 0;
            return done;
        });
        QVERIFY(put("30"));
        QTRY_VERIFY_WITH_TIMEOUT(!remote->erogazione, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("0"), kWait);
    }

    void unmountGetsTheKeyPathAsOneArgument()
    {
        QVERIFY(startFrontEnd(1));
        fKey.set("/media/pc/MY KEY; rm -rf x/");
        onKey = true;
        pressKey = true;
        TestEnvironment::current().runner().clear();
        QVERIFY(put("30"));
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("0"), kWait);
        const QList<RecordedCommand> calls = TestEnvironment::current().runner().calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().program, QStringLiteral("umount"));
        QCOMPARE(calls.first().arguments, QStringList{"/media/pc/MY KEY; rm -rf x/"});
        QVERIFY(!onKey);
        QVERIFY(!pressKey);
    }

    void unmountWithoutAKeyOnAnArmPanel()
    {
        QVERIFY(startFrontEnd(2));
        TestEnvironment::current().runner().clear();
        QVERIFY(put("30"));
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("0"), kWait);
        QVERIFY(TestEnvironment::current().runner().calls().isEmpty());
    }

    void unacknowledgedCodeIsRelayedAtEveryRead()
    {
        QVERIFY(startFrontEnd(0));
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "22"));
        // The window does not run meanwhile: the watcher relays the waiting code at each read.
        const quint64 seen = pT->passCount();
        QElapsedTimer t;
        t.start();
        while (pT->passCount() < seen + 4 && t.elapsed() < kWait)
            QThread::yieldCurrentThread();
        MetaCallCounter relays;
        form->installEventFilter(&relays);
        QCoreApplication::processEvents();
        form->removeEventFilter(&relays);
        QVERIFY2(relays.count >= 3, qPrintable(QString::number(relays.count)));
        QVERIFY(form->ftpForm->erogazione);
        QCOMPARE(signalFile(), QByteArray("0"));
    }

    // A remote board job held by the sale asks for the port once the 23 is handled; a late
    // relay of the same 23 (the watcher read it again before the window cleared it) does not
    // clear that request.
    void lateRelayOfTheSaleEndKeepsTheRequest()
    {
        QVERIFY(startFrontEnd(0));
        FtpForm2_0 *remote = form->ftpForm;
        QVERIFY(remote);
        remote->erogazione = true;
        remote->remoteBusy = true;
        remote->resetAUD();
        QVERIFY(remote->boardJobs->handOverTimer()->isActive());
        QCOMPARE(signalFile(), QByteArray()); // nothing asked during the sale
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "23"));
        form->checkSignal(QStringLiteral("offEroga1"));
        QVERIFY(!remote->erogazione);
        QCoreApplication::processEvents();
        QCOMPARE(signalFile(), QByteArray("40"));
        form->checkSignal(QStringLiteral("offEroga2"));
        QCOMPARE(signalFile(), QByteArray("40"));
    }

    void dispensingEndWaitsForTheExchangeJob()
    {
        QVERIFY(startFrontEnd(3));
        form->exchangeBusy = true;
        form->dispensing = true;
        QVERIFY(put("23"));
        QVERIFY(settle());
        QCOMPARE(signalFile(), QByteArray("23"));
        // The rescan goes to this machine's exchange folder, under the locations root.
        const QString rescan = "exchangeDir(" + Locations::path("/var/exchange") + ")";
        QVERIFY(!NeighbourCalls::called(rescan));
        form->exchangeBusy = false;
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("0"), kWait);
        QVERIFY(settle());
        QCOMPARE(NeighbourCalls::list().count(rescan), 1);
        QVERIFY(!form->dispensing);
        // Code 22 on this type marks the dispensing again.
        QVERIFY(put("22"));
        QTRY_VERIFY_WITH_TIMEOUT(form->dispensing, kWait);
    }

    void armPanelFindsAndLosesAKey()
    {
        QVERIFY(startFrontEnd(4));
        QVERIFY(QDir().mkpath(Locations::path("/media/KEY B")));
        QVERIFY(QDir().mkpath(Locations::path("/media/key a")));
        QVERIFY(writeFile("/dev/usba", ""));
        QTRY_VERIFY_WITH_TIMEOUT(onKey.load(), kWait);
        QCOMPARE(fKey.get(), Locations::path("/media/key a/"));
        QCOMPARE(pT->objectName(), QStringLiteral("OpenKey1"));
        TestEnvironment::current().runner().clear();
        QFile::remove(Locations::path("/dev/usba"));
        QTRY_VERIFY_WITH_TIMEOUT(!onKey.load(), kWait);
        QVERIFY(settle());
        QCOMPARE(pT->objectName(), QStringLiteral("CloseKey0"));
        QCOMPARE(TestEnvironment::current().runner().lines(), QStringList{"umount /media/"});
    }

    void relayCounters()
    {
        int c = 0;
        QList<int> seen;
        for (int i = 0; i < 13; ++i) {
            seen << c;
            c = nextRelayCounter(c);
        }
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}));
    }

    void keyCodeOnlyOnTheArmTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("relay");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("2") << 2 << "OpenKey";
        QTest::newRow("3") << 3 << "OpenKey";
        QTest::newRow("4") << 4 << "OpenKey";
        QTest::newRow("6") << 6 << QString();
        QTest::newRow("7") << 7 << "OpenKey";
        QTest::newRow("9") << 9 << QString();
    }
    void keyCodeOnlyOnTheArmTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, relay);
        QCOMPARE(SignalAction::forCode(3, type).relay, relay);
    }
};

VM_TEST_MAIN(TestLauncherMailbox)
#include "tst_launchermailbox.moc"
