// The rules of the return home and of the page frame, by page number and machine data.
#include "boarddata.h"
#include "configstate.h"
#include "familycounts.h"
#include "homepageactions.h"
#include "homepages.h"
#include "pageframe.h"
#include "pagestate.h"
#include "salestate.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// The default selection list: drinks 1 to 30 on the six slots of families 1 to 5, family 6 empty.
QList<int> defaultSelections()
{
    QList<int> list;
    for (int i = 1; i <= 30; ++i)
        list << i;
    // 255 is the value these tables use for an empty slot. The padding to 100 entries leaves
    // indexes 30 to 35, the six slots of family 6, empty, so that family counts for nothing until
    // a test writes a drink there.
    while (list.size() < 100)
        list << 255;
    return list;
}

// A list of n equal entries, empty when n is zero or less. The tests use it for blank slot tables
// (255) and for family kinds (0, a family without sub-families).
QList<int> filled(int n, int value)
{
    QList<int> list;
    for (int i = 0; i < n; ++i)
        list << value;
    return list;
}

// Builds the board's list of drink states: drinks 1 to 40 start at 0 (available) and 41 to 100 at
// 1 (absent), then each pair {drink, state} overrides one entry. The states 2, 3 and 4 stand in
// these tests for a drink that is present but not available now. When a drink is given twice, the
// last pair wins.
QList<int> availability(std::initializer_list<std::pair<int, int>> set)
{
    QList<int> avail;
    for (int i = 0; i < 100; ++i)
        avail << (i < 40 ? 0 : 1);
    // Drinks are numbered from 1 and the list from 0: {7, 3} writes 3 at index 6. A drink outside
    // 1 to 100 would index past the list.
    for (const auto &drinkValue : set)
        avail[drinkValue.first - 1] = drinkValue.second;
    return avail;
}
} // namespace

// The rule functions are called directly with plain values, without a window or a board. Each test
// builds its own inputs, so the tests share no state and can run in any order. A slot named
// x_data() fills the table, and Qt Test then calls x() once for each row.
class TestHomePages : public QObject
{
    Q_OBJECT
private slots:
    // The values of a row are streamed in the order of the columns, and QFETCH finds a column by
    // its name and type, so a column that is added or moved has to be changed in each row and in
    // the test body as well.
    void numberOfFamilies_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("configured");
        QTest::addColumn<QList<int>>("selections");
        QTest::addColumn<QList<int>>("avail");
        QTest::addColumn<int>("families");

        const QList<int> sel = defaultSelections();
        // Family f owns the six entries from index (f - 1) * 6. It counts as soon as one of them
        // holds a drink whose state is not 1, so drinks 1 to 30 give families 1 to 5, and the 255
        // entries of family 6 give nothing.
        QTest::newRow("five families of drinks") << false << 0 << sel << availability({}) << 5;
        QTest::newRow("family 2 absent") << false << 0 << sel
                                         << availability({{7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}) << 4;
        // Drink 12 is not in the pairs and keeps state 0. That single drink at index 11 is enough
        // to keep family 2 in the count.
        QTest::newRow("one drink of family 2 left") << false << 0 << sel
                                                    << availability({{7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}}) << 5;
        // Present but not available now still counts: the family key is shown faded.
        QTest::newRow("family 2 not available now") << false << 0 << sel
                                                    << availability({{7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}})
                                                    << 5;
        QList<int> sixth = sel;
        // Index 30 is 5 * 6, the first slot of family 6, and drink 31 is available by default, so
        // one entry raises the count from 5 to 6.
        sixth[30] = 31;
        QTest::newRow("a drink on family 6") << false << 0 << sixth << availability({}) << 6;
        QList<int> empty = sel;
        // Indexes 0, 2 and 4 get 256 and indexes 1, 3 and 5 get 255. Both values have to be taken
        // as empty for family 1 to drop out.
        for (int i = 0; i < 6; ++i)
            empty[i] = i % 2 ? 255 : 256;
        QTest::newRow("family 1 slots empty") << false << 0 << empty << availability({}) << 4;
        // With the fixed flag set the configured 3 is returned, although the same tables give 5 in
        // the first row.
        QTest::newRow("configured number wins") << true << 3 << sel << availability({}) << 3;
        // Slots past the table stand for their own drinks, but only drinks the board's list
        // reaches count: no data yet, no family.
        QTest::newRow("no data yet: no family") << false << 0 << QList<int>() << QList<int>() << 0;
        // With an empty table, slot 1 stands for drink 1 and slot 36 for drink 36. All of these
        // are within the 40 available drinks, so family 6 counts too, which it does not do with
        // the default table.
        QTest::newRow("short table: slots stand for their drinks") << false << 0 << QList<int>() << availability({}) << 6;
        QList<int> bad = sel;
        // Each slot of family 1 tries another value that is no drink. 101 is one past the 100
        // entries of the state list, and -4 must not be used as an index. If one of them were
        // taken for a present drink, the result would be 5 instead of 4.
        bad[0] = 0; bad[1] = 300; bad[2] = 254; bad[3] = 101; bad[4] = -4; bad[5] = 255;
        QTest::newRow("0, 254, above 255 and beyond the list are empty") << false << 0 << bad << availability({}) << 4;
    }
    void numberOfFamilies()
    {
        QFETCH(bool, fixed);
        QFETCH(int, configured);
        QFETCH(QList<int>, selections);
        QFETCH(QList<int>, avail);
        QFETCH(int, families);
        FamilyCounts::Inputs in;
        in.fixedFamilies = fixed;
        in.familyNumber = configured;
        in.directSelections = selections;
        in.drinkAvail = avail;
        QCOMPARE(FamilyCounts::numberOfFamilies(in), families);
    }

