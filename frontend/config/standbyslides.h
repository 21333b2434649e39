#pragma once

#include <QString>

// The arithmetic of the standby slideshow: entries are "path;seconds" as the programs
// store them.
class StandbySlides
{
public:
    // Seconds a picture stays when its entry gives no usable time: the programs' default.
    static constexpr int DefaultSeconds = 5;
    static constexpr int MaxSeconds = 2147483; // the longest time a timer can hold, in s

    static QString picturePath(const QString &entry);
    // The entry's seconds; 0, negative or non-numeric give DefaultSeconds (a 0 ms timer
    // would spin), values a timer cannot hold are capped.
    static int seconds(const QString &entry);
    static int intervalMs(const QString &entry) { return seconds(entry) * 1000; }

    // The picture after index: the next one, or the first after the last.
    static int nextIndex(int index, int count);

    // Which picture the page shows for an index: the index itself when it is in range;
    // else, with two pictures or more, the first one and the mismatch is logged; else none.
    struct Pick
    {
        int index = -1;      // -1: nothing to show
        bool logMismatch = false;
    };
    static Pick pick(int index, int pictureCount);
};
