#pragma once

#include <QDateTime>
#include <QString>

// The launcher's log "JQV7103.csv": one line per entry, "dd/MM/yyyy - hh:mm:ss.zzz;" and the
// text, lines joined by "\n" with none after the last. The file is rewritten whole at each
// entry and keeps the newest 1000 lines. A missing LOG folder is created first.
class LauncherLog
{
public:
    static constexpr int kMaxLines = 1000;

    static QString path(); // "/home/pc/ZELVO/LOG/JQV7103.csv" under the locations root
    // The update forms write their lines without the milliseconds.
    static bool append(const QString &path, const QString &text, const QDateTime &when,
                       bool withMilliseconds = true);
};
