#pragma once

#include <QString>
#include <QStringList>

// The machine's advert videos: a new set from a service key in place of the old one (the
// settings form and the update forms), and single videos added to the set (remote installs).
//
// A new set is built in a staging folder beside the machine's "Video" folder, one video per
// step, and takes the folder's place in one swap only once every video and the playlist
// "video.csv" are in it. So the machine always holds a whole set, the old or the new: a copy
// that fails, or that is given up halfway (its form closed, the key pulled, a power cut),
// leaves the old set as it was, and a source with nothing to copy never touches it.
//
// A video keeps its file name with every blank made "_", and that name is its playlist line.
// Links and names holding control characters are left out (a name is one line of the
// playlist). Steps run on any one thread at a time; the object is not shared between threads
// while a step runs.
class VideoCopy
{
public:
    enum class Step { Copied, Skipped, Failed };

    static QString targetName(const QString &sourcePath);
    static bool acceptable(const QString &sourcePath);
    static QString playlistPath(const QString &videoFolder);

    explicit VideoCopy(const QString &videoFolder);
    // A copy that did not finish is given up: its staging folder goes, the old set stays.
    ~VideoCopy();
    VideoCopy(const VideoCopy &) = delete;
    VideoCopy &operator=(const VideoCopy &) = delete;

    // Prepares the new set of `sources`. False, with nothing changed and errorString() set,
    // when there is nothing to copy, the disk has no room for the new set beside the old one,
    // or no staging folder can be made.
    bool start(const QStringList &sources);
    bool isActive() const { return !m_staging.isEmpty(); }
    int index() const { return m_index; }
    int count() const { return m_sources.size(); }
    bool atEnd() const { return m_index >= m_sources.size(); }
    QString currentSource() const { return m_sources.value(m_index); }

    // Copies the video at index() into the new set and moves on to the next. Skipped: a link
    // or a name that cannot be a playlist line, left out of the set. Failed: the video is gone
    // or could not be read or written; the copy is given up and the old set stays.
    Step copyNext();
    // Writes the playlist and puts the new set in the place of the old one. False (the copy
    // given up, the old set kept) when no video was copied or the swap failed.
    bool finish();
    void abandon();
    QString errorString() const { return m_error; }

    // One video added to the machine's set under `name` (a plain file name), replacing a
    // video of that name by temporary file and rename. The playlist is the caller's.
    static bool addOne(const QString &sourcePath, const QString &videoFolder, const QString &name, QString *error);

    // What an interrupted copy left beside the video folder: a set put aside during a swap
    // comes back when the folder itself is missing (else it goes), staging folders go. One
    // line per repair.
    static QStringList recover(const QString &videoFolder);

private:
    bool fail(const QString &why);

    QString m_folder;
    QString m_staging;
    QStringList m_sources;
    QStringList m_names; // playlist lines, in copy order
    int m_index = 0;
    QString m_error;
};
