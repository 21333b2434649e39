#pragma once

#include <QString>

// The supervision's answer to a front end that ended: how long to wait before the next
// start, whether the last extracted theme goes back first, and what the launcher's log gets.
//
// The first two quick ends (the front end did not run for the restart window) are restarted
// at once and logged as always. From the third quick end on the front end is in a crash
// loop: each restart waits, 1 s doubling up to 30 s; the theme is put back once per loop (on
// the machine types that do it); the restarts are not logged one by one but counted, and
// the count is logged as one line when the loop ends (a run of 6 s) or every 100 restarts of
// a loop that never ends. Without the wait a front end that ends at once was started 20-77
// times a second, and its two log lines per start pushed the whole start-up history out of
// the 1000-line log within seconds.
class RestartBackoff
{
public:
    static constexpr int kFirstDelayMs = 1000;
    static constexpr int kMaxDelayMs = 30000;
    static constexpr int kStableRunMs = 6000;
    static constexpr int kLogEveryRestarts = 100;

    struct Decision
    {
        int delayMs = 0;           // wait before the next start
        bool restoreTheme = false; // put the last extracted theme back before it
        bool logEach = true;       // the end and the start get their own log lines
        int restartsToLog = 0;     // above 0: log "restarted N times" now
    };

    // restartCount: the starts since the front end last ran for the restart window, the one
    // that just ended included. typeRestoresTheme: machine types 0 and 1.
    Decision onEnd(int restartCount, bool typeRestoresTheme);
    // The front end has run for the stable-run interval: the loop is over. The restarts of
    // the loop not logged yet (0: nothing to log).
    int onStableRun();

    void setDelays(int firstMs, int maxMs);

    // "restarted N times", after the program's name.
    static QString logLine(const QString &program, int restarts);

private:
    int m_firstMs = kFirstDelayMs;
    int m_maxMs = kMaxDelayMs;
    int m_delayMs = 0;
    bool m_restored = false;
    int m_unlogged = 0;
};
