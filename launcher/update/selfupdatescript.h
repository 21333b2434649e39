#pragma once

#include <QByteArray>
#include <QString>

// The script the launcher hands over to after a key install: it stops the launcher, gives
// the staged build "LaunchGuardian_Temp" its mode and renames it over "LaunchGuardian", each
// step synced, and restarts the panel. "updateGuardian" serves the PC types,
// "updateGuardian_arm" the others (which also installs a boot script brought by an update
// package: copied to a temporary name beside the installed one, synced, renamed). Once
// nothing is left staged it removes the package's marker (PackageMove); until then every
// start runs it again. Both are embedded files; the
// launcher writes the one of its type into "/home/pc", readable and runnable by root alone,
// and starts it without waiting.
class SelfUpdateScript
{
public:
    static QString name(bool pcType);
    static QByteArray embedded(bool pcType);
    // "/home/pc/updateGuardian" or "/home/pc/updateGuardian_arm" under the locations root.
    static QString installedPath(bool pcType);

    // Writes the embedded script over the installed one, mode 0755.
    static bool install(bool pcType, QString *error);
    // Starts it through the runner, without waiting: "sudo" in front on the PC types.
    static bool start(bool pcType);
};
