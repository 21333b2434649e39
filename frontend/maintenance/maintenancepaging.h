#pragma once

#include <QRect>

// Pages of function buttons and the grid they stand in. Without groups a page holds 40
// functions (three pages); with groups the group buttons take the top of the screen and a
// group's functions come 28 to a page below them (five pages).
class MaintenancePaging
{
public:
    static constexpr int PlainPageSize = 40;
    static constexpr int GroupPageSize = 28;
    static constexpr int MaxFunctions = 120;

    struct Range
    {
        int start = 0;     // first index of the list drawn
        int end = 0;       // one past the last; nothing is drawn when start >= end
        bool next = false; // bDx shown
        bool previous = false; // bSx shown
    };
    static Range page(bool groups, int page, int listSize);

    // The page the arrows go to, or -1 when there is none in that direction.
    static int lastPage(bool groups) { return groups ? 4 : 2; }
    static int nextPage(int page, bool groups);
    static int previousPage(int page, bool groups);

    enum class Item { Function, Group, GroupFunction };
    // Design rectangles of the k-th item drawn on a page (two columns, 68 px rows).
    static QRect captionRect(Item item, int k);
    static QRect buttonRect(Item item, int k);
    // x and width times rx, y and height times ry, each truncated.
    static QRect scaled(const QRect &design, float rx, float ry);
};
