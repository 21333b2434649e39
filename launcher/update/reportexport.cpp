/*
 * Copies two machine reports onto a key under time-stamped names and deletes one of them on
 * request. Both exports go through copyReport, which checks the source, then the key, then the
 * target, and leaves the copying to LogExport::copyToKey. The Result tells a report that is not
 * there from a step that failed.
 */
#include "reportexport.h"

#include "locations.h"
#include "logexport.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString stampOf(const QDateTime &when)
{
    return when.toString(QStringLiteral("ddMMyyyy_hhmmss"));
}

bool usableKey(const QString &keyRoot)
{
    const QFileInfo key(keyRoot);
    // isDir follows links, so a link to a folder would pass without the separate link test.
    return !keyRoot.isEmpty() && key.isDir() && !key.isSymLink();
}

// A report is there when a file (or a link, which the copy then refuses) has its name.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

ReportExport::Result copyReport(const QString &source, const QString &keyRoot, const QString &name,
                                bool keepExisting)
{
    // The source is checked first, so an absent report gives Missing even when the key is unusable
    // too.
    if (!present(source))
        return ReportExport::Result::Missing;
    if (!usableKey(keyRoot))
        return ReportExport::Result::Failed;
    const QString target = keyRoot + QLatin1Char('/') + name;
    // Names are exact to the second, so a second export with the same time finds its target taken
    // and fails instead of replacing it.
    if (keepExisting && present(target))
        return ReportExport::Result::Failed;
    return LogExport::copyToKey(source, target) ? ReportExport::Result::Copied : ReportExport::Result::Failed;
}

} // namespace

QString ReportExport::milkWashReport()
{
    return Locations::zelvo() + QStringLiteral("/Storico/lavaggioLatte.csv");
}

QString ReportExport::temperatureLog()
{
    return Locations::logDir() + QStringLiteral("/tempLog.csv");
}

QString ReportExport::milkWashName(const QDateTime &when)
{
    return QStringLiteral("lavaggioLatte_") + stampOf(when) + QStringLiteral(".csv");
}

QString ReportExport::temperatureName(const QDateTime &when)
{
    return QStringLiteral("tempLog_") + stampOf(when) + QStringLiteral(".csv");
}

ReportExport::Result ReportExport::exportMilkWash(const QString &keyRoot, const QDateTime &when)
{
    return copyReport(milkWashReport(), keyRoot, milkWashName(when), true);
}

ReportExport::Result ReportExport::exportTemperatureLog(const QString &keyRoot, const QDateTime &when)
{
    // With false, an earlier copy of the same name does not stop the export.
    return copyReport(temperatureLog(), keyRoot, temperatureName(when), false);
}

ReportExport::Result ReportExport::resetMilkWash()
{
    if (!present(milkWashReport()))
        return Result::Missing;
    // remove takes away the name itself, so a link here is deleted and the file it points to
    // stays.
    return QFile::remove(milkWashReport()) ? Result::Removed : Result::Failed;
}
