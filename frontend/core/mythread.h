#pragma once

#include <QMutex>
#include <QThread>
#include <atomic>
#include <memory>

class FileChangeWaiter;

// Watches the signal file shared with the launcher and passes each new code (above 0 and
// different from the last one passed) to the main window through newSignal, which arrives
// queued on the GUI thread. The loop runs while `running` is set; the main window clears it
// before the thread is destroyed.
//
// It reads the file as soon as the file changes (inotify on its folder) and at least every
// idle interval (20 ms); without inotify it reads every poll interval (440 microseconds).
class myThread : public QThread
{
    Q_OBJECT
public:
    explicit myThread(QObject *parent = nullptr, bool running = false);
    ~myThread() override;

    std::atomic<bool> running;

    // Pause between two reads without inotify (440 microseconds); settable for tests and slow
    // machines.
    void setPollInterval(unsigned long microseconds) { m_pollUs = microseconds; }
    unsigned long pollInterval() const { return m_pollUs; }
    // Longest wait for a change before the file is read anyway.
    void setIdleInterval(unsigned long microseconds) { m_idleUs = microseconds; }
    // True when changes of the file wake the loop (inotify works on its folder).
    bool waitsForChanges() const;
    // The last code passed on.
    int lastPassed() const { return lastSignal.load(); }
    // Reads done so far (lets a test wait until the file has been looked at).
    quint64 passCount() const { return m_passes.load(); }

signals:
    void newSignal(int code);

protected:
    void run() override;

private:
    QMutex mutex;
    std::atomic<int> lastSignal{0};
    std::atomic<unsigned long> m_pollUs{440};
    std::atomic<unsigned long> m_idleUs{20000};
    std::atomic<quint64> m_passes{0};
    std::unique_ptr<FileChangeWaiter> m_waiter;
};
