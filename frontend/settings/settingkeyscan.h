#pragma once

#include <QString>
#include <QStringList>

// What the technician's USB keys offer the settings form: the theme archives in the root of
// every key folder under the mount folder, and the advert videos of the last key folder's
// "Video" folder. Listings are the theme operations' own (every entry but hidden ones, name
// order ignoring case). Links and names holding control characters are left out: a link on a
// key can point anywhere on the panel, and a name is one line of a list or of the playlist.
struct SettingKeyOffer
{
    bool keyFound = false;  // at least one folder under the mount folder
    QString keyDir;         // the last key folder in listing order: videos and the export
    QStringList archives;   // full paths, in scan order (every key)
    QStringList videos;     // full paths, in name order ignoring case (the last key only)
    bool videoFolderFound = false;
};

class SettingKeyScan
{
public:
    // mountFolder is the machine path under the locations root ("/media/pc" in production).
    static SettingKeyOffer scan(const QString &mountFolder);

    // ".qmz" or ".QMZ", compared with case: "theme.Qmz" is no archive.
    static bool isArchiveName(const QString &name);
    // "*.avi", "*.mpeg", "*.wmv", "*.mp4" without regard to case.
    static bool isVideoName(const QString &name);
    // Neither a link nor a name with a control character.
    static bool safeEntry(const QString &path);
};
