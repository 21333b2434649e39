/*
 * Unmounts what sits under a key mount folder and deletes the folders left behind; the mount
 * table, not the exit code of umount, decides whether a folder may be touched. clear takes the
 * listed sub-folders one by one through umount, table check and removeOnOneDevice, whose recursion
 * in emptyFolder works on open descriptors and compares device numbers. clearMountFolder serves a
 * folder that is itself the mount point and relies on rmdir alone. Both sort paths into an
 * Outcome, so a failure on one path does not stop the rest.
 */
#include "keymountcleaner.h"

#include "commandrunner.h"
#include "mounttable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcKeyMount, "vm.update.keys")

namespace {

// Empties the open folder dirFd; entries on another device than `device` are left alone.
bool emptyFolder(int dirFd, dev_t device)
{
    // From here the stream owns dirFd and closedir closes it; only the failed branch closes it by
    // hand. Callers hand the descriptor over and must not close it again.
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    bool ok = true;
    while (dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (!std::strcmp(name, ".") || !std::strcmp(name, ".."))
            continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (st.st_dev != device) {
            ok = false; // something else is mounted here: never entered
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW makes the open fail if the entry has been swapped for a link since the
            // fstatat above, so the recursion stays inside the tree.
            const int inner = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0 || !emptyFolder(inner, device)) {
                ok = false;
                continue;
            }
            if (::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) != 0)
                ok = false;
        } else if (::unlinkat(::dirfd(dir), name, 0) != 0) {
            ok = false; // a link goes as a link
        }
    }
    ::closedir(dir);
    return ok;
}

// Removes the empty folders below `folder`, deepest first; rmdir never takes content.
void removeEmptyBelow(const QString &folder, KeyMountCleaner::Outcome &outcome)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // QDir::Dirs also lists links that point to folders, and descending into one would remove
        // empty folders somewhere else.
        if (entry.isSymLink())
            continue;
        const QString path = entry.absoluteFilePath();
        removeEmptyBelow(path, outcome);
        // A folder that still holds a file fails here and is kept, and so are its parents: with
        // a/b/file, b is kept first and then a.
        if (::rmdir(QFile::encodeName(path).constData()) == 0)
            outcome.removed << path;
        else
            outcome.kept << path;
    }
}

} // namespace

KeyMountCleaner::Outcome KeyMountCleaner::clearMountFolder(const QString &mountFolder)
{
    Outcome outcome;
    if (MountTable::mountedAtOrBelow(mountFolder)) {
        qCDebug(lcKeyMount).noquote() << "ancora montata, resta: " << mountFolder;
        outcome.kept << mountFolder;
        return outcome;
    }
    removeEmptyBelow(mountFolder, outcome);
    return outcome;
}

bool KeyMountCleaner::removeOnOneDevice(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat st;
    // A path that is already gone counts as removed; any other lstat error is a failure.
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.constData()) == 0;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !emptyFolder(fd, st.st_dev))
        return false;
    return ::rmdir(path.constData()) == 0;
}

KeyMountCleaner::Outcome KeyMountCleaner::clear(const QString &keyMount)
{
    Outcome outcome;
    const QFileInfoList folders =
        QDir(keyMount).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &folder : folders) {
        const QString path = folder.absoluteFilePath();
        qCDebug(lcKeyMount).noquote() << "Verifico " << path << " - " << folder.fileName();
        if (folder.isSymLink()) {
            outcome.kept << path;
            continue;
        }
        // A mounted key goes out here; exit code 32 (not mounted) also means "busy".
        const CommandResult umount = CommandRunner::instance()->run(QStringLiteral("umount"), {path});
        outcome.unmounted << path;
        // umount takes off only the topmost mount, so a folder mounted twice still shows in the
        // table even after a successful call.
        if (MountTable::mountedAtOrBelow(path)) {
            qCDebug(lcKeyMount).noquote() << "ancora montata, resta: " << path << umount.exitCode;
            outcome.kept << path;
            continue;
        }
        qCDebug(lcKeyMount).noquote() << "Elimino " << path;
        if (removeOnOneDevice(path))
            outcome.removed << path;
        else
            outcome.kept << path;
    }
    return outcome;
}
