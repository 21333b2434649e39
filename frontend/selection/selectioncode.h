#pragma once

#include <QChar>
#include <QString>

// The selection code a customer types on a code keypad (a spiral-group letter A or B and two
// digits), the direct spiral codes of the linked products and spiral pages, and what the
// selection-code timer does with a code left behind. The window reads its state in, acts on
// the answers and writes the code back.
class SelectionCode
{
public:
    // The code being typed: `step` 0 nothing, 1 the letter, 2 the letter and a digit, 3 complete.
    struct Typing
    {
        QString code;
        int step = 0;
    };

    // Spiral groups the board has (its answer to request 9): A = optionB1, B = optionB2.
    struct Groups
    {
        bool a = false;
        bool b = false;
    };

    enum class Key {
        Ignored,   // wrong state or absent group: nothing changes, nothing is shown
        Shown,     // the code changed and is shown
        Complete,  // the code changed, is shown and is now complete (step 3)
    };

    // One key of a code keypad: 'A', 'B' or a digit. Digits 1 to 9 imply the letter A when
    // group A is the only group and nothing is typed; 0 never does.
    static Key type(Typing &typing, QChar key, Groups groups);

    // The key typed by action 13-24 of the code keypad of page 31 ("A", 1-5, "B", 6-9 and the
    // blank key, which types 0); a null character for any other action.
    static QChar page31Key(int action);

    // The direct code of spiral (or linked product) k: 200 + k as two upper-case hexadecimal
    // digits, then "0000" (1 gives C90000, 6 gives CE0000). Empty outside 1-55.
    static QString spiralCode(int k);

    // Numbers of linked product k (1-6) of the drink key sb being made on page 31: the
    // picture number of the product and the number of its information page.
    struct Linked
    {
        int codeEntry = 0;
        int snackChoice = 0;
    };
    static Linked linkedProduct(int sb, int k);

    // Whether request 22 can carry the code whole: a ready code is an even number of
    // hexadecimal digits, a typed one at least three characters from 0x10 to 0xFF. Nothing else
    // may be queued.
    static bool sendable(const QString &code, bool ready);

    // What the selection-code timer does when it fires.
    enum class Timer {
        Keep,      // a QR payment is under way: the code stays and the timer is left alone
        Poll,      // the code stays: the timer is restarted for 1000 ms
        Clear,     // the code is cleared and the timer stays stopped
    };
    struct TimerInputs
    {
        bool qrPayEnabled = false;
        int payState = 0;
        int currentPage = 0;
        int statusByte10 = 0;
        bool dispensing = false;
        bool dispensing2 = false;
        int codeEntry = 0;
    };
    static Timer onTimer(const TimerInputs &in);
    static constexpr int PollMs = 1000;
};
