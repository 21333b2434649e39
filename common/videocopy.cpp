#include "videocopy.h"

#include "atomicfile.h"
#include "filesteps.h"
#include "installcopy.h"
#include "themearchive.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStorageInfo>

namespace {
Q_LOGGING_CATEGORY(lcVideoCopy, "vm.videocopy", QtWarningMsg)

const QString kRecovery = QStringLiteral("RECOVERY ");

bool holdsControl(const QString &name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}
} // namespace

QString VideoCopy::targetName(const QString &sourcePath)
{
    QString name = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('/')) + 1);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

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

bool VideoCopy::fail(const QString &why)
{
    m_error = why;
    qCWarning(lcVideoCopy).noquote() << why;
    abandon();
    return false;
}

bool VideoCopy::start(const QStringList &sources)
{
    abandon();
    m_error.clear();
    m_sources.clear();
    m_names.clear();
    m_index = 0;
    // Nothing to copy is no reason to touch the machine's videos.
    if (sources.isEmpty())
        return fail(QStringLiteral("no video to copy"));
    // A copy given up by a process that was stopped leaves its staging folder: it goes now.
    recover(m_folder);
    qint64 needed = 0;
    for (const QString &source : sources)
        needed += QFileInfo(source).size();
    const QString parent = QFileInfo(m_folder).absolutePath();
    QDir().mkpath(parent);
    const QStorageInfo disk(parent);
    // The old set stays until the new one is complete: both must fit.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed)
        return fail(QStringLiteral("no room for the new videos (%1 bytes needed, %2 free)")
                        .arg(needed)
                        .arg(disk.bytesAvailable()));
    m_staging = ThemeArchive::makeStaging(m_folder);
    if (m_staging.isEmpty())
        return fail(QStringLiteral("cannot make a folder beside %1").arg(m_folder));
    m_sources = sources;
    return true;
}

VideoCopy::Step VideoCopy::copyNext()
{
    if (!isActive() || atEnd())
        return Step::Failed;
    const QString source = m_sources.at(m_index++);
    // A link or a name that cannot be a playlist line is no video of the set; a video that has
    // gone since the scan (the key pulled) fails the copy like one that cannot be read.
    const QFileInfo info(source);
    if (info.isSymLink() || holdsControl(info.fileName()) || (info.exists() && !info.isFile()))
        return Step::Skipped;
    const QString name = targetName(source);
    QString error;
    if (!InstallCopy::copyFile(source, m_staging + QLatin1Char('/') + name, InstallCopy::kDataMode, &error)) {
        fail(error);
        return Step::Failed;
    }
    if (!m_names.contains(name))
        m_names << name;
    return Step::Copied;
}

bool VideoCopy::finish()
{
    if (!isActive())
        return false;
    if (m_names.isEmpty())
        return fail(QStringLiteral("no video copied"));
    QByteArray playlist;
    for (const QString &name : qAsConst(m_names))
        playlist += name.toUtf8() + '\n';
    if (!AtomicFile::write(playlistPath(m_staging), playlist))
        return fail(QStringLiteral("cannot write the playlist"));
    if (!FileSteps::syncFolder(m_staging))
        return fail(QStringLiteral("cannot sync %1").arg(m_staging));
    if (!ThemeArchive::swapIn(m_staging, m_folder))
        return fail(QStringLiteral("cannot put the new videos in place of %1").arg(m_folder));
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

QStringList VideoCopy::recover(const QString &videoFolder)
{
    QStringList lines;
    const QString folder = QDir::cleanPath(videoFolder);
    const QString aside = ThemeArchive::setAsidePath(folder);
    if (InstallCopy::existsNoFollow(aside)) {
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
