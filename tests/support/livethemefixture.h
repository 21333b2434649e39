#pragma once

// The fixture live theme installed under the locations root, completed with the built-in
// theme's pictures: the live set carries only the pictures the built-in theme lacks, and a
// machine's image table finds its files in the machine's picture folder. Header-only, for
// tests that link livetheme and frontend_resources.
#include "atomicfile.h"
#include "livetheme.h"
#include "locations.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace LiveThemeFixture {
inline bool install(QString *error)
{
    if (!LiveTheme::install(error))
        return false;
    const QString folder = Locations::zelvo() + QStringLiteral("/QMZ/Image/");
    QDirIterator it(QStringLiteral(":/QMZ/Image"), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = folder + QFileInfo(source).fileName();
        if (QFileInfo::exists(target))
            continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly) || !AtomicFile::writeCreatingDir(target, in.readAll())) {
            if (error)
                *error = QStringLiteral("cannot write ") + target;
            return false;
        }
    }
    return true;
}
}
