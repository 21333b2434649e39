#pragma once

#include <QDateTime>
#include <QString>

// The machine reports of the JQV7108 panels that the update form puts on the key: the
// milk-wash report "Storico/lavaggioLatte.csv" and the temperature log "LOG/tempLog.csv",
// both written by the machine's own software. Each is copied onto the key as
// "<name>_<ddMMyyyy>_<hhmmss>.csv" in process (regular files only, never through a link;
// temporary file and rename on the key). The milk-wash report never overwrites a copy already
// on the key; the technician can then delete the report on the machine.
class ReportExport
{
public:
    enum class Result { Missing, Copied, Removed, Failed };

    static QString milkWashReport();  // "/home/pc/ZELVO/Storico/lavaggioLatte.csv"
    static QString temperatureLog();  // "/home/pc/ZELVO/LOG/tempLog.csv"
    // "lavaggioLatte_17122026_153000.csv", "tempLog_17122026_153000.csv"
    static QString milkWashName(const QDateTime &when);
    static QString temperatureName(const QDateTime &when);

    static Result exportMilkWash(const QString &keyRoot, const QDateTime &when);
    static Result exportTemperatureLog(const QString &keyRoot, const QDateTime &when);
    // Deletes the machine's milk-wash report.
    static Result resetMilkWash();
};
