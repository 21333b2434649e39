// The FTP form against pyftpdlib on 127.0.0.1: the command state machine over FtpClient
// (libcurl), the order-file check, downloads and uploads, alarms and the session log, the
// failure handling with its back-off, the transfer watchdog, a hostile listing and a server
// that stops in the middle of a transfer.
#include "ftpform2_0.h"
#include "remoteservers.h"
#include "sessionfixture.h"

#include <QtTest>
#include <memory>

using namespace LauncherFixture;
using namespace SessionFixture;
using RemoteServers::FtpServer;

using Form = CountingForm<FtpForm2_0>;

namespace {
// Upper limit in milliseconds for each QTRY wait. The waits poll the event loop and go on as soon
// as their condition holds, so a long limit costs time only when a test fails.
constexpr int kWait = 30000;
}

// One server, started in initTestCase, serves most tests, while each test makes its own form.
// Tests that need a throttled or hostile server start a local FtpServer instead, so its options
// don't reach the others. QObject has to stay the first base class for moc; the rig is a private
// base, and its members such as form and server are used directly.
class TestFtpSession : public QObject, SessionRig<FtpServer, Form>
{
    Q_OBJECT

    bool startServer(const QStringList &options = {})
    {
        // The server has to be running before serverFile() is used to make folders in it. mkpath
        // also succeeds for a folder that is already there, so false here means a failed start or
        // a folder that could not be made.
        server = std::make_unique<FtpServer>();
        QString error;
        if (!server->start(&error, options)) {
            qWarning() << error;
            return false;
        }
        return QDir().mkpath(serverFile("orders/audit")) && QDir().mkpath(serverFile("orders/videos"))
               && QDir().mkpath(serverFile("upload"));
    }

    // Hides the rig's method of the same name and fixes the shared server and the FTP kind, which
    // is why the call inside is qualified. An empty password stands for the normal login;
    // wrongPasswordEndsTheSession is the one test that passes another.
    Form *makeForm(const QString &password = QString(), const QString &host = QStringLiteral("127.0.0.1"))
    {
        return SessionRig::makeForm(*server, "FTP", password, host);
    }
    // A form on a server of the test's own, in the middle of an order's session.
    Form *makeBusyForm(const FtpServer &on)
    {
        // Both flags are set by hand because the tests that use this form call FtpConnection
        // directly with a phase of their own. With an order in hand a failed session counts as an
        // attempt, which the watchdog test reads back from orderAttempts.
        Form *f = SessionRig::makeForm(on, "FTP");
        f->remoteBusy = true;
        f->orderInHand = true;
        return f;
    }
    // The session has ended (closed, timed out or failed).
    bool ended() const { return form->connectId == 0 && !form->timerCloseConnTimer->isActive(); }
    // ... and its session object has nothing more to do.
    bool settled() const
    {
        // ended() looks at the form's own state, but a close may still be queued in the FtpClient
        // at that moment. No client, an unconnected one or an empty queue all mean that nothing
        // more will be sent.
        return ended()
               && (!form->ftp || form->ftp->state() == FtpClient::Unconnected || !form->ftp->hasPendingCommands());
    }

