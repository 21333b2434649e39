#pragma once

#include "commandrunner.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <functional>

// What the system set-up steps of both panel families share: the embedded files they carry,
// the staging and marker files they leave in the launcher's folders, and the commands they
// run. Paths are machine paths ("/home/pc/ZELVO/grub"); every helper places them under the
// locations root.
namespace SetupFiles {

// Reads one embedded file by resource name ("rc.local"); empty when the build carries none.
using EmbeddedReader = std::function<QByteArray(const QString &name)>;
QByteArray readEmbedded(const QString &name);

// Writes data to the machine path, replacing what is there (a link included), with the
// given mode. False when the folder is missing or the write fails.
bool replace(const QString &machinePath, const QByteArray &data,
             QFileDevice::Permissions permissions);
// The plain copy of the set-up: writes only when nothing is at the path yet.
bool copyNoOverwrite(const QString &machinePath, const QByteArray &data,
                     QFileDevice::Permissions permissions);
bool exists(const QString &machinePath);
void remove(const QString &machinePath);
// The first line of a text file, empty when it does not open.
QString firstLine(const QString &machinePath);

// Runs a command whose arguments may hold machine paths already placed under the root;
// waits the documented 30,000 ms.
CommandResult run(const QString &program, const QStringList &arguments);
bool succeeded(const CommandResult &result);
// The machine path under the locations root, for command arguments.
QString at(const QString &machinePath);

} // namespace SetupFiles
