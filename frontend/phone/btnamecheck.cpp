/*
 * Compares the Bluetooth name reported by the board with the one in the system's machine
 * information and, when they differ, stores the new one and reboots. The reported name is cleaned
 * first, and that cleaned form is what gets compared and written.
 */
#include "btnamecheck.h"

#include "commandrunner.h"
#include "identityfile.h"
#include "locations.h"
#include "ownedfile.h"

#include <QFile>

const QString BtNameCheck::kNamePrefix = QStringLiteral("MORVANE_");

namespace {
const QString kHostKey = QStringLiteral("PRETTY_HOSTNAME=");
constexpr qint64 kMaxLine = 4096;

QString machineInfoPath()
{
    return Locations::path(QStringLiteral("/etc/machine-info"));
}
}

QString BtNameCheck::cleanName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        // The limit counts kept characters, so dropped ones do not use it up.
        if (out.size() >= kMaxNameLength)
            break;
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out.append(c);
    }
    return out;
}

QString BtNameCheck::machineInfoName()
{
    QFile file(machineInfoPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString line = QString::fromUtf8(file.readLine(kMaxLine));
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // The key may stand anywhere in the line; everything after it is the name, with quotes kept.
    const int at = line.indexOf(kHostKey);
    return at < 0 ? QString() : line.mid(at + kHostKey.size());
}

QString BtNameCheck::btNameOf(const QString &name)
{
    // "MORVANE_0123" splits into an empty part and "0123", which is taken. Without the prefix
    // there is no second part and the code stays empty.
    return QStringLiteral("BT NAME: ") + name.split(kNamePrefix).value(1);
}

BtNameCheck::Result BtNameCheck::check(const QString &reported, const QString &firmware,
                                       const QString &identityPath)
{
    Result r;
    const QString name = cleanName(reported);
    // A missing file or key gives an empty name, which differs from any prefixed one and so counts
    // as a change.
    if (name == machineInfoName() || !name.contains(kNamePrefix))
        return r;
    r.changed = true;
    r.btName = btNameOf(name);
    r.identityWritten = IdentityFile::write(identityPath, r.btName, firmware);
    r.nameFileWritten = OwnedFile::write(Locations::path(QStringLiteral("/home/pc/ZELVO/nameBt.txt")),
                                         name.toLatin1());
    // Written last, as the reboot depends on it; a failed write of the other two files does not
    // hold it back.
    r.machineInfoWritten = OwnedFile::write(machineInfoPath(), (kHostKey + name).toLatin1());
    if (r.machineInfoWritten) {
        CommandRunner::instance()->run(QStringLiteral("sudo"), {QStringLiteral("reboot")});
        r.rebooted = true;
    }
    return r;
}
