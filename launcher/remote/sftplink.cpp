#include "sftplink.h"

#include "servername.h"
#include "stagedfile.h"
#include "transferfloor.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

#include <cstring>
#include <fcntl.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>
#include <sys/socket.h>

namespace {
// How often the waiting thread looks at its call: short against every bound.
constexpr int kTickMs = 5;
// A download asks for pieces of this size, several at a time: each piece that arrives is a
// step delivered, so even a slow line completes steps well within the stall bound (at the
// floor rate a piece takes 4 s), while the pieces in flight keep a fast line busy.
constexpr qint64 kReadPiece = 32768;
// OpenSSH's server refuses SFTP messages over 256 KiB and drops the connection: uploads go in
// pieces well under that, each one a step delivered.
constexpr qint64 kWritePiece = 32768;

QByteArray latin1(const QString &s)
{
    return s.toLatin1();
}

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

struct SftpLink::Call
{
    enum Reason { None, Stalled, TooSlow, TooLong, Cancelled };
    std::atomic<bool> done{false};
    std::atomic<int> reason{None};
    std::atomic<bool> stepping{false};    // the call goes in steps: the stall bound applies
    std::atomic<qint64> movedAt{0};       // the worker's last completed step
    std::atomic<qint64> ceilingAt{0};     // the worker moves it once it knows a transfer's size
    std::atomic<qint64> transferAt{-1};   // when the transfer's first piece was asked for
    std::atomic<qint64> delivered{0};     // the transfer's bytes read or written so far
    bool ok = false;

    bool cancelled() const { return reason.load() != None; }
    void moved() { movedAt = nowMs(); }
    void beginSteps()
    {
        moved();
        stepping = true;
    }
    void beginTransfer(qint64 ceilingMs)
    {
        const qint64 now = nowMs();
        ceilingAt = now + ceilingMs;
        beginSteps();
        transferAt = now;
    }
    void deliveredBytes(qint64 n)
    {
        delivered += n;
        moved();
    }
};

SftpLink::SftpLink()
{
    m_ssh = ssh_new();
}

SftpLink::~SftpLink()
{
    // The form never drops a link inside one of its calls; should it happen, the call ends
    // at once rather than hold the session.
    if (m_busy)
        cancel();
    // Ending the session never waits for the server: a server that stopped answering must
    // not hold the caller here.
    if (m_ssh)
        ssh_set_blocking(m_ssh, 0);
    if (m_sftp)
        sftp_free(m_sftp);
    if (m_ssh) {
        if (ssh_is_connected(m_ssh))
            ssh_disconnect(m_ssh);
        ssh_free(m_ssh);
    }
}

void SftpLink::setError(const QString &what)
{
    const char *text = m_ssh ? ssh_get_error(m_ssh) : nullptr;
    m_error = text && *text ? QString::fromLocal8Bit(text) : what;
}

void SftpLink::noteSocket(int fd)
{
    m_peerLength = sizeof m_peer;
    if (fd >= 0 && ::getpeername(fd, reinterpret_cast<sockaddr *>(&m_peer), &m_peerLength) == 0)
        m_socket = fd;
}

void SftpLink::shutDownSocket()
{
    // Shutting the socket down (libssh keeps it and closes it) wakes whatever libssh waits
    // for, and the call under way fails. Should libssh have closed it already, the number may
    // belong to another file by now: only the connection to this server is shut down.
    const int fd = m_socket;
    if (fd < 0)
        return;
    sockaddr_storage peer = {};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) == 0 && length == m_peerLength
        && std::memcmp(&peer, &m_peer, length) == 0)
        ::shutdown(fd, SHUT_RDWR);
}

void SftpLink::cancel()
{
    if (m_call && !m_call->cancelled()) {
        m_call->reason = Call::Cancelled;
        m_lost = true;
        shutDownSocket();
    }
}

qint64 SftpLink::transferMs(qint64 size) const
{
    // At most a year, so that no size can overflow the ceiling.
    constexpr qint64 kYearMs = 365LL * 24 * 3600 * 1000;
    const qint64 rate = qMax<qint64>(1, m_bounds.floorBytesPerS);
    const qint64 seconds = qMax<qint64>(0, size) / rate + 1;
    const qint64 ms = seconds >= kYearMs / 1000 ? kYearMs : seconds * 1000;
    return qMin(kYearMs, ms + m_bounds.callMs + m_bounds.floorWindowMs);
}

