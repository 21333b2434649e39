/*
 * Gives the set-up steps file and command helpers that take machine paths. The file helpers turn
 * the path into a real one with at(); run() does not, so callers apply at() to path arguments
 * themselves. Failures come back as false or as empty data, and remove() reports nothing.
 */
#include "setupfiles.h"

#include "locations.h"
#include "ownedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace SetupFiles {

namespace {
constexpr int kCommandWaitMs = 30000;
}

QByteArray readEmbedded(const QString &name)
{
    // ":/" is the prefix of Qt's resource system: "rc.local" is opened as ":/rc.local".
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString at(const QString &machinePath)
{
    return Locations::path(machinePath);
}

bool replace(const QString &machinePath, const QByteArray &data,
             QFileDevice::Permissions permissions)
{
    return OwnedFile::write(at(machinePath), data, permissions);
}

bool copyNoOverwrite(const QString &machinePath, const QByteArray &data,
                     QFileDevice::Permissions permissions)
{
    const QFileInfo info(at(machinePath));
    // A dangling link counts as present too: nothing is written through it.
    if (info.exists() || info.isSymLink())
        return false;
    // The path is already under the locations root here, so it goes straight to OwnedFile;
    // replace() would apply at() a second time.
    return OwnedFile::write(info.absoluteFilePath(), data, permissions);
}

bool exists(const QString &machinePath)
{
    return QFileInfo::exists(at(machinePath));
}

void remove(const QString &machinePath)
{
    QFile::remove(at(machinePath));
}

QString firstLine(const QString &machinePath)
{
    QFile file(at(machinePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    return in.readLine();
}

CommandResult run(const QString &program, const QStringList &arguments)
{
    return CommandRunner::instance()->run(program, arguments, kCommandWaitMs);
}

bool succeeded(const CommandResult &result)
{
    return result.started && result.finished && result.exitCode == 0;
}

} // namespace SetupFiles
