#pragma once

#include <QString>
#include <functional>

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
};
