#pragma once

#include "configpaths.h"

#include <QString>
#include <QStringList>

// The language table MessZBQ8147.csv (UTF-16LE with a byte-order mark; index and six texts:
// Italian, English, German, French, Spanish, Portuguese). Serves MainWindow::getMessage.
class LanguageTable
{
public:
    static constexpr int MinimumMessages = 3000;

    struct Result
    {
        QStringList messages;  // message n is element n; at least 3000 entries
        QString startupText;   // start-up line to append when the built-in copy was used
        bool fromBuiltIn = false;
    };

    // column: 1 Italian ... 6 Portuguese (the board's language index + 1).
    static Result read(int column,
                       const QString &machinePath = ConfigPaths::full(ConfigPaths::messPath()),
                       const QString &builtInPath = ConfigPaths::builtInMessages());

    // The text of one row for a column: the column's field, or the first field when the row
    // is too short; U+0015 becomes "<br>".
    static QString textOf(const QStringList &fields, int column);

    // Bounds-checked lookup: the empty text for a number outside the list.
    static QString message(const QStringList &messages, int number);
    // The text that fills the list up past the table's rows: "Message " and the number.
    static QString filler(int number);
    // True when entry number is missing or only the filler: the loaded table does not reach it.
    static bool isFiller(const QStringList &messages, int number);
};
