#include "rollinglog.h"

#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>

namespace {
// A thousand log lines are well under this; a larger file is not ours to load whole.
constexpr qint64 kMaxLogSize = 8 * 1024 * 1024;
}

QString RollingLog::sessionLine(const QDateTime &when, const QString &text)
{
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QLatin1Char(';') + text;
}

QString RollingLog::debugLine(const QDateTime &when, const QString &text)
{
    return when.toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss")) + QStringLiteral(": ") + text;
}

QString RollingLog::paymentLine(const QDateTime &when, const QString &text)
{
    return when.toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss")) + QLatin1Char(';') + text;
}

RollingLog::ReadResult RollingLog::readLines(const QString &path, QStringList &lines)
{
    lines.clear();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return ReadResult::Missing;
    QFile file(path);
    if (!info.isFile() || info.size() > kMaxLogSize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return ReadResult::Unreadable;
    const QString text = QString::fromUtf8(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Unreadable;
    if (!text.isEmpty()) {
        lines = text.split(QLatin1Char('\n'));
        // A file written by another hand may end with a line end: that is no line of its own.
        if (lines.last().isEmpty())
            lines.removeLast();
    }
    return ReadResult::Read;
}

bool RollingLog::writeLines(const QString &path, const QStringList &lines)
{
    return AtomicFile::write(path, lines.join(QLatin1Char('\n')).toUtf8());
}

bool RollingLog::appendReadingFile(const QString &path, const QString &line)
{
    QStringList lines;
    if (readLines(path, lines) == ReadResult::Unreadable)
        return false;
    if (lines.size() >= kMaxLines) // a longer file keeps its length: one out, one in
        lines.removeFirst();
    lines.append(line);
    return writeLines(path, lines);
}

bool RollingLog::appendInMemory(const QString &path, QStringList &lines, const QString &line)
{
    if (lines.size() >= kMaxLines) // a longer file keeps its length: one out, one in
        lines.removeFirst();
    lines.append(line);
    return writeLines(path, lines);
}

QString RollingLog::newestFirst(const QStringList &lines)
{
    QString text;
    for (int i = lines.size() - 1; i >= 0; --i)
        text += lines.at(i) + QLatin1Char('\n');
    return text;
}
