#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// The file steps of the installs from a service key. Nothing is ever half-installed: a file
// is written to a temporary name in its own folder, flushed, given its mode and renamed over
// the installed one (a link at the path is replaced, never followed), so a failed copy
// leaves the old file as it was.
class InstallCopy
{
public:
    static constexpr mode_t kProgramMode = 0755; // programs the launcher runs
    static constexpr mode_t kSecretMode = 0600;  // files holding credentials
    static constexpr mode_t kDataMode = 0644;

    // Copies a regular file over target as described above. error gets the reason.
    static bool copyFile(const QString &source, const QString &target, mode_t mode, QString *error);

    // A regular file copied onto a service key by temporary file and rename (no mode kept:
    // key file systems hold none); a full or pulled key leaves no half file under the name.
    static bool copyToKey(const QString &source, const QString &target);

    // Replaces the folder target with a copy of source (folders and regular files; links
    // are left out; files keep an execute bit as 0755, others get 0644). The copy is made in
    // a staging folder next to target first and swapped in whole (ThemeArchive::swapIn); the
    // old target goes only once the new one is in place.
    static bool replaceFolder(const QString &source, const QString &target, QString *error);

    // Moves every file below stagingDir to the same relative path below targetDir, replacing
    // files there. Everything is checked before the first move (no folder on the way may be
    // a link or a file, no file may land on a folder), so a refused move changes nothing.
    static bool moveInto(const QString &stagingDir, const QString &targetDir, QString *error);
    // The checks of moveInto alone: true when the move would not be refused.
    static bool checkMove(const QString &stagingDir, const QString &targetDir, QString *error);

    // Removes a file or a whole folder without following links. True when nothing is left.
    static bool removeTree(const QString &path);

    // Something is at path, a link included (whether or not it points anywhere).
    static bool existsNoFollow(const QString &path);

private:
    static bool planMove(const QString &stagingDir, const QString &targetDir, QStringList *files,
                         QStringList *dirs, QString *error);
};
