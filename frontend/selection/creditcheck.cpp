/*
 * Releases the popup's held request once the credit reaches the price; equal amounts are enough.
 */
#include "creditcheck.h"

#include <QtGlobal>
#include <cmath>

CreditCheck::Decision CreditCheck::check(double credit, double price, int decimals, int heldState)
{
    Decision d;
    // Two decimals give 100 units; the bound limits the exponent to 0 to 9.
    const double unit = std::pow(10.0, qBound(0, decimals, 9));
    const qint64 creditUnits = qRound64(credit * unit);
    const qint64 priceUnits = qRound64(price * unit);
    if (creditUnits < priceUnits)
        return d;
    d.request = heldState == 1 ? 21 : heldState == 2 ? 22 : 0;
    d.send = d.request != 0;
    return d;
}
