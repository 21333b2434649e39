#pragma once

#include <QString>

// Waits for a change of one file (written in place, or replaced by a rename) with inotify on
// its folder, so a watcher thread can sleep until there is something to read instead of
// reading the file thousands of times a second. Any thread may wake() a waiting one.
// Without inotify (or without the folder) isWatching() is false and wait() only sleeps.
class FileChangeWaiter
{
public:
    explicit FileChangeWaiter(const QString &filePath);
    ~FileChangeWaiter();
    FileChangeWaiter(const FileChangeWaiter &) = delete;
    FileChangeWaiter &operator=(const FileChangeWaiter &) = delete;

    bool isWatching() const { return m_watch >= 0; }

    // Returns when the file may have changed, wake() was called or timeoutUs passed; true
    // unless the time ran out.
    bool wait(long timeoutUs);
    void wake();

private:
    bool drainEvents();

    QString m_fileName;
    int m_inotify = -1;
    int m_watch = -1;
    int m_wake = -1;
};
