#include "mythread.h"

#include "filechangewaiter.h"
#include "signalfile.h"
#include "signalfilepoller.h"


myThread::myThread(QObject *parent, bool running_)
    : QThread(parent)
    , running(running_)
    , m_waiter(std::make_unique<FileChangeWaiter>(SignalFile::path()))
{
}

myThread::~myThread()
{
    running = false;
    m_waiter->wake();
    wait();
}

bool myThread::waitsForChanges() const
{
    return m_waiter->isWatching();
}

void myThread::run()
{
    const SignalFilePoller signalFile(SignalFile::path());
    while (running) {
        mutex.lock();
        // A missing, unreadable or non-numeric file reads as 0 and is never passed on.
        const int value = signalFile.read();
        if (value > 0 && value != lastSignal.load()) {
            emit newSignal(value);
            lastSignal = value;
        }
        mutex.unlock();
        ++m_passes;
        // Idle, the watcher sleeps until the launcher (or the window) writes the file; a
        // change is read at once, well inside the documented reaction time.
        if (m_waiter->isWatching())
            m_waiter->wait(long(m_idleUs.load()));
        else
            QThread::usleep(m_pollUs.load());
    }
}
