#include "atomicfile.h"

#include "filesteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t m = 0;
    if (p & (QFileDevice::ReadOwner | QFileDevice::ReadUser))
        m |= S_IRUSR;
    if (p & (QFileDevice::WriteOwner | QFileDevice::WriteUser))
        m |= S_IWUSR;
    if (p & (QFileDevice::ExeOwner | QFileDevice::ExeUser))
        m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup)
        m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup)
        m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup)
        m |= S_IXGRP;
    if (p & QFileDevice::ReadOther)
        m |= S_IROTH;
    if (p & QFileDevice::WriteOther)
        m |= S_IWOTH;
    if (p & QFileDevice::ExeOther)
        m |= S_IXOTH;
    return m;
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}
} // namespace

bool AtomicFile::write(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    const QFileInfo target(path);
    if (!target.dir().exists())
        return false;
    QTemporaryFile temp(target.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + target.fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return false;
    if (temp.write(data) != data.size() || !temp.flush())
        return false;
    if (::fchmod(temp.handle(), modeOf(permissions)) != 0)
        return false;
    // Data that may not be on the disk is never renamed over the old file: after a power cut
    // the path would hold an empty or half-written file.
    if (!FileSteps::syncFile(temp.handle()))
        return false;
    // rename(2) replaces the directory entry itself: a link at the path is replaced, not followed.
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    temp.close();
    if (::rename(from.constData(), to.constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    // The new entry of the folder reaches the disk too; once renamed, the new content stands
    // even when the folder cannot be synced.
    FileSteps::syncFolder(target.absolutePath());
    return true;
}

bool AtomicFile::writeCreatingDir(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return write(path, data, permissions);
}

bool AtomicFile::append(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    modeOf(permissions));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A file made just now carries the umask's bits: give it its permissions.
    if (ok && st.st_size == 0)
        ok = ::fchmod(fd, modeOf(permissions)) == 0;
    ok = ok && writeAll(fd, data);
    ::close(fd);
    return ok;
}
