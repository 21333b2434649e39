/*
 * Builds a compact list of the drinks in one family or sub-family, then turns a key press back
 * into an entry of that list. build() leaves out slots without a usable drink, so a place on
 * screen no longer tells the slot; each Entry therefore carries its own key. press() needs the
 * entries and the family numbers that belong to the current drawing, otherwise it reports a
 * different key than the one shown.
 */
#include "scrollinglistpage.h"

#include "keynumbers.h"
#include "scrolllist.h"
#include "selectionslots.h"

namespace {
// The drink of a slot entry when the machine has it, else 0.
int listedDrink(const QList<int> &table, int index, const QList<int> &drinkAvail)
{
    const int drink = SelectionSlots::drinkAt(table, index, int(drinkAvail.size()), true);
    // Only Absent is dropped. A drink with another non-zero availability stays in the list, and
    // press() reports it without looking at availability.
    if (!drink || SelectionSlots::availability(drinkAvail, drink) == SelectionSlots::Absent)
        return 0;
    return drink;
}
} // namespace

QList<ScrollingListPage::Entry> ScrollingListPage::build(const Context &c)
{
    QList<Entry> entries;
    auto join = [&](const QList<int> &table, int index, int key, int pictureKey) {
        if (const int drink = listedDrink(table, index, c.drinkAvail))
            entries << Entry{drink, key, pictureKey};
    };
    if (c.subFamilyIndex == 0) {
        const int f = c.listMode;
        if (f < 1 || f > 6)
            return entries;
        // Keys count from 1 and table entries from 0: family 2 covers keys 7 to 12, read from
        // entries 6 to 11.
        for (int k = 6 * (f - 1) + 1; k <= 6 * (f - 1) + 6; ++k)
            join(c.directSelections, k - 1, k, k);
        // The three extra keys of a family lie after the 36 regular ones; family 2 adds keys 40 to
        // 42.
        if (c.nineKeys[f - 1])
            for (int k = 37 + 3 * (f - 1); k <= 39 + 3 * (f - 1); ++k)
                join(c.directSelections, k - 1, k, k);
        return entries;
    }
    const int f = c.familyIndex;
    const int s = c.subFamilyIndex;
    if (f < 1 || f > 6 || s < 1 || s > 3)
        return entries;
    for (int j = 0; j < 6; ++j) {
        const int q = 18 * (f - 1) + 6 * (s - 1) + j;
        join(c.subFamilySlots, q, j + 1, KeyNumbers::FirstSubFamilyKey + q);
    }
    return entries;
}

PagePress ScrollingListPage::press(int action, const QList<Entry> &entries, int offset, const Context &c)
{
    PagePress p;
    const bool drinkKey = action >= 1 && action <= 4;
    const bool infoKey = action >= 7 && action <= 10;
    if (drinkKey || infoKey) {
        const int pos = ScrollList::position(offset, drinkKey ? action - 1 : action - 7, int(entries.size()));
        if (pos < 0)
            return p;
        const Entry &e = entries.at(pos);
        // In a sub-family e.key is only the position 1-6, so the slot is worked out again: family
        // 2, sub-family 3, position 1 gives 18 + 12 + 1 + 99 = 130, which is slot 30 counted from
        // 100.
        p.keyNumber = c.subFamilyIndex == 0
            ? e.key
            : 18 * (c.familyIndex - 1) + 6 * (c.subFamilyIndex - 1) + e.key + 99;
        if (drinkKey) {
            p.kind = PagePress::Drink;
            p.drink = e.drink;
        } else {
            p.kind = PagePress::Info;
            p.page = 27;
        }
        return p;
    }
    switch (action) {
    case 5: p.kind = PagePress::ScrollBack; return p;
    case 6: p.kind = PagePress::ScrollOn; return p;
    case 11: p.kind = PagePress::Home; return p;
    default: return PagePress::sugarOrCup(action, 12, 22);
    }
}
