#include "videocopy.h"

#include "atomicfile.h"
#include "installcopy.h"

#include <QDir>
#include <QFileInfo>

QString VideoCopy::targetName(const QString &sourcePath)
{
    QString name = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('/')) + 1);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

bool VideoCopy::acceptable(const QString &sourcePath)
{
    const QFileInfo info(sourcePath);
    if (info.isSymLink() || !info.isFile())
        return false;
    for (const QChar c : info.fileName()) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString VideoCopy::playlistPath(const QString &videoFolder)
{
    return videoFolder + QStringLiteral("/video.csv");
}

VideoCopy::Step VideoCopy::copyOne(const QString &sourcePath, const QString &videoFolder)
{
    if (!QDir().mkpath(videoFolder))
        return Step::PlaylistFailed;
    if (!acceptable(sourcePath))
        return Step::Skipped;
    const QString name = targetName(sourcePath);
    QString error;
    if (!InstallCopy::copyFile(sourcePath, videoFolder + QLatin1Char('/') + name, InstallCopy::kDataMode, &error))
        return Step::Failed;
    if (!AtomicFile::append(playlistPath(videoFolder), name.toUtf8() + '\n'))
        return Step::PlaylistFailed;
    return Step::Copied;
}
