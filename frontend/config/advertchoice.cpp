/*
 * Programs are tested against a given moment and the media of those that apply are gathered.
 * choose() asks applies() about each candidate, and applies() picks its test by the program's
 * mode, using inWindow() for date ranges. The time is passed in and nothing is kept between calls,
 * so a caller must choose again to see a change of hour or day.
 */
#include "advertchoice.h"

#include "programschedule.h"

// Sunday, 7 % 7, becomes 0 and the other days keep their number. An invalid date has day 0 in Qt
// and so reads as Sunday.
int AdvertChoice::dayNumber(const QDate &date)
{
    return date.dayOfWeek() % 7; // Qt counts 1 Monday .. 7 Sunday
}

bool AdvertChoice::inWindow(const QString &start, const QString &stop, const QDate &today)
{
    // A text that is no date counts as earlier than every date: a window without a stop
    // never applies, one without a start applies up to its stop.
    const QDate from = QDate::fromString(start, dateFormat());
    const QDate to = QDate::fromString(stop, dateFormat());
    if (!to.isValid())
        return false;
    const bool started = !from.isValid() || from <= today;
    // Both end days belong to the window: one that stops on 05/03/2024 still applies throughout
    // that day.
    return started && to >= today;
}

bool AdvertChoice::applies(const ProgramSchedule &program, const QDateTime &now)
{
    if (!program.isEnP())
        return false;
    const QDate today = now.date();
    const int hour = now.time().hour();
    const int day = dayNumber(today);
    switch (program.getMode()) {
    case ProgramSchedule::Always:
        return true;
    case ProgramSchedule::WeeklyGrid:
        return program.isAllDay(day) || program.getOra(day, hour) == 1;
    case ProgramSchedule::DateWindows:
        // Hours run from 0 to 23, so slot 24 is free to mean the whole day. The same hour slots
        // serve all three date windows.
        if (program.getOraPer(24) != 1 && program.getOraPer(hour) != 1)
            return false;
        return inWindow(program.getStart1(), program.getStop1(), today)
            || inWindow(program.getStart2(), program.getStop2(), today)
            || inWindow(program.getStart3(), program.getStop3(), today);
    default:
        return false;
    }
}

AdvertChoice::Result AdvertChoice::choose(const QList<ProgramSchedule *> &programs,
                                          const QDateTime &now)
{
    Result result;
    // The limit counts positions, so null and non-applying programs among the first ten use up
    // places too.
    const int count = qMin(programs.size(), MaxPrograms);
    for (int i = 0; i < count; ++i) {
        const ProgramSchedule *p = programs.at(i);
        if (!p || !applies(*p, now))
            continue;
        // Set before the slots are read, so it can be true while both lists stay empty.
        result.anyApplies = true;
        for (int v = 0; v < ProgramSchedule::VideoSlots; ++v) {
            const QString video = p->getVideo(v);
            if (!video.isEmpty())
                result.videos.append(video);
        }
        for (int m = 0; m < ProgramSchedule::ImageSlots; ++m) {
            const QString image = p->getImg(m);
            if (!image.isEmpty())
                result.images.append(image);
        }
    }
    return result;
}

QStringList AdvertChoice::videoListFor(const Result &choice, const QStringList &fileList)
{
    return choice.videos.isEmpty() ? fileList : choice.videos;
}

bool AdvertChoice::isHourlyTick(const QDateTime &now, bool programsOn, bool programEnabled)
{
    // This holds for the whole minute, so a caller that ticks more than once a minute gets true
    // more than once.
    return programsOn && programEnabled && now.time().minute() == 0;
}
