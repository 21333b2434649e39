/*
 * Stands in for a real command runner: the three ways of starting a program all pass through
 * record(), which stores the call and then asks answer() for a result, ignoring the waiting times.
 * Calls, canned answers and handler share one mutex, which stays locked while a handler runs. It
 * is recursive, so the handler can query the runner from its own thread, but other threads wait
 * until it returns.
 */
#include "fakecommandrunner.h"

#include <QMutexLocker>

// Arguments are joined without quoting, so one argument "a b" gives the same line, and the same
// canned answer, as two arguments "a" and "b".
QString RecordedCommand::line() const
{
    QStringList parts{program};
    parts += arguments;
    return parts.join(QLatin1Char(' '));
}

// Call with the mutex held, since the iterator points into m_answers. A canned answer wins over
// the handler, which then never sees the call.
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

FakeCommandRunner &FakeCommandRunner::operator=(const FakeCommandRunner &other)
{
    if (this == &other)
        return *this;
    QList<RecordedCommand> calls;
    QHash<QString, CommandResult> answers;
    Handler handler;
    {
        // The copies are taken under the other runner's lock alone, so two runners assigned to
        // each other from two threads cannot deadlock.
        QMutexLocker lock(&other.m_mutex);
        calls = other.m_calls;
        answers = other.m_answers;
        handler = other.m_handler;
    }
    QMutexLocker lock(&m_mutex);
    m_calls = calls;
    m_answers = answers;
    m_handler = handler;
    return *this;
}

CommandResult FakeCommandRunner::record(const RecordedCommand &cmd)
{
    QMutexLocker lock(&m_mutex);
    // Stored before answering, so a handler that reads calls() finds its own call last.
    m_calls.append(cmd);
    return answer(cmd);
}

QList<RecordedCommand> FakeCommandRunner::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

CommandResult FakeCommandRunner::run(const QString &program, const QStringList &arguments, int)
{
    return record(RecordedCommand{RecordedCommand::Run, program, arguments});
}

CommandResult FakeCommandRunner::runUntilOutput(const QString &program,
                                                const QStringList &arguments, int)
{
    return record(RecordedCommand{RecordedCommand::RunUntilOutput, program, arguments});
}

bool FakeCommandRunner::startDetached(const QString &program, const QStringList &arguments)
{
    // Only the started flag counts here: a canned exit code of 1 still returns true.
    return record(RecordedCommand{RecordedCommand::Detached, program, arguments}).started;
}

void FakeCommandRunner::setOutput(const QString &commandOrProgram, const QByteArray &output,
                                  int exitCode)
{
    CommandResult r;
    r.started = true;
    r.finished = true;
    r.exitCode = exitCode;
    r.output = output;
    QMutexLocker lock(&m_mutex);
    m_answers.insert(commandOrProgram, r);
}

void FakeCommandRunner::setNotStarted(const QString &commandOrProgram)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(commandOrProgram, CommandResult{});
}

void FakeCommandRunner::setHandler(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

QStringList FakeCommandRunner::lines() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const RecordedCommand &c : m_calls)
        out << c.line();
    return out;
}

bool FakeCommandRunner::ran(const QString &program) const
{
    QMutexLocker lock(&m_mutex);
    for (const RecordedCommand &c : m_calls)
        if (c.program == program)
            return true;
    return false;
}

void FakeCommandRunner::clear()
{
    QMutexLocker lock(&m_mutex);
    // Answers and handler stay in force, unlike in reset().
    m_calls.clear();
}

void FakeCommandRunner::reset()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
    m_answers.clear();
    m_handler = nullptr;
}
