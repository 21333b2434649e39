#pragma once

#include <QString>

// One step of the video copy of the update forms: a video from the key into the video folder
// under its name with every blank made "_", and that name as one more line of the playlist
// "video.csv". Links and names holding control characters are left out (a name is one line
// of the playlist). The video is written by temporary file and rename; the playlist line is
// appended without following a link.
class VideoCopy
{
public:
    enum class Step { Copied, Skipped, Failed, PlaylistFailed };

    static QString targetName(const QString &sourcePath);
    static bool acceptable(const QString &sourcePath);
    static QString playlistPath(const QString &videoFolder);

    // Creates the video folder when missing. PlaylistFailed: the chain stops.
    static Step copyOne(const QString &sourcePath, const QString &videoFolder);
};
