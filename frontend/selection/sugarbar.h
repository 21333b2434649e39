#pragma once

#include <QList>

// The sugar bar of the customer pages: which items carry it on each page, the level it shows,
// and whether a page's group of drinks offers sugar at all.
class SugarBar
{
public:
    struct Items
    {
        int bar = 0;          // the item whose background picture shows the level; 0 for none
        int firstKey = 0;     // minus, levels 1-8, plus follow; 0 when the page has no sugar keys
        int cupKey1 = 0;      // pre-selection keys; 0 when the page has none
        int cupKey2 = 0;
    };
    // The items of `page`; all 0 for a page without a bar (11, 25, 34 and most others).
    static Items items(int page);

    static int clamp(int level) { return level < 0 ? 0 : level > 8 ? 8 : level; }
    // "barra zucchero_0.png" to "barra zucchero_8.png".
    static int picture(int level) { return 276 + clamp(level); }

    // Whether sugar may be chosen for at least one available drink of a group of slots: a
    // drink whose option flags have bit 0 set and whose availability has bit 0 clear. Empty
    // slots (see SelectionSlots) are skipped; a drink the flag list does not reach takes no
    // sugar.
    struct Lists
    {
        QList<int> sugarMasks;        // option flags by drink number - 1
        QList<int> drinkAvail;
        QList<int> directSelections;  // family slots
        QList<int> directPageSelections;  // the fifteen slots of the direct-selection page
        QList<int> subFamilySlots;
        QList<int> menuList;          // the board's menu list (cmd8ListA)
    };
    static bool getEnZuc(const Lists &l, int family);
    static bool getEnZuc9s(const Lists &l, int family);
    static bool getEnZucS(const Lists &l, int family, int subFamily);
    static bool getEnZucDir(const Lists &l);
    // The menu list: availability is not looked at.
    static bool getEnZucM(const Lists &l);
};
