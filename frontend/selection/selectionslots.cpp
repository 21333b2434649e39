/*
 * Reduces raw table entries to usable drink numbers and looks up availability, answering 0 or
 * Absent for whatever the lists do not reach.
 */
#include "selectionslots.h"

namespace {
constexpr int kFamilyMenuKey = 254;   // first value that never names a drink
}

bool SelectionSlots::isDrink(int drink, int drinkCount)
{
    return drink >= 1 && drink <= drinkCount && drink < kFamilyMenuKey;
}

int SelectionSlots::drinkAt(const QList<int> &slots, int index, int drinkCount, bool missingIsEmpty)
{
    if (index < 0)
        return 0;
    int drink = 0;
    if (index < slots.size())
        drink = slots.at(index);
    else if (!missingIsEmpty)
        drink = index + 1;
    // The positional drink must pass too: missing entry 9 stands for drink 10, which becomes 0
    // with 8 drinks.
    return isDrink(drink, drinkCount) ? drink : 0;
}

int SelectionSlots::availability(const QList<int> &drinkAvail, int drink)
{
    if (drink < 1 || drink > drinkAvail.size())
        return Absent;
    return drinkAvail.at(drink - 1);
}
