#pragma once

#include "keyjobreport.h"

#include <QString>
#include <QStringList>
#include <functional>

// A tap on the key menu's program list: installs a front-end program from the key over
// "/home/pc/ZELVO/JQVMORVANE", or hands an update package (a name ending in ".zip", any case)
// to the package install. The program is copied to a temporary name in the programs folder and
// renamed over the installed one, so a failed copy leaves the old front end in place.
//
// Whatever is installed as the front end must be able to run on this panel: an ELF executable
// built for the launcher's own architecture and whole (ProgramFile), or a script starting with
// "#!". Anything else (a zip, an empty file, text, a copy cut short or zeros after its header)
// is refused before the running front end is touched, and the reason goes to the launcher log.
// Every program install (key menu, update forms, remote orders) and the update forms' key scan
// ask checkProgram first.
class FrontEndInstall
{
public:
    // An update package by its name: the extension ".zip" in any case. The key scans and the
    // installs tell packages from programs with this one rule.
    static bool isPackageName(const QString &fileName);
    // Whether the file can run here as the front end; reason says why not ("empty file", ...).
    static bool checkProgram(const QString &path, QString *reason);

    // Every listed path whose file name equals the tapped text, in list order.
    static void installTapped(const QString &itemText, const QStringList &programPaths,
                              const KeyJobReport &report,
                              const std::function<void(const QString &packagePath)> &startPackage);
    static bool install(const QString &source, const KeyJobReport &report);
    static QString installedPath();
};
