#pragma once

// The option state of the multitopping pages 32, 34 and 45: which syrup and which topping the
// customer has chosen, as one number 10 + 3 x topping + syrup (syrup 0 none, 1-2; topping 0
// none, 1-4). 10 is nothing chosen; the drawing of those pages starts there.
class OptionState
{
public:
    static constexpr int Start = 10;
    static constexpr int Last = 24;

    static bool valid(int state) { return state >= Start && state <= Last; }
    static int syrup(int state) { return valid(state) ? (state - Start) % 3 : 0; }
    static int topping(int state) { return valid(state) ? (state - Start) / 3 : 0; }
    static int make(int topping, int syrup) { return Start + 3 * topping + syrup; }

    // setTopErg: the state after option key `key` was pressed on `page`. Keys 6 and 9 switch
    // syrup 1 and 2 on, or off when already on, replacing the other syrup; keys 7, 8, 10 and 11
    // do the same for toppings 1 to 4. Page 34 numbers its option keys one lower (5-10). Any
    // other key, and any state outside 10-24, leaves the state as it is.
    static int setTopErg(int state, int key, int page);
};
