#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The three theme folders of the launcher and the set of sub-folders a complete theme holds.
struct ThemeFolders
{
    QString temp;   // "/home/pc/ZELVO/QMZ_Temp": the last unpacked archive
    QString backup; // "/home/pc/ZELVO/QMZ_BackUP": the live set before the last install
    QString live;   // "/home/pc/ZELVO/QMZ": what the front end reads
    QStringList required;
    // A flat set (no folders): files of the set's root that must be there, not empty, names
    // compared without case. When given, they replace the folder test.
    QStringList requiredFiles;

    // Config, Image and Schedule, under the locations root.
    static ThemeFolders standard();
    // The JQV7108 panels' themes also need ImageAl and ImageLatte.
    static ThemeFolders withMilkImages();
};

// The theme-archive operations that the exchange bridge, the crash-loop repair and the update
// forms share: the completeness check of an unpacked set, the back-up of the live set and
// the install of the unpacked set over it. Listings are the toolkit's default: every entry
// but hidden ones, plus "." and "..", in name order ignoring case (counts and copies leave
// "." and ".." out); the copies carry two levels (the files of the set's root and of its sub-folders).
//
// Installs never leave a half-copied folder behind: the new folder is built beside the old
// one on the same file system and takes its place by rename; when anything fails the old
// folder stays as it was.
namespace ThemeArchive {

// The folder's listing as described above (empty when the folder does not exist).
QStringList listing(const QString &folder);

// True when the extraction folder holds every required sub-folder, each with at least one
// real entry (hidden ones, "." and ".." do not count) and "Config" with at least five.
bool checkQMZ(const ThemeFolders &folders);

// The one naming scheme of every install of a folder or file `target` ("<parent>/<name>"):
// - "<parent>/.<name>.new-" and six characters: the new version being built. Never in use
//   by anything; the next start removes it (InstallRecovery).
// - "<parent>/.<name>.old": the previous version set aside. While the target is missing it
//   is the one to put back; once the target is in place it is kept only until the install
//   is through. The next start puts it back or removes it accordingly.
// - "<parent>/.<name>." and six characters: a temporary copy of a file (InstallCopy, the
//   owned-file writer), removed by the next start.
QString stagingPrefix(const QString &target);
QString setAsidePath(const QString &target);

// What becomes of the folder that a swap replaces.
enum class OldSet {
    Drop,    // removed once the new one is in place
    SetAside // kept at setAsidePath() until dropSetAside() or restoreSetAside()
};

// A fresh staging folder for target (see stagingPrefix), on the disk; empty on failure.
QString makeStaging(const QString &target);
// Puts `staging` in the place of `target` in one step where the file system can exchange
// two folders, else by two renames with the old set at setAsidePath() in between; a power
// cut leaves the old or the new set under the target's name once the next start has run.
// False when nothing was changed.
bool swapIn(const QString &staging, const QString &target, OldSet old = OldSet::Drop);
// Puts the set-aside folder back in the target's place (true when there was none).
bool restoreSetAside(const QString &target);
void dropSetAside(const QString &target);

// Replaces the back-up folder by a copy of the live set. A back-up that holds a file is
// replaced only by a complete live set (by checkQMZ's rule); otherwise it stays as it is.
// With no back-up an empty live set gives an empty one. False when the copy could not be
// made; the previous back-up then stays.
bool backUpQMZ(const ThemeFolders &folders, OldSet old = OldSet::Drop);

enum class EmptyFiles {
    Copy, // the launcher's own install copies every file
    Skip  // the update forms leave empty files out
};

struct CopyResult
{
    bool installed = false; // the live folder now holds the unpacked set
    int copied = 0;
    int emptySkipped = 0;
    bool ok() const { return installed && emptySkipped == 0; }
};

// Replaces the live set by the unpacked one, when the unpacked set is complete.
CopyResult copyFileQMZ(const ThemeFolders &folders, EmptyFiles emptyFiles);
// The same; beforeSwap runs with the complete new live folder just before it goes live
// (false stops the install).
CopyResult copyFileQMZ(const ThemeFolders &folders, EmptyFiles emptyFiles,
                       const std::function<bool(const QString &newLive)> &beforeSwap);

// The forms' variants for callers that build a form only to run one operation: the
// operation, then the form's own closing step.
void backUpQMZExt(const ThemeFolders &folders, const std::function<void()> &closeMe);
void copyFileQMZExt(const ThemeFolders &folders, const std::function<void()> &closeMe);

// Records the installed theme as the third field of the identity file's first line
// ("code;version;theme"); the following lines stay as they are.
bool upDateInfoQMZ(const QString &identityFile, const QString &themeCode = QStringLiteral("JQV7105"));
QString identityFile();

} // namespace ThemeArchive
