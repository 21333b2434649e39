#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <functional>

// One long step of a technician form (an archive extracted, a theme packed, a video copied)
// run on a pool thread, so the board dialogue and the screen go on while it works; its
// result comes back on the owner's thread. One step at a time; the owner waits for a running
// step before it goes away, so the step never outlives what it reports to.
class BackgroundStep : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundStep(QObject *parent = nullptr);
    ~BackgroundStep() override;

    // False (and nothing started) while a step runs. done runs on this object's thread.
    bool start(std::function<int()> work, std::function<void(int)> done);
    bool isRunning() const { return m_running; }
    void waitForFinished();

private:
    QFutureWatcher<int> m_watcher;
    std::function<void(int)> m_done;
    bool m_running = false;
};
