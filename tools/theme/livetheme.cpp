#include "livetheme.h"

#include "atomicfile.h"
#include "locations.h"

#include <QDirIterator>
#include <QFile>

namespace {
// Copies every file under `from` (a resource folder) to the same place under `to`.
int copyTree(const QString &from, const QString &to, QString *error)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    int copied = 0;
    while (it.hasNext()) {
        const QString source = it.next();
        QFile in(source);
        const QString target = to + source.mid(from.size());
        if (!in.open(QIODevice::ReadOnly) || !AtomicFile::writeCreatingDir(target, in.readAll())) {
            if (error)
                *error = QStringLiteral("cannot write ") + target;
            return -1;
        }
        ++copied;
    }
    return copied;
}
} // namespace

bool LiveTheme::install(QString *error)
{
    const QString to = Locations::zelvo() + QStringLiteral("/QMZ");
    // A theme install brings every picture its tables name: the built-in ones (embedded with
    // the front end's resources) and the live theme's own.
    const int builtIn = copyTree(QStringLiteral(":/QMZ/Image"), to + QStringLiteral("/Image"), error);
    if (builtIn < 0)
        return false;
    const int own = copyTree(QStringLiteral(":/livetheme/QMZ"), to, error);
    if (own < 0)
        return false;
    if ((builtIn == 0 || own == 0) && error)
        *error = QStringLiteral("the theme pictures are not embedded (link frontend_resources)");
    return builtIn > 0 && own > 0;
}
