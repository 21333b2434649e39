/*
 * Turns the numbers of a sale and of the board into picture and message numbers for the dispensing
 * pages. The functions are static and keep no state between calls. The formulas for linked
 * products belong together: snackName works back from a number of linkedPicture to the message
 * linkedName gives, so a change to one range must be made in all three. The others sort topping
 * states, advert entries and linked products into cases, or look up a typed code.
 */
#include "dispensingpages.h"

#include "productstable.h"

#include <QStringList>

// With a maximum of 40, q is 10: 40 to 31 show 334, 30 to 21 show 335, 20 to 11 show 336, 10 to 1
// show 337, and 0 shows 338. A maximum of 1 to 3 makes q 0, so the cup stays empty until the
// counter reaches 0.
int DispensingPages::cupPicture(int progressMax, int progress)
{
    if (progressMax == 0)
        return EmptyCup;
    if (progressMax < progress || progress <= 0)
        return FullCup;
    const int q = progressMax / 4;
    if (progress <= q)
        return 337;
    if (progress <= 2 * q)
        return 336;
    if (progress <= 3 * q)
        return 335;
    return EmptyCup;
}

int DispensingPages::drinkPicture(int key)
{
    if (key <= 30)
        return 2 * key + 12;
    if (key <= 99)
        return 2 * key + 1110;
    return 2 * key + 2902;
}

// Each linked product takes two numbers, logo then picture, so a key spans 12: key 1 has pictures
// 342 to 352, key 2 starts at 354. Keys from 100 share one set, 3352 to 3362.
int DispensingPages::linkedPicture(int key, int k)
{
    if (key <= 30)
        return 12 * key + 2 * k + 328;
    if (key <= 99)
        return 12 * (key - 31) + 2 * k + 1320;
    return 2 * k + 3350;
}

int DispensingPages::linkedName(int key, int k)
{
    if (key <= 30)
        return 6 * key + k + 294;
    if (key <= 99)
        return 6 * (key - 31) + k + 1019;
    return k + 2559;
}

// Key 100 gives 2311 when the table has more than 2311 entries; otherwise it keeps 840 + 99 = 939,
// or -1 if that does not fit either.
int DispensingPages::selectionName(int key, int text1, int messageCount)
{
    const int base = key >= 31 ? 840 : text1;
    int name = base + key <= messageCount ? base + key - 1 : -1;
    // The structured families have names of their own, past the further keys' names.
    if (key >= 100 && key + 2211 < messageCount)
        name = key + 2211;
    return name;
}

int DispensingPages::snackPicture(int codeEntry)
{
    return codeEntry < FirstLinkedSnack ? 2 * codeEntry + 72 : codeEntry;
}

// Picture 354 bought with key 2 gives (354 - 342) / 2 + 301 = 307, the same as linkedName(2, 1).
int DispensingPages::snackName(int codeEntry, int key)
{
    if (codeEntry < FirstLinkedSnack)
        return codeEntry + 42;
    // A linked product bought on page 31 keeps the name its key showed there.
    if (key < 31)
        return (codeEntry - FirstLinkedSnack) / 2 + 301;
    if (key <= 99)
        return codeEntry >= 1322 ? (codeEntry - 1322) / 2 + 1020 : -1;
    return (codeEntry - 3350) / 2 + 2559;
}

DispensingPages::OverlayGroup DispensingPages::overlayGroup(int toppingState)
{
    switch (toppingState) {
    case 13: case 16: case 19: case 22:
        return OverlayGroup::Topping;
    case 11: case 12:
        return OverlayGroup::Syrup;
    default:
        return OverlayGroup::Both;
    }
}

DispensingPages::ToppingArea DispensingPages::toppingArea(int toppingState)
{
    if (toppingState <= 0 || toppingState == 10)
        return ToppingArea::Hidden;
    if (toppingState <= 9)
        return ToppingArea::Single;
    return ToppingArea::Combined;
}

bool DispensingPages::plainTop(const QString &colourName)
{
    // An exact, case-sensitive match with the lower-case form QColor::name() gives; a near white
    // does not count.
    return colourName == QLatin1String("#ffffff") || colourName == QLatin1String("#000000");
}

DispensingPages::Scheduled DispensingPages::scheduled(const QString &entry)
{
    const QStringList fields = entry.split(QLatin1Char(';'));
    Scheduled s;
    // Any other field count keeps the defaults, Advert and no file; a semicolon inside the file
    // name leads here too.
    if (fields.size() != 3)
        return s;
    s.file = fields.at(2);
    if (fields.at(1) == QLatin1String("V"))
        s.kind = Scheduled::Kind::Video;
    else if (fields.at(1) == QLatin1String("I"))
        s.kind = Scheduled::Kind::Picture;
    else
        s.kind = Scheduled::Kind::Nothing;
    return s;
}

namespace {
// The index must not be negative; linkedAvailable subtracts only after its range check.
bool allows(const QList<int> &list, int index) { return index >= list.size() || list.at(index) != 0; }
bool forbids(const QList<int> &list, int index) { return index < list.size() && list.at(index) != 0; }
}

// Each pair of lists starts at entry 0, so product 72 reads entry 0 of C and D. With empty lists,
// 1 to 142 all sell.
bool DispensingPages::linkedAvailable(int product, const QList<int> &bitListA, const QList<int> &bitListB,
                                      const QList<int> &bitListC, const QList<int> &bitListD)
{
    if (product >= 1 && product <= 71)
        return allows(bitListA, product - 1) && !forbids(bitListB, product - 1);
    if (product >= 72 && product <= 142)
        return allows(bitListC, product - 72) && !forbids(bitListD, product - 72);
    return false;
}

DispensingPages::TypedSnack DispensingPages::typedSnack(const QStringList &products, const QString &code, int language)
{
    TypedSnack t;
    QString title = code;
    for (int row = 0; row < products.size(); ++row) {
        if (ProductsTable::field(products, row, 2) != code)
            continue;
        const QString picture = ProductsTable::field(products, row, 0);
        // A matching row without a picture does not end the search; a later row with the same code
        // may have one.
        if (picture.isEmpty())
            continue;
        t.picturePath = picture;
        title = ProductsTable::name(products, row, language);
        break;
    }
    t.title = title.toHtmlEscaped();
    return t;
}
