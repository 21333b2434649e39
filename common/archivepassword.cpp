/*
 * Each password is plain text joined and encoded as UTF-8, with the suffix looked up anew through
 * suffix() on every call.
 */
#include "archivepassword.h"

#include "locations.h"
#include "themearchiveprofile.h"

#include <QSettings>

namespace {
// Built-in default of the deployment; a setting overrides it.
const char kDefaultSuffix[] = "Zv7q2MorvaneXQJ9";
}

QString ArchivePassword::settingsPath()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/LaunchGuardian.ini"));
}

QString ArchivePassword::suffix()
{
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    const QString value = settings.value(QStringLiteral("archive/suffix")).toString();
    // A missing key and a key set to nothing both read as empty, and both fall back to the
    // built-in default.
    return value.isEmpty() ? QString::fromLatin1(kDefaultSuffix) : value;
}

QByteArray ArchivePassword::forTheme(const ThemeArchiveProfile &profile)
{
    return (profile.code + profile.tag + suffix()).toUtf8();
}

QByteArray ArchivePassword::forPackage(const QString &programCode)
{
    return (programCode + suffix()).toUtf8();
}
