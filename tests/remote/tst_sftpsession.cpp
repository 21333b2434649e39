// The SFTP form against OpenSSH's sshd on 127.0.0.1: login and the host-key rule, the order-file
// check, downloads and uploads, alarms and the session log, the back-off after failures, a
// hostile listing, a server that stops answering (the session ends within its bound while the
// launcher goes on), a server that answers late or trickles a transfer (through a relay that
// holds or paces its bytes) and a server that stops in the middle of a transfer.
#include "remoteservers.h"
#include "sessionfixture.h"
#include "sftpform.h"
#include "sftplink.h"
#include "signalwatcher.h"
#include "usbform.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

using namespace LauncherFixture;
using namespace SessionFixture;
using RemoteServers::SshServer;
using RemoteServers::TcpRelay;

using Form = CountingForm<sFtpForm>;

namespace {
// A TCP relay between the form and sshd that falls silent at one fixed point of the protocol:
// the client's key exchange goes through whole, and the first thing the client sends after
// its NEWKEYS (the start of the login) goes nowhere; from then on nothing is relayed either
// way and the connection stays open. The packets up to NEWKEYS are not encrypted, so their
// boundaries can be read: "SSH-2.0-..." line, then uint32 length, padding length, message.
class SilentAfterKeyExchange
{
public:
    ~SilentAfterKeyExchange()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int fd : {m_listen, m_client.load(), m_server})
            if (fd >= 0)
                ::close(fd);
    }
    bool start(int serverPort)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), len) != 0 || ::listen(m_listen, 4) != 0
            || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return false;
        port = ntohs(a.sin_port);
        m_serverPort = serverPort;
        m_thread = std::thread([this] { run(); });
        return true;
    }
    int port = 0;
    std::atomic<bool> silent{false};
    // Ends the client's connection (the test gives up waiting).
    void cut()
    {
        const int fd = m_client;
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }

