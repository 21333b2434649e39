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

CommandRunner *CommandRunner::instance()
{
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
