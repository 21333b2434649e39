#pragma once

#include <QList>
#include <QString>

// The board's answers in the maintenance menu, read by character position in the hex text of
// the whole frame (length, payload, sum). A field beyond the end of a short answer, or one
// that is not hexadecimal (the link's "RESET COM" notice), reads as 0.
class MaintenanceReply
{
public:
    static constexpr int GiveBackBit = 0x0800; // status word: the board takes the screen back
    static constexpr int MaintenanceMode = 1;
    static constexpr int MaxFunction = 120;

    struct Status
    {
        int mode = 0;       // characters 10-11
        int language = 0;   // characters 28-29
        int statusWord = 0; // characters 32-35, low byte first
    };

    static int field(const QString &reply, int position, int chars);
    static int byteAt(const QString &reply, int position) { return field(reply, position, 2); }
    // A 16-bit field, low byte first.
    static int wordAt(const QString &reply, int position);

    // The enabled-functions mask: fifteen bytes at characters 12-23 and 26-43 (the byte at
    // 24-25 is not part of it); byte k, bit b enables function 8k + b + 1. Ascending numbers.
    static QList<int> enabledFunctions(const QString &reply);
    static Status status(const QString &reply);
    // The two display lines: a length byte and its character codes each, every code shown
    // through the display character table. A line stops where the answer ends.
    static void displayLines(const QString &reply, const QList<int> &lcdChars, QString *line1, QString *line2);

    // "0B00" and the function number as two upper-case hex digits ("0B000F" for 15).
    static QString functionRequest(int function);
};
