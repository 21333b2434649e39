/*
 * Blocks the caller until one file changes, wake() is called or the time runs out. wait() polls an
 * inotify watch and an eventfd together, lets drainEvents() decide whether the folder's events
 * concern the file, and otherwise goes on with the time left. A wake() that comes before wait() is
 * kept in the eventfd and ends that next wait at once.
 */
#include "filechangewaiter.h"

#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

FileChangeWaiter::FileChangeWaiter(const QString &filePath)
{
    const QFileInfo info(filePath);
    m_fileName = info.fileName();
    // Both descriptors are non-blocking because they are read until nothing is left; a blocking
    // one would hang on the last read.
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0 || m_wake < 0)
        return;
    // The folder is watched, not the file: writers replace the file by a rename, and it may
    // not exist yet.
    m_watch = inotify_add_watch(m_inotify, QFile::encodeName(info.absolutePath()).constData(),
                                IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_CREATE | IN_DELETE
                                    | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF);
}

FileChangeWaiter::~FileChangeWaiter()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
    if (m_wake >= 0)
        ::close(m_wake);
}

bool FileChangeWaiter::drainEvents()
{
    bool ours = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // After a queue overflow events are lost, and one of them may have been about the
            // file.
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW | IN_IGNORED))
                ours = true; // the folder itself changed: read again to be sure
            else if (event->len > 0 && QFile::decodeName(event->name) == m_fileName)
                ours = true;
            // Records vary in length: a 16-byte header with a 16-byte padded name moves on by 32.
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
    return ours;
}

bool FileChangeWaiter::wait(long timeoutUs)
{
    if (!isWatching()) {
        QThread::usleep(timeoutUs > 0 ? (unsigned long)timeoutUs : 0);
        return false;
    }
    // Changes of other files in the folder wake the poll too; they are passed over here.
    long leftUs = timeoutUs;
    for (;;) {
        pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_wake, POLLIN, 0}};
        // Rounded up: 1500 us waits 2 ms, and 1 us waits 1 ms instead of becoming 0, which would
        // time out at once.
        const int timeoutMs = int((leftUs + 999) / 1000);
        struct timespec before;
        clock_gettime(CLOCK_MONOTONIC, &before);
        const int ready = ::poll(fds, 2, timeoutMs);
        // A signal is no failure; the loop goes on with the time left.
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0) {
            if (fds[1].revents & POLLIN) {
                quint64 count = 0;
                while (::read(m_wake, &count, sizeof count) > 0) {
                }
                drainEvents();
                return true;
            }
            if ((fds[0].revents & POLLIN) && drainEvents())
                return true;
        }
        struct timespec after;
        clock_gettime(CLOCK_MONOTONIC, &after);
        // The nanosecond part may be negative: from 1.9 s to 2.1 s gives 1000000 - 800000 = 200000
        // us.
        leftUs -= (after.tv_sec - before.tv_sec) * 1000000L + (after.tv_nsec - before.tv_nsec) / 1000;
        if (ready == 0 || leftUs <= 0)
            return false;
    }
}

void FileChangeWaiter::wake()
{
    if (m_wake >= 0) {
        // The eventfd adds up what is written, so several wakes before a wait() end it once.
        const quint64 one = 1;
        ssize_t ignored = ::write(m_wake, &one, sizeof one);
        (void)ignored;
    }
}
