/*
 * Loads the remote settings from a small text file and writes them back in the same order of
 * lines. Reading goes by line number and overwrites a member only where the line holds a value,
 * with the port as the exception; the returned Seen tells the caller which lines did. Writing
 * builds the eight lines from the members plus two texts from the caller, then hands them to the
 * atomic writer.
 */
#include "remotesettings.h"

#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxSize = 64 * 1024;
constexpr int kMaxMachineName = 64;
}

bool RemoteSettings::isAllowedCharacter(QChar c)
{
    const ushort u = c.unicode();
    if (u > 255)
        return false;
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')
           || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// An empty name passes, as the loop finds nothing to refuse; so a line "Machine;" clears
// machineName.
bool RemoteSettings::isValidMachineName(const QString &name)
{
    if (name.size() > kMaxMachineName)
        return false;
    for (QChar c : name) {
        if (!isAllowedCharacter(c))
            return false;
    }
    return true;
}

RemoteSettings::Seen RemoteSettings::read(const QString &path, int defaultPort)
{
    Seen seen;
    QFile file(path);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > kMaxSize
        || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return seen;
    seen.read = true;
    QTextStream in(&file);
    // A shorter file ends the loop early and leaves the members of the absent lines, portNumber
    // included, as they were.
    for (int line = 0; line < 8 && !in.atEnd(); ++line) {
        const QString text = in.readLine();
        // Only the text between the first and second ";" counts: "User;a;b" gives "a".
        const bool hasValue = text.contains(QLatin1Char(';'));
        // A line without ";" sets nothing: its position holds no value.
        const QString value = text.section(QLatin1Char(';'), 1, 1);
        switch (line) {
        case 0:
            if (!hasValue)
                break;
            // "host/a/b" gives serverHost "host" and serverSubPath "a"; without a "/" the sub path
            // is cleared, so none is left from an earlier read.
            serverLine = value;
            serverHost = value.section(QLatin1Char('/'), 0, 0);
            serverSubPath = value.contains(QLatin1Char('/')) ? value.section(QLatin1Char('/'), 1, 1) : QString();
            seen.server = true;
            break;
        case 1:
            if (hasValue) {
                userName = value;
                seen.user = true;
            }
            break;
        case 2:
            if (hasValue) {
                password = value;
                seen.password = true;
            }
            break;
        case 3:
            if (hasValue) {
                remotePath = value;
                seen.path = true;
            }
            break;
        case 4:
            if (!hasValue)
                break;
            if (isValidMachineName(value)) {
                machineName = value;
                seen.machine = true;
            } else {
                // machineName keeps its former value; the refused text only goes back to the
                // caller.
                seen.machineRefused = true;
                seen.refusedMachine = value;
            }
            break;
        case 5:
            if (hasValue) {
                bool ok = false;
                // 35791 minutes are 2147460000 ms, just under the int limit of 2147483647; 35792
                // would pass it. Text that is no number gives 0 as well.
                const int minutes = value.toInt(&ok);
                // Beyond a month the product timers would overflow: treat as no period.
                updateInterval = ok && minutes > 0 && minutes <= 35791 ? minutes * 60000 : 0;
                seen.interval = true;
            }
            break;
        case 6:
            if (hasValue) {
                protocol = value;
                seen.protocol = true;
            }
            break;
        case 7:
            // Set before parsing, so a line without ";", a word or a port such as 70000 ends at
            // the default.
            portNumber = defaultPort;
            if (hasValue) {
                bool ok = false;
                const int port = value.toInt(&ok);
                if (ok && port >= 1 && port <= 65535)
                    portNumber = port;
                seen.port = true;
            }
            break;
        default:
            break;
        }
    }
    return seen;
}

QByteArray RemoteSettings::compose(const QString &machineText, const QString &protocolWord) const
{
    QString out;
    out += QStringLiteral("Server;") + serverHost;
    if (!serverSubPath.isEmpty())
        out += QLatin1Char('/') + serverSubPath;
    out += QLatin1Char('\n');
    out += QStringLiteral("User;") + userName + QLatin1Char('\n');
    out += QStringLiteral("Password;") + password + QLatin1Char('\n');
    out += QStringLiteral("Path;") + remotePath + QLatin1Char('\n');
    out += QStringLiteral("Machine;") + machineText + QLatin1Char('\n');
    // Back from milliseconds to the minutes that read expects: 300000 is written as 5.
    out += QStringLiteral("UpdateTime;") + QString::number(updateInterval / 60000) + QLatin1Char('\n');
    out += QStringLiteral("Protocol;") + protocolWord + QLatin1Char('\n');
    out += QStringLiteral("PortNumber;") + QString::number(portNumber);
    return out.toUtf8();
}

bool RemoteSettings::save(const QString &path, const QString &machineText, const QString &protocolWord) const
{
    return AtomicFile::write(path, compose(machineText, protocolWord), AtomicFile::kSecretPermissions);
}
