/*
 * Reads the remote settings by line position, sets their time zone on the system and installs new
 * settings from a key. parse() only reads; parserCFG() runs it on the installed file and acts on
 * the zone. installTapped() writes the installed file first and then calls parserCFG(), so mode
 * and zone come from the copy just written. No mode is stored here: the caller passes the current
 * one in and takes the new one back.
 */
#include "remoteconfig.h"

#include "commandrunner.h"
#include "installcopy.h"
#include "keyscan.h"
#include "knownhosts.h"
#include "locations.h"
#include "ownedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// rw-------: the settings hold the server's user and password.
constexpr QFileDevice::Permissions kSecret = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ReadUser | QFileDevice::WriteUser;
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxSize = 64 * 1024;
}

QString RemoteConfig::path()
{
    return Locations::zelvo() + QStringLiteral("/Remote.cfg");
}

QString RemoteConfig::workFolder()
{
    return Locations::zelvo() + QStringLiteral("/RemoteFTP");
}

RemoteConfig::Parsed RemoteConfig::parse(const QString &cfgPath, int currentMode)
{
    Parsed parsed;
    parsed.remoteMode = currentMode;
    QFile file(cfgPath);
    if (!QFileInfo(cfgPath).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return parsed;
    QTextStream in(&file);
    for (int line = 0; !in.atEnd(); ++line) {
        const QString text = in.readLine();
        const int sep = text.indexOf(QLatin1Char(';'));
        const QString value = sep < 0 ? QString() : text.section(QLatin1Char(';'), 1, 1);
        // An empty value on the first line means no remote form. The loop ends here, so timeZone
        // stays empty and parserCFG() leaves the system's zone as it is.
        if (line == 0 && value.isEmpty()) {
            parsed.remoteMode = 0;
            break;
        }
        if (line == 6 && sep >= 0)
            parsed.remoteMode = value.toLower() == QLatin1String("sftp") ? 2 : 1;
        if (line == 8)
            parsed.timeZone = value;
    }
    return parsed;
}

bool RemoteConfig::isValidTimeZone(const QString &zone)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_+/-]+$"));
    // The pattern allows "-" because zone names such as "Etc/GMT-1" hold it. At the start it is
    // refused separately, since timedatectl would take the word for an option.
    return zone.size() <= 256 && !zone.startsWith(QLatin1Char('-')) && pattern.match(zone).hasMatch();
}

int RemoteConfig::parserCFG(bool applyTimeZone, int currentMode, const KeyJobReport &report)
{
    const Parsed parsed = parse(path(), currentMode);
    if (applyTimeZone && !parsed.timeZone.isEmpty()) {
        if (!isValidTimeZone(parsed.timeZone)) {
            report.writeLog(QStringLiteral("TimeZone ignored: not a valid zone name"));
        } else {
            report.writeLog(QStringLiteral("New TimeZone ") + parsed.timeZone);
            CommandRunner *runner = CommandRunner::instance();
            runner->run(QStringLiteral("sudo"),
                        {QStringLiteral("timedatectl"), QStringLiteral("set-timezone"), parsed.timeZone});
            runner->run(QStringLiteral("sudo"), {QStringLiteral("hwclock")});
        }
    }
    return parsed.remoteMode;
}

int RemoteConfig::installTapped(const QString &itemText, const QStringList &cfgPaths, int currentMode,
                                const KeyJobReport &report)
{
    int mode = currentMode;
    report.show(QStringLiteral("UPDATE Remote Configure..."));
    report.wait(500);
    for (const QString &source : KeyScan::pathsNamed(cfgPaths, itemText)) {
        report.show(QStringLiteral("UPDATE Remote Configure") + itemText);
        report.writeLog(QStringLiteral("UPDATE Remote.cfg File From USB"));
        report.wait(500);

        QFile in(source);
        QByteArray data;
        bool ok = QFileInfo(source).isFile() && QFileInfo(source).size() <= kMaxSize
                  && in.open(QIODevice::ReadOnly);
        if (ok) {
            // One byte more than the limit is asked for, so a file that grew after the size check
            // shows up as 65537 bytes and is refused instead of being installed cut short.
            data = in.read(kMaxSize + 1);
            ok = in.error() == QFileDevice::NoError && data.size() <= kMaxSize
                 && OwnedFile::write(path(), data, kSecret);
        }
        if (!ok) {
            report.writeLog(QStringLiteral("UPDATE Remote.cfg File From USB ERROR"));
            report.show(QStringLiteral("UPDATE Remote Configure ERROR"));
            continue;
        }
        mode = parserCFG(true, mode, report);
        // The technician records the server's SSH host key beside the configuration.
        const QString knownHosts = QFileInfo(source).absolutePath() + QStringLiteral("/known_hosts");
        if (QFileInfo::exists(knownHosts))
            report.writeLog(KnownHosts::merge(knownHosts) ? QStringLiteral("UPDATE known_hosts From USB")
                                                          : QStringLiteral("UPDATE known_hosts From USB ERROR"));
        report.show(QStringLiteral("UPDATE Remote Configure OK"));
        // The remote forms start afresh with the new server (their record of executed
        // orders goes too).
        InstallCopy::removeTree(workFolder());
        QDir().mkpath(workFolder());
    }
    return mode;
}
