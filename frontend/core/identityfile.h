#pragma once

#include <QByteArray>
#include <QString>

// The identity file "ZELVO/applicazione.txt": the launcher picks its update form by the
// application code on the first line and shows the other lines.
class IdentityFile
{
public:
    // "BT NAME: " and the part of the first machine-info line after
    // "PRETTY_HOSTNAME=MORVANE_", or empty when the line lacks that text.
    static QString btNameFromMachineInfoLine(const QString &firstLine);
    // Reads the first line of the machine-info file; empty when it is missing or unreadable.
    static QString btNameFromMachineInfo(const QString &path);

    // "JQV7104;0.1.2.8", then a line with btName when it is not empty, then a line with the
    // board firmware when it is not empty. Lines are joined by "\n", no line end at the end.
    static QByteArray content(const QString &btName, const QString &firmware = QString());

    // Writes the file; false when the folder is missing or the write fails.
    static bool write(const QString &path, const QString &btName,
                      const QString &firmware = QString());
};
