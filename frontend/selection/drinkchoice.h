#pragma once

#include <QList>

// What choosing a drink on the direct-selection and scrolling pages does: an available drink
// is checked with the board (request 37); any other one says nothing, or explains itself on
// the availability popup (page 68) when the machine options ask for it.
class DrinkChoice
{
public:
    struct Context
    {
        QList<int> drinkAvail;
        int machineOptions = 0;
    };

    struct Outcome
    {
        enum Kind { Ignore, Check, Popup };
        Kind kind = Ignore;
        int drink = 0;          // Check: the drink for request 37
        int popupKind = 0;      // Popup: the kind to draw
    };

    // A drink outside 1 to the length of the availability list is ignored.
    static Outcome choose(int drink, const Context &context);
};
