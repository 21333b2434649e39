#pragma once

// The servers the remote-session tests talk to, started on 127.0.0.1 on a free port and
// stopped with the test:
// - SshServer: OpenSSH's sshd with its own configuration, host key and a password user. sshd
//   checks passwords against the system's account files; so that no system file changes, it
//   runs in a mount namespace of its own (unshare) where copies of /etc/passwd and /etc/shadow
//   with the test user added are mounted over the originals, a folder of the test's own over
//   /run (sshd's privilege-separation folder) and the server folder on /srv as the user's
//   chroot. Everything it writes lies in the test's temporary folder. Needs root and mount
//   namespaces (CI runs as root); without them the tests skip.
// Each dies with the test process, even when it crashes, so no server outlives its test.
// - FtpServer: pyftpdlib (tests/remote/ftpserver.py) run by /usr/bin/python3.
// - TcpRelay: a relay in front of either that holds or paces the server's bytes
//   (tests/remote/tcprelay.py).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace RemoteServers {

inline QString sourceFile(const QString &relative)
{
    return qEnvironmentVariable("VM_SOURCE_DIR", QStringLiteral(".")) + QLatin1Char('/') + relative;
}

// Every process whose parent is pid, and theirs (the sessions a server forked).
inline QList<pid_t> descendants(pid_t pid)
{
    QList<pid_t> out;
    QList<pid_t> parents{pid};
    while (!parents.isEmpty()) {
        const pid_t parent = parents.takeFirst();
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &e : entries) {
            bool ok = false;
            const pid_t child = pid_t(e.toInt(&ok));
            if (!ok)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray s = stat.readAll();
            const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields.at(1).toInt() == parent) {
                out << child;
                parents << child;
            }
        }
    }
    return out;
}

// Bytes a process has read so far (its "rchar").
inline qint64 bytesRead(pid_t pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return 0;
}

inline bool portAnswers(int port)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    return s.waitForConnected(200);
}

// A server process that the kernel kills when the test process ends, however it ends.
class ChildProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != m_parent) // the test ended before the line above took effect
            ::_exit(1);
    }

private:
    const pid_t m_parent = ::getpid();
};

class ServerProcess
{
public:
    ~ServerProcess() { stop(); }
    // Stops the server and every session it forked, at once (as a power cut would).
    void stop()
    {
        if (!process)
            return;
        const pid_t pid = pid_t(process->processId());
        if (pid > 0) {
            for (pid_t child : descendants(pid))
                ::kill(child, SIGKILL);
            ::kill(pid, SIGKILL);
        }
        process->waitForFinished(5000);
        process.reset();
    }
    QString output() const { return process ? QString::fromLocal8Bit(process->readAllStandardError()) : QString(); }

protected:
    // Runs one of the tests' Python servers, which prints its port on its first line.
    bool startPython(const QString &script, const QStringList &arguments, QString *error)
    {
        process = std::make_unique<ChildProcess>();
        process->start(QStringLiteral("/usr/bin/python3"), QStringList{sourceFile(script)} + arguments);
        if (!process->waitForStarted(30000)) {
            *error = QStringLiteral("python3 did not start");
            return false;
        }
        for (int i = 0; i < 600 && process->state() == QProcess::Running; ++i) {
            if (process->canReadLine() || process->waitForReadyRead(50)) {
                port = process->readLine().trimmed().toInt();
                if (port > 0)
                    return true;
            }
        }
        *error = script + QStringLiteral(" did not start: ") + output();
        return false;
    }

public:

    std::unique_ptr<QProcess> process;
    int port = 0;
};

class SshServer : public ServerProcess
{
public:
    static constexpr int kUid = 4242;
    QString user = QStringLiteral("vmremote");
    QString password = QStringLiteral("Corr3ct-Horse");

    // serverFolder: the folder the user sees as "/" (default: one in the temporary folder); a
    // run that keeps what the server received afterwards names its own.
    explicit SshServer(const QString &serverFolder = QString()) : m_root(serverFolder) {}

    // The folder the test user sees as "/"; its sub-folders are the user's.
    QString root() const { return m_root.isEmpty() ? m_dir.path() + QStringLiteral("/srv") : m_root; }
    // A known-hosts line for this server's key.
    QByteArray knownHostsLine() const { return m_knownHosts; }
    QString publicKeyPath() const { return m_dir.path() + QStringLiteral("/hostkey.pub"); }

