// The order executor and the installer of downloaded files on both remote forms, with the
// sessions and board jobs recorded: the gates and the busy watchdog, the due test, what each
// order kind starts, the file kinds, the theme, program, video and settings installs, the
// signature rule for code, the one-file-per-tick "*.*" copy and the theme export.
#include "codesignature.h"
#include "downloadkind.h"
#include "filesteps.h"
#include "executorfixture.h"
#include "ftpform2_0.h"
#include "localzone.h"
#include "packagemove.h"
#include "programcopies.h"
#include "remotenames.h"
#include "remoteorder.h"
#include "sftpform.h"
#include "updateformfixture.h"
#include "ziparchive.h"
#include "zipwriter.h"

#include <QtTest>
#include <memory>

using namespace LauncherFixture;
using namespace ExecutorFixture;

namespace {
// The 20 seconds matter: an order is written to the minute, so at this time one for 10:30 is
// already due and one for 10:31 is not. kDue and kLater start with "=", ready to be appended to a
// text such as "[COPY]a.vzk".
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 30, 20));
const QString kDue = QStringLiteral("=15/12/2026 10:30");
const QString kLater = QStringLiteral("=15/12/2026 10:31");
}

// Notes, each time the order in hand is settled, whether the package being installed was
// committed by then (moved in, or marked to be finished by the next start).
class SettleNotingForm : public RecordingForm<sFtpForm>
{
public:
    using RecordingForm::RecordingForm;
    // One entry for each settle. packageInstall() compares the whole list with a single value, so
    // a second settle fails the test just as a wrong value does.
    QList<bool> committedAtSettle;
    // The disk is looked at before the base class runs, so the entry shows what was committed when
    // settling began, not what settling itself may have changed.
    void refreshEseguito() override
    {
        // Either sign is enough: the marker alone means the next start finishes the move, and the
        // packaged text in JQVMORVANE means the move has already happened. The text has to match
        // the one packageInstall() puts into its archive.
        committedAtSettle << (QFileInfo::exists(PackageMove::markerPath())
                              || TestFiles::read(zelvo("JQVMORVANE")) == "packaged front end");
        RecordingForm::refreshEseguito();
    }
};

// Qt Test uses one object of this class for all tests and calls init() and cleanup() around each
// data row. A test builds a form with make(), writes files and order lines, then calls
// update2FTP(), where one call is one tick of the executor. Sessions and board jobs are only
// recorded, so an order that needs one stays in hand with remoteBusy set until the test changes
// that.
class TestOrderExecutor : public QObject
{
    Q_OBJECT

    std::unique_ptr<RemoteForm> form;
    // These three point into the form that "form" owns. They are set by makeAs() and dangle once
    // cleanup() has destroyed the form, so a test must call make() before it reads them.
    QList<int> *sessions = nullptr;
    int *logsSent = nullptr;
    QStringList *jobs = nullptr;

    // Recording is a parameter of its own so that a test can put in a subclass that notes more, as
    // packageInstall() does with SettleNotingForm.
    template <class Base, class Recording = RecordingForm<Base>>
    RemoteForm *makeAs()
    {
        // The concrete type is needed here, because the recording members are reached through it
        // and "form" only knows RemoteForm. Moving the unique_ptr moves no object, so the
        // addresses taken below stay valid.
        auto f = std::make_unique<Recording>(nullptr);
        sessions = &f->sessions;
        logsSent = &f->logsSent;
        jobs = &f->jobs;
        settle(f.get());
        form = std::move(f);
        return form.get();
    }
    // SFTP is the default because code installs there without a signing key. The tests of the
    // signature rule pass false to get the FTP form, which refuses the same file.
    RemoteForm *make(bool sftp = true)
    {
        return sftp ? makeAs<sFtpForm>() : makeAs<FtpForm2_0>();
    }
    // An empty name gives the download folder itself, which aDownloadThatIsNoFile() uses to create
    // it.
    QString download(const QString &name) const { return zelvo("RemoteFTP/Download/" + name); }
    QStringList runLines() const { return TestEnvironment::current().runner().lines(); }

private slots:
    // Runs before each data row as well, so no row sees files, orders or a clock moved by the row
    // before it.
    void init()
    {
        freshStart();
        UpdateFormFixture::setSuffix();
        TestFiles::write(zelvo("Remote.cfg"), kCfg);
        Clock::setFixed(kNow);
    }
    // The form is destroyed while the clock is still fixed, so nothing in it meets the jump back
    // to real time.
    void cleanup()
    {
        form.reset();
        Clock::reset();
    }

    // ---- reading and the due test ----

