#pragma once

#include "pagepress.h"

#include <QList>

// The accessible scrolling page 72: the drinks of one family (or of one sub-family of a
// structured family) in rows of four, with arrows up and down. The list is rebuilt at every
// drawing and read by the key handler.
class ScrollingListPage
{
public:
    static constexpr int FirstKey = 1589;
    static constexpr int ArrowUp = 1593;
    static constexpr int ArrowDown = 1594;
    static constexpr int FirstInfo = 1595;
    static constexpr int Credit = 1613;
    static constexpr int Display = 1614;
    static constexpr int LastItem = 1616;

    struct Entry
    {
        int drink = 0;        // `scrollDrinks`
        int key = 0;          // `scrollKeys`: the key number, or the key position 1-6 in a sub-family
        int pictureKey = 0;   // the key number whose name and pictures the entry shows
    };

    struct Context
    {
        int listMode = 0;             // family 1-6 shown when subFamilyIndex is 0
        int familyIndex = 0;
        int subFamilyIndex = 0;
        QList<int> directSelections;
        QList<int> subFamilySlots;
        QList<int> drinkAvail;
        bool nineKeys[6] = {false, false, false, false, false, false};
    };
    // Keys whose entry is missing, "OFF", 0, beyond the availability list or absent from the
    // machine do not join the list.
    static QList<Entry> build(const Context &context);

    // `entries` as built by the last drawing; `offset` is `listOffsetY`.
    static PagePress press(int action, const QList<Entry> &entries, int offset, const Context &context);
};
