/*
 * Chooses the home page number and tells whether the current page is a default home, without
 * changing any state. The choice follows the layout in use now, while the test follows the
 * configured default layout, so the two can differ.
 */
#include "homepages.h"

#include "configstate.h"
#include "pagestate.h"
#include "salestate.h"

int HomePages::homePage(const SaleState &sale, const ConfigState &config, const PageState &pages, int families)
{
    const bool accessible = pages.accessibleMode;
    if (sale.directSelMode && config.directSelection)
        return accessible ? 60 : 59;
    // Zero families also end up here and get the three-family page.
    if (families <= 3)
        return accessible ? 16 : 1;
    if (families == 4)
        return accessible ? 17 : 2;
    if (families == 5)
        return accessible ? 18 : 3;
    if (families == 6)
        return accessible ? 49 : 48;
    return 0;
}

bool HomePages::isDefaultHome(const PageState &pages, const ConfigState &config)
{
    const int page = pages.currentPage;
    if (config.accessibleDefault)
        return page == 16 || page == 17 || page == 18 || page == 49;
    return page < 1 || page == 1 || page == 2 || page == 3 || page == 48;
}
