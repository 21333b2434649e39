#pragma once

#include <QString>

// An exclusive advisory lock (flock(2)) on a lock file, held from construction to destruction,
// for a short read-compare-write of a file that more than one writer shares. flock locks
// belong to the open file: every FileLock opens the file afresh, so two threads of one process
// exclude each other as two processes do. The lock ends with its holder (a crash or a power cut
// leaves nothing stale to clean up), and the lock file itself stays in place, empty.
//
// The lock file is made like every file the programs own: a link planted at the path is
// replaced, never followed, and a new file gets mode 0644 whatever the umask.
//
// Taking the lock never blocks without a bound: it is tried again for at most waitMs.
class FileLock
{
public:
    enum State {
        Held,     // the lock is ours until the object goes
        Busy,     // another holder kept it for the whole wait
        Unusable, // the lock file could not be opened or locked (errorString() says why)
    };

    FileLock(const QString &path, int waitMs);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    State state() const { return m_state; }
    bool isHeld() const { return m_state == Held; }
    QString errorString() const { return m_error; }

private:
    bool open(const QString &path);
    void take(int waitMs);

    int m_fd = -1;
    State m_state = Unusable;
    QString m_error;
};
