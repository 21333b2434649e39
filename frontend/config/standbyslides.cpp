/*
 * Splits slideshow entries into path and time, and steps through the pictures with wrap-around.
 */
#include "standbyslides.h"

#include <QStringList>

QString StandbySlides::picturePath(const QString &entry)
{
    return entry.section(QLatin1Char(';'), 0, 0);
}

int StandbySlides::seconds(const QString &entry)
{
    bool ok = false;
    // Parsed as 64-bit so that 3000000000 is still read as a number and capped; as an int it would
    // fail and give the default.
    const qlonglong s = entry.section(QLatin1Char(';'), 1, 1).trimmed().toLongLong(&ok, 10);
    if (!ok || s <= 0)
        return DefaultSeconds;
    return s > MaxSeconds ? MaxSeconds : int(s);
}

int StandbySlides::nextIndex(int index, int count)
{
    if (index < 0 || index >= count - 1)
        return 0;
    return index + 1;
}

StandbySlides::Pick StandbySlides::pick(int index, int pictureCount)
{
    Pick p;
    if (index >= 0 && index < pictureCount) {
        p.index = index;
    } else if (pictureCount >= 2) {
        p.index = 0;
        p.logMismatch = true;
    }
    return p;
}
