/*
 * Answers whether anything is mounted at or below a folder. mountPoints takes its list from the
 * source set by setSource or, while that is empty, from the kernel's table by way of
 * parseMountInfo, and it reads afresh on each call, so an unmount shows at the next question.
 */
#include "mounttable.h"

#include <QDir>
#include <QFile>

namespace {
MountTable::Source &source()
{
    static MountTable::Source s;
    return s;
}

// "\040" and the like stand for blanks, tabs, new lines and backslashes in the table.
QString unescape(const QByteArray &field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        // For "\040" the three digits are read in base 8 as 32, a blank; i then moves on by 3 and
        // the loop adds 1, which passes all four characters. A backslash without three octal
        // digits after it stays as it is.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QFile::decodeName(out);
}

QString clean(const QString &path)
{
    QString c = QDir::cleanPath(path);
    while (c.size() > 1 && c.endsWith(QLatin1Char('/')))
        c.chop(1);
    return c;
}
} // namespace

QStringList MountTable::parseMountInfo(const QByteArray &text)
{
    QStringList points;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4)
            points << unescape(fields.at(4));
    }
    return points;
}

QStringList MountTable::mountPoints()
{
    if (source())
        return source()();
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return parseMountInfo(table.readAll());
}

bool MountTable::mountedAtOrBelow(const QString &folder)
{
    const QString base = clean(folder);
    // The added slash keeps "/mnt/key10" from counting as below "/mnt/key1". The root already ends
    // in one, and "//" would match no path.
    const QString below = base == QLatin1String("/") ? base : base + QLatin1Char('/');
    for (const QString &point : mountPoints()) {
        const QString p = clean(point);
        if (p == base || p.startsWith(below))
            return true;
    }
    return false;
}

void MountTable::setSource(Source s)
{
    source() = std::move(s);
}
