// The family product pages by table: items and key numbers, slots behind the keys, how a
// slot's drink is shown, prices, and what each key press does.
#include "familyproductpages.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// Slot n holds drink n, so an expected slot number can be read as the drink number too. Slots
// count from 1 and the list from 0: slot 15 is index 14.
QList<int> identitySlots()
{
    QList<int> s;
    for (int i = 1; i <= 100; ++i)
        s << i;
    return s;
}
// Gives 60 drinks, all with availability 0, and then applies the pairs of drink number and value.
// {15, 4} sets index 14 to 4. Drink numbers must lie between 1 and 60, as the index is not
// checked.
QList<int> avail(std::initializer_list<std::pair<int, int>> set)
{
    QList<int> a;
    for (int i = 0; i < 60; ++i)
        a << 0;
    for (const auto &dv : set)
        a[dv.first - 1] = dv.second;
    return a;
}
} // namespace

// These tests call the table functions with plain values and need no window, theme or board.
class TestFamilyProductPages : public QObject
{
    Q_OBJECT
private slots:
    // Pre-selection items of every page as the layout places them, and the slot examples.
    void pages_data()
    {
        // Six families appear on three sets of pages: 4 to 8 with 46, 19 to 23 with 47, and 50 to
        // 55. Neighbouring pages lie 31 items apart in the first two sets (105, 136) and 37 in the
        // third (1073, 1110).
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pre1");
        QTest::addColumn<int>("family");
        const int rows[][3] = {{4, 105, 1},   {5, 136, 2},   {6, 167, 3},   {7, 198, 4},   {8, 229, 5},
                               {46, 947, 6},  {19, 463, 1},  {20, 494, 2},  {21, 525, 3},  {22, 556, 4},
                               {23, 587, 5},  {47, 978, 6},  {50, 1073, 1}, {51, 1110, 2}, {52, 1147, 3},
                               {53, 1184, 4}, {54, 1221, 5}, {55, 1258, 6}};
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QString::number(r[0]))) << r[0] << r[1] << r[2];
    }
    void pages()
    {
        QFETCH(int, page);
        QFETCH(int, pre1);
        QFETCH(int, family);
        const FamilyProductPages::Page *p = FamilyProductPages::page(page);
        QVERIFY(p);
        QCOMPARE(p->family, family);
        QCOMPARE(p->itemOfKey(p->preselectionKey(1)), pre1);
        QCOMPARE(p->itemOfKey(p->preselectionKey(2)), pre1 + 1);
        // A page of nine products has three more drink keys and three more info keys than a page
        // of six, so the items behind them sit 6 places later: 27 becomes 33 and 30 becomes 36.
        QCOMPARE(p->creditItem(), p->first + (p->products == 6 ? 27 : 33));
        QCOMPARE(p->sugarCaptionItem(), p->first + (p->products == 6 ? 30 : 36));
    }

    void keySlots_data()
    {
        // The first six keys take six slots per family: family 3, key 3 is 2 * 6 + 3 = 15. Keys 7
        // to 9 take three per family after slot 36: family 4, key 8 is 36 + 3 * 3 + 2 = 47. An
        // info key has its drink key's slot, so 17 on a nine-key page equals 8.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("slot");
        QTest::newRow("page 6 key 3") << 6 << 3 << 15;
        QTest::newRow("page 5 info key 8") << 5 << 8 << 8;
        QTest::newRow("page 53 key 8") << 53 << 8 << 47;
        QTest::newRow("page 53 info key 17") << 53 << 17 << 47;
        QTest::newRow("page 51 key 7") << 51 << 7 << 40;
        QTest::newRow("page 51 key 9") << 51 << 9 << 42;
        QTest::newRow("page 52 info key 17") << 52 << 17 << 44;
        QTest::newRow("page 47 key 6") << 47 << 6 << 36;
        QTest::newRow("page 55 key 9") << 55 << 9 << 54;
    }
    void keySlots()
    {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(int, slot);
        FamilyProductPages::Context c;
        c.directSelections = identitySlots();
        c.drinkAvail = avail({});
        QCOMPARE(FamilyProductPages::press(page, key, c).slot, slot);
    }

    void looks_data()
    {
        // Availability 1 hides the drink, 2 to 5 show it as not available, and 0 or anything above
        // 5 draws it as available. Entries 0, 254, 255 and 256 name no drink, and neither does 61
        // with a list of 60. Drink 45 is known but lies beyond the 40 prices, so it is shown
        // without one.
        QTest::addColumn<int>("entry");       // the slot's entry in the table (slot 3)
        QTest::addColumn<int>("availability"); // of that drink
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("hasPrice");
        using L = FamilyProductPages::Look;
        QTest::newRow("available") << 12 << 0 << int(L::Available) << true;
        QTest::newRow("above 5 is drawn available") << 12 << 6 << int(L::Available) << true;
        for (int a : {2, 3, 4, 5})
            QTest::newRow(qPrintable(QStringLiteral("not available %1").arg(a))) << 12 << a << int(L::NotAvailable)
                                                                                << true;
        QTest::newRow("absent") << 12 << 1 << int(L::Absent) << true;
        QTest::newRow("OFF") << 255 << 0 << int(L::Empty) << false;
        QTest::newRow("256") << 256 << 0 << int(L::Empty) << false;
        QTest::newRow("0") << 0 << 0 << int(L::Empty) << false;
        QTest::newRow("254") << 254 << 0 << int(L::Empty) << false;
        QTest::newRow("beyond the availability list") << 61 << 0 << int(L::Empty) << false;
        QTest::newRow("beyond the price list") << 45 << 0 << int(L::Available) << false;
    }
    void looks()
    {
        QFETCH(int, entry);
        QFETCH(int, availability);
        QFETCH(int, look);
        QFETCH(bool, hasPrice);
        QList<int> table = identitySlots();
        table[2] = entry;
        QList<int> a = avail({});
        // Entries such as 0, 61 or 255 have no place in the availability list, so they are left
        // out here instead of writing outside it.
        if (entry >= 1 && entry <= a.size())
            a[entry - 1] = availability;
        QList<double> prices;
        // Drink n costs 10 * n, so a price also proves which drink it was read for: entry 12 has
        // to give 120.
        for (int i = 1; i <= 40; ++i)
            prices << 10 * i;
        const FamilyProductPages::Slot s = FamilyProductPages::slot(table, 3, a, prices);
        QCOMPARE(int(s.look), look);
        QCOMPARE(s.hasPrice, hasPrice);
        if (hasPrice)
            QCOMPARE(s.price, qint64(10 * entry));
    }

    void prices_data()
    {
        // Prices are whole units and the decimals say where the point goes: 1234 with 3 gives
        // 1.234, and 50 with 2 is filled up to 0.50. A negative number of decimals is treated as
        // 0.
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("50 with 2") << qint64(50) << 2 << "0.50";
        QTest::newRow("150 with 2") << qint64(150) << 2 << "1.50";
        QTest::newRow("0 with 2") << qint64(0) << 2 << "0.00";
        QTest::newRow("5 with 0") << qint64(5) << 0 << "5";
        QTest::newRow("1234 with 3") << qint64(1234) << 3 << "1.234";
        QTest::newRow("negative decimals clamp") << qint64(7) << -1 << "7";
    }
    void prices()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(FamilyProductPages::priceText(units, decimals), text);
    }

    // The price a page shows for a drink: none at all beyond the board's price list.
    void drinkPrices_data()
    {
        // A free drink and a drink without a price must look different: drink 2 has price 0 and
        // shows 0.00, while drink 4 is past the three listed prices and shows nothing.
        QTest::addColumn<int>("drink");
        QTest::addColumn<QString>("text");
        QTest::newRow("first drink") << 1 << "0.10";
        QTest::newRow("last listed drink") << 3 << "1.50";
        QTest::newRow("free drink") << 2 << "0.00";
        QTest::newRow("beyond the list") << 4 << "";
        QTest::newRow("far beyond") << 200 << "";
        QTest::newRow("no drink") << 0 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void drinkPrices()
    {
        QFETCH(int, drink);
        QFETCH(QString, text);
        QCOMPARE(FamilyProductPages::drinkPriceText({10.0, 0.0, 150.0}, drink, 2), text);
        QVERIFY(FamilyProductPages::drinkPriceText({}, 1, 2).isEmpty());
    }

    void presses_data()
    {
        // Keys on a six-product page run: 1 to 6 drinks, 7 to 12 info, 13 home, 14 sugar minus, 15
        // to 22 sugar levels 1 to 8, 23 sugar plus, 24 and 25 pre-selections. With nine products
        // everything from home on moves up by 6, so level 5 is key 25 instead of 19.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("availability");   // of drink 15 (slot 15 holds drink 15)
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("drink");
        QTest::addColumn<int>("popup");
        QTest::addColumn<int>("value");
        using P = FamilyProductPages::Press;
        QTest::newRow("available drink") << 6 << 3 << 0 << 0 << int(P::Drink) << 15 << 0 << 0;
        QTest::newRow("not available, no popup") << 6 << 3 << 4 << 0 << int(P::Refused) << 0 << 0 << 0;
        // A refusal opens a popup only if its option bit is set: 0x20 for availability 4, 0x40 for
        // 3 and 0x80 for 2.
        QTest::newRow("availability 4, popup 8") << 6 << 3 << 4 << 0x20 << int(P::Refused) << 0 << 8 << 0;
        QTest::newRow("availability 3, popup 7") << 6 << 3 << 3 << 0x40 << int(P::Refused) << 0 << 7 << 0;
        QTest::newRow("availability 2, popup 9") << 6 << 3 << 2 << 0x80 << int(P::Refused) << 0 << 9 << 0;
        // Availability 6 is drawn as available, as looks() shows, yet the press is refused and
        // follows the same option bit as availability 2.
        QTest::newRow("availability 6, popup 9") << 6 << 3 << 6 << 0x80 << int(P::Refused) << 0 << 9 << 0;
        // Sets the bits on both sides of the three popup options, to show that none of them opens
        // a popup.
        QTest::newRow("other option bits: no popup") << 6 << 3 << 4 << (0x1F | 0x100) << int(P::Refused) << 0 << 0 << 0;
        QTest::newRow("info, normal") << 6 << 9 << 0 << 0 << int(P::Info) << 0 << 0 << 13;
        QTest::newRow("info, accessible") << 21 << 9 << 0 << 0 << int(P::Info) << 0 << 0 << 27;
        QTest::newRow("info, nine keys") << 52 << 12 << 0 << 0 << int(P::Info) << 0 << 0 << 13;
        QTest::newRow("home") << 6 << 13 << 0 << 0 << int(P::Home) << 0 << 0 << 0;
        QTest::newRow("home, nine keys") << 52 << 19 << 0 << 0 << int(P::Home) << 0 << 0 << 0;
        QTest::newRow("sugar minus") << 6 << 14 << 0 << 0 << int(P::SugarMinus) << 0 << 0 << 0;
        QTest::newRow("sugar level 1") << 6 << 15 << 0 << 0 << int(P::SugarLevel) << 0 << 0 << 1;
        QTest::newRow("sugar level 8") << 6 << 22 << 0 << 0 << int(P::SugarLevel) << 0 << 0 << 8;
        QTest::newRow("sugar level 5, nine keys") << 52 << 25 << 0 << 0 << int(P::SugarLevel) << 0 << 0 << 5;
        QTest::newRow("sugar plus") << 6 << 23 << 0 << 0 << int(P::SugarPlus) << 0 << 0 << 0;
        QTest::newRow("pre-selection 1") << 6 << 24 << 0 << 0 << int(P::Preselection) << 0 << 0 << 1;
        QTest::newRow("pre-selection 2, nine keys") << 52 << 31 << 0 << 0 << int(P::Preselection) << 0 << 0 << 2;
        // The first number past the last key of a six-product page.
        QTest::newRow("key 26") << 6 << 26 << 0 << 0 << int(P::Nothing) << 0 << 0 << 0;
        QTest::newRow("key 0") << 6 << 0 << 0 << 0 << int(P::Nothing) << 0 << 0 << 0;
        QTest::newRow("not a product page") << 3 << 1 << 0 << 0 << int(P::Nothing) << 0 << 0 << 0;
    }
    void presses()
    {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(int, availability);
        QFETCH(int, options);
        QFETCH(int, kind);
        QFETCH(int, drink);
        QFETCH(int, popup);
        QFETCH(int, value);
        FamilyProductPages::Context c;
        c.directSelections = identitySlots();
        // Only drink 15 gets the row's availability; key 3 on page 6 reaches it through slot 15.
        c.drinkAvail = avail({{15, availability}});
        c.machineOptions = options;
        const FamilyProductPages::Press p = FamilyProductPages::press(page, key, c);
        QCOMPARE(int(p.kind), kind);
        // All result fields are compared in every row, so a field that does not belong to the kind
        // of press has to stay 0.
        QCOMPARE(p.drink, drink);
        QCOMPARE(p.popupKind, popup);
        QCOMPARE(p.value, value);
    }

    // A slot naming no drink the board knows: its press does nothing.
    void emptySlotPress()
    {
        FamilyProductPages::Context c;
        c.directSelections = identitySlots();
        c.drinkAvail = avail({});
        for (int entry : {0, 254, 255, 256, 300}) {
            // Index 14 is slot 15, the one behind key 3 of page 6. The availability list says 0
            // throughout, so it is the entry alone that makes the press do nothing.
            c.directSelections[14] = entry;
            QCOMPARE(int(FamilyProductPages::press(6, 3, c).kind), int(FamilyProductPages::Press::Nothing));
        }
    }
};

VM_TEST_MAIN(TestFamilyProductPages)
#include "tst_familyproductpages.moc"
