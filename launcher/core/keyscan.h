#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// What a service key offers, read from the folder in which keys appear (`keyMount`). Level 1
// is that folder's own entries (the keys on the PC types, where the desktop mounts each key
// as a folder; the top of the key elsewhere); level 2 is the plain files directly inside a
// level-1 folder, walked on the PC types only. Listings skip hidden and special entries and
// go in name order, case ignored; nothing deeper than level 2 is looked at.
//
// The scans only read: the window fills its lists from the results and acts on taps.
class KeyScan
{
public:
    // Entries of a list widget: the absolute paths behind it and the names it shows.
    struct Listing
    {
        QStringList paths;
        QStringList names;
        void add(const QFileInfo &file);
        bool isEmpty() const { return paths.isEmpty(); }
    };

    // Front-end programs and update packages (`checkUpdate`).
    struct UpdateScan
    {
        Listing programs;       // `listWidget` / `programPaths`
        QString packagePath;    // the last package met
        QString autoPackage;    // machine type 9: the automatic package, installed at once
        bool keyFolderSeen = false;
        bool found = false;     // the menu has something to offer (or a package was seen)
    };
    static UpdateScan scanUpdate(const QString &keyMount, int machineType);

    // Launcher builds (`checkUpdateAuto`): names compared exactly.
    struct LauncherScan
    {
        Listing launchers;      // `listWidget_2` / `launcherPaths`
        bool keyFolderSeen = false;
        bool found() const { return !launchers.isEmpty(); }
    };
    static LauncherScan scanLauncher(const QString &keyMount, int machineType);

    // Remote configurations (`checkCFG`): files ending in ".cfg" in a key folder or directly
    // in `keyMount`.
    struct CfgScan
    {
        Listing configs;        // `listWidget_3` / `cfgPaths`
        bool keyFolderSeen = false;
        bool found() const { return !configs.isEmpty(); }
    };
    static CfgScan scanCfg(const QString &keyMount);

    // The driver installer "XDriver" in a key folder, PC types only; the last match wins.
    // Empty when none.
    static QString findDriver(const QString &keyMount, int machineType);
    // The folder "BIOS" in a key folder (first such entry of each folder, the last folder
    // wins). Empty when none. Found on every type; the window offers it on the PC types.
    static QString findBios(const QString &keyMount);
    // A readable "rotazione.txt" in a key folder; the last one wins.
    static QString findScreenFile(const QString &keyMount);

    // A native program for the panel: whole (ProgramFile), and the MIME type by name and
    // content is an executable and not a script. (The platform's database files shell scripts
    // under executables too.)
    static bool isNativeProgram(const QString &path);
    // The content's type as the check above sees it ("text/x-shellscript", ...).
    static QString contentType(const QString &path);

    // What a change of the key folder means on the PC types.
    struct KeyChange
    {
        enum Kind { Nothing, Inserted, Removed } kind = Nothing;
        QString keyPath; // Inserted: the key folder's absolute path with "/" appended
    };
    static KeyChange keyChange(const QString &keyMount);

    // Every path of a list whose file name equals the tapped entry's text, in list order.
    static QStringList pathsNamed(const QStringList &paths, const QString &name);

    static bool isPcType(int machineType);

private:
    static QFileInfoList level(const QString &folder);
    static QFileInfoList levelFiles(const QString &folder);
};
