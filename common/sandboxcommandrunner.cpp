#include "sandboxcommandrunner.h"

#include "atomicfile.h"

#include <QCoreApplication>
#include <QMutexLocker>

SandboxCommandRunner::SandboxCommandRunner(const QString &logPath)
    : m_logPath(logPath)
{
}

CommandResult SandboxCommandRunner::record(const QString &program, const QStringList &arguments)
{
    QStringList parts{program};
    parts += arguments;
    const QByteArray line = QCoreApplication::applicationName().toUtf8() + ": "
        + parts.join(QLatin1Char(' ')).toUtf8() + '\n';
    {
        QMutexLocker lock(&m_mutex);
        AtomicFile::append(m_logPath, line);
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
