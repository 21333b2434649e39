#pragma once

#include <QString>
#include <functional>

// How a board job ended (or, for ProbeRepeated, an error report that did not end it). The
// remote forms settle their server order from it; the update forms show it on their widgets.
struct BoardJobEnd
{
    enum Kind {
        Done,          // the board did the job
        Refused,       // the board answered with a refusal (status byte)
        LinkError,     // the link reported "NEW" or "ERR" and the job ended
        ProbeRepeated, // the link reported "NEW" or "ERR" to the probe, which was sent again
        NoBoard,       // the port search gave up
        Failed,        // an answer the job cannot use, or the result could not be saved
        FileRefused    // the file to write is no PRM or UMS file: the board was not touched
    };
    Kind kind = Done;
    int job = 0;
    int step = 0;
    QString file; // read jobs: the result file written
};

// What a board job shows and asks of the form that runs it. The engine knows no widget: the
// update forms map these onto their labels and buttons, tests record them.
struct BoardJobUi
{
    // The buttons whose text colour tells the last result of their job.
    enum class Button { PrmRead, AuditRead, AuditReset, PrmWrite, UmsWrite, Firmware };

    std::function<void(const QString &text, const QString &style)> status; // message label
    std::function<void(Button, const QString &style)> buttonStyle;
    std::function<void(Button, bool shown)> showButton;
    std::function<void(bool enabled)> setEnabled;
    // Lets the form's pending events run (paints the status text); returns when none are left.
    std::function<void()> eventPass;
    // The form's log (launcher log of the update forms).
    std::function<void(const QString &text)> log;
    // Key scan at a job's end; full = the read jobs' new file must be listed.
    std::function<void(bool full)> keyScan;
    // The version label shows the board's identity (and the slave lines).
    std::function<void(const QString &text)> versionLabel;
    // The folder of the key the files are copied to.
    std::function<QString()> keyRoot;
    // The form's debug log (search steps).
    std::function<void(const QString &text)> debugLog;
    // Every end of a job, before jobEnded; error reports that only repeat the probe too.
    std::function<void(const BoardJobEnd &end)> ended;
    // Profiles that hand the port over through the signal file: the form asks the front end
    // for the port (it knows when the front end may not give it up); false when the request
    // cannot be made, and the job does not start.
    std::function<bool()> takePort;
};
