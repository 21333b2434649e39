#include "filesteps.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcFileSteps, "vm.files")

namespace {

FileSteps::Hooks &hooks()
{
    static FileSteps::Hooks h;
    return h;
}

int realFsync(int fd)
{
    const auto &h = hooks();
    return h.fsync ? h.fsync(fd) : ::fsync(fd);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

void FileSteps::setHooks(const Hooks &h)
{
    hooks() = h;
}

bool FileSteps::syncFile(int fd)
{
    int rc;
    do {
        rc = realFsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool FileSteps::syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = syncFile(fd);
    ::close(fd);
    return ok;
}

bool FileSteps::syncFolderOf(const QString &path)
{
    return syncFolder(folderOf(path));
}

bool FileSteps::rename(const QString &from, const QString &to)
{
    changed();
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    syncFoldersAfterChange(folderOf(from), folderOf(to));
    return true;
}

void FileSteps::syncFoldersAfterChange(const QString &a, const QString &b)
{
    const int saved = errno;
    // The change is made and stands; a folder that cannot be synced only leaves it exposed
    // to a power cut until the system writes the folder out itself.
    if (!syncFolder(b) || (a != b && !syncFolder(a)))
        qCWarning(lcFileSteps) << "folder not synced after a rename:" << a << b;
    errno = saved;
}

bool FileSteps::exchange(const QString &a, const QString &b)
{
    changed();
    const auto &h = hooks();
    int rc;
    if (h.exchange) {
        rc = h.exchange(a, b);
    } else {
        rc = ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                         QFile::encodeName(b).constData(), RENAME_EXCHANGE);
    }
    if (rc != 0)
        return false;
    syncFoldersAfterChange(folderOf(a), folderOf(b));
    return true;
}

bool FileSteps::setMode(const QString &path, unsigned mode)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && (st.st_mode & 07777) != mode) {
        changed();
        ok = ::fchmod(fd, mode_t(mode)) == 0;
    }
    ok = ok && syncFile(fd);
    ::close(fd);
    return ok;
}

bool FileSteps::appendSynced(const QString &path, const QByteArray &data)
{
    changed();
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A file made just now carries the umask's bits. A watched folder reports a change of
    // mode as a change of its own, so a file that has its mode is left alone.
    if (ok && st.st_size == 0 && (st.st_mode & 07777) != 0644)
        ok = ::fchmod(fd, 0644) == 0;
    if (ok) {
        // One write: a process stopped here leaves all of it or nothing.
        ssize_t n;
        do {
            n = ::write(fd, data.constData(), size_t(data.size()));
        } while (n < 0 && errno == EINTR);
        ok = n == data.size();
    }
    ok = ok && syncFile(fd);
    ::close(fd);
    return ok;
}

void FileSteps::changed()
{
    const auto &h = hooks();
    if (h.changed)
        h.changed();
}
