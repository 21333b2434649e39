/*
 * Streams the layout table as text, remembering the page of the latest header and handing each
 * item row to the caller's sink during the read.
 */
#include "layouttable.h"

#include <QIODevice>
#include <QTextStream>

int LayoutTable::headerPage(const QString &line)
{
    const QString first = line.section(QLatin1Char(';'), 0, 0);
    bool ok = false;
    const int page = first.mid(2).trimmed().toInt(&ok, 10);
    return ok ? page : 0;
}

QString LayoutTable::resourcePath(bool vexo)
{
    return vexo ? QStringLiteral("://temaRQ_Vexo.csv") : QStringLiteral("://temaRQ.csv");
}

int LayoutTable::read(QIODevice &device, const RowSink &sink, const Warn &warn)
{
    QTextStream in(&device);
    int page = 0;
    int rows = 0;
    int lineNumber = 0;
    while (true) {
        const QString line = in.readLine();
        // Only the end of the input gives a null string; a blank line is empty but not null.
        if (line.isNull())
            break;
        // Headers and blank lines count too, so a warning names the real line of the file.
        ++lineNumber;
        if (isHeader(line)) {
            page = headerPage(line);
            continue;
        }
        if (line.trimmed().isEmpty()) {
            if (warn)
                warn(QStringLiteral("layout line %1 is empty; skipped").arg(lineNumber));
            continue;
        }
        // Unlike warn, sink is called unchecked and must hold a function.
        sink(line, page);
        ++rows;
    }
    return rows;
}