    // The server side of the name tests (see SessionFixture): the user may write beside the
    // session folder, so a name that leaves it would reach something.
    bool serverForNames()
    {
        // secret.vzk and up lie beside orders, the session folder, and sub/file.vzk lies inside
        // it. The different contents tell which side a transfer reached. It is called for each row
        // because init() wipes orders before every one.
        return writeAt(serverFile("secret.vzk"), kBeside) && QDir().mkpath(serverFile("up"))
               && QDir().mkpath(serverFile("orders/PARAM")) && writeAt(serverFile("orders/sub/file.vzk"), kInside);
    }

private slots:
    void initTestCase()
    {
        // Without the means to run a server this returns with server still null. The reason is
        // kept in skipReason, and init() then skips each test before it can use that pointer.
        if (!FtpServer::canRun(&skipReason))
            return;
        QVERIFY(startServer());
    }
    void init()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        freshStart();
        // The order folder is rebuilt for every row, because checks such as the existence of
        // orders/M1.csv would otherwise be met by a file that an earlier session uploaded.
        QDir(serverFile("orders")).removeRecursively();
        QVERIFY(QDir().mkpath(serverFile("orders/audit")) && QDir().mkpath(serverFile("orders/videos")));
    }
    void cleanup() { endTest(); }

    void orderFileCheck_data()
    {
        // serverTime is the modification time given to common.ini, and empty means no such file.
        // dataTxt is the time remembered from the last fetch, in day-first form, and empty means
        // no data.txt at all.
        QTest::addColumn<QString>("serverTime");
        QTest::addColumn<QByteArray>("dataTxt");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("first fetch") << "2026-12-01 10:00:00" << QByteArray() << true;
        QTest::newRow("unchanged") << "2026-12-01 10:00:00" << QByteArray("01/12/2026 10:00:00") << false;
        // The comparison goes down to the second: 10:00:01 on the server against 10:00:00 in
        // data.txt is enough for a new fetch.
        QTest::newRow("one second newer") << "2026-12-01 10:00:01" << QByteArray("01/12/2026 10:00:00") << true;
        QTest::newRow("no order file") << QString() << QByteArray("01/12/2026 10:00:00") << false;
        // A remembered time that can't be read counts as none, so the order file is fetched again
        // rather than ignored from then on.
        QTest::newRow("unreadable data.txt") << "2026-12-01 10:00:00" << QByteArray("garbage") << true;
    }
    void orderFileCheck()
    {
        QFETCH(QString, serverTime);
        QFETCH(QByteArray, dataTxt);
        QFETCH(bool, fetched);
        const QByteArray orders = "[DOWNLOAD]\nfirmware.bin;01/12/2026 10:00;(1D)\n";
        if (!serverTime.isEmpty())
            QVERIFY(writeAt(serverFile("orders/common.ini"), orders, serverTime));
        if (!dataTxt.isEmpty())
            writeFile("/home/pc/ZELVO/data.txt", dataTxt);
        Form *f = makeForm();
        f->FtpConnect();
        // settled() can also hold for a form that has had no session, so the log line is awaited
        // too: it proves that a session really ran to its close.
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        const QByteArray log = sessionLog();
        QVERIFY(log.contains(";CONNECTING TO SERVER... CONNECTION FTP OK, LOGIN FTP... LOGING FTP OK"));
        // The session log is itself uploaded to the server, so the password must not appear in it
        // even after a good login.
        QVERIFY(!log.contains(server->password.toUtf8()));
        // common.ini on the server is stored on the panel as M1.ini. Its presence and the single
        // merge go together: no fetch, no merge.
        QCOMPARE(QFile::exists(local("/home/pc/ZELVO/RemoteFTP/M1.ini")), fetched);
        QCOMPARE(f->merged, fetched ? 1 : 0);
        QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:gray}"));
        QVERIFY(!f->ui->label_16->text().isEmpty());
        if (fetched) {
            QCOMPARE(readFile("/home/pc/ZELVO/RemoteFTP/M1.ini"), orders);
            // After a fetch data.txt takes the server's time, rewritten in its own format:
            // 2026-12-01 10:00:01 becomes 01/12/2026 10:00:01. The next check compares against
            // this text, so the two formats must stay in step.
            QCOMPARE(readFile("/home/pc/ZELVO/data.txt"),
                     QDateTime::fromString(serverTime, "yyyy-MM-dd hh:mm:ss").toString("dd/MM/yyyy hh:mm:ss").toLatin1());
            QVERIFY(log.contains(";DOWNLOAD file common.ini OK"));
        } else {
            // With nothing to fetch, data.txt stays byte for byte as it was and the session goes
            // on to send the log, which arrives as orders/M1.csv.
            QCOMPARE(readFile("/home/pc/ZELVO/data.txt"), dataTxt);
            QVERIFY(log.contains(";SEND LOG FTP OK"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(serverFile("orders/M1.csv")), kWait);
        }
    }

    void downloadsAreByteExact_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QStringList>("serverFiles");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("expected");
        // Phase 2 takes the names from transferList. Phases 3 and 8 start with an empty list and
        // find the files in a server listing, filtered by downloadExt.
        QTest::newRow("one file") << 2 << QStringList{"orders/firmware.bin"} << QString() << QString()
                                  << QStringList{"firmware.bin"};
        // c.txt is on the server but not in the expected list, which shows that the extension
        // filters the listing.
        QTest::newRow("every .bin") << 3 << QStringList{"orders/a.bin", "orders/b.bin", "orders/c.txt"} << ".bin"
                                    << QString() << QStringList{"a.bin", "b.bin"};
        // Phase 8 lists the sub-folder named by downloadFolder. The files still land directly in
        // Download, without a videos folder.
        QTest::newRow("a folder's files") << 8 << QStringList{"orders/videos/v1.mp4", "orders/videos/v2.mp4"} << ".mp4"
                                          << "videos" << QStringList{"v1.mp4", "v2.mp4"};
    }
    void downloadsAreByteExact()
    {
        QFETCH(int, phase);
        QFETCH(QStringList, serverFiles);
        QFETCH(QString, ext);
        QFETCH(QString, folder);
        QFETCH(QStringList, expected);
        // The contents are keyed by bare file name because that is how the files are found again
        // after the download. Sizes shrink from file to file, 2500000, then 833350, then 277800,
        // so files that were mixed up would differ in length as well as in bytes.
        QHash<QString, QByteArray> content;
        int size = 2500000;
        for (const QString &f : serverFiles) {
            content[QFileInfo(f).fileName()] = randomBytes(size);
            QVERIFY(writeAt(serverFile(f), content[QFileInfo(f).fileName()]));
            size = size / 3 + 17;
        }
        Form *f = makeForm();
        f->remoteBusy = true;
        f->sessionPhase = phase;
        // The phase and what belongs to it must be in place before FtpConnection, which starts the
        // session with them.
        f->transferList = phase == 2 ? QStringList{"firmware.bin"} : QStringList{};
        f->downloadExt = ext;
        f->downloadFolder = folder;
        f->FtpConnection();
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        // The whole folder is compared, so a file left over from an unfinished transfer or one too
        // many fails the test as much as a missing one.
        QCOMPARE(filesUnder(local("/home/pc/ZELVO/RemoteFTP/Download")), expected);
        for (const QString &name : expected)
            QVERIFY(readFile("/home/pc/ZELVO/RemoteFTP/Download/" + name) == content.value(name));
        // The closing refresh runs once for the session, not once per file, as the rows with two
        // files show.
        QCOMPARE(f->refreshed, 1);
        QVERIFY(sessionLog().contains(";SEND LOG FTP OK"));
    }

    void uploadsAreByteExact_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("saveTarget");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<bool>("localKept");
        // Phase 5 sends a single file and puts M1_ in front of its name, so M1.prm becomes
        // M1_M1.prm on the server. The local parameter file is gone afterwards.
        QTest::newRow("one parameter file") << 5 << "M1.prm" << "M1.prm" << "orders/M1_M1.prm" << false;
        // Of the save target audit/x.csv the folder is used and the file name is not: the log goes
        // up as audit/M1_JQV7103.csv. A log stays on the panel after it was sent.
        QTest::newRow("a log into a folder") << 5 << "JQV7103.csv" << "audit/x.csv" << "orders/audit/M1_JQV7103.csv"
                                             << true;
        // Phase 6 sends files by full path and keeps their names: P1.prm arrives without the M1_
        // prefix. The local file is removed, as in phase 5.
        QTest::newRow("every .prm") << 6 << "/home/pc/ZELVO/RemoteFTP/P1.prm" << "*.prm" << "orders/P1.prm" << false;
    }
    void uploadsAreByteExact()
    {
        QFETCH(int, phase);
        QFETCH(QString, item);
        QFETCH(QString, saveTarget);
        QFETCH(QString, serverName);
        QFETCH(bool, localKept);
        const QByteArray data = randomBytes(300000);
        // The source folder follows from the item: a full path is used as it is, a .csv lies in
        // LOG and anything else in RemoteFTP. The form has to find a bare name in that same place.
        const QString path = item.startsWith("/") ? item
                             : item.endsWith(".csv") ? "/home/pc/ZELVO/LOG/" + item
                                                     : "/home/pc/ZELVO/RemoteFTP/" + item;
        writeFile(path, data);
        Form *f = makeForm();
        f->remoteBusy = true;
        f->sessionPhase = phase;
        // writeFile() and readFile() take panel paths, but the form opens what it is given, so a
        // full path must first be turned into its place in the test tree with local().
        f->transferList = QStringList{item.startsWith("/") ? local(item) : item};
        f->saveTarget = saveTarget;
        f->uploadExt = ".prm";
        f->FtpConnection();
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        QVERIFY(TestFiles::read(serverFile(serverName)) == data);
        QCOMPARE(QFile::exists(local(path)), localKept);
        QCOMPARE(f->refreshed, 1);
    }

    void alarmsGoOneByOneThenTheLog()
    {
        QVERIFY(writeAlarms());
        Form *f = makeForm();
        // As with a single upload, the folder part of the target counts: the alarms go to
        // orders/audit under their own names with M1_ in front, and nothing is expected under
        // alarms.txt.
        f->alarmTarget = "audit/alarms.txt";
        f->sessionPhase = 7;
        f->FtpConnection();
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        // Each alarm file holds its own name as content, so two uploads that were swapped would
        // show. An alarm that was sent is removed from the panel.
        for (const QString &n : {"a-oldest.csv", "c-middle.csv", "b-newest.csv"}) {
            QCOMPARE(TestFiles::read(serverFile("orders/audit/M1_" + n)), n.toLatin1());
            QVERIFY(!QFile::exists(local("/home/pc/ZELVO/RemoteFTP/Alarm/" + n)));
        }
        // An empty alarm file is left where it is, and it doesn't keep the session from reaching
        // the log.
        QVERIFY(QFile::exists(local("/home/pc/ZELVO/RemoteFTP/Alarm/empty.csv")));
        QVERIFY(TestFiles::read(serverFile("orders/M1.csv")).contains(";CONNECTING TO SERVER"));
    }

    // The end of an install (or of a board job) asks for the logs to go up: with no session
    // open, one is opened for them, unless an order or an update form holds the remote work.
    void logRequestWithoutSessionOpensOne_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::newRow("after an install") << false;
        QTest::newRow("an order under way") << true;
    }
    void logRequestWithoutSessionOpensOne()
    {
        QFETCH(bool, busy);
        Form *f = makeForm();
        if (busy) {
            // With the remote work held, sendLog() makes no client and no connection. It leaves
            // the request behind in sessionPhase.
            f->remoteBusy = true;
            f->sendLog();
            QVERIFY(!f->ftp);
            QCOMPARE(f->connectId, 0);
            QCOMPARE(f->sessionPhase, 7); // the next session sends them
            return;
        }
        // An install that ends with its closing step: the file is of no kind the panel takes.
        writeFile("/home/pc/ZELVO/RemoteFTP/Download/notes.xyz", "nothing to install");
        // gestioneFile drops a file of an unknown kind, notes that in the log and asks for the log
        // to be sent, so the uploaded log must contain that note.
        f->gestioneFile(local("/home/pc/ZELVO/RemoteFTP/Download/notes.xyz"));
        // The refresh has happened by the time the call returns, before the event loop has run any
        // of the session. The same count at the end of the test shows that the log session adds no
        // second one.
        QCOMPARE(f->refreshed, 1);
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QVERIFY(sessionLog().contains(";SEND LOG FTP OK"));
        QVERIFY(TestFiles::read(serverFile("orders/M1.csv")).contains(";Elimino file notes.xyz NON GESTITO"));
        QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:gray}"));
        QCOMPARE(f->refreshed, 1);
        QCOMPARE(f->merged, 0); // a log session fetches no orders
    }

    // A refused login queues a close; its completion ends the session and brings the
    // configured period back, so the one-minute delay does not stay.
    void wrongPasswordEndsTheSession()
    {
        Form *f = makeForm("wrong-password");
        // The same form is used three times, so the log keeps growing and each round waits for one
        // more close line. A refused login leaves retryCount at 0: the server was reached, so the
        // back-off must not build up.
        for (int i = 0; i < 3; ++i) {
            f->FtpConnect();
            QTRY_VERIFY_WITH_TIMEOUT(sessionLog().count(";CLOSE CONNECTION FTP") == i + 1, kWait);
            QCOMPARE(f->retryCount, 0);
            QCOMPARE(f->timerConnect->interval(), 600000);
            QCOMPARE(f->timerUpdate2FTP->interval(), 70000);
            QCOMPARE(signalFile(), QByteArray("44"));
            QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:gray}"));
        }
        // One error per login, three in all, means that the form doesn't try again within a
        // session.
        QCOMPARE(sessionLog().count("; ERROR "), 3);
        QVERIFY(!sessionLog().contains("LOGING FTP OK"));
        QVERIFY(!sessionLog().contains("wrong-password"));
    }

    void unreachableServerBacksOff()
    {
        Form *f = makeForm();
        // Listening on port 0 lets the system pick a free port. Once the probe is closed nobody
        // listens there, so a connection is refused at once instead of running into a timeout.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        f->settings.portNumber = probe.serverPort();
        probe.close();
        // The waits are one minute, ten minutes, an hour and a day. The day is given twice to show
        // that further failures stay at the last step.
        const QList<int> delays{60000, 600000, 3600000, 86400000, 86400000};
        for (int i = 0; i < delays.size(); ++i) {
            f->FtpConnect();
            QTRY_COMPARE_WITH_TIMEOUT(f->retryCount, i + 1, kWait);
            QTRY_VERIFY_WITH_TIMEOUT(ended(), kWait);
            QCOMPARE(f->timerConnect->interval(), delays[i]);
            // The update timer follows ten seconds behind the connect timer, for example 70000
            // after 60000, so both are pushed back together.
            QCOMPARE(f->timerUpdate2FTP->interval(), delays[i] + 10000);
            QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:red}"));
        }
        QVERIFY(sessionLog().contains(";FTP ERROR 4 "));
        QVERIFY(sessionLog().contains(";ripeto operazione fra 24 ore"));
        // Back in reach: the configured period returns.
        f->settings.portNumber = server->port;
        f->FtpConnect();
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        QCOMPARE(f->retryCount, 0);
        QCOMPARE(f->timerConnect->interval(), 600000);
        QCOMPARE(f->timerUpdate2FTP->interval(), 70000);
    }

    void unknownHost()
    {
        // The .invalid top-level domain is reserved and doesn't resolve, so this fails at the name
        // lookup, before any connection. The session must still close itself and signal the
        // failure.
        Form *f = makeForm(QString(), "no-such-host.invalid");
        f->FtpConnect();
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";Connection FTP ERROR "), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        QVERIFY(!sessionLog().contains("CONNECTION FTP OK"));
        QCOMPARE(signalFile(), QByteArray("44"));
    }

    void connectionTest_data() { connectionTestRows(); }
    void connectionTest()
    {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(bool, ok);
        Form *f = makeForm(QString(), host);
        f->settings.remotePath = path;
        f->on_pushButton_4_clicked();
        // connectId is set before the click handler returns, which is what the second press can be
        // told apart by.
        QVERIFY(f->connectId != 0);
        f->on_pushButton_4_clicked(); // a second press while the test runs does nothing
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        QCOMPARE(sessionLog().contains("; ERROR "), !ok);
        // The button has to come back after a failed test as well as after a good one, or the user
        // could not correct the settings and try again.
        QVERIFY(f->ui->pushButton_4->isEnabled());
        QCOMPARE(signalFile(), ok ? QByteArray("43") : QByteArray("44"));
    }

    void slowTransferIsEndedByTheWatchdog_data()
    {
        QTest::addColumn<int>("watchdogMs");
        QTest::addColumn<bool>("completes");
        // The throttled server delivers in steps more than 300 ms apart but less than 5000 ms. The
        // same transfer is thus ended in one row and completes in the other, with nothing changed
        // but the watchdog.
        QTest::newRow("progress slower than the watchdog") << 300 << false;
        QTest::newRow("progress within the watchdog") << 5000 << true;
    }
    void slowTransferIsEndedByTheWatchdog()
    {
        QFETCH(int, watchdogMs);
        QFETCH(bool, completes);
        FtpServer slow;
        QString error;
        QVERIFY2(slow.start(&error, {"--throttle", "4096"}), qPrintable(error));
        QDir().mkpath(slow.root() + "/orders");
        const QByteArray data = randomBytes(10000);
        QVERIFY(writeAt(slow.root() + "/orders/slow.bin", data));
        Form *f = makeBusyForm(slow);
        f->timings.progressWatchdogMs = watchdogMs;
        f->sessionPhase = 2;
        f->transferList = QStringList{"slow.bin"};
        f->FtpConnection();
        if (completes) {
            QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
            QVERIFY(readFile("/home/pc/ZELVO/RemoteFTP/Download/slow.bin") == data);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";FTP TIMEOUT CONNECTION"), kWait);
            // The partial file is waited for separately because its removal may come after the
            // timeout line in the log.
            QTRY_COMPARE_WITH_TIMEOUT(filesUnder(local("/home/pc/ZELVO/RemoteFTP/Download")), QStringList{}, kWait);
            // A transfer that timed out must not run the closing refresh, and it counts as one
            // failed attempt of the order in hand.
            QCOMPARE(f->refreshed, 0);
            QCOMPARE(f->orderAttempts, 1);
        }
    }

    void hostileListingStaysInTheDownloadFolder()
    {
        FtpServer hostile;
        QString error;
        QVERIFY2(hostile.start(&error, {"--hostile-listing"}), qPrintable(error));
        // A real sub-folder is put into the listing too. With every extension asked for, it must
        // not end up among the downloads.
        QDir().mkpath(hostile.root() + "/orders/folder");
        QVERIFY(writeAt(hostile.root() + "/orders/ok.bin", "good"));
        Form *f = makeBusyForm(hostile);
        // The snapshot is taken once the form exists and before the session starts, so that
        // whatever is new outside the session's own places was written by the session.
        const QStringList before = filesUnder(Locations::root());
        f->sessionPhase = 3;
        f->downloadExt = ".*";
        f->FtpConnection();
        QTRY_VERIFY_WITH_TIMEOUT(sessionLog().contains(";CLOSE CONNECTION FTP"), kWait);
        QCOMPARE(filesUnder(local("/home/pc/ZELVO/RemoteFTP/Download")), QStringList{"ok.bin"});
        const QString outside = writtenOutsideTheSession(before);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        for (const char *name : {"NAME REFUSED ../x", "NAME REFUSED .", "NAME REFUSED ..", "NAME REFUSED a\\b"})
            QVERIFY2(sessionLog().contains(name), name);
    }

    // Every part of the names of the order in hand, on a server with a file beside the session
    // folder and a folder beside it the user may write in: a part that leaves the folder gives
    // the order up; sub-folders keep working and a leading "/" is the session folder.
    void namesOfTheOrderInHand_data() { nameRows(); }
    void namesOfTheOrderInHand()
    {
        QVERIFY(serverForNames());
        // The rig checks the row and this lambda says how a session is run here. When a wait in it
        // runs out, the test is marked as failed but the return leaves the lambda, not
        // checkNameRow.
        checkNameRow(makeForm(), [this] {
            form->FtpConnection();
            QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        });
    }

    void alarmFolder_data() { alarmFolderRows(); }
    void alarmFolder()
    {
        QVERIFY(serverForNames());
        checkAlarmRow(makeForm(), [this] {
            form->FtpConnection();
            QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        });
    }

    void serverStoppedMidTransferLeavesNoFile()
    {
        FtpServer slow;
        QString error;
        QVERIFY2(slow.start(&error, {"--throttle", "8192"}), qPrintable(error));
        QDir().mkpath(slow.root() + "/orders");
        // The file is large for this throttle, so the transfer is still going on when the server
        // is stopped.
        QVERIFY(writeAt(slow.root() + "/orders/big.bin", randomBytes(200000)));
        Form *f = makeBusyForm(slow);
        f->sessionPhase = 2;
        f->transferList = QStringList{"big.bin"};
        f->FtpConnection();
        // The transfer is under way (its watchdog runs on progress): the server goes.
        QTRY_VERIFY_WITH_TIMEOUT(f->ftp && f->ftp->currentCommand() == FtpClient::Get && f->timerCloseConnTimer->isActive()
                                     && f->timerCloseConnTimer->interval() == f->timings.progressWatchdogMs,
                                 kWait);
        slow.stop();
        // The loss can be logged in two ways, as a failed connection or as a server error, so
        // either text is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(ended() && (sessionLog().contains(";FTP ERROR") || sessionLog().contains("; ERROR ")),
                                 kWait);
        QTRY_COMPARE_WITH_TIMEOUT(filesUnder(local("/home/pc/ZELVO/RemoteFTP/Download")), QStringList{}, kWait);
        QCOMPARE(f->refreshed, 0);
        // The lamp no longer shows a live or working session once the form is done with it (a
        // close it queued has ended): red when the loss came as a lost connection, gray when it
        // came as a server error, which the form answers with a close. Which of the two the
        // network reports (a reset or an early end of the transfer) is not the form's choice.
        QTRY_VERIFY_WITH_TIMEOUT(!f->ftp || f->ftp->state() == FtpClient::Unconnected, kWait);
        const QString lamp = f->ui->label->styleSheet();
        QVERIFY2(lamp == QStringLiteral("QLabel{background:red}") || lamp == QStringLiteral("QLabel{background:gray}"),
                 qPrintable(lamp));
    }
};

VM_TEST_MAIN(TestFtpSession)
#include "tst_ftpsession.moc"
