#pragma once

#include <QString>
#include <QStringList>

// The move of an extracted update package into the programs folder, made resumable: a power
// cut half-way through would otherwise leave a mix of old and new programs.
//
// The package is extracted into the staging folder and every file there gets its final
// mode and reaches the disk. Then a marker is written beside it: from that moment the
// package counts as installed. The files are renamed in one by one, then the marker goes,
// then the staging folder. A start that finds the marker moves the rest in; a start that
// finds a staging folder without a marker drops it (nothing of it was moved yet).
class PackageMove
{
public:
    static QString stagingPath(); // "/home/pc/ZELVO/.UpdatePackage"
    static QString markerPath();  // "/home/pc/ZELVO/.UpdatePackage.move"

    // Gives the programs of the staged package their mode (before they are moved, so none
    // is ever in place without it).
    static bool setModes(QString *error);
    // The staged package is complete: the marker is written.
    static bool commit(QString *error);
    // Moves what is left of the staged package in, then drops the marker and the staging
    // folder.
    static bool finish(QString *error);
    // At start: finishes a committed move or drops an uncommitted staging folder. One line
    // per repair.
    static QStringList recover();
};
