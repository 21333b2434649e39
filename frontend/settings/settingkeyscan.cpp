#include "settingkeyscan.h"

#include "themearchive.h"
#include "videocopy.h"

#include <QDebug>
#include <QFileInfo>

namespace {
bool isDotEntry(const QString &name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}

QStringList videosOf(const QString &videoFolder)
{
    QStringList videos;
    for (const QString &name : ThemeArchive::listing(videoFolder)) {
        const QString path = videoFolder + QLatin1Char('/') + name;
        // Regular files only, as the copy takes them: no link, no control character.
        if (!isDotEntry(name) && SettingKeyScan::isVideoName(name) && VideoCopy::acceptable(path))
            videos << QFileInfo(path).absoluteFilePath();
    }
    return videos;
}
} // namespace

bool SettingKeyScan::isArchiveName(const QString &name)
{
    return name.endsWith(QLatin1String(".qmz")) || name.endsWith(QLatin1String(".QMZ"));
}

bool SettingKeyScan::isVideoName(const QString &name)
{
    for (const char *suffix : {".avi", ".mpeg", ".wmv", ".mp4"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool SettingKeyScan::safeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    for (const QChar c : info.fileName()) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

SettingKeyOffer SettingKeyScan::scan(const QString &mountFolder)
{
    SettingKeyOffer offer;
    const QStringList keys = ThemeArchive::listing(mountFolder);
    // "." and ".." are always listed: more than two entries is something mounted.
    if (keys.size() <= 2)
        return offer;
    for (const QString &key : keys) {
        const QString keyPath = mountFolder + QLatin1Char('/') + key;
        const QFileInfo keyInfo(keyPath);
        if (isDotEntry(key) || !keyInfo.isDir() || !safeEntry(keyPath))
            continue;
        offer.keyFound = true;
        offer.keyDir = keyInfo.absoluteFilePath();
        // A key that cannot be read still counts as a key; it offers nothing.
        for (const QString &name : ThemeArchive::listing(keyPath)) {
            const QString path = keyPath + QLatin1Char('/') + name;
            if (!isDotEntry(name) && isArchiveName(name) && safeEntry(path))
                offer.archives << QFileInfo(path).absoluteFilePath();
        }
    }
    // Without a key folder there is no "Video" folder to look at.
    if (!offer.keyFound)
        return offer;
    const QString videoFolder = offer.keyDir + QStringLiteral("/Video");
    offer.videoFolderFound = QFileInfo(videoFolder).isDir() && !QFileInfo(videoFolder).isSymLink();
    if (offer.videoFolderFound)
        offer.videos = videosOf(videoFolder);
    else
        qDebug() << "cartella non presente";
    return offer;
}