    // Sub-families are numbered from 0 across the whole table, six entries each: sub-family 4
    // reads entries 24 to 29. The 108 entries make 18 sub-families, three for each of the six
    // families.
    void checkSottoFam_data()
    {
        QTest::addColumn<int>("subFamily");
        QTest::addColumn<QList<int>>("table");
        QTest::addColumn<int>("result");
        QList<int> table = filled(108, 255);
        QTest::newRow("all empty") << 4 << table << 0;
        QList<int> s4 = table;
        s4[24] = 5;   // drink 5: available
        QTest::newRow("entry 24 available") << 4 << s4 << 1;
        // Sub-family 3 ends at entry 23, so the drink at entry 24 is just outside it. The row
        // guards the upper edge of the range.
        QTest::newRow("other sub-family does not look there") << 3 << s4 << 0;
        QList<int> na = table;
        // Entry 29 is the last one of sub-family 4. Drink 33 gets state 3 from the list passed in
        // the test body, and drink 41 is absent by default. Neither may count, unlike in
        // numberOfFamilies(), where a drink that is present but not available now still does.
        na[29] = 33;  // drink 33: not available now
        na[25] = 41;  // drink 41: absent
        QTest::newRow("only not-available-now and absent") << 4 << na << 0;
        QList<int> bad = table;
        bad[24] = 0; bad[25] = 254; bad[26] = 400; bad[27] = 256;
        QTest::newRow("0, 254, 256, above 255 are empty") << 4 << bad << 0;
        QTest::newRow("short table: missing slots are empty") << 4 << QList<int>{1, 2, 3} << 0;
        // The table ends inside sub-family 0. Entry 0 is empty, entry 1 holds available drink 2,
        // and the four entries that do not exist are skipped, which gives 1.
        QTest::newRow("short table: present slots count") << 0 << QList<int>{255, 2} << 1;
        // -1 would start reading at entry -6, so the function has to answer 0 before it touches
        // the table.
        QTest::newRow("negative sub-family") << -1 << s4 << 0;
    }
    void checkSottoFam()
    {
        QFETCH(int, subFamily);
        QFETCH(QList<int>, table);
        QFETCH(int, result);
        QCOMPARE(FamilyCounts::checkSottoFam(subFamily, table, availability({{33, 3}})), result);
    }

    // The result holds one number for each family, 1 to 6. Plain families count their available
    // drinks, families of kind 2 or 3 count their sub-families that have something available, and
    // 0 means that the family has nothing to sell now.
    void checkEnFam_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<int>>("selections");
        QTest::addColumn<QList<int>>("subSlots");
        QTest::addColumn<int>("nineFamily");   // family with nine keys, 0 for none
        QTest::addColumn<QList<int>>("avail");
        QTest::addColumn<QList<int>>("counts");

