// Whole remote sessions, end to end: the launcher's remote form against a real server on
// 127.0.0.1 (OpenSSH's sshd for SFTP, pyftpdlib for FTP), the simulated board on a
// pseudo-terminal and a stand-in front end that hands the port over (40 answered with 50).
// The server's order file asks for a theme and a front-end program to be downloaded and
// installed, the board's parameter file to be read and sent, the version report and the
// audit to be sent and the machine to be restarted; the executor is ticked by hand (its timer
// is not waited for) and the executed-orders file and the server folder are checked after
// each session. A downloaded program is installed only as the signature rule says.
#include "boardparameters.h"
#include "boardsimthread.h"
#include "executorfixture.h"
#include "remoteboardjobs.h"
#include "standinfrontend.h"
#include "ftpform2_0.h"
#include "remoteservers.h"
#include "serialzelvo.h"
#include "sessionfixture.h"
#include "sftpform.h"
#include "updateformfixture.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace LauncherFixture;
using namespace ExecutorFixture;
using RemoteServers::FtpServer;
using RemoteServers::SshServer;

namespace {
const QByteArray kAudit = "DXS*JQV*VA*V0/6*1\r\nST*001*0001\r\nID1*123456*A1\r\nEA1*1*1\r\n";

QByteArray parameters()
{
    QByteArray data;
    for (int i = 0; i < 300; ++i)
        data.append(char((i * 37 + 11) & 0xFF));
    return data;
}

const QByteArray kOrderFile = "[DOWNLOAD]\r\n"
                              "Thema.vzk=01/12/2025 10:00\r\n"
                              "JQV7104=01/12/2025 10:00\r\n"
                              "[UPLOAD]\r\n"
                              "*.prm=01/12/2025 10:02\r\n"
                              "*.csv=01/12/2025 10:05\r\n"
                              "[RESET]\r\n"
                              "M1=01/12/2025 10:10\r\n";
}

class TestRemoteSessions : public QObject
{
    Q_OBJECT

    std::unique_ptr<SshServer> ssh;
    std::unique_ptr<FtpServer> ftp;
    QString sshSkip, ftpSkip;
    std::unique_ptr<BoardSimThread> board;
    BoardParameters *params = nullptr;
    std::unique_ptr<RemoteForm> form;
    std::unique_ptr<StandInFrontEnd> frontEnd;
    QTemporaryDir keyDir;
    SigningKeys keys;

    QString serverRoot(bool sftp) const { return sftp ? ssh->root() : ftp->root(); }
    QString serverFile(bool sftp, const QString &name) const { return serverRoot(sftp) + "/orders/" + name; }

    bool putOnServer(bool sftp, const QString &name, const QByteArray &data)
    {
        return SessionFixture::writeAt(serverFile(sftp, name), data);
    }

    // A file of the server folder named by the bytes the server's disk holds (QFile would
    // write a name that is no UTF-8 as something else).
    QByteArray rawServerFile(bool sftp, const QByteArray &name) const
    {
        return QFile::encodeName(serverFile(sftp, QString())) + name;
    }
    bool putRawOnServer(bool sftp, const QByteArray &name, const QByteArray &data) const
    {
        std::FILE *f = std::fopen(rawServerFile(sftp, name).constData(), "wb");
        if (!f)
            return false;
        const bool written = std::fwrite(data.constData(), 1, size_t(data.size()), f) == size_t(data.size());
        return std::fclose(f) == 0 && written;
    }

    RemoteForm *makeForm(bool sftp)
    {
        if (sftp) {
            writeFile("/home/pc/ZELVO/known_hosts", ssh->knownHostsLine());
            writeFile("/home/pc/ZELVO/Remote.cfg", SessionFixture::remoteCfg(ssh->port, ssh->user, ssh->password, "sftp"));
            auto f = std::make_unique<sFtpForm>(nullptr);
            f->timings.sshTimeoutS = 10;
            form = std::move(f);
        } else {
            writeFile("/home/pc/ZELVO/Remote.cfg", SessionFixture::remoteCfg(ftp->port, ftp->user, ftp->password, "ftp"));
            form = std::make_unique<FtpForm2_0>(nullptr);
        }
        form->timerStartConn->stop();
        settle(form.get());
        BoardJobTiming timing = BoardJobTiming::forTests();
        timing.replyTimeoutMs = 600;
        timing.portTimeoutMs = 900;
        form->boardJobs->setTiming(timing);
        form->boardJobs->setHandOverMs(1000);
        frontEnd = std::make_unique<StandInFrontEnd>(form.get());
        return form.get();
    }

