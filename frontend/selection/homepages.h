#pragma once

#include <QList>

struct ConfigState;
struct PageState;
struct SaleState;

// Which home page a return home opens (the number of families comes from FamilyCounts), read
// from the state structs as the window holds them.
class HomePages
{
public:
    // The home page: 59 (accessible 60) for the direct-selection home (the sale in the
    // direct-selection layout on a machine configured for it), otherwise by the number of
    // families 1 (16) for up to three, 2 (17) for four, 3 (18) for five and 48 (49) for six;
    // 0, no page, for more than six. The accessible pages follow pages.accessibleMode.
    static int homePage(const SaleState &sale, const ConfigState &config, const PageState &pages, int families);

    // Whether the current page is a home page of the layout the inactivity return goes to
    // (config.accessibleDefault); any page number below 1 counts as one of the normal layout.
    static bool isDefaultHome(const PageState &pages, const ConfigState &config);
};
