#pragma once

#include <QList>

// How every customer page reads a slot table (family slots, direct-selection slots,
// sub-family slots) and the board's availability list. One rule for all pages: a slot is a
// drink only when its entry names a drink the board's lists reach.
class SelectionSlots
{
public:
    // Availability values of the board's list.
    enum Availability { Available = 0, Absent = 1 };

    // The drink behind entry `index` (from 0) of a slot table, or 0 for an empty slot. An entry
    // past the end of the table stands for the drink numbered by its position (index + 1)
    // unless `missingIsEmpty`; 0, "OFF" (255, 256), the family-menu key (254), anything above
    // and a drink beyond the board's availability list (`drinkCount` entries) are empty.
    static int drinkAt(const QList<int> &slots, int index, int drinkCount, bool missingIsEmpty = false);

    // Whether `drink` is a drink the board's lists reach (1 to drinkCount, below 254).
    static bool isDrink(int drink, int drinkCount);

    // The availability of `drink`; a drink the list does not reach counts as absent.
    static int availability(const QList<int> &drinkAvail, int drink);
};
