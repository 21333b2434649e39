#pragma once

#include "pagepress.h"

#include <QList>

// The direct-selection page 59 (fifteen drink keys from the direct slots, a snack keypad and
// family keys or a key to the family menus) and its accessible form 60 (rows of four taken
// from the direct drinks the machine has). Items, how a slot is drawn, and what a press does.
class DirectSelectionPages
{
public:
    // Page 59 (the items of layout page 62 lie on its container).
    static constexpr int FirstKey59 = 1332;        // slots 0-14
    static constexpr int FirstInfo59 = 1347;
    static constexpr int AccessibleKey59 = 1362;
    static constexpr int LowerArea59 = 1375;
    static constexpr int Credit59 = 1376;
    static constexpr int Display59 = 1377;
    static constexpr int MenusKey59 = 1380;
    static constexpr int LanguageKey59 = 1381;
    static constexpr int FirstFamilyKey59 = 1413;  // the four family rows, 1413-1430
    static constexpr int LastFamilyKey59 = 1430;
    static constexpr int FirstKeypad59 = 1431;     // "A", 1-5, "B", 6-9, 0
    static constexpr int LastKeypad59 = 1442;
    static constexpr int KeypadBackground59 = 1443;
    static constexpr int Slots = 15;
    // Page 60.
    static constexpr int FirstKey60 = 1383;
    static constexpr int ArrowLeft60 = 1387;
    static constexpr int ArrowRight60 = 1388;
    static constexpr int FirstInfo60 = 1389;
    static constexpr int Credit60 = 1406;
    static constexpr int Display60 = 1407;
    static constexpr int MenusKey60 = 1410;
    static constexpr int BackKey60 = 1411;

    // The family row of page 59 for `families` families shown: its first item and its count
    // (3 or fewer families: the three-key row; any number above 6: no row).
    struct Row { int first = 0; int count = 0; };
    static Row familyRow(int families);

    // How slot s (0-14) of page 59 is drawn. A slot beyond the table, an entry of 0, "OFF"
    // or a drink the availability list does not reach is empty: hidden, no price, no press.
    enum class Look { Hidden, HomeKey, Faded, Lit };
    struct Slot
    {
        Look look = Look::Hidden;
        int drink = 0;
        bool hasPrice = false; // false for a drink beyond the price list: no price shown
        qint64 price = 0;     // the board's units
    };
    static Slot slot59(const QList<int> &directSlots, int s, const QList<int> &drinkAvail, const QList<double> &prices);

    // One key of page 60 as drawn.
    struct ListKey
    {
        int slot = 0;         // the slot of page 59 it stands for
        int keyNumber = 0;    // 85 + slot
        int drink = 0;
        bool faded = false;
        bool hasPrice = false; // false for a drink beyond the price list: no price shown
        qint64 price = 0;
    };
    // The keys of page 60 at `offset`, left to right; entries of `directDisabled` that are
    // not slots of page 59 or name no drink are left out.
    static QList<ListKey> keys60(const QList<int> &directDisabled, const QList<int> &directSlots,
                                 const QList<int> &drinkAvail, const QList<double> &prices, int offset);

    struct Context
    {
        QList<int> directSlots;       // page 59's fifteen slots
        QList<int> directSelections;  // the whole key map (page 60 reads the drink from it)
        QList<int> directDisabled;    // page 60's list
        QList<int> drinkAvail;
        QList<int> familyKinds;       // per family: 2 or 3 = structured family
        bool nineKeys[6] = {false, false, false, false, false, false};
        int listOffsetX = 0;
    };
    static PagePress press59(int action, const Context &context);
    static PagePress press60(int action, const Context &context);

    // The page a family key of page 59 opens, and the structured family it selects (0 for none).
    static PagePress familyKey(int family, const Context &context);
};
