#pragma once

#include "themearchive.h"

#include <QString>
#include <QStringList>

// What the launcher's start does about an install that a power cut or a kill interrupted,
// before anything reads the programs or the theme:
// - a theme folder set aside during a swap goes back when its new set never arrived (when it
//   did, the set-aside copy goes);
// - an update package whose move had begun is moved in to its end (its files were complete
//   and synced before the first move); one that never got that far is dropped;
// - a front end left without its execute bit gets it back;
// - staging folders and temporary copies of interrupted installs are removed.
// Each repair gives one line for the launcher's log.
class InstallRecovery
{
public:
    static QStringList repair();

    static QStringList repairTheme(const ThemeFolders &folders);
    static QStringList repairFrontEndMode();
    static QStringList removeLeftovers();
};
