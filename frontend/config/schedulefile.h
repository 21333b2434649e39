#pragma once

#include "programschedule.h"

#include <QList>
#include <QStringList>
#include <vector>

class QTextStream;

// Reader of the schedule file "Sched.ini": the advert programs, the three schedule switches
// and the dispensing media of the selections (the media section after "ONset;1").
//
// Lines whose numbers fall outside their tables, lines missing a field their keyword needs
// and program lines before the first "Program" are skipped; file names that are not plain
// names inside the schedule folder are skipped too. Nothing in the file is reported.
class ScheduleFile
{
public:
    static constexpr int MediaSlots = 100;        // slots 1..100 at index 0..99
    static constexpr int VideoFiles = 7;          // "VideoF" 1..7
    static constexpr int PictureFiles = 20;       // "ImageF" 1..20
    static constexpr int DispensingPictures = 5;  // "ImageE" 1..5
    static constexpr int Families = 6;
    static constexpr int NoSelection = 255;
    // Programs kept: the advert choice looks at the first ten only; later "Program" blocks are
    // still read (their "Enabled;1" counts) but not kept.
    static constexpr int KeptPrograms = 10;
    // Largest schedule file read (a schedule of ten programs is a few KiB); a larger one, or
    // anything but a regular file, reads as no file.
    static constexpr qint64 MaximumFileSize = 1024 * 1024;

    struct Result
    {
        bool present = false;        // the file existed and was read
        std::vector<ProgramSchedule> programs;
        bool programsOn = false;     // scheduleFlagA: "ONprg;1"
        bool programEnabled = false; // scheduleFlagB: an "Enabled;1" in the program section
        bool mediaOn = false;        // scheduleFlagC: "ONset;1"
        // The 100 dispensing-media slots: always 100 entries, all empty unless the media
        // section filled them, so a new file never inherits media of an older one.
        QStringList media;
    };

    static QString fileName() { return QStringLiteral("Sched.ini"); }

    // Reads "Sched.ini" in the given folder (a path ending in "/"; names in the file are
    // joined to it as they stand). A missing or unreadable file gives present == false.
    static Result read(const QString &scheduleFolder, const QList<int> &directSelections);
    static Result parse(QTextStream &in, const QString &scheduleFolder,
                        const QList<int> &directSelections);

    // Positions of a family (1..6) in the direct-selection list, counted from 0.
    static QList<int> familyPositions(int family);
};
