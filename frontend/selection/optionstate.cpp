/*
 * Splits the state into topping and syrup, toggles one of them by the key and packs both again.
 */
#include "optionstate.h"

int OptionState::setTopErg(int state, int key, int page)
{
    if (!valid(state))
        return state;
    // Key 5 here becomes 6, so state 10 turns into 11.
    if (page == 34)
        ++key;
    int top = topping(state);
    int syr = syrup(state);
    auto toggle = [](int current, int chosen) { return current == chosen ? 0 : chosen; };
    switch (key) {
    case 6: syr = toggle(syr, 1); break;
    case 9: syr = toggle(syr, 2); break;
    case 7: top = toggle(top, 1); break;
    case 8: top = toggle(top, 2); break;
    case 10: top = toggle(top, 3); break;
    case 11: top = toggle(top, 4); break;
    default: return state;
    }
    return make(top, syr);
}
