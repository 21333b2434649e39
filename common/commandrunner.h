#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Outcome of one external program run.
struct CommandResult
{
    bool started = false;   // the program could be started
    bool finished = false;  // it ended within the wait
    int exitCode = -1;
    QByteArray output;      // standard output read so far
    QByteArray errorOutput; // standard error read so far
};

// Every external program that either program runs (sudo, killall, reboot, mount, lsusb, free,
// ...) goes through the current runner: a program and an argument list, never a shell string
// built from outside input. Production uses ProcessCommandRunner; a development "--root" run
// uses SandboxCommandRunner, and tests and the panel simulator install the recording runner of
// tests/support, so nothing can change the machine they run on.
class CommandRunner
{
public:
    virtual ~CommandRunner();

    // Runs the program and waits up to waitMs for it to end.
    virtual CommandResult run(const QString &program, const QStringList &arguments,
                              int waitMs = 30000) = 0;

    // Starts the program, waits up to waitMs for its first output and returns all output
    // available then; the program is not waited for beyond that.
    virtual CommandResult runUntilOutput(const QString &program, const QStringList &arguments,
                                         int waitMs = 30000) = 0;

    // Starts the program and does not wait for it.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;

    // Starts the program, waits up to startWaitMs for it to have started, then ends it
    // (the desktop video player is started and closed once at the end of start-up). The
    // result says whether it started. The default hands the call to run() with no wait, so a
    // recording runner sees it like any other command.
    virtual CommandResult startAndClose(const QString &program, const QStringList &arguments,
                                        int startWaitMs = 30000);

    // Runs a program whose output is shown while it runs (a driver installer, a BIOS
    // script): each piece of standard output is handed to onOutput as it arrives, waiting at
    // most outputWaitMs for each, until the program ends (its run time has no limit). The default hands the call to run(), so a recording runner answers it like any
    // other command and its canned output arrives as one piece.
    virtual CommandResult runStreaming(const QString &program, const QStringList &arguments,
                                       const std::function<void(const QByteArray &)> &onOutput,
                                       int outputWaitMs = 30000);

    // The runner in force. Production: a process runner made on first use.
    static CommandRunner *instance();
    // Replaces the runner in force (not owned); nullptr goes back to the process runner.
    static void setInstance(CommandRunner *runner);
};
