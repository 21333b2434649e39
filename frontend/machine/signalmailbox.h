#pragma once

#include <QString>

// The signal file shared with the launcher: one decimal code, 0 when nothing is pending.
class SignalMailbox
{
public:
    // "/home/pc/ZELVO/signal.txt" under the locations root.
    static QString path();

    // The code in the file; a missing, empty or non-numeric file reads as 0.
    static int read();
    // Replaces the file's content by the code. The new content is put in place whole, so a
    // poll of either program never sees a half-written file. False when it cannot be written.
    static bool write(int code);

    // Parses the first line of a file's text as the readers do.
    static int parse(const QByteArray &text);
};

// The watcher's pass-on rule: a code reaches the main window only when it is above 0 and
// differs from the last code passed on, so a code written twice (even with a 0 between) is
// acted on once.
class SignalPassOn
{
public:
    bool accept(int code)
    {
        if (code <= 0 || code == m_last)
            return false;
        m_last = code;
        return true;
    }
    int last() const { return m_last; }

private:
    int m_last = 0;
};

// How the front end answers each code it reads.
class LauncherCodes
{
public:
    enum class Reply { None, Zero, Fifty };

    // Codes the front end acts on: 10, 11, 12, 13, 16, 21, 40, 41, 42, 43, 44, 45, 70.
    static bool actsOn(int code);
    // The acknowledgement: 50 for 40 and 42; 0 for the other codes it acts on, 21 only once
    // start-up is over; nothing for codes it does not act on (its own and unknown ones).
    static Reply reply(int code, bool initDone);

    // Front end's own codes.
    static constexpr int kDispenseStart = 22;
    static constexpr int kDispenseEnd = 23;
    static constexpr int kUsbIconTouched = 30;
    static constexpr int kLeftProgramming = 15;
    static constexpr int kPortFree = 50;

    // After a resume, a status poll goes out unless the board is in its programming menu.
    static bool resumeSendsPoll(int machineMode) { return machineMode < 2 || machineMode > 8; }
};