    static bool canRun(QString *why)
    {
        if (::geteuid() != 0) {
            *why = QStringLiteral("sshd checks passwords only as root");
            return false;
        }
        for (const char *tool : {"/usr/sbin/sshd", "/usr/bin/unshare", "/usr/bin/ssh-keygen", "/usr/bin/openssl"}) {
            if (!QFileInfo(QLatin1String(tool)).isExecutable()) {
                *why = QStringLiteral("%1 is missing").arg(QLatin1String(tool));
                return false;
            }
        }
        // Root without the right to make mount namespaces (a restricted container) cannot
        // run the server either.
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/unshare"), {"--mount", "--propagation", "private", "--", "/bin/true"});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
            *why = QStringLiteral("no mount namespaces here");
            return false;
        }
        return true;
    }

    bool makeFolder(const QString &relative)
    {
        const QString path = root() + QLatin1Char('/') + relative;
        return QDir().mkpath(path) && ::chown(QFile::encodeName(path).constData(), kUid, kUid) == 0;
    }

    bool start(QString *error)
    {
        const QString d = m_dir.path();
        ::chmod(QFile::encodeName(d).constData(), 0755);
        QDir().mkpath(root());
        ::chmod(QFile::encodeName(root()).constData(), 0755);
        QProcess keygen;
        keygen.start(QStringLiteral("/usr/bin/ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-f", d + "/hostkey"});
        if (!keygen.waitForFinished(30000) || keygen.exitCode() != 0) {
            *error = QStringLiteral("ssh-keygen failed");
            return false;
        }
        QFile pub(d + QStringLiteral("/hostkey.pub"));
        if (!pub.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("no public host key");
            return false;
        }
        const QList<QByteArray> key = pub.readAll().trimmed().split(' ');
        QProcess hash;
        hash.start(QStringLiteral("/usr/bin/openssl"), {"passwd", "-6", "-salt", "vmremotesalt", password});
        if (!hash.waitForFinished(30000) || hash.exitCode() != 0) {
            *error = QStringLiteral("openssl passwd failed");
            return false;
        }
        const QByteArray crypted = hash.readAllStandardOutput().trimmed();
        if (!appendCopy(QStringLiteral("/etc/passwd"), d + "/passwd",
                        user.toLatin1() + ":x:4242:4242:remote test:/:/bin/sh\n")
            || !appendCopy(QStringLiteral("/etc/shadow"), d + "/shadow",
                           user.toLatin1() + ":" + crypted + ":19000:0:99999:7:::\n")) {
            *error = QStringLiteral("cannot copy the account files");
            return false;
        }
        ::chmod(QFile::encodeName(d + "/shadow").constData(), 0600);
        // sshd needs its privilege-separation folder, root's and closed to others.
        const QString run = d + QStringLiteral("/run");
        QDir().mkpath(run + QStringLiteral("/sshd"));
        ::chmod(QFile::encodeName(run).constData(), 0755);
        ::chmod(QFile::encodeName(run + QStringLiteral("/sshd")).constData(), 0755);

        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        m_knownHosts = "[127.0.0.1]:" + QByteArray::number(port) + ' ' + key.value(0) + ' ' + key.value(1) + '\n';

        QFile cfg(d + QStringLiteral("/sshd_config"));
        if (!cfg.open(QIODevice::WriteOnly))
            return false;
        cfg.write("Port " + QByteArray::number(port) + "\nListenAddress 127.0.0.1\nHostKey " + QFile::encodeName(d)
                  + "/hostkey\nPidFile none\nUsePAM no\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
                    "PubkeyAuthentication no\nAuthorizedKeysFile none\nPermitRootLogin no\nAllowUsers "
                  + user.toLatin1()
                  + "\nStrictModes no\nSubsystem sftp internal-sftp\nForceCommand internal-sftp\n"
                    "ChrootDirectory /srv\nMaxStartups 50\nLogLevel ERROR\n");
        cfg.close();

        process = std::make_unique<ChildProcess>();
        process->setProgram(QStringLiteral("/usr/bin/unshare"));
        // Inside its own mount namespace only: the account copies over the originals, the
        // test's run folder on /run and the server folder on /srv. Nothing outside the
        // namespace changes.
        process->setArguments({"--mount", "--propagation", "private", "--", "/bin/sh", "-c",
                               "mount --bind \"$1\" /etc/passwd && mount --bind \"$2\" /etc/shadow && "
                               "mount --bind \"$3\" /run && mount --bind \"$4\" /srv && "
                               "exec /usr/sbin/sshd -D -e -f \"$5\"",
                               "sh", d + "/passwd", d + "/shadow", run, root(), d + "/sshd_config"});
        process->start();
        if (!process->waitForStarted(30000)) {
            *error = QStringLiteral("unshare did not start");
            return false;
        }
        for (int i = 0; i < 300 && process->state() == QProcess::Running; ++i) {
            if (portAnswers(port))
                return true;
            QTest::qWait(50);
        }
        *error = QStringLiteral("sshd did not answer: ") + output();
        return false;
    }

private:
    static bool appendCopy(const QString &from, const QString &to, const QByteArray &line)
    {
        QFile in(from);
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        QByteArray data = in.readAll();
        if (!data.endsWith('\n'))
            data += '\n';
        return out.write(data + line) > 0;
    }
    QTemporaryDir m_dir;
    const QString m_root;
    QByteArray m_knownHosts;
};

class FtpServer : public ServerProcess
{
public:
    QString user = QStringLiteral("vmremote");
    QString password = QStringLiteral("Corr3ct-Horse");
    // serverFolder: the user's home (default: a temporary folder).
    explicit FtpServer(const QString &serverFolder = QString()) : m_root(serverFolder) {}
    QString root() const { return m_root.isEmpty() ? m_dir.path() : m_root; }

    static bool canRun(QString *why)
    {
        QProcess check;
        check.start(QStringLiteral("/usr/bin/python3"), {"-c", "import pyftpdlib"});
        if (!check.waitForFinished(30000) || check.exitCode() != 0) {
            *why = QStringLiteral("python3-pyftpdlib is missing");
            return false;
        }
        return true;
    }

    bool start(QString *error, const QStringList &options = {})
    {
        return startPython(QStringLiteral("tests/remote/ftpserver.py"), QStringList{root(), user, password} + options,
                           error);
    }

private:
    QTemporaryDir m_dir;
    const QString m_root;
};

// A TCP relay on 127.0.0.1 in front of a server (tests/remote/tcprelay.py) that plays a late or
// slow server: it holds the server's first bytes, or paces them, as its options say.
class TcpRelay : public ServerProcess
{
public:
    bool start(int serverPort, const QStringList &options, QString *error)
    {
        return startPython(QStringLiteral("tests/remote/tcprelay.py"), QStringList{QString::number(serverPort)} + options,
                           error);
    }
};

} // namespace RemoteServers
