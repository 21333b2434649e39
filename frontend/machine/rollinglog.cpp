/*
 * Keeps text logs by loading their rows, changing the list and rewriting the whole file. A held
 * log passes through readRows once, then addHeldRow and writeRows; appendReadBack does the full
 * cycle in one call.
 */
#include "rollinglog.h"

#include "ownedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString RollingLog::linePrefix(const QDateTime &now)
{
    return now.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
           + now.time().toString(QStringLiteral("hh:mm:ss"));
}

QStringList RollingLog::readRows(const QString &path)
{
    QStringList rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    // readLine returns a null string at the end of the file, while a blank line is empty but not
    // null, so blank rows do not stop the loop.
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
        rows << line;
    return rows;
}

void RollingLog::addHeldRow(QStringList &rows, int &count, const QString &line, int limit)
{
    ++count;
    if (count > limit) {
        // count is kept apart from rows and can pass the limit while rows is empty; removeLast
        // must not run on an empty list.
        if (!rows.isEmpty())
            rows.removeLast();
        rows.prepend(line);
    } else {
        rows.append(line);
    }
}

bool RollingLog::writeRows(const QString &path, const QStringList &rows)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    return OwnedFile::write(path, rows.join(QLatin1Char('\n')).toUtf8());
}

bool RollingLog::appendReadBack(const QString &path, const QString &line, int limit)
{
    QStringList rows = readRows(path);
    const int before = rows.size();
    rows << line;
    // A file at 3 of 3 rows ends at 3 again; one already at 5 stays at 5, since a single row goes
    // per call.
    if (before >= limit)
        rows.removeFirst();
    return writeRows(path, rows);
}

QString RollingLog::spacedPairs(const QString &text, int pairs)
{
    QString out;
    out.reserve(pairs * 3);
    for (int i = 0; i < pairs; ++i)
        out += text.mid(2 * i, 2) + QLatin1Char(' ');
    return out;
}
