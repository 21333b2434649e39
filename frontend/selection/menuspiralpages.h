#pragma once

#include "pagepress.h"

#include <QList>

// The snack spiral pages (9 and the accessible 28) and the menu pages (10 and 29): six slots
// each with a key, an info key and a price, read from the board's menu and spiral lists.
class MenuSpiralPages
{
public:
    struct Page
    {
        int page = 0;
        bool spiral = false;
        bool accessible = false;
        int first = 0;              // background; the six keys follow it
        int last = 0;               // last item refreshed with the page
        int firstKey() const { return first + 1; }
        int firstInfo() const { return first + 7; }
        int homeKey() const { return first + 13; }
        int infoPage() const { return accessible ? 27 : 13; }
        int confirmationPage() const { return accessible ? 42 : 41; }   // spirals only
    };
    // nullptr for any other page.
    static const Page *page(int number);

    // Slot codes of the board's lists: 1 absent, 2 to 5 present but not available. A slot the
    // list does not reach is absent; a price the list does not reach is 0.
    enum class Look { Hidden, Faded, Lit };
    static Look look(const QList<int> &slotCodes, int slot);
    static qint64 price(const QList<double> &values, int slot);

    // Whether snack selection n can be sold: 1-100 by unit A's flag lists, 101-200 by unit
    // B's; a list that does not reach the selection does not hold it back. Any other n cannot.
    struct UnitFlags
    {
        QList<int> bitListA, bitListB;   // unit A
        QList<int> bitListC, bitListD;   // unit B
    };
    static bool spiralAvailable(int selection, const UnitFlags &flags);

    static PagePress press(int page, int action);
};
