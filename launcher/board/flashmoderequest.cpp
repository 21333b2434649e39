/*
 * Reads the flash-mode request from the launcher's settings file and accepts it only as exactly 16
 * hex digits. hex() and fault() use the same read and check, so for an unchanged file exactly one
 * of them returns an empty text.
 */
#include "flashmoderequest.h"

#include "archivepassword.h"

#include <QRegularExpression>
#include <QSettings>

namespace {
QString settingValue()
{
    const QSettings settings(FlashModeRequest::settingsPath(), QSettings::IniFormat);
    return settings.value(FlashModeRequest::settingKey()).toString().trimmed();
}

bool isRequest(const QString &value)
{
    // "$" would also match before a final line break; settingValue has already trimmed that away.
    static const QRegularExpression eightBytes(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    return eightBytes.match(value).hasMatch();
}
} // namespace

QString FlashModeRequest::settingsPath()
{
    // The launcher's one settings file.
    return ArchivePassword::settingsPath();
}

QString FlashModeRequest::hex()
{
    const QString value = settingValue();
    return isRequest(value) ? value.toUpper() : QString();
}

QString FlashModeRequest::fault()
{
    const QString value = settingValue();
    if (isRequest(value))
        return QString();
    // The value itself is not repeated: it is the board maker's.
    const QString what = value.isEmpty() ? QStringLiteral("not set") : QStringLiteral("not 16 hex digits");
    return QStringLiteral("flash-mode request ") + what + QStringLiteral(": ") + settingKey() + QStringLiteral(" in ")
           + settingsPath();
}
