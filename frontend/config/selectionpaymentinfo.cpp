/*
 * Works out the label and price text of a selection in two stages. First the kind picks the label
 * and a base price from one of the price lists; then the topping state may replace that price, not
 * add to it, with an option price. List values are whole-number style amounts scaled by the
 * decimals, so 1250 with two decimals becomes "12.50".
 */
#include "selectionpaymentinfo.h"

#include "productstable.h"

#include <cmath>

namespace {

// Leaves *value untouched when the position is outside the list, so a caller's preset default
// survives a failed lookup.
template <typename T>
bool at(const QList<T> &list, int position, T *value)
{
    if (position < 0 || position >= list.size())
        return false;
    *value = list.at(position);
    return true;
}

double baseAt(const QList<double> &list, int position)
{
    double v = 0.0;
    at(list, position, &v);
    return v;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Used for both the scale and the printed text, so the divisor and the number of decimals shown
// agree.
int clampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
}

} // namespace

QString SelectionPaymentInfo::formatPrice(double value, int decimals)
{
    return QString::number(value, 'f', clampDecimals(decimals));
}

int SelectionPaymentInfo::spiralPosition(const QString &code)
{
    if (code.size() != 3)
        return -1000;
    const bool sideA = code.startsWith(QLatin1Char('A'));
    bool ok = false;
    int n = code.mid(1, 2).toInt(&ok, 10);
    if (!ok)
        n = 0;
    // Each row of ten is stored with its round number last: A11 to A19 are 0 to 8, A10 is 9 and
    // A21 is 10. The other side lies 70 higher, so B11 is 70 and B10 is 79.
    int position;
    if (n >= 10 && n <= 70 && n % 10 == 0)
        position = sideA ? n - 1 : n + 69;
    else
        position = sideA ? n - 11 : n + 59;
    return position;
}

QStringList SelectionPaymentInfo::getInfoBev(const Inputs &in, int kind)
{
    const double scale = std::pow(10.0, clampDecimals(in.priceDecimals));
    QString label = QStringLiteral("SELECTION") + twoDigits(in.selectedDrink);
    double v = 0.0;

    if (kind == 1) {
        if (in.selectedDrink <= 99) {
            if (in.selectedDrink >= 1)
                v = baseAt(in.prices, in.selectedDrink - 1);
        } else if (in.selectedDrink > 200) {
            label = QStringLiteral("PROMO") + twoDigits(in.selectedDrink - 200);
            v = baseAt(in.cmd6ValuesA, in.selectedDrink - 201);
        }
    } else if (kind == 2) {
        if (in.snackStep == 0) {
            label = QStringLiteral("SNACK") + twoDigits(in.codeEntry);
            v = baseAt(in.cmd6ValuesB, in.codeEntry - 1);
        } else {
            const int product = ProductsTable::findByCode(in.products, in.snackCode);
            label = QStringLiteral("SELECTION")
                + (product >= 0 ? ProductsTable::name(in.products, product, in.currentLanguage)
                                : in.snackCode);
            if (in.snackCode.size() == 3)
                v = baseAt(in.cmd16Values, spiralPosition(in.snackCode));
        }
    }
    double price = v / scale;

    int mask = 0;
    at(in.toppingMasks, in.selectedDrink - 1, &mask);
    double option = 0.0;
    if (mask & 0x80) {
        // State 0 gives position -1, the lookup fails and the base price stays.
        if (at(in.multiTopValuesA, in.toppingState - 1, &option))
            price = option / scale;
    } else if (in.toppingState > 10) {
        // Already in currency units, unlike the list values, so it is not divided by scale.
        price = in.extraPrice;
    } else if (in.toppingState >= 1 && in.toppingState <= 6) {
        bool found = false;
        if (in.multiToppingData) {
            // Maps states 1 to 6 to their places in multiTopValuesC: state 1 reads entry 1, state
            // 5 reads entry 0.
            static const int positions[6] = {1, 2, 4, 5, 0, 3};
            found = at(in.multiTopValuesC, positions[in.toppingState - 1], &option);
        } else if (in.toppingState <= 4) {
            found = at(in.cmd12ValuesA, in.selectedDrink - 1, &option);
        } else {
            found = at(in.cmd13Values, in.selectedDrink - 1, &option);
        }
        if (found)
            price = option / scale;
    }
    return {label, formatPrice(price, in.priceDecimals)};
}
