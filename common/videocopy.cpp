/*
 * Replaces a folder of videos with a new set, one file per call, and adds single files to an
 * existing set. start() clears leftovers, checks the room and fixes all target names; copyNext()
 * then runs until atEnd(), and finish() writes the playlist and swaps the folders. A non-empty
 * m_staging is the one mark of a copy under way: the steps test it, and abandon() deletes that
 * folder and clears it. Errors of these steps go through fail(), which also abandons, so a failed
 * copy has to begin again at start().
 */
#include "videocopy.h"

#include "atomicfile.h"
#include "filesteps.h"
#include "installcopy.h"
#include "themearchive.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QVector>
#include <QStorageInfo>

namespace {
Q_LOGGING_CATEGORY(lcVideoCopy, "vm.videocopy", QtWarningMsg)

const QString kRecovery = QStringLiteral("RECOVERY ");

// Other_Control covers U+0000 to U+001F and U+007F to U+009F, so a line feed in a name cannot
// split its playlist line in two.
bool holdsControl(const QString &name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// A link or a name that cannot be a playlist line is no video of the set; a video that has
// gone since the scan (the key pulled) is not left out: its copy fails.
bool leftOut(const QFileInfo &info)
{
    // isSymLink() comes first because exists() and isFile() follow the link: a link to a good
    // video would pass both. A folder is left out by the last test.
    return info.isSymLink() || holdsControl(info.fileName()) || (info.exists() && !info.isFile());
}
} // namespace

QString VideoCopy::targetName(const QString &sourcePath)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) takes the whole string; a path ending in a
    // slash gives an empty name.
    QString name = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('/')) + 1);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

QStringList VideoCopy::targetNames(const QStringList &sourcePaths)
{
    QStringList names;
    // The playlist's own name is taken from the start: a source called "video.csv" becomes
    // "video_2.csv" and the playlist cannot overwrite it.
    QSet<QString> taken{QStringLiteral("video.csv")};
    // Names that need no change are kept first, so a video never loses its own name to
    // another one's blanks.
    QVector<bool> kept;
    for (const QString &source : sourcePaths) {
        const QString own = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
        const QString name = targetName(source);
        // An empty name after this loop can mean "left out" or "still to be named"; kept tells the
        // second loop which.
        kept << !leftOut(QFileInfo(source));
        const bool keepsOwn = kept.last() && name == own && !taken.contains(name);
        if (keepsOwn)
            taken.insert(name);
        names << (keepsOwn ? name : QString());
    }
    for (int i = 0; i < names.size(); ++i) {
        if (!kept.at(i) || !names.at(i).isEmpty())
            continue;
        const QString name = targetName(sourcePaths.at(i));
        // A dot in first place starts no extension: ".mp4" is all stem and its second copy is
        // ".mp4_2", while "a.b.mp4" splits into "a.b" and ".mp4".
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString extension = dot > 0 ? name.mid(dot) : QString();
        QString free = name;
        for (int n = 2; taken.contains(free); ++n)
            free = stem + QLatin1Char('_') + QString::number(n) + extension;
        // Taken at once, so later sources see it: "x/a b.mp4", "x/a_b.mp4" and "y/a b.mp4" become
        // "a_b_2.mp4", "a_b.mp4" and "a_b_3.mp4".
        taken.insert(free);
        names[i] = free;
    }
    return names;
}

// Stricter than leftOut(): a file that does not exist is refused here, since isFile() is false for
// it.
bool VideoCopy::acceptable(const QString &sourcePath)
{
    const QFileInfo info(sourcePath);
    return !info.isSymLink() && info.isFile() && !holdsControl(info.fileName());
}

QString VideoCopy::playlistPath(const QString &videoFolder)
{
    return videoFolder + QStringLiteral("/video.csv");
}

VideoCopy::VideoCopy(const QString &videoFolder)
    : m_folder(QDir::cleanPath(videoFolder))
{
}

VideoCopy::~VideoCopy()
{
    abandon();
}

// The text stays in m_error after abandon(), which does not touch it. Always returns false, so a
// caller can return the call itself.
bool VideoCopy::fail(const QString &why)
{
    m_error = why;
    qCWarning(lcVideoCopy).noquote() << why;
    abandon();
    return false;
}

bool VideoCopy::start(const QStringList &sources)
{
    // A copy still under way on this object is given up first; otherwise its staging path would be
    // overwritten and the folder left behind.
    abandon();
    m_error.clear();
    m_sources.clear();
    m_targets.clear();
    m_names.clear();
    m_index = 0;
    // Nothing to copy is no reason to touch the machine's videos.
    if (sources.isEmpty())
        return fail(QStringLiteral("no video to copy"));
    // A copy given up by a process that was stopped leaves its staging folder: it goes now.
    recover(m_folder);
    // Every source counts, even one that copyNext() will skip; a link counts with its target's
    // size, a missing file with 0.
    qint64 needed = 0;
    for (const QString &source : sources)
        needed += QFileInfo(source).size();
    // The parent is made first so that there is an existing path whose disk can be asked; the
    // staging folder goes there too.
    const QString parent = QFileInfo(m_folder).absolutePath();
    QDir().mkpath(parent);
    const QStorageInfo disk(parent);
    // The old set stays until the new one is complete: both must fit.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed)
        return fail(QStringLiteral("no room for the new videos (%1 bytes needed, %2 free)")
                        .arg(needed)
                        .arg(disk.bytesAvailable()));
    // Has to come after recover(), which removes the staging folders it finds for this video
    // folder and would take the new one with them.
    m_staging = ThemeArchive::makeStaging(m_folder);
    if (m_staging.isEmpty())
        return fail(QStringLiteral("cannot make a folder beside %1").arg(m_folder));
    m_sources = sources;
    m_targets = targetNames(sources);
    return true;
}

