#pragma once

#include <QString>

// File names that Sched.ini and video.csv give are names inside their own folder. Anything
// that could leave the folder (a "/" or a "..") or is no name at all is refused.
class MediaFileName
{
public:
    static bool isPlain(const QString &name);
};
