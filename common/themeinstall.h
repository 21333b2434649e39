#pragma once

#include "keyjobreport.h"
#include "themearchiveprofile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Installing a theme archive and exporting the live theme, for every user of the theme
// operations (update forms, remote installer, settings form), in process: the password never
// reaches a command line, a log or the screen.
//
// Install: the archive's entries are checked, it is extracted into a fresh staging folder,
// the set is checked (required folders, "Config" size and, where the profile says so, no
// empty file at any place), the back-up is refreshed, the staging folder becomes the
// extraction folder and the live set is swapped. When any step fails the live set and the
// back-up are as they were before, byte for byte, and the extraction folder keeps the last
// set that did install.
//
// Export: the live folders are packed with password and comment in a fresh temporary folder,
// the archive is read back whole with the password, then written onto the key by temporary
// file and rename; any failing step gives its error text instead of the success text.
class ThemeInstall
{
public:
    enum class Result {
        Installed,
        Unreadable,  // not an archive, damaged, unsafe entry, wrong password, disk full
        Incomplete,  // required folders missing, "Config" too small, an empty file
        NotSwapped,  // back-up or live swap failed; both restored
    };

    static Result install(const ThemeArchiveProfile &profile, const QString &archivePath,
                          const QByteArray &password, const KeyJobReport &report);

    // True when the archive is on the key; status texts through report.
    static bool exportTo(const ThemeArchiveProfile &profile, const QString &keyRoot,
                         const QByteArray &password, const KeyJobReport &report);

    // An empty regular file within the two levels the theme copies carry.
    static bool hasEmptyFile(const QString &setFolder);

    // The install of a set unpacked and checked in `staging` (made by
    // ThemeArchive::makeStaging for folders.temp), for every theme install: the back-up is
    // refreshed (never by an incomplete set), the staging folder becomes the extraction
    // folder and the live set is replaced from it, each folder in one step. The previous
    // back-up and extraction are set aside meanwhile: on failure both go back, the live set
    // stays and false is returned; a power cut leaves every folder old or new and complete
    // after the next start (InstallRecovery).
    struct Steps
    {
        ThemeArchive::EmptyFiles emptyFiles = ThemeArchive::EmptyFiles::Copy;
        std::function<void()> afterBackUp;
        // Runs with the new live folder complete, just before it goes live; false stops.
        std::function<bool(const QString &newLive)> beforeLiveSwap;
    };
    static bool installUnpacked(const ThemeFolders &folders, const QString &staging, const Steps &steps);
    static void removeStaging(const QString &staging);
};
