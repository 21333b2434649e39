#pragma once

// The credit watch of the payment-choice popup: while the popup holds a selection (request 21)
// or a typed code (request 22), each new credit is compared with the price it shows, and as
// soon as the credit covers it the held request goes to the board after all.
class CreditCheck
{
public:
    struct Decision
    {
        bool send = false;   // the credit covers the price: release the held request
        int request = 0;     // 21 or 22; 0 when the popup holds nothing
    };

    // `credit` and `price` in currency, `decimals` the board's price decimals, `heldState` the
    // popup's held request (1 a selection, 2 a code, anything else nothing). Both amounts are
    // compared in whole board units: they came from whole units, so each is rounded to the
    // nearest unit (0.29 x 100 is 28.999... in floating point and must still be 29 units).
    static Decision check(double credit, double price, int decimals, int heldState);
};
