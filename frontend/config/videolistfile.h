#pragma once

#include <QStringList>

// The plain video list "video.csv" of the video folder: one file name per line, no header.
class VideoListFile
{
public:
    static QString fileName() { return QStringLiteral("video.csv"); }

    // Full paths (folder + name) in file order. A missing or unreadable file gives an empty
    // list. Lines that are not plain names inside the folder (empty, with "/" or "..") are
    // skipped: they could only name the folder itself or something outside it.
    static QStringList read(const QString &videoFolder);
};
