/*
 * Extracts the panel name from machine-info text, then joins application code, version, name and
 * firmware into the bytes that write hands to OwnedFile.
 */
#include "identityfile.h"

#include "frontendglobals.h"
#include "ownedfile.h"

#include <QFile>
#include <QTextStream>

namespace {
const QString kPrefix = QStringLiteral("PRETTY_HOSTNAME=MORVANE_");
// Caps the characters readLine takes, so a file without line breaks is not read whole.
constexpr qint64 kMaxLine = 4096;
}

QString IdentityFile::btNameFromMachineInfoLine(const QString &firstLine)
{
    const QStringList parts = firstLine.split(kPrefix, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Keeping empty parts puts the suffix at index 1: "PRETTY_HOSTNAME=MORVANE_12" splits into ""
    // and "12", giving "BT NAME: 12".
    if (parts.size() > 1)
        return QStringLiteral("BT NAME: ") + parts.at(1);
    return QString();
}

QString IdentityFile::btNameFromMachineInfo(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    return btNameFromMachineInfoLine(in.readLine(kMaxLine));
}

QByteArray IdentityFile::content(const QString &btName, const QString &firmware)
{
    QString text = QLatin1String(kApplicationCode) + QLatin1Char(';')
                   + QLatin1String(kApplicationVersion);
    if (!btName.isEmpty())
        text += QLatin1Char('\n') + btName;
    if (!firmware.isEmpty())
        text += QLatin1Char('\n') + firmware;
    return text.toLocal8Bit();
}

bool IdentityFile::write(const QString &path, const QString &btName, const QString &firmware)
{
    return OwnedFile::write(path, content(btName, firmware));
}
