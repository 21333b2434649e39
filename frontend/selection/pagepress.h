#pragma once

#include <QChar>

// What one press on a direct-selection, scrolling, menu or spiral page asks the window to do.
// The page classes decide it from the action number and the state they are given; the window
// only acts.
struct PagePress
{
    enum Kind {
        Nothing,
        Drink,          // choose `drink` for key number `keyNumber`
        Info,           // open info page `page` for key number `keyNumber`
        LeaveDirect,    // a direct key of the family menus: leave the direct-selection home
        Menus,          // the key to the family menus
        Home,           // the home key of a list, menu or spiral page
        SugarMinus,
        SugarLevel,     // `value`: 1-8
        SugarPlus,
        Preselection,   // `value`: cup 1 or 2
        ToAccessible,   // page 59 to its accessible form 60
        ToNormal,       // page 60 back to 59
        Language,       // the language page over this page
        Family,         // family `value` (1-6): `page`, and `familyIndex` for structured families
        Letter,         // `letter` typed on the snack keypad
        Digit,          // `value` typed on the snack keypad
        ScrollBack,     // one row of four back
        ScrollOn,       // one row of four on
        Spiral,         // spiral slot `value` (1-6)
        Menu,           // menu slot `value` (1-6)
    };
    Kind kind = Nothing;
    int keyNumber = 0;
    int drink = 0;
    int value = 0;
    int page = 0;
    int familyIndex = 0;
    QChar letter;

    // The ten sugar keys (minus, levels 1-8, plus) starting at action `first`, and the two cup
    // pre-selection keys starting at `firstCup`; Nothing for any other action.
    static PagePress sugarOrCup(int action, int first, int firstCup)
    {
        PagePress p;
        if (action == first) {
            p.kind = SugarMinus;
        } else if (action > first && action <= first + 8) {
            p.kind = SugarLevel;
            p.value = action - first;
        } else if (action == first + 9) {
            p.kind = SugarPlus;
        } else if (action == firstCup || action == firstCup + 1) {
            p.kind = Preselection;
            p.value = action - firstCup + 1;
        }
        return p;
    }
    // The snack keypad: letter A at `first`, digits 1-5, letter B, digits 6-9, digit 0.
    static PagePress keypad(int action, int first)
    {
        PagePress p;
        const int rel = action - first;
        if (rel == 0 || rel == 6) {
            p.kind = Letter;
            p.letter = rel == 0 ? QLatin1Char('A') : QLatin1Char('B');
        } else if (rel >= 1 && rel <= 5) {
            p.kind = Digit;
            p.value = rel;
        } else if (rel >= 7 && rel <= 10) {
            p.kind = Digit;
            p.value = rel - 1;
        } else if (rel == 11) {
            p.kind = Digit;
            p.value = 0;
        }
        return p;
    }
};
