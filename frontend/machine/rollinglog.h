#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The front end's CSV logs under "LOG": the writer holds (or reads back) the lines of the
// file, adds the new one, keeps the log within its limit and rewrites the whole file.
//
// Held logs (event log, rxtxDis.csv) live in memory after a preload. They grow at the end
// up to their limit; from then on every new line goes to the top and the bottom line goes,
// so a full log holds the newest lines, newest first. Their counter only grows.
// Read-back logs (payment log) are read from the file at each write, oldest first, and lose
// their first line when they hold the limit or more, so lines another program appended stay.
class RollingLog
{
public:
    static constexpr int kEventLimit = 1000;
    static constexpr int kPaymentLimit = 10000;

    // "dd/MM/yyyy - hh:mm:ss". Date and time come from one reading of the clock, so a line
    // written at midnight never carries the old date with the new time.
    static QString linePrefix(const QDateTime &now);

    // Every line of the file, empty lines included; none when it is missing or unreadable.
    static QStringList readRows(const QString &path);

    // Adds one line to a held log: counts it, and either appends it or, above the limit,
    // drops the last row and puts the line first.
    static void addHeldRow(QStringList &rows, int &count, const QString &line, int limit);

    // Rewrites the file with the rows joined by "\n" (no line end after the last), creating
    // its folder when missing. False when the file cannot be written; the old one stays.
    static bool writeRows(const QString &path, const QStringList &rows);

    // Reads the file back, appends the line, drops the oldest line when the file already
    // held the limit or more, and rewrites it.
    static bool appendReadBack(const QString &path, const QString &line, int limit);

    // Hex text shown byte by byte: the first `pairs` pairs of characters of text, each
    // followed by one space ("0A00" with 2 pairs gives "0A 00 ").
    static QString spacedPairs(const QString &text, int pairs);
};
