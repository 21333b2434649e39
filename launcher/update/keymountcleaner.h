#pragma once

#include <QString>
#include <QStringList>

// CLEAR USB: unmounts every key under the key mount folder and removes the folders that stay
// behind when a key was pulled without being unmounted. A folder is removed only when the
// mount table shows nothing mounted at or below it after the unmount; the removal never
// follows a link and never leaves the folder's own file system, so the files of a key that
// is still mounted (unmount refused or busy) are never touched.
class KeyMountCleaner
{
public:
    struct Outcome
    {
        QStringList unmounted; // umount asked for (every folder)
        QStringList removed;   // stale folders removed whole
        QStringList kept;      // still mounted, or not removable
    };

    static Outcome clear(const QString &keyMount);

    // REMOVE USB of the panels whose key is mounted on the mount folder itself, after the
    // unmount has failed: while the mount table shows anything at or below the folder nothing
    // is touched; otherwise only its empty sub-folders go (deepest first, links never
    // followed). Files are never removed, and the folder itself stays for the next key.
    static Outcome clearMountFolder(const QString &mountFolder);

    // Removes a folder with its content without following links or crossing into another
    // file system. True when nothing is left.
    static bool removeOnOneDevice(const QString &folder);
};
