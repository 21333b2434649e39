#include "homepages.h"

int HomePages::numberOfFamilies(bool fixedFamilies, int familyNumber, const QList<int> &selections,
                                const QList<int> &drinkAvail)
{
    if (fixedFamilies)
        return familyNumber;
    int families = 0;
    for (int family = 0; family < 6; ++family) {
        for (int slot = 6 * family; slot < 6 * family + 6; ++slot) {
            const int drink = slot < selections.size() ? selections.at(slot) : slot + 1;
            if (drink == 255 || drink == 256 || drink < 1)
                continue;
            // A drink the availability list does not reach is not known to be absent.
            const int avail = drink - 1 < drinkAvail.size() ? drinkAvail.at(drink - 1) : 0;
            if (avail != 1) {
                ++families;
                break;
            }
        }
    }
    return families;
}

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
