/*
 * Declares the CommandRunner that starts real programs; it has no fields, so calls share no state.
 */
#pragma once

#include "commandrunner.h"

// The production runner: QProcess with the documented waits.
class ProcessCommandRunner : public CommandRunner
{
public:
    // C++ takes default arguments from the static type of the call, so a call through a
    // CommandRunner reference uses the waits declared there, not these.
    CommandResult run(const QString &program, const QStringList &arguments,
                      int waitMs = 30000) override;
    CommandResult runUntilOutput(const QString &program, const QStringList &arguments,
                                 int waitMs = 30000) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    CommandResult runStreaming(const QString &program, const QStringList &arguments,
                               const std::function<void(const QByteArray &)> &onOutput,
                               int outputWaitMs = 30000) override;
    CommandResult startAndClose(const QString &program, const QStringList &arguments,
                                int startWaitMs = 30000) override;
};
