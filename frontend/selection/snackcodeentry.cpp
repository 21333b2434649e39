/*
 * Advances a snack code key by key; m_code and m_step change together, and m_step decides which
 * kind of key counts next.
 */
#include "snackcodeentry.h"

bool SnackCodeEntry::letter(QChar letter, Units units)
{
    const bool present = (letter == QLatin1Char('A') && units.unitA) || (letter == QLatin1Char('B') && units.unitB);
    if (m_step != 0 || !present)
        return false;
    m_code = QString(letter);
    m_step = 1;
    return true;
}

bool SnackCodeEntry::digit(int digit, Units units)
{
    if (digit < 0 || digit > 9)
        return false;
    const QChar d = QChar(QLatin1Char('0' + digit));
    if (units.unitA && !units.unitB && m_step == 0) {
        if (digit == 0)
            return false;
        // Letter and digit are stored at once, so step 1 is skipped: pressing 3 gives "A3" at step
        // 2.
        m_code = QStringLiteral("A") + d;
        m_step = 2;
        return true;
    }
    if (m_step != 1 && m_step != 2)
        return false;
    m_code += d;
    ++m_step;
    return true;
}
