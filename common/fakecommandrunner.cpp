/*
 * The three calls that start a program append a record to m_calls and take their result from
 * answer(), so a call answered as "not started" is recorded too. Canned answers go before the
 * handler, and the handler before the default success; wait times are ignored.
 */
#include "fakecommandrunner.h"

QString RecordedCommand::line() const
{
    QStringList parts{program};
    parts += arguments;
    // Joined without quoting: the argument "a b" and the two arguments "a" and "b" give the same
    // line and so share a canned answer.
    return parts.join(QLatin1Char(' '));
}

CommandResult FakeCommandRunner::answer(const RecordedCommand &cmd) const
{
    auto it = m_answers.constFind(cmd.line());
    if (it == m_answers.constEnd())
        it = m_answers.constFind(cmd.program);
    if (it != m_answers.constEnd())
        return it.value();
    if (m_handler)
        return m_handler(cmd);
    CommandResult ok;
    ok.started = true;
    ok.finished = true;
    ok.exitCode = 0;
    return ok;
}

CommandResult FakeCommandRunner::run(const QString &program, const QStringList &arguments, int)
{
    RecordedCommand cmd{RecordedCommand::Run, program, arguments};
    m_calls.append(cmd);
    return answer(cmd);
}

CommandResult FakeCommandRunner::runUntilOutput(const QString &program,
                                                const QStringList &arguments, int)
{
    RecordedCommand cmd{RecordedCommand::RunUntilOutput, program, arguments};
    m_calls.append(cmd);
    return answer(cmd);
}

bool FakeCommandRunner::startDetached(const QString &program, const QStringList &arguments)
{
    RecordedCommand cmd{RecordedCommand::Detached, program, arguments};
    m_calls.append(cmd);
    return answer(cmd).started;
}

void FakeCommandRunner::setOutput(const QString &commandOrProgram, const QByteArray &output,
                                  int exitCode)
{
    CommandResult r;
    r.started = true;
    r.finished = true;
    r.exitCode = exitCode;
    r.output = output;
    // A later answer for the same key replaces the earlier one.
    m_answers.insert(commandOrProgram, r);
}

void FakeCommandRunner::setNotStarted(const QString &commandOrProgram)
{
    // A default result has started false and exit code -1, so startDetached() returns false for
    // it.
    m_answers.insert(commandOrProgram, CommandResult{});
}

void FakeCommandRunner::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

QStringList FakeCommandRunner::lines() const
{
    QStringList out;
    for (const RecordedCommand &c : m_calls)
        out << c.line();
    return out;
}

// Compares the program alone: after "sudo killall x", ran("sudo") is true and ran("killall") is
// false.
bool FakeCommandRunner::ran(const QString &program) const
{
    for (const RecordedCommand &c : m_calls)
        if (c.program == program)
            return true;
    return false;
}

void FakeCommandRunner::clear()
{
    // Canned answers and the handler stay in force.
    m_calls.clear();
}
