/*
 * Works out what the two direct selection pages show and what a press on them means. slot59() and
 * keys60() describe the keys from the slot, availability and price lists, while press59() and
 * press60() turn an action number into a PagePress for the caller to carry out. Nothing is stored
 * between calls, so drawing and pressing match only when they are given the same lists and scroll
 * offset.
 */
#include "directselectionpages.h"

#include "homepageactions.h"
#include "keynumbers.h"
#include "scrolllist.h"
#include "selectionslots.h"

namespace {
constexpr int kHomeEntry = 254;

qint64 priceOf(const QList<double> &prices, int drink)
{
    // Drinks count from 1, so drink 3 reads index 2. A drink outside the list costs 0, and
    // hasPrice tells that apart from a real price of 0.
    return drink >= 1 && drink <= prices.size() ? qint64(prices.at(drink - 1)) : 0;
}

bool faded(int avail) { return avail >= 2 && avail <= 5; }
} // namespace

DirectSelectionPages::Row DirectSelectionPages::familyRow(int families)
{
    // Counts below 3, zero included, share the row for three families; above 6 the row stays at
    // its defaults.
    if (families <= 3)
        return {1413, 3};
    switch (families) {
    case 4: return {1416, 4};
    case 5: return {1420, 5};
    case 6: return {1425, 6};
    default: return {};
    }
}

DirectSelectionPages::Slot DirectSelectionPages::slot59(const QList<int> &directSlots, int s,
                                                        const QList<int> &drinkAvail, const QList<double> &prices)
{
    Slot slot;
    if (s < 0 || s >= directSlots.size())
        return slot;
    // Tested before the drink lookup, because this entry marks the home key and is not a drink
    // number.
    if (directSlots.at(s) == kHomeEntry) {
        slot.look = Look::HomeKey;
        return slot;
    }
    slot.drink = SelectionSlots::drinkAt(directSlots, s, int(drinkAvail.size()), true);
    if (!slot.drink)
        return slot;
    const int avail = SelectionSlots::availability(drinkAvail, slot.drink);
    if (avail == SelectionSlots::Absent) {
        // Cleared so that the caller sees an absent drink just like an empty slot.
        slot.drink = 0;
        return slot;
    }
    slot.look = faded(avail) ? Look::Faded : Look::Lit;
    // The price list may be shorter than the availability list; the drink is then shown without a
    // price.
    slot.hasPrice = slot.drink <= prices.size();
    slot.price = priceOf(prices, slot.drink);
    return slot;
}

QList<DirectSelectionPages::ListKey> DirectSelectionPages::keys60(const QList<int> &directDisabled,
                                                                  const QList<int> &directSlots,
                                                                  const QList<int> &drinkAvail,
                                                                  const QList<double> &prices, int offset)
{
    QList<ListKey> keys;
    for (int p : ScrollList::shown(offset, int(directDisabled.size()))) {
        ListKey k;
        // Two steps of indexing: p is a place in directDisabled and the value found there is the
        // slot. With {4, 9}, place 1 is slot 9, whose key number is FirstDirectKey + 9.
        k.slot = directDisabled.at(p);
        // Entries skipped here or for want of a drink leave no placeholder, so the result can be
        // shorter than the range shown.
        if (k.slot < 0 || k.slot >= Slots)
            continue;
        k.keyNumber = KeyNumbers::FirstDirectKey + k.slot;
        k.drink = SelectionSlots::drinkAt(directSlots, k.slot, int(drinkAvail.size()), true);
        if (!k.drink)
            continue;
        k.faded = faded(SelectionSlots::availability(drinkAvail, k.drink));
        k.hasPrice = k.drink <= prices.size();
        k.price = priceOf(prices, k.drink);
        keys << k;
    }
    return keys;
}

