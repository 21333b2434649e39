#include "installrecovery.h"

#include "filesteps.h"
#include "installcopy.h"
#include "locations.h"
#include "packagemove.h"
#include "videocopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString kLine = QStringLiteral("RECOVERY ");

// Entries of folder (hidden ones included) whose names match the patterns.
QStringList matching(const QString &folder, const QStringList &patterns)
{
    return QDir(folder).entryList(patterns, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList removeMatching(const QString &folder, const QStringList &patterns)
{
    QStringList lines;
    for (const QString &name : matching(folder, patterns)) {
        const QString path = folder + QLatin1Char('/') + name;
        FileSteps::changed();
        if (InstallCopy::removeTree(path))
            lines << kLine + QStringLiteral("removed ") + path;
        FileSteps::syncFolder(folder);
    }
    return lines;
}

QStringList repairSwap(const QString &target)
{
    QStringList lines;
    const QString old = ThemeArchive::setAsidePath(target);
    if (!InstallCopy::existsNoFollow(old))
        return lines;
    if (!InstallCopy::existsNoFollow(target)) {
        if (FileSteps::rename(old, target))
            lines << kLine + QStringLiteral("restored ") + target;
        return lines;
    }
    FileSteps::changed();
    if (InstallCopy::removeTree(old))
        lines << kLine + QStringLiteral("removed ") + old;
    FileSteps::syncFolderOf(old);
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
    lines << VideoCopy::recover(Locations::zelvo() + QStringLiteral("/Video")); // a video set cut short
    lines << PackageMove::recover();
    lines << removeLeftovers();
    lines << repairFrontEndMode();
    return lines;
}

QStringList InstallRecovery::repairTheme(const ThemeFolders &folders)
{
    QStringList lines;
    for (const QString &target : {folders.live, folders.backup, folders.temp}) {
        lines << repairSwap(target);
        const QString prefix = ThemeArchive::stagingPrefix(target);
        lines << removeMatching(QFileInfo(prefix).absolutePath(),
                                {QFileInfo(prefix).fileName() + QStringLiteral("*")});
    }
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
    FileSteps::changed();
    if (::chmod(QFile::encodeName(frontEnd).constData(), InstallCopy::kProgramMode) != 0)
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
                                    QStringLiteral("LaunchGuardian.new")});
    lines << removeMatching(Locations::home(), {tempPattern(QStringLiteral("updateGuardian")),
                                                tempPattern(QStringLiteral("updateGuardian_arm"))});
    return lines;
}
