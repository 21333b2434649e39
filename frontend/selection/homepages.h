#pragma once

#include <QList>

// Which home page a return home opens (the number of families comes from FamilyCounts).
class HomePages
{
public:
    // The home page: 59 (accessible 60) for the direct-selection home, otherwise by the number
    // of families 1 (16) for up to three, 2 (17) for four, 3 (18) for five and 48 (49) for six;
    // 0, no page, for more than six.
    static int homePage(bool directSelMode, bool directSelection, bool accessible, int families);

    // The home pages of the layout the inactivity return goes to (any page number below 1
    // counts as one of the normal layout).
    static bool isDefaultHome(int page, bool accessibleDefault);
};
