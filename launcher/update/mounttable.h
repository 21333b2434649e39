#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The mount points of the system, from "/proc/self/mountinfo" (the kernel's own table, not
// the text of `mount`). Tests hand in a table of their own.
class MountTable
{
public:
    using Source = std::function<QStringList()>;

    static QStringList mountPoints();
    // True when something is mounted at the folder or anywhere below it.
    static bool mountedAtOrBelow(const QString &folder);
    // Mount points as the kernel lists them (fifth field, octal escapes undone).
    static QStringList parseMountInfo(const QByteArray &text);

    // nullptr goes back to the kernel's table.
    static void setSource(Source source);
};
