/*
 * Turns a drink's option flags into at most two rows and finds each row's picture number, with a
 * fallback for unset levels.
 */
#include "personalisation.h"

Personalisation::Kinds Personalisation::kinds(int flags)
{
    Kinds k;
    const bool b1 = flags & 0x02;
    const bool b2 = flags & 0x04;
    const bool b3 = flags & 0x08;
    if (b1) {
        k.first = 1;
        // Lower bits win: flags 0x0E give kinds 1 and 2, and kind 3 gets no row.
        k.second = b2 ? 2 : (b3 ? 3 : 0);
    } else if (b2) {
        k.first = 2;
        k.second = b3 ? 3 : 0;
    } else if (b3) {
        k.first = 3;
    }
    return k;
}

int Personalisation::picture(int kind, int level, int fallback)
{
    if (!rowOn(kind) || level < 1 || level > 3)
        return fallback;
    // Kind 2 at level 3 gives 3020.
    return 3015 + 3 * (kind - 1) + (level - 1);
}

int Personalisation::secondPicture(int kind, int level, int firstKind, int firstLevel)
{
    const int first = rowOn(firstKind) ? firstPicture(firstKind, firstLevel) : 3016;
    return picture(kind, level, first);
}
