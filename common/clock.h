#pragma once

#include <QDateTime>
#include <functional>

// The one source of "now" for log stamps, schedules and file names. Production reads the
// system clock; tests fix it or let it run from a chosen moment.
class Clock
{
public:
    static QDateTime now();

    // Freezes the clock at the given local time (until reset()).
    static void setFixed(const QDateTime &when);
    // Moves a fixed clock forward.
    static void advance(qint64 msecs);
    // Back to the system clock.
    static void reset();
};
