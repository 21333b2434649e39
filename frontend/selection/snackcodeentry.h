#pragma once

#include <QString>

// The snack code typed on a keypad ("A" or "B", the snack unit, then two digits): the state
// that lives across presses, and which presses count. With only unit A a digit may start the
// code (the "A" is implied); the digit 0 never starts one. A letter counts only first and only
// for a unit the machine has; a digit counts only after a letter or one digit.
class SnackCodeEntry
{
public:
    struct Units
    {
        bool unitA = false;   // optionB1
        bool unitB = false;   // optionB2
    };

    SnackCodeEntry() = default;
    SnackCodeEntry(const QString &code, int step) : m_code(code), m_step(step) {}

    // Whether the key was taken; a refused key changes nothing.
    bool letter(QChar letter, Units units);
    bool digit(int digit, Units units);

    QString code() const { return m_code; }
    int step() const { return m_step; }      // 0 nothing, 1 letter, 2 letter and digit, 3 complete
    bool complete() const { return m_step == 3; }

private:
    QString m_code;
    int m_step = 0;
};
