#include "drinkchoice.h"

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
    if (avail == 4) {
        o.popupKind = 8;
    } else if (avail == 3) {
        // "No cup" says nothing new when the customer's own cup pre-selection covers it.
        const bool ownCup = (c.mug1Sel && c.mug1On) || (!c.mug1Sel && c.mug2Sel && c.mug2On);
        o.popupKind = ownCup ? 0 : 7;
    } else {
        o.popupKind = 9;
    }
    return o;
}
