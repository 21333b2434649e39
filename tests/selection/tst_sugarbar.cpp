// The sugar bar by table: items by page, level clamp and pictures, and the five sugar tests.
#include "sugarbar.h"
#include "sugardrag.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
QList<int> filled(int n, int value)
{
    QList<int> l;
    for (int i = 0; i < n; ++i)
        l << value;
    return l;
}
QList<int> identity(int n)
{
    QList<int> l;
    for (int i = 1; i <= n; ++i)
        l << i;
    return l;
}
// Drinks 1-60 available, no sugar unless set.
SugarBar::Lists lists()
{
    SugarBar::Lists l;
    l.sugarMasks = filled(60, 0);
    l.drinkAvail = filled(60, 0);
    l.directSelections = identity(100);
    l.directPageSelections = identity(15);
    l.subFamilySlots = identity(108);
    return l;
}
} // namespace

class TestSugarBar : public QObject
{
    Q_OBJECT
private slots:
    void items_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("items");   // bar, first key, cup 1, cup 2
        QTest::newRow("4") << 4 << QList<int>{110, 95, 105, 106};
        QTest::newRow("19") << 19 << QList<int>{468, 453, 463, 464};
        QTest::newRow("63") << 63 << QList<int>{1474, 1460, 1470, 1471};
        QTest::newRow("14: bar only") << 14 << QList<int>{333, 0, 0, 0};
        QTest::newRow("48: cup keys only") << 48 << QList<int>{0, 0, 1584, 1585};
        QTest::newRow("11: nothing") << 11 << QList<int>{0, 0, 0, 0};
        QTest::newRow("9: the keypad's items are left alone") << 9 << QList<int>{0, 0, 0, 0};
        QTest::newRow("25: nothing") << 25 << QList<int>{0, 0, 0, 0};
        QTest::newRow("72") << 72 << QList<int>{1615, 1600, 1610, 1611};
    }
    void items()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, items);
        const SugarBar::Items i = SugarBar::items(page);
        QCOMPARE((QList<int>{i.bar, i.firstKey, i.cupKey1, i.cupKey2}), items);
    }

    void levels()
    {
        QCOMPARE(SugarBar::clamp(9), 8);
        QCOMPARE(SugarBar::picture(9), 284);
        QCOMPARE(SugarBar::clamp(-1), 0);
        QCOMPARE(SugarBar::picture(-1), 276);
        QCOMPARE(SugarBar::picture(5), 281);
    }

    void sugarTests()
    {
        SugarBar::Lists l = lists();
        QVERIFY(!SugarBar::getEnZuc(l, 1));
        l.sugarMasks[2] = 0x01;   // drink 3 takes sugar
        QVERIFY(SugarBar::getEnZuc(l, 1));
        QVERIFY(!SugarBar::getEnZuc(l, 2));
        // Absent: no sugar bar from the family, but the menu list ignores availability.
        l.drinkAvail[2] = 1;
        QVERIFY(!SugarBar::getEnZuc(l, 1));
        l.menuList = {3};
        QVERIFY(SugarBar::getEnZucM(l));
        l.menuList = {0, 61, 4};
        QVERIFY(!SugarBar::getEnZucM(l));
        // Bit 0 of the availability only: 2 counts as available, 3 does not.
        l.drinkAvail[2] = 2;
        QVERIFY(SugarBar::getEnZuc(l, 1));
        l.drinkAvail[2] = 3;
        QVERIFY(!SugarBar::getEnZuc(l, 1));
        l.drinkAvail[2] = 0;
        // All slots OFF.
        for (int i = 0; i < 6; ++i)
            l.directSelections[i] = 255;
        QVERIFY(!SugarBar::getEnZuc(l, 1));
        // Nine keys: the three extra slots of family 1 are 36-38; family 7 counts as 1.
        l.directSelections[37] = 3;
        QVERIFY(SugarBar::getEnZuc9s(l, 1));
        QVERIFY(SugarBar::getEnZuc9s(l, 7));
        QVERIFY(!SugarBar::getEnZuc9s(l, 2));
        // Sub-family 3 of family 2: slots 30-35.
        l.sugarMasks[33] = 0x01;   // drink 34 in slot 33
        QVERIFY(SugarBar::getEnZucS(l, 2, 3));
        QVERIFY(!SugarBar::getEnZucS(l, 2, 2));
        // Short sub-family table: missing slots are empty.
        l.subFamilySlots = identity(30);
        QVERIFY(!SugarBar::getEnZucS(l, 2, 3));
        // Direct-selection page: slots 0-14.
        QVERIFY(SugarBar::getEnZucDir(l));   // drink 3 in slot 2
        l.sugarMasks[2] = 0;
        QVERIFY(!SugarBar::getEnZucDir(l));
        // A drink beyond the flag list takes no sugar; a drink beyond the availability list
        // is no drink.
        l.sugarMasks = {0, 0};
        l.directPageSelections = {3};
        QVERIFY(!SugarBar::getEnZucDir(l));
        l.sugarMasks = filled(100, 1);
        l.directPageSelections = filled(15, 70);
        QVERIFY(!SugarBar::getEnZucDir(l));
    }

    // Drag bands: (page, bar active, sugar choice, x, y) -> level (0: outside, -1: no bands).
    void drag_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("sugar");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("level");
        QTest::newRow("page 4 x 299") << 4 << true << false << 299 << 260 << 1;
        QTest::newRow("page 4 x 360") << 4 << true << false << 360 << 308 << 1;
        QTest::newRow("page 4 x 361") << 4 << true << false << 361 << 280 << 2;
        QTest::newRow("page 4 x 788") << 4 << true << false << 788 << 280 << 8;
        QTest::newRow("page 4 x 789") << 4 << true << false << 789 << 280 << 0;
        QTest::newRow("page 4 x 298") << 4 << true << false << 298 << 280 << 0;
        QTest::newRow("page 4 y 309") << 4 << true << false << 500 << 309 << 0;
        QTest::newRow("page 4 bar not shown") << 4 << false << true << 500 << 280 << -1;
        QTest::newRow("page 14 x 678") << 14 << false << true << 678 << 325 << 1;
        QTest::newRow("page 14 x 679") << 14 << false << true << 679 << 425 << 2;
        QTest::newRow("page 15 x 679") << 15 << false << true << 679 << 300 << 2;
        QTest::newRow("page 15 without sugar choice") << 15 << true << false << 679 << 300 << -1;
        QTest::newRow("page 45 with sugar choice") << 45 << false << true << 931 << 300 << 8;
        QTest::newRow("page 45 without") << 45 << true << false << 931 << 300 << -1;
        QTest::newRow("page 19") << 19 << true << false << 468 << 1240 << 2;
        QTest::newRow("page 60") << 60 << true << false << 822 << 1287 << 8;
        QTest::newRow("page 24 with sugar choice") << 24 << false << true << 703 << 1300 << 8;
        QTest::newRow("page 26 with sugar choice") << 26 << false << true << 515 << 1387 << 1;
        QTest::newRow("page 24 while the bar is active") << 24 << true << true << 703 << 1300 << -1;
        QTest::newRow("page 26 while the bar is active") << 26 << true << true << 515 << 1387 << -1;
        QTest::newRow("page 34") << 34 << true << true << 500 << 300 << -1;
        QTest::newRow("page 72") << 72 << true << true << 500 << 300 << -1;
    }
    void drag()
    {
        QFETCH(int, page);
        QFETCH(bool, active);
        QFETCH(bool, sugar);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, level);
        const SugarDrag::Bands *bands = SugarDrag::bandsFor(page, active, sugar);
        QCOMPARE(bands ? SugarDrag::levelAt(*bands, x, y) : -1, level);
    }
};

VM_TEST_MAIN(TestSugarBar)
#include "tst_sugarbar.moc"
