#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include <sys/socket.h>

struct ssh_session_struct;
struct sftp_session_struct;
struct sftp_file_struct;
class QFile;

// One SFTP session on libssh, in the steps the remote form takes: connect, check the host
// key against the known-hosts file, log in with a password, open the SFTP channel, list,
// download and upload. No step reads the user's or the system's SSH configuration or
// known-hosts files. Paths go to the server in UTF-8; a listed name that is no UTF-8 is asked
// for again with the bytes the server listed (Entry::serverName).
//
// Every call that talks to the server runs on a worker thread while the calling thread goes
// on handling its events (timers, processes, signal codes), and every such call is bounded by
// what it delivers, never by raw socket traffic nor by a size the server names:
// - the connection and the key exchange, together, by the connection time-out;
// - a login step, opening a file or a folder, by `callMs`;
// - a call made of steps (the names of a listing, the pieces of a transfer) fails when no
//   step completes for `stallMs`;
// - a transfer fails when, over any `floorWindowMs`, it delivers less than `floorBytesPerS`
//   on average, and when it outlasts its ceiling: `callMs` and `floorWindowMs` plus the time
//   its size takes at the floor rate, where a download's size counts no more than the room
//   its target's disk has.
// A call that runs past its bound has the connection's socket shut down under it. The
// session is then lost and every later call fails at once. User input is held back while a
// call runs, so the caller's state does not change under it; timers of the caller's own may
// still fire and must not start a second call (isBusy()).
class SftpLink
{
public:
    struct Entry
    {
        QString name;          // the name as the machine reads it (ServerName)
        QByteArray serverName; // the name's bytes as the server listed them
        bool isFile = false;
        bool isDir = false;
        qint64 size = -1;
        QDateTime modified; // local time
    };

    enum class HostKey { Known, NotRecorded, Changed, Error };

    struct Bounds
    {
        int connectMs = 30000;        // the connection and the key exchange
        int stallMs = 10000;          // no step of a listing or a transfer completed for this long
        int callMs = 60000;           // a login step, opening a folder or a file, a whole listing
        qint64 floorBytesPerS = 8192; // the slowest average a transfer may keep (64 kbit/s) ...
        int floorWindowMs = 60000;    // ... over any stretch of this length
    };

    SftpLink();
    ~SftpLink();
    SftpLink(const SftpLink &) = delete;
    SftpLink &operator=(const SftpLink &) = delete;

    void setBounds(const Bounds &bounds) { m_bounds = bounds; }
    Bounds bounds() const { return m_bounds; }

    // TCP connection and key exchange, together bounded by the bounds' connectMs.
    bool connectTo(const QString &host, int port, const QString &user);
    // Compares the server's key with the file; the fingerprint ("SHA256:...") is given in any case
    // where the server sent a key, so a refusal can name it.
    HostKey checkHostKey(const QString &knownHostsPath, QString *fingerprint);
    bool login(const QString &password);
    bool openSftp();
    bool hasSftp() const { return m_sftp != nullptr; }

    // Lists a folder (at most maxEntries names).
    bool listDir(const QString &path, QList<Entry> &entries, int maxEntries = 10000);
    bool canOpenDir(const QString &path);
    // Copies the remote file (its path as the bytes the server knows it by) into localPath
    // through a temporary file beside it, with at most chunk bytes asked of the server at a
    // time; the file appears only when it was read to its end and has the size the server gave.
    // A failed read leaves nothing behind.
    bool download(const QByteArray &remotePath, const QString &localPath, qint64 chunk = 1024000);
    // Writes data to the remote path (created, truncated, 0700).
    bool upload(const QString &remotePath, const QByteArray &data);

    // A call is under way (the caller is inside one of the calls above).
    bool isBusy() const { return m_busy; }
    // Ends the call under way at once (it fails) and with it the session.
    void cancel();
    // The connection stopped answering or was cut: the session is gone.
    bool isLost() const { return m_lost; }

    QString errorString() const { return m_error; }

    struct Call; // what a call under way shares with its worker

private:
    void setError(const QString &what);
    // Runs work on a worker thread and waits for it, handling events, within the bounds.
    bool run(const std::function<bool(Call &)> &work, qint64 ceilingMs);
    void noteSocket(int fd);
    // The time a transfer of size bytes may take at the slowest average allowed.
    qint64 transferMs(qint64 size) const;
    // Copies the open remote file into out, several pieces in flight; true when it ended at size.
    bool readPieces(Call &call, sftp_file_struct *in, QFile &out, qint64 size, qint64 chunk);
    void shutDownSocket();

    ssh_session_struct *m_ssh = nullptr;
    sftp_session_struct *m_sftp = nullptr;
    int m_socket = -1; // the connection's socket (libssh's), known once the connection stands
    sockaddr_storage m_peer = {};
    socklen_t m_peerLength = 0;
    Bounds m_bounds;
    bool m_busy = false;
    bool m_lost = false;
    std::shared_ptr<Call> m_call;
    QString m_error;
};
