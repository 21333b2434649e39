#pragma once

// Shared set-up of the fuzz targets: a Qt core application (some readers use the text codecs
// and the event-loop objects) and a private locations root on a memory file system when there
// is one, so file-reading targets never touch the machine's folders.
#include "locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

inline void start()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    (void)app;
}

// The temporary locations root of this process, made once.
inline QString root()
{
    static QTemporaryDir *dir = new QTemporaryDir(
        (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
        + QStringLiteral("/vm-fuzz-XXXXXX"));
    static bool set = false;
    if (!set) {
        Locations::setRoot(dir->path());
        set = true;
    }
    return dir->path();
}

// Writes the input to a machine path under the root, creating its folder.
inline bool writeInput(const QString &machinePath, const uint8_t *data, size_t size)
{
    root();
    const QString local = Locations::path(machinePath);
    QDir().mkpath(local.left(local.lastIndexOf(QLatin1Char('/'))));
    QFile f(local);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

} // namespace FuzzSupport
