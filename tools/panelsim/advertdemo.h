#pragma once

#include <QString>

// Adverts for the panel simulator's sandbox: a schedule with one program that always
// applies, two standby pictures of three seconds each and the short advert clip, so an idle
// panel has a slideshow and an advert video to show.
namespace AdvertDemo {
// Writes the schedule, the pictures, the clip and the video list under the sandbox's
// "/home/pc/ZELVO". Returns false with a reason when a file cannot be written.
bool install(QString *error);
// The schedule alone (Sched.ini, the two pictures and the clip) into a folder of its own.
bool writeSchedule(const QString &folder, QString *error);
}
