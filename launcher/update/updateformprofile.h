#pragma once

#include "themearchiveprofile.h"

#include <QSize>
#include <QString>
#include <QStringList>

// What differs between the update forms of the application codes (JQV7104, JQV7113, JQV7105,
// JQV7108, JQV7102, JQV7114): one table per form, chosen once by the form; the engine that
// runs the key scan, the lists, the clock, the video copy, the log export and the installs
// reads it and has no test on the form's kind.
struct UpdateFormProfile
{
    QString formName;        // object name and log name, "UpdateJQV7104"
    QString applicationCode; // "JQV7104": the programs and update packages it accepts
    QSize size;              // the form in screen pixels
    QSize viewSize;          // the view that shows it (empty: the form's size)
    int viewRotation = 0;    // degrees the view turns the form (a portrait form on a landscape panel)
    QString keyMount;        // folder under which each key appears as a folder, "/media/pc"
    bool keyIsMount = false; // the key is mounted on keyMount itself ("/media")
    int closeCode = 10;      // signal code of the close button
    int handOverCode = 51;   // signal code of the hand-over to the remote form (0: none)
    bool privilegedWithSudo = true; // PC panels run privileged commands through "sudo"
    bool writesLog = true;   // the form logs to the launcher log

    // Key scan.
    QStringList themeEndings;    // compared with case: {".vzk", ".VZK"}
    QString programPrefix;       // lower case: "jqv7104"
    QString programStart;        // when set: the name starts with it ("JQV7102")
    bool programStartAnyCase = false;
    QString programContains;     // when set: the name contains it, with case after programStart
                                 // ("ARM"), any case after programPrefix ("arm")
    bool programByModeBit = false; // an executable bit is enough (no check of the content)
    bool offersPackages = true;  // "jqvupdate" archives count as programs
    bool packagesForArm = false; // the package name must contain "arm" (any case), not lack it
    QStringList firmwareEndings; // lower case: {".mhx", ".srec"}
    bool readsBluetoothFolder = false; // the key's "bt" folder offers Bluetooth names
    QStringList videoPatterns;   // matched without case

    // The clock: "sudo date -s" with date and time (SudoDateSet), one "date -s" with
    // "YYYY-MM-DD hh:mm:00" (DateSetMinute: the seconds are not set), or two "date -s" calls
    // without sudo, "YYYYMMDD" then "hh:mm:ss" (DateSetDigits).
    enum class ClockCommand { SudoDateSet, DateSetMinute, DateSetDigits };
    ClockCommand clockCommand = ClockCommand::SudoDateSet;

    // Rows and buttons that exist on the form.
    bool hasWaterLogs = false;   // sanitising and washing log export
    bool hasClearUsb = false;    // CLEAR USB in the restart popup
    bool logExportCopiesSystemFiles = true; // grub and sysctl.conf next to the system log
    bool logExportCopiesAlarms = false; // remote management's alarm folder next to the export
    bool handOverHidesForm = false; // the hand-over to the remote form hides the form
    bool failedExportRescans = false; // a failed theme export lets the next scan run in full
    // A done theme export scans the key again (the rows are set anew); without it the export
    // only lets the next theme Update press install the first archive at once.
    bool exportRescans = true;
    // A list button greys every row's Update button until a row is tapped (the forms whose
    // Update buttons act on a pick); elsewhere the first press of an Update button installs.
    bool listGreysUpdate = true;
    bool touchTestHoldsButton = true; // the touch-test button is disabled while the test runs
    // The theme export goes only onto a key the mount table shows mounted on keyMount (the
    // key folder of a key mounted there is on the panel's own disk otherwise).
    bool exportNeedsMountedKey = false;

    ThemeArchiveProfile theme;

    // The video folder and its playlist.
    QString videoFoundText = QStringLiteral("Video found"); // "%1": the number of videos
    QString videoNoneText = QStringLiteral("No Video found");
    QString videoFolder;         // "/home/pc/ZELVO/Video" under the locations root
    bool videoProgressShowsName = false; // the progress line names the video being copied

    static UpdateFormProfile jqv7104();
    static UpdateFormProfile jqv7113();
    static UpdateFormProfile jqv7105();
    static UpdateFormProfile jqv7102();
    static UpdateFormProfile jqv7114();
    static UpdateFormProfile jqv7108();
};
