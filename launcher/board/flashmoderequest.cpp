#include "flashmoderequest.h"

#include "archivepassword.h"

#include <QRegularExpression>
#include <QSettings>

QString FlashModeRequest::settingsPath()
{
    // The launcher's one settings file.
    return ArchivePassword::settingsPath();
}

QString FlashModeRequest::hex()
{
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    const QString value = settings.value(settingKey()).toString().trimmed();
    static const QRegularExpression eightBytes(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    return eightBytes.match(value).hasMatch() ? value.toUpper() : QString();
}
