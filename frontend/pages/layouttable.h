#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Reads the page-layout table line by line: a line beginning with "/" is a page header whose
// first field, after "/P", gives the page number of the rows that follow (0 before the first
// header); every other line is an item row, handed on whole with its page number, in file
// order.
class LayoutTable
{
public:
    using RowSink = std::function<void(const QString &line, int page)>;
    using Warn = std::function<void(const QString &)>;

    // The page number of a header line ("/P72 " gives 72); 0 when it is not a number.
    static int headerPage(const QString &line);
    static bool isHeader(const QString &line) { return line.startsWith(QLatin1Char('/')); }

    // Reads the device to its end. Blank lines are not rows: they are skipped (with a warning),
    // so that a stray empty line cannot shift the positions of the items after it.
    // Returns the number of rows handed on.
    static int read(QIODevice &device, const RowSink &sink, const Warn &warn = Warn());

    // The embedded table of the standard theme or of the Vexo variant.
    static QString resourcePath(bool vexo);
};
