/*
 * Waits in a nested event loop, testing the condition before the clock, so one that already holds
 * succeeds at once.
 */
#include "eventwait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

bool waitFor(const std::function<bool()> &condition, int ms, int stepMs)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(stepMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}
