#include "ownedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

bool OwnedFile::write(const QString &path, const QByteArray &data,
                      QFileDevice::Permissions permissions)
{
    const QFileInfo target(path);
    if (!target.dir().exists())
        return false;
    QTemporaryFile temp(target.absolutePath() + QLatin1Char('/') + QLatin1Char('.')
                        + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return false;
    if (temp.write(data) != data.size() || !temp.flush()) {
        return false;
    }
    ::fsync(temp.handle());
    if (!temp.setPermissions(permissions))
        return false;
    // rename(2) replaces the directory entry itself: a link at the path is replaced, not followed.
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    temp.close();
    if (::rename(from.constData(), to.constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return true;
}

bool OwnedFile::hasContent(const QString &path, const QByteArray &data)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != data.size())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == data;
}
