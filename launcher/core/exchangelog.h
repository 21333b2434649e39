#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// The exchange folder's log "Log.csv", which the gateway reads: one entry a line ("dd/MM/yyyy
// hh:mm:ss;text"), no line feed after the last, at most 1000 lines, the oldest dropped first.
//
// The folder is watched, and every change of its entries starts a scan that runs a failed
// job again, so the log is never rewritten by rename in the usual case: a new entry is
// appended in one write and synced. Only a full log is replaced, through a temporary file and
// a rename, while the caller keeps the watch quiet. A kill at any step leaves the old or the
// new log, never an empty or a half one.
class ExchangeLog
{
public:
    static constexpr int kLines = 1000;

    static QString path(); // "/var/exchange/Log.csv" under the locations root

    // Adds one entry; quietWatch(true) runs before a full log is replaced, quietWatch(false)
    // after. False when nothing could be written (the folder missing included).
    static bool add(const QString &text, const std::function<void(bool quiet)> &quietWatch = {});

    static QByteArray entry(const QString &text, const QDateTime &when);
};
