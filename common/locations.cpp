/*
 * Keeps one root for the whole process and puts it before absolute machine paths; the named
 * locations go through the same mapping.
 */
#include "locations.h"

#include <QDir>

namespace {
QString &rootStorage()
{
    static QString r = QStringLiteral("/");
    return r;
}
}

QString Locations::root()
{
    return rootStorage();
}

void Locations::setRoot(const QString &root)
{
    QString r = root.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(root);
    rootStorage() = r;
}

QString Locations::path(const QString &machinePath)
{
    if (!machinePath.startsWith(QLatin1Char('/')))
        return machinePath;
    const QString &r = rootStorage();
    if (r == QLatin1String("/"))
        return machinePath;
    // cleanPath() left no trailing slash, so root /tmp/box and /media give /tmp/box/media.
    return r + machinePath;
}

QString Locations::home()
{
    return path(QStringLiteral("/home/pc"));
}

QString Locations::zelvo()
{
    return path(QStringLiteral("/home/pc/ZELVO"));
}

QString Locations::logDir()
{
    return path(QStringLiteral("/home/pc/ZELVO/LOG"));
}
