#pragma once

#include <QByteArray>
#include <QString>

// The script the launcher hands over to after a key install: it stops the launcher, copies
// the staged build "LaunchGuardian_Temp" over "LaunchGuardian" and restarts the panel.
// "updateGuardian" serves the PC types, "updateGuardian_arm" the others (which also moves a
// boot script brought by an update package into place). Both are embedded files; the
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
