/*
 * Stores one program's media and running times in fixed arrays. Each access by index is checked
 * first: a store outside the range is dropped, and a read gives empty text, 0 or false. The reader
 * can therefore pass on numbers from the file unchecked, but gets no sign of a dropped value.
 */
#include "programschedule.h"

ProgramSchedule::ProgramSchedule(int id)
    : m_id(id)
{
}

void ProgramSchedule::addVideo(const QString &path, int index)
{
    if (index >= 0 && index < VideoSlots)
        m_videos[index] = path;
}

QString ProgramSchedule::getVideo(int index) const
{
    return index >= 0 && index < VideoSlots ? m_videos[index] : QString();
}

void ProgramSchedule::addImg(const QString &entry, int index)
{
    if (index >= 0 && index < ImageSlots)
        m_images[index] = entry;
}

QString ProgramSchedule::getImg(int index) const
{
    return index >= 0 && index < ImageSlots ? m_images[index] : QString();
}

void ProgramSchedule::initVideo()
{
    for (QString &v : m_videos)
        v.clear();
}

void ProgramSchedule::initImage()
{
    for (QString &i : m_images)
        i.clear();
}

void ProgramSchedule::initDay(int value)
{
    // Every hour of all seven days gets the value, so this must come before the setOra calls,
    // whose marks it would overwrite.
    for (auto &row : m_ora)
        for (int &cell : row)
            cell = value;
}

void ProgramSchedule::setOra(int hour, int day)
{
    if (day >= 0 && day < Days && hour >= 0 && hour < Hours)
        m_ora[day][hour] = 1;
}

int ProgramSchedule::getOra(int day, int hour) const
{
    if (day < 0 || day >= Days || hour < 0 || hour >= Hours)
        return 0;
    return m_ora[day][hour];
}

void ProgramSchedule::initOraPer()
{
    for (int &flag : m_oraPer)
        flag = 0;
}

void ProgramSchedule::setOraPer(int hour)
{
    // Index 24 is accepted too, as the mark for every hour; getOraPer returns the stored flag
    // without applying that meaning.
    if (hour >= 0 && hour < HourFlags)
        m_oraPer[hour] = 1;
}

int ProgramSchedule::getOraPer(int hour) const
{
    return hour >= 0 && hour < HourFlags ? m_oraPer[hour] : 0;
}

bool ProgramSchedule::isAllDay(int day) const
{
    return day >= 0 && day < Days && m_allDay[day];
}

void ProgramSchedule::setAllDay(int day, bool on)
{
    if (day >= 0 && day < Days)
        m_allDay[day] = on;
}
