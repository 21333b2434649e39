#pragma once

#include <QDateTime>
#include <QString>

// The system-log export of the update forms: the version report "LOG/rev.csv", then the LOG
// folder, the system log (the syslog file, or the journal where the panel keeps no such file)
// and two system settings files copied onto the key into
// "LOG_<ddMMyyyy_hhmmss>". Files are read on the panel and written onto the key in process
// (regular files only, links left out); each step reports its own failure.
class LogExport
{
public:
    enum class Result { Done, LogFolderFailed, SystemLogFailed, GrubFailed, SwapFailed };

    static QString stamp(const QDateTime &when);      // "ddMMyyyy_hhmmss"
    static QString waterStamp(const QDateTime &when); // "dd_MM_yyyy_hh_mm_ss"

    // First line "JQV7103 vers. 0.1.3.1", then the identity file's lines; no final line end.
    static bool writeRevision();

    // withSystemFiles: also "/etc/default/grub" and "/etc/sysctl.conf".
    static Result exportTo(const QString &keyRoot, const QDateTime &when, bool withSystemFiles,
                           QString *exportFolder = nullptr);

    // A regular file copied onto the key by temporary file and rename (no mode kept: key
    // file systems hold none); also the theme export's archive.
    static bool copyToKey(const QString &source, const QString &target);
    // A folder's regular files and sub-folders copied onto the key.
    static bool copyTreeToKey(const QString &source, const QString &target);
    // The panel's system log written onto the key as target; false when the panel has none.
    static bool copySystemLog(const QString &target);
};
