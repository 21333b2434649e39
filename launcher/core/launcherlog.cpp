#include "launcherlog.h"

#include "locations.h"
#include "ownedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A log grows by one short line per entry; a file far beyond its 1000 lines is not ours.
constexpr qint64 kMaxReadBytes = 8 * 1024 * 1024;
}

QString LauncherLog::path()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/JQV7103.csv"));
}

bool LauncherLog::append(const QString &logPath, const QString &text, const QDateTime &when,
                         bool withMilliseconds)
{
    QDir().mkpath(QFileInfo(logPath).absolutePath());

    QStringList lines;
    QFile old(logPath);
    const QFileInfo info(logPath);
    if (info.isFile() && !info.isSymLink() && old.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString content = QString::fromUtf8(old.read(kMaxReadBytes));
        if (!content.isEmpty())
            lines = content.split(QLatin1Char('\n'));
    }
    // The oldest lines go, so that the new one makes 1000.
    while (lines.size() > kMaxLines - 1)
        lines.removeFirst();
    lines << when.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                 + when.toString(withMilliseconds ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss")) + QLatin1Char(';') + text;
    return OwnedFile::write(logPath, lines.join(QLatin1Char('\n')).toUtf8());
}
