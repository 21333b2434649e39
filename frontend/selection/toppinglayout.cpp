/*
 * Fits the six option keys to a drink from constant tables and the bits of the topping mask, using
 * no widget and keeping no state between calls. placeKeys and placeMultiKeys turn the mask into
 * pairs of key position and place, while numbers picks pictures and captions by product key and
 * optionImages puts the pictures in syrups-first order. The other methods each answer one question
 * from their arguments and the tables alone, so the order of calls is free.
 */
#include "toppinglayout.h"

#include "toppingtables.h"

#include <QColor>
#include <QImage>

namespace {
// Key position of each option (topping 1-4, syrup 1, syrup 2).
const int kPositions[ToppingLayout::Options] = {1, 2, 4, 5, 0, 3};

// Keys from 100 on: one set for every key, by the spiral bit.
const int kFixedImages[2][ToppingLayout::Options] = {
    {3322, 3324, 3326, 3328, 3330, 3332},
    {3337, 3339, 3341, 3343, 3345, 3347},
};
const int kFixedCaptions[2][ToppingLayout::Options] = {
    {2531, 2532, 2533, 2534, 2535, 2536},
    {2546, 2547, 2548, 2549, 2550, 2551},
};

// Places of the row of n keys (entries of the page's six cached key places).
const QVector<int> kPlainPlaces[7] = {
    {}, {1}, {1, 4}, {0, 1, 2}, {0, 3, 1, 2}, {0, 3, 1, 2, 4}, {0, 3, 1, 2, 4, 5},
};
// Differs from the plain table only from four keys on; up to three keys fill the same places.
const QVector<int> kSpiralPlaces[7] = {
    {}, {1}, {1, 4}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5},
};

bool offered(int mask, int option)
{
    return mask & (1 << option);
}
} // namespace

int ToppingLayout::positionOf(int option)
{
    return option >= 0 && option < Options ? kPositions[option] : -1;
}

// Inverse of positionOf by search: position 5 is found at index 3, topping 4. A position that no
// option holds gives -1.
int ToppingLayout::optionAt(int position)
{
    for (int o = 0; o < Options; ++o)
        if (kPositions[o] == position)
            return o;
    return -1;
}

ToppingLayout::Numbers ToppingLayout::numbers(int key, int toppingMask, bool accessible)
{
    Numbers n;
    if (key >= 100) {
        const int set = (toppingMask & 0x80) ? 1 : 0;
        for (int o = 0; o < Options; ++o) {
            n.images[o] = kFixedImages[set][o];
            n.captions[o] = kFixedCaptions[set][o];
        }
        n.style = accessible ? 1879 : 1579;
        return n;
    }
    // Keys from 55 to 84 and those below 1 are unknown: they borrow the pictures and captions of
    // key 1, but take style 486 instead of the table's.
    const bool known = (key >= 1 && key <= 54) || (key >= 85 && key <= 99);
    const ToppingTables::KeyOptions t = ToppingTables::forKey(known ? key : 1, accessible);
    for (int o = 0; o < Options; ++o) {
        n.images[o] = t.images[o];
        n.captions[o] = t.captions[o];
    }
    // For key 97 the caption rule gives 2194 + 6 * 12 + 2 = 2268, Topping3 being option 2.
    if (key >= 85 && key <= 99) {
        // The caption table repeats Topping 1 of key 97 in its Topping 3 entry; the page shows
        // the key's own caption.
        n.captions[Topping3] = 2194 + 6 * (key - 85) + Topping3;
        n.style = accessible ? 2119 : 1819;
    } else {
        n.style = known ? t.style : 486;
    }
    return n;
}

QVector<int> ToppingLayout::optionImages(const Numbers &n)
{
    return {n.images[Syrup1], n.images[Syrup2], n.images[Topping1],
            n.images[Topping2], n.images[Topping3], n.images[Topping4]};
}

QVector<ToppingLayout::Placed> ToppingLayout::placeKeys(int mask)
{
    QVector<int> positions;
    const bool spiral = mask & 0x80;
    if (spiral) {
        for (int j = 0; j < Options; ++j)
            if (mask & (1 << j))
                positions << j;
    } else {
        for (int o : {Syrup1, Syrup2, Topping1, Topping2, Topping3, Topping4})
            if (offered(mask, o))
                positions << positionOf(o);
    }
    // At most six bits are counted, so the size stays within the seven rows. Plain mask 0x33 (both
    // syrups, toppings 1 and 2) gives positions 0, 3, 1, 2 at places of the same numbers; spiral
    // mask 0xB3 reads the same bits as positions 0, 1, 4, 5 and fills places 0 to 3.
    const QVector<int> &places = (spiral ? kSpiralPlaces : kPlainPlaces)[positions.size()];
    QVector<Placed> out;
    for (int i = 0; i < positions.size(); ++i)
        out << Placed{positions.at(i), places.at(i)};
    return out;
}