VideoCopy::Step VideoCopy::copyNext()
{
    // A call past the end gives Failed without going through fail(): the staging folder stays and
    // finish() can still be called.
    if (!isActive() || atEnd())
        return Step::Failed;
    const QString source = m_sources.at(m_index);
    const QString name = m_targets.at(m_index);
    // Moves on before the outcome is known, so a skipped video is not tried again.
    ++m_index;
    // A video that has gone since the scan (the key pulled) fails the copy like one that
    // cannot be read.
    if (leftOut(QFileInfo(source)) || name.isEmpty())
        return Step::Skipped;
    QString error;
    if (!InstallCopy::copyFile(source, m_staging + QLatin1Char('/') + name, InstallCopy::kDataMode, &error)) {
        fail(error);
        return Step::Failed;
    }
    // Only copied videos get a playlist line; skipped ones leave no gap.
    m_names << name;
    return Step::Copied;
}

bool VideoCopy::finish()
{
    // No new error text here: errorString() still tells why an earlier step gave the copy up.
    if (!isActive())
        return false;
    // Reached when every source was skipped, for instance a set of links only: an empty set must
    // not replace the old one.
    if (m_names.isEmpty())
        return fail(QStringLiteral("no video copied"));
    QByteArray playlist;
    for (const QString &name : qAsConst(m_names))
        playlist += name.toUtf8() + '\n';
    if (!AtomicFile::write(playlistPath(m_staging), playlist))
        return fail(QStringLiteral("cannot write the playlist"));
    // Runs after the last file is written, so the names in the folder reach the disk before the
    // swap makes it live.
    if (!FileSteps::syncFolder(m_staging))
        return fail(QStringLiteral("cannot sync %1").arg(m_staging));
    if (!ThemeArchive::swapIn(m_staging, m_folder))
        return fail(QStringLiteral("cannot put the new videos in place of %1").arg(m_folder));
    // With the path still set, isActive() would stay true and the destructor would call
    // removeTree() on it.
    m_staging.clear();
    return true;
}

void VideoCopy::abandon()
{
    if (m_staging.isEmpty())
        return;
    FileSteps::changed();
    InstallCopy::removeTree(m_staging);
    FileSteps::syncFolderOf(m_staging);
    m_staging.clear();
}

bool VideoCopy::addOne(const QString &sourcePath, const QString &videoFolder, const QString &name, QString *error)
{
    // The name is joined to the folder as it stands, so a slash or ".." would lead out of it.
    // Blanks are not replaced here.
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
                       && name != QLatin1String("..") && !holdsControl(name);
    if (!plain || !acceptable(sourcePath)) {
        if (error)
            *error = QStringLiteral("not a video file: %1").arg(name);
        return false;
    }
    if (!QDir().mkpath(videoFolder)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(videoFolder);
        return false;
    }
    return InstallCopy::copyFile(sourcePath, videoFolder + QLatin1Char('/') + name, InstallCopy::kDataMode, error);
}

// Must not run while a copy into the same folder is under way: staging folders go by name alone,
// in use or not.
QStringList VideoCopy::recover(const QString &videoFolder)
{
    QStringList lines;
    const QString folder = QDir::cleanPath(videoFolder);
    const QString aside = ThemeArchive::setAsidePath(folder);
    if (InstallCopy::existsNoFollow(aside)) {
        // No live folder means the swap stopped halfway and the set aside is the only whole one;
        // with a live folder it is a leftover.
        if (!InstallCopy::existsNoFollow(folder)) {
            if (FileSteps::rename(aside, folder))
                lines << kRecovery + QStringLiteral("restored ") + folder;
        } else {
            FileSteps::changed();
            if (InstallCopy::removeTree(aside))
                lines << kRecovery + QStringLiteral("removed ") + aside;
            FileSteps::syncFolderOf(aside);
        }
    }
    const QFileInfo prefix(ThemeArchive::stagingPrefix(folder));
    // Hidden and System make the list include dot names and broken links, which would otherwise
    // stay behind.
    const QStringList staged = QDir(prefix.absolutePath())
                                   .entryList({prefix.fileName() + QLatin1Char('*')},
                                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : staged) {
        const QString path = prefix.absolutePath() + QLatin1Char('/') + name;
        FileSteps::changed();
        if (InstallCopy::removeTree(path))
            lines << kRecovery + QStringLiteral("removed ") + path;
        FileSteps::syncFolderOf(path);
    }
    return lines;
}
