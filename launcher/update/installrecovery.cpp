#include "installrecovery.h"

#include "exchangebridge.h"
#include "filesteps.h"
#include "installcopy.h"
#include "locations.h"
#include "packagemove.h"
#include "servicetoolrun.h"
#include "videocopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString kLine = QStringLiteral("RECOVERY ");

enum class Kinds { All, FilesOnly };

// Entries of folder (hidden ones included) whose names match the patterns.
QStringList matching(const QString &folder, const QStringList &patterns, Kinds kinds)
{
    const QDir::Filters what = kinds == Kinds::All ? QDir::AllEntries : QDir::Files;
    return QDir(folder).entryList(patterns, what | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// In a folder that others write too (the gateway's exchange folder, the boot scripts'
// folder) only files are removed: a folder under one of our names is not ours to empty.
QStringList removeMatching(const QString &folder, const QStringList &patterns, Kinds kinds = Kinds::All)
{
    QStringList lines;
    for (const QString &name : matching(folder, patterns, kinds)) {
        const QString path = folder + QLatin1Char('/') + name;
        FileSteps::changed();
        if (InstallCopy::removeTree(path))
            lines << kLine + QStringLiteral("removed ") + path;
        FileSteps::syncFolder(folder);
    }
    return lines;
}

// The set-aside copy of target, and those of earlier builds of the theme install
// (".<name>.kept-" and ".<name>.old-" with six characters), the newest first.
QStringList setAsideCopies(const QString &target)
{
    QStringList copies;
    const QString old = ThemeArchive::setAsidePath(target);
    if (InstallCopy::existsNoFollow(old))
        copies << old;
    const QFileInfo info(target);
    QFileInfoList legacy = QDir(info.absolutePath())
                               .entryInfoList({QStringLiteral(".") + info.fileName() + QStringLiteral(".kept-??????"),
                                               QStringLiteral(".") + info.fileName() + QStringLiteral(".old-??????")},
                                              QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Time);
    for (const QFileInfo &entry : legacy)
        copies << entry.absoluteFilePath();
    return copies;
}

QStringList repairSwap(const QString &target)
{
    QStringList lines;
    for (const QString &old : setAsideCopies(target)) {
        if (!InstallCopy::existsNoFollow(target)) {
            if (FileSteps::rename(old, target)) {
                lines << kLine + QStringLiteral("restored ") + target;
                continue;
            }
        }
        FileSteps::changed();
        if (InstallCopy::removeTree(old))
            lines << kLine + QStringLiteral("removed ") + old;
        FileSteps::syncFolderOf(old);
    }
    return lines;
}

// Temporary names of InstallCopy and of the owned-file writer: "." + name + "." + six characters.
QString tempPattern(const QString &name)
{
    return QStringLiteral(".") + name + QStringLiteral(".??????");
}

} // namespace

QStringList InstallRecovery::repair()
{
    QStringList lines;
    lines << repairTheme(ThemeFolders::standard());
    lines << repairFolder(ServiceToolRun::biosInstalledPath());
    lines << ExchangeBridge::recoverThemeJob([&lines](const QString &text) { lines << text; });
    lines << VideoCopy::recover(Locations::zelvo() + QStringLiteral("/Video")); // a video set cut short
    lines << removeLeftovers();
    // An owed self-update is started here: it restarts the panel once it has run.
    lines << PackageMove::recover();
    lines << repairFrontEndMode();
    return lines;
}

QStringList InstallRecovery::repairTheme(const ThemeFolders &folders)
{
    QStringList lines;
    for (const QString &target : {folders.live, folders.backup, folders.temp})
        lines << repairFolder(target);
    return lines;
}

QStringList InstallRecovery::repairFolder(const QString &target)
{
    QStringList lines = repairSwap(target);
    const QString prefix = ThemeArchive::stagingPrefix(target);
    lines << removeMatching(QFileInfo(prefix).absolutePath(), {QFileInfo(prefix).fileName() + QStringLiteral("*")});
    return lines;
}

QStringList InstallRecovery::repairFrontEndMode()
{
    const QString frontEnd = Locations::zelvo() + QStringLiteral("/JQVMORVANE");
    struct stat st;
    if (::lstat(QFile::encodeName(frontEnd).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    if ((st.st_mode & 0111) == 0111)
        return {};
    if (!FileSteps::setMode(frontEnd, InstallCopy::kProgramMode))
        return {};
    return {kLine + QStringLiteral("made executable ") + frontEnd};
}

QStringList InstallRecovery::removeLeftovers()
{
    QStringList lines;
    const QString zelvo = Locations::zelvo();
    lines << removeMatching(zelvo, {tempPattern(QStringLiteral("JQVMORVANE")),
                                    tempPattern(QStringLiteral("LaunchGuardian_Temp")),
                                    tempPattern(QStringLiteral(".UpdatePackage.move")),
                                    tempPattern(QStringLiteral(".ExchangeTheme.job")),
                                    tempPattern(QStringLiteral("applicazione.txt")),
                                    tempPattern(QStringLiteral("S99StartUpZelvo.sh")),
                                    QStringLiteral("LaunchGuardian.new"),
                                    // the unpacking folder of the SFTP packages
                                    QStringLiteral(".SFTP-??????")});
    lines << removeMatching(Locations::home(), {tempPattern(QStringLiteral("updateGuardian")),
                                                tempPattern(QStringLiteral("updateGuardian_arm")),
                                                tempPattern(QStringLiteral("numberF.txt"))});
    // The exchange folder is the gateway's: only the log's temporary copy is ours there.
    lines << removeMatching(ExchangeBridge::exchangeFolder(), {tempPattern(QStringLiteral("Log.csv"))}, Kinds::FilesOnly);
    // The boot script's temporary copies (the self-update script's fixed one included).
    lines << removeMatching(Locations::path(QStringLiteral("/etc/rcS.d")),
                            {tempPattern(QStringLiteral("S99StartUpZelvo.sh")), QStringLiteral(".S99StartUpZelvo.sh.new")},
                            Kinds::FilesOnly);
    return lines;
}
