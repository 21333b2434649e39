/*
 * Looks up the sugar items of a page and tells whether a group of drinks offers sugar. The checks
 * for families, sub-families and the direct page each choose a range of slots and hand it to
 * anySugar(), which stops at the first drink that qualifies. getEnZucM() walks the menu list
 * itself, since its entries are used directly as drink numbers. The caller supplies the lists on
 * each call; only the page table is kept.
 */
#include "sugarbar.h"

#include "selectionslots.h"

#include <QHash>

namespace {
QHash<int, SugarBar::Items> itemTable()
{
    QHash<int, SugarBar::Items> t;
    // page, bar, first sugar key, cup key 1 (cup key 2 follows it). The spiral page 9 has no
    // sugar bar: the items at its bar's places are the code keypad's.
    const int rows[][4] = {
        {4, 110, 95, 105},     {5, 141, 126, 136},    {6, 172, 157, 167},    {7, 203, 188, 198},
        {8, 234, 219, 229},    {10, 296, 281, 291},   {14, 333, 0, 0},
        {15, 351, 0, 0},       {19, 468, 453, 463},   {20, 499, 484, 494},   {21, 530, 515, 525},
        {22, 561, 546, 556},   {23, 592, 577, 587},   {24, 609, 0, 0},       {26, 642, 0, 0},
        {29, 710, 695, 705},   {32, 830, 0, 0},       {45, 918, 0, 0},       {46, 952, 937, 947},
        {47, 983, 968, 978},   {48, 0, 0, 1584},      {50, 1078, 1063, 1073}, {51, 1115, 1100, 1110},
        {52, 1152, 1137, 1147}, {53, 1189, 1174, 1184}, {54, 1226, 1211, 1221}, {55, 1263, 1248, 1258},
        {59, 1378, 1363, 1373}, {60, 1408, 1393, 1403}, {63, 1474, 1460, 1470}, {64, 1507, 1493, 1503},
        {65, 1539, 1525, 1535}, {66, 1572, 1558, 1568}, {72, 1615, 1600, 1610},
    };
    for (const auto &r : rows) {
        SugarBar::Items items;
        items.bar = r[1];
        items.firstKey = r[2];
        items.cupKey1 = r[3];
        // Without this test a page with no cup keys would get item 1 as its second one.
        items.cupKey2 = r[3] ? r[3] + 1 : 0;
        t.insert(r[0], items);
    }
    return t;
}

// Sugar for at least one available drink among the slot entries [first, first + count).
bool anySugar(const SugarBar::Lists &l, const QList<int> &table, int first, int count, bool missingIsEmpty = false)
{
    for (int i = first; i < first + count; ++i) {
        const int drink = SelectionSlots::drinkAt(table, i, int(l.drinkAvail.size()), missingIsEmpty);
        if (!drink)
            continue;
        const int flags = drink <= l.sugarMasks.size() ? l.sugarMasks.at(drink - 1) : 0;
        // Only bit 0 of the availability counts: 2 passes, while 1 and 3 do not.
        if ((flags & 0x01) && !(SelectionSlots::availability(l.drinkAvail, drink) & 0x01))
            return true;
    }
    return false;
}
}

SugarBar::Items SugarBar::items(int page)
{
    // Built on the first call and then reused. value() returns a default Items, all 0, for an
    // unlisted page.
    static const QHash<int, Items> table = itemTable();
    return table.value(page);
}

bool SugarBar::getEnZuc(const Lists &l, int family)
{
    if (family < 1 || family > 6)
        return false;
    // Family 3 reads entries 12 to 17; where the table is too short, they stand for drinks 13 to
    // 18.
    return anySugar(l, l.directSelections, 6 * (family - 1), 6);
}

bool SugarBar::getEnZuc9s(const Lists &l, int family)
{
    // Unlike getEnZuc(), a family out of range is treated as family 1 and not answered with false.
    if (family < 2 || family > 6)
        family = 1;
    // The six regular slots come first, then the three extra ones; for family 2 these are entries
    // 6 to 11 and 39 to 41.
    return anySugar(l, l.directSelections, 6 * (family - 1), 6)
        || anySugar(l, l.directSelections, 36 + 3 * (family - 1), 3);
}

bool SugarBar::getEnZucS(const Lists &l, int family, int subFamily)
{
    if (family < 1 || family > 6 || subFamily < 1 || subFamily > 3)
        return false;
    // Family 2, sub-family 3 starts at entry 30. The last argument makes entries past the end of
    // the table empty instead of positional drinks.
    return anySugar(l, l.subFamilySlots, 18 * (family - 1) + 6 * (subFamily - 1), 6, true);
}

bool SugarBar::getEnZucDir(const Lists &l)
{
    return anySugar(l, l.directPageSelections, 0, 15);
}

bool SugarBar::getEnZucM(const Lists &l)
{
    for (int entry : l.menuList) {
        // at() requires a valid index, so 0 and numbers beyond the flag list are skipped first.
        if (entry < 1 || entry > l.sugarMasks.size())
            continue;
        if (l.sugarMasks.at(entry - 1) & 0x01)
            return true;
    }
    return false;
}
