#pragma once

#include "themearchive.h"

#include <QString>
#include <QStringList>

// What the launcher's start does about an install that a power cut or a kill interrupted,
// before anything reads the programs or the theme. Every install names what it builds and
// what it sets aside by one scheme (ThemeArchive::stagingPrefix, setAsidePath and the
// temporary copies of files), so one recovery serves them all:
// - a theme folder set aside goes back when its target is missing; once the target is in
//   place, the set-aside copy goes;
// - an exchange theme job whose live swap was done is finished, one whose swap was not is
//   dropped (its archive runs again);
// - an update package whose move had begun is moved in to its end (its files were complete
//   and synced before the first move) and the self-update it owes is started; one that never
//   got that far is dropped;
// - a front end left without its execute bit gets it back;
// - staging folders and temporary copies of interrupted installs are removed.
// Each repair gives one line for the launcher's log.
class InstallRecovery
{
public:
    static QStringList repair();

    static QStringList repairTheme(const ThemeFolders &folders);
    // One folder an install swaps whole (a theme folder, the BIOS tool folder).
    static QStringList repairFolder(const QString &target);
    static QStringList repairFrontEndMode();
    static QStringList removeLeftovers();
};
