#include "sftplink.h"

#include "stagedfile.h"

#include <QDateTime>

#include <fcntl.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

namespace {
QByteArray latin1(const QString &s)
{
    return s.toLatin1();
}
}

SftpLink::SftpLink()
{
    m_ssh = ssh_new();
}

SftpLink::~SftpLink()
{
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

bool SftpLink::connectTo(const QString &host, int port, const QString &user, int timeoutSeconds)
{
    if (!m_ssh) {
        m_error = QStringLiteral("no SSH session");
        return false;
    }
    const QByteArray h = latin1(host), u = latin1(user);
    unsigned int p = unsigned(port);
    long timeout = timeoutSeconds;
    int noConfig = 0;
    // The machine's own SSH configuration never changes where or how the form connects.
    ssh_options_set(m_ssh, SSH_OPTIONS_PROCESS_CONFIG, &noConfig);
    ssh_options_set(m_ssh, SSH_OPTIONS_HOST, h.constData());
    ssh_options_set(m_ssh, SSH_OPTIONS_PORT, &p);
    // libssh takes the account from the options, not from the password call.
    ssh_options_set(m_ssh, SSH_OPTIONS_USER, u.constData());
    ssh_options_set(m_ssh, SSH_OPTIONS_TIMEOUT, &timeout);
    if (ssh_connect(m_ssh) != SSH_OK) {
        setError(QStringLiteral("connection failed"));
        return false;
    }
    return true;
}

SftpLink::HostKey SftpLink::checkHostKey(const QString &knownHostsPath, QString *fingerprint)
{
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
    if (ssh_userauth_password(m_ssh, nullptr, pw.constData()) != SSH_AUTH_SUCCESS) {
        setError(QStringLiteral("authentication failed"));
        return false;
    }
    return true;
}

bool SftpLink::openSftp()
{
    m_sftp = sftp_new(m_ssh);
    if (!m_sftp) {
        setError(QStringLiteral("no SFTP channel"));
        return false;
    }
    if (sftp_init(m_sftp) != SSH_OK) {
        setError(QStringLiteral("SFTP start failed"));
        sftp_free(m_sftp);
        m_sftp = nullptr;
        return false;
    }
    return true;
}

bool SftpLink::canOpenDir(const QString &path)
{
    if (!m_sftp)
        return false;
    sftp_dir dir = sftp_opendir(m_sftp, latin1(path).constData());
    if (!dir) {
        setError(QStringLiteral("cannot open ") + path);
        return false;
    }
    sftp_closedir(dir);
    return true;
}

bool SftpLink::listDir(const QString &path, QList<Entry> &entries, int maxEntries)
{
    entries.clear();
    if (!m_sftp)
        return false;
    sftp_dir dir = sftp_opendir(m_sftp, latin1(path).constData());
    if (!dir) {
        setError(QStringLiteral("cannot open ") + path);
        return false;
    }
    while (sftp_attributes a = sftp_readdir(m_sftp, dir)) {
        if (entries.size() < maxEntries) {
            Entry e;
            e.name = QString::fromLatin1(a->name ? a->name : "");
            e.isFile = a->type == SSH_FILEXFER_TYPE_REGULAR;
            e.isDir = a->type == SSH_FILEXFER_TYPE_DIRECTORY;
            e.size = qint64(a->size);
            e.modified = QDateTime::fromSecsSinceEpoch(qint64(a->mtime64 ? a->mtime64 : a->mtime));
            entries.append(e);
        }
        sftp_attributes_free(a);
    }
    sftp_closedir(dir);
    return true;
}

bool SftpLink::download(const QString &remotePath, const QString &localPath, qint64 chunk)
{
    if (!m_sftp)
        return false;
    sftp_file in = sftp_open(m_sftp, latin1(remotePath).constData(), O_RDONLY, 0);
    if (!in) {
        setError(QStringLiteral("cannot open ") + remotePath);
        return false;
    }
    sftp_attributes attr = sftp_fstat(in);
    if (!attr) {
        setError(QStringLiteral("no attributes for ") + remotePath);
        sftp_close(in);
        return false;
    }
    const qint64 size = qint64(attr->size);
    sftp_attributes_free(attr);
    const qint64 step = size > 0 && size < chunk ? size : chunk;

    StagedFile out(localPath);
    if (!out.open()) {
        m_error = QStringLiteral("cannot write ") + localPath;
        sftp_close(in);
        return false;
    }
    QByteArray buffer(int(step), Qt::Uninitialized);
    qint64 total = 0;
    bool ok = true;
    for (;;) {
        const ssize_t n = sftp_read(in, buffer.data(), size_t(buffer.size()));
        if (n == 0)
            break;
        if (n < 0) {
            // An error is not the end of the file: the partial copy is dropped.
            setError(QStringLiteral("read error"));
            ok = false;
            break;
        }
        if (out.write(buffer.constData(), n) != n) {
            m_error = QStringLiteral("cannot write ") + localPath;
            ok = false;
            break;
        }
        total += n;
    }
    sftp_close(in);
    if (ok && total != size) {
        m_error = QStringLiteral("short transfer: %1 of %2 bytes").arg(total).arg(size);
        ok = false;
    }
    if (ok && !out.commit()) {
        m_error = QStringLiteral("cannot write ") + localPath;
        ok = false;
    }
    return ok;
}

bool SftpLink::upload(const QString &remotePath, const QByteArray &data)
{
    if (!m_sftp)
        return false;
    sftp_file out = sftp_open(m_sftp, latin1(remotePath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0700);
    if (!out) {
        setError(QStringLiteral("cannot create ") + remotePath);
        return false;
    }
    // OpenSSH's server refuses SFTP messages over 256 KiB and drops the connection: the content
    // goes in pieces well under that.
    constexpr qint64 kPiece = 32768;
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = sftp_write(out, data.constData() + done, size_t(qMin(kPiece, data.size() - done)));
        if (n <= 0)
            break;
        done += n;
    }
    const bool closed = sftp_close(out) == SSH_OK;
    if (done != data.size() || !closed) {
        setError(QStringLiteral("write error"));
        return false;
    }
    return true;
}
