/*
 * Edits a text file by line number: install loads the lines, runs each LINE=VALUE argument through
 * parse and apply, then writes the result once. A bad argument returns before the write, so the
 * file keeps its old content.
 */
#include "configlines.h"

#include "atomicfile.h"
#include "configpaths.h"
#include "locations.h"

#include <QFile>

namespace {
constexpr int kMaxLine = 200;   // Config.ini has a few dozen lines; anything far past is a typo

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.read(1 << 20));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line end leaves one empty entry; dropping it keeps install's own closing CR LF
    // from adding a line at each run. An empty file gives an empty list, as an unreadable one
    // does.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

bool ConfigLines::parse(const QString &arg, int *line, QString *value, QString *error)
{
    const int eq = arg.indexOf(QLatin1Char('='));
    bool ok = false;
    const int n = eq > 0 ? arg.left(eq).toInt(&ok) : -1;
    const QString v = eq > 0 ? arg.mid(eq + 1) : QString();
    // An empty value passes, and a second "=" belongs to the value. A line break inside it would
    // shift the number of every later line.
    if (!ok || n < 0 || n > kMaxLine || v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r'))) {
        *error = QStringLiteral("--config-line takes LINE=VALUE with a line from 0 to %1, not \"%2\"")
                     .arg(kMaxLine).arg(arg);
        return false;
    }
    *line = n;
    *value = v;
    return true;
}

QStringList ConfigLines::apply(QStringList lines, int line, const QString &value)
{
    while (lines.size() <= line)
        lines << QString();
    lines[line] = value;
    return lines;
}

bool ConfigLines::install(const QStringList &args, QString *error)
{
    const QString path = Locations::zelvo() + ConfigPaths::configPath();
    QStringList lines = readLines(path);
    if (lines.isEmpty())
        lines = readLines(ConfigPaths::builtInConfig());
    for (const QString &arg : args) {
        int line = 0;
        QString value;
        if (!parse(arg, &line, &value, error))
            return false;
        lines = apply(lines, line, value);
    }
    if (AtomicFile::writeCreatingDir(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
        return true;
    *error = QStringLiteral("cannot write ") + path;
    return false;
}
