#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The server's order file and the executed-orders file "iniEseguito.ini", as plain text rules:
// - parse: the order file's four sections become tagged lines; a [DOWNLOAD] order gives its
//   DOWNLOAD line and its COPY partner, an [UPLOAD] order its UPLOAD line and its SAVE partner.
// - orderPair and sortLines: lines by date, a DOWNLOAD before its COPY and an UPLOAD before its
//   SAVE at the same minute. The comparison is not a strict weak order; sortLines gives exactly
//   what a stable insertion sort with it gives (unordered lines keep their file order), with
//   each line read once and in O(n log n), so a full order file does not hold the GUI thread.
// - settle: the order in hand is taken out, or moved to its next date with its partner.
// Dates are local wall-clock times. One that the clock skips (the spring change) is due at the
// first instant after the gap; monthly and yearly repetitions keep the written time of day.
class OrderBook
{
public:
    // A line that opens an ignored section (anything starting with "[" after blanks that is not
    // exactly one of the four headers) adds a line to logLines when it is given.
    static QStringList parse(const QStringList &orderFileLines, QStringList *logLines = nullptr);

    static bool orderPair(const QString &a, const QString &b);
    static void sortLines(QStringList &lines);

    struct Settled
    {
        QStringList lines;     // the edits, in the lines' places (not sorted again)
        QString logLine;       // why a line was dropped as unreadable, or empty
    };
    // Settles lines[index] at the moment now. attempts and withAudit decide the partner rule:
    // a DOWNLOAD or UPLOAD that failed twice takes its own COPY or SAVE line (found by its
    // order text, wherever the sort put it) along, out of the file or to the same next date.
    static Settled settle(const QStringList &lines, int index, int attempts, bool withAudit, const QDateTime &now);

    // The target of the first [UPLOAD] line when it names a ".txt" file (the alarm uploads'
    // destination), else empty.
    static QString alarmTarget(const QStringList &lines);

    // Parts of a line: the tag up to the first "]" (without it), the body after it up to the
    // next "]", the target (body before "="), and the date read with the written patterns.
    static QString tagOf(const QString &line);
    static bool bodyOf(const QString &line, QString *body);
    static QDateTime dateOf(const QString &body, bool twoDigitYears);

    // The local time of a written date and time of day: the time itself, or the first instant
    // after it when the clock skips it; invalid when no such instant follows within a day.
    static QDateTime instantOf(const QDate &date, const QTime &time);
};
