// The structured family pages 63-66 by table: items and key numbers, the numbering of
// pictures, messages and styles, how a sub-family slot is read, and what each key press does.
#include "structuredfamilypages.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
using Pages = StructuredFamilyPages;
using Kind = Pages::Press::Kind;

// 108 slots: slot i holds drink i + 1.
QList<int> identitySlots()
{
    QList<int> s;
    for (int i = 0; i < 108; ++i)
        s << i + 1;
    return s;
}
// Takes one-based drink numbers, hence the -1 on the index. A drink outside 1 to 120 would index
// outside the list.
QList<int> avail(std::initializer_list<std::pair<int, int>> set)
{
    QList<int> a;
    // The list is longer than the 108 slots, so with identitySlots() the drink of the last slot,
    // 108, still has an entry and is not taken as beyond the availability list. Drinks not named
    // in the argument stay at 0, which the press rows treat as available.
    for (int i = 0; i < 120; ++i)
        a << 0;
    for (const auto &dv : set)
        a[dv.first - 1] = dv.second;
    return a;
}
} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace and before addColumn and QFETCH use Kind as a column type.
Q_DECLARE_METATYPE(Pages::Press::Kind)

class TestStructuredFamilyPages : public QObject
{
    Q_OBJECT
private slots:
    // Every item of the four pages as the layout numbers them.
    void items_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("ids");   // background, sub-family keys, product 1, info 1, HOME,
                                               // sugar "-", "+", pre-selection 1, 2, credit, display, bar, label
        QTest::newRow("63") << 63 << QList<int>{1444, 1445, 1446, 1447, 1453, 1459, 1460, 1469, 1470, 1471, 1472, 1473, 1474, 1475};
        // The item of a key is the background item plus the key number. A third sub-family key
        // moves every later key up by one: product 1 is key 3 on page 63 (1444 + 3 = 1447) but key
        // 4 here (1476 + 4 = 1480). Two-key pages therefore take 32 items and three-key pages 33,
        // and each page starts where the one before it ends.
        QTest::newRow("64") << 64 << QList<int>{1476, 1477, 1479, 1480, 1486, 1492, 1493, 1502, 1503, 1504, 1505, 1506, 1507, 1508};
        QTest::newRow("65") << 65 << QList<int>{1509, 1510, 1511, 1512, 1518, 1524, 1525, 1534, 1535, 1536, 1537, 1538, 1539, 1540};
        QTest::newRow("66") << 66 << QList<int>{1541, 1542, 1544, 1545, 1551, 1557, 1558, 1567, 1568, 1569, 1570, 1571, 1572, 1573};
    }
    void items()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, ids);
        const Pages::Page *p = Pages::page(page);
        // QVERIFY leaves the test function on failure, so the dereferences below are not reached
        // with a null page.
        QVERIFY(p);
        // The order must follow the ids column exactly, as the two lists are compared index by
        // index.
        const QList<int> got = {p->first, p->itemOfKey(p->subFamilyKey(1)), p->itemOfKey(p->subFamilyKey(p->subFamilies)),
                                p->itemOfKey(p->productKey(0)), p->itemOfKey(p->infoKey(0)), p->itemOfKey(p->homeKey()),
                                p->itemOfKey(p->sugarMinusKey()), p->itemOfKey(p->sugarPlusKey()),
                                p->itemOfKey(p->preselectionKey(1)), p->itemOfKey(p->preselectionKey(2)),
                                p->creditItem(), p->displayItem(), p->sugarBarItem(), p->sugarLabelItem()};
        QCOMPARE(got, ids);
        // Products and infos are two adjoining blocks of six keys. With both ends of the product
        // block fixed, this shows that nothing lies between them; the next line does the same for
        // the eight sugar level keys and "+".
        QCOMPARE(p->itemOfKey(p->productKey(5)) + 1, p->itemOfKey(p->infoKey(0)));
        QCOMPARE(p->itemOfKey(p->sugarLevelKey(8)) + 1, p->itemOfKey(p->sugarPlusKey()));
        QVERIFY(!Pages::page(62));
        QVERIFY(!Pages::page(67));
    }

    void numbering_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("accessibleBackground");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("nameBase");
        QTest::addColumn<int>("accessibleNameBase");
        QTest::addColumn<int>("sugarLabel");
        // The in-range rows fix the step per family: 1 for the backgrounds, 6 for the tab styles,
        // 30 for the name styles and sugar labels, and 17 for the accessible name styles. For
        // family 5 the last gives 209 + 4 * 17 = 277.
        QTest::newRow("family 1") << 1 << 204 << 215 << 2855 << 2594 << 209 << 2593;
        QTest::newRow("family 5") << 5 << 208 << 219 << 2879 << 2714 << 277 << 2713;
        // Family 6 keeps the steps for tab, name and sugar label styles, but both backgrounds and
        // the accessible name base leave the series: 209 + 5 * 17 would be 294, not 1324. They
        // need a case of their own.
        QTest::newRow("family 6") << 6 << 1110 << 1122 << 2885 << 2744 << 1324 << 2743;
        // Outside 1 to 6 the fallbacks differ: backgrounds are those of family 6, tab and name
        // styles those of family 1, while the sugar label simply continues its series, 2563 + 30 *
        // family, giving 2563 here and 2773 for family 7.
        QTest::newRow("family 0") << 0 << 1110 << 1122 << 2855 << 2594 << 209 << 2563;
        QTest::newRow("family 7") << 7 << 1110 << 1122 << 2855 << 2594 << 209 << 2773;
    }
    void numbering()
    {
        QFETCH(int, family);
        QFETCH(int, background);
        QFETCH(int, accessibleBackground);
        QFETCH(int, tab);
        QFETCH(int, nameBase);
        QFETCH(int, accessibleNameBase);
        QFETCH(int, sugarLabel);
        QCOMPARE(Pages::backgroundPicture(false, family), background);
        QCOMPARE(Pages::backgroundPicture(true, family), accessibleBackground);
        QCOMPARE(Pages::tabStyle(family), tab);
        QCOMPARE(Pages::nameStyleBase(false, family), nameBase);
        QCOMPARE(Pages::nameStyleBase(true, family), accessibleNameBase);
        QCOMPARE(Pages::sugarLabelStyle(family), sugarLabel);
    }

    // Sub-family 2 chosen on page 63: key 1 shaded with T + 1, key 2 plain with T + 2.
    void subFamilyKeys_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("shaded");
        QTest::newRow("none chosen") << 1 << 1 << 0 << 3081 << 2291 << 2855 << false;
        QTest::newRow("other chosen") << 1 << 1 << 2 << 3081 << 2291 << 2856 << true;
        QTest::newRow("itself chosen") << 1 << 2 << 2 << 3082 << 2292 << 2857 << false;
        // Three keys per family give 5 * 3 + 3 = 18, so picture 3080 + 18 and message 2290 + 18.
        // Each key owns two styles, plain then shaded: 2885 + 2 * 2 + 1 = 2890. That pair per key
        // is why tab styles step by 6.
        QTest::newRow("family 6 key 3, 1 chosen") << 6 << 3 << 1 << 3098 << 2308 << 2890 << true;
    }
    void subFamilyKeys()
    {
        QFETCH(int, family);
        QFETCH(int, s);
        QFETCH(int, chosen);
        QFETCH(int, picture);
        QFETCH(int, message);
        QFETCH(int, style);
        QFETCH(bool, shaded);
        QCOMPARE(Pages::subFamilyPicture(family, s), picture);
        QCOMPARE(Pages::subFamilyMessage(family, s), message);
        QCOMPARE(Pages::subFamilyStyle(family, s, chosen), style);
        QCOMPARE(Pages::shaded(s, chosen), shaded);
    }

    void productKeys_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("subFamily");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("message");
        QTest::newRow("first") << 1 << 1 << 0 << 0 << 3102 << 2311;
        // A slot is 18 * (family - 1) + 6 * (sub-family - 1) + k, with k counted from 0: 18 + 0 +
        // 2 = 20. Pictures advance by two per slot, 3102 + 40 = 3142, and messages by one, 2311 +
        // 20 = 2331.
        QTest::newRow("family 2, sub-family 1, third key") << 2 << 1 << 2 << 20 << 3142 << 2331;
        QTest::newRow("last") << 6 << 3 << 5 << 107 << 3316 << 2418;
    }
    void productKeys()
    {
        QFETCH(int, family);
        QFETCH(int, subFamily);
        QFETCH(int, k);
        QFETCH(int, slot);
        QFETCH(int, picture);
        QFETCH(int, message);
        QCOMPARE(Pages::slot(family, subFamily, k), slot);
        QCOMPARE(Pages::productPicture(family, subFamily, k), picture);
        QCOMPARE(Pages::productMessage(slot), message);
        QCOMPARE(Pages::selectedButton(slot), slot + 100);
    }

    // A table shorter than its 108 slots leaves the missing slots empty (never the key's
    // position read as a drink); "off", 0 and drinks beyond the availability list are empty.
    void slotReading_data()
    {
        QTest::addColumn<QList<int>>("slotTable");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("drinkCount");
        QTest::addColumn<int>("drink");
        QTest::newRow("a drink") << QList<int>{5, 7} << 1 << 20 << 7;
        QTest::newRow("missing slot") << QList<int>{5, 7} << 20 << 40 << 0;
        QTest::newRow("empty table") << QList<int>{} << 0 << 40 << 0;
        QTest::newRow("off") << QList<int>{255} << 0 << 40 << 0;
        QTest::newRow("zero") << QList<int>{0} << 0 << 40 << 0;
        // The drink count of 400 is deliberately above 300, so the empty result comes from the 255
        // limit and not from the availability list.
        QTest::newRow("above 255") << QList<int>{300} << 0 << 400 << 0;
        // Drink numbers start at 1, so a count of 40 admits drink 40 and 41 is the first one
        // refused.
        QTest::newRow("beyond availability") << QList<int>{41} << 0 << 40 << 0;
        QTest::newRow("slot beyond 107") << identitySlots() << 108 << 200 << 0;
        QTest::newRow("negative slot") << identitySlots() << -1 << 200 << 0;
    }
    void slotReading()
    {
        QFETCH(QList<int>, slotTable);
        QFETCH(int, slot);
        QFETCH(int, drinkCount);
        QFETCH(int, drink);
        QCOMPARE(Pages::drinkAt(slotTable, slot, drinkCount), drink);
    }

    void presses_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("subFamily");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("availability");   // of the drink behind the pressed key
        QTest::addColumn<int>("options");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("value");           // drink, page-68 kind or key value
        QTest::addColumn<bool>("explain");
        QTest::newRow("63 sub-family 2") << 63 << 1 << 0 << 2 << 0 << 0 << Kind::SubFamily << -1 << 2 << false;
        QTest::newRow("64 sub-family 3") << 64 << 1 << 1 << 3 << 0 << 0 << Kind::SubFamily << -1 << 3 << false;
        // Products follow the two sub-family keys, so key 5 is k = 2 and the slot is 18 + 2 = 20.
        // The identity table puts drink 21 there, which keeps a mix-up of slot and drink visible.
        QTest::newRow("63 family 2 third product") << 63 << 2 << 1 << 5 << 0 << 0 << Kind::Drink << 20 << 21 << false;
        QTest::newRow("64 family 1 sub 3 first product") << 64 << 1 << 3 << 4 << 0 << 0 << Kind::Drink << 12 << 13 << false;
        QTest::newRow("65 sixth product") << 65 << 3 << 2 << 8 << 0 << 0 << Kind::Drink << 47 << 48 << false;
        // Without a chosen sub-family a product key has no slot, so the press yields neither a
        // drink nor a refusal.
        QTest::newRow("product before a sub-family") << 63 << 1 << 0 << 3 << 0 << 0 << Kind::Nothing << -1 << 0 << false;
        QTest::newRow("sold out, popups on") << 63 << 1 << 1 << 3 << 4 << 0x20 << Kind::Refused << 0 << 8 << true;
        // The press is still refused and still reports its slot; only the popup kind drops to 0
        // and explain to false. The explained rows around it use option bits 0x20, 0x40 and 0x80.
        QTest::newRow("sold out, popups off") << 63 << 1 << 1 << 3 << 4 << 0x100 << Kind::Refused << 0 << 0 << false;
        QTest::newRow("no cups") << 63 << 1 << 1 << 3 << 3 << 0x40 << Kind::Refused << 0 << 7 << true;
        QTest::newRow("greyed 2") << 66 << 1 << 1 << 4 << 2 << 0x80 << Kind::Refused << 0 << 9 << true;
        QTest::newRow("hidden drink") << 63 << 1 << 1 << 3 << 1 << 0x80 << Kind::Refused << 0 << 9 << true;
        // For an info press the value is the number of the info page: 13 here, 27 on accessible
        // page 66. The slot is that of the product with the same position.
        QTest::newRow("info on 64") << 64 << 1 << 2 << 10 << 0 << 0 << Kind::Info << 6 << 13 << false;
        QTest::newRow("info on 66") << 66 << 1 << 2 << 15 << 0 << 0 << Kind::Info << 11 << 27 << false;
        QTest::newRow("home 63") << 63 << 1 << 1 << 15 << 0 << 0 << Kind::Home << -1 << 0 << false;
        QTest::newRow("home 64") << 64 << 1 << 1 << 16 << 0 << 0 << Kind::Home << -1 << 0 << false;
        QTest::newRow("sugar minus") << 65 << 1 << 1 << 16 << 0 << 0 << Kind::SugarMinus << -1 << 0 << false;
        QTest::newRow("sugar 8") << 63 << 1 << 1 << 24 << 0 << 0 << Kind::SugarLevel << -1 << 8 << false;
        QTest::newRow("sugar 1 on 64") << 64 << 1 << 1 << 18 << 0 << 0 << Kind::SugarLevel << -1 << 1 << false;
        QTest::newRow("sugar plus") << 66 << 1 << 1 << 26 << 0 << 0 << Kind::SugarPlus << -1 << 0 << false;
        QTest::newRow("pre-selection 2") << 63 << 1 << 1 << 27 << 0 << 0 << Kind::Preselection << -1 << 2 << false;
        QTest::newRow("pre-selection 1 on 66") << 66 << 1 << 1 << 27 << 0 << 0 << Kind::Preselection << -1 << 1 << false;
        // Page 63 ends at key 27, pre-selection 2. On the three-key pages 28 is still a valid key.
        QTest::newRow("no such key") << 63 << 1 << 1 << 28 << 0 << 0 << Kind::Nothing << -1 << 0 << false;
    }
    void presses()
    {
        QFETCH(int, page);
        QFETCH(int, family);
        QFETCH(int, subFamily);
        QFETCH(int, key);
        QFETCH(int, availability);
        QFETCH(int, options);
        QFETCH(Kind, kind);
        QFETCH(int, slot);
        QFETCH(int, value);
        QFETCH(bool, explain);
        Pages::Context c;
        c.family = family;
        c.subFamily = subFamily;
        c.subFamilySlots = identitySlots();
        const Pages::Page *p = Pages::page(page);
        // Product and info keys form twelve consecutive keys, and the remainder by 6 folds both
        // onto the same six positions. Key 15 on page 66 gives (15 - 3 - 1) % 6 = 5, so slot 6 + 5
        // = 11 for sub-family 2. Other keys, or no sub-family, give -1.
        const int pressedSlot = key > p->subFamilies && key <= p->subFamilies + 12 && subFamily
            ? Pages::slot(family, subFamily, (key - p->subFamilies - 1) % 6) : -1;
        // The identity table makes the drink behind the key slot + 1, so the row's availability
        // reaches exactly that drink.
        c.drinkAvail = pressedSlot >= 0 ? avail({{pressedSlot + 1, availability}}) : avail({});
        c.machineOptions = options;
        const Pages::Press got = Pages::press(page, key, c);
        QCOMPARE(got.kind, kind);
        QCOMPARE(got.slot, slot);
        // The value column is checked against a different field for each kind. Kinds that carry no
        // value, such as Home or Nothing, must leave it at 0.
        switch (kind) {
        case Kind::Drink: QCOMPARE(got.drink, value); break;
        case Kind::Refused: QCOMPARE(got.popupKind, value); break;
        default: QCOMPARE(got.value, value); break;
        }
        QCOMPARE(got.explain, explain);
    }
};

VM_TEST_MAIN(TestStructuredFamilyPages)
#include "tst_structuredfamilypages.moc"
