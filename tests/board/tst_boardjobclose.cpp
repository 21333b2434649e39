// Board jobs that end early: a close (form closed, key pulled) and a give-up, with the
// product's pause (a nested event loop, so the close runs inside the job's own steps) and the
// board simulator on a pseudo-terminal. After a close or a give-up the board takes no request
// of the job; a run already writing to the board goes on to its end and the close follows it.
#include "boardjobrig.h"
#include "boardjobdata.h"
#include "flashrig.h"
#include "launcherglobals.h"
#include "mhxfile.h"
#include "ptyport.h"

#include <QFile>
#include <QTest>
#include <QTimer>

using namespace BoardJobData;

namespace {
constexpr int kWait = 20000;

// Product order of events, shorter waits; the pauses stay real nested event loops.
BoardJobTiming closeTiming()
{
    BoardJobTiming t = BoardJobTiming::forTests();
    t.beforeOpenMs = 150;
    t.handBackMs = 80;
    t.portTimeoutMs = 900;
    t.replyTimeoutMs = 150;
    t.afterSuccessMs = 150;
    return t;
}

// Long enough for a search that was still running to open its next port and probe there.
int settleMs(const BoardJobTiming &t)
{
    return t.portTimeoutMs + 3 * t.beforeOpenMs + 300;
}

// The rig with the product's pause in place of the instant one.
struct CloseRig : BoardJobRig
{
    BoardJobTiming timing = closeTiming();
    CloseRig()
    {
        if (!ok)
            return;
        LauncherWait::setHandler(nullptr);
        engine->setTiming(timing);
    }

    // Nothing of the job is left running: no search, no port.
    bool idle() const { return !engine->portTimer()->isActive() && !engine->link()->isPortOpen(); }

    // Starts the job the row names; false when it did not start.
    bool start(const QString &job)
    {
        onParams([](BoardParameters &p) {
            p.setParameters(randomBytes(600, 9));
            p.setReadPacketSize(32);
            p.setAudit(QByteArray(400, 'a'));
            p.setAuditPacketSize(40);
        });
        if (job == "prmread")
            return engine->startPrmRead();
        if (job == "audit")
            return engine->startAuditRead();
        if (job == "reset")
            return engine->startAuditReset();
        if (job == "prmwrite")
            return engine->importPRM(writeKeyFile(*this, "SET.prm", prmFileOf(randomBytes(300, 3), 7)), "SET.prm");
        onLoader([](BoardLoader &l) { l.setIdentityWord(123); });
        return engine->importMHX(writeMhx("fw.mhx", {{0xDF0000, 600}}, "0123A"), "fw.mhx");
    }
};

// A progress text of the form "<progress><number>...".
bool isProgress(const QString &text, const QString &progress)
{
    return text.size() > progress.size() && text.startsWith(progress) && text.at(progress.size()).isDigit();
}
} // namespace

