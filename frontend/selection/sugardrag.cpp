/*
 * Chooses the touch bands for a page and converts a finger position into a sugar level. bandsFor()
 * comes first, and its result must be checked for null before it is passed to levelAt(), which
 * takes a reference. The bands are constants, so the pointer stays valid.
 */
#include "sugardrag.h"

namespace {
const SugarDrag::Bands kProduct{260, 308, {299, 361, 422, 483, 545, 606, 668, 728}, 788};
const SugarDrag::Bands kAccessibleProduct{1237, 1285, {406, 468, 529, 590, 652, 713, 775, 836}, 895};
const SugarDrag::Bands kAccessibleDirect{1239, 1287, {333, 395, 456, 517, 579, 640, 702, 762}, 822};
const SugarDrag::Bands kCustomisation{265, 365, {604, 645, 686, 727, 768, 809, 850, 891}, 931};
const SugarDrag::Bands kConfirmation{325, 425, {638, 679, 720, 761, 802, 843, 884, 925}, 965};
const SugarDrag::Bands kTopping{265, 365, {638, 679, 720, 761, 802, 843, 884, 925}, 965};
const SugarDrag::Bands kAccessibleTopping{1287, 1387, {376, 417, 458, 499, 540, 581, 622, 663}, 703};
const SugarDrag::Bands kAccessibleConfirmation{1287, 1387, {515, 556, 597, 638, 679, 720, 761, 802}, 842};

bool productPage(int p)
{
    return (p >= 4 && p <= 8) || p == 10 || p == 46 || (p >= 50 && p <= 55) || p == 59 || p == 63 || p == 64;
}
bool accessibleProductPage(int p)
{
    return (p >= 19 && p <= 23) || p == 29 || p == 47 || p == 65 || p == 66;
}
}

const SugarDrag::Bands *SugarDrag::bandsFor(int page, bool sugarBarActive, bool drinkHasSugar)
{
    // No page belongs to two band sets, so the order of the tests does not affect the answer; the
    // flags decide whether a page's set applies.
    if (sugarBarActive && productPage(page))
        return &kProduct;
    if (drinkHasSugar) {
        if (page == 45)
            return &kCustomisation;
        if (page == 14)
            return &kConfirmation;
        if (page == 15)
            return &kTopping;
    }
    if (sugarBarActive) {
        if (page == 60)
            return &kAccessibleDirect;
        if (accessibleProductPage(page))
            return &kAccessibleProduct;
    }
    // While the bar is drawn, the accessible topping and confirmation pages take no drag.
    if (drinkHasSugar && !sugarBarActive) {
        if (page == 24)
            return &kAccessibleTopping;
        if (page == 26)
            return &kAccessibleConfirmation;
    }
    return nullptr;
}

int SugarDrag::levelAt(const Bands &b, int x, int y)
{
    // Both edges are inclusive: with kProduct x = 788 is still level 8 and 789 gives 0.
    if (y < b.yFirst || y > b.yLast || x < b.starts[0] || x > b.end)
        return 0;
    int level = 1;
    // The last start reached wins, so starts must ascend. With kProduct x = 430 passes 361 and 422
    // but not 483, giving level 3.
    for (int k = 1; k < 8; ++k)
        if (x >= b.starts[k])
            level = k + 1;
    return level;
}
