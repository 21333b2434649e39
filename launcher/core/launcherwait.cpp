/*
 * Sends each pause to the installed handler, or to a nested event loop when there is none.
 */
#include "launcherwait.h"

#include <QEventLoop>
#include <QTimer>

namespace {
LauncherWait::Handler &handler()
{
    static LauncherWait::Handler h;
    return h;
}
}

void LauncherWait::pause(int milliseconds)
{
    if (handler()) {
        handler()(milliseconds);
        return;
    }
    nestedLoop(milliseconds);
}

void LauncherWait::nestedLoop(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    // The loop is the timer's context object, so the timer cannot fire into a destroyed loop.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Input events are held back, not dropped, and arrive after the pause.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void LauncherWait::setHandler(Handler handler_)
{
    handler() = std::move(handler_);
}
