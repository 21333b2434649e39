/*
 * Plays the vending machine behind the board: answer() turns a request payload into an answer
 * payload built from the machine's lists and counters. Time is counted in status polls, not by a
 * clock: a poll is answered from the current state, then a running sale or refusal moves one step
 * and the script runs on to its next wait. Selections from the panel and from the script meet in
 * the same two methods, which price the choice, charge the credit and start the sale. The prices
 * charged have to agree with the price lists the answers send.
 */
#include "simmachine.h"

#include "boardmachine.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Keeps the low eight bits, so values out of range wrap: 300 becomes 2C and -1 becomes FF.
void put8(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
}

// Low byte first: 1234 is 0x04D2 and goes out as D2 04. Amounts above 65535 lose their upper bits.
void put16(QByteArray &b, int v)
{
    put8(b, v);
    put8(b, v >> 8);
}

// The payment indicator of request 21 (after group, request code, drink, sugar, a spare
// byte, toppings, cups and three personalisation bytes) and its value for a sale paid by QR code.
constexpr int kPaymentField = 10;
constexpr int kPaidByQrCode = 0x01;

// Request 22 carries the same indicator after its three code characters.
constexpr int kCodePaymentField = 5;
// The rest of request 21's choice: the topping state, the three personalisation bytes and the
// extras chosen.
constexpr int kToppingStateField = 5;
// Three bytes, 7 to 9, right in front of the payment indicator at 10.
constexpr int kPersonalField = 7;
constexpr int kExtrasField = 11;

// A missing byte gives -1, which no real byte can be: the cast to quint8 makes FF read as 255.
// Callers can index past the end of a short request without a size check of their own.
int byteOf(const QByteArray &b, int i)
{
    return (i >= 0 && i < b.size()) ? quint8(b.at(i)) : -1;
}

// A short request is a plain drink: byteOf() gives -1 for what is missing and qMax() turns that
// into 0, the value for nothing chosen. A request of three bytes therefore yields an empty choice.
SimMachine::Choice choiceOf(const QByteArray &request)
{
    SimMachine::Choice c;
    c.toppingState = qMax(0, byteOf(request, kToppingStateField));
    for (int i = 0; i < 3; ++i)
        c.personal[i] = qMax(0, byteOf(request, kPersonalField + i));
    c.extras = qMax(0, byteOf(request, kExtrasField));
    return c;
}