    bool idle() const
    {
        auto *f = qobject_cast<FtpForm2_0 *>(form.get());
        return !form->remoteBusy && (!f || f->connectId == 0);
    }

    // The periodic session: the new order file is fetched and merged.
    bool fetchOrders(bool sftp)
    {
        if (sftp)
            static_cast<sFtpForm *>(form.get())->sFtpConnect();
        else
            static_cast<FtpForm2_0 *>(form.get())->FtpConnect();
        return QTest::qWaitFor(
            [this] { return idle() && QFileInfo::exists(zelvo("RemoteFTP/ESEGUITO/iniEseguito.ini")); }, 30000);
    }

    // One executor tick and whatever it started, to its end.
    bool tick()
    {
        form->update2FTP();
        return QTest::qWaitFor([this] { return idle(); }, 30000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(keys.make(keyDir.path()));
        if (SshServer::canRun(&sshSkip)) {
            ssh = std::make_unique<SshServer>();
            QString error;
            QVERIFY2(ssh->start(&error), qPrintable(error));
        }
        if (FtpServer::canRun(&ftpSkip)) {
            ftp = std::make_unique<FtpServer>();
            QString error;
            QVERIFY2(ftp->start(&error), qPrintable(error));
        }
    }
    void init()
    {
        freshStart();
        UpdateFormFixture::setSuffix();
        UpdateFormFixture::installedTheme();
        TestFiles::write(zelvo("JQVMORVANE"), "old front end");
        TestFiles::write(zelvo("applicazione.txt"), "JQV7104;2.0.1;ZBQ8147\n");
        board = std::make_unique<BoardSimThread>();
        QVERIFY(board->isStarted());
        board->call([this](BoardSim &sim) {
            sim.setProtocol(BoardProtocol::GPP);
            params = new BoardParameters(sim.machine());
            params->setParameters(parameters());
            params->setReadPacketSize(64);
            params->setAudit(kAudit);
        });
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board->portPath())});
    }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << "session log:\n" + sessionLog();
        frontEnd.reset();
        form.reset();
        if (board)
            board->call([this](BoardSim &) { delete params; });
        params = nullptr;
        board.reset();
        Clock::reset();
    }

    void wholeSession_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QString>("key");       // "none" or "set"
        QTest::addColumn<QString>("signature"); // "good", "bad" or "missing"
        QTest::addColumn<bool>("installed");
        QTest::newRow("SFTP, no key: the host key vouches") << true << "none" << "missing" << true;
        QTest::newRow("SFTP, key, no signature") << true << "set" << "missing" << false;
        QTest::newRow("SFTP, key, good signature") << true << "set" << "good" << true;
        QTest::newRow("FTP, no key: refused") << false << "none" << "good" << false;
        QTest::newRow("FTP, key, bad signature") << false << "set" << "bad" << false;
        QTest::newRow("FTP, key, good signature") << false << "set" << "good" << true;
    }
    void wholeSession()
    {
        QFETCH(bool, sftp);
        QFETCH(QString, key);
        QFETCH(QString, signature);
        QFETCH(bool, installed);
        if (sftp && !ssh)
            QSKIP(qPrintable(sshSkip));
        if (!sftp && !ftp)
            QSKIP(qPrintable(ftpSkip));

        // The server folder: orders, a theme, a program and maybe its signature.
        QDir(serverRoot(sftp) + "/orders").removeRecursively();
        if (sftp)
            QVERIFY(ssh->makeFolder("orders"));
        QVERIFY(putOnServer(sftp, "common.ini", kOrderFile));
        QByteArray theme;
        {
            const QString made = keyDir.path() + "/Thema.vzk";
            QVERIFY(UpdateFormFixture::makeArchive(made, UpdateFormFixture::themeSet("remote"),
                                                   UpdateFormFixture::themePassword()));
            theme = TestFiles::read(made);
        }
        QVERIFY(putOnServer(sftp, "Thema.vzk", theme));
        const QByteArray program = "#!/bin/sh\necho new front end\n";
        QVERIFY(putOnServer(sftp, "JQV7104", program));
        if (signature != "missing") {
            TestFiles::write(keyDir.path() + "/signed", signature == "good" ? program : QByteArray("something else"));
            QVERIFY(keys.sign(keyDir.path() + "/signed", serverFile(sftp, "JQV7104.sig")));
        }
        if (key == "set") {
            QVERIFY(QFile::copy(keys.publicKey, zelvo("signing.pub.pem")));
            SigningKeys::configure("/home/pc/ZELVO/signing.pub.pem");
        }

        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        QCOMPARE(orders(), (QStringList{"[DOWNLOAD]Thema.vzk=01/12/2025 10:00", "[DOWNLOAD]JQV7104=01/12/2025 10:00",
                                        "[COPY]Thema.vzk=01/12/2025 10:00", "[COPY]JQV7104=01/12/2025 10:00",
                                        "[UPLOAD]*.prm=01/12/2025 10:02", "[SAVE]*.prm=01/12/2025 10:02",
                                        "[UPLOAD]*.csv=01/12/2025 10:05", "[SAVE]*.csv=01/12/2025 10:05",
                                        "[RESET]M1=01/12/2025 10:10"}));

        // Downloads: the theme, then the program with its signature when there is one.
        QVERIFY(tick());
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/Download/Thema.vzk")), theme);
        QCOMPARE(orders().size(), 8);
        QVERIFY(tick());
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/Download/JQV7104")), program);
        QCOMPARE(QFileInfo::exists(zelvo("RemoteFTP/Download/JQV7104.sig")), signature != "missing");
        QCOMPARE(orders().size(), 7);
        QVERIFY(QFileInfo::exists(serverFile(sftp, "M1.csv"))); // the log went up after each

        // Installs: the theme whatever the transport, the program as the rule says.
        QVERIFY(tick());
        QCOMPARE(TestFiles::read(zelvo("QMZ/Config/Config.ini")), QByteArray("[Theme]\nname=remote\n"));
        QCOMPARE(TestFiles::read(zelvo("QMZ_BackUP/Config/Config.ini")), QByteArray("[Theme]\nname=live\n"));
        QCOMPARE(orders().size(), 6);
        QVERIFY(tick());
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")), installed ? program : QByteArray("old front end"));
        QVERIFY(sessionLog().contains(installed ? "UPDATE JQV7104 SUCCESSFUL" : "SIGNATURE JQV7104 REFUSED"));
        QVERIFY(QDir(zelvo("RemoteFTP/Download")).isEmpty());
        QCOMPARE(orders().size(), 5);
        QVERIFY(!upJqvKey);

        // The board's parameter file: read over the handed-over port, then sent under the
        // machine's name.
        QVERIFY(tick());
        // (the log session that follows may overwrite 41 before the stand-in looks)
        QCOMPARE(frontEnd->codes.mid(frontEnd->codes.lastIndexOf(40), 2), (QList<int>{40, 50}));
        QVERIFY(!form->serialLink->isPortOpen());
        QVERIFY(QFileInfo::exists(zelvo("RemoteFTP/M1.prm")));
        QCOMPARE(orders().size(), 4);
        QVERIFY(tick());
        const QByteArray prm = TestFiles::read(serverFile(sftp, "M1.prm"));
        QCOMPARE(prm.size(), 2 * 300 + 3);
        for (int i = 0; i < 300; ++i)
            QCOMPARE(prm.at(2 * i), parameters().at(i));
        QVERIFY(!QFileInfo::exists(zelvo("RemoteFTP/M1.prm"))); // sent, then removed
        QCOMPARE(orders().size(), 3);

        // The version report and the audit: written and read, then sent with the logs.
        QVERIFY(tick());
        QCOMPARE(TestFiles::read(zelvo("LOG/rev.csv")), QByteArray("JQV7103 vers. 0.1.3.1\nJQV7104;2.0.1;ZBQ8147"));
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/M1_audit.txt")), kAudit);
        QVERIFY(tick());
        QCOMPARE(orders(), QStringList{"[RESET]M1=01/12/2025 10:10"});
        const QStringList sent = QDir(serverRoot(sftp) + "/orders").entryList(QDir::Files, QDir::Name);
        const QStringList reports = sent.filter(QRegularExpression("rev\\.csv$"));
        const QStringList audits = sent.filter(QRegularExpression("_audit\\.txt$"));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(audits.size(), 1);
        QCOMPARE(TestFiles::read(serverFile(sftp, reports.first())), QByteArray("JQV7103 vers. 0.1.3.1\nJQV7104;2.0.1;ZBQ8147"));
        QCOMPARE(TestFiles::read(serverFile(sftp, audits.first())), kAudit);

        // The restart, recorded by the command runner.
        QVERIFY(tick());
        QCOMPARE(orders(), QStringList());
        QVERIFY(TestEnvironment::current().runner().lines().contains("sudo reboot"));
        QVERIFY(sessionLog().contains("RESTART SYSTEM"));
        // The server folder keeps what it held; nothing of it was deleted.
        for (const QString &name : {"common.ini", "Thema.vzk", "JQV7104", "M1.csv", "M1.prm"})
            QVERIFY2(sent.contains(name), qPrintable(sent.join(' ')));
        QCOMPARE(sent.contains("JQV7104.sig"), signature != "missing");
    }

