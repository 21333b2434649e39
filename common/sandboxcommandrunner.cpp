/*
 * Stands in for a real command runner by appending each command to a log and answering with
 * success. The overridden calls all go through record, which writes the line under the mutex, and
 * readLine takes such a line apart again. Writer and reader share the stamp format, so a change to
 * it must keep both in step.
 */
#include "sandboxcommandrunner.h"

#include "atomicfile.h"
#include "clock.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {
const char kStampFormat[] = "yyyy-MM-ddThh:mm:ss.zzz";
// The length of a stamp in the format above: 10 for the date, 1 for the T, 8 for the time and 4
// for the milliseconds.
constexpr int kStampLength = 23;
} // namespace

SandboxCommandRunner::Entry SandboxCommandRunner::readLine(const QString &line)
{
    Entry entry;
    const QDateTime when = QDateTime::fromString(line.left(kStampLength), QLatin1String(kStampFormat));
    // The size is checked before at(23) is read; the command then starts at index 24. A line
    // without a valid stamp is kept whole as the command.
    if (when.isValid() && line.size() > kStampLength && line.at(kStampLength) == QLatin1Char(' ')) {
        entry.when = when;
        entry.command = line.mid(kStampLength + 1);
    } else {
        entry.command = line;
    }
    return entry;
}

SandboxCommandRunner::SandboxCommandRunner(const QString &logPath)
    : m_logPath(logPath)
{
}

CommandResult SandboxCommandRunner::record(const QString &program, const QStringList &arguments)
{
    // Arguments are joined by plain spaces without quoting, so "a b" as one argument reads the
    // same as two.
    QStringList parts{program};
    parts += arguments;
    const QByteArray asked = QCoreApplication::applicationName().toUtf8() + ": " + parts.join(QLatin1Char(' ')).toUtf8();
    {
        // Stamped under the lock, so that the file's order is the order of the stamps.
        QMutexLocker lock(&m_mutex);
        AtomicFile::append(m_logPath, Clock::now().toString(QLatin1String(kStampFormat)).toLatin1() + ' ' + asked + '\n');
    }
    CommandResult ok;
    ok.started = true;
    ok.finished = true;
    ok.exitCode = 0;
    return ok;
}

CommandResult SandboxCommandRunner::run(const QString &program, const QStringList &arguments, int)
{
    return record(program, arguments);
}

CommandResult SandboxCommandRunner::runUntilOutput(const QString &program, const QStringList &arguments, int)
{
    return record(program, arguments);
}

bool SandboxCommandRunner::startDetached(const QString &program, const QStringList &arguments)
{
    return record(program, arguments).started;
}
