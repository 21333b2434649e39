#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

class ProgramSchedule;

// Which advert programs apply at a moment, and what they give: the videos of the player
// and the pictures of the standby slideshow.
class AdvertChoice
{
public:
    static constexpr int MaxPrograms = 10; // only the first ten programs are looked at
    static QString dateFormat() { return QStringLiteral("dd/MM/yyyy"); }

    struct Result
    {
        bool anyApplies = false;
        QStringList videos; // full paths, programs in list order, slots in order
        QStringList images; // "path;seconds" entries, same order
    };

    static bool applies(const ProgramSchedule &program, const QDateTime &now);
    static Result choose(const QList<ProgramSchedule *> &programs, const QDateTime &now);

    // The list the player is to play: the programs' videos, or the video file's list when
    // no applying program gives any.
    static QStringList videoListFor(const Result &choice, const QStringList &fileList);

    // The schedule tick renews the choice in the first minute of each hour while the
    // programs are switched on and one of them is enabled.
    static bool isHourlyTick(const QDateTime &now, bool programsOn, bool programEnabled);

    // Day number of the programs' grid: 0 Sunday .. 6 Saturday.
    static int dayNumber(const QDate &date);

private:
    static bool inWindow(const QString &start, const QString &stop, const QDate &today);
};
