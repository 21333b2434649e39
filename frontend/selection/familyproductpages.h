#pragma once

#include <QList>
#include <QString>

// The eighteen family product pages (six products: 4-8, 46 and the accessible 19-23, 47; nine
// products: 50-55): which item and key number is which, which selection slot stands behind
// each product key, how a slot's drink is shown, and what a press on each key does.
class FamilyProductPages
{
public:
    struct Page
    {
        int page = 0;
        int family = 0;        // 1-6
        bool accessible = false;
        int products = 0;      // 6 or 9
        int first = 0;         // layout id of the page's first row (its background)

        // Key numbers: products 1..P, their info keys P+1..2P, then home, sugar minus, the
        // eight sugar levels, sugar plus and the two pre-selection keys. An item's layout id is
        // the page's first id plus its key number.
        int itemOfKey(int key) const { return first + key; }
        int homeKey() const { return 2 * products + 1; }
        int sugarMinusKey() const { return 2 * products + 2; }
        int sugarLevelKey(int level) const { return 2 * products + 2 + level; }   // level 1-8
        int sugarPlusKey() const { return 2 * products + 11; }
        int preselectionKey(int which) const { return 2 * products + 11 + which; }   // 1 or 2
        int videoItem() const { return first + 2 * products + 14; }
        int creditItem() const { return first + 2 * products + 15; }
        int displayItem() const { return first + 2 * products + 16; }
        int sugarBarItem() const { return first + 2 * products + 17; }
        int sugarCaptionItem() const { return first + 2 * products + 18; }
        int lastItem() const { return sugarCaptionItem(); }
        // The selection slot (from 1) of product key k (1..products): slots 1-36 are the six
        // keys of each family, 37-54 the three extra keys of each nine-product page.
        int slotOfProduct(int k) const;
        // The info page of this page's info keys.
        int infoPage() const { return accessible ? 27 : 13; }
    };
    // nullptr for any page that is not a family product page.
    static const Page *page(int number);

    // How a slot's drink is shown.
    enum class Look { Empty, Absent, NotAvailable, Available };
    struct Slot
    {
        int drink = 0;       // 0 for an empty slot
        Look look = Look::Empty;
        bool hasPrice = false;
        qint64 price = 0;    // the board's units
    };
    // A slot entry of 0, 254, 255, 256 or beyond the board's availability list is empty; a
    // drink the price list does not reach has no price shown.
    static Slot slot(const QList<int> &directSelections, int slotNumber, const QList<int> &drinkAvail,
                     const QList<double> &prices);

    // "0.50" for 50 units with two decimals.
    static QString priceText(qint64 units, int decimals);
    // The price every customer page shows for `drink` (from 1): its entry of the board's price
    // list, or nothing at all for a drink the list does not reach (never "0.00").
    static QString drinkPriceText(const QList<double> &prices, int drink, int decimals);

    struct Press
    {
        enum Kind { Nothing, Drink, Refused, Info, Home, SugarMinus, SugarLevel, SugarPlus, Preselection };
        Kind kind = Nothing;
        int slot = 0;          // product and info keys: the slot pressed
        int drink = 0;         // Drink: the drink to check with the board (request 37)
        int popupKind = 0;     // Refused: the kind of popup page 68, 0 for none
        int value = 0;         // SugarLevel: the level; Preselection: 1 or 2; Info: the info page
    };
    struct Context
    {
        QList<int> directSelections;
        QList<int> drinkAvail;
        int machineOptions = 0;   // bits 32, 64, 128 of the low byte: refusals explain themselves
    };
    static Press press(int pageNumber, int key, const Context &context);

    // The popup kind that explains a refused drink: 7 for availability 3, 8 for 4, 9 otherwise.
    // Every customer page uses it: "no cups" is said also when the customer has pre-selected
    // an own cup, since the board refused the drink all the same.
    static int refusalKind(int availability);
};
