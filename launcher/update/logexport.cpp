#include "logexport.h"

#include "commandrunner.h"
#include "installcopy.h"
#include "launcherglobals.h"
#include "locations.h"
#include "ownedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The newest journal entries a panel can hand over: enough for days of a panel's life, and
// a bound on what one command's output holds in memory.
constexpr int kJournalLines = 50000;

} // namespace

QString LogExport::stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_') + when.toString(QStringLiteral("hhmmss"));
}

QString LogExport::waterStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd_MM_yyyy_hh_mm_ss"));
}

bool LogExport::writeRevision()
{
    if (!QFileInfo(Locations::logDir()).isDir())
        return false;
    QStringList lines{QString::fromLatin1(kLauncherCode) + QStringLiteral(" vers. ")
                      + QString::fromLatin1(kLauncherVersion)};
    QFile identity(Locations::zelvo() + QStringLiteral("/applicazione.txt"));
    if (QFileInfo(identity.fileName()).isFile() && identity.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString text = QString::fromUtf8(identity.read(64 * 1024));
        QStringList more = text.split(QLatin1Char('\n'));
        if (!more.isEmpty() && more.last().isEmpty())
            more.removeLast();
        lines += more;
    }
    return OwnedFile::write(Locations::logDir() + QStringLiteral("/rev.csv"), lines.join(QLatin1Char('\n')).toUtf8());
}

bool LogExport::copyToKey(const QString &source, const QString &target)
{
    return InstallCopy::copyToKey(source, target);
}

bool LogExport::copyTreeToKey(const QString &source, const QString &target)
{
    const QFileInfo top(source);
    if (top.isSymLink() || !top.isDir() || !QDir().mkpath(target))
        return false;
    bool ok = true;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isDir())
            ok = copyTreeToKey(entry.absoluteFilePath(), to) && ok;
        else if (entry.isFile())
            ok = copyToKey(entry.absoluteFilePath(), to) && ok;
    }
    return ok;
}

LogExport::Result LogExport::exportTo(const QString &keyRoot, const QDateTime &when, bool withSystemFiles,
                                      QString *exportFolder)
{
    writeRevision();
    const QString folder = keyRoot + QStringLiteral("/LOG_") + stamp(when);
    if (exportFolder)
        *exportFolder = folder;
    const QFileInfo key(keyRoot);
    if (keyRoot.isEmpty() || !key.isDir() || key.isSymLink() || !copyTreeToKey(Locations::logDir(), folder))
        return Result::LogFolderFailed;
    if (!copySystemLog(folder + QStringLiteral("/syslog")))
        return Result::SystemLogFailed;
    if (!withSystemFiles)
        return Result::Done;
    if (!copyToKey(Locations::path(QStringLiteral("/etc/default/grub")), folder + QStringLiteral("/grub")))
        return Result::GrubFailed;
    if (!copyToKey(Locations::path(QStringLiteral("/etc/sysctl.conf")), folder + QStringLiteral("/sysctl.conf")))
        return Result::SwapFailed;
    return Result::Done;
}

// The system log as the panel keeps it: a classic syslog file where one is written, else the
// systemd journal (Debian 12 keeps no "/var/log/syslog"). Only when neither gives anything
// is the export of the system log a failure.
bool LogExport::copySystemLog(const QString &target)
{
    for (const char *file : {"/var/log/syslog", "/var/log/messages"}) {
        const QFileInfo info(Locations::path(QLatin1String(file)));
        if (info.isFile() && !info.isSymLink() && info.size() > 0)
            return copyToKey(info.absoluteFilePath(), target);
    }
    const CommandResult journal = CommandRunner::instance()->run(
        QStringLiteral("journalctl"),
        {QStringLiteral("--no-pager"), QStringLiteral("-o"), QStringLiteral("short-iso"), QStringLiteral("-n"),
         QString::number(kJournalLines)});
    if (!journal.started || !journal.finished || journal.exitCode != 0 || journal.output.trimmed().isEmpty())
        return false;
    // Written as every file to a key: by temporary file and rename, a link in its place replaced.
    return OwnedFile::write(target, journal.output);
}
