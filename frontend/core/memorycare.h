#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the six-hourly memory check decides from the output of "free", and the fixed kernel
// commands it runs. No outside text ever reaches these commands.
class MemoryCare
{
public:
    enum class Action {
        Nothing,          // enough free memory, or the check does not apply now
        FreeMemory,       // drop the page cache, then allow memory overcommit
        LogEmptyAndFree,  // "free" said nothing: log it, then as FreeMemory
    };

    // Free memory below this many KiB (the unit "free" prints by default) is low.
    static constexpr qint64 kThresholdKiB = 100000;

    // output: what "free" printed; it counts up to its first zero byte.
    static Action decide(const QByteArray &output, bool pagesBuilt, bool techMenuOpen);

    // The free column of the main-memory line (fourth white-space separated part of the
    // second line); -1 when the output has too few lines or the line too few parts. A part
    // that is not a number reads as 0.
    static qint64 freeKiB(const QString &text);

    // "sudo" arguments of the page-cache drop and of the overcommit switch.
    static QStringList dropCachesArguments();
    static QStringList overcommitArguments();

    // From now on every large block (a decoded picture, its scaled copy, a page's backing
    // store) gets pages of its own, which go back to the system when it is freed. Building the
    // pages decodes a hundred pictures on several threads; left to itself the allocator keeps
    // much of that memory for good, and how much depends on the threads' timing.
    static void returnLargeBlocks();
    static constexpr int kLargeBlockBytes = 128 * 1024;
};
