#include "homepages.h"

int HomePages::homePage(bool directSelMode, bool directSelection, bool accessible, int families)
{
    if (directSelMode && directSelection)
        return accessible ? 60 : 59;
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

bool HomePages::isDefaultHome(int page, bool accessibleDefault)
{
    if (accessibleDefault)
        return page == 16 || page == 17 || page == 18 || page == 49;
    return page < 1 || page == 1 || page == 2 || page == 3 || page == 48;
}
