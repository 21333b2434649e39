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
// but hidden ones, plus "." and "..", in name order ignoring case; the copies carry two
// levels (the files of the set's root and of its sub-folders).
//
// Installs never leave a half-copied folder behind: the new folder is built beside the old
// one on the same file system and takes its place by rename; when anything fails the old
// folder stays as it was.
namespace ThemeArchive {

// The folder's listing as described above (empty when the folder does not exist).
QStringList listing(const QString &folder);

// True when the extraction folder holds every required sub-folder, "Config" with more than
// six entries ("." and ".." included).
bool checkQMZ(const ThemeFolders &folders);

// Replaces the back-up folder by a copy of the live set. A live set without any file never
// replaces a back-up that holds one (the back-up stays; with no back-up an empty one is
// made). False when the copy could not be made; the previous back-up then stays.
bool backUpQMZ(const ThemeFolders &folders);

// Where an install builds the new folder of `target` ("<parent>/.<name>.new-" and six
// characters) and where a file system that cannot exchange two folders sets the old one
// aside during the swap ("<parent>/.<name>.old"). The next start clears what a power cut
// left there (InstallRecovery).
QString stagingPrefix(const QString &target);
QString setAsidePath(const QString &target);
// A fresh staging folder for target (empty when none can be made), and the swap that puts a
// complete staging folder in target's place (the old folder goes only once the new one is in;
// false: the old one is still there). Other folders that are replaced whole use them too.
QString makeStagingFolder(const QString &target);
bool swapFolderIn(const QString &staging, const QString &target);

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

// The forms' variants for callers that build a form only to run one operation: the
// operation, then the form's own closing step.
void backUpQMZExt(const ThemeFolders &folders, const std::function<void()> &closeMe);
void copyFileQMZExt(const ThemeFolders &folders, const std::function<void()> &closeMe);

// Records the installed theme as the third field of the identity file's first line
// ("code;version;theme"); the following lines stay as they are.
bool upDateInfoQMZ(const QString &identityFile, const QString &themeCode = QStringLiteral("JQV7105"));
QString identityFile();

} // namespace ThemeArchive
