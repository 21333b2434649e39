/*
 * Reads the video list line by line and joins each accepted name to the folder as it stands, so
 * the folder has to end with its separator.
 */
#include "videolistfile.h"

#include "mediafilename.h"

#include <QFile>
#include <QTextStream>

QStringList VideoListFile::read(const QString &videoFolder)
{
    QStringList list;
    QFile file(videoFolder + fileName());
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString name = in.readLine();
        if (MediaFileName::isPlain(name))
            list.append(videoFolder + name);
    }
    return list;
}
