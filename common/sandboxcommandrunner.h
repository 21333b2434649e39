#pragma once

#include "commandrunner.h"

#include <QDateTime>
#include <QMutex>
#include <QString>

// The runner of a development sandbox run: it runs nothing. Each command is written as one line,
// after the time it was asked for and the name of the program that asked
// ("2026-01-02T03:04:05.678 JQVMORVANE: sudo killall X"), to a log file, and every call answers
// as a program that started, ended at once with exit code 0 and printed nothing, so both
// programs go on as on a machine where every command worked.
class SandboxCommandRunner : public CommandRunner
{
public:
    // One line of the log: when the command was asked for (local time, to the millisecond, from
    // the clock that stamps the programs' own logs, so the panel simulator can set the command
    // among their lines) and what was asked ("JQVMORVANE: sudo killall X").
    struct Entry
    {
        QDateTime when; // invalid when the line carries no time
        QString command;
    };
    static Entry readLine(const QString &line);

    // logPath: the file the command lines are appended to (the launcher and the front end of
    // one run share it).
    explicit SandboxCommandRunner(const QString &logPath);

    CommandResult run(const QString &program, const QStringList &arguments,
                      int waitMs = 30000) override;
    CommandResult runUntilOutput(const QString &program, const QStringList &arguments,
                                 int waitMs = 30000) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;

    QString logPath() const { return m_logPath; }

private:
    CommandResult record(const QString &program, const QStringList &arguments);

    const QString m_logPath;
    QMutex m_mutex; // commands come from worker threads too; one line at a time
};
