// The direct-selection page 59, its accessible form 60 and the scrolling page 72 by table:
// list positions with the true modulo, slot looks, the action tables, and choosing a drink.
#include "directselectionpages.h"
#include "drinkchoice.h"
#include "scrollinglistpage.h"
#include "scrolllist.h"

#include <QtTest>

// The tables below carry this enum through QTest::addColumn and QFETCH, which work on meta-types.
// The declaration has to stand at global scope and ahead of the first column that uses it; Qt 5
// does not compile the tables without it.
Q_DECLARE_METATYPE(PagePress::Kind)

namespace {
// A braced list cannot be an operand of <<, so the rows build their lists through this helper. It
// also yields exactly QList<int>, the type the columns are declared with; QTest stops on a row
// value of another type.
QList<int> list(std::initializer_list<int> values) { return QList<int>(values); }

// Availability codes for drinks 1 to n, with drink d at index d - 1. The default 0 is the code
// that drinkChoice() accepts as available, so a test starts from n sellable drinks and then
// overwrites single entries with the codes it needs.
QList<int> availAll(int n, int value = 0)
{
    QList<int> a;
    for (int i = 0; i < n; ++i)
        a << value;
    return a;
}
} // namespace

// Each test has a _data slot that QTest runs first; the test slot then runs once per row. The
// values of a row must follow the order and types of the addColumn calls. Drinks count from 1
// while the tables that describe them count from 0, and page 59's slots 0 to 14 carry key numbers
// 85 to 99.
class TestDirectPages : public QObject
{
    Q_OBJECT
private slots:
    // One step of the offset moves the list by four entries, a full set of keys, so the first
    // position is offset * 4 modulo n, taken as a non-negative remainder. Offset 1 with six
    // entries gives 4, and the keys show 4, 5, 0, 1.
    void scrollPositions_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("six, offset 0") << 0 << 6 << list({0, 1, 2, 3});
        QTest::newRow("six, one row on") << 1 << 6 << list({4, 5, 0, 1});
        // The C++ % operator keeps the sign of the dividend: -4 % 6 is -4, which is no list
        // position. The true modulo gives 2, so the keys show 2 to 5.
        QTest::newRow("six, one row back starts at 2") << -1 << 6 << list({2, 3, 4, 5});
        QTest::newRow("six, two rows back") << -2 << 6 << list({4, 5, 0, 1});
        QTest::newRow("five, offset 2 starts at 3") << 2 << 5 << list({3, 4, 0, 1});
        QTest::newRow("four, a full page on") << 1 << 4 << list({0, 1, 2, 3});
        QTest::newRow("three: fewer entries than keys") << 0 << 3 << list({0, 1, 2});
        // With fewer entries than keys each entry is shown once and the list does not wrap round
        // to fill the fourth key. The start still moves: -4 modulo 3 is 2, giving 2, 0, 1.
        QTest::newRow("three, scrolled back") << -1 << 3 << list({2, 0, 1});
        QTest::newRow("one") << 7 << 1 << list({0});
        QTest::newRow("empty list") << 3 << 0 << list({});
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, and
        // the literal would give the row a wider type than its column. Four times this offset
        // overflows 32 bits; the exact product is -2^33, which is 4 modulo 6.
        QTest::newRow("offset far back") << -2147483647 - 1 << 6 << list({4, 5, 0, 1});
        // Here too the product needs more than 32 bits: 4 * 2147483647 is 8589934588, which is 4
        // modulo 7, so the keys show 4, 5, 6 and then 0.
        QTest::newRow("offset far on") << 2147483647 << 7 << list({4, 5, 6, 0});
    }
    void scrollPositions()
    {
        QFETCH(int, offset);
        QFETCH(int, n);
        QFETCH(QList<int>, shown);
        QCOMPARE(ScrollList::shown(offset, n), shown);
        // position() answers for one key what shown() answers for the whole row, and the two must
        // agree. A key without an entry gives -1: with three entries that is key 3, with an empty
        // list it is keys 0 to 3.
        for (int key = 0; key < 4; ++key)
            QCOMPARE(ScrollList::position(offset, key, n), key < shown.size() ? shown.at(key) : -1);
        // Four entries fit on the four keys, so the arrows appear from the fifth entry on.
        QCOMPARE(ScrollList::arrowsShown(n), n >= 5);
    }

    // The look is stored as an int, which spares the test a second meta-type declaration. Prices
    // are cast to qint64 because the value in a row must have the column's exact type.
    void slot59_data()
    {
        QTest::addColumn<QList<int>>("table");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("drink");
        QTest::addColumn<bool>("hasPrice");
        QTest::addColumn<qint64>("price");
        using L = DirectSelectionPages::Look;
        // The slot number is the index into this table. It holds 14 entries, so slot 14, the last
        // of the page, has no value and must come out hidden instead of being read past the end.
        const QList<int> table = list({3, 254, 255, 0, 5, 7, 12, 101, 253, 256, 2, -4, 1, 9});
        QTest::newRow("drink 3, available") << table << 0 << int(L::Lit) << 3 << true << qint64(30);
        QTest::newRow("home key") << table << 1 << int(L::HomeKey) << 0 << false << qint64(0);
        QTest::newRow("OFF") << table << 2 << int(L::Hidden) << 0 << false << qint64(0);
        QTest::newRow("drink 0 is empty") << table << 3 << int(L::Hidden) << 0 << false << qint64(0);
        QTest::newRow("availability 3 faded") << table << 4 << int(L::Faded) << 5 << true << qint64(50);
        QTest::newRow("absent drink hidden") << table << 5 << int(L::Hidden) << 0 << false << qint64(0);
        // Twelve availability codes but only ten prices are set up. Drink 12 is therefore the last
        // one that can be shown, and it is lit without a price; drink 101 has no availability code
        // and is hidden.
        QTest::newRow("last drink, beyond prices: no price") << table << 6 << int(L::Lit) << 12 << false << qint64(0);
        QTest::newRow("beyond availability") << table << 7 << int(L::Hidden) << 0 << false << qint64(0);
        QTest::newRow("253") << table << 8 << int(L::Hidden) << 0 << false << qint64(0);
        QTest::newRow("256 counts as OFF") << table << 9 << int(L::Hidden) << 0 << false << qint64(0);
        QTest::newRow("availability 6 drawn lit") << table << 10 << int(L::Lit) << 2 << true << qint64(20);
        QTest::newRow("negative entry") << table << 11 << int(L::Hidden) << 0 << false << qint64(0);
        QTest::newRow("slot 14 beyond 14 entries is empty") << table << 14 << int(L::Hidden) << 0 << false << qint64(0);
    }
    void slot59()
    {
        QFETCH(QList<int>, table);
        QFETCH(int, slot);
        QFETCH(int, look);
        QFETCH(int, drink);
        QFETCH(bool, hasPrice);
        QFETCH(qint64, price);
        // Index is drink - 1, so these three codes belong to drinks 2, 5 and 7: code 6 is still
        // drawn lit, code 3 is faded, and code 1 hides the drink and reports drink 0.
        QList<int> avail = availAll(12);
        avail[1] = 6;
        avail[4] = 3;
        avail[6] = 1;
        QList<double> prices;
        for (int i = 1; i <= 10; ++i)
            prices << 10.0 * i;
        const DirectSelectionPages::Slot s = DirectSelectionPages::slot59(table, slot, avail, prices);
        QCOMPARE(int(s.look), look);
        QCOMPARE(s.drink, drink);
        QCOMPARE(s.hasPrice, hasPrice);
        QCOMPARE(s.price, price);
    }

    // The rows of family keys lie one behind the other: 3 keys from 1413, 4 from 1416, 5 from 1420
    // and 6 from 1425. Two families share the row of three. A count without a row of its own, such
    // as 7, gives first 0 and count 0.
    void familyRows_data()
    {
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("2") << 2 << 1413 << 3;
        QTest::newRow("3") << 3 << 1413 << 3;
        QTest::newRow("4") << 4 << 1416 << 4;
        QTest::newRow("5") << 5 << 1420 << 5;
        QTest::newRow("6") << 6 << 1425 << 6;
        QTest::newRow("7") << 7 << 0 << 0;
    }
    void familyRows()
    {
        QFETCH(int, families);
        QFETCH(int, first);
        QFETCH(int, count);
        QCOMPARE(DirectSelectionPages::familyRow(families).first, first);
        QCOMPARE(DirectSelectionPages::familyRow(families).count, count);
    }

    // Every action of page 59.
    void press59_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<PagePress::Kind>("kind");
        QTest::addColumn<int>("keyNumber");
        QTest::addColumn<int>("drink");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("familyIndex");
        QTest::addColumn<QString>("letter");
        // Actions 1 to 15 are the drink keys, and the key number is the action plus 84. It is
        // reported even when the press does nothing, as the rows for OFF, drink 0 and a slot
        // beyond the table show.
        QTest::newRow("key 1 drink 3") << 1 << PagePress::Drink << 85 << 3 << 0 << 0 << 0 << QString();
        QTest::newRow("key 2 home") << 2 << PagePress::LeaveDirect << 86 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("key 3 OFF") << 3 << PagePress::Nothing << 87 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("key 4 drink 0") << 4 << PagePress::Nothing << 88 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("key 5 beyond availability") << 5 << PagePress::Nothing << 89 << 0 << 0 << 0 << 0 << QString();
        // Drink 4 carries availability code 4, yet the press still reports it. What such a code
        // leads to is settled separately, in DrinkChoice::choose().
        QTest::newRow("key 6 faded drink still chosen") << 6 << PagePress::Drink << 90 << 4 << 0 << 0 << 0 << QString();
        QTest::newRow("key 7 beyond the table") << 7 << PagePress::Nothing << 91 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("key 15 beyond the table") << 15 << PagePress::Nothing << 99 << 0 << 0 << 0 << 0 << QString();
        // Actions 16 to 30 are the information keys of the same 15 slots, so action 16 gives key
        // number 85 and action 30 gives 99. They do not depend on the slot's content: slot 14 lies
        // beyond the six entries set up here and its key still opens page 13.
        QTest::newRow("info 16") << 16 << PagePress::Info << 85 << 0 << 0 << 13 << 0 << QString();
        QTest::newRow("info 30") << 30 << PagePress::Info << 99 << 0 << 0 << 13 << 0 << QString();
        QTest::newRow("accessible") << 31 << PagePress::ToAccessible << 0 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("sugar minus") << 32 << PagePress::SugarMinus << 0 << 0 << 0 << 0 << 0 << QString();
        // The level is the action minus 32, so actions 33 to 40 give levels 1 to 8, between the
        // minus key 32 and the plus key 41.
        QTest::newRow("sugar 1") << 33 << PagePress::SugarLevel << 0 << 0 << 1 << 0 << 0 << QString();
        QTest::newRow("sugar 8") << 40 << PagePress::SugarLevel << 0 << 0 << 8 << 0 << 0 << QString();
        QTest::newRow("sugar plus") << 41 << PagePress::SugarPlus << 0 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("cup 1") << 42 << PagePress::Preselection << 0 << 0 << 1 << 0 << 0 << QString();
        QTest::newRow("cup 2") << 43 << PagePress::Preselection << 0 << 0 << 2 << 0 << 0 << QString();
        QTest::newRow("menus") << 44 << PagePress::Menus << 0 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("language") << 45 << PagePress::Language << 0 << 0 << 0 << 12 << 0 << QString();
        QTest::newRow("family 1") << 46 << PagePress::Family << 0 << 0 << 1 << 4 << 0 << QString();
        QTest::newRow("family 2 nine keys") << 47 << PagePress::Family << 0 << 0 << 2 << 51 << 0 << QString();
        // A family of kind 3 opens page 64 and one of kind 2 page 63, and only these two fill
        // familyIndex. Family 5 has kind 1 and family 6 has no kind at all; both open their plain
        // page and leave familyIndex at 0.
        QTest::newRow("family 3 kind 3") << 48 << PagePress::Family << 0 << 0 << 3 << 64 << 3 << QString();
        QTest::newRow("family 4 kind 2") << 49 << PagePress::Family << 0 << 0 << 4 << 63 << 4 << QString();
        QTest::newRow("family 5") << 50 << PagePress::Family << 0 << 0 << 5 << 8 << 0 << QString();
        QTest::newRow("family 6") << 51 << PagePress::Family << 0 << 0 << 6 << 46 << 0 << QString();
        QTest::newRow("letter A") << 52 << PagePress::Letter << 0 << 0 << 0 << 0 << 0 << QStringLiteral("A");
        QTest::newRow("digit 1") << 53 << PagePress::Digit << 0 << 0 << 1 << 0 << 0 << QString();
        QTest::newRow("digit 5") << 57 << PagePress::Digit << 0 << 0 << 5 << 0 << 0 << QString();
        // The letter B sits between the digits 5 and 6, so the digits do not follow from one
        // formula: 53 to 57 are 1 to 5, 59 to 62 are 6 to 9, and 63 is 0.
        QTest::newRow("letter B") << 58 << PagePress::Letter << 0 << 0 << 0 << 0 << 0 << QStringLiteral("B");
        QTest::newRow("digit 6") << 59 << PagePress::Digit << 0 << 0 << 6 << 0 << 0 << QString();
        QTest::newRow("digit 9") << 62 << PagePress::Digit << 0 << 0 << 9 << 0 << 0 << QString();
        QTest::newRow("digit 0") << 63 << PagePress::Digit << 0 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("0") << 0 << PagePress::Nothing << 0 << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("64") << 64 << PagePress::Nothing << 0 << 0 << 0 << 0 << 0 << QString();
    }
    void press59()
    {
        QFETCH(int, action);
        QFETCH(PagePress::Kind, kind);
        QFETCH(int, keyNumber);
        QFETCH(int, drink);
        QFETCH(int, value);
        QFETCH(int, page);
        QFETCH(int, familyIndex);
        QFETCH(QString, letter);
        DirectSelectionPages::Context c;
        c.directSlots = list({3, 254, 255, 0, 20, 4});
        // Six entries for slots 0 to 5: a drink, the home key, OFF, the empty drink 0, drink 20
        // beyond the ten availability codes, and drink 4. Slots 6 to 14 have no entry, which the
        // rows for keys 7 and 15 rely on.
        c.drinkAvail = availAll(10);
        c.drinkAvail[3] = 4;
        c.familyKinds = list({0, 0, 3, 2, 1});   // family 6 has no entry
        c.nineKeys[1] = true;
        c.nineKeys[3] = true;   // a structured family wins over its nine keys
        const PagePress p = DirectSelectionPages::press59(action, c);
        QCOMPARE(p.kind, kind);
        QCOMPARE(p.keyNumber, keyNumber);
        QCOMPARE(p.drink, drink);
        QCOMPARE(p.value, value);
        QCOMPARE(p.page, page);
        QCOMPARE(p.familyIndex, familyIndex);
        // QString built from a null QChar is one character long and would not equal the empty text
        // of the rows. Mapping it to QString() first lets the presses without a letter compare
        // equal.
        QCOMPARE(QString(p.letter.isNull() ? QString() : QString(p.letter)), letter);
    }

    // Page 60 draws and presses the same list positions.
    void page60_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("action");
        QTest::addColumn<PagePress::Kind>("kind");
        QTest::addColumn<int>("keyNumber");
        QTest::addColumn<int>("drink");
        // Offset -1 with six entries starts at position 2. directDisabled[2] is slot 5, so the key
        // number is 85 + 5 = 90 and the drink is 6. Key 4 stands on position 5, which is slot 14:
        // key number 99, drink 15.
        QTest::newRow("offset -1, key 1 takes directDisabled[2]") << -1 << 1 << PagePress::Drink << 85 + 5 << 6;
        QTest::newRow("offset -1, key 4") << -1 << 4 << PagePress::Drink << 85 + 14 << 15;
        QTest::newRow("offset 1, key 3 wraps") << 1 << 3 << PagePress::Drink << 85 + 0 << 1;
        QTest::newRow("offset 0, info 8") << 0 << 8 << PagePress::Info << 85 + 1 << 0;
        QTest::newRow("offset -1, info 7") << -1 << 7 << PagePress::Info << 85 + 5 << 0;
        QTest::newRow("arrow left") << 0 << 5 << PagePress::ScrollBack << 0 << 0;
        QTest::newRow("arrow right") << 0 << 6 << PagePress::ScrollOn << 0 << 0;
        QTest::newRow("sugar minus") << 0 << 11 << PagePress::SugarMinus << 0 << 0;
        QTest::newRow("sugar plus") << 0 << 20 << PagePress::SugarPlus << 0 << 0;
        QTest::newRow("cup 2") << 0 << 22 << PagePress::Preselection << 0 << 0;
        QTest::newRow("menus") << 0 << 23 << PagePress::Menus << 0 << 0;
        QTest::newRow("back to 59") << 0 << 24 << PagePress::ToNormal << 0 << 0;
        QTest::newRow("25") << 0 << 25 << PagePress::Nothing << 0 << 0;
    }
    void page60()
    {
        QFETCH(int, offset);
        QFETCH(int, action);
        QFETCH(PagePress::Kind, kind);
        QFETCH(int, keyNumber);
        QFETCH(int, drink);
        DirectSelectionPages::Context c;
        // directSelections is indexed by key number - 1, so 84 entries of OFF come before the 15
        // of this page. Slot 5, for example, holds drink 6 both in directSlots[5] and in
        // directSelections[89]. A lookup that misses the page's range meets OFF and not a
        // plausible drink.
        for (int i = 0; i < 84; ++i)
            c.directSelections << 255;
        for (int s = 0; s < 15; ++s) {
            c.directSelections << s + 1;
            c.directSlots << s + 1;
        }
        // Slot numbers in list order, deliberately neither sorted nor complete: a press that took
        // the list position for the slot would report a different key number. Position 2 holds
        // slot 5, position 4 holds slot 9.
        c.directDisabled = list({0, 1, 5, 3, 9, 14});
        c.drinkAvail = availAll(20);
        c.listOffsetX = offset;
        const PagePress p = DirectSelectionPages::press60(action, c);
        QCOMPARE(p.kind, kind);
        QCOMPARE(p.keyNumber, keyNumber);
        QCOMPARE(p.drink, drink);
        // Only these two kinds belong to one of the four list keys. Drink keys are actions 1 to 4
        // and information keys 7 to 10, with the arrows 5 and 6 between them, hence the two
        // subtractions; another action would give an index outside the drawn keys.
        if (kind == PagePress::Drink || kind == PagePress::Info) {
            // The key pressed shows the same slot that the drawing put on it.
            const int key = kind == PagePress::Drink ? action - 1 : action - 7;
            const QList<DirectSelectionPages::ListKey> drawn =
                DirectSelectionPages::keys60(c.directDisabled, c.directSlots, c.drinkAvail, {}, offset);
            QCOMPARE(drawn.size(), 4);
            QCOMPARE(drawn.at(key).keyNumber, keyNumber);
        }
    }

    void keys60_data()
    {
        QTest::addColumn<QList<int>>("directDisabled");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("keyNumbers");
        QTest::newRow("three drinks, no arrows") << list({0, 2, 4}) << 0 << list({85, 87, 89});
        QTest::newRow("empty") << list({}) << 0 << list({});
        // Slots run from 0 to 14, so 15 and -1 are dropped and the remaining entries close up: two
        // keys are drawn, 85 and 87, with no gap between them.
        QTest::newRow("a slot number outside the page is left out") << list({0, 15, -1, 2}) << 0 << list({85, 87});
    }
    void keys60()
    {
        QFETCH(QList<int>, directDisabled);
        QFETCH(int, offset);
        QFETCH(QList<int>, keyNumbers);
        QList<int> table;
        for (int s = 0; s < 15; ++s)
            table << s + 1;
        // Drinks 1 to 15 are available except drink 3, whose code 2 must fade it without removing
        // it from the list. Prices exist for drinks 1 to 3 only, so drink 5 has to come out with
        // hasPrice false and price 0.
        QList<int> avail = availAll(15);
        avail[2] = 2;
        QList<int> got;
        for (const DirectSelectionPages::ListKey &k :
             DirectSelectionPages::keys60(directDisabled, table, avail, {10, 20, 30}, offset)) {
            got << k.keyNumber;
            QCOMPARE(k.drink, k.slot + 1);
            QCOMPARE(k.faded, k.drink == 3);
            QCOMPARE(k.price, k.drink <= 3 ? qint64(10 * k.drink) : qint64(0));
            QCOMPARE(k.hasPrice, k.drink <= 3);
        }
        // The checks in the loop say nothing when no key is returned, so this comparison is what
        // catches missing, extra or reordered keys.
        QCOMPARE(got, keyNumbers);
    }

    void list72_data()
    {
        QTest::addColumn<int>("listMode");
        QTest::addColumn<int>("familyIndex");
        QTest::addColumn<int>("subFamilyIndex");
        QTest::addColumn<bool>("nine");
        QTest::addColumn<QList<int>>("drinks");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("pictureKeys");
        // Family 2: keys 7-12 hold 7, OFF, 9, 0, 11 (absent), 40 (the last drink).
        QTest::newRow("family 2") << 2 << 0 << 0 << false << list({7, 9, 40}) << list({7, 9, 12})
                                  << list({7, 9, 12});
        // Nine keys add keys 40 to 42 to family 2's keys 7 to 12. They hold 13, OFF and 15, so the
        // list grows by drinks 13 and 15 on keys 40 and 42.
        QTest::newRow("family 2 with nine keys") << 2 << 0 << 0 << true << list({7, 9, 40, 13, 15})
                                                 << list({7, 9, 12, 40, 42}) << list({7, 9, 12, 40, 42});
        QTest::newRow("no family") << 0 << 0 << 0 << false << list({}) << list({}) << list({});
        // Family 2, sub-family 3: entries 30-35.
        QTest::newRow("sub-family 2.3") << 0 << 2 << 3 << false << list({31, 33, 35}) << list({1, 3, 5})
                                        << list({130, 132, 134});
        // Family 6, sub-family 3 would start at 18 * 5 + 12 = 102, while the table has 36 entries.
        // The result must be an empty list.
        QTest::newRow("sub-family beyond the table") << 0 << 6 << 3 << false << list({}) << list({}) << list({});
    }
    void list72()
    {
        QFETCH(int, listMode);
        QFETCH(int, familyIndex);
        QFETCH(int, subFamilyIndex);
        QFETCH(bool, nine);
        QFETCH(QList<int>, drinks);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, pictureKeys);
        ScrollingListPage::Context c;
        c.listMode = listMode;
        c.familyIndex = familyIndex;
        c.subFamilyIndex = subFamilyIndex;
        c.nineKeys[1] = nine;
        for (int k = 1; k <= 54; ++k)
            c.directSelections << k;
        // Indices are key number - 1, so these lines set keys 8, 10, 12, 40, 41 and 42. Key 11
        // keeps drink 11 and is dropped for another reason: its availability code is set to 1
        // below.
        c.directSelections[7] = 255;
        c.directSelections[9] = 0;
        c.directSelections[11] = 40;
        c.directSelections[39] = 13;
        c.directSelections[40] = 255;
        c.directSelections[41] = 15;
        for (int q = 0; q < 36; ++q)
            c.subFamilySlots << (q % 2 ? 255 : q + 1);
        c.drinkAvail = availAll(40);
        c.drinkAvail[10] = 1;
        const QList<ScrollingListPage::Entry> entries = ScrollingListPage::build(c);
        QList<int> gotDrinks, gotKeys, gotPictures;
        for (const ScrollingListPage::Entry &e : entries) {
            gotDrinks << e.drink;
            gotKeys << e.key;
            gotPictures << e.pictureKey;
        }
        QCOMPARE(gotDrinks, drinks);
        QCOMPARE(gotKeys, keys);
        QCOMPARE(gotPictures, pictureKeys);
    }

    void press72_data()
    {
        QTest::addColumn<int>("subFamilyIndex");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("action");
        QTest::addColumn<PagePress::Kind>("kind");
        QTest::addColumn<int>("keyNumber");
        QTest::addColumn<int>("drink");
        // Five entries; offset 2 starts at position 3 and wraps to 4, 0, 1.
        QTest::newRow("family, offset 2, key 1") << 0 << 2 << 1 << PagePress::Drink << 4 << 40;
        QTest::newRow("family, offset 2, key 3 wraps") << 0 << 2 << 3 << PagePress::Drink << 1 << 10;
        QTest::newRow("family, info 10") << 0 << 2 << 10 << PagePress::Info << 2 << 0;
        // In a sub-family the key number is not the plain key 2 but 18 * (2 - 1) + 6 * (2 - 1) + 2
        // + 99 = 125, the numbering that build() uses for its picture keys. Index 0 means no
        // sub-family, and the entry's own key is reported.
        QTest::newRow("sub-family key number") << 2 << 0 << 2 << PagePress::Drink << 18 + 6 + 2 + 99 << 20;
        QTest::newRow("arrow up") << 0 << 0 << 5 << PagePress::ScrollBack << 0 << 0;
        QTest::newRow("arrow down") << 0 << 0 << 6 << PagePress::ScrollOn << 0 << 0;
        QTest::newRow("home") << 0 << 0 << 11 << PagePress::Home << 0 << 0;
        QTest::newRow("sugar 4") << 0 << 0 << 16 << PagePress::SugarLevel << 0 << 0;
        QTest::newRow("cup 1") << 0 << 0 << 22 << PagePress::Preselection << 0 << 0;
        QTest::newRow("24") << 0 << 0 << 24 << PagePress::Nothing << 0 << 0;
    }
    void press72()
    {
        QFETCH(int, subFamilyIndex);
        QFETCH(int, offset);
        QFETCH(int, action);
        QFETCH(PagePress::Kind, kind);
        QFETCH(int, keyNumber);
        QFETCH(int, drink);
        // The fields are drink, key and picture key. Drinks are ten times the key, so a mix-up of
        // the two shows in the result.
        const QList<ScrollingListPage::Entry> entries = {{10, 1, 1}, {20, 2, 2}, {30, 3, 3}, {40, 4, 4}, {50, 5, 5}};
        ScrollingListPage::Context c;
        c.familyIndex = 2;
        c.subFamilyIndex = subFamilyIndex;
        const PagePress p = ScrollingListPage::press(action, entries, offset, c);
        QCOMPARE(p.kind, kind);
        QCOMPARE(p.keyNumber, keyNumber);
        QCOMPARE(p.drink, drink);
    }

    void press72EmptyList()
    {
        QCOMPARE(ScrollingListPage::press(1, {}, 0, {}).kind, PagePress::Nothing);
        // Action 8 is the information key of the second entry. With a single entry that key is
        // empty, and the press must do nothing.
        QCOMPARE(ScrollingListPage::press(8, {{1, 1, 1}}, 0, {}).kind, PagePress::Nothing);
    }

    void drinkChoice_data()
    {
        QTest::addColumn<int>("avail");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("popupKind");
        using O = DrinkChoice::Outcome;
        QTest::newRow("available") << 0 << 0 << int(O::Check) << 0;
        // The option bits decide whether a drink with code 4 opens a popup: 0x20 does, while 0x10
        // and 0x100 leave the press ignored. Code 3 opens popup 7 with either 0x80 or 0x40, and
        // codes 2 and 7 open popup 9.
        QTest::newRow("code 4, options 0x20") << 4 << 0x20 << int(O::Popup) << 8;
        QTest::newRow("code 4, options 0x10") << 4 << 0x10 << int(O::Ignore) << 0;
        QTest::newRow("code 4, bit 0x100 only") << 4 << 0x100 << int(O::Ignore) << 0;
        QTest::newRow("code 3, options 0x80") << 3 << 0x80 << int(O::Popup) << 7;
        QTest::newRow("code 3, options 0x40") << 3 << 0x40 << int(O::Popup) << 7;
        QTest::newRow("code 2") << 2 << 0x40 << int(O::Popup) << 9;
        QTest::newRow("code 7") << 7 << 0x40 << int(O::Popup) << 9;
    }
    void drinkChoice()
    {
        QFETCH(int, avail);
        QFETCH(int, options);
        QFETCH(int, kind);
        QFETCH(int, popupKind);
        DrinkChoice::Context c;
        // Drink 2, the one under test, is at index 1. The list ends there, which makes 0 and 3 the
        // nearest numbers outside it on either side.
        c.drinkAvail = list({1, avail});
        c.machineOptions = options;
        const DrinkChoice::Outcome o = DrinkChoice::choose(2, c);
        QCOMPARE(int(o.kind), kind);
        QCOMPARE(o.popupKind, popupKind);
        // The drink is handed on only when the choice goes ahead to the check; a popup or an
        // ignored press reports 0.
        QCOMPARE(o.drink, kind == int(DrinkChoice::Outcome::Check) ? 2 : 0);
        // Drinks outside the availability list are never chosen.
        QCOMPARE(int(DrinkChoice::choose(0, c).kind), int(DrinkChoice::Outcome::Ignore));
        QCOMPARE(int(DrinkChoice::choose(3, c).kind), int(DrinkChoice::Outcome::Ignore));
    }
};

// These tests call page logic with plain values and open no window, so a QCoreApplication is
// enough and the program runs without a display.
QTEST_GUILESS_MAIN(TestDirectPages)
#include "tst_directpages.moc"
