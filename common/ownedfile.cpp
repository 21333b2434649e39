/*
 * Hands whole-file writes to AtomicFile and compares files with expected bytes.
 */
#include "ownedfile.h"

#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>

bool OwnedFile::write(const QString &path, const QByteArray &data,
                      QFileDevice::Permissions permissions)
{
    return AtomicFile::write(path, data, permissions);
}

bool OwnedFile::hasContent(const QString &path, const QByteArray &data)
{
    const QFileInfo info(path);
    // Comparing sizes first settles most differences without reading the file.
    if (info.isSymLink() || !info.isFile() || info.size() != data.size())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == data;
}
