#pragma once

#include <QString>
#include <QStringList>

// Development runs of both programs (the panel simulator's run of the launcher with the
// front end): "--root DIR" puts every fixed location under DIR, records every external
// command in DIR/commands.log instead of running it, and lists as serial ports the links
// DIR/dev/ttyUSB* (each pointing at a board simulator's pseudo-terminal). Production passes
// no such option and runs on "/".
class DevSandbox
{
public:
    static QString optionName() { return QStringLiteral("root"); }
    // The DIR of "--root DIR" or "--root=DIR", or empty.
    static QString rootFromArguments(const QStringList &arguments);
    // Enters the sandbox for the rest of the program's life; false when DIR is not a folder.
    static bool enter(const QString &root);
    // Both at once; true when there was no option or the sandbox was entered.
    static bool enterFromArguments(const QStringList &arguments);
    static bool active();

    // A development run may ask the launcher's remote form for a quicker first session and
    // order executor than the machine's 60/70 s and 70 s, so that a run of a few orders ends in
    // minutes: DIR/dev-remote-pace holds "first <ms>" and "tick <ms>" lines (1000 to 600000).
    // False outside a sandbox or without a readable file; production keeps its waits.
    static bool remotePace(int *firstSessionMs, int *executorTickMs);
};
