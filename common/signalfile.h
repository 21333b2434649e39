#pragma once

#include <QString>

// The mailbox shared with the launcher: "/home/pc/ZELVO/signal.txt" holds one decimal code,
// without a line end; 0 means nothing is pending.
class SignalFile
{
public:
    static QString path(); // under the locations root

    // The code in the file; a missing, empty or non-numeric file reads as 0.
    static int read();
    static int read(const QString &path);
    // Whether the file could be opened at all (the home-page set-up needs to know).
    static bool readable();

    // Replaces the content with the code. A write that fails is dropped.
    static bool write(int code);
    static bool write(const QString &path, int code);
    // Clears the code once it has been handled: 0 is written only while the file still holds
    // that code, so a newer code the other side wrote meanwhile is not wiped out. True when
    // the file holds no code of ours any more (cleared now, or already replaced).
    static bool acknowledge(int code);
    static bool acknowledge(const QString &path, int code);
};
