#pragma once

#include <QList>

// The structured family pages: a family split into two (page 63, accessible 65) or three
// (page 64, accessible 66) sub-families of up to six products. Which item and key number is
// which, the numbers of the pictures, messages and styles each key shows, how the slot of a
// product key is read, and what a press on each key does.
class StructuredFamilyPages
{
public:
    struct Page
    {
        int page = 0;
        int subFamilies = 0;   // 2 or 3
        bool accessible = false;
        int first = 0;         // layout id of the page's first row (its background)

        // An item's layout id is the page's first id plus its key number: sub-family keys
        // 1..S, product keys S+1..S+6, info keys S+7..S+12, HOME S+13, sugar "-" S+14, the
        // eight levels S+15..S+22, "+" S+23, the pre-selection keys S+24 and S+25; then the
        // credit, display, sugar bar and sugar label items, which take no presses.
        int itemOfKey(int key) const { return first + key; }
        int subFamilyKey(int s) const { return s; }                  // s 1..subFamilies
        int productKey(int k) const { return subFamilies + 1 + k; }  // k 0..5
        int infoKey(int k) const { return subFamilies + 7 + k; }     // k 0..5
        int homeKey() const { return subFamilies + 13; }
        int sugarMinusKey() const { return subFamilies + 14; }
        int sugarLevelKey(int level) const { return subFamilies + 14 + level; }   // level 1-8
        int sugarPlusKey() const { return subFamilies + 23; }
        int preselectionKey(int which) const { return subFamilies + 23 + which; }   // 1 or 2
        int creditItem() const { return first + subFamilies + 26; }
        int displayItem() const { return first + subFamilies + 27; }
        int sugarBarItem() const { return first + subFamilies + 28; }
        int sugarLabelItem() const { return first + subFamilies + 29; }
        int lastItem() const { return sugarLabelItem(); }
        // The info page of this page's info keys.
        int infoPage() const { return accessible ? 27 : 13; }
    };
    // nullptr for any page that is not a structured family page.
    static const Page *page(int number);

    // ---- numbering (family f 1-6, sub-family a 1-3, product key k 0-5) ----------------------
    static int backgroundPicture(bool accessible, int family);
    static int subFamilyPicture(int family, int s) { return 3078 + 3 * family + (s - 1); }
    static int subFamilyMessage(int family, int s) { return 2288 + 3 * family + (s - 1); }
    // T: the style of the first sub-family key; key s has T + 2(s - 1), or the next style
    // when another sub-family is chosen.
    static int tabStyle(int family);
    static int subFamilyStyle(int family, int s, int chosen)
    {
        return tabStyle(family) + 2 * (s - 1) + (shaded(s, chosen) ? 1 : 0);
    }
    // A key is shaded when another sub-family is chosen.
    static bool shaded(int s, int chosen) { return chosen >= 1 && chosen <= 3 && s != chosen; }
    // The slot of product key k, 0 to 107.
    static int slot(int family, int subFamily, int k) { return 18 * (family - 1) + 6 * (subFamily - 1) + k; }
    // The key's first picture; its second is the number before.
    static int productPicture(int family, int subFamily, int k) { return 3102 + 2 * slot(family, subFamily, k); }
    static int productMessage(int slot) { return 2311 + slot; }
    // P: product key k's name has style P + 2k, its price P + 2k + 1.
    static int nameStyleBase(bool accessible, int family);
    static int sugarLabelStyle(int family) { return 2593 + 30 * (family - 1); }
    // selectedButton of a product or info key: its slot counted from 100.
    static int selectedButton(int slot) { return slot + 100; }

    // The drink behind a slot of the sub-family table, 0 for an empty slot: a table shorter
    // than its 108 slots leaves the missing ones empty, as are "off", 0 and drinks the board's
    // availability list does not reach.
    static int drinkAt(const QList<int> &subFamilySlots, int slot, int drinkCount);

    struct Press
    {
        enum Kind { Nothing, SubFamily, Drink, Refused, Info, Home, SugarMinus, SugarLevel, SugarPlus, Preselection };
        Kind kind = Nothing;
        int slot = -1;         // product and info keys: the slot pressed (0 to 107)
        int drink = 0;         // Drink: the drink to check with the board (request 37)
        bool explain = false;  // Refused: page 68 explains it
        int popupKind = 0;     // Refused: the new kind of page 68, 0 to leave the kind as it is
        int value = 0;         // SubFamily: 1-3; SugarLevel: the level; Preselection: 1 or 2; Info: the page
    };
    struct Context
    {
        int family = 0;
        int subFamily = 0;        // chosen, 0 for none
        QList<int> subFamilySlots;
        QList<int> drinkAvail;
        int machineOptions = 0;   // bits 32, 64, 128 of the low byte: refusals explain themselves
    };
    static Press press(int pageNumber, int key, const Context &context);
};
