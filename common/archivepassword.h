#pragma once

#include <QByteArray>
#include <QString>

struct ThemeArchiveProfile;

// The secret suffix that every archive password of the system ends with (theme archives,
// update packages). A launcher setting, "archive/suffix" in "/home/pc/ZELVO/LaunchGuardian.ini",
// whose default is the suffix the archives of the deployment were made with. It is never
// logged, shown or traced.
class ArchivePassword
{
public:
    static QString suffix();
    // A theme archive's password: the profile's code and tag, then the suffix.
    static QByteArray forTheme(const ThemeArchiveProfile &profile);
    // An update package's password: the code of the program that installs it, then the suffix.
    static QByteArray forPackage(const QString &programCode);
    // The settings file under the locations root.
    static QString settingsPath();
};
