#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

struct UpdateFormProfile;

// What a technician's key offers an update form: the files of each kind found in the root of
// every key under the key mount folder, the Bluetooth names of the key's "bt" folder and the
// videos of the last key's "Video" folder. Listings skip hidden entries and links (a link on a
// key can point anywhere on the panel) and go in name order, case ignored; only the key roots
// and their "bt" and "Video" folders are looked into.
struct UpdateKeyOffer
{
    QStringList themeFiles, softwareFiles, firmwareFiles, prmFiles, umsFiles, videoFiles;
    QStringList btNames;
    // Files named like a program of the panel that are not one, each as "name: why".
    QStringList refusedPrograms;
    QString keyRoot;           // the last key folder in listing order: videos and exports
    bool mountFolderFound = false;
    bool videoFolderFound = false; // keyRoot holds "Video"
    bool deleteVideosMark = false; // "Video/deleteVideos.txt" on that key
};

class UpdateKeyScan
{
public:
    static UpdateKeyOffer scan(const UpdateFormProfile &profile);

    // The rules on one file of a key root, each adding to its own list.
    static bool isThemeArchive(const UpdateFormProfile &profile, const QString &name);
    static bool isProgram(const UpdateFormProfile &profile, const QFileInfo &file);
    // A program is recognised by its name and its content: whether the name is one of the
    // panel's programs, and for such a file, why its content is not a program (empty: it is one).
    static bool hasProgramName(const UpdateFormProfile &profile, const QString &name);
    static QString programRefusal(const UpdateFormProfile &profile, const QFileInfo &file);
    static bool isPackage(const QString &name);
    // The update packages of the profile: ARM panels take only packages named for them.
    static bool isPackage(const UpdateFormProfile &profile, const QString &name);
    static bool isFirmware(const UpdateFormProfile &profile, const QString &name);
    static bool isVideo(const UpdateFormProfile &profile, const QString &name);

    // "/home/pc/ZELVO/nameBt.txt": once a name was given, the "bt" folder is not offered.
    static QString nameBtPath();
};
