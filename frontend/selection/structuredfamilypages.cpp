/*
 * Answers numbering questions and interprets presses for the structured family pages, driven by
 * the rows of kPages. The key numbers of a row shift with its count of sub-families, so press()
 * compares ranges taken from the row and needs no separate code per page. A product key leads from
 * key to slot, from slot to drink and from drink to availability. The outcome is only described in
 * a Press; acting on it is left to the caller.
 */
#include "structuredfamilypages.h"

#include "familyproductpages.h"
#include "selectionslots.h"

namespace {
constexpr int kRefusalPopupBits = 0x20 | 0x40 | 0x80;
// 6 families x 3 sub-families x 6 products. A family shown with two sub-families still takes 18
// slots.
constexpr int kSlots = 108;

const StructuredFamilyPages::Page kPages[] = {
    {63, 2, false, 1444},
    {64, 3, false, 1476},
    {65, 2, true, 1509},
    {66, 3, true, 1541},
};
}

const StructuredFamilyPages::Page *StructuredFamilyPages::page(int number)
{
    // The result points into the constant table, so it stays valid and must not be deleted.
    for (const Page &p : kPages)
        if (p.page == number)
            return &p;
    return nullptr;
}

int StructuredFamilyPages::backgroundPicture(bool accessible, int family)
{
    // Families 1 to 5 have consecutive pictures, 204 to 208 or, accessible, 215 to 219. Family 6
    // lies outside that run and shares its picture with out-of-range numbers.
    if (family >= 1 && family <= 5)
        return (accessible ? 214 : 203) + family;
    return accessible ? 1122 : 1110;
}

int StructuredFamilyPages::tabStyle(int family)
{
    // Six styles per family: a normal and a shaded one for each of three sub-family keys.
    return family >= 1 && family <= 6 ? 2855 + 6 * (family - 1) : 2855;
}

int StructuredFamilyPages::nameStyleBase(bool accessible, int family)
{
    if (!accessible)
        return family >= 1 && family <= 6 ? 2594 + 30 * (family - 1) : 2594;
    // The first five bases are 17 apart but the sixth is not, hence a table instead of a formula.
    static const int kAccessible[] = {209, 226, 243, 260, 277, 1324};
    return family >= 1 && family <= 6 ? kAccessible[family - 1] : 209;
}

int StructuredFamilyPages::drinkAt(const QList<int> &subFamilySlots, int slot, int drinkCount)
{
    if (slot < 0 || slot >= kSlots)
        return 0;
    return SelectionSlots::drinkAt(subFamilySlots, slot, drinkCount, true);
}

StructuredFamilyPages::Press StructuredFamilyPages::press(int pageNumber, int key, const Context &c)
{
    Press p;
    const Page *page = StructuredFamilyPages::page(pageNumber);
    if (!page)
        return p;
    // The upper limit depends on the page: sub-family 3 counts as not chosen on a page with two.
    const bool subFamilyShown = c.subFamily >= 1 && c.subFamily <= page->subFamilies && c.family >= 1 && c.family <= 6;
    if (key >= 1 && key <= page->subFamilies) {
        p.kind = Press::SubFamily;
        p.value = key;
    } else if (key >= page->productKey(0) && key <= page->productKey(5)) {
        if (!subFamilyShown)
            return p;   // no product panel: the keys are not on screen
        // On page 63 the product keys are 3 to 8, so key 5 is product 2; in family 2, sub-family 1
        // that is slot 18 + 0 + 2 = 20.
        p.slot = slot(c.family, c.subFamily, key - page->productKey(0));
        const int drink = drinkAt(c.subFamilySlots, p.slot, int(c.drinkAvail.size()));
        if (!drink)
            return p;   // an empty slot: its key is hidden, a press does nothing
        const int avail = SelectionSlots::availability(c.drinkAvail, drink);
        if (avail == SelectionSlots::Available) {
            p.kind = Press::Drink;
            p.drink = drink;
            return p;
        }
        p.kind = Press::Refused;
        // Without one of these option bits the press is still Refused, but explain stays false and
        // popupKind 0.
        if (!(c.machineOptions & kRefusalPopupBits))
            return p;
        p.explain = true;
        p.popupKind = FamilyProductPages::refusalKind(avail);
    } else if (key >= page->infoKey(0) && key <= page->infoKey(5)) {
        if (!subFamilyShown)
            return p;
        p.kind = Press::Info;
        p.slot = slot(c.family, c.subFamily, key - page->infoKey(0));
        p.value = page->infoPage();
    } else if (key == page->homeKey()) {
        p.kind = Press::Home;
    } else if (key == page->sugarMinusKey()) {
        p.kind = Press::SugarMinus;
    } else if (key >= page->sugarLevelKey(1) && key <= page->sugarLevelKey(8)) {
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
