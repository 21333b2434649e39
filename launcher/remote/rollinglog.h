#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The remote forms' rolling text logs (session log, debug log, payment log): lines separated
// by "\n", no line end after the last one, at most 1000 lines, the oldest dropped first.
// Every rewrite goes through the owned-file writer (temporary file and rename).
class RollingLog
{
public:
    static constexpr int kMaxLines = 1000;

    // "dd/MM/yyyy hh:mm:ss;text" (session log).
    static QString sessionLine(const QDateTime &when, const QString &text);
    // "dd/MM/yyyy - hh:mm:ss: text" (debug log).
    static QString debugLine(const QDateTime &when, const QString &text);
    // "dd/MM/yyyy - hh:mm:ss;text" (payment log).
    static QString paymentLine(const QDateTime &when, const QString &text);

    enum class ReadResult { Missing, Read, Unreadable };
    // Reads the lines of a log; Missing when there is no file, Unreadable when one is there
    // but cannot be read (a folder, no permission, too large).
    static ReadResult readLines(const QString &path, QStringList &lines);

    // Appends line to the file, reading it first. A log that exists but cannot be read is left
    // as it is and the line is not written (false): a log is never replaced by one line.
    static bool appendReadingFile(const QString &path, const QString &line);

    // Appends line to lines held in memory (dropping the oldest at the limit) and writes them.
    static bool appendInMemory(const QString &path, QStringList &lines, const QString &line);

    // Writes the lines, "\n" between them, no line end after the last.
    static bool writeLines(const QString &path, const QStringList &lines);

    // The lines newest first, each followed by "\n" (the SHOW LOG views).
    static QString newestFirst(const QStringList &lines);
};