PagePress DirectSelectionPages::familyKey(int family, const Context &c)
{
    PagePress p;
    p.kind = PagePress::Family;
    p.value = family;
    // Families count from 1. A family beyond the end of the kinds list is treated as kind 0 and
    // opens an ordinary product or nine-key page.
    const int kind = family - 1 < c.familyKinds.size() ? c.familyKinds.at(family - 1) : 0;
    if (kind == 2 || kind == 3) {
        // Pages 63 and 64 are the same whichever family was pressed, so the family has to travel
        // along.
        p.familyIndex = family;
        p.page = kind == 2 ? 63 : 64;
    } else {
        p.page = c.nineKeys[family - 1] ? HomePageActions::nineSelectionPage(family)
                                        : HomePageActions::productPage(family, false);
    }
    return p;
}

PagePress DirectSelectionPages::press59(int action, const Context &c)
{
    PagePress p;
    if (action >= 1 && action <= Slots) {
        const int s = action - 1;
        // Filled in before the slot is examined: a press on an empty slot still reports its key
        // number, while kind keeps its default.
        p.keyNumber = KeyNumbers::FirstDirectKey + s;
        if (s >= c.directSlots.size())
            return p;
        if (c.directSlots.at(s) == kHomeEntry) {
            p.kind = PagePress::LeaveDirect;
            return p;
        }
        p.drink = SelectionSlots::drinkAt(c.directSlots, s, int(c.drinkAvail.size()), true);
        if (p.drink)
            p.kind = PagePress::Drink;
        return p;
    }
    if (action >= 16 && action <= 30) {
        // Actions 16 to 30 give key numbers 85 to 99.
        p.kind = PagePress::Info;
        p.keyNumber = action + 69;
        p.page = 13;
        return p;
    }
    // Actions 46 to 51 become families 1 to 6, which is the range familyKey() relies on when it
    // indexes nineKeys.
    if (action >= 46 && action <= 51)
        return familyKey(action - 45, c);
    switch (action) {
    case 31: p.kind = PagePress::ToAccessible; return p;
    case 44: p.kind = PagePress::Menus; return p;
    case 45: p.kind = PagePress::Language; p.page = 12; return p;
    default: break;
    }
    if (action >= 52 && action <= 63)
        return PagePress::keypad(action, 52);
    // Whatever no range above has claimed ends up here, unknown action numbers included.
    return PagePress::sugarOrCup(action, 32, 42);
}

PagePress DirectSelectionPages::press60(int action, const Context &c)
{
    PagePress p;
    const int n = int(c.directDisabled.size());
    // Goes from a key on the page to its place in the scrolled list and from there to the slot. A
    // key without a list entry and a slot out of range both come back as -1, so the callers need a
    // single test.
    auto slotOfKey = [&](int key) {
        const int pos = ScrollList::position(c.listOffsetX, key, n);
        const int s = pos < 0 ? -1 : c.directDisabled.at(pos);
        return s >= 0 && s < Slots ? s : -1;
    };
    if (action >= 1 && action <= 4) {
        const int s = slotOfKey(action - 1);
        if (s < 0)
            return p;
        p.keyNumber = KeyNumbers::FirstDirectKey + s;
        // Unlike press59(), this looks in directSelections, where the entry for key number k sits
        // at index k - 1; for slot s that is FirstDirectKey - 1 + s.
        p.drink = SelectionSlots::drinkAt(c.directSelections, KeyNumbers::FirstDirectKey - 1 + s,
                                          int(c.drinkAvail.size()), true);
        if (p.drink)
            p.kind = PagePress::Drink;
        return p;
    }
    if (action >= 7 && action <= 10) {
        // The info keys repeat the order of the selection keys: action 7 names the same slot as
        // action 1, action 10 the same as action 4. No drink is looked up here.
        const int s = slotOfKey(action - 7);
        if (s < 0)
            return p;
        p.kind = PagePress::Info;
        p.keyNumber = KeyNumbers::FirstDirectKey + s;
        p.page = 27;
        return p;
    }
    switch (action) {
    case 5: p.kind = PagePress::ScrollBack; return p;
    case 6: p.kind = PagePress::ScrollOn; return p;
    case 23: p.kind = PagePress::Menus; return p;
    case 24: p.kind = PagePress::ToNormal; return p;
    default: return PagePress::sugarOrCup(action, 11, 21);
    }
}
