/*
 * Copies single files, rebuilds whole folders and moves staged trees, preparing new content under
 * another name before a rename or swap shows it. copyFile() streams its source into replaceWith(),
 * which does the write, sync and rename. replaceFolder() runs copyFile() on the regular files it
 * finds, filling a staging folder that ThemeArchive then swaps in. checkMove() and moveInto()
 * share planMove(), so both refuse for the same reasons. Failures come back as false, mostly with
 * a text in error.
 */
#include "installcopy.h"

#include "filesteps.h"
#include "themearchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns false so that a caller can store the reason and fail in one statement; error may be
// null.
bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool isRealDir(const QString &path)
{
    // lstat() looks at the entry itself, so a link to a folder does not count as a folder.
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes what produce() yields into a temporary file next to target, then renames it over.
template<typename Producer>
bool replaceWith(const QString &target, mode_t mode, QString *error, Producer produce)
{
    const QFileInfo info(target);
    // A power cut leaves at most this temporary copy behind; the next start removes it.
    FileSteps::changed();
    // The temporary file shares the target's folder because rename(2) cannot cross file systems. A
    // target /a/b.conf gets /a/.b.conf. plus six generated characters.
    QTemporaryFile temp(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"));
    if (!temp.open())
        return setError(error, QStringLiteral("cannot write in %1: %2").arg(info.absolutePath(), temp.errorString()));
    // produce() has already stored its reason. Returning here lets the destructor of temp delete
    // the partial file.
    if (!produce(temp))
        return false;
    // The mode is set before the rename: the new file is never in place without it.
    if (!temp.flush() || ::fchmod(temp.handle(), mode) != 0 || !FileSteps::syncFile(temp.handle()))
        return setError(error, QStringLiteral("cannot write %1: %2").arg(target, lastSystemError()));
    // By now flush() has passed Qt's buffer to the kernel and syncFile() has put it on disk, so
    // the target name never points at data still waiting to be written.
    FileSteps::changed();
    if (::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return setError(error, QStringLiteral("cannot replace %1: %2").arg(target, lastSystemError()));
    // The temporary name went away with the rename, so the destructor has nothing left to delete.
    temp.setAutoRemove(false);
    if (!FileSteps::syncFolder(info.absolutePath()))
        return setError(error, QStringLiteral("cannot sync %1: %2").arg(info.absolutePath(), lastSystemError()));
    return true;
}

} // namespace

bool InstallCopy::copyFile(const QString &source, const QString &target, mode_t mode, QString *error)
{
    // isFile() follows links, so a link to a regular file is accepted and its content copied.
    if (!QFileInfo(source).isFile())
        return setError(error, QStringLiteral("not a file: %1").arg(source));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return setError(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    return replaceWith(target, mode, error, [&](QTemporaryFile &out) {
        QByteArray buffer;
        for (;;) {
            // Reads at most 1 MiB at a time to bound memory: a 2.5 MiB file takes three reads, and
            // a fourth, empty one ends the loop.
            buffer = in.read(1 << 20);
            if (buffer.isEmpty())
                break;
            if (out.write(buffer) != buffer.size())
                return setError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
        }
        // An empty read means either the end or a read error. Without this check a source that
        // fails halfway would be installed cut short.
        if (in.error() != QFileDevice::NoError || !in.atEnd())
            return setError(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
        return true;
    });
}

bool InstallCopy::existsNoFollow(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool InstallCopy::removeTree(const QString &path)
{
    const QFileInfo info(path);
    // isSymLink() is asked first because exists() is false for a dangling link, which would
    // otherwise pass for nothing there.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path);
    if (!info.exists())
        return true;
    // Qt removes links found inside as links, without entering them.
    return QDir(path).removeRecursively();
}

bool InstallCopy::replaceFolder(const QString &source, const QString &target, QString *error)
{
    const QFileInfo top(source);
    if (!top.isDir())
        return setError(error, QStringLiteral("not a folder: %1").arg(source));
    // Built under the install's staging name and swapped in: the next start clears what a
    // power cut leaves (InstallRecovery).
    const QString fresh = ThemeArchive::makeStaging(target);
    if (fresh.isEmpty())
        return setError(error, QStringLiteral("cannot prepare a folder beside %1").arg(target));
    const QDir base(source);
    // Linked folders are not entered, so skipping a link below also leaves out everything behind
    // it.
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        // With source /key/app, the entry /key/app/img/a.png lands in img/a.png below the staging
        // folder.
        const QString to = fresh + QLatin1Char('/') + base.relativeFilePath(info.filePath());
        if (info.isDir()) {
            if (!QDir().mkpath(to)) {
                removeTree(fresh);
                return setError(error, QStringLiteral("cannot create %1").arg(to));
            }
        } else if (info.isFile()) {
            // A failed mkpath() shows up in copyFile(), which cannot create its temporary file
            // without the folder.
            QDir().mkpath(QFileInfo(to).absolutePath());
            // Only the execute bit carries over: a 0700 program of the running user becomes 0755,
            // a 0600 file 0644.
            const mode_t mode = info.isExecutable() ? kProgramMode : kDataMode;
            if (!copyFile(info.filePath(), to, mode, error)) {
                removeTree(fresh);
                return false;
            }
        }
    }
    if (!ThemeArchive::swapIn(fresh, target)) {
        // The reason is taken before removeTree(), whose own system calls may change errno.
        const QString why = lastSystemError();
        removeTree(fresh);
        return setError(error, QStringLiteral("cannot install %1: %2").arg(target, why));
    }
    return true;
}

bool InstallCopy::checkMove(const QString &stagingDir, const QString &targetDir, QString *error)
{
    QStringList files;
    QStringList dirs;
    return planMove(stagingDir, targetDir, &files, &dirs, error);
}

// Creates the missing folders first, then renames the files one by one. A step that fails midway
// leaves the earlier ones in place, and the staging folders stay behind without the moved files.
bool InstallCopy::moveInto(const QString &stagingDir, const QString &targetDir, QString *error)
{
    QStringList files;
    QStringList dirs;
    if (!planMove(stagingDir, targetDir, &files, &dirs, error))
        return false;
    for (const QString &dir : qAsConst(dirs)) {
        const QString at = targetDir + QLatin1Char('/') + dir;
        if (isRealDir(at))
            continue;
        FileSteps::changed();
        if (::mkdir(QFile::encodeName(at).constData(), 0755) != 0 || !FileSteps::syncFolderOf(at))
            return setError(error, QStringLiteral("cannot create %1: %2").arg(at, lastSystemError()));
    }
    // Each rename reaches the disk (both folders synced) before the next one.
    for (const QString &file : qAsConst(files)) {
        const QString from = stagingDir + QLatin1Char('/') + file;
        const QString at = targetDir + QLatin1Char('/') + file;
        if (!FileSteps::rename(from, at))
            return setError(error, QStringLiteral("cannot install %1: %2").arg(at, lastSystemError()));
    }
    return true;
}

bool InstallCopy::planMove(const QString &stagingDir, const QString &targetDir, QStringList *filesOut,
                           QStringList *dirsOut, QString *error)
{
    QStringList &files = *filesOut;
    QStringList &dirs = *dirsOut;
    if (!isRealDir(targetDir))
        return setError(error, QStringLiteral("not a folder: %1").arg(targetDir));
    const QDir staging(stagingDir);
    // QDir::System also lists sockets, pipes and dangling links, so they are refused below instead
    // of being passed over.
    QDirIterator it(stagingDir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = staging.relativeFilePath(info.filePath());
        if (info.isSymLink() || (!info.isDir() && !info.isFile()))
            return setError(error, QStringLiteral("unexpected entry in staging: %1").arg(relative));
        (info.isDir() ? dirs : files) << relative;
    }
    // Sorting puts a parent before its children ("img" before "img/icons"), which moveInto() needs
    // because mkdir() makes one level at a time.
    dirs.sort();
    files.sort();

    // Every check first: a refused move leaves the target as it was.
    for (const QString &dir : qAsConst(dirs)) {
        const QString at = targetDir + QLatin1Char('/') + dir;
        if (existsNoFollow(at) && !isRealDir(at))
            return setError(error, QStringLiteral("%1 is in the way of a folder").arg(at));
    }
    for (const QString &file : qAsConst(files)) {
        const QString at = targetDir + QLatin1Char('/') + file;
        // A file or link already at the path passes, since the rename replaces that entry itself.
        if (isRealDir(at))
            return setError(error, QStringLiteral("%1 is a folder").arg(at));
        // path() gives "." for a file at the top and "img" for img/a.png; the latter must be among
        // the folders found.
        const QString parent = QFileInfo(file).path();
        if (parent != QLatin1String(".") && !dirs.contains(parent))
            return setError(error, QStringLiteral("unexpected layout in staging: %1").arg(file));
    }

    return true;
}

bool InstallCopy::copyToKey(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (info.isSymLink() || !info.isFile())
        return false;
    // QSaveFile writes through a link at its path: a link on the key in the target's place
    // (it could point anywhere on the panel) goes first, the copy then takes its name.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return false;
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk before the end is a failed read; without this test the loop could go on
        // forever.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // The copy gets its name only here; on the earlier returns the target keeps its old content.
    return out.commit();
}
