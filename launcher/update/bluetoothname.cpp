/*
 * Filters a file name, prefixes it and passes it as one setting to the owned-file writer.
 */
#include "bluetoothname.h"

#include "locations.h"
#include "ownedfile.h"

namespace {
bool keeps(QChar c)
{
    // Printable ASCII without the quoting and expansion characters of the file's syntax.
    const ushort u = c.unicode();
    return u >= 0x20 && u < 0x7f && c != QLatin1Char('"') && c != QLatin1Char('\'')
           && c != QLatin1Char('\\') && c != QLatin1Char('$') && c != QLatin1Char('`');
}
}

QString BluetoothName::hostName(const QString &fileName)
{
    QString name;
    for (const QChar c : fileName) {
        if (keeps(c))
            name += c;
    }
    // Searched after filtering; a dot at index 0 makes no cut, so ".panel.txt" stays whole while
    // "panel.txt" gives "panel".
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    // The limit leaves out the 8-character prefix, so the result has at most 28 characters.
    name.truncate(kMaxLength);
    return QStringLiteral("MORVANE_") + name;
}

QString BluetoothName::machineInfoPath()
{
    return Locations::path(QStringLiteral("/etc/machine-info"));
}

bool BluetoothName::write(const QString &hostName)
{
    return OwnedFile::write(machineInfoPath(), QByteArray("PRETTY_HOSTNAME=") + hostName.toUtf8());
}