// Takes 0x1F as 31 and everything without the prefix as decimal, so 010 is 10 and not octal. On
// failure out keeps its old value.
bool parseNumber(const QString &text, int &out)
{
    bool ok = false;
    int v = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toInt(&ok, 16);
    else
        v = text.toInt(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

bool parseMoney(const QString &text, double &out)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (ok && v >= 0 && v < 1e6)
        out = v;
    return ok && v >= 0 && v < 1e6;
}

// The patterns allow at most two digits a number, so each field fits the one byte putRecords()
// gives it. Day 0 is refused. The record is filled before that last test, so callers must not use
// it when the result is false.
bool parseRecord(const QString &date, const QString &time, SimMachine::LogRecord &r)
{
    static const QRegularExpression d(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression t(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const auto md = d.match(date), mt = t.match(time);
    if (!md.hasMatch() || !mt.hasMatch())
        return false;
    r.day = md.captured(1).toInt();
    r.month = md.captured(2).toInt();
    r.year = md.captured(3).toInt();
    r.hour = mt.captured(1).toInt();
    r.minute = mt.captured(2).toInt();
    return r.day > 0;
}

// Writes a count byte and five bytes a record, so two records take 11 bytes. The count has one
// byte, hence the limit of 255; the script puts new records at the front, so the oldest ones are
// those left out.
void putRecords(QByteArray &b, const QList<SimMachine::LogRecord> &list)
{
    const int n = qMin(list.size(), 255);
    put8(b, n);
    for (int i = 0; i < n; ++i) {
        const auto &r = list.at(i);
        put8(b, r.day);
        put8(b, r.month);
        put8(b, r.year);
        put8(b, r.hour);
        put8(b, r.minute);
    }
}

// The default menu in cents, by price slot: the default theme's product keys 1-30, six to a
// family.
constexpr int kMenu[] = {
    50, 60, 60, 80, 60, 70,      // caffè corto, lungo, macchiato, doppio, decaffeinato, americano
    80, 90, 80, 120, 60, 90,     // cappuccino, latte macchiato, caffè latte, cappuccino doppio,
                                 // latte caldo, cappuccino decaffeinato
    90, 100, 100, 100, 80, 120,  // cioccolata, al latte, fondente, mocaccino, leggera, extra
    60, 60, 60, 70, 60, 30,      // tè al limone, nero, verde, al latte, camomilla, acqua calda
    80, 60, 70, 90, 90, 90,      // ginseng, orzo, orzo macchiato, caffè al ginseng, alla
                                 // nocciola, al caramello
};
// The snacks of the six spiral keys: biscotto, croissant, barretta, patatine, acqua, succo.
constexpr int kSnacks[] = {100, 120, 120, 100, 80, 120};
// The six menus, a drink and a snack each, for a little less than the two.
constexpr int kMenus[] = {150, 160, 200, 180, 140, 200};
// The spiral prices of the code keypad by tray (seven trays of ten spirals on each side).
constexpr int kTrays[] = {100, 120, 120, 100, 80, 120, 150};
// The drink of each of the six menus (product keys of the default theme): caffè corto, cappuccino,
// mocaccino, caffè doppio, camomilla, cioccolata al latte.
constexpr int kMenuDrinks[] = {1, 7, 16, 4, 23, 14};
// The spirals of the six snack keys: the first spiral of trays 1 to 6 on side A, so a snack key
// costs what its spiral costs typed on the code keypad.
constexpr int kSnackSpirals[] = {1, 11, 21, 31, 41, 51};
// Answer 31: eight records of eight bytes, syrups 1 and 2 in records 0 and 1 (2 and 3 unused),
// toppings 1 to 4 in records 4 to 7; byte 1 of a record is 1 while the ingredient is there. The
// panel reads nothing else of them, so the other bytes stay 0.
constexpr int kRecords31 = 8;
constexpr int kRecordBytes = 8;
constexpr int kFirstToppingRecord = 4;
} // namespace

// Starts with a machine that can sell at once: drinks, menus and snacks are available, the spirals
// are open and the ingredients are there. The option masks vary with the drink's position so that
// neighbouring drinks offer different choices.
SimMachine::SimMachine()
{
    for (int i = 0; i < drinkCount; ++i) {
        availability << 0;
        sugarMasks << ((i % 4 == 0) ? 0x12 : 0x01);
        toppingMasks << (i % 3);
    }
    for (int v : kMenu)
        prices << v;
    // A stocked machine: six menus and six snack keys, all available.
    for (int i = 0; i < 6; ++i) {
        list2A << 0;
        list2B << 0;
    }
    for (int v : kMenus)
        values6A << v;
    for (int v : kSnacks)
        values6B << v;
    // Both sides share the tray prices: position 75 is side B, 75 % 70 = 5, 5 / 10 = 0, so it
    // costs what the first tray costs.
    for (int i = 0; i < 140; ++i)
        values16 << kTrays[(i % 70) / 10];
    for (int v : kMenuDrinks)
        list8A << v;
    for (int v : kSnackSpirals) {
        list8B << v;
        extraSpirals << v;
    }
    for (int r = 0; r < kRecords31; ++r)
        for (int k = 0; k < kRecordBytes; ++k)
            records31 << (k == 1 ? 1 : 0);
    setSpirals(true);
    slaves << Firmware{301, 0, 2, 1, 7};
    // A10 to A69 and B10 to B69, 120 codes. selectCode() refuses a typed code outside this list,
    // and the script's codes line replaces it.
    for (const QChar group : {QLatin1Char('A'), QLatin1Char('B')})
        for (int n = 10; n <= 69; ++n)
            spiralCodes << group + QString::number(n);
}

namespace {
// Drinks count from 1 and the list from 0. A short list grows with zeros first: drink 5 in a list
// of three adds two entries and sets index 4. The callers make sure that drink is at least 1.
void setEntry(QList<int> &list, int drink, int value)
{
    while (list.size() < drink)
        list << 0;
    list[drink - 1] = value;
}
} // namespace

// Drinks outside 1 to 255 are ignored, since the answer carries the list's length in one byte.
// Neither counter of the status answer moves with a change of flags.
void SimMachine::setOptionFlags(int drink, int flags)
{
    if (drink >= 1 && drink <= 255)
        setEntry(sugarMasks, drink, flags & 0xFF);
}

void SimMachine::setToppingFlags(int drink, int flags)
{
    if (drink >= 1 && drink <= 255)
        setEntry(toppingMasks, drink, flags & 0xFF);
}

// Rounds instead of cutting: 0.29 times 100 comes out just below 29 in floating point and would
// lose a cent.
void SimMachine::setCredit(double money)
{
    creditUnits = int(std::lround(money * std::pow(10.0, decimals)));
}

// The units are what is stored, so a later change of decimals changes the amount: 150 units are
// 1.50 with two decimals and 15.0 with one.
double SimMachine::credit() const
{
    return creditUnits / std::pow(10.0, decimals);
}

// Slots outside the list cost 0, so a caller gets a price for a drink number that does not exist.
int SimMachine::priceOf(int drink) const
{
    return (drink >= 1 && drink <= prices.size()) ? prices.at(drink - 1) : 0;
}

// Rebuilds all 49 bytes. Byte 24 stands between the two sides' blocks and stays 0 when the spirals
// are open.
void SimMachine::setSpirals(bool open)
{
    bits15.clear();
    for (int i = 0; i < 49; ++i) {
        if (!open)
            bits15 << ((i % 2) ? 0xFF : 0x81);
        else   // enable bytes 0-11 and 25-36, block bytes 12-23 and 37-48
            bits15 << (((i < 12) || (i >= 25 && i < 37)) ? 0xFF : 0x00);
    }
}

// Topping 2 is record 5, so its byte is at 5 * 8 + 1 = 41. The size test covers a list shorter
// than eight records. The counter goes out in the status answer and wraps from 255 to 0; it moves
// even when the ingredient was already in the wanted state.
bool SimMachine::setOptionAvailable(int record, bool available)
{
    const int at = record * kRecordBytes + 1;
    if (record < 0 || record >= kRecords31 || at >= records31.size())
        return false;
    records31[at] = available ? 1 : 0;
    availCounter = (availCounter + 1) & 0xFF;
    return true;
}

// The range test comes first, so a number out of range changes nothing and leaves the counter
// alone. Syrup 1 is record 0; the toppings work the same way from record 4.
bool SimMachine::setSyrupAvailable(int syrup, bool available)
{
    return syrup >= 1 && syrup <= 2 && setOptionAvailable(syrup - 1, available);
}

bool SimMachine::setToppingAvailable(int topping, bool available)
{
    return topping >= 1 && topping <= 4 && setOptionAvailable(kFirstToppingRecord + topping - 1, available);
}

// Slots added on the way are filled with 1, absent, so they do not turn up as something to sell:
// with six slots, setting slot 8 leaves slot 7 absent.
void SimMachine::setSlotAvailability(QList<int> &codes, int slot, int value)
{
    if (slot < 1 || slot > 255)
        return;
    while (codes.size() < slot)
        codes << 1;
    codes[slot - 1] = value & 0xFF;
    availCounter = (availCounter + 1) & 0xFF;
}

// Raises the price version in the status answer, which wraps after 255. Slots added on the way
// cost 0. Option price lists left empty are derived from these prices and follow the change.
void SimMachine::setPrice(int slot, int units)
{
    if (slot < 1 || slot > 255)
        return;
    while (prices.size() < slot)
        prices << 0;
    prices[slot - 1] = units;
    priceVersion = (priceVersion + 1) & 0xFF;
}

// Pads with absent drinks as setSlotAvailability() does, and moves the same counter.
void SimMachine::setAvailability(int drink, int value)
{
    if (drink < 1 || drink > 255)
        return;
    while (availability.size() < drink)
        availability << 1;
    availability[drink - 1] = value & 0xFF;
    availCounter = (availCounter + 1) & 0xFF;
}

bool SimMachine::selectDrink(int drink, bool paidElsewhere)
{
    return selectDrink(drink, Choice(), paidElsewhere);
}

namespace {
// The option of key position k in the full-price list of a drink's check: syrups 1-2 at 0 and
// 3, toppings 1-4 at 1, 2, 4 and 5. A topping key of page 15 (1-6) takes entry 1, 2, 4, 5, 0, 3.
constexpr int kSyrupEntry[3] = {-1, 0, 3};
constexpr int kToppingEntry[5] = {-1, 1, 2, 4, 5};
// Key 5 is syrup 1 and takes entry 0; key 1 is topping 1 and takes entry 1.
constexpr int kToppingKeyEntry[6] = {1, 2, 4, 5, 0, 3};
constexpr int kFirstMenu = 201;
// The menus are sold as drink numbers 201 to 206.
constexpr int kMenuCount = 6;
// The option state of pages 32, 34 and 45: 10 + 3 x topping + syrup.
constexpr int kFirstOptionState = 10;
// The highest state is topping 4 with syrup 2: 10 + 3 * 4 + 2.
constexpr int kLastOptionState = 24;
// Topping mask bit of a drink whose topping keys are priced by spiral (the check's first list).
constexpr int kSpiralPricedOptions = 0x80;

// Lets a price list be shorter than the drink list. Price callers pass the drink's own price as
// fallback, so an option without an entry adds nothing.
int entryOr(const QList<int> &list, int i, int fallback)
{
    return (i >= 0 && i < list.size()) ? list.at(i) : fallback;
}

// The code keypad's spirals: side A at positions 0-69, side B at 70-139, ten to a tray; a
// tray's tenth spiral is typed with the next tray's number and 0 (A20 after A19).
int spiralPosition(const QString &code)
{
    // -1 lies outside the price list, so codePrice() falls back to 0.
    if (code.size() != 3)
        return -1;
    bool ok = false;
    const int n = code.mid(1, 2).toInt(&ok, 10);
    if (!ok)
        return -1;
    const bool sideA = code.at(0) == QLatin1Char('A');
    if (n >= 10 && n <= 70 && n % 10 == 0)
        return sideA ? n - 1 : n + 69;
    // A11 gives 0, A35 gives 24 and B11 gives 70.
    return sideA ? n - 11 : n + 59;
}
} // namespace

// Finds the price of a drink with its options, in units. Menus have a fixed price; a topping state
// from 1 to 6 is one option key and its price is returned at once; a state from 10 to 24 combines
// a topping and a syrup, and there the personalisation and the extras can count too. Other states
// cost the drink's price. The sources follow the lists that answer() sends, including the defaults
// for empty lists, and must change together with them.
int SimMachine::salePrice(int drink, const Choice &choice) const
{
    if (drink >= kFirstMenu && drink < kFirstMenu + kMenuCount)
        return entryOr(values6A, drink - kFirstMenu, 0);
    const int base = priceOf(drink);
    const int s = choice.toppingState;
    const int mask = entryOr(toppingMasks, drink - 1, 0);
    // The check's full prices reach the panel only while their marks are up.
    const bool fullPrices = multiToppingBlocks && !olderFirmware && optionPricesMark == 1;
    // The personal prices stand behind the option prices in answer 11, so their mark counts only
    // while the first one is up.
    const bool withPersonal = fullPrices && personalPricesMark == 1;
    if (s >= 1 && s <= 6) {
        // This mark on a drink goes before the full prices. The key number indexes the list
        // directly, without the key table used below.
        if (mask & kSpiralPricedOptions)
            return spiralPrices.isEmpty() ? base + kOptionSteps[s - 1] : entryOr(spiralPrices, s - 1, base);
        if (fullPrices) {
            const int e = kToppingKeyEntry[s - 1];
            return optionPrices.isEmpty() ? base + kOptionSteps[e] : entryOr(optionPrices, e, base);
        }
        // Without full prices, keys 1 to 4 are toppings and share one price a drink; keys 5 and 6
        // are syrups and share another.
        if (s <= 4)
            return values12A.isEmpty() ? base + kToppingStep : entryOr(values12A, drink - 1, base);
        return values13.isEmpty() ? base + kSyrupStep : entryOr(values13, drink - 1, base);
    }
    if (s < kFirstOptionState || s > kLastOptionState)
        return base;
    // State 20 leaves 10: 10 % 3 = 1 is the syrup and 10 / 3 = 3 the topping.
    const int syrup = (s - kFirstOptionState) % 3;
    const int topping = (s - kFirstOptionState) / 3;
    int price = base;
    if (fullPrices) {
        // Every option and personalisation level is a full price: each adds its difference to
        // the drink.
        auto full = [&](const QList<int> &list, int i, int step) {
            // An entry past the end of a list that is not empty gives the base price, so its
            // difference is 0.
            return list.isEmpty() ? base + step : entryOr(list, i, base);
        };
        // With a drink at 80, a syrup entry of 90 and a topping entry of 95, the sum is 80 + 10 +
        // 15 = 105. Adding the full prices themselves would count the drink three times.
        if (syrup)
            price += full(optionPrices, kSyrupEntry[syrup], kOptionSteps[kSyrupEntry[syrup]]) - base;
        if (topping)
            price += full(optionPrices, kToppingEntry[topping], kOptionSteps[kToppingEntry[topping]]) - base;
        // The rows chosen, in the order the request carries them: the first level byte is the
        // first row's, the next one the second row's.
        int row = 0;
        // Levels 0, 2, 3 show the rule: the 0 is skipped, 2 is level 2 of the first row (entry 1)
        // and 3 is level 3 of the second row (entry 5). Six prices make two rows of three, so a
        // third level is ignored.
        for (int level : choice.personal) {
            if (!withPersonal)
                break;
            if (level < 1 || level > 3 || row > 1)
                continue;
            const int i = row * 3 + level - 1;
            price += full(personalPrices, i, kPersonalSteps[i]) - base;
            ++row;
        }
    } else if (syrup && topping) {
        // The pair has a list of its own, whose price need not be the sum of the two single
        // surcharges.
        price = values12B.isEmpty() ? base + kSyrupStep + kToppingStep : entryOr(values12B, drink - 1, base);
    } else if (topping) {
        price = values12A.isEmpty() ? base + kToppingStep : entryOr(values12A, drink - 1, base);
    } else if (syrup) {
        price = values13.isEmpty() ? base + kSyrupStep : entryOr(values13, drink - 1, base);
    }
    // Extras are surcharges, not full prices. Bit i selects entry i: a value of 5 adds the first
    // and the third. Six is also what answer 11 has room for.
    const int extras = qMin(extraPrices.size(), 6);
    for (int i = 0; i < extras; ++i)
        if (choice.extras & (1 << i))
            price += extraPrices.at(i);
    // Kept to 16 bits, the width prices have in the answers.
    return price & 0xFFFF;
}

// A first character from 201 to 255 names a spiral directly as its number plus 200. For 211 that
// is spiral 11, which by default is the second snack key, so the key's price of 120 applies. A
// spiral without a snack key, and a code typed as text, take the price from the spiral list; an
// unknown position costs 0.
int SimMachine::codePrice(const QString &code) const
{
    const int first = code.isEmpty() ? 0 : code.at(0).unicode();
    if (first >= 201 && first <= 255) {
        const int spiral = first - 200;
        const int key = list8B.indexOf(spiral);
        if (key >= 0 && key < values6B.size())
            return values6B.at(key);
        return entryOr(values16, spiral - 1, 0);
    }
    return entryOr(values16, spiralPosition(code), 0);
}

// Takes the price from the credit, or lets the sale pass untouched when it is free or already paid
// elsewhere. A refusal takes nothing and is shown for refusePolls polls with the missing amount: a
// price of 80 against a credit of 50 reports 30.
bool SimMachine::charge(int price, bool paidElsewhere)
{
    const bool charged = !freeVend && !paidElsewhere;
    if (charged && creditUnits < price) {
        // Has to be read before the count is set again below. When the last refusal is still
        // showing, one poll without it comes first, so the panel sees two refusals and not one
        // long one.
        m_refuseGap = m_refuseLeft > 0;
        m_refuseWord = qMax(1, price - creditUnits);
        m_refusedPrice = price;
        m_refuseLeft = refusePolls;
        return false;
    }
    if (charged)
        creditUnits -= price;
    m_refuseLeft = 0;   // a sale that starts ends the last refusal
    m_refuseGap = false;
    return true;
}

// Starts a sale when the machine is idle, the drink is there and the price is covered. Charging is
// the last test, so a selection turned down for another reason costs nothing. The drink number is
// noted before the tests and is therefore kept for refused selections as well.
bool SimMachine::selectDrink(int drink, const Choice &choice, bool paidElsewhere)
{
    m_lastSelection = drink;
    const bool menu = drink >= kFirstMenu && drink < kFirstMenu + kMenuCount;
    // 79 is the highest single drink: spiral sales report themselves as 80 and up in the same
    // status byte.
    if (m_phase != Phase::Idle || ((drink < 1 || drink > 79) && !menu))
        return false;
    // Absent (1) or present but not available now (2 to 5): refused. Drinks past the list are
    // absent; a menu slot past answer 2's list too.
    const int avail = menu ? entryOr(list2A, drink - kFirstMenu, 1)
                           : (drink <= availability.size() ? availability.at(drink - 1) : 1);
    // 0 and values above 5 let the sale go on.
    if (avail >= 1 && avail <= 5)
        return false;
    if (!charge(salePrice(drink, choice), paidElsewhere))
        return false;
    m_phase = Phase::Dispensing;
    m_drink = drink;
    m_step = 1;
    return true;
}

// Works like selectDrink() for a spiral code. The code is noted even when it is refused, and a
// busy machine turns it down before looking at it, so that counts as no invalid code.
bool SimMachine::selectCode(const QString &code, bool paidElsewhere)
{
    m_lastCode = code;
    if (m_phase != Phase::Idle)
        return false;
    const int first = code.isEmpty() ? 0 : code.at(0).unicode();
    const bool direct = first >= 201 && first <= 255;
    // A direct spiral number skips the list of codes. For an unknown code the count makes
    // displayPayload() show the refusal for refusePolls polls.
    if (!direct && !spiralCodes.contains(code)) {
        ++m_codeRefusals;
        m_codeRefusedLeft = refusePolls;
        return false;
    }
    if (!charge(codePrice(code), paidElsewhere))
        return false;
    if (direct) {
        m_phase = Phase::CodeDispensing;
        // 211 is spiral 11 and is reported as 79 + 11 = 90.
        m_drink = 79 + first - 200;
        m_step = 1;
        return true;
    }
    QString digits;
    for (const QChar c : code)
        if (c.isDigit())
            digits += c;
    // A35 is reported as 79 + 35 = 114; the letter plays no part. The limit of 176 keeps the sum
    // within one byte, as 79 + 176 = 255, and a code without digits counts as 1.
    const int value = qBound(1, digits.isEmpty() ? 1 : digits.toInt(), 176);
    m_phase = Phase::CodeDispensing;
    m_drink = 79 + value;
    m_step = 1;
    return true;
}

// The phase's bit is added to the bits set by the script, so those stay up through a sale. An idle
// machine adds none.
int SimMachine::flags() const
{
    int f = extraFlags;
    switch (m_phase) {
    case Phase::Dispensing:
        f |= 0x0002;
        break;
    case Phase::Ready:
        f |= 0x0020;
        break;
    case Phase::CodeDispensing:
        f |= 0x0100;
        break;
    case Phase::Idle:
        break;
    }
    return f & 0xFFFF;
}

// Builds the answer without changing the machine; the poll's effects come afterwards in answer().
// The numbers at the line ends count data bytes after the three leading ones, so data byte k is
// payload byte k + 3. The third byte holds the number of data bytes, 39, and has to follow when
// fields are added.
QByteArray SimMachine::statusPayload() const
{
    QByteArray b;
    put8(b, 0x0A);
    put8(b, 0);
    put8(b, 39);
    put8(b, mode);                                   // 0
    put8(b, 0);                                      // 1
    put8(b, condition);                              // 2
    put16(b, refusing() ? m_refuseWord : 0);          // 3-4
    put16(b, creditUnits);                           // 5-6
    put8(b, decimals);                               // 7
    put8(b, 0);                                      // 8
    put8(b, language);                               // 9
    put8(b, m_phase == Phase::Idle ? 0 : m_drink);   // 10
    put16(b, flags());                               // 11-12
    put8(b, availCounter);                           // 13
    put8(b, priceVersion);                           // 14
    // 15-16: the progress counter falls to 0 on the last step, as the board counts what is left
    put16(b, (m_phase == Phase::Dispensing || m_phase == Phase::CodeDispensing) ? qMax(0, dispenseSteps - m_step) : 0);
    for (int i = 17; i < 32; ++i)
        put8(b, 0);
    put16(b, stateWord);                             // 32-33
    put16(b, stateFlags);                            // 34-35
    put8(b, 0);                                      // 36
    put16(b, popupValue);                            // 37-38
    if (olderFirmware) {
        // The length byte is set to the shorter size as well, so the cut answer is still whole in
        // itself.
        b.truncate(3 + kOlderStatusBytes);
        b[2] = char(kOlderStatusBytes);
    }
    return b;
}

// Each line is cut to 40 bytes and has its length in front. The refused-code text only stands in
// for the second line: the stored line is not touched and returns when the count has run out.
QByteArray SimMachine::displayPayload() const
{
    QByteArray b;
    put8(b, 0x0A);
    put8(b, 0);
    const QByteArray l1 = displayLine1.toLatin1().left(40);
    const QByteArray l2 = (m_codeRefusedLeft > 0 ? QStringLiteral("INVALID CODE") : displayLine2).toLatin1().left(40);
    put8(b, l1.size());
    b += l1;
    put8(b, l2.size());
    b += l2;
    return b;
}

// The default for an option price list that is empty: the drink prices with one step added, taken
// afresh at each call, so they follow setPrice().
QList<int> SimMachine::pricesPlus(int step) const
{
    QList<int> out;
    for (int v : prices)
        out << v + step;
    return out;
}

// Compares the credit again, so money put in after a refusal hides it in the very next status
// answer, before advanceAfterPoll() has cleared the count.
bool SimMachine::refusing() const
{
    return m_refuseLeft > 0 && !m_refuseGap && creditUnits < m_refusedPrice;
}

// Moves the machine on by one status poll. It runs after the answer was built, so a state is
// reported at least once before it changes: a sale with 3 steps and 2 ready polls is reported as
// dispensing three times and as ready twice, then as idle. With 0 steps dispensing is still seen
// once.
void SimMachine::advanceAfterPoll()
{
    if (m_refuseLeft > 0 && creditUnits >= m_refusedPrice) {
        m_refuseLeft = 0;   // the credit pays for the drink now: no more refusal
        m_refuseGap = false;
    } else if (m_refuseGap) {
        // The empty poll between two refusals does not use up one of the refusal's own polls.
        m_refuseGap = false;
    } else if (m_refuseLeft > 0) {
        --m_refuseLeft;
    }
    if (m_codeRefusedLeft > 0)
        --m_codeRefusedLeft;
    switch (m_phase) {
    case Phase::Dispensing:
        if (m_step < dispenseSteps) {
            ++m_step;
        } else {
            m_phase = readyPolls > 0 ? Phase::Ready : Phase::Idle;
            m_readyLeft = readyPolls;
            // A sale counts when it ends, so with ready polls it is counted in the Ready phase
            // below instead.
            if (m_phase == Phase::Idle) {
                m_drink = 0;
                ++m_sales;
            }
        }
        break;
    case Phase::Ready:
        if (--m_readyLeft <= 0) {
            m_phase = Phase::Idle;
            m_drink = 0;
            ++m_sales;
        }
        break;
    // Spiral sales go straight back to idle, without ready polls.
    case Phase::CodeDispensing:
        if (m_step < dispenseSteps) {
            ++m_step;
        } else {
            m_phase = Phase::Idle;
            m_drink = 0;
            ++m_sales;
        }
        break;
    case Phase::Idle:
        break;
    }
}

// Fills the reply and returns true, or returns false when nothing goes back. With false the reply
// may already hold its first byte, so callers must look at the result and not at the bytes. The
// request is logged first, which puts requests that meet a silent board in the log too.
bool SimMachine::answer(const QByteArray &request, QByteArray &reply)
{
    m_requestLog << QString::fromLatin1(request.toHex().toUpper());
    reply.clear();
    // A quiet board hears nothing: the request changes no state and nothing goes back.
    if (m_silentLeft > 0) {
        --m_silentLeft;
        return false;
    }
    // An empty request gives -1 and falls to the default branch, unanswered.
    const int group = byteOf(request, 0);
    const int code = byteOf(request, 1);
    switch (group) {
    // The third byte counts the eight that follow. Board code and first letter share a word, the
    // code in the lower 12 bits: code 301 with letter 1 is 0x112D and goes out as 2D 11.
    case 0x08: {
        put8(reply, 0x08);
        put8(reply, 0);
        put8(reply, 8);
        put8(reply, 0);
        put8(reply, 0);
        put16(reply, (identity.boardCode & 0x0FFF) | ((identity.letterA & 0x0F) << 12));
        put8(reply, identity.letterB);
        put8(reply, 0);
        put8(reply, identity.number1);
        put8(reply, identity.number2);
        return true;
    }
    // A record takes eight bytes and no count is sent, so the number of slaves follows from the
    // answer's length. Any status but 0 goes out without records.
    case 0x07: {
        put8(reply, 0x07);
        put8(reply, slaveStatus);
        if (slaveStatus == 0) {
            for (const Firmware &s : slaves) {
                put16(reply, (s.boardCode & 0x0FFF) | ((s.letterA & 0x0F) << 12));
                put8(reply, s.letterB);
                put8(reply, s.number1);
                put8(reply, s.number2);
                put8(reply, 0);
                put8(reply, 0);
                put8(reply, 0);
            }
        }
        return true;
    }
    // Of this group the machine answers 20 05 alone. The name is cut to 255 bytes because its
    // length has one byte.
    case 0x20:
        if (code != 0x05 || request.size() != 2)
            return false;
        put8(reply, 0x20);
        put8(reply, bluetoothStatus);
        if (bluetoothStatus == 0) {
            const QByteArray name = bluetoothName.left(255);
            put8(reply, name.size());
            reply += name;
        } else {
            put8(reply, 0);
        }
        return true;
    case 0x0A:
        break;
    case 0x0B:
        break;
    default:
        return false;
    }
    // Maintenance is asked before the codes below, so a request it takes does not reach them. Its
    // requests of group 0B also change the second display line.
    if (maintenance.answer(request, mode, reply)) {
        if (group == 0x0B)
            displayLine2 = SimMaintenance::functionLine(maintenance.received.last());
        return true;
    }

    put8(reply, group);
    if (group == 0x0A) {
        switch (code) {
        case 0x00: {
            // The main window's poll carries two parameters; the technician forms poll bare.
            if (request.size() != 4 && request.size() != 2)
                return false;
            // The order matters: the answer shows the state before this poll, then the sale moves
            // on, then the script acts on the new phase. What the script changes is seen at the
            // next poll.
            reply = statusPayload();
            ++m_statusPolls;
            advanceAfterPoll();
            runScript();
            return true;
        }
        case 0x01:
            put8(reply, 0);
            put8(reply, availability.size());
            for (int v : availability)
                put8(reply, v);
            return true;
        case 0x05:
            put8(reply, 0);
            put8(reply, prices.size());
            for (int v : prices)
                put16(reply, v);
            return true;
        case 0x02:
            put8(reply, 0);
            put8(reply, list2A.size());
            for (int v : list2A)
                put8(reply, v);
            put8(reply, list2B.size());
            for (int v : list2B)
                put8(reply, v);
            put8(reply, mugBits);
            // The mug list is left out altogether when it is empty, without a zero count.
            if (!mugSelections.isEmpty()) {
                put8(reply, mugSelections.size());
                for (int v : mugSelections)
                    put8(reply, v);
            }
            return true;
        case 0x06:
            put8(reply, 0);
            put8(reply, values6A.size());
            for (int v : values6A)
                put16(reply, v);
            put8(reply, values6B.size());
            for (int v : values6B)
                put16(reply, v);
            return true;
        case 0x10:
            put8(reply, 0);
            // No count is sent: the length is fixed, with zeros for prices that are missing and
            // 100 words instead of 140 for older firmware.
            for (int i = 0; i < (olderFirmware ? 100 : 140); ++i)
                put16(reply, i < values16.size() ? values16.at(i) : 0);
            return true;
        case 0x09:
            put8(reply, 0);
            // Eight option bytes, of which the first and the last are set by the machine.
            put8(reply, 8);
            put8(reply, optionsByte0);
            for (int i = 1; i < 7; ++i)
                put8(reply, 0);
            put8(reply, optionsByte7);
            return true;
        case 0x07:
        case 0x0E: {
            const QList<int> &list = code == 0x07 ? sugarMasks : toppingMasks;
            put8(reply, 0);
            put8(reply, list.size());
            for (int v : list)
                put8(reply, v);
            return true;
        }
        case 0x08:
            put8(reply, 0);
            put8(reply, list8A.size());
            // A menu takes four bytes, its drink and three zeros; a snack takes one.
            for (int v : list8A) {
                put8(reply, v);
                put8(reply, 0);
                put8(reply, 0);
                put8(reply, 0);
            }
            put8(reply, list8B.size());
            for (int v : list8B)
                put8(reply, v);
            return true;
        case 0x15:
            // FD in the status byte stands in for the records, so the panel still gets an answer.
            if (oldFirmware || olderFirmware) {
                put8(reply, 0xFD);
                put8(reply, 0);
                return true;
            }
            put8(reply, 0);
            for (int i = 0; i < 64; ++i)
                put8(reply, i < records31.size() ? records31.at(i) : 0);
            return true;
        // One count serves both lists: the second is filled up with zeros or cut to the length of
        // the first.
        case 0x0C: {
            const QList<int> a = values12A.isEmpty() ? pricesPlus(kToppingStep) : values12A;
            const QList<int> b = values12B.isEmpty() ? pricesPlus(kSyrupStep + kToppingStep) : values12B;
            put8(reply, 0);
            put8(reply, a.size());
            for (int v : a)
                put16(reply, v);
            for (int i = 0; i < a.size(); ++i)
                put16(reply, i < b.size() ? b.at(i) : 0);
            return true;
        }
        case 0x0D: {
            const QList<int> list = values13.isEmpty() ? pricesPlus(kSyrupStep) : values13;
            put8(reply, 0);
            put8(reply, list.size());
            for (int v : list)
                put16(reply, v);
            return true;
        }
        case 0x0F:
            put8(reply, 0);
            put8(reply, bits15.size());
            for (int i = 0; i < bits15.size() && i < (olderFirmware ? 25 : bits15.size()); ++i)
                put8(reply, bits15.at(i));
            return true;
        case 0x0B:
            put8(reply, 0);
            put8(reply, 0);
            return true;
        case 0x04:
            reply = displayPayload();
            return true;
        case 0x11: {
            if (request.size() != 3)
                return false;
            // The request counts drinks from 0 and the price list from 1.
            const int drink = byteOf(request, 2) + 1;
            auto six = [](const QList<int> &list, int i) { return i < list.size() ? list.at(i) : 0; };
            put8(reply, 0);
            put8(reply, 0);
            for (int i = 0; i < 6; ++i)          // 0-11
                put16(reply, spiralPrices.isEmpty() ? priceOf(drink) + kOptionSteps[i] : six(spiralPrices, i));
            put8(reply, 0);                      // 12
            const int extras = qMin(extraPrices.size(), 6);
            // Two extras give their two prices, then FFFF and three zeros. With six extras there
            // is no room for the mark and none is sent.
            for (int i = 0; i < 6; ++i)          // 13-24: the extras, then the end mark
                put16(reply, i < extras ? extraPrices.at(i) : (i == extras ? 0xFFFF : 0));
            for (int i = 0; i < 6; ++i)
                put8(reply, six(extraSpirals, i)); // 25-30
            // Without this part the answer ends after data byte 30. salePrice() tests the same
            // switch and marks, so a price that was not sent is not charged.
            if (multiToppingBlocks && !olderFirmware) {
                put8(reply, optionPricesMark);   // 31
                const int base = priceOf(drink);
                for (int i = 0; i < 6; ++i)      // 32-43
                    put16(reply, optionPrices.isEmpty() ? base + kOptionSteps[i] : six(optionPrices, i));
                put8(reply, personalPricesMark); // 44
                for (int i = 0; i < 6; ++i)      // 45-56
                    put16(reply, personalPrices.isEmpty() ? base + kPersonalSteps[i] : six(personalPrices, i));
            }
            return true;
        }
        default:
            return false;
        }
    }

    // Group 0B: user requests.
    switch (code) {
    // The answer is the same whether the sale starts or not; the panel learns the outcome from the
    // next status answer. A refused selection is counted as well. A request too short for the
    // payment byte is taken as not paid by QR code.
    case 0x01:
        if (request.size() < 3)
            return false;
        m_selectionRequests << request.mid(1);
        ++m_selections;
        selectDrink(byteOf(request, 2), choiceOf(request), byteOf(request, kPaymentField) == kPaidByQrCode);
        put8(reply, 0);
        put8(reply, 0);
        return true;
    case 0x02: {
        if (request.size() < 5)
            return false;
        ++m_selections;
        // Latin-1 keeps each byte as one character of the same value, which lets selectCode() see
        // the direct spiral numbers from 201 on.
        selectCode(QString::fromLatin1(request.mid(2, 3)), byteOf(request, kCodePaymentField) == kPaidByQrCode);
        put8(reply, 0);
        put8(reply, 0);
        return true;
    }
    // A number past the last language leaves the current one in place, yet it is answered like the
    // others, with the count of languages.
    case 0x03: {
        if (request.size() != 3)
            return false;
        const int wanted = byteOf(request, 2);
        if (wanted == 0xFF)
            language = 0; // the default language
        else if (wanted < languages)
            language = wanted;
        put8(reply, 0);
        put8(reply, languages);
        return true;
    }
    // Acknowledged without any effect on the machine.
    case 0x04:
        put8(reply, 0);
        put8(reply, 0);
        return true;
    case 0x0D:
        put8(reply, 0);
        putRecords(reply, washes);
        putRecords(reply, sanitisations);
        return true;
    default:
        return false;
    }
}

// Drops the first bytes that answer() may have written before it returned false.
QByteArray SimMachine::answerOrEmpty(const QByteArray &request)
{
    QByteArray reply;
    if (!answer(request, reply))
        return QByteArray();
    return reply;
}

// Splits a script line at white space, with quotes around words that hold spaces. A # outside
// quotes ends the line; inside them it is text. A quote may start in the middle of a word, so ab"c
// d" is the single word abc d.
bool SimMachine::parseLine(const QString &line, QStringList &words, QString *error) const
{
    words.clear();
    QString current;
    bool inQuote = false, have = false;
    for (const QChar c : line) {
        if (inQuote) {
            if (c == QLatin1Char('"')) {
                inQuote = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('#')) {
            break;
        } else if (c == QLatin1Char('"')) {
            inQuote = true;
            // Marks the word as begun, so that "" counts as an empty word, as needed to blank a
            // display line.
            have = true;
        } else if (c.isSpace()) {
            if (have)
                words << current;
            current.clear();
            have = false;
        } else {
            current += c;
            have = true;
        }
    }
    if (inQuote) {
        if (error)
            *error = QStringLiteral("unterminated quote");
        return false;
    }
    if (have)
        words << current;
    return true;
}

// Runs one script line. Empty lines and comments succeed. loadScript() tries the same lines on
// another machine first, so whether a line is accepted has to depend on its words and not on the
// machine's state; otherwise a checked line could fail later, where its error is dropped.
bool SimMachine::execute(const QString &line, QString *error)
{
    QStringList w;
    if (!parseLine(line, w, error))
        return false;
    if (w.isEmpty())
        return true;
    const QString cmd = w.first().toLower();
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    auto num = [&](int i, int &out) { return i < w.size() && parseNumber(w.at(i), out); };
    // Writes out only when the line is right, so members can be passed in directly.
    auto onOff = [&](bool &out) {
        if (w.size() != 2 || (w.at(1) != QLatin1String("on") && w.at(1) != QLatin1String("off")))
            return false;
        out = w.at(1) == QLatin1String("on");
        return true;
    };
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    double money = 0;

    if (cmd == QLatin1String("credit")) {
        if (w.size() != 2 || !parseMoney(w.at(1), money))
            return fail(QStringLiteral("credit needs an amount"));
        setCredit(money);
    } else if (cmd == QLatin1String("creditunits")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 0xFFFF)
            return fail(QStringLiteral("creditunits needs 0..65535"));
        creditUnits = a;
    } else if (cmd == QLatin1String("decimals")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 4)
            return fail(QStringLiteral("decimals needs 0..4"));
        decimals = a;
    } else if (cmd == QLatin1String("price")) {
        if (w.size() != 3 || !num(1, a) || a < 1 || a > 255 || !parseMoney(w.at(2), money))
            return fail(QStringLiteral("price needs a slot 1..255 and an amount"));
        // Uses the decimals in force now: with two decimals 0.80 is stored as 80. A decimals line
        // therefore belongs before the amounts it is meant for.
        setPrice(a, int(std::lround(money * std::pow(10.0, decimals))));
    } else if (cmd == QLatin1String("avail")) {
        if (w.size() != 3 || !num(1, a) || !num(2, b) || a < 1 || a > 255 || b < 0 || b > 255)
            return fail(QStringLiteral("avail needs a drink 1..255 and a value 0..255"));
        setAvailability(a, b);
    } else if (cmd == QLatin1String("menuavail") || cmd == QLatin1String("snackavail")) {
        if (w.size() != 3 || !num(1, a) || !num(2, b) || a < 1 || a > 255 || b < 0 || b > 255)
            return fail(cmd + QStringLiteral(" needs a slot 1..255 and a value 0..255"));
        setSlotAvailability(cmd == QLatin1String("menuavail") ? list2A : list2B, a, b);
    } else if (cmd == QLatin1String("syrupavail") || cmd == QLatin1String("toppingavail")) {
        const bool syrup = cmd == QLatin1String("syrupavail");
        const bool ok = w.size() == 3 && num(1, a) && (w.at(2) == QLatin1String("on") || w.at(2) == QLatin1String("off"));
        // w.at(2) is read only after ok has shown that there are three words.
        const bool on = ok && w.at(2) == QLatin1String("on");
        if (!ok || !(syrup ? setSyrupAvailable(a, on) : setToppingAvailable(a, on)))
            return fail(cmd + (syrup ? QStringLiteral(" needs a syrup 1..2") : QStringLiteral(" needs a topping 1..4"))
                        + QStringLiteral(" and on or off"));
    } else if (cmd == QLatin1String("select")) {
        if (w.size() != 2 || !num(1, a) || a < 1 || a > 79)
            return fail(QStringLiteral("select needs a drink 1..79"));
        // A sale that is refused is no script error, so the result is not looked at.
        selectDrink(a);
    } else if (cmd == QLatin1String("code")) {
        if (w.size() != 2)
            return fail(QStringLiteral("code needs a text"));
        selectCode(w.at(1));
    } else if (cmd == QLatin1String("codes")) {
        // The word alone empties the list, and then typed codes are refused.
        spiralCodes = w.mid(1);
    } else if (cmd == QLatin1String("spirals")) {
        // Answer 15: the spirals' enable and block bits. "open": every spiral enabled, none
        // blocked; "mixed": the simulator's default pattern, where every spiral is either not
        // enabled or blocked.
        const QString how = w.size() == 2 ? w.at(1) : QString();
        if (how != QLatin1String("open") && how != QLatin1String("mixed"))
            return fail(QStringLiteral("spirals needs open or mixed"));
        setSpirals(how == QLatin1String("open"));
    } else if (cmd == QLatin1String("keypad")) {
        // The spiral groups the machine has, as answer 9 reports them to the panel's keypad.
        const QString groups = w.size() == 2 ? w.at(1) : QString();
        if (groups != QLatin1String("none") && groups != QLatin1String("A") && groups != QLatin1String("B")
            && groups != QLatin1String("AB"))
            return fail(QStringLiteral("keypad needs none, A, B or AB"));
        // Clears the two group bits before setting them, so A after AB drops B; the other bits of
        // the byte stay.
        optionsByte7 = (optionsByte7 & ~0x06) | (groups.contains(QLatin1Char('A')) ? 0x02 : 0)
                       | (groups.contains(QLatin1Char('B')) ? 0x04 : 0);
    } else if (cmd == QLatin1String("sugarbar")) {
        // Answer 9's sugar-bar bit: the product pages show the sugar bar with its minus and
        // plus keys (at level 0 while bit 0 stays set).
        bool on = false;
        if (!onOff(on))
            return fail(QStringLiteral("sugarbar needs on or off"));
        optionsByte0 = on ? (optionsByte0 | 0x02) : (optionsByte0 & ~0x02);
    } else if (cmd == QLatin1String("steps")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 1000)
            return fail(QStringLiteral("steps needs 0..1000"));
        dispenseSteps = a;
    } else if (cmd == QLatin1String("readypolls")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 1000)
            return fail(QStringLiteral("readypolls needs 0..1000"));
        readyPolls = a;
    } else if (cmd == QLatin1String("freevend")) {
        if (!onOff(freeVend))
            return fail(QStringLiteral("freevend needs on or off"));
    } else if (cmd == QLatin1String("multitopping")) {
        if (!onOff(multiToppingBlocks))
            return fail(QStringLiteral("multitopping needs on or off"));
    } else if (cmd == QLatin1String("oldfirmware")) {
        if (!onOff(oldFirmware))
            return fail(QStringLiteral("oldfirmware needs on or off"));
    } else if (cmd == QLatin1String("olderfirmware")) {
        if (!onOff(olderFirmware))
            return fail(QStringLiteral("olderfirmware needs on or off"));
    } else if (cmd == QLatin1String("priceversion")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 255)
            return fail(QStringLiteral("priceversion needs 0..255"));
        priceVersion = a;
    } else if (cmd == QLatin1String("refuse")) {
        // Counted in polls, which a panel sends as fast as the board answers.
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 1000000)
            return fail(QStringLiteral("refuse needs 0..1000000 polls"));
        refusePolls = a;
    } else if (cmd == QLatin1String("mode") || cmd == QLatin1String("condition")
               || cmd == QLatin1String("language") || cmd == QLatin1String("languages")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 255)
            return fail(cmd + QStringLiteral(" needs 0..255"));
        if (cmd == QLatin1String("mode"))
            mode = a;
        else if (cmd == QLatin1String("condition"))
            condition = a;
        else if (cmd == QLatin1String("language"))
            language = a;
        else
            languages = a;
    } else if (cmd == QLatin1String("flags")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 0xFFFF)
            return fail(QStringLiteral("flags needs 0..0xFFFF"));
        extraFlags = a;
    } else if (cmd == QLatin1String("state")) {
        if (w.size() != 4 || !num(1, a) || !num(2, b) || !num(3, c) || a < 0 || a > 0xFFFF || b < 0
            || b > 0xFFFF || c < 0 || c > 0xFFFF)
            return fail(QStringLiteral("state needs word, flags and value 0..0xFFFF"));
        stateWord = a;
        stateFlags = b;
        popupValue = c;
    } else if (cmd == QLatin1String("display")) {
        if (w.size() != 3)
            return fail(QStringLiteral("display needs two quoted lines"));
        displayLine1 = w.at(1);
        displayLine2 = w.at(2);
    } else if (cmd == QLatin1String("wash") || cmd == QLatin1String("sanitise")) {
        LogRecord r;
        if (w.size() != 3 || !parseRecord(w.at(1), w.at(2), r))
            return fail(cmd + QStringLiteral(" needs dd/MM/yy hh:mm"));
        (cmd == QLatin1String("wash") ? washes : sanitisations).prepend(r);
    } else if (cmd == QLatin1String("identity")) {
        if (w.size() != 6 || !num(1, a) || !num(2, b) || !num(3, c) || !num(4, d) || !num(5, e))
            return fail(QStringLiteral("identity needs code, letterA, letterB, number1, number2"));
        // Cuts the numbers to the widths that answer 08 has for them.
        identity = Firmware{a & 0x0FFF, b & 0x0F, c & 0xFF, d & 0xFF, e & 0xFF};
    } else if (cmd == QLatin1String("slaves")) {
        if (w.size() == 3 && w.at(1) == QLatin1String("ready") && num(2, a) && a >= 0 && a <= 8) {
            // Makes up slaves with codes from 301 upwards. The two other forms change the status
            // alone: the list is kept but not sent.
            slaveStatus = 0;
            slaves.clear();
            for (int i = 0; i < a; ++i)
                slaves << Firmware{301 + i, 0, 2, 1, 7 + i};
        } else if (w.size() == 2 && w.at(1) == QLatin1String("notready")) {
            slaveStatus = 1;
        } else if (w.size() == 2 && w.at(1) == QLatin1String("none")) {
            slaveStatus = 2;
        } else {
            return fail(QStringLiteral("slaves needs ready <count>, notready or none"));
        }
    } else if (cmd == QLatin1String("btname")) {
        if (w.size() != 2)
            return fail(QStringLiteral("btname needs a name or none"));
        if (w.at(1) == QLatin1String("none")) {
            bluetoothStatus = 1;
        } else {
            bluetoothStatus = 0;
            bluetoothName = w.at(1).toLatin1();
        }
    } else if (cmd == QLatin1String("optionflags") || cmd == QLatin1String("toppingflags")) {
        if (w.size() != 3 || !num(1, a) || !num(2, b) || a < 1 || a > 255 || b < 0 || b > 255)
            return fail(cmd + QStringLiteral(" needs a drink 1..255 and flags 0..255"));
        if (cmd == QLatin1String("optionflags"))
            setOptionFlags(a, b);
        else
            setToppingFlags(a, b);
    } else if (cmd == QLatin1String("spiralprices") || cmd == QLatin1String("optionprices")
               || cmd == QLatin1String("personalprices")) {
        const bool canBeOff = cmd != QLatin1String("spiralprices");
        // Takes the mark down and keeps the prices; six new amounts put it up again.
        if (canBeOff && w.size() == 2 && w.at(1) == QLatin1String("off")) {
            (cmd == QLatin1String("optionprices") ? optionPricesMark : personalPricesMark) = 0;
            return true;
        }
        QList<int> units;
        // Stops at the first bad amount, which leaves fewer than six and fails the count below.
        for (int i = 1; i < w.size(); ++i) {
            if (!parseMoney(w.at(i), money) || money < 0)
                break;
            units << int(std::lround(money * std::pow(10.0, decimals)));
        }
        if (w.size() != 7 || units.size() != 6)
            return fail(cmd + QStringLiteral(" needs six amounts") + (canBeOff ? QStringLiteral(" or off") : QString()));
        if (cmd == QLatin1String("spiralprices")) {
            spiralPrices = units;
        } else if (cmd == QLatin1String("optionprices")) {
            optionPrices = units;
            optionPricesMark = 1;
        } else {
            personalPrices = units;
            personalPricesMark = 1;
        }
    } else if (cmd == QLatin1String("extras")) {
        QList<int> units, spirals;
        bool ok = w.size() >= 2 && w.size() <= 7;
        if (ok && w.size() == 2 && w.at(1) == QLatin1String("none")) {
            // Removes the prices and leaves the spiral numbers as they are.
            extraPrices.clear();
            return true;
        }
        for (int i = 1; ok && i < w.size(); ++i) {
            const QStringList parts = w.at(i).split(QLatin1Char(':'));
            // The number of parts is tested first, since parts.at(1) needs two. An entry of
            // 0.20:12 gives 20 units with two decimals, and spiral 12. The lists are taken over
            // only after the whole line has passed.
            ok = parts.size() == 2 && parseMoney(parts.at(0), money) && money >= 0 && parseNumber(parts.at(1), a)
                 && a >= 0 && a <= 255;
            units << int(std::lround(money * std::pow(10.0, decimals)));
            spirals << a;
        }
        if (!ok)
            return fail(QStringLiteral("extras needs none or one to six <money>:<spiral>"));
        extraPrices = units;
        extraSpirals = spirals;
    } else if (cmd == QLatin1String("wait")) {
        if (w.size() != 2 || !num(1, a) || a < 0 || a > 100000)
            return fail(QStringLiteral("wait needs a number of polls"));
        m_waitPolls = a;
    } else if (cmd == QLatin1String("waitidle")) {
        if (w.size() != 1)
            return fail(QStringLiteral("waitidle takes nothing"));
        m_waitIdle = true;
    } else if (cmd == QLatin1String("waitselection")) {
        if (w.size() != 1)
            return fail(QStringLiteral("waitselection takes nothing"));
        m_waitSelection = true;
        // Remembers the count so far, so that a selection made before this line does not end the
        // wait.
        m_selectionMark = m_selections;
    } else if (cmd == QLatin1String("waitdispensing")) {
        if (w.size() != 1)
            return fail(QStringLiteral("waitdispensing takes nothing"));
        m_waitDispensing = true;
    } else if (cmd == QLatin1String("silent")) {
        if (w.size() != 2 || !num(1, a) || a < 1 || a > 1000)
            return fail(QStringLiteral("silent needs 1..1000 requests"));
        // Counts requests of any kind, not polls. Status polls go unanswered meanwhile and do not
        // move the script either.
        m_silentLeft = a;
    } else if (cmd == QLatin1String("functions")) {
        QString why;
        if (w.size() != 2 || !maintenance.setFunctions(w.at(1), &why))
            return fail(why.isEmpty() ? QStringLiteral("functions needs a list or none") : why);
    } else {
        QString why;
        // Asked last, so an added part cannot replace a built-in command.
        if (extraCommand && extraCommand(w, true, &why))
            return true;
        return fail(why.isEmpty() ? QStringLiteral("unknown command ") + w.first() : why);
    }
    return true;
}

