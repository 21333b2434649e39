#pragma once

#include <QDateTime>
#include <QString>

// One line of the executed-orders file as the order executor reads it: its kind (the tag the
// upper-cased line starts with), its target (after the tag's "]" up to the first "=") and its
// date ("dd/MM/yyyy hh:mm", else "dd/MM/yy hh:mm" read as 19yy). A line of no known kind, or
// without "=" after its tag, is no order; a date that does not read is never due.
struct RemoteOrder
{
    enum class Kind { None, Delete, Download, Copy, Upload, Save, Reset };

    Kind kind = Kind::None;
    QString target;
    QDateTime when;

    static RemoteOrder read(const QString &line);
    // Due when the date reads and is not later than now, to the minute.
    bool isDue(const QDateTime &now) const;

    // The file a target names: the part after its last "/" when a "/" stands after its first
    // character, else the whole target.
    static QString fileNameOf(const QString &target);
    // The target's text from its last "." (the whole target when it has none).
    static QString extensionOf(const QString &target);
};
