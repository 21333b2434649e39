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
// Two videos of a set whose names meet that way ("a b.mp4" and "a_b.mp4") are both kept: a
// video whose own name needs no change keeps it, the other gets the first free name with "_2",
// "_3", ... before its extension ("a_b_2.mp4"). Links and names holding control characters are
// left out (a name is one line of the playlist). Steps run on any one thread at a time; the object is not shared between threads
// while a step runs.
class VideoCopy
{
public:
    enum class Step { Copied, Skipped, Failed };

    // The name of one video with its blanks made "_".
    static QString targetName(const QString &sourcePath);
    // The names of a set of videos in the machine's folder, one per source, all distinct; empty
    // for a source that is left out (a link, a name holding control characters).
    static QStringList targetNames(const QStringList &sourcePaths);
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
    // The name the video at index() gets in the machine's folder.
    QString currentName() const { return m_targets.value(m_index); }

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
    QStringList m_targets; // the name of each source in the new set
    QStringList m_names; // playlist lines, in copy order
    int m_index = 0;
    QString m_error;
};