bool SftpLink::run(const std::function<bool(Call &)> &work, qint64 ceilingMs)
{
    if (m_busy) {
        m_error = QStringLiteral("another call is under way");
        return false;
    }
    if (m_lost || !m_ssh) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("no SSH session");
        return false;
    }
    auto call = std::make_shared<Call>();
    const qint64 start = nowMs();
    call->movedAt = start;
    call->ceilingAt = start + ceilingMs;
    m_call = call;
    m_busy = true;
    std::thread worker([call, &work] {
        call->ok = work(*call);
        call->done = true;
    });

    TransferFloor floor(m_bounds.floorBytesPerS, m_bounds.floorWindowMs);
    bool floorStarted = false;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (call->done) {
            loop.quit();
            return;
        }
        if (call->cancelled())
            return; // the worker is on its way out
        const qint64 now = nowMs();
        const qint64 transferAt = call->transferAt.load();
        if (transferAt >= 0 && !floorStarted) {
            floor.start(transferAt);
            floorStarted = true;
        }
        if (call->stepping && now - call->movedAt.load() > m_bounds.stallMs)
            call->reason = Call::Stalled;
        else if (floorStarted && !floor.keeps(now, call->delivered.load()))
            call->reason = Call::TooSlow;
        else if (now > call->ceilingAt.load())
            call->reason = Call::TooLong;
        if (call->cancelled()) {
            m_lost = true;
            shutDownSocket();
        }
    });
    tick.start();
    // Timers, processes and signal codes go on while the server is asked; touches and keys
    // wait, so nothing the technician does can start a second call on this session.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!call->done) {
        // The application is leaving (its exit ends every event loop): the call ends now, so
        // that the wait for the worker below is short.
        if (!call->cancelled())
            call->reason = Call::Cancelled;
        m_lost = true;
        shutDownSocket();
    }
    worker.join();
    m_busy = false;
    m_call.reset();

    switch (call->reason.load()) {
    case Call::Stalled:
        m_error = QStringLiteral("no answer from the server for %1 s").arg(m_bounds.stallMs / 1000.0);
        break;
    case Call::TooSlow:
        m_error = QStringLiteral("transfer slower than %1 bytes/s for %2 s")
                      .arg(m_bounds.floorBytesPerS)
                      .arg(m_bounds.floorWindowMs / 1000.0);
        break;
    case Call::TooLong:
        m_error = QStringLiteral("the server took longer than %1 s").arg((call->ceilingAt.load() - start) / 1000.0);
        break;
    case Call::Cancelled:
        m_error = QStringLiteral("session ended while waiting for the server");
        break;
    default:
        break;
    }
    if (call->cancelled())
        return false;
    if (!call->ok && (!ssh_is_connected(m_ssh) || (ssh_get_status(m_ssh) & (SSH_CLOSED | SSH_CLOSED_ERROR))))
        m_lost = true;
    return call->ok;
}

bool SftpLink::connectTo(const QString &host, int port, const QString &user)
{
    if (!m_ssh) {
        m_error = QStringLiteral("no SSH session");
        return false;
    }
    const QByteArray h = latin1(host), u = latin1(user);
    unsigned int p = unsigned(port);
    // libssh counts its time-out in whole seconds: rounded up, so that the bound kept here
    // (the exact one) comes first.
    long timeout = qMax(1, (m_bounds.connectMs + 999) / 1000);
    int noConfig = 0;
    // The machine's own SSH configuration never changes where or how the form connects.
    ssh_options_set(m_ssh, SSH_OPTIONS_PROCESS_CONFIG, &noConfig);
    ssh_options_set(m_ssh, SSH_OPTIONS_HOST, h.constData());
    ssh_options_set(m_ssh, SSH_OPTIONS_PORT, &p);
    // libssh takes the account from the options, not from the password call.
    ssh_options_set(m_ssh, SSH_OPTIONS_USER, u.constData());
    ssh_options_set(m_ssh, SSH_OPTIONS_TIMEOUT, &timeout);
    // The connection and the key exchange are one step, bounded as a whole by the connection
    // time-out: a server whose first bytes come late (a slow resolver, a loaded server, a
    // mobile link) is used when the key exchange ends within it.
    const bool ok = run(
        [&](Call &) {
            if (ssh_connect(m_ssh) != SSH_OK) {
                setError(QStringLiteral("connection failed"));
                return false;
            }
            return true;
        },
        m_bounds.connectMs);
    if (ok)
        noteSocket(ssh_get_fd(m_ssh));
    return ok;
}