private:
    static bool sendAll(int fd, const char *data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }
    // Bytes of the client's stream that end inside its key exchange (all of them while it runs).
    qint64 keyExchangePart(const QByteArray &pending)
    {
        qint64 at = 0;
        while (!m_newKeysSent) {
            if (!m_bannerDone) {
                const int end = pending.indexOf('\n', int(at));
                if (end < 0)
                    return pending.size();
                at = end + 1;
                m_bannerDone = true;
                continue;
            }
            if (pending.size() - at < 6)
                return pending.size();
            const auto *b = reinterpret_cast<const uchar *>(pending.constData() + at);
            const qint64 length = (qint64(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
            if (pending.size() - at < 4 + length)
                return pending.size();
            m_newKeysSent = b[5] == 21;
            at += 4 + length;
        }
        return at;
    }
    void run()
    {
        pollfd l = {m_listen, POLLIN, 0};
        while (!m_stop && ::poll(&l, 1, 50) <= 0) {
        }
        if (m_stop)
            return;
        m_client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        m_server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(m_serverPort));
        if (m_client < 0 || ::connect(m_server, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
            return;
        QByteArray fromClient; // read, not yet relayed
        char buffer[65536];
        while (!m_stop) {
            pollfd p[2] = {{m_client, POLLIN, 0}, {m_server, POLLIN, 0}};
            if (::poll(p, 2, 50) <= 0)
                continue;
            if (p[1].revents) {
                const ssize_t n = ::recv(m_server, buffer, sizeof buffer, 0);
                if (n <= 0)
                    return;
                if (!silent && !sendAll(m_client, buffer, n))
                    return;
            }
            if (p[0].revents) {
                const ssize_t n = ::recv(m_client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    return;
                if (silent)
                    continue;
                fromClient.append(buffer, int(n));
                const qint64 relayed = keyExchangePart(fromClient);
                if (!sendAll(m_server, fromClient.constData(), relayed))
                    return;
                fromClient.remove(0, int(relayed));
                if (m_newKeysSent && !fromClient.isEmpty())
                    silent = true;
            }
        }
    }
    int m_listen = -1, m_server = -1, m_serverPort = 0;
    std::atomic<int> m_client{-1};
    bool m_bannerDone = false, m_newKeysSent = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
} // namespace

class TestSftpSession : public QObject, SessionRig<SshServer, Form>
{
    Q_OBJECT

    bool startServer()
    {
        server = std::make_unique<SshServer>();
        QString error;
        if (!server->start(&error)) {
            qWarning() << error;
            return false;
        }
        return server->makeFolder("orders") && server->makeFolder("orders/audit") && server->makeFolder("upload")
               && server->makeFolder("orders/videos");
    }

    // A form on this server with its settings read and no session started yet.
    Form *makeForm(const QString &password = QString(), const QString &host = QStringLiteral("127.0.0.1"))
    {
        Form *f = SessionRig::makeForm(*server, "sftp", password, host);
        f->timings.sshTimeoutS = 10;
        return f;
    }
    void trustServer() { writeFile("/home/pc/ZELVO/known_hosts", server->knownHostsLine()); }

    // The server side of the name tests (see SessionFixture): the user may write beside the
    // session folder, so a name that leaves it would reach something.
    bool serverForNames()
    {
        return writeAt(serverFile("secret.vzk"), kBeside) && server->makeFolder("up") && server->makeFolder("orders/sub")
               && server->makeFolder("orders/PARAM") && writeAt(serverFile("orders/sub/file.vzk"), kInside);
    }
    // A form that reaches the server through a relay on relayPort (its key recorded for that
    // port), with the product's bounds.
    Form *makeFormThrough(int relayPort)
    {
        Form *f = makeForm();
        QByteArray line = server->knownHostsLine();
        line = "[127.0.0.1]:" + QByteArray::number(relayPort) + line.mid(line.indexOf(' '));
        writeFile("/home/pc/ZELVO/known_hosts", line);
        writeFile("/home/pc/ZELVO/Remote.cfg", remoteCfg(relayPort, server->user, server->password, "sftp"));
        f->remoteBusy = true;
        f->parserCFG();
        f->remoteBusy = false;
        f->timerConnect->stop();
        f->timings = RemoteTimings();
        return f;
    }
    // A relay in front of the server, started with options (see tests/remote/tcprelay.py).
    std::unique_ptr<TcpRelay> startRelay(const QStringList &options)
    {
        auto relay = std::make_unique<TcpRelay>();
        QString error;
        if (!relay->start(server->port, options, &error)) {
            qWarning() << error;
            return nullptr;
        }
        return relay;
    }
    // A download order's session as the executor starts it: one file, phase 2.
    static void startDownloadOrder(Form *f, const QString &name)
    {
        f->remoteBusy = true;
        f->orderInHand = true;
        f->sessionPhase = 2;
        f->transferList = QStringList{name};
        f->sFtpConnection();
    }

private slots:
    void initTestCase()
    {
        if (!SshServer::canRun(&skipReason))
            return;
        QVERIFY(startServer());
    }
    void init()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        freshStart();
        trustServer();
        QDir(server->root() + "/orders").removeRecursively();
        QVERIFY(server->makeFolder("orders") && server->makeFolder("orders/audit") && server->makeFolder("orders/videos"));
    }
    void cleanup() { endTest(); }

    void orderFileCheck_data()
    {
        QTest::addColumn<QString>("serverTime");  // "" : no common.ini on the server
        QTest::addColumn<QByteArray>("dataTxt");  // "" : no data.txt
        QTest::addColumn<bool>("fetched");
        QTest::newRow("first fetch") << "2026-12-01 10:00:00" << QByteArray() << true;
        QTest::newRow("unchanged") << "2026-12-01 10:00:00" << QByteArray("01/12/2026 10:00:00") << false;
        QTest::newRow("one second newer") << "2026-12-01 10:00:01" << QByteArray("01/12/2026 10:00:00") << true;
        QTest::newRow("older") << "2026-11-30 23:59:59" << QByteArray("01/12/2026 10:00:00") << false;
        QTest::newRow("no order file") << QString() << QByteArray("01/12/2026 10:00:00") << false;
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
        writeFile("/home/pc/ZELVO/RemoteFTP/old.mp4", "stale download");
        writeFile("/home/pc/ZELVO/RemoteFTP/Download/x.bin", "stale");
        Form *f = makeForm();
        f->sFtpConnect();
        QVERIFY2(!f->sessionOpen, sessionLog().constData());
        QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:gray}"));
        QCOMPARE(signalFile(), QByteArray("44"));
        const QByteArray log = sessionLog();
        QVERIFY(log.contains(";CONNECTING TO SERVER... CONNECTION SFTP OK, LOGIN FTP... LOGING SFTP OK"));
        QVERIFY(log.contains(";END CONNECTION"));
        QVERIFY(!log.contains(server->password.toUtf8()));
        QCOMPARE(QFile::exists(local("/home/pc/ZELVO/RemoteFTP/M1.ini")), fetched);
        QCOMPARE(f->merged, fetched ? 1 : 0);
        if (fetched) {
            QCOMPARE(readFile("/home/pc/ZELVO/RemoteFTP/M1.ini"), orders);
            QCOMPARE(readFile("/home/pc/ZELVO/data.txt"),
                     QDateTime::fromString(serverTime, "yyyy-MM-dd hh:mm:ss").toString("dd/MM/yyyy hh:mm:ss").toLatin1());
            QVERIFY(log.contains(";DOWNLOAD file common.ini OK"));
            // A new order file starts from a clean folder, and this session sends no log.
            QVERIFY(!QFile::exists(local("/home/pc/ZELVO/RemoteFTP/old.mp4")));
            QVERIFY(!QFile::exists(local("/home/pc/ZELVO/RemoteFTP/Download")));
            QVERIFY(!QFile::exists(serverFile("orders/M1.csv")));
        } else {
            QCOMPARE(readFile("/home/pc/ZELVO/data.txt"), dataTxt);
            QVERIFY(QFile::exists(local("/home/pc/ZELVO/RemoteFTP/old.mp4")));
            // The logs go up instead.
            QVERIFY(log.contains(";Send Log to Server OK "));
            QVERIFY(TestFiles::read(serverFile("orders/M1.csv")).startsWith(log.left(10)));
        }
        // The next period is one full interval after this session.
        QVERIFY(f->timerConnect->isActive());
        QCOMPARE(f->timerConnect->interval(), 600000);
    }

    void downloadsAreByteExact_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QStringList>("serverFiles");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one file, several reads") << 2 << QStringList{"orders/firmware.bin"} << QString() << QString()
                                                 << QStringList{"firmware.bin"};
        QTest::newRow("every .bin") << 3 << QStringList{"orders/a.bin", "orders/b.bin", "orders/c.txt"} << ".bin"
                                    << QString() << QStringList{"a.bin", "b.bin"};
        QTest::newRow("a folder's files") << 8 << QStringList{"orders/videos/v1.mp4", "orders/videos/v2.mp4"} << ".mp4"
                                          << "videos" << QStringList{"v1.mp4", "v2.mp4"};
        QTest::newRow("settings of this machine only")
            << 3 << QStringList{"orders/M1_net.cfg", "orders/M2_net.cfg"} << ".cfg" << QString()
            << QStringList{"M1_net.cfg"};
    }
    void downloadsAreByteExact()
    {
        QFETCH(int, phase);
        QFETCH(QStringList, serverFiles);
        QFETCH(QString, ext);
        QFETCH(QString, folder);
        QFETCH(QStringList, expected);
        QHash<QString, QByteArray> content;
        int size = 2500000; // more than two reads of 1,024,000 bytes
        for (const QString &f : serverFiles) {
            content[QFileInfo(f).fileName()] = randomBytes(size);
            QVERIFY(writeAt(serverFile(f), content[QFileInfo(f).fileName()]));
            size = size / 3 + 17;
        }
        Form *f = makeForm();
        f->remoteBusy = true;
        f->sessionPhase = phase;
        f->transferList = phase == 2 ? QStringList{"firmware.bin"} : QStringList{};
        f->downloadExt = ext;
        f->downloadFolder = folder;
        f->sFtpConnection();
        QVERIFY2(!f->sessionOpen, sessionLog().constData());
        QCOMPARE(filesUnder(local("/home/pc/ZELVO/RemoteFTP/Download")), expected);
        for (const QString &name : expected)
            QVERIFY(readFile("/home/pc/ZELVO/RemoteFTP/Download/" + name) == content.value(name));
        QCOMPARE(f->refreshed, 1);
        QVERIFY(!f->remoteBusy);
        QVERIFY(sessionLog().contains(";Send Log to Server OK "));
    }

    void uploadsAreByteExact_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("saveTarget");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<bool>("localKept");
        QTest::newRow("parameter file, deleted after") << "M1.prm" << "M1.prm" << "orders/M1_M1.prm" << false;
        QTest::newRow("log, kept") << "JQV7103.csv" << "audit/x.csv" << "orders/audit/M1_JQV7103.csv" << true;
    }
    void uploadsAreByteExact()
    {
        QFETCH(QString, item);
        QFETCH(QString, saveTarget);
        QFETCH(QString, serverName);
        QFETCH(bool, localKept);
        const QByteArray data = randomBytes(300000);
        const QString path = item.endsWith(".csv") ? "/home/pc/ZELVO/LOG/" + item : "/home/pc/ZELVO/RemoteFTP/" + item;
        writeFile(path, data);
        Form *f = makeForm();
        f->remoteBusy = true;
        f->sessionPhase = 5;
        f->transferList = QStringList{item};
        f->saveTarget = saveTarget;
        f->sFtpConnection();
        QVERIFY2(TestFiles::read(serverFile(serverName)) == data, sessionLog().constData());
        QCOMPARE(QFile::exists(local(path)), localKept);
        QCOMPARE(f->refreshed, 1);
        QVERIFY(sessionLog().contains(";Send File "));
    }

    void alarmsGoOldestFirstThenTheLog()
    {
        QVERIFY(writeAlarms());
        Form *f = makeForm();
        f->alarmTarget = "audit/alarms.txt";
        QStringList order;
        for (const QFileInfo &a : f->alarmFiles())
            order << a.fileName();
        QCOMPARE(order, (QStringList{"a-oldest.csv", "c-middle.csv", "b-newest.csv"}));
        f->sendLog();
        for (const QString &n : {"a-oldest.csv", "c-middle.csv", "b-newest.csv"}) {
            QCOMPARE(TestFiles::read(serverFile("orders/audit/M1_" + n)), n.toLatin1());
            QVERIFY(!QFile::exists(local("/home/pc/ZELVO/RemoteFTP/Alarm/" + n)));
        }
        // An empty alarm is neither sent nor deleted.
        QVERIFY(QFile::exists(local("/home/pc/ZELVO/RemoteFTP/Alarm/empty.csv")));
        QVERIFY(!QFile::exists(serverFile("orders/audit/M1_empty.csv")));
        QVERIFY(TestFiles::read(serverFile("orders/M1.csv")).contains(";CONNECTING TO SERVER"));
    }

    void refusedSessionsBackOff_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("wrong password") << "password";
        QTest::newRow("unknown host key") << "unknown";
        QTest::newRow("changed host key") << "changed";
        QTest::newRow("nobody listening") << "closed";
    }
    void refusedSessionsBackOff()
    {
        QFETCH(QString, why);
        if (why == "unknown")
            writeFile("/home/pc/ZELVO/known_hosts", "");
        if (why == "changed") {
            // The same address with another key.
            QTemporaryDir other;
            QProcess keygen;
            keygen.start("/usr/bin/ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", other.path() + "/k"});
            QVERIFY(keygen.waitForFinished(30000));
            QFile pub(other.path() + "/k.pub");
            QVERIFY(pub.open(QIODevice::ReadOnly));
            const QList<QByteArray> key = pub.readAll().trimmed().split(' ');
            writeFile("/home/pc/ZELVO/known_hosts",
                      "[127.0.0.1]:" + QByteArray::number(server->port) + ' ' + key[0] + ' ' + key[1] + '\n');
        }
        Form *f = makeForm(why == "password" ? "wrong-password" : QString());
        if (why == "closed") {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            f->settings.portNumber = probe.serverPort();
            probe.close();
        }
        const QList<int> delays{60000, 600000, 3600000, 86400000, 86400000};
        for (int i = 0; i < delays.size(); ++i) {
            f->sFtpConnect();
            QVERIFY(!f->sessionOpen);
            QCOMPARE(f->retryCount, i + 1);
            QCOMPARE(f->timerConnect->interval(), delays[i]);
            QCOMPARE(f->timerUpdate2FTP->interval(), delays[i] + 10000);
            QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:red}"));
            QCOMPARE(signalFile(), QByteArray("44"));
        }
        const QByteArray log = sessionLog();
        QVERIFY(!log.contains("LOGING SFTP OK"));
        QVERIFY(log.contains(";ripeto operazione fra 24 ore"));
        QVERIFY(!log.contains(server->password.toUtf8()));
        if (why == "unknown" || why == "changed") {
            // The refusal names the server's key so that a technician can record it.
            QVERIFY2(log.contains("HOST KEY REFUSED 127.0.0.1:" + QByteArray::number(server->port) + " SHA256:"),
                     log.constData());
        }
        // A session that gets in starts the delays again.
        if (why == "closed")
            f->settings.portNumber = server->port;
        if (why != "password") {
            trustServer();
            f->sFtpConnect();
            QCOMPARE(f->retryCount, 0);
            QCOMPARE(f->timerUpdate2FTP->interval(), 70000);
            QCOMPARE(f->timerConnect->interval(), 600000);
        }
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
        QVERIFY(!f->sessionOpen);
        QCOMPARE(f->ui->label->styleSheet(),
                 ok ? QStringLiteral("QLabel{background:gray}") : QStringLiteral("QLabel{background:red}"));
        QCOMPARE(sessionLog().contains(";END CONNECTION"), ok);
        QCOMPARE(sessionLog().contains("; ERROR TEST "), !ok);
        QVERIFY(f->ui->pushButton_4->isEnabled());
    }

    void hostileListingStaysInTheDownloadFolder()
    {
        QVERIFY(writeAt(serverFile("orders/ok.bin"), "good"));
        QVERIFY(server->makeFolder("orders/folder"));
        QVERIFY(writeAt(serverFile("orders/folder/inner.bin"), "inner"));
        QVERIFY(QFile::link("../../etc/passwd", serverFile("orders/link")));
        Form *f = makeForm();
        const QStringList before = filesUnder(Locations::root());
        f->remoteBusy = true;
        f->sessionPhase = 3;
        f->downloadExt = ".*";
        f->sFtpConnection();
        QCOMPARE(filesUnder(local("/home/pc/ZELVO/RemoteFTP/Download")), QStringList{"ok.bin"});
        const QString outside = writtenOutsideTheSession(before);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
    }

    void silentServerEndsTheSessionWithinItsBound_data()
    {
        QTest::addColumn<QString>("when"); // what the session is doing when the server falls silent
        QTest::newRow("key exchange") << "handshake";
        QTest::newRow("login") << "login";
        QTest::newRow("download") << "transfer";
    }
    // The server stops answering with the connection left open (SIGSTOP): the step under way
    // fails within its bound, the session ends as a failed connection, a download counts
    // against its order, and all the while the launcher's event loop runs: a front end that
    // ends during the wait is started again at once.
    void silentServerEndsTheSessionWithinItsBound()
    {
        QFETCH(QString, when);
        QFile big(serverFile("orders/big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(512LL * 1024 * 1024));
        big.close();
        Form *f = makeForm();
        SilentAfterKeyExchange relay;
        if (when == "login") {
            // The form talks to the server through the relay, which falls silent as the login begins.
            QVERIFY(relay.start(server->port));
            f = makeFormThrough(relay.port);
        }
        f->timings.sshTimeoutS = 2;          // the connection and the key exchange
        f->timings.progressWatchdogMs = 1000; // nothing moving on the connection
        const QString download = local("/home/pc/ZELVO/RemoteFTP/Download");
        QDir().mkpath(download);

        // The front end under supervision, as the launcher keeps it: started again when it ends.
        QProcess frontEnd;
        int restarts = 0;
        bool restartedWhileWaiting = false;
        const auto waiting = [f] { return f->sshSession && f->sshSession->isBusy(); };
        connect(&frontEnd, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, [&] {
            ++restarts;
            restartedWhileWaiting = waiting();
            frontEnd.start("sleep", {"60"});
        });
        frontEnd.start("sleep", {"60"});
        QVERIFY(frontEnd.waitForStarted());

        const pid_t sshd = pid_t(server->process->processId());
        QList<pid_t> serverPids{sshd};
        QList<pid_t> stopped;
        const auto stopServer = [&] {
            for (pid_t pid : qAsConst(serverPids)) {
                ::kill(pid, SIGSTOP);
                stopped << pid;
            }
        };
        if (when == "handshake")
            stopServer(); // connections are accepted (the listening socket's queue), never answered
        QElapsedTimer sinceSilent;
        if (!stopped.isEmpty())
            sinceSilent.start();
        bool silent = when == "handshake";
        bool frontEndEnded = false;
        QTimer trigger;
        trigger.setInterval(0);
        connect(&trigger, &QTimer::timeout, this, [&] {
            if (!silent && when == "login" && relay.silent) {
                silent = true;
                sinceSilent.start();
            }
            if (!silent && when == "transfer" && waiting() && f->downloadFile.endsWith("/big.bin")) {
                // A transfer of this size is still running when the server stops.
                serverPids = QList<pid_t>{sshd} + RemoteServers::descendants(sshd);
                stopServer();
                silent = true;
                sinceSilent.start();
            }
            if (!frontEndEnded && waiting()) {
                frontEndEnded = true;
                ::kill(pid_t(frontEnd.processId()), SIGKILL); // the front end dies during the wait
            }
        });
        trigger.start();
        // Should the bound not hold, the server goes in the end: the test fails rather than hangs.
        std::atomic<bool> over{false};
        std::thread guard([&] {
            for (int i = 0; i < 600 && !over; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!over) {
                relay.cut();
                for (pid_t child : RemoteServers::descendants(sshd))
                    ::kill(child, SIGKILL);
                ::kill(sshd, SIGKILL);
            }
        });

        f->remoteBusy = true;
        f->orderInHand = true; // as the executor's start of a download order
        f->sessionPhase = 2;
        f->transferList = QStringList{"big.bin"};
        f->timerUpdate2FTP->start(1); // the executor's ticks wait for the end of the session
        f->sFtpConnection();
        const qint64 waited = sinceSilent.isValid() ? sinceSilent.elapsed() : -1;
        over = true;
        guard.join();
        trigger.stop();
        for (pid_t pid : QList<pid_t>{sshd} + RemoteServers::descendants(sshd))
            ::kill(pid, SIGCONT);
        disconnect(&frontEnd, nullptr, this, nullptr);
        frontEnd.kill();
        frontEnd.waitForFinished(5000);

        QVERIFY2(silent, "the server never fell silent");
        QVERIFY2(waited >= 0 && waited < 10000, qPrintable(QString::number(waited)));
        QVERIFY(!f->sessionOpen);
        QVERIFY(!f->remoteBusy);
        QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:red}"));
        QCOMPARE(f->retryCount, 1);
        QCOMPARE(f->timerConnect->interval(), 60000);
        const QByteArray log = sessionLog();
        QVERIFY2(log.contains(";Connection FTP ERROR "), log.constData());
        QCOMPARE(signalFile(), QByteArray("44"));
        QVERIFY2(!log.contains("ATTENDO"), log.constData());
        if (when == "transfer") {
            QVERIFY2(log.contains(";START DOWNLOAD File big.bin Error"), log.constData());
            QVERIFY2(log.contains("no answer from the server"), log.constData());
            QCOMPARE(f->orderAttempts, 1); // the try counts against the order
        } else {
            QVERIFY(!log.contains("LOGING SFTP OK"));
            QCOMPARE(f->orderAttempts, 0);
        }
        QCOMPARE(f->refreshed, 0);
        QCOMPARE(filesUnder(download), QStringList{});
        QVERIFY(frontEndEnded);
        QCOMPARE(restarts, 1);
        QVERIFY(restartedWhileWaiting);
        QFile::remove(serverFile("orders/big.bin"));
    }

    // A transfer that keeps moving but more slowly than the floor over a whole window ends
    // there, whatever size the server names; the session is then lost and the next call fails
    // at once.
    void transferBelowTheFloorEndsTheSession()
    {
        QFile big(serverFile("orders/big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(512LL * 1024 * 1024));
        big.close();
        SftpLink link;
        SftpLink::Bounds bounds;
        bounds.floorBytesPerS = 1LL << 40; // no line keeps this up for the window
        bounds.floorWindowMs = 1000;
        link.setBounds(bounds);
        QVERIFY(link.connectTo("127.0.0.1", server->port, server->user));
        QCOMPARE(link.checkHostKey(local("/home/pc/ZELVO/known_hosts"), nullptr), SftpLink::HostKey::Known);
        QVERIFY(link.login(server->password));
        QVERIFY(link.openSftp());
        const QString target = local("/home/pc/ZELVO/big.bin");
        QElapsedTimer t;
        t.start();
        QVERIFY(!link.download("orders/big.bin", target));
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(link.errorString().contains("slower than"), qPrintable(link.errorString()));
        QVERIFY(link.isLost());
        QCOMPARE(filesUnder(local("/home/pc/ZELVO")).filter("big.bin"), QStringList{});
        t.restart();
        QVERIFY(!link.canOpenDir("orders"));
        QVERIFY(t.elapsed() < 1000);
        QFile::remove(serverFile("orders/big.bin"));
    }

    void lateServerWithinTheConnectionTimeOut_data()
    {
        QTest::addColumn<int>("holdS");        // the server's first bytes held this long
        QTest::addColumn<int>("connectS");     // the connection time-out
        QTest::addColumn<bool>("used");
        QTest::newRow("12 s late, the product's bounds") << 12 << 30 << true;
        QTest::newRow("later than the connection time-out") << 6 << 2 << false;
    }
    // The connection and the key exchange are one step bounded by the connection time-out, not
    // by the stall bound of steps that deliver: a server whose first bytes come late is used
    // when it completes the key exchange within the time-out.
    void lateServerWithinTheConnectionTimeOut()
    {
        QFETCH(int, holdS);
        QFETCH(int, connectS);
        QFETCH(bool, used);
        const auto relay = startRelay({"--hold", QString::number(holdS)});
        QVERIFY(relay);
        Form *f = makeFormThrough(relay->port);
        QCOMPARE(f->timings.progressWatchdogMs, 10000);
        f->timings.sshTimeoutS = connectS;
        QElapsedTimer t;
        t.start();
        f->sFtpConnect();
        const qint64 took = t.elapsed();
        const QByteArray log = sessionLog();
        QCOMPARE(log.contains("LOGING SFTP OK"), used);
        QVERIFY(!f->sessionOpen);
        if (used) {
            QVERIFY2(took >= holdS * 1000, qPrintable(QString::number(took)));
            QVERIFY2(log.contains(";END CONNECTION"), log.constData());
            QCOMPARE(f->retryCount, 0);
            QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:gray}"));
            QCOMPARE(f->timerConnect->interval(), 600000);
        } else {
            QVERIFY2(took < connectS * 1000 + 2000, qPrintable(QString::number(took)));
            QVERIFY2(log.contains(";Connection FTP ERROR  "), log.constData());
            QCOMPARE(f->retryCount, 1);
            QCOMPARE(f->timerConnect->interval(), 60000);
        }
    }

    // A server that names a huge file and then sends it a byte at a time holds the session no
    // longer than the product's bounds allow: what counts is what the transfer delivers. The
    // launcher's timers run all the while, and nothing of the file is left behind.
    void tricklingServerEndsTheDownload()
    {
        QFile huge(serverFile("orders/huge.bin"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(1LL << 40)); // sparse: 1 TiB announced
        huge.close();
        // Quick at first (a few MiB a second), then one byte every 5 s.
        const auto relay = startRelay({"--first-rate", "4194304", "--after", "3", "--rate", "0.2"});
        QVERIFY(relay);
        Form *f = makeFormThrough(relay->port);
        const QString download = local("/home/pc/ZELVO/RemoteFTP/Download");
        QDir().mkpath(download);
        // Should the bounds not hold, the relay goes in the end: the test fails rather than hangs.
        std::atomic<bool> over{false};
        const pid_t relayPid = pid_t(relay->process->processId());
        std::thread guard([&] {
            for (int i = 0; i < 4000 && !over; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!over)
                ::kill(relayPid, SIGKILL);
        });
        int ticks = 0;
        QTimer timer; // stands for the launcher's own timers (supervision, signal codes)
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(100);
        QElapsedTimer t;
        t.start();
        startDownloadOrder(f, "huge.bin");
        const qint64 took = t.elapsed();
        over = true;
        guard.join();
        const QByteArray log = sessionLog();
        QVERIFY2(took < 150000, qPrintable(QString::number(took)));
        QVERIFY2(ticks > took / 100 / 2, qPrintable(QString::number(ticks)));
        QVERIFY2(log.contains(";START DOWNLOAD File huge.bin Error"), log.constData());
        QVERIFY2(log.contains("no answer from the server for 10 s"), log.constData());
        QVERIFY(!f->sessionOpen);
        QVERIFY(!f->remoteBusy);
        QCOMPARE(f->retryCount, 1);
        QCOMPARE(f->orderAttempts, 1);
        QCOMPARE(filesUnder(download), QStringList{});
        QFile::remove(serverFile("orders/huge.bin"));
    }

    void transferKeepsTheFloorRate_data()
    {
        QTest::addColumn<int>("bytesPerS"); // the server's pace from the start
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("completes");
        // The product's floor (8 KiB/s) over a window of 10 s in place of a minute. What
        // arrives, arrives in SSH packets of up to 32 KiB: a window holds whole packets only.
        QTest::newRow("steady 16 KiB/s, longer than a window") << 16384 << 240 * 1024 << true;
        QTest::newRow("steady 5 KiB/s, a packet every 6.4 s") << 5120 << 1024 * 1024 << false;
    }
    void transferKeepsTheFloorRate()
    {
        QFETCH(int, bytesPerS);
        QFETCH(int, size);
        QFETCH(bool, completes);
        const QByteArray content = randomBytes(size);
        QVERIFY(writeAt(serverFile("orders/paced.bin"), content));
        const auto relay = startRelay({"--rate", QString::number(bytesPerS), "--after", "0"});
        QVERIFY(relay);
        Form *f = makeFormThrough(relay->port);
        QCOMPARE(f->timings.transferFloorBytesPerS, 8192);
        f->timings.transferFloorWindowMs = 10000;
        const QString download = local("/home/pc/ZELVO/RemoteFTP/Download");
        QElapsedTimer t;
        t.start();
        startDownloadOrder(f, "paced.bin");
        const qint64 took = t.elapsed();
        const QByteArray log = sessionLog();
        if (completes) {
            QVERIFY2(took > 10000, qPrintable(QString::number(took))); // longer than a window
            QVERIFY2(log.contains("/Download/paced.bin OK"), log.constData());
            QCOMPARE(readFile("/home/pc/ZELVO/RemoteFTP/Download/paced.bin"), content);
            QCOMPARE(f->refreshed, 1);
            QCOMPARE(f->retryCount, 0);
        } else {
            // Not the stall bound (10 s): pieces keep arriving, too slowly.
            QVERIFY2(log.contains("transfer slower than 8192 bytes/s for 10 s"), log.constData());
            QVERIFY2(took < 20000, qPrintable(QString::number(took)));
            QCOMPARE(filesUnder(download), QStringList{});
            QCOMPARE(f->refreshed, 0);
            QCOMPARE(f->orderAttempts, 1);
            QCOMPARE(f->retryCount, 1);
        }
        QFile::remove(serverFile("orders/paced.bin"));
    }

    // The same with the launcher itself: its SFTP form waits for a silent server while the
    // front end it supervises dies; the launcher starts it again before the wait is over.
    void launcherRestartsTheFrontEndWhileTheServerIsSilent()
    {
        const QString frontEnd = Locations::path("/home/pc/ZELVO/JQVMORVANE");
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "#!/bin/sh\nd=$(dirname \"$0\")\necho x >> \"$d/starts.log\"\n"
                                                       "exec sleep 120\n"));
        QFile::setPermissions(frontEnd, QFile::permissions(frontEnd) | QFileDevice::ExeOwner);
        const auto starts = [] { return readFile("/home/pc/ZELVO/starts.log").count('\n'); };
        QVERIFY(setMachineType(1));
        QVERIFY(writeFile("/home/pc/ZELVO/Remote.cfg", remoteCfg(server->port, server->user, server->password, "sftp")));
        auto launcher = std::make_unique<USBForm>();
        launcher->setWatcherPollInterval(200);
        launcher->startVista();
        QVERIFY(launcher->sftpForm);
        QTRY_VERIFY_WITH_TIMEOUT(pidNow.load() > 0 && starts() == 1, 10000);
        sFtpForm *f = launcher->sftpForm;
        f->remoteBusy = true; // the settings are read without a session
        f->parserCFG();
        f->remoteBusy = false;
        f->timerConnect->stop();
        f->timings.progressWatchdogMs = 2000;

        QFile big(serverFile("orders/big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(512LL * 1024 * 1024));
        big.close();
        const pid_t sshd = pid_t(server->process->processId());
        QList<pid_t> serverPids;
        bool silent = false;
        bool restartedWhileWaiting = false;
        QTimer trigger;
        trigger.setInterval(0);
        connect(&trigger, &QTimer::timeout, this, [&] {
            const bool waiting = f->sshSession && f->sshSession->isBusy();
            if (!silent) {
                serverPids = QList<pid_t>{sshd} + RemoteServers::descendants(sshd);
                if (!waiting || !f->downloadFile.endsWith("/big.bin"))
                    return;
                for (pid_t pid : qAsConst(serverPids))
                    ::kill(pid, SIGSTOP);
                silent = true;
                ::kill(pid_t(pidNow.load()), SIGKILL); // the front end dies
                return;
            }
            if (waiting && starts() == 2 && pidNow.load() > 0)
                restartedWhileWaiting = true;
        });
        trigger.start();
        f->remoteBusy = true;
        f->orderInHand = true; // as the executor's start of a download order
        f->sessionPhase = 2;
        f->transferList = QStringList{"big.bin"};
        f->sFtpConnection();
        trigger.stop();
        for (pid_t pid : QList<pid_t>{sshd} + RemoteServers::descendants(sshd))
            ::kill(pid, SIGCONT);
        QVERIFY(silent);
        QVERIFY2(restartedWhileWaiting, qPrintable(QString::number(starts())));
        QVERIFY(sessionLog().contains(";START DOWNLOAD File big.bin Error"));
        launcher.reset();
        QFile::remove(serverFile("orders/big.bin"));
    }

    // Last: the server goes away here.
    // Every part of the names of the order in hand, on a server with a file beside the session
    // folder and a folder beside it the user may write in: a part that leaves the folder gives
    // the order up; sub-folders keep working and a leading "/" is the session folder.
    void namesOfTheOrderInHand_data() { nameRows(); }
    void namesOfTheOrderInHand()
    {
        QVERIFY(serverForNames());
        checkNameRow(makeForm(), [this] {
            form->sFtpConnection();
        });
    }

    void alarmFolder_data() { alarmFolderRows(); }
    void alarmFolder()
    {
        QVERIFY(serverForNames());
        checkAlarmRow(makeForm(), [this] {
            form->sFtpConnection();
        });
    }

    void serverStoppedMidTransferLeavesNoFile()
    {
        // Large enough that the transfer is still running when the server is stopped.
        const QString big = serverFile("orders/big.bin");
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(256LL * 1024 * 1024));
        file.close();
        Form *f = makeForm();
        const QString download = local("/home/pc/ZELVO/RemoteFTP/Download");
        QDir().mkpath(download);
        std::atomic<bool> stopped{false};
        const pid_t sshd = pid_t(server->process->processId());
        std::thread killer([&] {
            // Once the server's session has read 16 MiB of the file, the server stops (and every
            // session with it).
            for (int i = 0; i < 600000 && !stopped; ++i) {
                const QList<pid_t> sessions = RemoteServers::descendants(sshd);
                qint64 read = 0;
                for (pid_t s : sessions)
                    read += RemoteServers::bytesRead(s);
                if (read >= 16LL * 1024 * 1024) {
                    for (pid_t child : sessions)
                        ::kill(child, SIGKILL);
                    ::kill(sshd, SIGKILL);
                    stopped = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        f->remoteBusy = true;
        f->orderInHand = true; // as the executor's start of a download order
        f->sessionPhase = 2;
        f->transferList = QStringList{"big.bin"};
        f->sFtpConnection();
        stopped = true;
        killer.join();
        QVERIFY(!f->sessionOpen);
        QVERIFY2(sessionLog().contains(";START DOWNLOAD File big.bin Error"), sessionLog().constData());
        QCOMPARE(filesUnder(download), QStringList{});
        QCOMPARE(f->refreshed, 0);
        server->stop();
    }
};

VM_TEST_MAIN(TestSftpSession)
#include "tst_sftpsession.moc"
