#pragma once

#include <QList>

// Which home page a return home opens, and the number of drink families it is chosen by.
class HomePages
{
public:
    // The families to offer: the configured number when the configuration fixes it, otherwise
    // the families 1 to 6 that have at least one of their six slots (entries 6(k-1) to 6k-1 of
    // the selection list) holding a drink that the machine has (availability other than 1).
    // Empty slots (255, 256) do not count; a slot past the end of the list stands for the
    // drink numbered by its position.
    static int numberOfFamilies(bool fixedFamilies, int familyNumber, const QList<int> &selections,
                                const QList<int> &drinkAvail);

    // The home page: 59 (accessible 60) for the direct-selection home, otherwise by the number
    // of families 1 (16) for up to three, 2 (17) for four, 3 (18) for five and 48 (49) for six;
    // 0, no page, for more than six.
    static int homePage(bool directSelMode, bool directSelection, bool accessible, int families);

    // The home pages of the layout the inactivity return goes to (any page number below 1
    // counts as one of the normal layout).
    static bool isDefaultHome(int page, bool accessibleDefault);
};
