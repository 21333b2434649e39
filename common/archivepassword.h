#pragma once

#include <QString>

// The secret suffix that every archive password of the system ends with (theme archives,
// update packages). A launcher setting, "archive/suffix" in "/home/pc/ZELVO/LaunchGuardian.ini",
// whose default is the suffix the archives of the deployment were made with. It is never
// logged, shown or traced.
class ArchivePassword
{
public:
    static QString suffix();
    // The settings file under the locations root.
    static QString settingsPath();
};
