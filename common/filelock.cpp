#include "filelock.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// rw-r--r--, as every data file the programs own.
constexpr mode_t kLockMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
// Holders keep the lock only for one write of a small file: the first retries come soon, later
// ones less often.
constexpr long kFirstPauseUs = 100;
constexpr long kLongestPauseUs = 2000;

QString systemError(const char *what, int error)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

FileLock::FileLock(const QString &path, int waitMs)
{
    if (open(path))
        take(waitMs);
}

FileLock::~FileLock()
{
    if (m_fd < 0)
        return;
    // Unlocked explicitly: a child process forked meanwhile may still share the open file.
    if (m_state == Held)
        ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

bool FileLock::open(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A few rounds: the file may be made or a planted link replaced by the other side meanwhile.
    for (int round = 0; round < 4; ++round) {
        int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockMode);
        if (fd >= 0) {
            // Made now: its mode is set here, not left to the umask.
            ::fchmod(fd, kLockMode);
            m_fd = fd;
            return true;
        }
        if (errno == EINTR)
            continue;
        if (errno != EEXIST) {
            m_error = systemError("lock file not made", errno);
            return false;
        }
        // O_NONBLOCK: a pipe at the path must not hold the opening up.
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st;
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                m_error = QStringLiteral("lock file is not a regular file");
                return false;
            }
            m_fd = fd;
            return true;
        }
        if (errno == ELOOP) {
            // A link in the way is replaced, never followed: only the link goes.
            struct stat st;
            if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
                ::unlink(name.constData());
            continue;
        }
        if (errno != ENOENT && errno != EINTR) {
            m_error = systemError("lock file not opened", errno);
            return false;
        }
    }
    m_error = QStringLiteral("lock file kept changing while it was opened");
    return false;
}

void FileLock::take(int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    long pauseUs = kFirstPauseUs;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_state = Held;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            m_state = Unusable;
            m_error = systemError("lock not taken", errno);
            return;
        }
        const qint64 leftMs = waitMs - clock.elapsed();
        if (leftMs <= 0) {
            m_state = Busy;
            m_error = QStringLiteral("lock held by another writer for more than %1 ms").arg(waitMs);
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::min(pauseUs, long(leftMs) * 1000)));
        pauseUs = std::min(pauseUs * 2, kLongestPauseUs);
    }
}
