/*
 * Keeps the process-wide pointer to the runner in force and the base class's fallbacks, which turn
 * two special ways of starting a program into a plain run().
 */
#include "commandrunner.h"

#include "processcommandrunner.h"

namespace {
CommandRunner *&current()
{
    static CommandRunner *r = nullptr;
    return r;
}
}

CommandRunner::~CommandRunner() = default;

CommandResult CommandRunner::startAndClose(const QString &program, const QStringList &arguments,
                                           int startWaitMs)
{
    Q_UNUSED(startWaitMs);
    return run(program, arguments, 0);
}

CommandResult CommandRunner::runStreaming(const QString &program, const QStringList &arguments,
                                          const std::function<void(const QByteArray &)> &onOutput,
                                          int outputWaitMs)
{
    Q_UNUSED(outputWaitMs);
    CommandResult result = run(program, arguments, -1);
    // Runs after run() has returned; empty output makes no call.
    if (!result.output.isEmpty() && onOutput)
        onOutput(result.output);
    return result;
}

CommandRunner *CommandRunner::instance()
{
    // The process runner is never stored in current(), so null keeps meaning "the default" and
    // every return to it yields the same object.
    if (!current()) {
        static ProcessCommandRunner processRunner;
        return &processRunner;
    }
    return current();
}

void CommandRunner::setInstance(CommandRunner *runner)
{
    current() = runner;
}
