#pragma once

#include <QString>

#include <functional>

// The file-system steps that make installs and owned files survive a power cut: the data of
// a file on disk before it is renamed into place (fsync), the folder that holds a renamed,
// created or removed entry on disk after the change (fsync of the folder), and the swap of
// two folders in one step (renameat2 with RENAME_EXCHANGE).
//
// Every change an install makes to the disk also passes changed(): the point where a power
// cut can fall. Production does nothing there; a test stops its process at the k-th change
// to plant each state an interrupted install can leave behind.
class FileSteps
{
public:
    // fsync of an open file; false when its data may not have reached the disk.
    static bool syncFile(int fd);
    // fsync of a folder (the entries just renamed, created or removed in it).
    static bool syncFolder(const QString &folder);
    static bool syncFolderOf(const QString &path);

    // rename(2) (a link at `to` is replaced, never followed), then the folders of both
    // paths are synced. False only when the rename failed: once made, the change stands (a
    // folder that cannot be synced is logged).
    static bool rename(const QString &from, const QString &to);
    // Exchanges two existing entries of one file system in one step; both folders are synced
    // afterwards as by rename(). False with errno EINVAL or ENOSYS when the file system
    // cannot do it.
    static bool exchange(const QString &a, const QString &b);
    // Gives a regular file (never a link) its mode, then syncs the file: the mode of a
    // program reaches the disk with it, so a power cut never leaves it without its execute
    // bit. False when the path is no regular file or a step failed.
    static bool setMode(const QString &path, unsigned mode);
    // Appends data to a regular file (a link or anything else at the path is refused) in
    // one write and syncs the file: a kill leaves the file with or without the whole of
    // data. The file is created with mode 0644 when missing.
    static bool appendSynced(const QString &path, const QByteArray &data);

    // One more change of an install is about to reach the disk.
    static void changed();

    // Seam for tests: a replacement of fsync(2) (return 0 or -1 with errno set), of the
    // exchange (0 or -1 with errno set) and an observer of changed(). Empty members keep the
    // real behaviour.
    struct Hooks
    {
        std::function<int(int fd)> fsync;
        std::function<int(const QString &a, const QString &b)> exchange;
        std::function<void()> changed;
    };
    static void setHooks(const Hooks &hooks);

private:
    static void syncFoldersAfterChange(const QString &a, const QString &b);
};
