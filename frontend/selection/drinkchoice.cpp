/*
 * Turns a chosen drink number into an outcome by reading its availability entry. A drink that is
 * not available gives a popup if any one of the three option bits is set, otherwise nothing.
 */
#include "drinkchoice.h"

#include "familyproductpages.h"
#include "selectionslots.h"

namespace {
constexpr int kRefusalPopupBits = 0x20 | 0x40 | 0x80;
}

DrinkChoice::Outcome DrinkChoice::choose(int drink, const Context &c)
{
    Outcome o;
    if (!SelectionSlots::isDrink(drink, int(c.drinkAvail.size())))
        return o;
    const int avail = c.drinkAvail.at(drink - 1);
    if (avail == SelectionSlots::Available) {
        o.kind = Outcome::Check;
        o.drink = drink;
        return o;
    }
    if (!(c.machineOptions & kRefusalPopupBits))
        return o;
    o.kind = Outcome::Popup;
    o.popupKind = FamilyProductPages::refusalKind(avail);
    return o;
}