// Chains the parts: the new one is asked first and the earlier chain only when it returns false.
// The capture copies the old function before the assignment replaces it.
void SimMachine::addCommands(ScriptCommand part)
{
    extraCommand = [part = std::move(part), previous = extraCommand](const QStringList &words, bool apply,
                                                                    QString *error) {
        return part(words, apply, error) || (previous && previous(words, apply, error));
    };
}

// Checks the whole text, then queues it behind lines still waiting and runs it up to its first
// wait without waiting for a poll. Errors give the line number counted from 1, with empty and
// comment lines included.
bool SimMachine::loadScript(const QString &text, QString *error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Check every line on a scratch machine first, so a faulty script queues nothing.
    SimMachine scratch;
    if (extraCommand)
        scratch.extraCommand = [this](const QStringList &words, bool, QString *why) {
            // The scratch machine passes true for apply, but the added parts act on their real
            // objects; false keeps the check from changing them.
            return extraCommand(words, false, why);
        };
    for (int i = 0; i < lines.size(); ++i) {
        QString why;
        if (!scratch.execute(lines.at(i), &why)) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return false;
        }
    }
    m_script += lines;
    runScript();
    return true;
}

// Carries the script on until a line sets a wait. It runs after status polls, so a wait ends at a
// poll and not at the moment its condition comes true.
void SimMachine::runScript()
{
    // A wait of 3 set here is counted down to 2 and 1 at the next two polls and lets the script go
    // on at the third.
    if (m_waitPolls > 0 && --m_waitPolls > 0)
        return;
    if (m_waitIdle) {
        if (m_phase != Phase::Idle)
            return;
        m_waitIdle = false;
    }
    if (m_waitSelection) {
        // Any selection request ends this wait, a refused one too, since those are counted as
        // well.
        if (m_selections == m_selectionMark)
            return;
        m_waitSelection = false;
    }
    if (m_waitDispensing) {
        if (m_phase == Phase::Idle)
            return;
        m_waitDispensing = false;
    }
    while (!m_script.isEmpty()) {
        // Taken off before it runs, so the lines after it are next when it sets a wait.
        const QString line = m_script.takeFirst();
        execute(line);
        if (m_waitPolls > 0 || m_waitIdle || m_waitSelection || m_waitDispensing || m_silentLeft > 0)
            return;
    }
}