        const QList<int> sel = defaultSelections();
        const QList<int> plain = filled(6, 0);
        QList<int> sub = filled(108, 255);
        sub[0] = 1; sub[6] = 2; sub[12] = 3;   // family 1's three sub-families, one drink each
        // Drink 2 is not available now and drink 8 is absent. Both lower the count in the same
        // way, so families 1 and 2 have 5 of their 6 drinks left. Family 6 has only empty slots
        // and gives 0.
        QTest::newRow("plain families") << false << plain << sel << sub << 0 << availability({{2, 3}, {8, 1}})
                                        << QList<int>{5, 5, 6, 6, 6, 0};
        // Family 1 counts sub-families here and no longer its six direct slots, so the result is 2
        // and not 6. The third sub-family also has an available drink, but kind 2 does not look at
        // it.
        QTest::newRow("two sub-families") << false << QList<int>{2, 0, 0, 0, 0, 0} << sel << sub << 0
                                          << availability({}) << QList<int>{2, 6, 6, 6, 6, 0};
        // Drink 2 is the only drink of the second sub-family. With state 4 that sub-family drops
        // out, and the first and third remain: 2.
        QTest::newRow("three sub-families, one not available") << false << QList<int>{3, 0, 0, 0, 0, 0} << sel << sub
                                                               << 0 << availability({{2, 4}})
                                                               << QList<int>{2, 6, 6, 6, 6, 0};
        QList<int> off = sel;
        // Indexes 6 to 11 are the slots of family 2. Emptying all six separates a family that is
        // switched off from one whose drinks have run out.
        for (int i = 6; i < 12; ++i)
            off[i] = 255;
        // With fixed families, a family whose slots are all empty gets 1 instead of 0. Family 6
        // has no drinks in the default table either, so its last number becomes 1 for the same
        // reason.
        QTest::newRow("fixed: a family all OFF is lit") << true << plain << off << sub << 0 << availability({})
                                                        << QList<int>{6, 1, 6, 6, 6, 1};
        QTest::newRow("not fixed: a family all OFF stays dark") << false << plain << off << sub << 0
                                                                << availability({}) << QList<int>{6, 0, 6, 6, 6, 0};
        // Family 3 does have drinks in its slots, but all are in state 3, so it stays at 0. The 1
        // for a fixed family applies only when no slot holds a present drink.
        QTest::newRow("fixed: six not available now stay dark")
            << true << plain << sel << sub << 0
            << availability({{13, 3}, {14, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}}) << QList<int>{6, 6, 0, 6, 6, 1};
        // The list starts from the table with family 2 emptied, so drink 33 in the extra slot is
        // the only drink this family can find. Its state alone then decides the next three rows.
        QList<int> nine = off;
        nine[39] = 33;   // slot 40: the first extra slot of family 2
        QTest::newRow("fixed: nine keys add their available extra slot")
            << true << plain << nine << sub << 2 << availability({}) << QList<int>{6, 1, 6, 6, 6, 1};
        // An absent drink is treated like an empty slot. Family 2 is then empty in all its slots
        // and gets the 1 of a fixed family, the same number that an available drink 33 gives.
        QTest::newRow("fixed: nine keys, extra slot absent keeps the family lit")
            << true << plain << nine << sub << 2 << availability({{33, 1}}) << QList<int>{6, 1, 6, 6, 6, 1};
        // In state 2 the drink is present but cannot be sold, so the family is not empty and gets
        // 0. This row shows that the extra slot is read at all, since the two rows before it both
        // give 1.
        QTest::newRow("fixed: nine keys, extra slot not available now")
            << true << plain << nine << sub << 2 << availability({{33, 2}}) << QList<int>{6, 0, 6, 6, 6, 1};
        // A family without an entry in the kinds list is taken as kind 0 and counts its six direct
        // slots.
        QTest::newRow("short kinds list: plain") << false << QList<int>{} << sel << sub << 0 << availability({})
                                                 << QList<int>{6, 6, 6, 6, 6, 0};
    }
    void checkEnFam()
    {
        QFETCH(bool, fixed);
        QFETCH(QList<int>, kinds);
        QFETCH(QList<int>, selections);
        QFETCH(QList<int>, subSlots);
        QFETCH(int, nineFamily);
        QFETCH(QList<int>, avail);
        QFETCH(QList<int>, counts);
        FamilyCounts::Inputs in;
        in.fixedFamilies = fixed;
        in.familyKinds = kinds;
        in.directSelections = selections;
        in.subFamilySlots = subSlots;
        in.drinkAvail = avail;
        // 0 means that no family has nine keys. The guard also keeps the index from becoming -1.
        if (nineFamily)
            in.nineKeys[nineFamily - 1] = true;
        // The array is copied into a QList because the expected column is one. QCOMPARE then
        // reports the index of the first family that differs.
        const std::array<int, 6> got = FamilyCounts::checkEnFam(in);
        QCOMPARE(QList<int>(got.begin(), got.end()), counts);
    }

    // (page, action, configuration) -> what the key does.
    void homeActions_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("action");
        QTest::addColumn<QList<int>>("enables");
        QTest::addColumn<int>("nineFamily");
        QTest::addColumn<bool>("confFlagAcc");
        QTest::addColumn<bool>("directSelMode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("familyIndex");
        QTest::addColumn<bool>("clearCode");
        QTest::addColumn<QString>("code");

        using A = HomePageActions::Action;
        // Six zeros: no family has sub-families, so a family key opens its plain page unless
        // another setting of the row redirects it.
        const QList<int> none = filled(6, 0);
        // Family keys by page: the families on each page's keys.
        const struct { int page; QList<int> families; bool accessible; } pages[] = {
            {1, {1, 4, 5}, false}, {2, {1, 2, 4, 5}, false}, {3, {1, 2, 3, 4, 5}, false},
            {48, {1, 2, 3, 4, 5, 6}, false}, {16, {1, 4, 5}, true}, {17, {1, 2, 4, 5}, true},
            {18, {1, 2, 3, 4, 5}, true}, {49, {1, 2, 3, 4, 5, 6}, true}};
        // Both arrays are indexed by family number, and entry 0 is only there to fill the place.
        // Families 1 to 5 have consecutive pages in each layout, but family 6 does not follow
        // them: 46 and 47.
        const int normalPage[] = {0, 4, 5, 6, 7, 8, 46};
        const int accessiblePage[] = {0, 19, 20, 21, 22, 23, 47};
        for (const auto &p : pages) {
            for (int k = 0; k < p.families.size(); ++k) {
                // Keys are numbered without gaps while families may be missing. On page 1, key 2
                // belongs to family 4 and opens page 7, so the key number must not be used as the
                // family number.
                const int f = p.families.at(k);
                const QByteArray name = "page " + QByteArray::number(p.page) + " key " + QByteArray::number(k + 1);
                QTest::newRow(name + " family") << p.page << k + 1 << none << 0 << false << false << int(A::OpenPage)
                                                << (p.accessible ? accessiblePage[f] : normalPage[f]) << 0 << true
                                                << QString();
                // The row also switches on nine keys and the list page for the same family. Page
                // 63 or 65 is still expected, so sub-families take precedence over both. The
                // sub-family pages are shared by all families, which is why familyIndex has to
                // carry f.
                QList<int> two = none;
                two[f - 1] = 2;
                QTest::newRow(name + " two sub-families") << p.page << k + 1 << two << f << true << false
                                                          << int(A::OpenPage) << (p.accessible ? 65 : 63) << f << true
                                                          << QString();
                // Kind 3 opens 64 in the normal layout and 66 in the accessible one, again with
                // the family number in familyIndex.
                QList<int> three = none;
                three[f - 1] = 3;
                QTest::newRow(name + " three sub-families") << p.page << k + 1 << three << 0 << false << false
                                                            << int(A::OpenPage) << (p.accessible ? 66 : 64) << f
                                                            << true << QString();
                // Both settings are on, and the layout decides which one matters. Normal pages
                // follow familyOn to page 49 + f, for example 53 for family 4. Accessible pages
                // follow confFlagAcc to the list page 72. familyIndex stays 0 in both cases.
                QTest::newRow(name + " nine keys / list page") << p.page << k + 1 << none << f << true << false
                                                               << int(A::OpenPage) << (p.accessible ? 72 : 49 + f)
                                                               << 0 << true << QString();
            }
            // The other keys are numbered after the family keys, so their actions move with n.
            // Page 1 has n = 3: spirals 5, menus 6, switch 7, language 8, codes 9 to 20, search
            // 21. On page 48, with n = 6, the switch is action 10.
            const int n = p.families.size();
            const QByteArray name = "page " + QByteArray::number(p.page);
            // The key has no effect of its own but still asks for the typed code to be cleared, as
            // the keys up to the language key do.
            QTest::newRow(name + " N+1 nothing") << p.page << n + 1 << none << 0 << false << false << int(A::Nothing)
                                                 << 0 << 0 << true << QString();
            QTest::newRow(name + " spirals") << p.page << n + 2 << none << 0 << false << false << int(A::OpenPage)
                                             << (p.accessible ? 28 : 9) << 0 << true << QString();
            QTest::newRow(name + " menus") << p.page << n + 3 << none << 0 << false << false << int(A::OpenPage)
                                           << (p.accessible ? 29 : 10) << 0 << true << QString();
            // The expected page comes from the same table that the frame uses. The row checks that
            // the key follows pairedPage, not that the pairs themselves are right.
            QTest::newRow(name + " switch") << p.page << n + 4 << none << 0 << false << false << int(A::LayoutSwitch)
                                            << PageFrame::homeItems(p.page)->pairedPage << 0 << true << QString();
            // Only the kind changes in direct selection mode. The paired page is still filled in,
            // so a caller has to look at kind before it uses page.
            QTest::newRow(name + " switch, direct selection") << p.page << n + 4 << none << 0 << false << true
                                                              << int(A::BackHome) << PageFrame::homeItems(p.page)->pairedPage
                                                              << 0 << true << QString();
            QTest::newRow(name + " language") << p.page << n + 5 << none << 0 << false << false << int(A::Language)
                                              << 12 << 0 << true << QString();
            const QString codes = QStringLiteral("A12345B67890");
            // The position in the string is the offset from action n + 6. On page 3, with n = 5,
            // "A" is action 11 and "B" is action 17. These keys must leave clearCode false.
            for (int i = 0; i < 12; ++i)
                QTest::newRow(name + " code " + codes.mid(i, 1).toLatin1())
                    << p.page << n + 6 + i << none << 0 << false << false << int(A::CodeKey) << 0 << 0 << false
                    << codes.mid(i, 1);
            QTest::newRow(name + " search") << p.page << n + 18 << none << 0 << false << false << int(A::Search) << 0
                                            << 0 << false << QString();
            // Action 25 is the same on each home page and does not move with n. It lies just above
            // the highest search action, 6 + 18 = 24 on pages 48 and 49. In the accessible layout
            // it does nothing.
            QTest::newRow(name + " MUG 1") << p.page << 25 << none << 0 << false << false
                                           << int(p.accessible ? A::Nothing : A::Preselection) << 0 << 0 << false
                                           << QString();
            // Actions 0 and 27 lie outside the key numbers on either side. Both do nothing, but 0
            // still asks for the code to be cleared and 27 does not.
            QTest::newRow(name + " action 0") << p.page << 0 << none << 0 << false << false << int(A::Nothing) << 0
                                              << 0 << true << QString();
            QTest::newRow(name + " action 27") << p.page << 27 << none << 0 << false << false << int(A::Nothing) << 0
                                               << 0 << false << QString();
        }
        // Page 4 has no entry in the table of home items, so decide() has to handle a null entry
        // before it works out any key number.
        QTest::newRow("not a home page") << 4 << 1 << none << 0 << false << false << int(A::Nothing) << 0 << 0 << false
                                         << QString();
    }
    void homeActions()
    {
        QFETCH(int, page);
        QFETCH(int, action);
        QFETCH(QList<int>, enables);
        QFETCH(int, nineFamily);
        QFETCH(bool, confFlagAcc);
        QFETCH(bool, directSelMode);
        QFETCH(int, kind);
        QFETCH(int, opens);
        QFETCH(int, familyIndex);
        QFETCH(bool, clearCode);
        QFETCH(QString, code);
        bool familyOn[6] = {false, false, false, false, false, false};
        // nineFamily counts from 1, with 0 for none, so the array stays all false when the row
        // names no family.
        if (nineFamily)
            familyOn[nineFamily - 1] = true;
        HomePageActions::Context c;
        c.familyEnables = enables;
        c.familyOn = familyOn;
        c.confFlagAcc = confFlagAcc;
        c.directSelMode = directSelMode;
        const HomePageActions::Action a = HomePageActions::decide(page, action, c);
        QCOMPARE(int(a.kind), kind);
        QCOMPARE(a.page, opens);
        QCOMPARE(a.familyIndex, familyIndex);
        QCOMPARE(a.clearCode, clearCode);
        // A null QChar put into a QString makes a string of one NUL character, which is not equal
        // to an empty string. Keys without a code are therefore mapped to an empty string first.
        QCOMPARE(a.code.isNull() ? QString() : QString(a.code), code);
        // Limits the list checks to family keys, since the spirals and menus keys also open pages.
        // Testing kind first matters too: homeItems() is null for page 4, and that row expects
        // Nothing, so the pointer is not followed.
        if (kind == int(HomePageActions::Action::OpenPage) && action >= 1
            && action <= PageFrame::homeItems(page)->familyKeyCount) {
            // Family keys set the list mode on accessible pages only, whichever page they open.
            // The list offset is reset only when the list page 72 is the target.
            QCOMPARE(a.setListMode, PageFrame::homeItems(page)->accessible);
            QCOMPARE(a.resetListOffset, opens == 72);
        }
        // The field is checked only for the pre-selection key. Action 25 has to name cup 1.
        if (kind == int(HomePageActions::Action::Preselection))
            QCOMPARE(a.mug, 1);
    }

    // The items of the eight home pages, as the layout lays them out.
    void homeItems_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("items");   // background, first family key, centre, accessible, language,
                                                 // first code key, snack, video, credit, display, bar, raise range
        QTest::newRow("1") << 1 << QList<int>{0, 1, 4, 7, 8, 9, 21, 22, 23, 24, 25, 1, 21};
        QTest::newRow("2") << 2 << QList<int>{26, 27, 31, 34, 35, 36, 48, 49, 50, 51, 52, 27, 47};
        // The numbers run on from the background. Page 3 has family keys 54 to 58, centre 59,
        // accessible 62, language 63, code keys 64 to 75 and snack 76. An item number minus the
        // background number gives the action used in homeActions: 63 - 53 = 10, the language key.
        QTest::newRow("3") << 3 << QList<int>{53, 54, 59, 62, 63, 64, 76, 77, 78, 79, 80, 54, 75};
        QTest::newRow("48") << 48 << QList<int>{985, 986, 992, 995, 996, 997, 1009, 1010, 1011, 1012, 1013, 986, 1008};
        QTest::newRow("16") << 16 << QList<int>{358, 359, 362, 365, 366, 367, 379, 380, 381, 382, 383, 359, 378};
        QTest::newRow("17") << 17 << QList<int>{384, 385, 389, 392, 393, 394, 406, 407, 408, 409, 410, 385, 405};
        // The raise range starts at the first code key here, and not at the first family key as on
        // the other pages. On page 1 it ends at the snack key, 21, and not at the last code key.
        // The range therefore cannot be worked out from the other columns.
        QTest::newRow("18") << 18 << QList<int>{411, 412, 417, 420, 421, 422, 434, 435, 436, 437, 438, 422, 433};
        QTest::newRow("49") << 49 << QList<int>{1014, 1015, 1021, 1024, 1025, 1026, 1038, 1039, 1040, 1041, 1042,
                                                1015, 1037};
    }
    void homeItems()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, items);
        // The pointer is null for a page that is not a home page. QVERIFY leaves the test at once,
        // so the reads below do not follow a null pointer.
        const PageFrame::HomeItems *h = PageFrame::homeItems(page);
        QVERIFY(h);
        // The order has to match the order given beside the items column, because the lists are
        // compared by position.
        const QList<int> got = {h->background, h->firstFamilyKey, h->centreKey(), h->accessibleKey(),
                                h->languageKey(), h->firstCodeKey, h->snackKey, h->videoArea(), h->creditBox(),
                                h->displayBox(), h->keypadBar, h->raiseFirst, h->raiseLast};
        QCOMPARE(got, items);
    }

    void menuSnackPlaces_data()
    {
        QTest::addColumn<QList<int>>("menus");
        QTest::addColumn<QList<int>>("spirals");
        QTest::addColumn<int>("snack");
        QTest::addColumn<int>("menu");
        using P = PageFrame::Place;
        // An entry other than 1 means that something is offered: the 2 in the menus and the 3 in
        // the spirals. With both on offer, each key keeps its own place.
        QTest::newRow("both") << QList<int>{1, 2} << QList<int>{1, 1, 3} << int(P::Own) << int(P::Own);
        // An entry of 0 counts as offered as well. The one key that remains moves to the centre,
        // and the other is hidden.
        QTest::newRow("snacks only") << QList<int>{1, 1} << QList<int>{0} << int(P::Centre) << int(P::Hidden);
        QTest::newRow("menus only") << QList<int>{1, 5} << QList<int>{1, 1, 1, 1, 1, 1} << int(P::Hidden)
                                    << int(P::Centre);
        // Only the first six spirals are looked at, so the 2 in seventh place changes nothing and
        // both keys stay hidden.
        QTest::newRow("a seventh spiral is not a snack") << QList<int>{1} << QList<int>{1, 1, 1, 1, 1, 1, 2}
                                                         << int(P::Hidden) << int(P::Hidden);
        QTest::newRow("no lists") << QList<int>{} << QList<int>{} << int(P::Hidden) << int(P::Hidden);
    }
    void menuSnackPlaces()
    {
        QFETCH(QList<int>, menus);
        QFETCH(QList<int>, spirals);
        QFETCH(int, snack);
        QFETCH(int, menu);
        const PageFrame::MenuSnackPlaces p = PageFrame::menuSnackPlaces(menus, spirals);
        QCOMPARE(int(p.snack), snack);
        QCOMPARE(int(p.menu), menu);
    }

    void homePage_data()
    {
        QTest::addColumn<bool>("directSelMode");
        QTest::addColumn<bool>("directSelection");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("page");
        // Fewer than four families share page 1, and zero is included, so there is a home page
        // even before the board has sent any data.
        QTest::newRow("0 families") << false << false << false << 0 << 1;
        QTest::newRow("3 families") << false << false << false << 3 << 1;
        QTest::newRow("4 families") << false << false << false << 4 << 2;
        QTest::newRow("5 families") << false << false << false << 5 << 3;
        QTest::newRow("6 families") << false << false << false << 6 << 48;
        // No home page has more than six family keys. The answer for 7 is 0 and not the nearest
        // page.
        QTest::newRow("7 families: no page") << false << false << false << 7 << 0;
        // Two families are passed here. The accessible layout has the same lower limit as the
        // normal one, and any count up to 3 leads to page 16.
        QTest::newRow("accessible 3") << false << false << true << 2 << 16;
        QTest::newRow("accessible 4") << false << false << true << 4 << 17;
        QTest::newRow("accessible 5") << false << false << true << 5 << 18;
        QTest::newRow("accessible 6") << false << false << true << 6 << 49;
        // Pages 59 and 60 need both the mode and the configuration flag. The number of families is
        // then ignored: 5 would otherwise give page 3 or 18.
        QTest::newRow("direct selection") << true << true << false << 5 << 59;
        QTest::newRow("direct selection, accessible") << true << true << true << 5 << 60;
        // The mode alone is not enough. Without the configuration flag the number of families
        // decides again, and 4 gives page 2.
        QTest::newRow("direct mode, left by a product page") << true << false << false << 4 << 2;
    }
    void homePage()
    {
        QFETCH(bool, directSelMode);
        QFETCH(bool, directSelection);
        QFETCH(bool, accessible);
        QFETCH(int, families);
        QFETCH(int, page);
        SaleState sale;
        sale.directSelMode = directSelMode;
        ConfigState config;
        config.directSelection = directSelection;
        // The machine's default layout plays no part: the layout in use does.
        config.accessibleDefault = !accessible;
        PageState pages;
        pages.accessibleMode = accessible;
        QCOMPARE(HomePages::homePage(sale, config, pages, families), page);
    }

    void defaultHome_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("normal");       // a home page of the normal layout
        QTest::addColumn<bool>("accessible");   // a home page of the accessible layout
        // The page numbers -1 and 0 count as home in the normal layout only. With the accessible
        // default they are expected to give false.
        for (int page : {-1, 0, 1, 2, 3, 48})
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page << true << false;
        for (int page : {16, 17, 18, 49})
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page << false << true;
        // Page 59 is the home page of direct selection, yet it is not a default home in either
        // layout.
        for (int page : {4, 35, 59, 72})
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page << false << false;
    }
    void defaultHome()
    {
        QFETCH(int, page);
        QFETCH(bool, normal);
        QFETCH(bool, accessible);
        PageState pages;
        pages.currentPage = page;
        ConfigState config;
        config.accessibleDefault = false;
        // The layout in use plays no part: the machine's default layout does.
        pages.accessibleMode = true;
        // The current page stays the same for both checks and only the default layout changes, so
        // one row covers both answers for its page.
        QCOMPARE(HomePages::isDefaultHome(pages, config), normal);
        config.accessibleDefault = true;
        pages.accessibleMode = false;
        QCOMPARE(HomePages::isDefaultHome(pages, config), accessible);
    }

    // Every page number from 0 to 73 against the lists of the frame.
    void frameLists()
    {
        const QSet<int> menu = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 29, 30,
                                31, 32, 34, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 59, 60, 63, 64, 65, 66, 72};
        const QSet<int> noCase = {38, 39, 40, 43, 56, 61, 62, 70, 71};
        // All of these are menu pages as well. The menu pages left out are 9, 10, 15, 24, 28 to
        // 32, 34, 45 and 72.
        const QSet<int> avail = {1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19, 20, 21, 22, 23, 46, 47, 48, 49,
                                 50, 51, 52, 53, 54, 55, 59, 60, 63, 64, 65, 66};
        // 0 and 73 lie just outside the valid pages 1 to 72 and check both ends of the range.
        // QVERIFY2 leaves the test at the first failure and prints the page number, so later pages
        // are not checked in that run.
        for (int page = 0; page <= 73; ++page) {
            const QByteArray what = QByteArray::number(page);
            QVERIFY2(PageFrame::isMenuPage(page) == menu.contains(page), what);
            const bool hasCase = page >= 1 && page <= 72 && !noCase.contains(page);
            QVERIFY2(PageFrame::hasCase(page) == hasCase, what);
            QVERIFY2(PageFrame::checksAvailability(page) == avail.contains(page), what);
            // Page 59 stops the video, but its accessible counterpart 60 plays it. Keep leaves the
            // video as it was, for instance on page 12, which is shown over the home page. The
            // numbers outside the range, 0 and 73, give Play.
            const PageFrame::Video video = page == 59 ? PageFrame::Video::Stop
                : (page == 12 || page == 13 || page == 57 || page == 58) ? PageFrame::Video::Keep
                                                                          : PageFrame::Video::Play;
            QVERIFY2(PageFrame::videoOn(page) == video, what);
            const bool home = QSet<int>{1, 2, 3, 16, 17, 18, 48, 49}.contains(page);
            QVERIFY2((PageFrame::homeItems(page) != nullptr) == home, what);
        }
        // The interval depends on availChecked alone here: 2500 once it is set, and four times as
        // long before that.
        BoardData board;
        board.availChecked = true;
        QCOMPARE(PageFrame::availabilityInterval(board), 2500);
        board.availChecked = false;
        QCOMPARE(PageFrame::availabilityInterval(board), 10000);
    }
};

VM_TEST_MAIN(TestHomePages)
#include "tst_homepages.moc"
