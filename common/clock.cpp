/*
 * Answers from one shared state: the frozen moment while the fixed flag is set, the system's local
 * time otherwise.
 */
#include "clock.h"

namespace {
struct ClockState
{
    bool fixed = false;
    QDateTime when;
};
ClockState &state()
{
    static ClockState s;
    return s;
}
}

QDateTime Clock::now()
{
    if (state().fixed)
        return state().when;
    return QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &when)
{
    state().fixed = true;
    state().when = when;
}

void Clock::advance(qint64 msecs)
{
    // On a running clock this changes nothing.
    if (state().fixed)
        state().when = state().when.addMSecs(msecs);
}

void Clock::reset()
{
    state().fixed = false;
    state().when = QDateTime();
}