// The handler keeps a pointer to this machine, which therefore has to outlive the board and stay
// at its address. GPP is the only framing served here.
void SimMachine::install(BoardMachine &board)
{
    const auto handler = BoardMachine::frameHandler(
        [this](const QByteArray &request, QByteArray &reply) { return answer(request, reply); });
    board.setHandler(BoardProtocol::GPP, QByteArray::fromHex("08"), handler);
    for (const char *prefix : {"07", "20", "0A", "0B"})
        board.setPrefixHandler(BoardProtocol::GPP, QByteArray::fromHex(prefix), handler);
}

// The order is part of the list. chainWireBytes() walks it to add up the traffic.
QList<QByteArray> SimMachine::startupChain()
{
    QList<QByteArray> out;
    for (const char *hex : {"08", "07", "2005", "0A01", "0A05", "0A02", "0A06", "0A10", "0A09", "0A07", "0A08",
                            "0A0E", "0A1501", "0A0C", "0A0D", "0A0F", "0A0B"})
        out << QByteArray::fromHex(hex);
    return out;
}

int SimMachine::chainWireBytes() const
{
    // A copy answers, so the count leaves this machine's state and request log alone.
    SimMachine copy = *this;
    int bytes = 0;
    for (const QByteArray &request : startupChain()) {
        QByteArray reply;
        // Request 08 has one payload byte, so 5 on the line, and its answer of 11 bytes takes 15.
        // A request without an answer adds its own bytes only.
        bytes += request.size() + 4; // GPP: length field, payload, checksum
        if (copy.answer(request, reply))
            bytes += reply.size() + 4;
    }
    return bytes;
}

// A byte takes 11 bits at 8N2: one start bit, eight data bits and two stop bits. At 19200 baud,
// 1920 bytes take 1100 ms. Pauses between frames are not included.
double SimMachine::chainWireMilliseconds() const
{
    return chainWireBytes() * 11 * 1000.0 / 19200.0;
}
