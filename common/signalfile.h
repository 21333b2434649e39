#pragma once

#include <QString>
#include <QVector>

// The mailbox shared with the launcher: "/home/pc/ZELVO/signal.txt" holds one decimal code,
// without a line end; 0 means nothing is pending.
//
// Both programs write it, from more than one thread. Every write, and every read-compare-write,
// runs under one lock that both take (an flock on lockPath(), beside the file), held only for
// that step: no code either side writes can fall between the other's read and write and be
// lost. The lock is waited for at most lockWait() milliseconds, never without a bound.
class SignalFile
{
public:
    static QString path();     // under the locations root
    static QString lockPath(); // under the locations root, beside path()

    // The code in the file; a missing, empty or non-numeric file reads as 0.
    static int read();
    static int read(const QString &path);
    // Whether the file could be opened at all.
    static bool readable();

    // Replaces the content with the code. A write that fails is dropped. A code is never
    // dropped over the lock: when the other side keeps it beyond the wait, or its file cannot
    // be used, the code is written without it (and a warning says why).
    static bool write(int code);

    // The changes below read the file and write it under the lock. When the other side keeps
    // the lock beyond the wait they leave the file alone and report no write: the other side
    // is replacing the content the change would decide on. A lock file that cannot be used is
    // passed over with a warning, so the mailbox keeps working.

    // Clears the code once it has been handled: 0 is written only while the file still holds
    // that code, so a newer code the other side wrote meanwhile is not wiped out. True when
    // the file holds no code of ours any more (cleared now, or already replaced).
    static bool acknowledge(int code);
    // Writes code only while the file holds expected (0: nothing pending). True when written;
    // found (when given) receives the code the file held, 0 when it could not be looked at.
    static bool writeIfHolding(int expected, int code, int *found = nullptr);
    // Writes code unless the file holds kept (an answer that waits for the other side is not
    // replaced). True when written; found as with writeIfHolding.
    static bool writeUnlessHolding(int kept, int code, int *found = nullptr);
    static bool writeUnlessHolding(const QVector<int> &kept, int code, int *found = nullptr);

    // The longest wait for the lock, in milliseconds (1000 unless set).
    static int lockWait();
    static void setLockWait(int milliseconds);
};
