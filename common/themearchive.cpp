#include "themearchive.h"

#include "filesteps.h"
#include "locations.h"
#include "ownedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTheme, "vm.theme")

namespace {

constexpr qint64 kCopyChunk = 64 * 1024;
const QFileDevice::Permissions kFolderPermissions = OwnedFile::kProgramPermissions;

QStringList realEntries(const QString &folder)
{
    QStringList names = ThemeArchive::listing(folder);
    names.removeAll(QStringLiteral("."));
    names.removeAll(QStringLiteral(".."));
    return names;
}

// Copies one regular file into a folder that only this program writes, to the disk.
bool copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(kCopyChunk)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            return false;
    }
    if (in.error() != QFileDevice::NoError || !out.flush())
        return false;
    // A copy whose data may not be on the disk never goes live.
    if (!FileSteps::syncFile(out.handle()))
        return false;
    return out.setPermissions(OwnedFile::kDataPermissions);
}

enum class Copied { Yes, LeftOut, Empty, Failed };

// One entry of a two-level copy: regular files only; links and deeper folders are not
// carried over.
Copied copyEntry(const QFileInfo &source, const QString &targetFolder,
                 ThemeArchive::EmptyFiles emptyFiles)
{
    if (source.isSymLink() || !source.isFile())
        return Copied::LeftOut;
    if (source.size() == 0 && emptyFiles == ThemeArchive::EmptyFiles::Skip)
        return Copied::Empty;
    FileSteps::changed();
    return copyFile(source.absoluteFilePath(), targetFolder + QLatin1Char('/') + source.fileName())
               ? Copied::Yes
               : Copied::Failed;
}

struct TwoLevelCopy
{
    bool ok = true;
    int copied = 0;
    int emptySkipped = 0;

    void count(Copied c)
    {
        if (c == Copied::Yes)
            ++copied;
        else if (c == Copied::Empty)
            ++emptySkipped;
        else if (c == Copied::Failed)
            ok = false;
    }
};

TwoLevelCopy copyTwoLevels(const QString &from, const QString &to,
                           ThemeArchive::EmptyFiles emptyFiles)
{
    TwoLevelCopy result;
    for (const QString &name : realEntries(from)) {
        const QFileInfo entry(from + QLatin1Char('/') + name);
        if (entry.isDir() && !entry.isSymLink()) {
            const QString sub = to + QLatin1Char('/') + name;
            FileSteps::changed();
            if (!QDir().mkpath(sub) || !QFile::setPermissions(sub, kFolderPermissions)) {
                result.ok = false;
                continue;
            }
            for (const QString &inner : realEntries(entry.absoluteFilePath()))
                result.count(copyEntry(QFileInfo(entry.absoluteFilePath() + QLatin1Char('/') + inner),
                                       sub, emptyFiles));
            // The new entries of the sub-folder reach the disk before the set goes live.
            if (!FileSteps::syncFolder(sub))
                result.ok = false;
        } else {
            result.count(copyEntry(entry, to, emptyFiles));
        }
    }
    if (!FileSteps::syncFolder(to))
        result.ok = false;
    return result;
}

// True when the folder holds at least one regular file on its two levels.
bool holdsAFile(const QString &folder)
{
    for (const QString &name : realEntries(folder)) {
        const QFileInfo entry(folder + QLatin1Char('/') + name);
        if (entry.isSymLink())
            continue;
        if (entry.isFile())
            return true;
        if (entry.isDir()) {
            for (const QString &inner : realEntries(entry.absoluteFilePath())) {
                const QFileInfo file(entry.absoluteFilePath() + QLatin1Char('/') + inner);
                if (file.isFile() && !file.isSymLink())
                    return true;
            }
        }
    }
    return false;
}

