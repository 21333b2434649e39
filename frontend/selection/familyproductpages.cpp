/*
 * Maps the keys of the family product pages to selection slots, and slots to drinks, prices and
 * press results. A page table holds each page's family, product count and first layout id, from
 * which the key numbers are computed. A press finds its page, turns a product key into a slot,
 * reads the drink and its availability, and returns a description of the action without carrying
 * it out. Drawing resolves slots through the same lookup, so both agree on which slots are empty.
 */
#include "familyproductpages.h"

#include "selectionslots.h"

#include <QHash>

#include <cmath>

namespace {
constexpr int kRefusalPopupBits = 0x20 | 0x40 | 0x80;

QHash<int, FamilyProductPages::Page> pageTable()
{
    QHash<int, FamilyProductPages::Page> t;
    auto add = [&t](int page, int family, bool accessible, int products, int first) {
        FamilyProductPages::Page p;
        p.page = page;
        p.family = family;
        p.accessible = accessible;
        p.products = products;
        p.first = first;
        t.insert(page, p);
    };
    // The first ids must leave room for a whole page, up to lastItem(): 31 ids with six products
    // (81 to 111, the next page starting at 112) and 37 with nine (1043 to 1079, then 1080).
    const int normal[] = {4, 5, 6, 7, 8, 46};
    const int normalFirst[] = {81, 112, 143, 174, 205, 923};
    const int accessible[] = {19, 20, 21, 22, 23, 47};
    const int accessibleFirst[] = {439, 470, 501, 532, 563, 954};
    const int nineFirst[] = {1043, 1080, 1117, 1154, 1191, 1228};
    for (int f = 0; f < 6; ++f) {
        add(normal[f], f + 1, false, 6, normalFirst[f]);
        add(accessible[f], f + 1, true, 6, accessibleFirst[f]);
        add(50 + f, f + 1, false, 9, nineFirst[f]);
    }
    return t;
}
}

int FamilyProductPages::Page::slotOfProduct(int k) const
{
    if (k >= 1 && k <= 6)
        return 6 * (family - 1) + k;
    // On the nine-product page of family 2, key 8 gives 36 + 3 + 2 = slot 41. With six products
    // this range is empty, so key 7 falls through to 0.
    if (k >= 7 && k <= products)
        return 36 + 3 * (family - 1) + (k - 6);
    return 0;
}

const FamilyProductPages::Page *FamilyProductPages::page(int number)
{
    // Built on the first call and not changed afterwards, so the returned pointers stay valid
    // while the program runs.
    static const QHash<int, Page> pages = pageTable();
    const auto it = pages.constFind(number);
    return it == pages.constEnd() ? nullptr : &it.value();
}

FamilyProductPages::Slot FamilyProductPages::slot(const QList<int> &directSelections, int slotNumber,
                                                  const QList<int> &drinkAvail, const QList<double> &prices)
{
    Slot s;
    s.drink = SelectionSlots::drinkAt(directSelections, slotNumber - 1, int(drinkAvail.size()));
    if (!s.drink)
        return s;
    const int avail = SelectionSlots::availability(drinkAvail, s.drink);
    if (avail == SelectionSlots::Absent)
        s.look = Look::Absent;
    else if (avail >= 2 && avail <= 5)
        s.look = Look::NotAvailable;
    else
        s.look = Look::Available;
    if (s.drink <= prices.size()) {
        s.hasPrice = true;
        s.price = qint64(prices.at(s.drink - 1));
    }
    return s;
}

QString FamilyProductPages::priceText(qint64 units, int decimals)
{
    // The clamp keeps the divisor between 1 and 10^9. For example, 1250 units with 3 decimals are
    // divided by 1000 and give "1.250".
    decimals = qBound(0, decimals, 9);
    return QString::number(double(units) / std::pow(10.0, decimals), 'f', decimals);
}

QString FamilyProductPages::drinkPriceText(const QList<double> &prices, int drink, int decimals)
{
    if (drink < 1 || drink > prices.size())
        return QString();
    return priceText(qint64(prices.at(drink - 1)), decimals);
}

int FamilyProductPages::refusalKind(int availability)
{
    if (availability == 3)
        return 7;
    if (availability == 4)
        return 8;
    return 9;
}

FamilyProductPages::Press FamilyProductPages::press(int pageNumber, int key, const Context &c)
{
    Press p;
    const Page *page = FamilyProductPages::page(pageNumber);
    if (!page)
        return p;
    const int n = page->products;
    if (key >= 1 && key <= n) {
        p.slot = page->slotOfProduct(key);
        const int drink = SelectionSlots::drinkAt(c.directSelections, p.slot - 1, int(c.drinkAvail.size()));
        if (!drink)
            return p;   // an empty slot: its key is hidden, a press does nothing
        const int avail = SelectionSlots::availability(c.drinkAvail, drink);
        if (avail == SelectionSlots::Available) {
            p.kind = Press::Drink;
            p.drink = drink;
        } else {
            // Without the option bits the press is still reported as refused, with popup 0, which
            // keeps it distinct from a press on an empty slot.
            p.kind = Press::Refused;
            p.popupKind = (c.machineOptions & kRefusalPopupBits) ? refusalKind(avail) : 0;
        }
    } else if (key > n && key <= 2 * n) {
        // Info keys follow the product order: with six products, key 8 belongs to product 2. The
        // drink is not looked up, so the result does not depend on its availability.
        p.kind = Press::Info;
        p.slot = page->slotOfProduct(key - n);
        p.value = page->infoPage();
    } else if (key == page->homeKey()) {
        p.kind = Press::Home;
    } else if (key == page->sugarMinusKey()) {
        p.kind = Press::SugarMinus;
    } else if (key >= page->sugarLevelKey(1) && key <= page->sugarLevelKey(8)) {
        // With six products level 1 is key 15, so key 17 gives level 3.
        p.kind = Press::SugarLevel;
        p.value = key - page->sugarLevelKey(1) + 1;
    } else if (key == page->sugarPlusKey()) {
        p.kind = Press::SugarPlus;
    } else if (key == page->preselectionKey(1) || key == page->preselectionKey(2)) {
        p.kind = Press::Preselection;
        p.value = key == page->preselectionKey(1) ? 1 : 2;
    }
    return p;
}