QVector<ToppingLayout::Placed> ToppingLayout::placeMultiKeys(int mask)
{
    QVector<Placed> out;
    int slot = 0;
    for (int o : {Syrup1, Syrup2})
        if (offered(mask, o))
            out << Placed{positionOf(o), slot++};
    // Toppings start at slot 2 even when a syrup slot stays empty. Mask 0x2A puts syrup 2
    // (position 3) in slot 0, topping 2 (position 2) in slot 2 and topping 4 (position 5) in slot
    // 3.
    slot = 2;
    for (int o : {Topping1, Topping2, Topping3, Topping4})
        if (offered(mask, o))
            out << Placed{positionOf(o), slot++};
    return out;
}

ToppingLayout::Groups ToppingLayout::arrange45(bool personal, bool syrups, bool toppings, bool snackGroupOn)
{
    // Top edges by (personalisation, syrups, toppings): personal, syrups, toppings, snacks.
    static const int table[8][4] = {
        {-1, -1, -1, 786},      // nothing
        {-1, -1, 786, 1062},    // toppings
        {-1, 786, -1, 924},     // syrups
        {-1, 786, 924, 1200},   // syrups and toppings
        {786, -1, -1, 1050},    // personalisation
        {786, -1, 1050, 1336},  // personalisation, toppings
        {786, 1050, -1, 1200},  // personalisation, syrups
        {786, 1050, 1198, 1474},
    };
    // The three flags form a binary row number: personalisation with toppings is 4 + 1 = 5, so
    // toppings start at 1050 and snacks at 1336.
    const int *row = table[(personal ? 4 : 0) + (syrups ? 2 : 0) + (toppings ? 1 : 0)];
    Groups g;
    g.personal = row[0];
    g.syrups = row[1];
    g.toppings = row[2];
    g.snacks = snackGroupOn ? row[3] : -1;
    g.stopVideo = personal ? ((syrups && toppings) || snackGroupOn) : (toppings && snackGroupOn);
    return g;
}

bool ToppingLayout::available(const QList<int> &syrupAvail, const QList<int> &toppingAvail, int option)
{
    const QList<int> &list = option >= Syrup1 ? syrupAvail : toppingAvail;
    const int entry = option >= Syrup1 ? option - Syrup1 : option;
    // Tested before list.at, so a negative option or a short list answers true. Option 5 is entry
    // 1 of the syrup list.
    if (option < 0 || option >= Options || entry >= list.size())
        return true;
    return list.at(entry) == 1;
}

bool ToppingLayout::lowerPlacement(const QImage &picture)
{
    const QPoint at(picture.width() / 2, 20);
    if (!picture.valid(at))
        return false;
    // A QColor built from a pixel value ignores alpha, so a transparent pixel stored as zero reads
    // as #000000 and counts as black.
    const QString name = QColor(picture.pixel(at)).name();
    return name == QLatin1String("#ffffff") || name == QLatin1String("#000000");
}

ToppingLayout::PageLook ToppingLayout::pageLook(int key, bool accessiblePage, int familyIndex)
{
    // Key 13 gives (13 - 1) / 6 + 1 = 3 and key 40 gives (40 - 37) / 3 + 1 = 2. Keys below 1 and
    // from 55 to 84 stay in family 1.
    int family = 1;   // 1-6; 7 the direct selections, 8 the keys from 100 on
    if (key >= 1 && key <= 36)
        family = (key - 1) / 6 + 1;
    else if (key >= 37 && key <= 54)
        family = (key - 37) / 3 + 1;
    else if (key >= 85 && key <= 99)
        family = 7;
    else if (key >= 100)
        family = 8;
    PageLook look;
    if (family <= 5) {
        look.background = (accessiblePage ? 240 : 235) + family;
        look.styleOffset = 24 * (family - 1);
        look.sugarCaptionStyle = 959 + family;
    } else if (family == 6) {
        look.background = accessiblePage ? 1147 : 1135;
        look.styleOffset = 1062;
        look.sugarCaptionStyle = 1030;
    } else if (family == 7) {
        look.background = accessiblePage ? 1158 : 1146;
        look.styleOffset = accessiblePage ? 1513 : 1333;
        look.sugarCaptionStyle = accessiblePage ? 1023 : 1011;
    } else {
        look.background = accessiblePage ? 241 : 236;
        look.styleOffset = accessiblePage ? 1273 : 1093;
        look.sugarCaptionStyle = accessiblePage ? 1013 : 1001;
    }
    // Only the background changes here; the two styles still follow the key.
    if (familyIndex > 0)
        look.background = accessiblePage ? 3320 : 3319;
    return look;
}

bool ToppingLayout::snackAvailable(int spiral, const QList<int> &enableA, const QList<int> &blockB,
                                   const QList<int> &enableC, const QList<int> &blockD)
{
    const bool low = spiral >= 1 && spiral <= 71;
    const bool high = spiral >= 72 && spiral <= 142;
    if (!low && !high)
        return false;
    // Both ranges hold 71 spirals and start at entry 0: spiral 75 is entry 3 of enableC and
    // blockD.
    const int i = low ? spiral - 1 : spiral - 72;
    const QList<int> &enable = low ? enableA : enableC;
    const QList<int> &block = low ? blockB : blockD;
    const bool enabled = i >= enable.size() || enable.at(i) != 0;
    const bool blocked = i < block.size() && block.at(i) != 0;
    return enabled && !blocked;
}
