#pragma once

#include <QString>
#include <QStringList>

// Merges the board's log records (newest at index 0) into a record file (oldest first), so the
// file grows by the records that are new since its last line and never holds one twice.
class RecordMerge
{
public:
    static constexpr int kMaxLines = 1000;

    // The lines the file holds after the merge. An empty file takes the whole board list,
    // oldest first; otherwise the records newer than the file's last line are appended (all
    // of them when the last line matches none), and the newest kMaxLines lines are kept.
    static QStringList merge(const QStringList &fileLines, const QStringList &boardRecords);

    // Reads the file (missing or unreadable: no lines), merges and writes it back whole, each
    // line followed by "\n". The write is atomic, so a failure keeps the old content.
    static bool mergeIntoFile(const QString &path, const QStringList &boardRecords);

    static QStringList readLines(const QString &path);
};
