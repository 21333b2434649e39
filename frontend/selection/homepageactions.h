#pragma once

#include <QChar>
#include <QList>

// What a key of a home page does (pages 1, 2, 3, 48 and the accessible 16, 17, 18, 49). The
// eight pages share one design: with N families on the page, actions 1 to N are the family
// keys, N+1 does nothing, N+2 and N+3 open the spiral and menu pages, N+4 switches the layout,
// N+5 opens the language page, N+6 to N+17 type a selection code, N+18 opens the product
// search, and 25 / 26 toggle the cup pre-selections of the normal pages.
class HomePageActions
{
public:
    struct Context
    {
        QList<int> familyEnables;   // per family: 2 or 3 = split into that many sub-families
        const bool *familyOn = nullptr;   // six flags: the family opens its nine-selection page
        bool confFlagAcc = false;   // accessible layout: families open the scrolling list page 72
        bool directSelMode = false; // the machine's home page is the direct-selection page
    };

    struct Action
    {
        enum Kind {
            Nothing,
            OpenPage,       // a family, spiral or menu page
            LayoutSwitch,   // to `page`, the paired home page of the other layout
            BackHome,       // the layout switch on a direct-selection machine
            Language,       // the language page over this page
            CodeKey,        // `code` typed on the selection keypad
            Search,         // the product search
            Preselection,   // toggles cup pre-selection `mug` (1 or 2)
        };
        Kind kind = Nothing;
        bool clearCode = false;   // the typed selection code is cleared first
        int page = 0;
        int family = 0;           // family keys: the family pressed
        int familyIndex = 0;      // family keys: the structured family opened, 0 for none
        bool setListMode = false; // accessible family keys: the list page shows this family
        bool resetListOffset = false;
        QChar code;
        int mug = 0;
    };

    // Unknown pages and actions do nothing (and clear no code).
    static Action decide(int page, int action, const Context &context);

    // The page a family key opens, by family 1-6: product page, nine-selection page,
    // accessible product page.
    static int productPage(int family, bool accessible);
    static int nineSelectionPage(int family);
};
