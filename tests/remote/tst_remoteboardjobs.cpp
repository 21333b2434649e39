// The board jobs of the remote forms against the simulated board on a pseudo-terminal, with
// a stand-in front end that answers 40 with 50 and the test timing: each job end to end, the
// hand-over, the port search, the hand-over time-out, the failure count of the order in
// hand and the reply table of the jobs' ends.
#include "boardjobrig.h"
#include "boardjobengine.h"
#include "boardjobdata.h"
#include "boardparameters.h"
#include "boardsimthread.h"
#include "flashmoderequest.h"
#include "flashrig.h"
#include "mhxfile.h"
#include "clock.h"
#include "ftpform2_0.h"
#include "launcherfixture.h"
#include "remoteboardjobs.h"
#include "serialzelvo.h"
#include "sftpform.h"
#include "signalfile.h"
#include "standinfrontend.h"

#include <atomic>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace LauncherFixture;
using namespace BoardJobData;

namespace {
// Upper bound in milliseconds for one wait, not a fixed delay: the waits return as soon as their
// condition holds. It must stay well above the slowest case here, a failed hand-over with the
// production time-out, which takes two intervals of 3000 ms, about 6 s.
constexpr int kWait = 15000;

// The forms with their server sessions recorded instead of opened.
template <typename Form>
class Recording : public Form
{
public:
    // Counts the log uploads the jobs ask for. The override replaces the form's own sendLog, so
    // nothing is sent to a server and a test can check that a job's end asked for the upload.
    int logUploads = 0;
    int sessions = 0;
    void sendLog() override { ++logUploads; }

protected:
    // A request for a server session ends here as a count, so the form stays without a connection
    // and the job tests need no FTP or SFTP server.
    void openSession() override { ++sessions; }
};

} // namespace

// When a customer's sale starts, seen from a remote board job.
enum SaleStart { SaleAfterRequest, SaleRunning, SaleNotRelayed };

// A job test builds its rig with makeRig, puts an order in hand with orderInHand, starts a job
// through the form and waits for jobFinished with waitEnd. It then compares what the job left
// behind: the session log, the orders file, the signal file, the simulated board's state and the
// form's flags. The rig is built inside the test and not in init, because the transport and the
// time-out differ by test and row.
class TestRemoteBoardJobs : public QObject
{
    Q_OBJECT

    std::unique_ptr<BoardOnPty> sim;
    // Held by the common base class, so the tests run the same code for both transports. The order
    // of creation matters: the front end and the signal spy are built on this form and have to go
    // before it.
    std::unique_ptr<RemoteForm> form;
    std::unique_ptr<StandInFrontEnd> frontEnd;
    std::unique_ptr<QSignalSpy> finished;
    // Points into the Recording form that makeRig created. The two Recording types share no base
    // that has the counters, so their addresses are kept before the form is stored as a
    // RemoteForm. Both pointers are valid only as long as that form lives and are set again by the
    // next makeRig.
    int *logUploads = nullptr;
    int *sessions = nullptr;

    // Names the bool argument of makeRig, so that a call shows which time-out the test depends on.
    static constexpr bool kProductionHandOver = true;

    // productionHandOver: the forms' own hand-over time-out (else a short one).
    bool makeRig(bool sftp, bool productionHandOver = false)
    {
        // The simulated board comes first: if it is not usable, makeRig returns false before a
        // form exists, and the QVERIFY around the call ends the test.
        sim = std::make_unique<BoardOnPty>();
        if (!sim->ok)
            return false;
        if (sftp) {
            auto *f = new Recording<sFtpForm>;
            logUploads = &f->logUploads;
            sessions = &f->sessions;
            form.reset(f);
        } else {
            auto *f = new Recording<FtpForm2_0>;
            logUploads = &f->logUploads;
            sessions = &f->sessions;
            form.reset(f);
        }
        // Stopped before the test runs an event loop, so the timer cannot fire in the middle of a
        // job and add steps of its own to the log and the signal file.
        form->timerStartConn->stop();
        form->settings.machineName = QStringLiteral("M1");
        form->remoteDir = Locations::zelvo() + QStringLiteral("/RemoteFTP");
        // mkpath creates the upload folder and its subfolder in one call. The jobs' results and
        // the downloads of the write tests lie in the upload folder, and a fresh start cannot be
        // relied on to have it.
        QDir().mkpath(form->remoteDir + QStringLiteral("/ESEGUITO"));
        // The short time-outs go in before any job starts. The hand-over time is set apart from
        // them: 1000 ms for tests that do not measure it, while the tests that do first make sure
        // that the form's own interval is 3000 ms, since their limits of 2800 and 5600 ms are
        // derived from it.
        form->boardJobs->setTiming(timing());
        if (!productionHandOver)
            form->boardJobs->setHandOverMs(1000);
        else if (form->boardJobs->handOverTimer()->interval() != 3000)
            return false;
        frontEnd = std::make_unique<StandInFrontEnd>(form.get());
        // The spy collects the ends of jobs from here on. Its count is never cleared within a
        // test, so the second job of a test is awaited with waitEnd(2), and lastResult reads the
        // newest entry.
        finished = std::make_unique<QSignalSpy>(form->boardJobs, &RemoteBoardJobs::jobFinished);
        return true;
    }

    // Short waits, with room for a loaded machine: the board simulator answers in time.
    static BoardJobTiming timing()
    {
        // Starts from the general test timing and replaces two values. The reply time-out stays
        // below the port time-out, 1500 against 2000 ms; silentPortIsProbedThreeTimes turns this
        // order round on purpose.
        BoardJobTiming t = BoardJobTiming::forTests();
        t.replyTimeoutMs = 1500;
        t.portTimeoutMs = 2000;
        return t;
    }

    // A test row for each transport.
    static void transportRows()
    {
        QTest::addColumn<bool>("sftp");
        QTest::newRow("FTP") << false;
        QTest::newRow("SFTP") << true;
    }

