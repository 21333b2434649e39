#pragma once

#include "keyjobreport.h"

#include <QString>
#include <QStringList>

// A tap on the key menu's launcher list: stages the chosen build as
// "/home/pc/ZELVO/LaunchGuardian_Temp" and starts the self-update script, which stops the
// launcher, installs the build and restarts the panel. An old staged build is removed
// first; when the new one is no whole program for this panel (ProgramFile) or cannot be
// staged, "UPDATE ERROR" shows and no script starts.
class LauncherSelfUpdate
{
public:
    // True when the script was started.
    static bool run(const QString &itemText, const QStringList &launcherPaths, bool pcType,
                    const KeyJobReport &report);
    static QString stagedPath();
};
