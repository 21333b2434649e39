/*
 * Merges host-key lines into the recorded file by reading both files whole, keeping the recorded
 * lines first in their order, appending the new ones and rewriting the result.
 */
#include "knownhosts.h"

#include "archivepassword.h"
#include "atomicfile.h"
#include "locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const char kDefault[] = "/home/pc/ZELVO/known_hosts";
constexpr qint64 kMaxSize = 256 * 1024;

QList<QByteArray> readLines(const QString &path, bool *ok)
{
    // Exactly 262144 bytes still passes; a larger file is never opened.
    QFile f(path);
    *ok = QFileInfo(path).isFile() && QFileInfo(path).size() <= kMaxSize && f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll().split('\n') : QList<QByteArray>();
}

bool printable(const QByteArray &line)
{
    // A tab (0x09) fails too.
    for (char c : line) {
        if (uchar(c) < 0x20 || uchar(c) >= 0x7f)
            return false;
    }
    return true;
}
}

QString KnownHosts::path()
{
    const QSettings s(ArchivePassword::settingsPath(), QSettings::IniFormat);
    const QString value = s.value(QStringLiteral("remote/knownHosts")).toString();
    // A missing setting and an empty one both give the default.
    return Locations::path(value.isEmpty() ? QString::fromLatin1(kDefault) : value);
}

bool KnownHosts::merge(const QString &sourcePath)
{
    bool ok = false;
    const QList<QByteArray> added = readLines(sourcePath, &ok);
    if (!ok)
        return false;
    bool haveOld = false;
    QList<QByteArray> lines = readLines(path(), &haveOld);
    QList<QByteArray> kept;
    for (QByteArray l : lines) {
        // Trimming also strips the "\r" of CRLF files, so equal entries compare equal.
        l = l.trimmed();
        if (!l.isEmpty())
            kept << l;
    }
    for (QByteArray l : added) {
        l = l.trimmed();
        // kept grows here, so a line repeated in the source is added once.
        if (l.isEmpty() || l.startsWith('#') || !printable(l) || kept.contains(l))
            continue;
        kept << l;
    }
    QByteArray out;
    for (const QByteArray &l : kept)
        out += l + '\n';
    QDir().mkpath(QFileInfo(path()).absolutePath());
    return AtomicFile::write(path(), out);
}
