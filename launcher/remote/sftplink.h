#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct ssh_session_struct;
struct sftp_session_struct;

// One SFTP session on libssh, in the steps the remote form takes: connect, check the host
// key against the known-hosts file, log in with a password, open the SFTP channel, list,
// download and upload. Every blocking call is bounded by the session's time-out. No step reads
// the user's or the system's SSH configuration or known-hosts files.
class SftpLink
{
public:
    struct Entry
    {
        QString name;
        bool isFile = false;
        bool isDir = false;
        qint64 size = -1;
        QDateTime modified; // local time
    };

    enum class HostKey { Known, NotRecorded, Changed, Error };

    SftpLink();
    ~SftpLink();
    SftpLink(const SftpLink &) = delete;
    SftpLink &operator=(const SftpLink &) = delete;

    bool connectTo(const QString &host, int port, const QString &user, int timeoutSeconds);
    // Compares the server's key with the file; the fingerprint ("SHA256:...") is given in any case
    // where the server sent a key, so a refusal can name it.
    HostKey checkHostKey(const QString &knownHostsPath, QString *fingerprint);
    bool login(const QString &password);
    bool openSftp();
    bool hasSftp() const { return m_sftp != nullptr; }

    // Lists a folder (at most maxEntries names).
    bool listDir(const QString &path, QList<Entry> &entries, int maxEntries = 10000);
    bool canOpenDir(const QString &path);
    // Copies the remote file into localPath through a temporary file beside it, in reads of at
    // most chunk bytes; the file appears only when it was read to its end and has the size the
    // server gave. A failed read leaves nothing behind.
    bool download(const QString &remotePath, const QString &localPath, qint64 chunk = 1024000);
    // Writes data to the remote path (created, truncated, 0700) in one write.
    bool upload(const QString &remotePath, const QByteArray &data);

    QString errorString() const { return m_error; }

private:
    void setError(const QString &what);
    ssh_session_struct *m_ssh = nullptr;
    sftp_session_struct *m_sftp = nullptr;
    QString m_error;
};