SftpLink::HostKey SftpLink::checkHostKey(const QString &knownHostsPath, QString *fingerprint)
{
    // Both steps use what the key exchange brought: nothing is asked of the server here.
    if (m_busy || m_lost) {
        m_error = QStringLiteral("no SSH session");
        return HostKey::Error;
    }
    const QByteArray path = QFile::encodeName(knownHostsPath);
    // The same file for both lists: the system-wide list is not consulted.
    ssh_options_set(m_ssh, SSH_OPTIONS_KNOWNHOSTS, path.constData());
    ssh_options_set(m_ssh, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, path.constData());
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(m_ssh, &key) == SSH_OK && key) {
        unsigned char *hash = nullptr;
        size_t len = 0;
        if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &len) == 0) {
            char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, len);
            if (text && fingerprint)
                *fingerprint = QString::fromLatin1(text);
            ssh_string_free_char(text);
            ssh_clean_pubkey_hash(&hash);
        }
        ssh_key_free(key);
    }
    switch (ssh_session_is_known_server(m_ssh)) {
    case SSH_KNOWN_HOSTS_OK:
        return HostKey::Known;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        m_error = QStringLiteral("host key differs from the recorded one");
        return HostKey::Changed;
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        m_error = QStringLiteral("host not recorded in the known hosts");
        return HostKey::NotRecorded;
    default:
        setError(QStringLiteral("host key check failed"));
        return HostKey::Error;
    }
}

bool SftpLink::login(const QString &password)
{
    const QByteArray pw = latin1(password);
    return run(
        [&](Call &) {
            if (ssh_userauth_password(m_ssh, nullptr, pw.constData()) != SSH_AUTH_SUCCESS) {
                setError(QStringLiteral("authentication failed"));
                return false;
            }
            return true;
        },
        m_bounds.callMs);
}

bool SftpLink::openSftp()
{
    return run(
        [&](Call &) {
            sftp_session sftp = sftp_new(m_ssh);
            if (!sftp) {
                setError(QStringLiteral("no SFTP channel"));
                return false;
            }
            if (sftp_init(sftp) != SSH_OK) {
                setError(QStringLiteral("SFTP start failed"));
                sftp_free(sftp);
                return false;
            }
            m_sftp = sftp;
            return true;
        },
        m_bounds.callMs);
}

bool SftpLink::canOpenDir(const QString &path)
{
    if (!m_sftp)
        return false;
    const QByteArray p = path.toUtf8();
    return run(
        [&](Call &) {
            sftp_dir dir = sftp_opendir(m_sftp, p.constData());
            if (!dir) {
                setError(QStringLiteral("cannot open ") + path);
                return false;
            }
            sftp_closedir(dir);
            return true;
        },
        m_bounds.callMs);
}

bool SftpLink::listDir(const QString &path, QList<Entry> &entries, int maxEntries)
{
    entries.clear();
    if (!m_sftp)
        return false;
    const QByteArray p = path.toUtf8();
    QList<Entry> found;
    const bool ok = run(
        [&](Call &call) {
            sftp_dir dir = sftp_opendir(m_sftp, p.constData());
            if (!dir) {
                setError(QStringLiteral("cannot open ") + path);
                return false;
            }
            // A listing that would not end is read no further than its first maxEntries names.
            call.beginSteps();
            while (found.size() < maxEntries) {
                sftp_attributes a = sftp_readdir(m_sftp, dir);
                if (!a)
                    break;
                Entry e;
                e.serverName = QByteArray(a->name ? a->name : "");
                e.name = ServerName::read(e.serverName);
                e.isFile = a->type == SSH_FILEXFER_TYPE_REGULAR;
                e.isDir = a->type == SSH_FILEXFER_TYPE_DIRECTORY;
                e.size = qint64(a->size);
                e.modified = QDateTime::fromSecsSinceEpoch(qint64(a->mtime64 ? a->mtime64 : a->mtime));
                found.append(e);
                sftp_attributes_free(a);
                call.moved();
            }
            sftp_closedir(dir);
            return true;
        },
        m_bounds.callMs);
    if (ok)
        entries = found;
    return ok;
}

