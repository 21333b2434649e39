#pragma once

#include "commandrunner.h"

#include <QHash>
#include <QList>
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

    const QList<RecordedCommand> &calls() const { return m_calls; }
    QStringList lines() const;
    bool ran(const QString &program) const;
    void clear();

private:
    CommandResult answer(const RecordedCommand &cmd) const;

    QList<RecordedCommand> m_calls;
    QHash<QString, CommandResult> m_answers;
    Handler m_handler;
};
