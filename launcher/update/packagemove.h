#pragma once

#include <QString>
#include <QStringList>

// The move of an extracted update package into the programs folder, made resumable: a power
// cut half-way through would otherwise leave a mix of old and new programs, or the new front
// end with the old launcher.
//
// The package is extracted into the staging folder and every file there gets its final
// mode and reaches the disk. Then a marker is written beside it: from that moment the
// package counts as installed. It records the move and the self-update the package owes
// (the script that installs the staged launcher build "LaunchGuardian_Temp" and, on the ARM
// panels, the boot script). The files are renamed in one by one, then the marker keeps only
// the self-update, and the staging folder goes. The self-update script removes the marker
// once the launcher and the boot script are in place.
//
// A start that finds the marker moves the rest in and starts the owed self-update again (at
// most kSelfUpdateTries times, so a script that cannot succeed never makes the panel restart
// for ever); a start that finds a staging folder without a marker drops it (nothing of it was
// moved yet).
class PackageMove
{
public:
    enum class SelfUpdate { None, Pc, Arm };
    static constexpr int kSelfUpdateTries = 3;

    static QString stagingPath(); // "/home/pc/ZELVO/.UpdatePackage"
    static QString markerPath();  // "/home/pc/ZELVO/.UpdatePackage.move"

    // Gives the programs of the staged package their mode (before they are moved, so none
    // is ever in place without it); each mode reaches the disk with its file.
    static bool setModes(QString *error);
    // The staged package is complete: the marker is written, with the self-update it owes.
    static bool commit(SelfUpdate owed, QString *error);
    // Moves what is left of the staged package in; then the marker keeps only the owed
    // self-update (or goes) and the staging folder goes.
    static bool finish(QString *error);
    // The self-update the marker records as owed (None without a marker).
    static SelfUpdate owedSelfUpdate();
    // At start: finishes a committed move or drops an uncommitted staging folder, then
    // starts an owed self-update. One line per repair.
    static QStringList recover();
};