// A fresh folder beside `target` on the same file system, kept by the caller. A power cut
// can leave one behind: the next start removes it (InstallRecovery).
QString makeStaging(const QString &target)
{
    const QFileInfo info(target);
    QDir().mkpath(info.absolutePath());
    FileSteps::changed();
    QTemporaryDir staging(ThemeArchive::stagingPrefix(target) + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        return {};
    staging.setAutoRemove(false);
    QFile::setPermissions(staging.path(), kFolderPermissions);
    return staging.path();
}

// Puts `staging` in the place of `target`; the old folder goes only once the new one is in.
// With a folder in place both are exchanged in one step, so a power cut leaves the old or
// the new set under the target's name, never none. A file system that cannot exchange gets
// two renames with the old set aside under a fixed name, which the next start puts back
// when the second rename never happened (InstallRecovery).
bool swapIn(const QString &staging, const QString &target)
{
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return FileSteps::rename(staging, target);
    if (info.isDir() && !info.isSymLink()) {
        if (FileSteps::exchange(staging, target)) {
            // The staging name now holds the old set.
            FileSteps::changed();
            QDir(staging).removeRecursively();
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return false;
    }
    const QString old = ThemeArchive::setAsidePath(target);
    FileSteps::changed();
    QDir(old).removeRecursively();
    QFile::remove(old);
    if (!FileSteps::rename(target, old))
        return false; // nothing was moved
    if (!FileSteps::rename(staging, target)) {
        FileSteps::rename(old, target);
        return false;
    }
    FileSteps::changed();
    if (!QDir(old).removeRecursively())
        QFile::remove(old); // a link that stood in the folder's place
    FileSteps::syncFolderOf(old);
    return true;
}

} // namespace

ThemeFolders ThemeFolders::standard()
{
    ThemeFolders f;
    f.temp = Locations::path(QStringLiteral("/home/pc/ZELVO/QMZ_Temp"));
    f.backup = Locations::path(QStringLiteral("/home/pc/ZELVO/QMZ_BackUP"));
    f.live = Locations::path(QStringLiteral("/home/pc/ZELVO/QMZ"));
    f.required = QStringList{QStringLiteral("Config"), QStringLiteral("Image"), QStringLiteral("Schedule")};
    return f;
}

ThemeFolders ThemeFolders::withMilkImages()
{
    ThemeFolders f = standard();
    f.required << QStringLiteral("ImageAl") << QStringLiteral("ImageLatte");
    return f;
}

namespace ThemeArchive {

QStringList listing(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    return dir.entryList(QDir::AllEntries, QDir::Name | QDir::IgnoreCase);
}

bool checkQMZ(const ThemeFolders &folders)
{
    const QString root = folders.temp + QLatin1Char('/');
    const QStringList entries = listing(root);
    if (entries.isEmpty())
        return false;
    if (!folders.requiredFiles.isEmpty()) {
        QStringList seen;
        for (const QString &name : entries) {
            const QFileInfo entry(root + name);
            const QString lower = name.toLower();
            if (entry.isFile() && !entry.isSymLink() && entry.size() > 0
                && folders.requiredFiles.contains(lower) && !seen.contains(lower))
                seen << lower;
        }
        return seen.size() == folders.requiredFiles.size();
    }
    QStringList found;
    for (const QString &name : entries) {
        const QFileInfo entry(root + name);
        if (!entry.isDir() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const int count = listing(entry.absoluteFilePath()).size();
        if (count > 0 && folders.required.contains(name)) {
            // Names compare case-sensitively: a "config" folder is no "Config".
            if (name != QLatin1String("Config") || count > 6)
                found << name;
        }
        bool complete = true;
        for (const QString &need : folders.required)
            complete = complete && found.contains(need);
        if (complete)
            return true;
    }
    return false;
}

QString stagingPrefix(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new-");
}

QString setAsidePath(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".old");
}

QString makeStagingFolder(const QString &target)
{
    return makeStaging(target);
}

bool swapFolderIn(const QString &staging, const QString &target)
{
    return swapIn(staging, target);
}

bool backUpQMZ(const ThemeFolders &folders)
{
    // A live set without a single file (gone, or never installed) is nothing to keep: a
    // back-up that holds a theme stays rather than being replaced by an empty folder.
    if (!holdsAFile(folders.live) && holdsAFile(folders.backup)) {
        qCWarning(lcTheme) << "nessun tema attivo da salvare: resta il back-up";
        return true;
    }
    const QString staging = makeStaging(folders.backup);
    if (staging.isEmpty())
        return false;
    // A missing live set leaves an empty back-up.
    const TwoLevelCopy copy = copyTwoLevels(folders.live, staging, EmptyFiles::Copy);
    if (!copy.ok || !swapIn(staging, folders.backup)) {
        qCWarning(lcTheme) << "back-up del tema non riuscito";
        QDir(staging).removeRecursively();
        return false;
    }
    return true;
}

CopyResult copyFileQMZ(const ThemeFolders &folders, EmptyFiles emptyFiles)
{
    CopyResult result;
    // The crash-loop repair copies without a check of its own: a missing or incomplete
    // extraction folder must never empty or break the live set.
    if (!checkQMZ(folders)) {
        qCWarning(lcTheme) << "nessun tema completo da installare: resta il tema attuale";
        return result;
    }
    const QString staging = makeStaging(folders.live);
    if (staging.isEmpty())
        return result;
    const TwoLevelCopy copy = copyTwoLevels(folders.temp, staging, emptyFiles);
    result.copied = copy.copied;
    result.emptySkipped = copy.emptySkipped;
    if (!copy.ok || !swapIn(staging, folders.live)) {
        qCWarning(lcTheme) << "installazione del tema non riuscita: resta il tema attuale";
        QDir(staging).removeRecursively();
        return result;
    }
    result.installed = true;
    return result;
}

void backUpQMZExt(const ThemeFolders &folders, const std::function<void()> &closeMe)
{
    backUpQMZ(folders);
    if (closeMe)
        closeMe();
}

void copyFileQMZExt(const ThemeFolders &folders, const std::function<void()> &closeMe)
{
    copyFileQMZ(folders, EmptyFiles::Skip);
    if (closeMe)
        closeMe();
}

QString identityFile()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/applicazione.txt"));
}

bool upDateInfoQMZ(const QString &identityPath, const QString &themeCode)
{
    QStringList lines;
    QFile in(identityPath);
    if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&in);
        while (!stream.atEnd())
            lines << stream.readLine();
    }
    const QStringList fields =
        lines.isEmpty() ? QStringList() : lines.first().split(QLatin1Char(';'));
    QStringList out{fields.value(0) + QLatin1Char(';') + fields.value(1) + QLatin1Char(';')
                    + themeCode};
    out += lines.mid(1);
    QByteArray data;
    {
        QTextStream stream(&data);
        stream << out.join(QLatin1Char('\n'));
    }
    return OwnedFile::write(identityPath, data);
}

} // namespace ThemeArchive