bool SftpLink::download(const QByteArray &remotePath, const QString &localPath, qint64 chunk)
{
    if (!m_sftp)
        return false;
    const QString shown = ServerName::read(remotePath);
    return run(
        [&](Call &call) {
            sftp_file in = sftp_open(m_sftp, remotePath.constData(), O_RDONLY, 0);
            if (!in) {
                setError(QStringLiteral("cannot open ") + shown);
                return false;
            }
            sftp_attributes attr = sftp_fstat(in);
            if (!attr) {
                setError(QStringLiteral("no attributes for ") + shown);
                sftp_close(in);
                return false;
            }
            const qint64 size = qint64(attr->size);
            sftp_attributes_free(attr);
            if (size < 0) {
                m_error = QStringLiteral("no usable size for ") + shown;
                sftp_close(in);
                return false;
            }
            StagedFile out(localPath);
            if (!out.open()) {
                m_error = QStringLiteral("cannot write ") + localPath;
                sftp_close(in);
                return false;
            }
            // The ceiling never rests on the server's word alone: no more can arrive than the
            // disk has room for.
            const QStorageInfo disk(QFileInfo(out.fileName()).absolutePath());
            const qint64 room = disk.isValid() && disk.bytesAvailable() >= 0 ? disk.bytesAvailable() : size;
            call.beginTransfer(transferMs(qMin(size, room)));
            bool ok = readPieces(call, in, out, size, chunk);
            sftp_close(in);
            if (ok && !out.commit()) {
                m_error = QStringLiteral("cannot write ") + localPath;
                ok = false;
            }
            return ok;
        },
        m_bounds.callMs);
}

bool SftpLink::readPieces(Call &call, sftp_file_struct *in, QFile &out, qint64 size, qint64 chunk)
{
    const qint64 piece = qBound<qint64>(1, chunk, kReadPiece);
    const size_t depth = size_t(qMax<qint64>(1, chunk / piece));
    QByteArray buffer(int(piece), Qt::Uninitialized);
    std::deque<int> inFlight; // the pieces asked for, in file order
    qint64 asked = 0;         // the file's bytes asked for so far
    qint64 total = 0;
    for (;;) {
        // One piece past the announced size is asked for too: its answer, the end of the
        // file, shows that the file is no longer than announced.
        while (inFlight.size() < depth && asked <= size) {
            const int id = sftp_async_read_begin(in, uint32_t(piece));
            if (id < 0) {
                setError(QStringLiteral("read error"));
                return false;
            }
            inFlight.push_back(id);
            asked += piece;
        }
        if (inFlight.empty())
            break; // nothing left to ask for: the size check below reports it
        const int n = sftp_async_read(in, buffer.data(), uint32_t(piece), inFlight.front());
        inFlight.pop_front();
        if (n == 0)
            break; // the answers still in flight are ends of file as well
        if (n < 0) {
            // An error is not the end of the file: the partial copy is dropped.
            setError(QStringLiteral("read error"));
            return false;
        }
        if (out.write(buffer.constData(), n) != n) {
            m_error = QStringLiteral("cannot write ") + out.fileName();
            return false;
        }
        total += n;
        call.deliveredBytes(n);
        if (total > size) {
            m_error = QStringLiteral("more data than the %1 bytes announced").arg(size);
            return false;
        }
        if (n < piece) {
            // A short piece: the pieces asked after it start past its end. Their answers are
            // dropped and the file is asked for again from where its data stops.
            for (int id : inFlight) {
                if (call.cancelled() || sftp_async_read(in, buffer.data(), uint32_t(piece), id) < 0)
                    break;
                call.moved();
            }
            inFlight.clear();
            sftp_seek64(in, quint64(total));
            asked = total;
        }
    }
    if (total != size) {
        m_error = QStringLiteral("short transfer: %1 of %2 bytes").arg(total).arg(size);
        return false;
    }
    return true;
}

bool SftpLink::upload(const QString &remotePath, const QByteArray &data)
{
    if (!m_sftp)
        return false;
    const QByteArray remote = remotePath.toUtf8();
    return run(
        [&](Call &call) {
            sftp_file out = sftp_open(m_sftp, remote.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0700);
            if (!out) {
                setError(QStringLiteral("cannot create ") + remotePath);
                return false;
            }
            call.beginTransfer(transferMs(data.size()));
            qint64 done = 0;
            while (done < data.size()) {
                const ssize_t n =
                    sftp_write(out, data.constData() + done, size_t(qMin(kWritePiece, data.size() - done)));
                if (n <= 0)
                    break;
                done += n;
                call.deliveredBytes(n);
            }
            const bool closed = sftp_close(out) == SSH_OK;
            if (done != data.size() || !closed) {
                setError(QStringLiteral("write error"));
                return false;
            }
            return true;
        },
        m_bounds.callMs);
}
