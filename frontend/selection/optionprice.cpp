#include "optionprice.h"

#include "optionstate.h"

#include <QtMath>

namespace {
// The option of key position k in the full-price list: syrup 1 0, syrup 2 3; topping 1-4 at
// 1, 2, 4, 5.
const int kSyrupEntry[3] = {-1, 0, 3};
const int kToppingEntry[5] = {-1, 1, 2, 4, 5};

bool entry(const QList<double> &list, int i, double &out)
{
    if (i < 0 || i >= list.size())
        return false;
    out = list.at(i);
    return true;
}
} // namespace

double OptionPrice::divisor(int decimals)
{
    return qPow(10.0, decimals);
}

QString OptionPrice::text(double amount, int decimals)
{
    return QString::number(amount, 'f', qMax(0, decimals));
}

OptionPrice::Result OptionPrice::checkPrezzo(const Inputs &in, int index, double value)
{
    const double d = divisor(in.priceDecimals);
    const int s = in.toppingState;
    const int syrup = OptionState::syrup(s);
    const int topping = OptionState::topping(s);
    double price = value;

    if (!in.multiToppingData) {
        const QList<double> *list = nullptr;
        if (syrup && topping)
            list = &in.bothPrices;
        else if (topping)
            list = &in.toppingPrices;
        else if (syrup)
            list = &in.syrupPrices;
        double v = 0;
        if (list && entry(*list, index, v))
            price = v / d;
    } else {
        // Each chosen option and row is a full price: a part whose price is missing costs what
        // the drink costs without it.
        auto full = [&](const QList<double> &list, int i) {
            double v = 0;
            return entry(list, i, v) ? v / d : value;
        };
        double b = value;
        if (syrup)
            b += full(in.optionPrices, kSyrupEntry[syrup]) - value;
        if (topping)
            b += full(in.optionPrices, kToppingEntry[topping]) - value;
        price = b;
        if (in.personalData) {
            const bool level1Ok = in.personalLevel >= 1 && in.personalLevel <= 3;
            if (level1Ok)
                price += full(in.personalPrices, in.personalLevel - 1) - value;
            if (in.personalKind2 != 0 && in.personalLevel2 >= 1 && in.personalLevel2 <= 3)
                price += full(in.personalPrices, in.personalLevel2 + 2) - value;
        }
        // The board computes in 16 bits: a negative total wraps (by 65535, as it does).
        if (price < 0)
            price += 65535 / d;
    }

    Result r;
    r.price = price;
    r.extraPrice = price;
    for (int i = 0; i < 6; ++i) {
        double v = 0;
        if ((in.toppingChoice & (1 << i)) && entry(in.extraPrices, i, v))
            r.extraPrice += v / d;
    }
    return r;
}
