/*
 * Starts external programs through QProcess and reports the outcome as a CommandResult. The calls
 * that wait use a local QProcess and block the calling thread, first for the start, then for
 * output or the end. run and runUntilOutput leave reading and killing to collect, while
 * runStreaming passes output on as it arrives.
 */
#include "processcommandrunner.h"

#include <QProcess>

namespace {
// Reads what the program wrote; one that is still running after its wait is ended.
void collect(QProcess &process, CommandResult &result)
{
    result.output = process.readAllStandardOutput();
    result.errorOutput = process.readAllStandardError();
    if (result.finished) {
        // A crashed program has no exit code of its own and is reported as -1; one that returns 3
        // gives 3.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    } else {
        // The kill follows the reads, so anything printed later is not in the result.
        process.kill();
        process.waitForFinished(1000);
    }
}
}

// waitMs counts for the start and again for the run: with 30000 the waits can reach 30 s, 30 s
// more and the second after a kill, 61 s together.
CommandResult ProcessCommandRunner::run(const QString &program, const QStringList &arguments,
                                        int waitMs)
{
    CommandResult result;
    QProcess process;
    process.start(program, arguments);
    result.started = process.waitForStarted(waitMs);
    if (!result.started)
        return result;
    result.finished = process.waitForFinished(waitMs);
    collect(process, result);
    return result;
}

CommandResult ProcessCommandRunner::runUntilOutput(const QString &program,
                                                   const QStringList &arguments, int waitMs)
{
    CommandResult result;
    QProcess process;
    process.start(program, arguments);
    result.started = process.waitForStarted(waitMs);
    if (!result.started)
        return result;
    // Ends at the first output or after waitMs; a program still running 200 ms later is killed in
    // collect.
    process.waitForReadyRead(waitMs);
    // Short programs (lsusb, free) have usually written everything by now; give the rest
    // of their output a moment to arrive without holding the caller for long.
    result.finished = process.waitForFinished(200);
    collect(process, result);
    return result;
}

CommandResult ProcessCommandRunner::runStreaming(const QString &program, const QStringList &arguments,
                                                 const std::function<void(const QByteArray &)> &onOutput,
                                                 int outputWaitMs)
{
    CommandResult result;
    QProcess process;
    process.start(program, arguments);
    result.started = process.waitForStarted(30000);
    if (!result.started)
        return result;
    // outputWaitMs limits one wait, not the run: a silent program goes round again until it exits.
    // Pieces end wherever a read falls, not at line ends, and are not kept in result.output.
    while (process.state() == QProcess::Running) {
        process.waitForReadyRead(outputWaitMs);
        const QByteArray piece = process.readAllStandardOutput();
        if (!piece.isEmpty() && onOutput)
            onOutput(piece);
    }
    result.finished = process.state() == QProcess::NotRunning;
    const QByteArray rest = process.readAllStandardOutput();
    if (!rest.isEmpty() && onOutput)
        onOutput(rest);
    result.errorOutput = process.readAllStandardError();
    if (result.finished)
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    else
        process.kill();
    return result;
}

bool ProcessCommandRunner::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

CommandResult ProcessCommandRunner::startAndClose(const QString &program, const QStringList &arguments,
                                                  int startWaitMs)
{
    CommandResult result;
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    result.started = process.waitForStarted(startWaitMs);
    // QProcess::close kills the program; its output and exit code are not read, and only started
    // tells whether it ran.
    process.close();
    result.finished = true;
    return result;
}