    // One order in the executed-orders file, in hand as the executor leaves it.
    void orderInHand(const QStringList &lines, bool loggedIn = false)
    {
        // The file and the form's copy of the lines must agree, because a settled order is taken
        // out of the file and the tests read the file to see it. Truncating drops what an earlier
        // order left, so a second call in the same test starts clean. Index 0 puts the first line
        // in hand, with a SAVE line after it as its partner.
        QFile f(form->eseguitoPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((lines.join('\n') + '\n').toLatin1());
        f.close();
        form->orderLines = lines;
        form->orderIndex = 0;
        form->loggedIn = loggedIn;
        form->remoteBusy = true;
    }
    QStringList eseguito() const
    {
        // The file ends with a newline, which would give an empty last entry. Skipping empty parts
        // makes a file without orders an empty list, so isEmpty() means that no order is left.
        return QString::fromLatin1(fileBytes(form->eseguitoPath())).split('\n', Qt::SkipEmptyParts);
    }
    // The session log's texts (the form has no log file before its settings are read, so
    // its lines wait in memory).
    QStringList log() const
    {
        QStringList lines;
        // Cuts the prefix up to the first ";" so that the texts can be compared without it. A line
        // without ";" stays whole: indexOf gives -1 and the cut starts at 0.
        for (const QString &l : form->earlyLogLines)
            lines << l.mid(l.indexOf(';') + 1);
        return lines;
    }
    RemoteJobResult lastResult() const
    {
        // With no job ended yet this is a default result, because last() must not be called on an
        // empty list. Tests that need a real result call waitEnd or check the spy's count first.
        return finished->isEmpty() ? RemoteJobResult() : finished->last().at(0).value<RemoteJobResult>();
    }
    // The count-th end of a job, and no more.
    bool waitEnd(int count = 1)
    {
        // The count runs from makeRig on, not from the last call. The wait ends at "at least
        // count"; the exact comparison afterwards makes a job that reports its end twice fail the
        // test.
        return QTest::qWaitFor([&] { return finished->count() >= count; }, kWait) && finished->count() == count;
    }

private slots:
    void init()
    {
        freshStart();
        // A fixed time makes the run independent of the day it is started. It lies after the times
        // written in the orders' lines.
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(15, 30, 0)));
    }
    void cleanup()
    {
        // Reverse order of creation: the spy and the front end refer to the form, and the board's
        // end of the pseudo-terminal is closed after the form that may have it open. The clock is
        // put back last, so the fixed time does not reach beyond this test.
        finished.reset();
        frontEnd.reset();
        form.reset();
        sim.reset();
        Clock::reset();
    }

    // ---- result names -------------------------------------------------------------------

    void resultNames_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("audit");
        QTest::addColumn<QString>("name");
        // The "*" stands for the machine name, here M1, followed by the extension: "*.prm" gives
        // "M1.prm". With the audit flag "_audit" goes in between, so "*.txt" gives "M1_audit.txt".
        QTest::newRow("* PRM") << "*.prm" << ".prm" << false << "M1.prm";
        QTest::newRow("* audit") << "*.txt" << ".txt" << true << "M1_audit.txt";
        QTest::newRow("folder cut") << "PARAM/P1.prm" << ".prm" << false << "P1.prm";
        QTest::newRow("folder then *") << "PARAM/*.prm" << ".prm" << false << "M1.prm";
        QTest::newRow("plain") << "P2.prm" << ".prm" << false << "P2.prm";
        // The name after the last "/", as the [SAVE] partner takes it: only a plain name, and
        // only in the upload folder.
        QTest::newRow("leading slash and a folder") << "/PARAM/P1.prm" << ".prm" << false << "P1.prm";
        QTest::newRow("absolute path: its last name, in the upload folder") << "/etc/passwd" << ".prm" << false
                                                                            << "passwd";
        QTest::newRow("only a leading slash: inside the remote folder") << "/P1.prm" << ".prm" << false << "P1.prm";
        // The last name alone would be acceptable, yet the result is empty: ".." in a folder part
        // refuses the whole order text. The next row shows the same for a control character, while
        // ordinary folders, as in "a/b/P3.prm", are just cut off.
        QTest::newRow("up out of the folder") << "../P1.prm" << ".prm" << false << "";
        QTest::newRow("control character in a folder part") << "a\x01/P1.prm" << ".prm" << false << "";
        QTest::newRow("two folders") << "a/b/P3.prm" << ".prm" << false << "P3.prm";
        QTest::newRow("empty") << "" << ".prm" << false << "";
        // Nothing follows the last "/", so there is no name to use. An empty result means
        // "refused", and badResultNameGivesTheOrderUp shows what a job does with it.
        QTest::newRow("folder only") << "PARAM/" << ".prm" << false << "";
        QTest::newRow("dot dot") << "PARAM/.." << ".prm" << false << "";
        QTest::newRow("dot") << "." << ".prm" << false << "";
        QTest::newRow("backslash") << "..\\x.prm" << ".prm" << false << "";
        QTest::newRow("control character") << "a\nb.prm" << ".prm" << false << "";
    }
    void resultNames()
    {
        QFETCH(QString, order);
        QFETCH(QString, ext);
        QFETCH(bool, audit);
        QFETCH(QString, name);
        // resultName is static and works on its arguments alone, so this test needs no rig. "M1"
        // is the same machine name that makeRig sets, which is why the job tests expect "M1.prm"
        // and "M1_audit.txt".
        QCOMPARE(RemoteBoardJobs::resultName(order, QStringLiteral("M1"), ext, audit), name);
    }

    // ---- jobs end to end ------------------------------------------------------------------

    void prmReadLeavesTheStarNameInTheUploadFolder_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::newRow("SFTP") << true;
        QTest::newRow("FTP") << false;
    }
    void prmReadLeavesTheStarNameInTheUploadFolder()
    {
        QFETCH(bool, sftp);
        QVERIFY(makeRig(sftp));
        // 300 bytes read in packets of 64 make four full packets and a last one of 44, so the job
        // has to join several packets and accept a short end.
        const QByteArray data = randomBytes(300, 1);
        sim->onParams([&](BoardParameters &p) {
            p.setParameters(data);
            p.setReadPacketSize(64);
        });
        orderInHand({"[UPLOAD]*.prm=01/12/2026 10:00", "[SAVE]*.prm=01/12/2026 10:00"});
        form->uploadExt = ".prm";
        form->exportPRM("*.prm");
        QVERIFY(waitEnd());
        // The front end reads 40 (the request), answers 50 and later reads 41 (the port is handed
        // back). The list is awaited and not compared at once, because the front end may see the
        // 41 only after the job has reported its end.
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41}), kWait);
        const QString path = form->remoteDir + "/M1.prm";
        const QByteArray file = fileBytes(path);
        QCOMPARE(prmFileFault(file, data), QString());
        QCOMPARE(log(), (QStringList{"START EXPORT FILE M1.prm", "CLOSE SERIAL PORT UI", "OPEN SERIAL FTP ",
                                     "READ " + path + " OK"}));
        const RemoteJobResult r = lastResult();
        // "ok" tells how the job went, "settled" that its order is finished, and "gaveUp" that it
        // was finished by too many failures. They are separate because a job can settle its order
        // without success, for example after a refused reset.
        QVERIFY(r.ok && r.settled && !r.gaveUp);
        QCOMPARE(r.file, path);
        QCOMPARE(r.serialJob, 2);
        // Settled: the UPLOAD is gone, its SAVE stays for the upload.
        QCOMPARE(eseguito(), QStringList{"[SAVE]*.prm=01/12/2026 10:00"});
        // The busy flag must be down when the job has ended, or the form would still count as
        // working on an order. The log upload and the closed port checked below belong to the same
        // end.
        QVERIFY(!form->remoteBusy);
        QCOMPARE(*logUploads, 1);
        QVERIFY(!form->serialLink->isPortOpen());
    }

    void auditReadAndReset_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<int>("resetStatus");
        QTest::addColumn<QString>("resetLine");
        QTest::newRow("SFTP, reset OK") << true << 0 << "RESET AUDIT OK";
        QTest::newRow("FTP, reset OK") << false << 0 << "RESET AUDIT OK";
        QTest::newRow("SFTP, reset KO") << true << 1 << "RESET AUDIT KO";
    }
    void auditReadAndReset()
    {
        QFETCH(bool, sftp);
        QFETCH(int, resetStatus);
        QFETCH(QString, resetLine);
        QVERIFY(makeRig(sftp));
        const QByteArray audit = "DXS*JQV*VA*V0/6*1\r\nST*001*0001\r\nID1*123456*A1\r\nEA1*1*1\r\n" + QByteArray(70, 'z');
        sim->onParams([&](BoardParameters &p) {
            // The board keeps its audit data ready for the read and answers the later reset with
            // the given status: 0 leads to "RESET AUDIT OK", 1 to "RESET AUDIT KO".
            p.setAudit(audit);
            p.setResetStatus(resetStatus);
        });
        orderInHand({"[UPLOAD]*.txt=01/12/2026 10:00", "[SAVE]*.txt=01/12/2026 10:00"});
        form->uploadExt = ".txt";
        form->exportAUD("*.txt");
        QVERIFY(waitEnd());
        const QString path = form->remoteDir + "/M1_audit.txt";
        QCOMPARE(fileBytes(path), audit);
        // The two transports log the closing request differently here: the FTP form adds "AUDIT",
        // the SFTP form ends with a blank. The comparison is exact, so the blanks at the ends of
        // these texts count.
        QCOMPARE(log(), (QStringList{"START EXPORT FILE AUDIT", sftp ? "CLOSE SERIAL UI " : "CLOSE SERIAL UI AUDIT",
                                     "OPEN SERIAL FTP ", "READ FILE AUDIT OK"}));
        QVERIFY(lastResult().ok && lastResult().settled);
        QCOMPARE(lastResult().file, path);
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41}), kWait);

        // Only the log is cleared between the two jobs. The spy and the front end's codes run on,
        // which is why the reset waits for the second end and the final list holds 40, 50, 41
        // twice.
        form->earlyLogLines.clear();
        orderInHand({"[RESET]audit.txt=01/12/2026 10:00"});
        form->resetAUD();
        QVERIFY(waitEnd(2));
        QCOMPARE(log(), (QStringList{"START RESET AUDIT", "CLOSE SERIAL UI ", "OPEN SERIAL FTP ", resetLine}));
        // The simulator counts a reset it carried out, so the refused one leaves 0. This checks
        // the board itself and not just the line in the log.
        QCOMPARE(sim->onParams([](BoardParameters &p) { return p.auditResets(); }), resetStatus == 0 ? 1 : 0);
        // Reset or not, the order is done and the session log goes up in a session of its own.
        QVERIFY(eseguito().isEmpty());
        QCOMPARE(lastResult().ok, resetStatus == 0);
        QCOMPARE(form->sessionPhase, 7);
        // A reset opens a session for its log where the read before it asked for sendLog; the
        // decisions table has the same split between its columns sendLog and logSession.
        QCOMPARE(*sessions, 1);
        QVERIFY(!form->remoteBusy);
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41, 40, 50, 41}), kWait);
    }

    void writesArriveByteExact_data()
    {
        QTest::addColumn<bool>("ums");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("multiCopy");
        QTest::newRow("PRM, several packets") << false << 300 << false;
        QTest::newRow("PRM, one packet") << false << 10 << false;
        QTest::newRow("UMS, several packets") << true << 200 << false;
        QTest::newRow("UMS of a multi-file order: order not settled") << true << 20 << true;
    }
    void writesArriveByteExact()
    {
        QFETCH(bool, ums);
        QFETCH(int, size);
        QFETCH(bool, multiCopy);
        QVERIFY(makeRig(true));
        const QByteArray data = randomBytes(size, 2);
        QByteArray file;
        if (ums) {
            // Builds the file layout of user settings: each data byte is followed by a filler
            // 0x55. 200 data bytes give 400, and 399 after the last filler is cut. The board must
            // receive the 200 data bytes alone, which shows that the job takes every second byte,
            // starting with the first.
            for (char c : data)
                file.append(c).append('\x55');
            file.chop(1); // odd length: the last data byte has no partner
        } else {
            file = prmFileOf(data, 7);
        }
        const QString path = form->remoteDir + (ums ? "/SET.ums" : "/SET.prm");
        QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP" + path.mid(path.lastIndexOf('/')), file));
        orderInHand({"[COPY]SET=01/12/2026 10:00"});
        // With several files in one order, the end of one file must not take the order out of the
        // file, as the others still need it. So "settled" and the empty orders file are both
        // expected to be the opposite of this flag.
        form->multiCopy = multiCopy;
        if (ums)
            form->importUMS(path);
        else
            form->importPRM(path);
        QVERIFY(waitEnd());
        // Compared with the bytes the simulated board received, so padding, a lost packet or a
        // wrong order of packets would show. The job's own log line could not prove that.
        QCOMPARE(sim->onParams([ums](BoardParameters &p) { return ums ? p.writtenUserSettings() : p.writtenParameters(); }),
                 data);
        QCOMPARE(log(), (QStringList{"START IMPORT " + path, "CLOSE SERIAL UI ", "OPEN SERIAL FTP ",
                                     ums ? "WRITE FILE UMS OK" : "WRITE FILE PRM OK"}));
        // The download is deleted once it has been written to the board, also when the order
        // covers several files and stays open. After a failed write it is kept, as the reply table
        // shows.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(lastResult().settled, !multiCopy);
        QCOMPARE(eseguito().isEmpty(), !multiCopy);
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41}), kWait);
        QVERIFY(!form->remoteBusy);
    }

    void firmwareIsProgrammedIntoTheBoardThatAnswers_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<bool>("ledOk");
        QTest::addColumn<bool>("multiCopy");
        QTest::newRow("SFTP, another identity: still direct") << true << false << false;
        QTest::newRow("FTP, board answers LEDOK") << false << true << false;
        QTest::newRow("SFTP, one of several files: order not settled") << true << false << true;
    }
    void firmwareIsProgrammedIntoTheBoardThatAnswers()
    {
        QFETCH(bool, sftp);
        QFETCH(bool, ledOk);
        QFETCH(bool, multiCopy);
        QVERIFY(makeRig(sftp));
        // The board reports another identity than the "0451C" given to the file below. The run
        // must still program it, since a remote order goes to whichever board answers.
        sim->onLoader([&](BoardLoader &l) {
            l.setIdentityWord(0x1000 | 123); // 0123B: not the file's identity
            l.setLedDelay(50);
            if (ledOk)
                l.setProbeAnswer(BoardLoader::ProbeAnswer::LedOk);
        });
        // Two areas in different flash blocks, 300 bytes at 0xDF0000 and 200 at 0xF80000, so the
        // run has to program more than one block.
        const QString made = writeMhx("fw.mhx", {{0xDF0000, 300}, {0xF80000, 200}}, "0451C");
        const QString path = form->remoteDir + "/fw.mhx";
        QVERIFY(QFile::rename(made, path));
        // The expected contents are read before the job starts, because a successful run deletes
        // the file.
        FlashMap expected;
        QVERIFY(MhxFile::openMHX(path, expected).ok);
        orderInHand({"[COPY]fw.mhx=01/12/2026 10:00"});
        form->multiCopy = multiCopy;
        form->boardJobs->importMHX(path);
        QVERIFY(waitEnd());
        QCOMPARE(log(), (QStringList{"CLOSE SERIAL UI ", "OPEN SERIAL FTP ", "PROGRAMMAZIONE FW OK"}));
        // The loader is asked by the upper address byte and the map by block index: 0xDF0000 is
        // block 8 and 0xF80000 is block 0. Whole block images are compared, so bytes outside the
        // 300 and 200 written ones are checked as well.
        QCOMPARE(sim->onLoader([](BoardLoader &l) { return l.flash(0xDF); }), expected.blockImage(8));
        QCOMPARE(sim->onLoader([](BoardLoader &l) { return l.flash(0xF8); }), expected.blockImage(0));
        QVERIFY(!QFile::exists(path));
        QVERIFY(lastResult().ok);
        QCOMPARE(lastResult().settled, !multiCopy);
        QCOMPARE(eseguito().isEmpty(), !multiCopy);
        QVERIFY(!form->remoteBusy);
        QCOMPARE(*logUploads, 1);
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41}), kWait);
        // No search after the run: the front end has its port back.
        QVERIFY(!form->serialLink->isPortOpen());
        QVERIFY(!form->timerNewConn->isActive());
    }

    // A refused erase makes the run fail after the board was found. The file has to stay for the
    // next try and the order stays pending with one failure counted, below the limit of two for a
    // logged-in session. The port is handed back (41) all the same.
    void firmwareRunThatFailsKeepsTheFile()
    {
        QVERIFY(makeRig(true));
        sim->onLoader([](BoardLoader &l) {
            l.setIdentityWord(0x1000 | 123);
            l.setRefuseErase(true);
        });
        const QString made = writeMhx("fw.mhx", {{0xDF0000, 300}});
        const QString path = form->remoteDir + "/fw.mhx";
        QVERIFY(QFile::rename(made, path));
        orderInHand({"[COPY]fw.mhx=01/12/2026 10:00"}, true);
        form->boardJobs->importMHX(path);
        QVERIFY(waitEnd());
        QCOMPARE(log().last(), QStringLiteral("PROGRAMMAZIONE FW ERROR"));
        QVERIFY(QFile::exists(path));
        QVERIFY(!lastResult().settled);
        QCOMPARE(form->orderAttempts, 1);
        QVERIFY(!form->remoteBusy);
        QCOMPARE(SignalFile::read(), 41);
    }

    // ---- the reply table of the jobs' ends ------------------------------------------------

    void replyTable_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("lines");   // the last lines of the session log
        QTest::addColumn<bool>("settled");
        // Two means that both lines are still there. One means that the line in hand was settled
        // and its SAVE kept, and zero that the order was given up together with its SAVE.
        QTest::addColumn<int>("linesLeft");       // of the UPLOAD and its SAVE
        QTest::addColumn<bool>("fileLeft");       // the downloaded file of a write
        QTest::addColumn<int>("jobErrors");
        // Each of the three reports to the probe counts while a session is logged in, so the
        // last one gives the order up, with its SAVE.
        const QStringList probeLost{"SERIAL ERROR", "SERIAL ERROR", "SERIAL ERROR", "Errore apertura Seriale",
                                    "Operazione ignorata"};
        // The hex digits after "silent" are the start of the request that gets no answer. The
        // third byte is the packet number: 20010200 stops at packet 2 and 10020100 at packet 1,
        // which are the numbers the log lines must name.
        QTest::newRow("PRM read: silent at packet 2") << "prmread" << "silent 20010200"
            << QStringList{"SERIAL ERROR", "Errore lettura PRM pacchetto 2"} << false << 2 << false << 1;
        QTest::newRow("audit read: silent at packet 1") << "audit" << "silent 10020100"
            << QStringList{"SERIAL ERROR", "Errore Lettura Audit pacchetto 1"} << false << 2 << false << 1;
        // A refusal is an answer, so no failure is counted. For an audit read the order stays
        // pending, while the refused parameter write further down settles its order.
        QTest::newRow("audit read: refused, stays pending") << "audit" << "auditrefused"
            << QStringList{"OPEN SERIAL FTP ", "READ FILE AUDIT ERR"} << false << 2 << false << 0;
        QTest::newRow("audit reset: silent") << "reset" << "silent 1003"
            << QStringList{"SERIAL ERROR", "Errore reset Audit pacchetto 0"} << false << 2 << false << 1;
        QTest::newRow("PRM write: refused at packet 3, settled") << "prmwrite" << "status3"
            << QStringList{"OPEN SERIAL FTP ", "WRITE FILE PRM ERROR"} << true << 1 << false << 0;
        // The download must survive this end: the order stays pending and its next try needs the
        // file. The refused write in the row before settles the order, and there the file is gone.
        QTest::newRow("PRM write: silent at packet 2, not restarted") << "prmwrite" << "silent 20020200"
            << QStringList{"SERIAL ERROR", "Errore Scrittura PRM pacchetto 2"} << false << 2 << true << 1;
        QTest::newRow("PRM write: capacity 8") << "prmwrite" << "capacity8"
            << QStringList{"OPEN SERIAL FTP ", "Errore Scrittura PRM pacchetto 0"} << false << 2 << true << 1;
        QTest::newRow("UMS write: silent at packet 1") << "umswrite" << "silent 30020100"
            << QStringList{"SERIAL ERROR", "Errore scrittura UMS pacchetto 1"} << false << 2 << true << 1;
        // The expected count is 0 although three failures were reported, because giving the order
        // up resets the count for the next one.
        QTest::newRow("probe: NEW three times") << "reset" << "silent 08" << probeLost << true << 0 << false << 0;
        QTest::newRow("probe: firmware number 0") << "reset" << "fw0"
            << QStringList{"OPEN SERIAL FTP ", "Errore apertura Seriale"} << false << 2 << false << 1;
    }
    void replyTable()
    {
        QFETCH(QString, job);
        QFETCH(QString, fault);
        QFETCH(QStringList, lines);
        QFETCH(bool, settled);
        QFETCH(int, linesLeft);
        QFETCH(bool, fileLeft);
        QFETCH(int, jobErrors);
        QVERIFY(makeRig(true));
        sim->onParams([&](BoardParameters &p) {
            setUpFaultyBoard(p, fault);
        });
        // A session is logged in: error reports count against the order (the first does not
        // give it up).
        orderInHand({"[UPLOAD]*.prm=01/12/2026 10:00", "[SAVE]*.prm=01/12/2026 10:00"}, true);
        // One file name serves both kinds of write; the job is chosen by the method called, not by
        // the extension. For user settings 600 bytes are written, of which every second one is
        // data.
        const QString download = form->remoteDir + "/SET.x";
        const QByteArray data = randomBytes(300, 5);
        QString result;
        if (job == "prmread") {
            form->uploadExt = ".prm";
            form->exportPRM("*.prm");
            result = form->remoteDir + "/M1.prm";
        } else if (job == "audit") {
            form->uploadExt = ".txt";
            form->exportAUD("*.txt");
            result = form->remoteDir + "/M1_audit.txt";
        } else if (job == "reset") {
            form->resetAUD();
        } else {
            QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP/SET.x", job == "prmwrite" ? prmFileOf(data, 7) : data + data));
            if (job == "prmwrite")
                form->importPRM(download);
            else
                form->importUMS(download);
        }
        QVERIFY(waitEnd());
        const QStringList seen = log();
        // Only the end of the log is compared, since the opening lines differ by job. Two expected
        // lines of a log with six are compared from index 4 on. On a mismatch the whole log is
        // printed.
        QVERIFY2(seen.mid(seen.size() - lines.size()) == lines, qPrintable(seen.join(" | ")));
        QCOMPARE(lastResult().settled, settled);
        QCOMPARE(eseguito().size(), linesLeft);
        QCOMPARE(form->orderAttempts, jobErrors);
        // Set only for the two reads. A read that broke off must leave no file under the result
        // name, because the order's SAVE, still in the orders file, would upload whatever lies
        // there.
        if (!result.isEmpty())
            QVERIFY(!QFile::exists(result)); // no half result is left for the upload
        if (job.endsWith("write"))
            QCOMPARE(QFile::exists(download), fileLeft);
        QVERIFY(!form->remoteBusy);
        QVERIFY(!form->serialLink->isPortOpen());
        QVERIFY(!form->timerNewConn->isActive());
        QCOMPARE(SignalFile::read(), 41);
        // At least one and not exactly one: an end that was reported several times, as in the row
        // with the silent probe, may ask for the log more than once.
        QVERIFY(*logUploads >= 1);
    }

    // Tests the decision by itself, without board, form or timers: the same end of a job is put in
    // with different counts and session states. The enum values travel as int because the table's
    // columns use plain types.
    void decisions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("job");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("errorsBefore");
        QTest::addColumn<bool>("multiCopy");
        QTest::addColumn<int>("errorsAfter");
        QTest::addColumn<bool>("settle");
        QTest::addColumn<bool>("clearBusy");
        QTest::addColumn<bool>("sendLog");
        QTest::addColumn<bool>("logSession");
        QTest::addColumn<QString>("line");
        using E = BoardJobEnd;
        const int read = BoardJobEngine::PrmRead, audit = BoardJobEngine::AuditRead, reset = BoardJobEngine::AuditReset,
                  prmW = BoardJobEngine::PrmWrite, umsW = BoardJobEngine::UmsWrite;
        // The count of 1 is expected back unchanged: a success neither adds to it nor clears it in
        // the decision.
        QTest::newRow("PRM read done") << int(E::Done) << read << true << 1 << false << 1 << true << true << true << false << "";
        QTest::newRow("audit read done") << int(E::Done) << audit << false << 0 << false << 0 << true << true << true << false << "";
        // Compare with the refused parameter write two rows down: the same kind of end, but the
        // audit read leaves its order pending and the write settles it. So the decision depends on
        // the job as well as on the kind of end.
        QTest::newRow("audit read refused: pending") << int(E::Refused) << audit << true << 0 << false << 0 << false << true << true << false << "";
        QTest::newRow("PRM write done") << int(E::Done) << prmW << true << 0 << false << 0 << true << true << true << false << "";
        QTest::newRow("PRM write refused") << int(E::Refused) << prmW << true << 0 << false << 0 << true << true << true << false << "";
        QTest::newRow("UMS write done, multi-file") << int(E::Done) << umsW << true << 0 << true << 0 << false << true << true << false << "";
        // A reset asks for a log session in place of sendLog, whether the board accepted or
        // refused it. The two are never both true in this table.
        QTest::newRow("reset done: log session") << int(E::Done) << reset << true << 0 << false << 0 << true << true << false << true << "";
        QTest::newRow("reset refused: log session") << int(E::Refused) << reset << true << 0 << false << 0 << true << true << false << true << "";
        QTest::newRow("link error, logged in, first") << int(E::LinkError) << read << true << 0 << false << 1 << false << true << true << false << "";
        // Link errors give the order up at two: 1 before plus this one makes 2, so the order is
        // settled and "Operazione ignorata" is logged. The row before, 0 plus 1, leaves it
        // pending, and without a session the next row keeps the count where it was.
        QTest::newRow("link error, logged in, second: given up") << int(E::LinkError) << read << true << 1 << false << 2 << true << true << true << false << "Operazione ignorata";
        QTest::newRow("link error, not logged in: not counted") << int(E::LinkError) << read << false << 1 << false << 1 << false << true << true << false << "";
        // Going from 3 to 4 is far beyond the other limits, yet nothing is settled and the busy
        // flag stays, because the probe is still being repeated. The decision falls with the end
        // that follows.
        QTest::newRow("probe repeated: counted, never given up") << int(E::ProbeRepeated) << read << true << 3 << false << 4 << false << false << true << false << "";
        QTest::newRow("bad answer, logged in, second") << int(E::Failed) << prmW << true << 1 << false << 2 << true << true << true << false << "Operazione ignorata";
        QTest::newRow("no board, first") << int(E::NoBoard) << reset << false << 0 << false << 1 << false << true << false << false << "";
        // A board that is not found counts without a session too and has its own limit of three: 2
        // before plus 1. The order is settled without the extra log line, and no log upload is
        // asked for.
        QTest::newRow("no board, third: given up") << int(E::NoBoard) << reset << false << 2 << false << 3 << true << true << false << false << "";
        QTest::newRow("no PRM file") << int(E::FileRefused) << prmW << false << 0 << false << 0 << true << true << true << false << "";
    }
    void decisions()
    {
        QFETCH(int, kind);
        QFETCH(int, job);
        QFETCH(bool, loggedIn);
        QFETCH(int, errorsBefore);
        QFETCH(bool, multiCopy);
        QFETCH(int, errorsAfter);
        QFETCH(bool, settle);
        QFETCH(bool, clearBusy);
        QFETCH(bool, sendLog);
        QFETCH(bool, logSession);
        QFETCH(QString, line);
        BoardJobEnd end;
        end.kind = BoardJobEnd::Kind(kind);
        end.job = job;
        const RemoteJobDecision d = RemoteJobDecision::decide(end, loggedIn, errorsBefore, multiCopy);
        QCOMPARE(d.jobErrors, errorsAfter);
        QCOMPARE(d.settle, settle);
        QCOMPARE(d.clearBusy, clearBusy);
        QCOMPARE(d.sendLog, sendLog);
        QCOMPARE(d.logSession, logSession);
        QCOMPARE(d.line, line);
    }

    // ---- failures counted against the order -------------------------------------------------

    void silentBoardGivesTheOrderUp_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in: given up at the second run") << true;
        QTest::newRow("no session: stays pending") << false;
    }
    // Runs the same failing order twice. Logged in, the first failure leaves it pending and the
    // second takes out the UPLOAD and its SAVE, but not the unrelated DELETE after them. Without a
    // session neither failure counts, so all three lines stay.
    void silentBoardGivesTheOrderUp()
    {
        QFETCH(bool, loggedIn);
        QVERIFY(makeRig(false));
        sim->onParams([](BoardParameters &p) {
            p.setParameters(randomBytes(300, 6));
            // The silence is set once and holds for both runs, so each of them gets its first
            // packet and then fails at packet 2.
            p.setSilence([](const QByteArray &r) { return r.startsWith(QByteArray::fromHex("20010200")); });
        });
        const QStringList order{"[UPLOAD]*.prm=01/12/2026 10:00", "[SAVE]*.prm=01/12/2026 10:00",
                                "[DELETE]old.prm=01/12/2026 11:00"};
        orderInHand(order, loggedIn);
        form->uploadExt = ".prm";
        form->exportPRM("*.prm");
        QVERIFY(waitEnd());
        QCOMPARE(eseguito(), order);
        QCOMPARE(form->orderAttempts, loggedIn ? 1 : 0);
        QVERIFY(!lastResult().settled);

        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41}), kWait); // the port is back
        form->remoteBusy = true; // the executor's next pass runs the same order again
        form->exportPRM("*.prm");
        QVERIFY(waitEnd(2));
        if (loggedIn) {
            QCOMPARE(log().last(), QStringLiteral("Operazione ignorata"));
            // Given up with its SAVE: a failed upload leaves nothing to send.
            QCOMPARE(eseguito(), QStringList{"[DELETE]old.prm=01/12/2026 11:00"});
            // Back to 0, so the next order in the file starts with its full number of tries.
            QCOMPARE(form->orderAttempts, 0);
            QVERIFY(lastResult().settled && lastResult().gaveUp);
        } else {
            QCOMPARE(eseguito(), order);
            QVERIFY(!log().contains("Operazione ignorata"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41, 40, 50, 41}), kWait);
    }

    // Three runs of one order with no serial port present. Each run looks for a port three times
    // before it fails, and the failed runs add up to the limit of three although no session is
    // logged in.
    void portSearchGivesUpAfterThreeProbes()
    {
        QVERIFY(makeRig(true));
        TestEnvironment::current().ports().setPorts({});
        BoardJobTiming t = timing();
        t.portTimeoutMs = 100; // nothing to wait for without a port
        form->boardJobs->setTiming(t);
        orderInHand({"[RESET]audit.txt=01/12/2026 10:00"});
        for (int run = 1; run <= 3; ++run) {
            form->earlyLogLines.clear();
            // The end of the run before cleared the flag, so it is set again as for a new pass.
            // The order itself is not put in hand again: the failure count has to carry over from
            // run to run.
            form->remoteBusy = true;
            form->resetAUD();
            QVERIFY(waitEnd(run));
            QCOMPARE(log(), (QStringList{"START RESET AUDIT", "CLOSE SERIAL UI ", "OPEN SERIAL FTP ",
                                         "NO USB PORT FOUND ", "NO USB PORT FOUND ", "NO USB PORT FOUND ",
                                         "Error Open Serial"}));
            QCOMPARE(SignalFile::read(), 41);
            QVERIFY(!form->remoteBusy);
            // The third failed search settles the order; the first two leave it pending.
            QCOMPARE(lastResult().settled, run == 3);
            QCOMPARE(eseguito().isEmpty(), run == 3);
        }
        // The attempts of one search are cleared when it ends, or the next run would start with
        // part of them used up. Three runs with three attempts each make the 9 retries expected in
        // the debug log.
        QCOMPARE(form->boardJobs->engine()->portAttempts, 0);
        // The SFTP form's debug log has the search's retries.
        QCOMPARE(fileBytes(form->basePath + "/LOG/JQV7103Debug.txt").count("NUOVO TENTATIVO "), 9);
    }

    void silentPortIsProbedThreeTimes()
    {
        QVERIFY(makeRig(true));
        // The silence callback stays with the simulator and is called while the test waits, so the
        // counter is atomic. It is captured as a shared pointer because the simulator is torn down
        // in cleanup, after this function's local variables are gone.
        auto probes = std::make_shared<std::atomic<int>>(0);
        sim->onParams([probes](BoardParameters &p) {
            p.setSilence([probes](const QByteArray &) {
                ++*probes;
                return true;
            });
        });
        BoardJobTiming t = timing();
        // With 5000 ms for a reply and 600 ms for the port, each probe ends by the port time-out.
        // The three probes then take about 1800 ms, well within the wait.
        t.replyTimeoutMs = 5000; // the port time-out comes first
        t.portTimeoutMs = 600;
        form->boardJobs->setTiming(t);
        orderInHand({"[RESET]audit.txt=01/12/2026 10:00"});
        form->resetAUD();
        QVERIFY(waitEnd());
        QCOMPARE(probes->load(), 3);
        QCOMPARE(log().last(), QStringLiteral("Error Open Serial"));
        // The three probes belong to one search and count as one failure of the order, not three.
        QCOMPARE(form->orderAttempts, 1);
    }

    // ---- the hand-over ------------------------------------------------------------------------

    // The production hand-over time-out, with a front end that never frees the port: the
    // port is asked for again after 3 s, the try fails after 3 s more, on both transports and
    // for every job (the parameter read too). The second failed try gives the order up.
    void silentFrontEndFailsTheTry_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<bool>("prmRead");
        QTest::newRow("FTP, parameter read") << false << true;
        QTest::newRow("SFTP, parameter read") << true << true;
        QTest::newRow("SFTP, audit reset") << true << false;
    }
    void silentFrontEndFailsTheTry()
    {
        QFETCH(bool, sftp);
        QFETCH(bool, prmRead);
        QVERIFY(makeRig(sftp, kProductionHandOver));
        // The front end still counts the requests it reads but never writes a 50, so the hand-over
        // timer alone moves the try forward.
        frontEnd->answers = false;
        const QStringList order = prmRead ? QStringList{"[UPLOAD]*.prm=01/12/2026 10:00", "[SAVE]*.prm=01/12/2026 10:00",
                                                        "[DELETE]old.prm=01/12/2026 11:00"}
                                          : QStringList{"[RESET]audit.txt=01/12/2026 10:00",
                                                        "[DELETE]old.prm=01/12/2026 11:00"};
        // The parameter read logs its request with another text than the other jobs. The log is
        // compared from this line on, which leaves out the differing opening line.
        const QString ask = prmRead ? QStringLiteral("CLOSE SERIAL PORT UI") : QStringLiteral("CLOSE SERIAL UI ");
        auto start = [&] {
            form->remoteBusy = true;
            form->orderInHand = true; // as the executor's beginOrder leaves it
            if (prmRead) {
                form->uploadExt = ".prm";
                form->exportPRM("*.prm");
            } else {
                form->resetAUD();
            }
        };
        orderInHand(order, true);
        // Started before the job, so the measured time can only be longer than the timer's. The
        // limits 2800 and 5600 ms lie just below 95 % of 3000 and 6000 ms, which are 2850 and
        // 5700.
        QElapsedTimer clock;
        clock.start();
        start();
        QVERIFY(form->boardJobs->handOverTimer()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->requests, 2, kWait);
        // (Coarse timers may fire up to 5 % early.)
        QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(log().mid(log().indexOf(ask)), (QStringList{ask, "CLOSE SERIAL UI - RETRY"}));
        QVERIFY(form->remoteBusy);
        QVERIFY(waitEnd());
        QVERIFY2(clock.elapsed() >= 5600, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(log().last(), QStringLiteral("RESET CLOSE SERIAL GUI - TIMEOUT"));
        QVERIFY(!form->remoteBusy);
        QVERIFY(!lastResult().settled);
        QCOMPARE(form->orderAttempts, 1);
        QCOMPARE(eseguito(), order);
        // No 41 before the executor's next pass: the front end still sees 40.
        QCOMPARE(SignalFile::read(), 40);
        // An answer after the give-up does not run the job: the port goes straight back.
        form->openSeriale();
        // The late answer finds no try waiting. It is met with a 41, so the front end gets its
        // port back, and the count of ends stays at 1 because no job was started by it.
        QCOMPARE(SignalFile::read(), 41);
        QCOMPARE(finished->count(), 1);

        // The executor's next pass hands the port back and runs the order again: its second
        // failed try gives it up with its partner.
        form->closeSerial();
        start();
        // Four in all: each of the two tries asks once at its start and once more after the first
        // time-out.
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->requests, 4, kWait);
        QVERIFY(waitEnd(2));
        QVERIFY(lastResult().settled && lastResult().gaveUp && !lastResult().ok);
        QVERIFY(log().contains("Operazione ignorata"));
        QCOMPARE(eseguito(), QStringList{"[DELETE]old.prm=01/12/2026 11:00"});
        QCOMPARE(form->orderAttempts, 0);
        QVERIFY(!form->remoteBusy);
        // Over both tries nothing reached the board: without the front end's answer the port is
        // not used.
        QVERIFY(sim->heardNothing());
        QVERIFY(!form->boardJobs->handOverTimer()->isActive());
    }

    // A front end that answers only the second request (it was starting when the first came)
    // gets the job done within the same try, with the production time-out.
    void lateFrontEndAnswersTheSecondRequest_data()
    {
        transportRows();
    }
    void lateFrontEndAnswersTheSecondRequest()
    {
        QFETCH(bool, sftp);
        QVERIFY(makeRig(sftp, kProductionHandOver));
        // The first request is read but left without an answer, and the second, sent after 3 s, is
        // answered. The log must show one retry, one opened port and a normal read, with no
        // failure in between.
        frontEnd->answerAt = 2;
        const QByteArray data = randomBytes(300, 3);
        sim->onParams([&](BoardParameters &p) {
            p.setParameters(data);
            p.setReadPacketSize(64);
        });
        orderInHand({"[UPLOAD]*.prm=01/12/2026 10:00", "[SAVE]*.prm=01/12/2026 10:00"}, true);
        form->orderInHand = true;
        form->uploadExt = ".prm";
        form->exportPRM("*.prm");
        QVERIFY(waitEnd());
        const QString path = form->remoteDir + "/M1.prm";
        QCOMPARE(log(), (QStringList{"START EXPORT FILE M1.prm", "CLOSE SERIAL PORT UI", "CLOSE SERIAL UI - RETRY",
                                     "OPEN SERIAL FTP ", "READ " + path + " OK"}));
        QVERIFY(lastResult().ok && lastResult().settled);
        QCOMPARE(prmFileFault(fileBytes(path), data), QString());
        QCOMPARE(frontEnd->requests, 2);
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41}), kWait);
        // The answered request stops the time-out: nothing more is logged.
        QTest::qWait(3500);
        // The wait above is longer than one 3000 ms interval, so a hand-over timer left running
        // would have added a line or a second end by now.
        QCOMPARE(log().last(), "READ " + path + " OK");
        QCOMPARE(finished->count(), 1);
    }

    void secondAnswerWhileThePortIsOpen_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("FTP logs it") << false << QStringList{"SERIALE FTP GIA' APERTA "};
        QTest::newRow("SFTP is silent") << true << QStringList{};
    }
    // The answer 50 can reach the form twice. The second one comes while the job is reading and
    // must not disturb it: the job ends well, the port is handed back once, and the transports
    // differ only in whether they log it.
    void secondAnswerWhileThePortIsOpen()
    {
        QFETCH(bool, sftp);
        QFETCH(QStringList, extra);
        QVERIFY(makeRig(sftp));
        sim->onParams([](BoardParameters &p) {
            // 600 bytes in packets of 16 make 38 packets. The read lasts long enough for the test
            // to see the port open and call openSeriale again before the job ends.
            p.setParameters(randomBytes(600, 7));
            p.setReadPacketSize(16);
        });
        orderInHand({"[UPLOAD]*.prm=01/12/2026 10:00"});
        form->uploadExt = ".prm";
        form->exportPRM("*.prm");
        QTRY_VERIFY_WITH_TIMEOUT(form->serialLink->isPortOpen(), kWait);
        const int before = log().size();
        form->openSeriale();
        QCOMPARE(log().mid(before), extra);
        QVERIFY(waitEnd());
        QVERIFY(lastResult().ok);
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{40, 50, 41}), kWait);
    }

    // The front end's answer sits in the file, not yet relayed (the launcher's watcher is
    // late): the request is not written over it, and the try still ends in time.
    void answerNotRelayedIsNotReplaced()
    {
        QVERIFY(makeRig(true, kProductionHandOver));
        frontEnd->answers = false;
        orderInHand({"[RESET]audit.txt=01/12/2026 10:00"}, true);
        form->orderInHand = true;
        form->resetAUD();
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->requests, 1, kWait);
        QVERIFY(SignalFile::write(50));
        QVERIFY(waitEnd());
        // The file holds one code at a time. A second 40 written over the unread 50 would lose the
        // answer, so the retry is left out: still one request and no retry line, and the try ends
        // by its time-out.
        QCOMPARE(SignalFile::read(), 50);
        QCOMPARE(frontEnd->requests, 1);
        QVERIFY(!log().contains("CLOSE SERIAL UI - RETRY"));
        QCOMPARE(log().last(), QStringLiteral("RESET CLOSE SERIAL GUI - TIMEOUT"));
        QCOMPARE(form->orderAttempts, 1);
    }

    // The executor hands the port back (41) and starts the next board job (40) at once; a
    // front end still busy acknowledges the 41 after the 40 was written, and its 0 replaces
    // the 40 before it has read it. The request asked again gets the job done.
    void lateAcknowledgementReplacesTheRequest_data()
    {
        transportRows();
    }
    void lateAcknowledgementReplacesTheRequest()
    {
        QFETCH(bool, sftp);
        QVERIFY(makeRig(sftp, kProductionHandOver));
        // The acknowledgement of the 41 comes 200 ms late. The 40 of the next job is written
        // within that time, so the 0 lands on top of it and the front end never reads that
        // request.
        frontEnd->lateAckMs = 200;
        orderInHand({"[UPLOAD]*.prm=01/12/2026 10:00", "[SAVE]*.prm=01/12/2026 10:00"}, true);
        form->orderInHand = true;
        form->uploadExt = ".prm";
        form->closeSerial();
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, QList<int>{41}, kWait);
        form->exportPRM("*.prm");
        QCOMPARE(SignalFile::read(), 40);
        QTRY_COMPARE_WITH_TIMEOUT(SignalFile::read(), 0, kWait); // the request is gone
        QCOMPARE(frontEnd->requests, 0);
        QVERIFY(waitEnd());
        QVERIFY(lastResult().ok && lastResult().settled);
        // Only the repeated request is counted, as the first was overwritten unread. The codes
        // therefore show a single 40 after the 41.
        QCOMPARE(frontEnd->requests, 1);
        QVERIFY(log().contains("CLOSE SERIAL UI - RETRY"));
        QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{41, 40, 50, 41}), kWait);
    }

    // The front end gives the port up for a 40 whatever it is doing, so none is written while
    // a customer's sale runs: neither a job's first request nor the one asked again after the
    // sale's 22 replaced the first. The sale's end asks, within the production hand-over
    // bound; a sale that outlasts the bound fails the try.
    void saleHoldsTheRequest_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<int>("start");  // SaleAfterRequest: the sale's 22 replaces the job's
                                         // first request; SaleRunning: the sale runs when the
                                         // job starts; SaleNotRelayed: its 22 waits in the
                                         // mailbox, not yet relayed, when the job starts
        QTest::addColumn<int>("saleMs"); // from the job's start to the sale's end; 0: longer
        // The retry is due 3 s after the start and the bound is about 6 s. A sale of 1000 ms ends
        // before the retry, one of 4000 ms between the two, and 0 keeps the sale running until the
        // try has failed.
        QTest::newRow("22 replaces the request, sale ends before the retry") << false << int(SaleAfterRequest) << 1000;
        QTest::newRow("22 replaces the request, sale ends after the retry's time")
            << true << int(SaleAfterRequest) << 4000;
        QTest::newRow("22 replaces the request, sale outlasts the bound") << false << int(SaleAfterRequest) << 0;
        QTest::newRow("job starts during a sale that ends in time") << true << int(SaleRunning) << 1500;
        QTest::newRow("job starts during a sale that outlasts the bound") << true << int(SaleRunning) << 0;
        QTest::newRow("job starts beside a 22 not yet relayed, sale ends in time") << false << int(SaleNotRelayed) << 1500;
        QTest::newRow("job starts beside a 22 not yet relayed, sale outlasts the bound")
            << true << int(SaleNotRelayed) << 0;
    }
    void saleHoldsTheRequest()
    {
        QFETCH(bool, sftp);
        QFETCH(int, start);
        QFETCH(int, saleMs);
        QVERIFY(makeRig(sftp, kProductionHandOver));
        const QByteArray data = randomBytes(300, 8);
        sim->onParams([&](BoardParameters &p) {
            p.setParameters(data);
            p.setReadPacketSize(64);
        });
        const QStringList order{"[UPLOAD]*.prm=01/12/2026 10:00", "[SAVE]*.prm=01/12/2026 10:00"};
        orderInHand(order, true);
        form->orderInHand = true;
        form->uploadExt = ".prm";
        const bool saleFirst = start == SaleRunning;
        if (saleFirst)
            frontEnd->startSale();
        else if (start == SaleNotRelayed)
            frontEnd->writeSaleStart();
        // The sale's end is measured from the start of the job, because the bound runs from there
        // and not from the moment when a request could be written.
        QElapsedTimer clock;
        clock.start();
        form->exportPRM("*.prm");
        // What the signal file holds right after the start tells the cases apart. With a sale
        // already known nothing is written (0), an unrelayed 22 is left in place, and in the
        // remaining case the 40 is written and then replaced by the sale's 22.
        if (saleFirst) {
            QCOMPARE(SignalFile::read(), 0);
        } else if (start == SaleNotRelayed) {
            QCOMPARE(SignalFile::read(), 22); // the sale's start is not replaced by a request
            frontEnd->relaySaleStart();
        } else {
            QCOMPARE(SignalFile::read(), 40); // asked; the front end has not read it yet
            frontEnd->startSale();
        }
        // The timer runs even when no request could be written. Otherwise a sale that does not end
        // would keep the order in hand for ever.
        QVERIFY(form->boardJobs->handOverTimer()->isActive());
        if (saleMs > 0) {
            QTest::qWait(saleMs);
            QCOMPARE(frontEnd->requests, 0);
            // The request has to follow within 500 ms. The next time-out is at least 1.5 s away in
            // each timed row (at 3 s for ends at 1 and 1.5 s, at 6 s for the end at 4 s), so only
            // the sale's end can have caused it.
            frontEnd->endSale();
            // Asked at the sale's end, not at the next time-out.
            QTRY_COMPARE_WITH_TIMEOUT(frontEnd->requests, 1, 500);
        }
        QVERIFY(waitEnd());
        QCOMPARE(frontEnd->requestsInSale, 0);
        QStringList lines{"START EXPORT FILE M1.prm", "CLOSE SERIAL PORT UI"};
        // This line is expected only when the form knew of the sale as the job started. A 22 that
        // was not yet relayed, or that came after the request, leaves no such line.
        if (saleFirst)
            lines << "ATTENDO - GUI in uso";
        if (saleMs > 0) {
            QVERIFY2(clock.elapsed() >= saleMs, qPrintable(QString::number(clock.elapsed())));
            const QString path = form->remoteDir + "/M1.prm";
            // One request after the sale: the time-out during the sale asked nothing.
            lines << "CLOSE SERIAL UI - RETRY" << "OPEN SERIAL FTP " << "READ " + path + " OK";
            QCOMPARE(log(), lines);
            QVERIFY(lastResult().ok && lastResult().settled);
            QCOMPARE(prmFileFault(fileBytes(path), data), QString());
            // The sale's codes 22 and 23 come first, then one normal hand-over. A 40 written
            // before the sale is missing from the list because the 22 replaced it before the front
            // end read it.
            QTRY_COMPARE_WITH_TIMEOUT(frontEnd->codes, (QList<int>{22, 23, 40, 50, 41}), kWait);
            return;
        }
        // A sale that outlasts the bound costs the same two intervals as a silent front end and
        // counts as one failure. The order stays pending for the executor's next pass.
        QVERIFY2(clock.elapsed() >= 5600, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(log(), lines << "RESET CLOSE SERIAL GUI - TIMEOUT");
        QVERIFY(!form->remoteBusy);
        QVERIFY(!lastResult().ok && !lastResult().settled);
        QCOMPARE(form->orderAttempts, 1);
        QCOMPARE(eseguito(), order);
        QCOMPARE(frontEnd->requests, 0);
        QCOMPARE(SignalFile::read(), 0);
        QVERIFY(sim->heardNothing());
        // The sale's end after the failed try asks for nothing.
        frontEnd->endSale();
        // Lets the form handle whatever the sale's end has queued before the file is checked;
        // without this a late request could slip past the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(SignalFile::read(), 0);
        QCOMPARE(frontEnd->codes, (QList<int>{22, 23}));
    }

    // ---- jobs that never reach the board ------------------------------------------------------

    void badResultNameGivesTheOrderUp()
    {
        // The last name of "PARAM/.." is "..", which resultName refuses. No later try could change
        // that, so the order is settled at once.
        QVERIFY(makeRig(true));
        orderInHand({"[UPLOAD]PARAM/..=01/12/2026 10:00", "[SAVE]PARAM/..=01/12/2026 10:00"});
        form->uploadExt = ".prm";
        form->exportPRM("PARAM/..");
        // Checked without waiting: the end is reported inside the call to exportPRM. The 0 in the
        // signal file shows that the front end was not asked for its port.
        QCOMPARE(finished->count(), 1);
        QVERIFY(lastResult().settled && !lastResult().ok);
        QCOMPARE(log().last(), QStringLiteral("NOME FILE NON VALIDO PARAM/.."));
        QCOMPARE(SignalFile::read(), 0);
        QVERIFY(!form->remoteBusy);
    }

    void signalFileUnwritableStartsNothing()
    {
        QVERIFY(makeRig(true));
        // Writing the request fails because the path is a folder. The job must then change nothing
        // further: the engine keeps its job number, the hand-over timer stays off and no end is
        // reported.
        QDir().mkpath(SignalFile::path()); // a folder where the file should be
        orderInHand({"[RESET]audit.txt=01/12/2026 10:00"});
        const int jobBefore = form->boardJobs->engine()->serialJob;
        form->resetAUD();
        QCOMPARE(log(), QStringList{"START RESET AUDIT"});
        QCOMPARE(form->boardJobs->engine()->serialJob, jobBefore);
        QVERIFY(form->remoteBusy); // until a server session ends
        QVERIFY(!form->boardJobs->handOverTimer()->isActive());
        QCOMPARE(finished->count(), 0);
    }

    void downloadThatIsNoParameterFile()
    {
        QVERIFY(makeRig(true));
        // Four bytes that do not form a parameter file. The contents are checked before the
        // hand-over, so the board hears nothing and the signal file stays at 0.
        QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP/SET.prm", "abcd"));
        const QString path = form->remoteDir + "/SET.prm";
        orderInHand({"[COPY]SET.prm=01/12/2026 10:00"});
        form->importPRM(path);
        QCOMPARE(finished->count(), 1);
        // Settled and deleted although nothing was written, since the same file would be refused
        // again on each pass. This differs from a write that breaks off, which keeps its file for
        // another try.
        QVERIFY(lastResult().settled);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(SignalFile::read(), 0);
        QVERIFY(!form->remoteBusy);
        QVERIFY(sim->heardNothing());
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the code
// generated by moc has to be included here, after the class.
VM_TEST_MAIN(TestRemoteBoardJobs)
#include "tst_remoteboardjobs.moc"
