/*
 * Appends one line to a log file and caps its length. add() reads the whole log again at each
 * call, counts its lines and then either appends or, at the limit, has replaceFull() swap in a
 * shortened copy. The file itself is the only state, so no earlier call has to prepare anything.
 */
#include "exchangelog.h"

#include "clock.h"
#include "filesteps.h"
#include "locations.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace {
// A log far bigger than 1000 lines of entries is no log of ours.
constexpr qint64 kMaxRead = 4 * 1024 * 1024;

// lstat() does not follow a symbolic link, so a link, a folder or a missing path all give false,
// and add() then reads no old content.
bool isRegularFile(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The newest kLines - 1 lines of a full log and the new entry, through a temporary file in the
// folder (synced) renamed over the log.
bool replaceFull(const QString &path, const QList<QByteArray> &lines, const QByteArray &entry)
{
    // The caller must pass at least kLines lines, or the start index turns negative. With 1000
    // lines mid(1) keeps 999, with 1200 mid(201) does, and the entry makes it 1000 again.
    QList<QByteArray> kept = lines.mid(lines.size() - (ExchangeLog::kLines - 1));
    kept << entry;
    const QFileInfo info(path);
    FileSteps::changed();
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return false;
    const QByteArray data = kept.join('\n');
    // QTemporaryFile creates its file for the owner alone, so reading is opened to others before
    // the rename gives it the log's name.
    if (temp.write(data) != data.size() || !temp.flush() || !temp.setPermissions(QFileDevice::ReadOwner
            | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther)
        || !FileSteps::syncFile(temp.handle()))
        return false;
    temp.close();
    if (!FileSteps::rename(temp.fileName(), path))
        return false;
    temp.setAutoRemove(false);
    return true;
}
} // namespace

QString ExchangeLog::path()
{
    return Locations::path(QStringLiteral("/var/exchange/Log.csv"));
}

QByteArray ExchangeLog::entry(const QString &text, const QDateTime &when)
{
    return (when.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + when.toString(QStringLiteral("hh:mm:ss"))
            + QLatin1Char(';') + text)
        .toUtf8();
}

bool ExchangeLog::add(const QString &text, const std::function<void(bool)> &quietWatch)
{
    const QString file = path();
    if (!QFileInfo(QFileInfo(file).absolutePath()).isDir())
        return false;
    const QByteArray line = entry(text, Clock::now());
    QByteArray old;
    if (isRegularFile(file)) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            old = in.read(kMaxRead);
    }
    QList<QByteArray> lines;
    if (!old.isEmpty()) {
        lines = old.split('\n');
        if (lines.last().isEmpty())
            lines.removeLast(); // a line feed after the last line counts no line
    }
    // After "a\nb" a line feed goes first; an empty log or one ending in a line feed gets the
    // entry alone.
    if (lines.size() < kLines)
        return FileSteps::appendSynced(file, (old.isEmpty() || old.endsWith('\n') ? QByteArray() : QByteArray("\n")) + line);
    if (quietWatch)
        quietWatch(true);
    // The result is held in ok so that the watch is released after a failed replacement too.
    const bool ok = replaceFull(file, lines, line);
    if (quietWatch)
        quietWatch(false);
    return ok;
}
