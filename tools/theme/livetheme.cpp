/*
 * Copies the embedded theme tree to disk file by file, stopping at the first failure and leaving
 * earlier copies in place.
 */
#include "livetheme.h"

#include "atomicfile.h"
#include "locations.h"

#include <QDirIterator>
#include <QFile>

bool LiveTheme::install(QString *error)
{
    const QString from = QStringLiteral(":/livetheme/QMZ");
    const QString to = Locations::zelvo() + QStringLiteral("/QMZ");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    int copied = 0;
    while (it.hasNext()) {
        const QString source = it.next();
        QFile in(source);
        // The path after the prefix is kept, so sub-folders carry over.
        const QString target = to + source.mid(from.size());
        if (!in.open(QIODevice::ReadOnly) || !AtomicFile::writeCreatingDir(target, in.readAll())) {
            if (error)
                *error = QStringLiteral("cannot write ") + target;
            return false;
        }
        ++copied;
    }
    // A missing resource folder simply yields no files, so only the count reveals it.
    if (copied == 0 && error)
        *error = QStringLiteral("the live theme is not embedded");
    return copied > 0;
}
