#pragma once

#include "signalrelay.h"

#include <QThread>
#include <atomic>
#include <memory>

class FileChangeWaiter;
class USBForm;

// The launcher's watcher of the signal file, one per front-end run. It relays the front
// end's codes to the window by renaming itself (the window's checkSignal receives the new
// name, queued), finds USB keys on machine types 2 to 4 and 7, and ends when the front end's
// process has gone and no update job holds it down; its finished() restarts the front end.
//
// It reads the file when the file changes (inotify) and at least every idle interval (20 ms),
// so codes that wait for the window's acknowledgement are relayed again and the end of the
// front end is seen; without inotify it reads every poll interval (250 microseconds).
class pThread : public QThread
{
    Q_OBJECT
public:
    explicit pThread(QObject *parent = nullptr);
    ~pThread() override; // stops the loop and waits for it

    USBForm *form = nullptr;

    void setPollInterval(unsigned long microseconds) { m_pollUs = microseconds; }
    void setIdleInterval(unsigned long microseconds) { m_idleUs = microseconds; }
    // Reads of the file done so far (lets a test wait until the file has been looked at).
    quint64 passCount() const { return m_passes.load(); }
    // Makes the loop look again at once (the front end's process ended).
    void wake();
    // Ends the loop without a restart (the launcher is closing).
    void stop();

protected:
    void run() override;

private:
    bool frontEndGone() const;
    void checkKeys();
    void act(int code);
    void relay(const QString &command, SignalAction::Counter counter);
    void unmountKnownKey();

    std::atomic<bool> m_running{true};
    std::atomic<unsigned long> m_pollUs{250};
    std::atomic<unsigned long> m_idleUs{20000};
    std::atomic<quint64> m_passes{0};
    std::unique_ptr<FileChangeWaiter> m_waiter;
};