private:
    // Helpers, not tests.
    void bothTransports()
    {
        QTest::addColumn<bool>("sftp");
        QTest::newRow("SFTP") << true;
        QTest::newRow("FTP") << false;
    }
    bool skipTransport(bool sftp)
    {
        if (sftp && !ssh) {
            QTest::qSkip(qPrintable(sshSkip), __FILE__, __LINE__);
            return true;
        }
        if (!sftp && !ftp) {
            QTest::qSkip(qPrintable(ftpSkip), __FILE__, __LINE__);
            return true;
        }
        return false;
    }
    // A clean server folder with the order file and the files named.
    bool serverFolder(bool sftp, const QByteArray &orderFile, const QStringList &files)
    {
        QDir(serverRoot(sftp) + "/orders").removeRecursively();
        if (sftp && !ssh->makeFolder("orders"))
            return false;
        if (!orderFile.isEmpty() && !putOnServer(sftp, "common.ini", orderFile))
            return false;
        for (const QString &f : files) {
            if (!putOnServer(sftp, f, f.toLatin1()))
                return false;
        }
        return true;
    }

private slots:
    // An order file whose names reach out of the download folder: the order is given up with
    // its partner, nothing of the remote data folder goes, and the order behind it runs.
    void namesFromTheServer_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QString>("name");
        for (const char *name : {"..", "x/..", "x*/.."}) {
            QTest::addRow("SFTP %s", name) << true << QString(name);
            QTest::addRow("FTP %s", name) << false << QString(name);
        }
    }
    void namesFromTheServer()
    {
        QFETCH(bool, sftp);
        QFETCH(QString, name);
        if (skipTransport(sftp))
            return;
        QVERIFY(serverFolder(sftp, "[DOWNLOAD]\nclip.mp4=01/12/2025 10:00\n" + name.toUtf8() + "=01/12/2025 10:00\n",
                             {"clip.mp4"}));
        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        QCOMPARE(orders().size(), 4);
        TestFiles::write(zelvo("RemoteFTP/M1_audit.txt"), kAudit); // an audit waiting to be sent
        TestFiles::write(zelvo("RemoteFTP/Download/waiting.mp4"), "w");
        QVERIFY(tick()); // clip.mp4 is fetched
        QVERIFY(tick()); // the bad name is refused, with its COPY
        QVERIFY2(sessionLog().contains("NAME REFUSED " + name), qPrintable(sessionLog()));
        QCOMPARE(orders(), QStringList{"[COPY]clip.mp4=01/12/2025 10:00"});
        QVERIFY(tick()); // the order behind it
        QCOMPARE(orders(), QStringList());
        QCOMPARE(TestFiles::read(zelvo("Video/clip.mp4")), QByteArray("clip.mp4"));
        QVERIFY(QFileInfo::exists(zelvo("RemoteFTP/ESEGUITO/iniEseguito.ini")));
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/M1_audit.txt")), kAudit);
        QVERIFY(QFileInfo::exists(zelvo("RemoteFTP/Download/waiting.mp4")));
        QVERIFY(QFileInfo::exists(zelvo("RemoteFTP/M1.ini")));
    }

    // Names as the server's disk holds them: UTF-8, as every Linux server stores them, or a
    // legacy server's Latin-1. A "*.mp4" download brings each under its own name (the Latin-1
    // one as read), none is refused, and the copy installs it under that name.
    void accentedNames_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QByteArray>("onServer"); // the name's bytes on the server
        QTest::addColumn<QString>("local");       // the name it arrives and is installed under
        const QList<QPair<QByteArray, const char *>> names{{"CAFFÈ.mp4", "CAFFÈ.mp4"},
                                                           {"menù.mp4", "menù.mp4"},
                                                           {"€uro.mp4", "€uro.mp4"},
                                                           {"plain.mp4", "plain.mp4"},
                                                           {"caff\xE8.mp4", "caffè.mp4"}};
        for (const auto &n : names) {
            const char *kind = n.first == n.second ? "" : ", Latin-1 on the server";
            QTest::addRow("SFTP %s%s", n.second, kind) << true << n.first << QString::fromUtf8(n.second);
            QTest::addRow("FTP %s%s", n.second, kind) << false << n.first << QString::fromUtf8(n.second);
        }
    }
    void accentedNames()
    {
        QFETCH(bool, sftp);
        QFETCH(QByteArray, onServer);
        QFETCH(QString, local);
        if (skipTransport(sftp))
            return;
        const QString at = "=01/12/2025 10:00";
        QVERIFY(serverFolder(sftp, "[DOWNLOAD]\r\n*.mp4" + at.toUtf8() + "\r\n", {}));
        const QByteArray video = "video " + onServer;
        QVERIFY(putRawOnServer(sftp, onServer, video));
        const auto removeIt = qScopeGuard([&] { ::unlink(rawServerFile(sftp, onServer).constData()); });
        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        QVERIFY(tick());
        QCOMPARE(QDir(zelvo("RemoteFTP/Download")).entryList(QDir::Files), QStringList{local});
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/Download/" + local)), video);
        QCOMPARE(orders(), QStringList{"[COPY]*.mp4" + at});
        QVERIFY(tick());
        QCOMPARE(QDir(zelvo("Video")).entryList({"*.mp4"}, QDir::Files), QStringList{local});
        QCOMPARE(TestFiles::read(zelvo("Video/" + local)), video);
        QCOMPARE(orders(), QStringList());
        QVERIFY2(!sessionLog().contains("NAME REFUSED"), qPrintable(sessionLog()));
    }

    // A legacy server's Latin-1 name that reads like the UTF-8 name of another file beside it:
    // both would be one local file, so the one listed first is fetched, by its own bytes, and
    // the other is refused.
    void namesThatReadAlike_data() { bothTransports(); }
    void namesThatReadAlike()
    {
        QFETCH(bool, sftp);
        if (skipTransport(sftp))
            return;
        QVERIFY(serverFolder(sftp, "[DOWNLOAD]\r\n*.mp4=01/12/2025 10:00\r\n", {}));
        const QByteArray utf8 = "caffè.mp4", latin1 = "caff\xE8.mp4";
        QVERIFY(putRawOnServer(sftp, utf8, "utf-8") && putRawOnServer(sftp, latin1, "latin-1"));
        const auto removeIt = qScopeGuard([&] { ::unlink(rawServerFile(sftp, latin1).constData()); });
        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        QVERIFY(tick());
        const QString local = QString::fromUtf8(utf8);
        QCOMPARE(QDir(zelvo("RemoteFTP/Download")).entryList(QDir::Files), QStringList{local});
        const QByteArray arrived = TestFiles::read(zelvo("RemoteFTP/Download/" + local));
        QVERIFY2(arrived == "utf-8" || arrived == "latin-1", arrived.constData());
        const QString log = sessionLog();
        QCOMPARE(log.count("NAME REFUSED " + local), 1);
        QCOMPARE(log.count("START DOWNLOAD File " + local), 1);
    }

    // The server side of the folder tests: a file beside the remote folder, a folder beside
    // it the server user may write in, and the remote folder's own sub-folders.
    bool besideAndInside(bool sftp)
    {
        const QString root = serverRoot(sftp);
        if (sftp && !(ssh->makeFolder("up") && ssh->makeFolder("orders/sub") && ssh->makeFolder("orders/x")
                      && ssh->makeFolder("orders/PARAM")))
            return false;
        return SessionFixture::writeAt(root + "/secret.vzk", SessionFixture::kBeside) && QDir().mkpath(root + "/up")
               && QDir().mkpath(serverFile(sftp, "x")) && QDir().mkpath(serverFile(sftp, "PARAM"))
               && putOnServer(sftp, "sub/file.vzk", SessionFixture::kInside);
    }

    // An order whose name leaves the remote folder in any of its parts: given up with its
    // partner ("NAME REFUSED"), the file beside the remote folder never reaches the machine,
    // nothing is written beside it on the server, and the order behind it (a file of a
    // sub-folder) is fetched at the next tick.
    void namesThatLeaveTheRemoteFolder_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        const QList<QPair<const char *, const char *>> orders{
            {"DOWNLOAD", "../secret.vzk"}, {"DOWNLOAD", "x/../../secret.vzk"}, {"DOWNLOAD", "sub/\x01/file.vzk"},
            {"DOWNLOAD", "sub//file.vzk"},  {"UPLOAD", "../up/P1.prm"},        {"UPLOAD", "up\x01/P1.prm"}};
        for (const auto &o : orders) {
            const QByteArray shown = QByteArray(o.second).replace('\x01', "\\x01");
            QTest::addRow("SFTP %s %s", o.first, shown.constData()) << true << QString(o.first) << QString(o.second);
            QTest::addRow("FTP %s %s", o.first, shown.constData()) << false << QString(o.first) << QString(o.second);
        }
    }
    void namesThatLeaveTheRemoteFolder()
    {
        QFETCH(bool, sftp);
        QFETCH(QString, section);
        QFETCH(QString, name);
        if (skipTransport(sftp))
            return;
        QVERIFY(serverFolder(sftp,
                             "[" + section.toUtf8() + "]\n" + name.toUtf8() + "=01/12/2025 10:00\n"
                                 + "[DOWNLOAD]\nsub/file.vzk=01/12/2025 10:01\n",
                             {}));
        QVERIFY(besideAndInside(sftp));
        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        QCOMPARE(orders().size(), 4);
        TestFiles::write(zelvo("RemoteFTP/P1.prm"), "parameters"); // waiting to be sent
        const QStringList beside = SessionFixture::besideTheSessionFolder(serverRoot(sftp));
        QVERIFY(tick());
        QVERIFY2(sessionLog().contains("NAME REFUSED " + QString(name).replace(QChar(1), '?')), qPrintable(sessionLog()));
        QCOMPARE(orders(), (QStringList{"[DOWNLOAD]sub/file.vzk=01/12/2025 10:01", "[COPY]sub/file.vzk=01/12/2025 10:01"}));
        QVERIFY(tick());
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/Download/file.vzk")), SessionFixture::kInside);
        QCOMPARE(orders(), QStringList{"[COPY]sub/file.vzk=01/12/2025 10:01"});
        QVERIFY(!SessionFixture::machineHolds(SessionFixture::kBeside));
        QCOMPARE(SessionFixture::besideTheSessionFolder(serverRoot(sftp)), beside);
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/P1.prm")), QByteArray("parameters"));
    }

    // A leading "/" is the remote folder on both transports: the board's parameters of
    // "[UPLOAD]/PARAM/P1.prm" go to its PARAM folder.
    void leadingSlashIsTheRemoteFolder_data() { bothTransports(); }
    void leadingSlashIsTheRemoteFolder()
    {
        QFETCH(bool, sftp);
        if (skipTransport(sftp))
            return;
        QVERIFY(serverFolder(sftp, "[UPLOAD]\n/PARAM/P1.prm=01/12/2025 10:00\n", {}));
        QVERIFY(besideAndInside(sftp));
        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        const QStringList beside = SessionFixture::besideTheSessionFolder(serverRoot(sftp));
        QVERIFY(tick()); // the board's parameters are read into P1.prm
        QVERIFY(QFileInfo::exists(zelvo("RemoteFTP/P1.prm")));
        QVERIFY(tick()); // and sent
        QCOMPARE(orders(), QStringList());
        const QByteArray prm = TestFiles::read(serverFile(sftp, "PARAM/M1_P1.prm"));
        QCOMPARE(prm.size(), 2 * 300 + 3);
        QCOMPARE(prm.at(0), parameters().at(0));
        QCOMPARE(SessionFixture::besideTheSessionFolder(serverRoot(sftp)), beside);
    }

    // Indented headers from the server open ignored sections: the audit upload under " [UPLOAD]"
    // is no audit reset, the restart under "\t[RESET]" is no video delete.
    void indentedHeadersFromTheServer_data() { bothTransports(); }
    void indentedHeadersFromTheServer()
    {
        QFETCH(bool, sftp);
        if (skipTransport(sftp))
            return;
        QVERIFY(serverFolder(sftp,
                             "[RESET]\r\nM9=01/12/2099 10:00\r\n [UPLOAD]\r\nalarms/a.txt=01/12/2025 10:00\r\n"
                             "[DELETE]\r\nv.mp4=01/12/2025 10:00\r\n\t[RESET]\r\nM1=01/12/2025 10:00\r\n",
                             {}));
        TestFiles::write(zelvo("Video/v.mp4"), "v");
        TestFiles::write(zelvo("Video/M1=01"), "not a video to delete");
        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        QCOMPARE(orders(), (QStringList{"[DELETE]v.mp4=01/12/2025 10:00", "[RESET]M9=01/12/2099 10:00"}));
        const QString log = sessionLog();
        QVERIFY2(log.contains("SECTION IGNORED  [UPLOAD]") && log.contains("SECTION IGNORED \t[RESET]"), qPrintable(log));
        QVERIFY(tick());
        QVERIFY(!QFileInfo::exists(zelvo("Video/v.mp4")));
        QCOMPARE(orders(), QStringList{"[RESET]M9=01/12/2099 10:00"});
        QVERIFY(tick());
        QVERIFY(!sessionLog().contains("START RESET AUDIT"));
        QVERIFY(!TestEnvironment::current().runner().lines().contains("sudo reboot"));
        QVERIFY(QFileInfo::exists(zelvo("Video/M1=01")));
    }

    // An order that fails at every try: each try counts, the second gives it up with its
    // partner (logged), and the order queued behind it runs at the next tick.
    void failingOrderIsGivenUp_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QString>("failure");
        for (const char *failure : {"missing on the server", "refused by the server", "not writable here"}) {
            QTest::addRow("SFTP, %s", failure) << true << QString(failure);
            QTest::addRow("FTP, %s", failure) << false << QString(failure);
        }
        QTest::newRow("FTP, nothing to download") << false << "nothing to download";
    }
    void failingOrderIsGivenUp()
    {
        QFETCH(bool, sftp);
        QFETCH(QString, failure);
        if (skipTransport(sftp))
            return;
        QVERIFY(serverFolder(sftp, QByteArray(), {"ok.bin", "blocked.bin"}));
        const QString at = "=01/12/2025 10:00";
        QStringList failing;
        if (failure == "missing on the server") {
            failing = QStringList{"[DOWNLOAD]missing.bin" + at, "[COPY]missing.bin" + at};
        } else if (failure == "refused by the server") {
            // The server has no such folder for the upload.
            TestFiles::write(zelvo("RemoteFTP/P1.prm"), "parameters");
            failing = QStringList{"[SAVE]nofolder/P1.prm" + at};
        } else if (failure == "not writable here") {
            QVERIFY(QDir().mkpath(zelvo("RemoteFTP/Download/blocked.bin")));
            failing = QStringList{"[DOWNLOAD]blocked.bin" + at, "[COPY]blocked.bin" + at};
        } else {
            failing = QStringList{"[DOWNLOAD]*.zzz" + at, "[COPY]*.zzz" + at};
        }
        const QStringList behind{"[DOWNLOAD]ok.bin" + at, "[COPY]ok.bin" + at};
        makeForm(sftp);
        writeOrders(failing + behind);
        QVERIFY(tick());
        QCOMPARE(orders(), failing + behind);
        QCOMPARE(form->orderAttempts, 1);
        QVERIFY(!QFileInfo::exists(zelvo("RemoteFTP/Download/ok.bin")));
        QVERIFY(tick());
        QVERIFY2(sessionLog().contains("Operazione ignorata"), qPrintable(sessionLog()));
        QCOMPARE(orders(), behind);
        QCOMPARE(form->orderAttempts, 0);
        QVERIFY(tick());
        QCOMPARE(TestFiles::read(zelvo("RemoteFTP/Download/ok.bin")), QByteArray("ok.bin"));
        QCOMPARE(orders(), QStringList{"[COPY]ok.bin" + at});
        if (failure == "refused by the server")
            QCOMPARE(TestFiles::read(zelvo("RemoteFTP/P1.prm")), QByteArray("parameters"));
        if (failure == "not writable here")
            QVERIFY(QFileInfo(zelvo("RemoteFTP/Download/blocked.bin")).isDir());
    }

    // A board that stops answering in the middle of a parameter read: each run counts against
    // the order as the give-up rule says (a failure counts while a session is logged in, and
    // the FTP form stays logged in between its sessions); the second counted failure gives
    // the order up with its SAVE.
    void silentBoardDuringARemoteJob_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::newRow("SFTP: no session logged in, the order stays due") << true;
        QTest::newRow("FTP: given up at the second run") << false;
    }
    void silentBoardDuringARemoteJob()
    {
        QFETCH(bool, sftp);
        if (sftp && !ssh)
            QSKIP(qPrintable(sshSkip));
        if (!sftp && !ftp)
            QSKIP(qPrintable(ftpSkip));
        board->call([this](BoardSim &) {
            params->setSilence([](const QByteArray &r) { return r.startsWith(QByteArray::fromHex("20010200")); });
        });
        QDir(serverRoot(sftp) + "/orders").removeRecursively();
        if (sftp)
            QVERIFY(ssh->makeFolder("orders"));
        QVERIFY(putOnServer(sftp, "common.ini", "[UPLOAD]\n*.prm=01/12/2025 10:02\n[RESET]\nM9=01/12/2099 10:00\n"));
        makeForm(sftp);
        QVERIFY(fetchOrders(sftp));
        const QStringList before = orders();
        QCOMPARE(before.size(), 3);
        QVERIFY(tick());
        QCOMPARE(orders(), before);
        QCOMPARE(form->orderAttempts, sftp ? 0 : 1);
        QVERIFY(tick());
        if (sftp) {
            QCOMPARE(orders(), before);
            QCOMPARE(form->orderAttempts, 0);
        } else {
            QCOMPARE(orders(), QStringList{"[RESET]M9=01/12/2099 10:00"});
            QVERIFY(sessionLog().contains("Operazione ignorata"));
            QCOMPARE(form->orderAttempts, 0);
        }
        QVERIFY(!QFileInfo::exists(zelvo("RemoteFTP/M1.prm"))); // nothing half-read is left
        QVERIFY(!QFileInfo::exists(serverFile(sftp, "M1.prm")));
    }
};

VM_TEST_MAIN(TestRemoteSessions)
#include "tst_remotesessions.moc"
