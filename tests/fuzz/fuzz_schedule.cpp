// Sched.ini: the programs, switches and dispensing media, then the advert choice over the
// programs read at a few moments. The media table always has its 100 slots.
#include "advertchoice.h"
#include "fuzzsupport.h"
#include "programschedule.h"
#include "schedulefile.h"

#include <QTextStream>
#include <cstdlib>

// Feeds fuzzer input to the schedule reader and the advert choice, and aborts when the reader
// breaks its limits on slots or programs. The first byte picks the direct-media table, the rest is
// the file's text. The programs read go on to the advert choice at three fixed moments; those
// results are dropped, so only a crash counts there. The initializer runs once, before the first
// input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    QByteArray text = FuzzSupport::bytes(data + 1, size - 1);
    QList<int> direct;
    // An odd first byte gives values within -20 to 279, an even one 1 to 100. With byte 1, slot 0
    // holds 1 % 300 - 20 = -19.
    for (int j = 0; j < 100; ++j)
        direct << ((data[0] & 1) ? (j * 7 + data[0]) % 300 - 20 : j + 1);
    QTextStream in(&text, QIODevice::ReadOnly);
    const ScheduleFile::Result r = ScheduleFile::parse(in, QStringLiteral("/S/"), direct);
    if (r.media.size() != ScheduleFile::MediaSlots || int(r.programs.size()) > ScheduleFile::KeptPrograms)
        std::abort();
    // The choice takes pointers, so each program is copied to the heap and freed after the last
    // moment.
    QList<ProgramSchedule *> programs;
    for (const ProgramSchedule &p : r.programs)
        programs << new ProgramSchedule(p);
    for (const QDateTime &now : {QDateTime(QDate(2026, 3, 1), QTime(10, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 59)),
                                 QDateTime(QDate(2030, 12, 31), QTime(0, 0))}) {
        const AdvertChoice::Result choice = AdvertChoice::choose(programs, now);
        AdvertChoice::videoListFor(choice, QStringList{QStringLiteral("/V/a.mp4")});
        AdvertChoice::isHourlyTick(now, r.programsOn, r.programEnabled);
    }
    qDeleteAll(programs);
    return 0;
}
