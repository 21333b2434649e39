#pragma once

#include <QString>
#include <functional>

// How an install from a service key reports to the launcher window: log lines, the status
// line of the menu it was started from, lines appended to the version text, and a pause that
// lets the window draw a new text before the next step. Unset members are skipped, so a test
// fills only what it looks at.
struct KeyJobReport
{
    std::function<void(const QString &)> log;    // USBForm::writeLog
    std::function<void(const QString &)> status; // `label` or `label_2`
    std::function<void(const QString &)> note;   // appended to `label_3`
    std::function<void(int)> pause;              // let events run, in milliseconds
    // The install is committed: in place now, or finished by the next start whatever happens.
    std::function<void()> committed;

    void writeLog(const QString &text) const
    {
        if (log)
            log(text);
    }
    void show(const QString &text) const
    {
        if (status)
            status(text);
    }
    void append(const QString &text) const
    {
        if (note)
            note(text);
    }
    void wait(int milliseconds) const
    {
        if (pause)
            pause(milliseconds);
    }
    void commit() const
    {
        if (committed)
            committed();
    }
};
