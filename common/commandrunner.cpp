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
