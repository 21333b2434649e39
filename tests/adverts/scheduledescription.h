/*
 * Turns a parsed schedule into short text lines, so a test can compare a whole file in one step.
 * describeSchedule puts a line of file-wide flags first, then adds a line from describeProgram for
 * each program, in list order, and ends with the media slots. Parts without content are left out,
 * so an expected text names just what the file set.
 */
#pragma once

#include "schedulefile.h"

#include <QStringList>

// A compact text picture of a read schedule file, one line per switch set, program and
// filled media slot, so table rows can state what a file must give.
inline QString describeProgram(const ProgramSchedule &p)
{
    QStringList parts;
    // This head is written for an empty program too, for example "P3 en1 m2 t5".
    parts << QStringLiteral("P%1 en%2 m%3 t%4").arg(p.getId()).arg(p.isEnP() ? 1 : 0)
                 .arg(p.getMode()).arg(p.getTime());
    QStringList videos, images, allDay, grid, per, windows;
    for (int i = 0; i < ProgramSchedule::VideoSlots; ++i)
        if (!p.getVideo(i).isEmpty())
            videos << QStringLiteral("%1=%2").arg(i).arg(p.getVideo(i));
    for (int i = 0; i < ProgramSchedule::ImageSlots; ++i)
        if (!p.getImg(i).isEmpty())
            images << QStringLiteral("%1=%2").arg(i).arg(p.getImg(i));
    // Whole-day flags and single hours are read separately, so one day can appear in both lists.
    // Day 0 with hour 10 gives "0.10".
    for (int d = 0; d < ProgramSchedule::Days; ++d) {
        if (p.isAllDay(d))
            allDay << QString::number(d);
        for (int h = 0; h < ProgramSchedule::Hours; ++h)
            if (p.getOra(d, h))
                grid << QStringLiteral("%1.%2").arg(d).arg(h);
    }
    for (int h = 0; h < ProgramSchedule::HourFlags; ++h)
        if (p.getOraPer(h))
            per << QString::number(h);
    const QString starts[3] = {p.getStart1(), p.getStart2(), p.getStart3()};
    const QString stops[3] = {p.getStop1(), p.getStop2(), p.getStop3()};
    // One filled end is enough: a first window with just a stop gives "1:-30/06/2017". The two
    // texts go into a single arg call, so a percent sign in the first is not taken as a marker for
    // the second.
    for (int k = 0; k < 3; ++k)
        if (!starts[k].isEmpty() || !stops[k].isEmpty())
            windows << QStringLiteral("%1:%2-%3").arg(k + 1).arg(starts[k], stops[k]);
    if (!videos.isEmpty())
        parts << QStringLiteral("v[%1]").arg(videos.join(QLatin1Char(',')));
    if (!images.isEmpty())
        parts << QStringLiteral("i[%1]").arg(images.join(QLatin1Char(',')));
    if (!allDay.isEmpty())
        parts << QStringLiteral("all[%1]").arg(allDay.join(QLatin1Char(',')));
    if (!grid.isEmpty())
        parts << QStringLiteral("ora[%1]").arg(grid.join(QLatin1Char(',')));
    if (!per.isEmpty())
        parts << QStringLiteral("per[%1]").arg(per.join(QLatin1Char(',')));
    if (!windows.isEmpty())
        parts << QStringLiteral("w[%1]").arg(windows.join(QLatin1Char(',')));
    return parts.join(QLatin1Char(' '));
}

inline QStringList describeSchedule(const ScheduleFile::Result &r)
{
    QStringList lines;
    lines << QStringLiteral("A%1 B%2 C%3").arg(r.programsOn ? 1 : 0).arg(r.programEnabled ? 1 : 0)
                 .arg(r.mediaOn ? 1 : 0);
    for (const ProgramSchedule &p : r.programs)
        lines << describeProgram(p);
    // Slots count from 1 here, while the video and image slots of a program count from 0. Skipped
    // empty slots leave gaps in the numbers.
    for (int i = 0; i < r.media.size(); ++i)
        if (!r.media.at(i).isEmpty())
            lines << QStringLiteral("s%1=%2").arg(i + 1).arg(r.media.at(i));
    return lines;
}