    void dueTest_data()
    {
        // Each row is one order line with the kind, the target and the answer to "is it due at
        // 15/12/2026 10:30:20". The kind travels as an int, which Qt Test can hold and print
        // without the enum being registered as a meta type.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("due");
        using K = RemoteOrder::Kind;
        QTest::newRow("this minute") << "[COPY]a.vzk=15/12/2026 10:30" << int(K::Copy) << "a.vzk" << true;
        QTest::newRow("next minute") << "[COPY]a.vzk=15/12/2026 10:31" << int(K::Copy) << "a.vzk" << false;
        // The date counts before the time of day: 23:59 is later than 10:30, but on the day
        // before, so the order is overdue.
        QTest::newRow("yesterday, later time") << "[SAVE]a=14/12/2026 23:59" << int(K::Save) << "a" << true;
        // The tag is read in any case, and neither the quotes around the time nor the repeat mark
        // behind it keeps the order from being due.
        QTest::newRow("quoted, repeating") << "[reset]M1=\"15/12/2026 10:00\"(1D)" << int(K::Reset) << "M1" << true;
        // The year 26 is taken as 1926, so the order counts as long overdue, although 23:59 on the
        // same day of 2026 would still be to come.
        QTest::newRow("two-digit year is 1926") << "[DELETE]v.mp4=15/12/26 23:59" << int(K::Delete) << "v.mp4" << true;
        // The kind and the target are read as usual and only the time fails. Such an order is not
        // due even though its minute has come.
        QTest::newRow("seconds never read") << "[UPLOAD]a.prm=15/12/2026 10:30:00" << int(K::Upload) << "a.prm" << false;
        // A line that is no order gives an empty target too, not just the kind None, so nothing of
        // the text can be used by mistake.
        QTest::newRow("unknown tag") << "[SEND]a=15/12/2026 10:30" << int(K::None) << "" << false;
        QTest::newRow("no equals") << "[DOWNLOAD]a 15/12/2026 10:30" << int(K::None) << "" << false;
    }
    void dueTest()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(bool, due);
        const RemoteOrder o = RemoteOrder::read(line);
        QCOMPARE(int(o.kind), kind);
        QCOMPARE(o.target, target);
        QCOMPARE(o.isDue(kNow), due);
    }

    // Rome's spring change: an order written for 02:30 on 30/03/2025, a time the clock skips,
    // runs at the first tick after the gap.
    void springGapOrderRunsAfterTheGap()
    {
        // The zone has to be one with a summer time change for the gap to exist; the object holds
        // it for the length of this test.
        LocalZone rome("Europe/Rome");
        make();
        TestFiles::write(zelvo("Video/v.mp4"), "v");
        writeOrders({"[DELETE]v.mp4=30/03/2025 02:30"});
        // From 01:59:30 to 03:00:10 only 40 seconds really pass, since the clock goes from 02:00
        // straight to 03:00. The order for 02:30 must wait at the first time and run at the
        // second, although no tick ever sees 02:30.
        Clock::setFixed(QDateTime(QDate(2025, 3, 30), QTime(1, 59, 30)));
        form->update2FTP();
        QVERIFY(QFileInfo::exists(zelvo("Video/v.mp4")));
        Clock::setFixed(QDateTime(QDate(2025, 3, 30), QTime(3, 0, 10)));
        form->update2FTP();
        QVERIFY(!QFileInfo::exists(zelvo("Video/v.mp4")));
        QCOMPARE(orders(), QStringList());
    }

    // The prefix is the program name of the form that asks, so the same file can be a program on
    // one form and unhandled on the other. The upper and lower case rows show that the theme,
    // program and firmware names match in any case, while a video ending has to be written in
    // lower case.
    void fileKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("code");
        QTest::newRow("theme, any case") << "Thema.VZK" << "jqv7104" << int(DownloadKind::Theme) << false;
        QTest::newRow("program") << "JQV7104" << "jqv7104" << int(DownloadKind::Program) << true;
        // The program name must match as a whole. Any ending, even a harmless looking one, makes
        // it another file.
        QTest::newRow("program with a dot") << "jqv7104.bin" << "jqv7104" << int(DownloadKind::Unhandled) << false;
        QTest::newRow("7113 on its form") << "jqv7113" << "jqv7113" << int(DownloadKind::Program) << true;
        QTest::newRow("7104 on the 7113 form") << "jqv7104" << "jqv7113" << int(DownloadKind::Unhandled) << false;
        QTest::newRow("package") << "jqvupdate_jqv7104.zip" << "jqv7104" << int(DownloadKind::Package) << true;
        // Only the package of the form's own prefix counts as one, and a package that is not
        // handled is not reported as code either.
        QTest::newRow("launcher's own package") << "jqvupdate_jqv7103.zip" << "jqv7104" << int(DownloadKind::Unhandled) << false;
        QTest::newRow("video, exact case") << "Clip.mp4" << "jqv7104" << int(DownloadKind::Video) << false;
        QTest::newRow("upper-case video") << "Clip.MP4" << "jqv7104" << int(DownloadKind::Unhandled) << false;
        QTest::newRow("settings") << "M1.cfg" << "jqv7104" << int(DownloadKind::Settings) << false;
        QTest::newRow("firmware") << "board.MHX" << "jqv7104" << int(DownloadKind::BoardFile) << true;
        // Firmware and parameters share the kind BoardFile, but only firmware is code. The
        // signature rule therefore has to ask isCode() and cannot go by the kind alone.
        QTest::newRow("parameters") << "M1.prm" << "jqv7104" << int(DownloadKind::BoardFile) << false;
        QTest::newRow("signature of a package") << "jqvupdate_a.zip.sig" << "jqv7104" << int(DownloadKind::Signature) << false;
        QTest::newRow("qmz") << "old.qmz" << "jqv7104" << int(DownloadKind::Unhandled) << false;
    }
    void fileKinds()
    {
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QFETCH(int, kind);
        QFETCH(bool, code);
        QCOMPARE(int(DownloadKind::of(name, prefix)), kind);
        QCOMPARE(DownloadKind::isCode(name, prefix), code);
    }

    // ---- the tick ----

    void gates_data()
    {
        // The first row sets both flags and expects the USB line, so an open USB form is reported
        // even while an order is running.
        QTest::addColumn<bool>("usb");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("USB form open, order running") << true << true << "ATTENDO - USB aperta";
        QTest::newRow("order running") << false << true << "ATTENDO - operazione in corso";
    }
    void gates()
    {
        QFETCH(bool, usb);
        QFETCH(bool, busy);
        QFETCH(QString, logLine);
        make();
        // Both orders are due, so a session would start if the gate let the tick through. That is
        // what gives the empty session list at the end its meaning.
        writeOrders({"[DOWNLOAD]a.vzk" + kDue, "[COPY]a.vzk" + kDue});
        usbOpen = usb;
        form->remoteBusy = busy;
        // A known value is put in first. A tick that passes the gates writes "41" here, as
        // noOrdersStillHandsThePortBack() shows, so a "0" afterwards proves that the tick stopped
        // before that step.
        TestFiles::write(zelvo("signal.txt"), "0");
        form->update2FTP();
        QVERIFY2(sessionLog().contains(logLine), qPrintable(sessionLog()));
        QCOMPARE(signalFile(), QByteArray("0")); // the port is not handed back
        QVERIFY(sessions->isEmpty());
    }

    // An empty order list must not end the tick too early: the signal file is still written, and
    // without it the port would stay with the executor although nothing needs it.
    void noOrdersStillHandsThePortBack()
    {
        make();
        form->update2FTP();
        QCOMPARE(signalFile(), QByteArray("41"));
        QVERIFY(sessions->isEmpty());
    }

    // An order that never reports back holds the executor for 30 minutes at most; the
    // second such hold gives the order up.
    void busyWatchdog()
    {
        make();
        // The real limit of 1,800,000 ms is checked first, then replaced by one minute for the
        // rest of the test.
        QCOMPARE(form->timings.busyWatchdogMs, 30 * 60 * 1000);
        form->timings.busyWatchdogMs = 60000;
        writeOrders({"[DOWNLOAD]a.vzk=15/12/2026 10:00", "[COPY]a.vzk=15/12/2026 10:00"});
        form->remoteBusy = true;
        // The first tick that finds the executor busy starts the measurement. After 59,000 ms the
        // order is still held; one more second makes 60,000 ms, and at exactly the limit the hold
        // ends.
        form->update2FTP();
        Clock::advance(59000);
        form->update2FTP();
        QVERIFY(form->remoteBusy);
        QCOMPARE(form->orderAttempts, 0);
        Clock::advance(1000);
        form->update2FTP();
        QVERIFY(sessionLog().contains("OPERAZIONE BLOCCATA DA 1 MINUTI - RIPRENDO"));
        QCOMPARE(form->orderAttempts, 1);
        // Phase 2 is the session for one named file, the same as in
        // downloadStartsItsSession_data().
        QCOMPARE(*sessions, QList<int>{2}); // the order is tried again at once
        QVERIFY(form->remoteBusy);          // the download never reports back either
        form->update2FTP(); // the hold of the second try starts here
        Clock::advance(60000);
        form->update2FTP();
        // The count goes back to 0 when the order is given up, so the next order starts with both
        // of its tries.
        QCOMPARE(form->orderAttempts, 0);
        QCOMPARE(orders(), QStringList()); // given up with its partner
    }

    // The phase follows from the form of the target: 2 for one named file, 3 for a pattern in the
    // remote folder itself, 8 for a pattern inside a sub-folder. Phase 2 works from the transfer
    // list; the patterns leave that list empty and use the ending and the folder instead.
    void downloadStartsItsSession_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QStringList>("transfers");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("folder");
        QTest::newRow("one file") << "a.vzk" << 2 << QStringList{"a.vzk"} << "" << "";
        QTest::newRow("a program comes with its signature")
            << "bin/JQV7104" << 2 << QStringList{"bin/JQV7104", "bin/JQV7104.sig"} << "" << "";
        QTest::newRow("every mp4") << "*.mp4" << 3 << QStringList{} << ".mp4" << "";
        // The pattern "*.*" gives the ending ".*", which stands for every file and is not a real
        // file ending.
        QTest::newRow("every file of a sub-folder") << "clips/*.*" << 8 << QStringList{} << ".*" << "clips";
        QTest::newRow("a sub-folder's file") << "sub/file.vzk" << 2 << QStringList{"sub/file.vzk"} << "" << "";
        // A leading "/" is the remote folder on both transports: the sessions get the path inside it.
        QTest::newRow("leading slash") << "/sub/file.vzk" << 2 << QStringList{"sub/file.vzk"} << "" << "";
        QTest::newRow("leading slash, a pattern") << "/clips/*.mp4" << 8 << QStringList{} << ".mp4" << "clips";
    }
    void downloadStartsItsSession()
    {
        QFETCH(QString, target);
        QFETCH(int, phase);
        QFETCH(QStringList, transfers);
        QFETCH(QString, ext);
        QFETCH(QString, folder);
        make();
        // A download is written together with its copy order, because the two belong together: the
        // first fetches the file and the second installs it.
        writeOrders({"[DOWNLOAD]" + target + kDue, "[COPY]" + target + kDue});
        form->update2FTP();
        QCOMPARE(*sessions, QList<int>{phase});
        QVERIFY(form->remoteBusy);
        // The index stays on the download while its session runs, so that the line to settle can
        // be found when the session reports back.
        QCOMPARE(form->orderIndex, 0);
        QCOMPARE(form->transferList, transfers);
        QCOMPARE(form->downloadExt, ext);
        QCOMPARE(form->downloadFolder, folder);
        // The port is handed back in the same tick that starts the session, not only when there is
        // nothing to do.
        QCOMPARE(signalFile(), QByteArray("41"));
    }

    // The save sends its file into the folder part of its path, inside the remote folder; the
    // alarm files go into the folder of the first [UPLOAD] of a ".txt" file, when its path
    // stays inside.
    void saveAndAlarmFolders_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("inside"); // saveTarget and alarmTarget, "" when refused
        QTest::newRow("a folder") << "audit/a.txt" << "audit/a.txt";
        QTest::newRow("leading slash") << "/audit/a.txt" << "audit/a.txt";
        QTest::newRow("no folder") << "a.txt" << "a.txt";
        QTest::newRow("up out of the folder") << "../audit/a.txt" << "";
        QTest::newRow("control character") << "audit\x01/a.txt" << "";
    }
    // The upload is dated one minute later on purpose. checkAlarm() takes the alarm folder from it
    // although it is not due, while the tick must leave it alone and work on the save behind it.
    void saveAndAlarmFolders()
    {
        QFETCH(QString, target);
        QFETCH(QString, inside);
        make();
        writeOrders({"[UPLOAD]" + target + kLater, "[SAVE]" + target + kDue});
        form->checkAlarm();
        QCOMPARE(form->alarmTarget, inside);
        // The file lies directly in RemoteFTP, without the folder part. It is there for the
        // refused rows too, so a refusal can only come from the name and not from a missing file.
        TestFiles::write(zelvo("RemoteFTP/a.txt"), "audit");
        form->update2FTP();
        if (inside.isEmpty()) {
            QVERIFY(sessions->isEmpty());
            QVERIFY(sessionLog().contains("NAME REFUSED "));
            QCOMPARE(orders(), QStringList{"[UPLOAD]" + target + kLater}); // refused when it is due
            return;
        }
        // For "audit/a.txt" the save opens session phase 5, sends the local file "a.txt" and keeps
        // "audit/a.txt" as the place on the server. The local name and the remote path are two
        // separate values.
        QCOMPARE(*sessions, QList<int>{5});
        QCOMPARE(form->saveTarget, inside);
        QCOMPARE(form->transferList, QStringList{"a.txt"});
    }

    // While the machine is dispensing a save may run, since it only sends a file, but a copy may
    // not.
    void oneOrderPerTickAndTheDispensingRule()
    {
        make();
        writeOrders({"[SAVE]x.prm" + kDue, "[COPY]a.vzk" + kDue, "[DOWNLOAD]b.vzk" + kDue});
        form->setErogazione(true);
        form->update2FTP();
        QCOMPARE(*sessions, QList<int>{5}); // a save starts while dispensing
        form->remoteBusy = false;
        // The executed-orders file is written again without the save line, which stands for that
        // order having been settled. The copy is now first in the list.
        TestFiles::write(zelvo("RemoteFTP/ESEGUITO/iniEseguito.ini"), "[COPY]a.vzk" + kDue.toUtf8() + "\n[DOWNLOAD]b.vzk"
                                                                      + kDue.toUtf8() + "\n");
        form->update2FTP();
        QVERIFY(sessionLog().contains("ATTENDO - GUI in uso"));
        // The download behind the copy is due as well and still does not start. A waiting copy
        // stops the walk instead of being passed over, which keeps the orders in sequence.
        QCOMPARE(*sessions, QList<int>{5}); // the copy holds the walk
    }

    // "settled" means that the order ends within the tick. The rows that start a board job are not
    // settled, because the job is only recorded and never reports back.
    void uploads_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("jobsStarted");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<bool>("settled");
        QTest::newRow("parameters") << "*.prm" << QStringList{"exportPRM *.prm"} << "" << false;
        QTest::newRow("audit") << "alarms/a.txt" << QStringList{"exportAUD alarms/a.txt"} << "" << false;
        // The report file is written at once, but the audit that goes with it needs a board job.
        // That job is named after the same file with the ending ".txt".
        QTest::newRow("version report and audit") << "rev.csv" << QStringList{"exportAUD rev.txt"} << "" << false;
        QTest::newRow("everything refused") << "*.*" << QStringList{} << "Operazione UPLOAD *.* non consentita" << true;
        QTest::newRow("unknown ending") << "a.doc" << QStringList{} << "File a.doc non gestito" << true;
    }
    void uploads()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, jobsStarted);
        QFETCH(QString, logLine);
        QFETCH(bool, settled);
        make();
        TestFiles::write(zelvo("applicazione.txt"), "JQV7104;1.2.3;ZBQ8147\nline 2\n");
        writeOrders({"[UPLOAD]" + target + kDue, "[SAVE]" + target + kDue});
        form->update2FTP();
        QCOMPARE(*jobs, jobsStarted);
        if (!logLine.isEmpty())
            QVERIFY2(sessionLog().contains(logLine), qPrintable(sessionLog()));
        // A running job keeps the form busy; a refused upload must not, or the orders behind it
        // would wait for the watchdog.
        QCOMPARE(form->remoteBusy, !settled);
        // An upload refused for its kind loses only its own line, and the save behind it stays, so
        // one line is left. A name that is refused takes its partner with it, as
        // namesFromAnOrder() shows.
        QCOMPARE(orders().size(), settled ? 1 : 2);
        if (target == "rev.csv") {
            // The report starts with the line of the launcher itself, followed by the text of
            // applicazione.txt without its last line break.
            QCOMPARE(TestFiles::read(zelvo("LOG/rev.csv")), QByteArray("JQV7103 vers. 0.1.3.1\nJQV7104;1.2.3;ZBQ8147\nline 2"));
            QVERIFY(form->withAudit);
            // The order named a ".csv" file, but the ending kept for the upload is that of the
            // audit, which is still to come.
            QCOMPARE(form->uploadExt, QString(".txt"));
        }
    }

    // Taking a line out shifts the ones behind it. After the upload at index 0 is gone, the save
    // is at 0, the download at 1 and the copy at 2, and the walk goes on at 1.
    void refusedUploadLetsTheWalkGoOn()
    {
        make();
        writeOrders({"[UPLOAD]*.*" + kDue, "[SAVE]*.*" + kDue, "[DOWNLOAD]b.vzk" + kDue, "[COPY]b.vzk" + kDue});
        form->update2FTP();
        // The save moved up into the refused line's place and waits; the download two lines
        // further down starts in the same tick.
        QCOMPARE(*sessions, QList<int>{2});
        QCOMPARE(form->transferList, QStringList{"b.vzk"});
    }

    // No file matches the pattern, so there is nothing to open a session for. The order must still
    // be settled and the logs sent once; otherwise it would come up again at every tick. A save of
    // one named file opens its session without this check, as the "x.prm" order in
    // oneOrderPerTickAndTheDispensingRule() shows.
    void saveOfAWildcardWithNothingToSend()
    {
        make();
        writeOrders({"[SAVE]*.prm" + kDue});
        form->update2FTP();
        QVERIFY(sessions->isEmpty());
        QCOMPARE(*logsSent, 1);
        QVERIFY(!form->remoteBusy);
        QCOMPARE(orders(), QStringList());
    }

    // M1 is the machine name in the settings that init() writes, so only that target restarts the
    // panel. The audit reset is a board job and keeps its line until the job reports, which is why
    // two lines are left there and one in the other rows.
    void resets_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("reboot");
        QTest::addColumn<QStringList>("jobsStarted");
        QTest::addColumn<int>("left");
        QTest::newRow("the machine") << "M1" << true << QStringList{} << 1;
        QTest::newRow("the audit") << "x.txt" << false << QStringList{"resetAUD"} << 2;
        QTest::newRow("anything else, the walk goes on") << "M2" << false << QStringList{} << 1;
    }
    void resets()
    {
        QFETCH(QString, target);
        QFETCH(bool, reboot);
        QFETCH(QStringList, jobsStarted);
        QFETCH(int, left);
        make();
        // The second line is not due. Here and in the tests below, such an "[RESET]M9" line is a
        // bystander that has to survive, showing that only the order in hand was removed.
        writeOrders({"[RESET]" + target + kDue, "[RESET]M9" + kLater});
        // The count starts at 1, as if the order had already been held once, to show that every
        // one of these paths puts it back to 0.
        form->orderAttempts = 1;
        form->update2FTP();
        QCOMPARE(runLines().contains("sudo reboot"), reboot);
        QCOMPARE(*jobs, jobsStarted);
        QCOMPARE(orders().size(), left);
        QCOMPARE(form->orderAttempts, 0);
    }

    // The lists name "video.csv" although the test never writes it: deleting videos also writes
    // the playlist again. The list is sorted without regard to case, so "A.avi" comes before
    // "b.mp4".
    void deleteVideos_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("all") << "*.*" << QStringList{} << "REMOVE ALL VIDEO OK ";
        QTest::newRow("one") << "b.mp4" << QStringList{"A.avi", "video.csv"} << "REMOVE VIDEO b.mp4 OK";
        QTest::newRow("pattern") << "*.avi" << QStringList{"b.mp4", "video.csv"} << "REMOVE VIDEO A.avi OK";
        QTest::newRow("no match") << "*.wmv" << QStringList{"A.avi", "b.mp4", "video.csv"} << "NO VIDEO TO DELETE";
    }
    void deleteVideos()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, left);
        QFETCH(QString, logLine);
        make();
        TestFiles::write(zelvo("Video/b.mp4"), "b");
        TestFiles::write(zelvo("Video/A.avi"), "a");
        writeOrders({"[DELETE]" + target + kDue});
        form->update2FTP();
        QVERIFY2(sessionLog().contains(logLine), qPrintable(sessionLog()));
        QDir videos(zelvo("Video"));
        QStringList files = videos.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        // After "*.*" the folder may be empty or hold a newly written playlist. Both are accepted,
        // but any other file beside the playlist is a failure.
        if (target == "*.*")
            QVERIFY(!files.contains("video.csv") || files == QStringList{"video.csv"});
        else
            QCOMPARE(files, left);
        QVERIFY(QFileInfo::exists(zelvo("Remote.cfg")));
        // "45" is what writing the playlist leaves in the signal file, as in playlist(). The
        // tick's own "41" must not be the last value, or the change of the videos would not be
        // signalled.
        QCOMPARE(signalFile(), QByteArray("45"));
        QCOMPARE(*sessions, QList<int>{7});
        QCOMPARE(orders(), QStringList());
    }

    // ---- names from the server ----

    // One check for every name from outside: each "/"-separated part is one plain name, and a
    // leading "/" means the remote folder itself. The path it stands for inside the remote
    // folder, "" when refused.
    void namesAndTheirParts_data()
    {
        // The parts are checked as they are written; the path is not tidied up first. That is why
        // "x/.." is refused although it would lead back to the remote folder, which is inside.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inside");
        QTest::newRow("up out of the folder") << "../secret.vzk" << "";
        QTest::newRow("up twice from a folder") << "x/../../y.vzk" << "";
        QTest::newRow("up as the last part") << "x/.." << "";
        QTest::newRow("this folder") << "./a.vzk" << "";
        QTest::newRow("this folder inside") << "sub/./a.vzk" << "";
        QTest::newRow("empty part") << "a//b.vzk" << "";
        QTest::newRow("trailing slash") << "clips/" << "";
        QTest::newRow("only a slash") << "/" << "";
        // One leading "/" is taken off. Here a second one is left, which makes the first part
        // empty.
        QTest::newRow("two leading slashes") << "//x.vzk" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("control character in a folder part") << "sub/\x01/f.vzk" << "";
        QTest::newRow("control character in a folder name") << "sub\x1b[0m/f.vzk" << "";
        QTest::newRow("delete character") << "sub/f\x7f.vzk" << "";
        // The two bytes are the UTF-8 form of the single character U+0085, so the check has to
        // look at decoded characters and not only at those below the blank.
        QTest::newRow("C1 control character") << "sub/f\xc2\x85.vzk" << "";
        QTest::newRow("backslash") << "sub\\..\\f.vzk" << "";
        // The limit is per part, not for the whole path: "sub" is fine and the second part, with
        // 256 characters, is one too long.
        QTest::newRow("part over 255 characters") << "sub/" + QString(256, 'a') << "";
        QTest::newRow("leading slash: inside the remote folder") << "/PARAM/P1.prm" << "PARAM/P1.prm";
        QTest::newRow("leading slash, one name") << "/P1.prm" << "P1.prm";
        QTest::newRow("a sub-folder") << "sub/file.vzk" << "sub/file.vzk";
        QTest::newRow("a pattern in a sub-folder") << "SUB/*.EXT" << "SUB/*.EXT";
        QTest::newRow("a pattern") << "*.mp4" << "*.mp4";
        QTest::newRow("two sub-folders") << "a/b/c.prm" << "a/b/c.prm";
        // Only a part that is exactly "." or ".." is refused. Dots at the start or in the middle
        // of a longer name are ordinary characters.
        QTest::newRow("dots inside a name") << "a..b/..c" << "a..b/..c";
        QTest::newRow("blank and accents") << "Spot Caffè/v 1.mp4" << "Spot Caffè/v 1.mp4";
        // Half a surrogate pair is no text: written as UTF-8, "..\uD800" would become "..".
        const QChar high(0xD800), low(0xDC00);
        QTest::newRow("up with half a pair behind") << QString("..") + high << "";
        QTest::newRow("folder up with half a pair behind") << QString("sub/..") + high << "";
        QTest::newRow("half a pair alone") << QString(QChar(0xDB07)) << "";
        // Both halves of a pair are there but in the wrong order, so counting them would not be
        // enough; a high half has to be followed directly by a low one.
        QTest::newRow("second half first") << QString(low) + high + "x.mp4" << "";
        QTest::newRow("second half alone inside") << QString("a") + low + "b.mp4" << "";
        QTest::newRow("whole pair") << QString("clip ") + high + low + ".mp4" << QString("clip ") + high + low + ".mp4";
    }
    void namesAndTheirParts()
    {
        QFETCH(QString, name);
        QFETCH(QString, inside);
        QCOMPARE(RemoteNames::insidePath(name), inside);
        // The local name is the last part of the accepted path, such as "c.prm" for "a/b/c.prm".
        // For a refused name the expected text is empty here as well, so neither function may give
        // a usable name.
        QCOMPARE(RemoteNames::localName(name), inside.section('/', -1));
    }

    // Every order kind: a name that is not one plain name gives the order up at once with its
    // partner, names no local file and removes nothing; the order queued behind it runs at
    // the next tick.
    void namesFromAnOrder_data()
    {
        // "failing" holds the lines that have to disappear together: the order and, for a download
        // or an upload, its partner.
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("target");
        // The step up stands alone, behind a folder, and behind a folder with a "*" in it. The
        // last one makes sure that a name is not taken for a pattern before it has been checked.
        for (const QString &t : {QStringLiteral(".."), QStringLiteral("x/.."), QStringLiteral("x*/..")}) {
            QTest::addRow("download %s", qPrintable(t)) << QStringList{"[DOWNLOAD]" + t + kDue, "[COPY]" + t + kDue} << t;
            QTest::addRow("copy %s", qPrintable(t)) << QStringList{"[COPY]" + t + kDue} << t;
            QTest::addRow("delete %s", qPrintable(t)) << QStringList{"[DELETE]" + t + kDue} << t;
            QTest::addRow("upload %s", qPrintable(t)) << QStringList{"[UPLOAD]" + t + kDue, "[SAVE]" + t + kDue} << t;
            QTest::addRow("save %s", qPrintable(t)) << QStringList{"[SAVE]" + t + kDue} << t;
        }
        QTest::newRow("delete outside the video folder") << QStringList{"[DELETE]../Remote.cfg" + kDue}
                                                         << "../Remote.cfg";
        QTest::newRow("download of a folder") << QStringList{"[DOWNLOAD]clips/" + kDue, "[COPY]clips/" + kDue}
                                              << "clips/";
        QTest::newRow("copy from the root") << QStringList{"[COPY]/" + kDue} << "/";
        // Every part of a name with folders, not only its last one.
        for (const QString &t : {QStringLiteral("../secret.vzk"), QStringLiteral("x/../../y.vzk"),
                                 QStringLiteral("./a.vzk"), QStringLiteral("a//b.vzk"), QStringLiteral("sub/\x01/f.vzk"),
                                 QStringLiteral("../up/*.prm")}) {
            // The row title shows the control character as the readable text "\x01"; the order
            // line itself still holds the real character.
            const QByteArray row = t.toUtf8().replace('\x01', "\\x01");
            QTest::addRow("download %s", row.constData()) << QStringList{"[DOWNLOAD]" + t + kDue, "[COPY]" + t + kDue} << t;
            QTest::addRow("copy %s", row.constData()) << QStringList{"[COPY]" + t + kDue} << t;
            QTest::addRow("upload %s", row.constData()) << QStringList{"[UPLOAD]" + t + kDue, "[SAVE]" + t + kDue} << t;
            QTest::addRow("save %s", row.constData()) << QStringList{"[SAVE]" + t + kDue} << t;
        }
    }
    void namesFromAnOrder()
    {
        QFETCH(QStringList, failing);
        QFETCH(QString, target);
        make();
        // These files lie where a name such as ".." or "x/.." could lead if it were used as a
        // path. They only serve to show that nothing was removed.
        TestFiles::write(download("keep.bin"), "k");
        TestFiles::write(zelvo("RemoteFTP/x/keep.bin"), "k");
        TestFiles::write(zelvo("Video/v.mp4"), "v");
        const QString next = "[DOWNLOAD]b.vzk" + kDue;
        writeOrders(failing + QStringList{next, "[COPY]b.vzk" + kDue});
        form->update2FTP();
        // (a control character is shown as "?" in the log the server receives)
        QVERIFY2(sessionLog().contains("NAME REFUSED " + QString(target).replace(QChar(1), '?')), qPrintable(sessionLog()));
        // A refusal ends the tick with nothing started, not even the order behind it, and without
        // the busy flag, so the next tick is free to go on.
        QVERIFY(sessions->isEmpty());
        QVERIFY(jobs->isEmpty());
        QVERIFY(!form->remoteBusy);
        QCOMPARE(orders(), (QStringList{next, "[COPY]b.vzk" + kDue}));
        for (const char *kept : {"RemoteFTP/Download/keep.bin", "RemoteFTP/x/keep.bin", "Video/v.mp4", "Remote.cfg"})
            QVERIFY2(QFileInfo::exists(zelvo(kept)), kept);
        // The second tick proves that the refused order does not block the list: the download
        // behind it now starts.
        form->update2FTP();
        QCOMPARE(*sessions, QList<int>{2});
        QCOMPARE(form->transferList, QStringList{"b.vzk"});
    }

    // What lies in the download folder under an order's name and is no file: a folder stays
    // whole, a link goes without what it points to.
    void aDownloadThatIsNoFile_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("folder") << false;
        QTest::newRow("link to a folder") << true;
    }
    // The link points to the folder that holds the executed orders. If the removal followed the
    // link, it would empty that folder and take keep.txt and the waiting reset with it.
    void aDownloadThatIsNoFile()
    {
        QFETCH(bool, link);
        make();
        TestFiles::write(zelvo("RemoteFTP/ESEGUITO/keep.txt"), "k");
        // Creating a link does not create the folder it lies in, so the download folder has to be
        // there first.
        QDir().mkpath(download(""));
        if (link)
            QVERIFY(QFile::link(zelvo("RemoteFTP/ESEGUITO"), download("clips")));
        else
            TestFiles::write(download("clips/inner.mp4"), "i");
        writeOrders({"[COPY]clips" + kDue, "[RESET]M9" + kLater});
        form->update2FTP();
        QCOMPARE(orders(), QStringList{"[RESET]M9" + kLater});
        QVERIFY(QFileInfo::exists(zelvo("RemoteFTP/ESEGUITO/keep.txt")));
        // In the link row this shows that the link itself was removed. In the folder row it holds
        // anyway, and the next check is the one that counts.
        QCOMPARE(QFileInfo(download("clips")).isSymLink(), false);
        QCOMPARE(QFileInfo::exists(download("clips/inner.mp4")), !link);
        QVERIFY(!form->remoteBusy);
    }

    // The first tick installs a.mp4 and keeps the order, because more files could follow. The
    // second tick finds no file left and settles it. The sub-folder must not count as a file, or
    // the order would never end.
    void everyFileLeavesAFolderAlone()
    {
        make();
        TestFiles::write(download("a.mp4"), "a");
        TestFiles::write(download("sub/inner.mp4"), "i");
        writeOrders({"[COPY]*.*" + kDue});
        form->update2FTP();
        QCOMPARE(TestFiles::read(zelvo("Video/a.mp4")), QByteArray("a"));
        form->update2FTP();
        QVERIFY(sessionLog().contains("Not File into Download Folder "));
        QCOMPARE(orders(), QStringList());
        QVERIFY(QFileInfo::exists(download("sub/inner.mp4")));
    }

    // ---- limits of the order file ----

    // One limit for the order file and the executed-orders file: an order file is taken only
    // when the executed file it gives can be read back; every refusal is in the session log.
    void orderFileLimit_data()
    {
        QTest::addColumn<int>("lines");     // download orders in the file
        QTest::addColumn<int>("padding");   // characters added to each
        QTest::addColumn<QString>("refusal");
        // Over 1,048,576 bytes: refused as it stands.
        QTest::newRow("over 1 MiB") << 20000 << 30 << "FILE M1.ini REFUSED: 1240011 BYTES, OVER THE LIMIT OF 1048576";
        // About 409 KB, but its executed form would be over the limit.
        QTest::newRow("its orders over 1 MiB") << 8000 << 20 << "FILE M1.ini REFUSED: ITS ORDERS NEED";
        QTest::newRow("within both") << 5000 << 20 << QString();
    }
    void orderFileLimit()
    {
        QFETCH(int, lines);
        QFETCH(int, padding);
        QFETCH(QString, refusal);
        make();
        // An order from before is queued, so that a refused file can be shown to leave the list as
        // it was.
        writeOrders({"[RESET]M9" + kLater});
        QByteArray file = "[DOWNLOAD]\n";
        // With a padding of 30 a line has 62 bytes: 10 for "clip" and the number, 30 for the
        // padding, 22 for the ending, the time and the line break. 20,000 such lines and the 11
        // bytes of the heading make the 1,240,011 bytes named in the refusal.
        for (int i = 0; i < lines; ++i)
            file += QByteArray("clip") + QByteArray::number(100000 + i) + QByteArray(padding, 'x') + ".mp4=15/12/2026 10:30\n";
        TestFiles::write(zelvo("RemoteFTP/M1.ini"), file);
        form->parserIni();
        if (!refusal.isEmpty()) {
            QVERIFY2(sessionLog().contains(refusal), qPrintable(sessionLog().right(300)));
            QCOMPARE(orders(), QStringList{"[RESET]M9" + kLater}); // the previous orders stay
            return;
        }
        // Each name gives a download and a copy, so 5,000 lines become 10,000 orders. The number
        // is exact, which also shows that a file that is taken replaces the earlier list and is
        // not added to it.
        QCOMPARE(orders().size(), 2 * lines);
        // This is the same limit that the reader uses, and a file of exactly 1,048,576 bytes is
        // still within it.
        QVERIFY(QFileInfo(zelvo("RemoteFTP/ESEGUITO/iniEseguito.ini")).size() <= 1024 * 1024);
        form->update2FTP(); // the executor reads what it was given
        QCOMPARE(*sessions, QList<int>{2});
    }

    void executedFileOverTheLimitIsReported()
    {
        make();
        // One byte over the limit. The file is refused as a whole and not read up to the limit,
        // since a list that is cut off could end in the middle of an order.
        TestFiles::write(zelvo("RemoteFTP/ESEGUITO/iniEseguito.ini"), QByteArray(1024 * 1024 + 1, 'x'));
        form->update2FTP();
        QVERIFY(sessionLog().contains("FILE iniEseguito.ini REFUSED: 1048577 BYTES, OVER THE LIMIT OF 1048576"));
        QVERIFY(sessions->isEmpty());
    }

    // ---- installs ----

    void playlist()
    {
        // The list is written from what is in the folder now: the old text is replaced, the
        // playlist does not list itself, and the sub-folder is left out. Any other file is listed,
        // even notes.txt, and the order ignores upper and lower case.
        make();
        TestFiles::write(zelvo("Video/b.mp4"), "b");
        TestFiles::write(zelvo("Video/A.avi"), "a");
        TestFiles::write(zelvo("Video/video.csv"), "old\n");
        TestFiles::write(zelvo("Video/notes.txt"), "n");
        QDir().mkpath(zelvo("Video/sub"));
        form->createVideoFile();
        QCOMPARE(TestFiles::read(zelvo("Video/video.csv")), QByteArray("A.avi\nb.mp4\nnotes.txt\n"));
        QCOMPARE(signalFile(), QByteArray("45"));
    }

    // Whatever becomes of the file, the order has to be settled, the form free again and the logs
    // sent once. Only the broken theme keeps its download; the other rows remove it.
    void simpleKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty download") << "a.vzk" << QByteArray() << "" << false;
        QTest::newRow("unhandled") << "Clip.MP4" << QByteArray("x") << "Elimino file Clip.MP4 NON GESTITO" << false;
        QTest::newRow("a signature alone") << "a.zip.sig" << QByteArray("x") << "Elimino file a.zip.sig NON GESTITO" << false;
        QTest::newRow("broken theme") << "Thema.VZK" << QByteArray("no archive") << "Errore Extraction Thema.VZK" << true;
        QTest::newRow("one video") << "Clip.mp4" << QByteArray("v") << "COPY VIDEO Clip.mp4 OK" << false;
    }
    void simpleKinds()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, logLine);
        QFETCH(bool, kept);
        make();
        // A theme named "live" is installed first, so that the last check can tell whether a
        // failed or unrelated copy touched it.
        UpdateFormFixture::installedTheme();
        TestFiles::write(download(name), content);
        writeOrders({"[COPY]" + name + kDue, "[RESET]M9" + kLater});
        form->update2FTP();
        if (!logLine.isEmpty())
            QVERIFY2(sessionLog().contains(logLine), qPrintable(sessionLog()));
        QCOMPARE(QFileInfo::exists(download(name)), kept);
        QCOMPARE(orders(), QStringList{"[RESET]M9" + kLater});
        QVERIFY(!form->remoteBusy);
        QCOMPARE(*logsSent, 1);
        QCOMPARE(TestFiles::read(zelvo("QMZ/Config/Config.ini")), QByteArray("[Theme]\nname=live\n"));
    }

    // The theme in use moves to QMZ_BackUP before the new one takes its place, so afterwards "new"
    // is live and "live" is the backup. The front end is then ended, since it still shows the old
    // theme.
    void themeInstall()
    {
        make();
        UpdateFormFixture::installedTheme();
        QVERIFY(UpdateFormFixture::makeArchive(download("Thema.vzk"), UpdateFormFixture::themeSet("new"),
                                               UpdateFormFixture::themePassword()));
        writeOrders({"[COPY]Thema.vzk" + kDue});
        form->update2FTP();
        QCOMPARE(TestFiles::read(zelvo("QMZ/Config/Config.ini")), QByteArray("[Theme]\nname=new\n"));
        QCOMPARE(TestFiles::read(zelvo("QMZ_BackUP/Config/Config.ini")), QByteArray("[Theme]\nname=live\n"));
        QVERIFY(!QFileInfo::exists(download("Thema.vzk")));
        QVERIFY(runLines().contains("killall JQVMORVANE"));
        QVERIFY(!upJqvKey);
        const QString log = sessionLog();
        QVERIFY(log.contains("START IMPORT Thema.vzk"));
        QVERIFY(log.indexOf("QMZ Thema.vzk OK") < log.indexOf("INSTALL Thema.vzk OK"));
        QCOMPARE(orders(), QStringList());
    }

    // Code runs as root: with a key configured only a good signature installs it; with none,
    // SFTP (whose server proved itself) is trusted and FTP is not.
    void programSignature_data()
    {
        // With no key the transport decides; with a key the transport no longer matters and only
        // the signature does. That is why SFTP without a key installs an unsigned program, but
        // SFTP with a key refuses it.
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QString>("key");       // none, set
        QTest::addColumn<QString>("signature"); // good, bad, missing, short
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("FTP, no key") << false << "none" << "missing" << false
                                     << "SIGNATURE JQV7104 REFUSED (no signing key, FTP)";
        QTest::newRow("SFTP, no key") << true << "none" << "missing" << true
                                      << "SIGNATURE JQV7104 NOT CHECKED (no signing key, SFTP)";
        QTest::newRow("FTP, key, good") << false << "set" << "good" << true << "SIGNATURE JQV7104 OK";
        QTest::newRow("SFTP, key, good") << true << "set" << "good" << true << "SIGNATURE JQV7104 OK";
        QTest::newRow("FTP, key, other content") << false << "set" << "bad" << false
                                                 << "SIGNATURE JQV7104 REFUSED (signature does not match)";
        QTest::newRow("SFTP, key, missing") << true << "set" << "missing" << false
                                            << "SIGNATURE JQV7104 REFUSED (signature missing)";
        QTest::newRow("SFTP, key, truncated") << true << "set" << "short" << false
                                              << "SIGNATURE JQV7104 REFUSED (signature malformed)";
    }
    // A downloaded program that cannot run on the panel is refused with its reason: the
    // running front end and its file stay.
    void programThatCannotRunIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("zip") << QByteArray("PK\x03\x04 packed", 11) << "zip archive, not a program";
        QTest::newRow("text") << QByteArray("hello\n") << "neither an ELF program nor a script";
        // The built front end as a transfer cut short or a file never written out leaves it.
        const QByteArray frontEnd = ProgramCopies::frontEnd();
        // The kinds are picked by their names, which have to match those in ProgramCopies: a kind
        // that is not named here adds no row. The second value of the pair is the reason expected
        // in the log.
        for (const auto &kind : ProgramCopies::damagedKinds(frontEnd)) {
            if (kind.first == "first 4 KiB" || kind.first == "zeros after the header")
                QTest::newRow(qPrintable("front end, " + kind.first))
                    << ProgramCopies::damaged(frontEnd, kind.first) << kind.second;
        }
    }
    void programThatCannotRunIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        make(true); // SFTP with a checked host: no signature needed
        TestFiles::write(zelvo("JQVMORVANE"), "old program");
        TestFiles::write(download("JQV7104"), content);
        writeOrders({"[COPY]JQV7104" + kDue});
        form->update2FTP();
        QVERIFY2(sessionLog().contains("UPDATE JQV7104 ERROR " + reason), qPrintable(sessionLog()));
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")), QByteArray("old program"));
        // The running front end must not be ended when nothing new was installed.
        QVERIFY(!runLines().contains("killall JQVMORVANE"));
        // The reason goes into the launcher's own log as well as into the session log.
        QVERIFY(TestFiles::read(Locations::path("/home/pc/ZELVO/LOG/JQV7103.csv"))
                    .contains(";UPDATE JQV7104 REFUSED: " + reason.toUtf8()));
    }

    // The new program starts with "#!/bin/sh" because plain text is refused as a program, and then
    // the signature would not be what decides. The key pair is made in every row but only
    // configured in those with the key "set".
    void programSignature()
    {
        QFETCH(bool, sftp);
        QFETCH(QString, key);
        QFETCH(QString, signature);
        QFETCH(bool, installed);
        QFETCH(QString, logLine);
        make(sftp);
        TestFiles::write(zelvo("JQVMORVANE"), "old program");
        const QString program = download("JQV7104");
        TestFiles::write(program, "#!/bin/sh\nnew program\n");
        SigningKeys keys;
        QTemporaryDir keyDir;
        QVERIFY(keys.make(keyDir.path()));
        if (key == "set") {
            QVERIFY(QFile::copy(keys.publicKey, zelvo("signing.pub.pem")));
            SigningKeys::configure("/home/pc/ZELVO/signing.pub.pem");
        }
        if (signature == "good" || signature == "short") {
            QVERIFY(keys.sign(program, program + ".sig"));
        } else if (signature == "bad") {
            // The signature is well formed and made with the right key, but over another file.
            // Only the content differs, so the refusal has to be "does not match" and not
            // "malformed".
            TestFiles::write(keyDir.path() + "/other", "other program");
            QVERIFY(keys.sign(keyDir.path() + "/other", program + ".sig"));
        }
        // A good signature is cut to 63 bytes, so its length is the only thing wrong with it.
        if (signature == "short")
            TestFiles::write(program + ".sig", TestFiles::read(program + ".sig").left(63));
        writeOrders({"[COPY]JQV7104" + kDue});
        form->update2FTP();
        QVERIFY2(sessionLog().contains(logLine), qPrintable(sessionLog()));
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")), installed ? QByteArray("#!/bin/sh\nnew program\n") : QByteArray("old program"));
        if (installed) {
            // The download was written as an ordinary file, so the right to run it has to come
            // from the install.
            QVERIFY(QFileInfo(zelvo("JQVMORVANE")).isExecutable());
            QVERIFY(sessionLog().contains("UPDATE JQV7104 SUCCESSFUL"));
            QVERIFY(runLines().contains("killall JQVMORVANE"));
        } else {
            QVERIFY(!runLines().contains("killall JQVMORVANE"));
        }
        // The program and its signature are removed in every case, so a refused program does not
        // stay in the download folder for a later order to pick up.
        QVERIFY(!QFileInfo::exists(program));
        QVERIFY(!QFileInfo::exists(program + ".sig"));
        QVERIFY(!upJqvKey);
        QCOMPARE(orders(), QStringList());
    }

    void packageInstall_data()
    {
        QTest::addColumn<bool>("good");
        QTest::newRow("unpacked, the launcher hands over") << true;
        QTest::newRow("damaged") << false;
    }
    void packageInstall()
    {
        QFETCH(bool, good);
        // The subclass is needed for its notes on settling, and the cast to SettleNotingForm
        // further down is valid only because the form is made this way here.
        makeAs<sFtpForm, SettleNotingForm>(); // no key: trusted over SFTP
        const QString package = download("jqvupdate_jqv7104.zip");
        if (good) {
            QDir().mkpath(QFileInfo(package).absolutePath());
            ZipWriter w(package);
            w.setPassword(UpdateFormFixture::packagePassword());
            w.addFile("JQVMORVANE", "packaged front end", 0755);
            QVERIFY(w.commit());
        } else {
            TestFiles::write(package, "no archive");
        }
        writeOrders({"[COPY]jqvupdate_jqv7104.zip" + kDue, "[RESET]M9" + kLater});
        // Wherever a power cut could fall during the install, the restart finds the order due
        // (it runs again) or the package committed (the start finishes it).
        int changes = 0;
        QStringList lostAt;
        FileSteps::Hooks hooks;
        // The hook is called after a change on disk and asks what a restart at that moment would
        // find. A moment with the order gone and the package not yet committed would lose the
        // update, so its number is noted.
        hooks.changed = [&] {
            ++changes;
            const bool due = orders().contains("[COPY]jqvupdate_jqv7104.zip" + kDue);
            const bool committed = QFileInfo::exists(PackageMove::markerPath())
                                   || TestFiles::read(zelvo("JQVMORVANE")) == "packaged front end";
            if (!due && !committed)
                lostAt << QString::number(changes);
        };
        FileSteps::setHooks(hooks);
        form->update2FTP();
        // The hook refers to local variables of this test, so it has to be taken out before they
        // go out of scope.
        FileSteps::setHooks({});
        // For a good package at least one change must have been seen; an empty list of lost
        // moments would prove nothing if the hook had never been called. A damaged package must
        // change nothing.
        QCOMPARE(changes > 0, good);
        QCOMPARE(lostAt, QStringList());
        QCOMPARE(orders(), QStringList{"[RESET]M9" + kLater}); // settled either way
        // Settled once: a good package only when it is committed, so that an install cut short
        // before (a power cut) finds its order due at the next start and runs again.
        QCOMPARE(static_cast<SettleNotingForm *>(form.get())->committedAtSettle, QList<bool>{good});
        // A good package has been used up and is gone. A damaged one stays in the download folder,
        // although its order is settled.
        QVERIFY2(QFileInfo::exists(package) == !good, qPrintable(sessionLog()));
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")) == "packaged front end", good);
        const QString script = Locations::home() + "/updateGuardian";
        if (good) {
            // The busy flag stays set after a good package, so no later tick starts another order
            // before the restart.
            QVERIFY(form->remoteBusy); // the machine restarts
            QVERIFY(runLines().contains("sudo " + script));
            // 0755: runnable by every account, written by its owner only (never 0777).
            QCOMPARE(QFileInfo(script).permissions() & (QFile::WriteOther | QFile::WriteGroup | QFile::ExeOther),
                     QFile::Permissions(QFile::ExeOther));
        } else {
            QVERIFY(!form->remoteBusy);
            QCOMPARE(form->ui->label_2->text(), QString("UPDATE ALL ERROR"));
            form->ui->label_3->setText("Tue 15 Dec 2026, 10.30.20\nUTC"); // a stable picture
            QVERIFY(form->grab().save(TestEnvironment::artifactPath("remote-package-error.png")));
            QVERIFY(sessionLog().contains("jqvupdate_jqv7104.zip NOT CORRECT"));
            QVERIFY(!QFileInfo::exists(script));
        }
    }

    void firmwareNeedsItsSignatureToo()
    {
        // FTP with no key configured: the strictest case for code. The firmware is refused and
        // removed, while the parameters, a board file as well, go to the board without a
        // signature.
        make(false);
        TestFiles::write(download("board.mhx"), "S0");
        TestFiles::write(download("M1.prm"), "P");
        writeOrders({"[COPY]board.mhx" + kDue});
        form->update2FTP();
        QVERIFY(jobs->isEmpty());
        QVERIFY(!QFileInfo::exists(download("board.mhx")));
        // The flag is cleared by hand so that the second order is judged on its own and not held
        // by anything from the first.
        form->remoteBusy = false;
        writeOrders({"[COPY]M1.prm" + kDue});
        form->update2FTP();
        QCOMPARE(*jobs, QStringList{"importPRM M1.prm"}); // parameters are data
        QVERIFY(form->remoteBusy); // the board job settles the order
    }

    // In the merged row the server, user, password, path and update time come from the new file.
    // The machine name stays M1 and the protocol stays sftp although the file says otherwise, and
    // the port and zone it does not mention are kept. A file with five lines is one short and
    // changes nothing.
    void settingsMerge_data()
    {
        QTest::addColumn<QByteArray>("incoming");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("merged") << QByteArray("Server;new.example\nUser;u2\nPassword;p2\nPath;p\nMachine;OTHER\n"
                                              "UpdateTime;20\nProtocol;ftp\n")
                                << QByteArray("Server;new.example\nUser;u2\nPassword;p2\nPath;p\nMachine;M1\n"
                                              "UpdateTime;20\nProtocol;sftp\nPortNumber;2222\nZone;Europe/Rome\n")
                                << "COPY FILE CFG M1.cfg OK";
        QTest::newRow("five lines refused") << QByteArray("Server;x\nUser;u\nPassword;p\nPath;p\nMachine;OTHER\n")
                                            << kCfg << "COPY FILE CFG M1.cfg REFUSED: FEWER THAN 6 LINES";
    }
    void settingsMerge()
    {
        QFETCH(QByteArray, incoming);
        QFETCH(QByteArray, expected);
        QFETCH(QString, logLine);
        make();
        TestFiles::write(download("M1.cfg"), incoming);
        writeOrders({"[COPY]M1.cfg" + kDue, "[RESET]M9" + kLater});
        form->update2FTP();
        QCOMPARE(TestFiles::read(zelvo("Remote.cfg")), expected);
        if (expected != kCfg) // rewritten: it holds the account password
            QCOMPARE(QFileInfo(zelvo("Remote.cfg")).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                     QFile::Permissions());
        QVERIFY2(sessionLog().contains(logLine), qPrintable(sessionLog()));
        // The settings file is removed whether it was merged or refused.
        QVERIFY(!QFileInfo::exists(download("M1.cfg")));
        QVERIFY(!form->remoteBusy);
        QCOMPARE(orders(), QStringList{"[RESET]M9" + kLater});
    }

    // A pattern is worked off in one tick, unlike "*.*": both matches are copied, the log has one
    // line for each with the pattern as its name, and a file with another ending stays where it
    // is.
    void videoPattern()
    {
        make();
        TestFiles::write(download("b.mp4"), "b");
        TestFiles::write(download("A.mp4"), "a");
        TestFiles::write(download("c.avi"), "c");
        writeOrders({"[COPY]*.mp4" + kDue});
        form->update2FTP();
        QCOMPARE(TestFiles::read(zelvo("Video/video.csv")), QByteArray("A.mp4\nb.mp4\n"));
        QCOMPARE(sessionLog().count("COPY VIDEO *.mp4 OK"), 2);
        QVERIFY(QFileInfo::exists(download("c.avi")));
        QCOMPARE(orders(), QStringList());
    }

    // Four files take only three ticks, because the signature without its file gets no tick of its
    // own. The fourth tick finds nothing to install and settles the order.
    void everyFileOneTickEach()
    {
        make();
        UpdateFormFixture::installedTheme();
        TestFiles::write(download("a.mp4"), "a");
        TestFiles::write(download("b.txt"), "b");
        TestFiles::write(download("c.mp4"), "c");
        TestFiles::write(download("orphan.sig"), "s");
        writeOrders({"[COPY]*.*" + kDue});
        for (int tick = 1; tick <= 3; ++tick) {
            form->update2FTP();
            // The form has to be free after each file, or the next tick would stop at the busy
            // gate; the order has to stay, or the files behind would never be reached.
            QVERIFY(!form->remoteBusy);
            QCOMPARE(orders().size(), 1);
        }
        QCOMPARE(TestFiles::read(zelvo("Video/video.csv")), QByteArray("a.mp4\nc.mp4\n"));
        form->update2FTP();
        QVERIFY(sessionLog().contains("Not File into Download Folder "));
        QCOMPARE(orders(), QStringList());
        QVERIFY(QDir(zelvo("RemoteFTP/Download")).isEmpty());
        // The mark for a copy over several ticks has to be down again at the end, so that the next
        // order is not taken for a part of this one.
        QVERIFY(!form->multiCopy);
    }

    // The archive is named after the last part of the target only, and a "*" becomes the machine
    // name. "/etc/x.vzk" therefore gives x.vzk in RemoteFTP and writes nothing into the system's
    // own folder.
    void exportVzk_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("archive"); // "" when refused
        QTest::newRow("named after the machine") << "*.vzk" << "M1.vzk";
        QTest::newRow("folder part dropped") << "themes/Mine.vzk" << "Mine.vzk";
        QTest::newRow("leading slash: inside the remote folder") << "/etc/x.vzk" << "x.vzk";
        QTest::newRow("nothing after the slash") << "themes/.vzk/" << "";
        QTest::newRow("dot dot") << "a/.." << "";
    }
    void exportVzk()
    {
        QFETCH(QString, target);
        QFETCH(QString, archive);
        make();
        UpdateFormFixture::installedTheme();
        // These targets do not end in ".vzk", so the executor would not bring them to the export.
        // The state it would have left is built by hand: the busy flag, the order lines in memory
        // and on disk, and the index of the order, which tells the export what to settle.
        if (!target.endsWith(".vzk")) {
            // not an upload the executor would pass on: the export on its own
            form->remoteBusy = true;
            form->orderLines = QStringList{"[UPLOAD]" + target + kDue};
            writeOrders(form->orderLines);
            form->orderIndex = 0;
            form->uploadExt = ".vzk";
            form->exportVzk(target);
        } else {
            writeOrders({"[UPLOAD]" + target + kDue, "[SAVE]" + target + kDue});
            form->update2FTP();
        }
        // An export is done within the call and needs no session or board job, so the form is free
        // again whether the name was good or refused.
        QVERIFY(!form->remoteBusy);
        if (archive.isEmpty()) {
            QVERIFY(sessionLog().contains("NOME NON VALIDO"));
            QCOMPARE(QDir(zelvo("RemoteFTP")).entryList({"*.vzk"}, QDir::Files), QStringList());
            return;
        }
        ZipArchive zip;
        QVERIFY(zip.open(zelvo("RemoteFTP/") + archive));
        QCOMPARE(zip.commentFirstLine(), QString("ZBQ8147HD"));
        // The password is the one that themeInstall() uses for its archive, so an exported theme
        // can be installed again.
        QVERIFY(zip.verify(UpdateFormFixture::themePassword()));
        // The upload is settled by the export itself. The save stays and sends the archive at a
        // later tick.
        QCOMPARE(orders().size(), 1); // the save waits
    }
};

// The test class has Q_OBJECT and is defined in a .cpp file, so its moc output has to be included
// here, after the class is complete.
VM_TEST_MAIN(TestOrderExecutor)
#include "tst_orderexecutor.moc"
