#pragma once

#include <QList>
#include <QString>

// checkPrezzo: the price of the chosen drink with its syrup, topping and personalisation, and
// with the extras of page 45 added on. Amounts from the board are whole numbers of the smallest
// currency unit; D = 10 to the power of the price decimals.
//
// Every list is read with a bound check: an entry the board did not send (old firmware, a short
// list) keeps the base price for its part, so a missing or misplaced price never makes a drink
// free or cheaper than without that option.
class OptionPrice
{
public:
    struct Inputs
    {
        int priceDecimals = 0;
        // Per drink (index = drink - 1): with a syrup, with a topping, with both.
        QList<double> syrupPrices;     // cmd13Values
        QList<double> toppingPrices;   // cmd12ValuesA
        QList<double> bothPrices;      // cmd12ValuesB
        // The chosen drink's full prices from its check (request 37): options in key order
        // (syrup 1, topping 1, topping 2, syrup 2, topping 3, topping 4), the personalisation
        // rows (levels 1-3 of the first row, then of the second), and the extras of page 45.
        bool multiToppingData = false;
        QList<double> optionPrices;    // multiTopValuesC
        bool personalData = false;
        QList<double> personalPrices;  // multiTopValuesD
        QList<double> extraPrices;     // multiTopValuesB
        // The customer's choice.
        int toppingState = 0;
        int toppingChoice = 0;
        int personalLevel = 0;
        int personalLevel2 = 0;
        int personalKind2 = 0;
    };

    struct Result
    {
        double price = 0.0;        // the drink with its options, without the extras
        double extraPrice = 0.0;   // with the extras
    };
    // `index` is the drink index, `value` its base price in currency units.
    static Result checkPrezzo(const Inputs &in, int index, double value);

    // An amount in currency as the pages write it: fixed notation, exactly `decimals` decimals.
    static QString text(double amount, int decimals);
    static double divisor(int decimals);
};
