/*
 * Runs a work function on the thread pool and passes its int result to a callback when the future
 * watcher signals the end, one step at a time.
 */
#include "backgroundstep.h"

#include <QtConcurrent>

BackgroundStep::BackgroundStep(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<int>::finished, this, [this] {
        // Flag and callback are cleared before the call, so done may itself start the next step.
        m_running = false;
        const std::function<void(int)> done = std::move(m_done);
        m_done = nullptr;
        if (done)
            done(m_watcher.result());
    });
}

BackgroundStep::~BackgroundStep()
{
    waitForFinished();
}

bool BackgroundStep::start(std::function<int()> work, std::function<void(int)> done)
{
    if (m_running)
        return false;
    m_running = true;
    m_done = std::move(done);
    m_watcher.setFuture(QtConcurrent::run(std::move(work)));
    return true;
}

void BackgroundStep::waitForFinished()
{
    m_watcher.waitForFinished();
}
