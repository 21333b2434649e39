#pragma once

#include "keyjobreport.h"

#include <QString>
#include <QStringList>
#include <functional>

// A tap on the key menu's program list: installs a front-end program from the key over
// "/home/pc/ZELVO/JQVMORVANE", or hands an update package (a name ending in ".zip") to the
// package install. The program is copied to a temporary name in the programs folder and
// renamed over the installed one, so a failed copy leaves the old front end in place.
class FrontEndInstall
{
public:
    // Every listed path whose file name equals the tapped text, in list order.
    static void installTapped(const QString &itemText, const QStringList &programPaths,
                              const KeyJobReport &report,
                              const std::function<void(const QString &packagePath)> &startPackage);
    static bool install(const QString &source, const KeyJobReport &report);
    static QString installedPath();
};