class TestBoardJobClose : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().clear();
        upJqvKey = false;
    }
    void cleanup() { upJqvKey = false; }

    // The close arrives in a pause or an event pass of the job: from then on the board hears
    // nothing of it, no port is opened, no file reaches the key, no search goes on.
    void closeEndsTheJob_data()
    {
        QTest::addColumn<QString>("job");
        // The status text (its start) or log line the close follows; none: the first pause.
        QTest::addColumn<QString>("after");
        // The close comes at the next event pass (a pause) rather than within the step.
        QTest::addColumn<bool>("nextPass");
        QTest::newRow("audit reset: in the pause before the port opens") << "reset" << "" << true;
        QTest::newRow("PRM read: in the pause before the port opens") << "prmread" << "" << true;
        QTest::newRow("firmware: in the pause before the port opens") << "firmware" << "" << true;
        QTest::newRow("PRM write: in the pause before the port opens") << "prmwrite" << "" << true;
        QTest::newRow("PRM read: after a packet") << "prmread" << "Read Board ... 1" << false;
        QTest::newRow("PRM read: after the last packet") << "prmread" << "Read Board ... 100%" << false;
        QTest::newRow("audit read: after a packet") << "audit" << "Read Board ... 1" << false;
        QTest::newRow("audit read: in the hand-back at its end") << "audit" << "SCARICO FILE AUDIT OK" << true;
        QTest::newRow("PRM read: in the hand-back at its end") << "prmread" << "Read Board ... 100%" << true;
        // The run is over: the close ends the search that would show the new identity.
        QTest::newRow("firmware: after the run, before the new search") << "firmware" << "Program Board OK" << true;
    }
    void closeEndsTheJob()
    {
        QFETCH(QString, job);
        QFETCH(QString, after);
        QFETCH(bool, nextPass);
        CloseRig rig;
        QVERIFY(rig.ok);
        int heardAtClose = -1;
        bool deferred = true;
        auto close = [&] {
            if (heardAtClose >= 0)
                return;
            heardAtClose = rig.requestsHeard();
            // Nothing is written to the board yet: the close is not deferred.
            deferred = rig.engine->closeWhenDone([] {});
            rig.engine->cancel();
        };
        bool armed = after.isEmpty();
        if (armed)
            QTimer::singleShot(0, close); // the first event pass: the pause before the first opening
        auto told = [&](const QString &t) {
            if (armed || !t.startsWith(after))
                return;
            armed = true;
            if (nextPass)
                QTimer::singleShot(0, close);
            else
                close();
        };
        rig.onStatus = told;
        rig.onLog = told;
        QVERIFY(rig.start(job));
        QTRY_VERIFY_WITH_TIMEOUT(heardAtClose >= 0, kWait);
        QVERIFY(!deferred);
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), kWait);
        QTest::qWait(settleMs(rig.timing));
        QVERIFY(rig.idle());
        QCOMPARE(rig.requestsHeard(), heardAtClose);
        if (after.isEmpty())
            QVERIFY(rig.heardNothing());
        // A closed form's read leaves no file on the key or behind it.
        QVERIFY(QDir(rig.keyDir).entryList({"PRM_*", "AUDIT_*"}, QDir::Files).isEmpty());
        QVERIFY(QDir(Locations::zelvo()).entryList({"PRM_*", "AUDIT_*"}, QDir::Files).isEmpty());
        QCOMPARE(rig.scans, 0);
    }

    // The third unanswered probe gives the job up ("Errore apertura Seriale"): its search ends
    // there too, so a board on a later port gets nothing, and the form is free again.
    void giveUpEndsTheSearch_data()
    {
        QTest::addColumn<QString>("job");
        QTest::newRow("audit reset") << "reset";
        QTest::newRow("PRM write") << "prmwrite";
    }
    void giveUpEndsTheSearch()
    {
        QFETCH(QString, job);
        CloseRig rig;
        QVERIFY(rig.ok);
        // The three unanswered probes come well inside the first port's time-out.
        rig.timing.portTimeoutMs = 2000;
        rig.engine->setTiming(rig.timing);
        // A port where nothing answers first, the board on the next one.
        PtyPort silent;
        QVERIFY(silent.open());
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort(silent.slavePath(), "ttyUSB0"),
             FakeSerialPortProvider::usbPort(rig.board.portPath(), "ttyUSB1")});
        QVERIFY(rig.start(job));
        QTRY_VERIFY_WITH_TIMEOUT(rig.logs.contains("Errore apertura Seriale"), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        QCOMPARE(rig.lastStatus(), QStringLiteral("Connection Error"));
        QVERIFY(rig.enabled);
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(rig.idle());
        QTest::qWait(settleMs(rig.timing));
        QVERIFY(rig.idle());
        QVERIFY(rig.heardNothing());
        QCOMPARE(rig.ended, 1);
    }

    // A close while the run writes to the board: the run goes on to its end, the front end
    // stays stopped meanwhile, and the close runs once after the port is handed back. No
    // search follows the run.
    void writingRunEndsBeforeTheClose_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("progress");
        QTest::newRow("firmware run") << "firmware" << "Program Board ... ";
        QTest::newRow("PRM write") << "prmwrite" << "Write Board ... ";
        QTest::newRow("UMS write") << "umswrite" << "Write Board ... ";
    }
    void writingRunEndsBeforeTheClose()
    {
        QFETCH(QString, job);
        QFETCH(QString, progress);
        CloseRig rig;
        QVERIFY(rig.ok);
        const QByteArray data = randomBytes(400, 21);
        rig.onParams([](BoardParameters &p) { p.setReadPacketSize(32); });
        rig.onLoader([](BoardLoader &l) { l.setIdentityWord(123); });
        bool deferred = false;
        bool holdDuringRun = false;
        int closes = 0;
        bool runOverAtClose = false;
        QString fwPath;
        rig.onStatus = [&](const QString &t) {
            if (deferred || !isProgress(t, progress) || t.endsWith("100%"))
                return;
            // The key is pulled: the launcher lets the front end go, then closes the form.
            upJqvKey = false;
            deferred = rig.engine->closeWhenDone([&] {
                ++closes;
                runOverAtClose = !rig.engine->writingBoard() && !rig.engine->link()->isPortOpen();
            });
            rig.engine->cancel();
            holdDuringRun = upJqvKey;
        };
        if (job == "firmware") {
            fwPath = writeMhx("fw.mhx", {{0xDF0000, 3000}, {0xF80000, 600}}, "0123A");
            QVERIFY(rig.engine->importMHX(fwPath, "fw.mhx"));
        } else if (job == "prmwrite") {
            QVERIFY(rig.engine->importPRM(writeKeyFile(rig, "SET.prm", prmFileOf(data, 7)), "SET.prm"));
        } else {
            QByteArray file;
            for (char c : data)
                file.append(c).append('\x55');
            QVERIFY(rig.engine->importUMS(writeKeyFile(rig, "SET.ums", file), "SET.ums"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(closes, 1, kWait);
        QVERIFY(deferred);
        QVERIFY(holdDuringRun);
        QVERIFY(runOverAtClose);
        QVERIFY(!upJqvKey); // let go again once the close ran
        if (job == "firmware") {
            QVERIFY(rig.statuses.contains("Program Board OK"));
            FlashMap expected;
            QVERIFY(MhxFile::openMHX(fwPath, expected).ok);
            QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.flash(0xDF); }), expected.blockImage(8));
            QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.flash(0xF8); }), expected.blockImage(0));
        } else {
            QCOMPARE(rig.lastStatus(), QStringLiteral("Write Board OK"));
            QCOMPARE(rig.onParams([&](BoardParameters &p) {
                         return job == "prmwrite" ? p.writtenParameters() : p.writtenUserSettings();
                     }), data);
        }
        const int heard = rig.requestsHeard();
        QTest::qWait(settleMs(rig.timing));
        QCOMPARE(closes, 1);
        QVERIFY(rig.idle());
        // No search and probe after the run: the board's new identity is not asked for.
        QCOMPARE(rig.requestsHeard(), heard);
        QVERIFY(rig.labels.isEmpty());
    }
};

VM_TEST_MAIN(TestBoardJobClose)
#include "tst_boardjobclose.moc"
