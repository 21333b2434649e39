#pragma once

#include "commandrunner.h"

#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <functional>

// One call seen by the fake runner.
struct RecordedCommand
{
    enum Kind { Run, RunUntilOutput, Detached };
    Kind kind = Run;
    QString program;
    QStringList arguments;

    // "program arg1 arg2", for readable test assertions.
    QString line() const;
};

// Recording runner for tests and the panel simulator: runs nothing, remembers every call and
// answers from canned outputs. An answer is looked up by the whole command line first
// ("lsusb", "sudo killall JQVMORVANE"), then by the program alone; without one the call
// "succeeds" with empty output and exit code 0.
class FakeCommandRunner : public CommandRunner
{
public:
    using Handler = std::function<CommandResult(const RecordedCommand &)>;

    FakeCommandRunner() = default;
    // A fresh runner assigned over a used one drops its calls and canned answers.
    FakeCommandRunner &operator=(const FakeCommandRunner &other);

    CommandResult run(const QString &program, const QStringList &arguments,
                      int waitMs = 30000) override;
    CommandResult runUntilOutput(const QString &program, const QStringList &arguments,
                                 int waitMs = 30000) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;

    // Canned answer for a command line or a program name.
    void setOutput(const QString &commandOrProgram, const QByteArray &output, int exitCode = 0);
    // Canned failure to start.
    void setNotStarted(const QString &commandOrProgram);
    // Answers every call not covered by a canned answer.
    void setHandler(Handler handler);

    QList<RecordedCommand> calls() const;
    QStringList lines() const;
    bool ran(const QString &program) const;
    void clear();
    // Forgets the calls, the canned answers and the handler: a fresh runner.
    void reset();

private:
    CommandResult record(const RecordedCommand &cmd);
    CommandResult answer(const RecordedCommand &cmd) const;

    mutable QRecursiveMutex m_mutex; // a handler may look at the calls so far

    QList<RecordedCommand> m_calls;
    QHash<QString, CommandResult> m_answers;
    Handler m_handler;
};
