#include "mythread.h"

#include "signalfile.h"
#include "signalfilepoller.h"


myThread::myThread(QObject *parent, bool running_)
    : QThread(parent)
    , running(running_)
{
}

myThread::~myThread()
{
    running = false;
    wait();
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
        QThread::usleep(m_pollUs.load());
    }
}
