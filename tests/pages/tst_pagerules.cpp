// The rules of page building: which rows build, on which container, how, and with which
// treatments in which order; and what drawing a page records in the page state.
#include "pageframe.h"
#include "pagerules.h"
#include "pagestate.h"
#include "testenvironment.h"

#include <QtTest>
#include <limits>

using T = PageRules::Treatment;
using B = PageRules::Build;
using Steps = QVector<PageRules::Step>;

// QtTest stores table columns by meta type, so addColumn and QFETCH do not compile for these types
// without the declarations. They must stand at file scope, before the first use.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(B)

class TestPageRules : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs this function with the test of the same name without the _data ending, so the
    // two have to be renamed together.
    void rowsThatBuildNothing_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("id");
        QTest::newRow("before the first header") << 0 << 5;
        QTest::newRow("page 73") << 73 << 5;
        QTest::newRow("negative page") << -1 << 5;
        // Id 850 does build, but on page 40. The page and the id are judged together, and a valid
        // id on the wrong page gives nothing.
        QTest::newRow("page 38, other id") << 38 << 850;
        QTest::newRow("page 40, other id") << 40 << 851;
        // The ids here lie just outside the accepted ones. Page 43 takes 878 and 879, page 44
        // takes 880 and page 56 starts at 1265, so a limit moved by one would be noticed.
        QTest::newRow("page 43, other id") << 43 << 877;
        QTest::newRow("page 44, other id") << 44 << 881;
        QTest::newRow("page 56, other id") << 56 << 1264;
        QTest::newRow("page 56, past the end") << 56 << 1293;
        // Ids 1578 to 1585 are pre-selection rows of page 70, so this id and the next are the
        // nearest ones on either side.
        QTest::newRow("page 70, before") << 70 << 1577;
        QTest::newRow("page 70, after") << 70 << 1586;
    }
    void rowsThatBuildNothing()
    {
        QFETCH(int, page);
        QFETCH(int, id);
        // The other fields of such a plan are not checked, so callers should ask builds() before
        // they use the container or the steps.
        QVERIFY(!PageRules::plan(page, id).builds());
    }

    // Each row gives a page, an id, the name of the expected container and the way the item is
    // built. The container can belong to a different page from the one the row was listed under.
    void containers_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("container");
        QTest::addColumn<B>("build");
        QTest::newRow("own page") << 4 << 82 << "page_4" << B::Standard;
        QTest::newRow("first row of page 28 carries id 65") << 28 << 65 << "page_28" << B::Standard;
        // Syrup and topping ids alternate: 889 and 892 go to one panel, 890 to another, and 887
        // stays on the page. A plain id range cannot decide the panel.
        QTest::newRow("syrup 1 on its panel") << 45 << 889 << "wdgScp" << B::Standard;
        QTest::newRow("syrup 2 on its panel") << 45 << 892 << "wdgScp" << B::Standard;
        QTest::newRow("syrup info") << 45 << 886 << "wdgScp" << B::Standard;
        QTest::newRow("syrup caption") << 45 << 903 << "wdgScp" << B::Standard;
        QTest::newRow("topping 1") << 45 << 890 << "wdgTop" << B::Standard;
        QTest::newRow("topping caption") << 45 << 904 << "wdgTop" << B::Standard;
        QTest::newRow("info key stays on the page") << 45 << 887 << "page_45" << B::Standard;
        QTest::newRow("snack key") << 45 << 906 << "wdgSnack" << B::Standard;
        QTest::newRow("snack info") << 45 << 917 << "wdgSnack" << B::Standard;
        QTest::newRow("snack caption") << 45 << 922 << "wdgSnack" << B::Standard;
        // This id lies between the snack info 917 and the snack caption 922 but stays on the page
        // itself, so the snack panel does not take one unbroken range.
        QTest::newRow("sugar bar of page 45") << 45 << 918 << "page_45" << B::Standard;
        QTest::newRow("topping extra") << 56 << 1265 << "wdgTop" << B::PersonalExtra;
        // Ids 1266 and 1277 are tested with their neighbours 1265 and 1278, which go to two other
        // containers, so both edges of this group are fixed.
        QTest::newRow("personalisation") << 56 << 1266 << "wdgPer" << B::PersonalExtra;
        QTest::newRow("personalisation caption") << 56 << 1277 << "wdgPer" << B::PersonalExtra;
        QTest::newRow("accessible personalisation") << 56 << 1278 << "page_34" << B::PersonalExtra;
        QTest::newRow("direct-selection family key") << 62 << 1413 << "page_59" << B::Standard;
        // Page 70 spreads its keys over the home pages by id. Page 1 has 1579, page 2 starts no
        // later than 1580, and 1585 belongs to page 48.
        QTest::newRow("pre-selection page 1") << 70 << 1579 << "page_1" << B::Preselection;
        QTest::newRow("pre-selection page 2") << 70 << 1580 << "page_2" << B::Preselection;
        QTest::newRow("pre-selection page 3") << 70 << 1583 << "page_3" << B::Preselection;
        QTest::newRow("pre-selection page 48") << 70 << 1585 << "page_48" << B::Preselection;
        // On page 38 the id selects both the target page and the kind of item, so a new id there
        // needs both decisions.
        QTest::newRow("sugar minus of page 14") << 38 << 826 << "page_14" << B::KeyItem;
        QTest::newRow("sugar bar of page 32") << 38 << 830 << "page_32" << B::KeyAndPicture;
        QTest::newRow("caption of page 26") << 38 << 840 << "page_26" << B::TextItem;
        QTest::newRow("picture of page 34") << 38 << 844 << "page_34" << B::PictureItem;
        QTest::newRow("video of page 31") << 40 << 850 << "page_31" << B::AreaItem;
        QTest::newRow("overlay of page 31") << 43 << 878 << "page_31" << B::AreaItem;
        QTest::newRow("overlay of page 30") << 43 << 879 << "page_30" << B::AreaItem;
        QTest::newRow("credit popup") << 44 << 880 << "page_44" << B::CreditPopup;
        // Rows listed under page 71 are built with the treatment of the popup on page 69 and
        // placed on that page.
        QTest::newRow("keys of page 71") << 71 << 1586 << "page_69" << B::StatePopup69;
        QTest::newRow("info popup") << 13 << 319 << "page_13" << B::InfoPopup;
        QTest::newRow("accessible info popup") << 37 << 825 << "page_37" << B::InfoPopup;
        QTest::newRow("touch popup") << 39 << 847 << "page_39" << B::TouchPopup;
        QTest::newRow("payment popup") << 57 << 1306 << "page_57" << B::PaymentPopup;
        QTest::newRow("payment system") << 58 << 1330 << "page_58" << B::PaymentPopup;
        QTest::newRow("state popup 67") << 67 << 1574 << "page_67" << B::StatePopup67;
        QTest::newRow("state popup 68") << 68 << 1575 << "page_68" << B::StatePopup68;
    }
    void containers()
    {
        QFETCH(int, page);
        QFETCH(int, id);
        QFETCH(QString, container);
        QFETCH(B, build);
        // The plan depends only on the page and the id, so these tests need no form, widgets or
        // layout table.
        const PageRules::Plan p = PageRules::plan(page, id);
        QCOMPARE(p.container, container);
        QCOMPARE(p.build, build);
    }

    void treatments_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("id");
        QTest::addColumn<Steps>("steps");
        // Turns nested braces into a Steps value. A step written without a number keeps the
        // default argument, and s({}) is an empty list, which means the row builds with no
        // treatment at all.
        auto s = [](std::initializer_list<PageRules::Step> l) { return Steps(l); };
        QTest::newRow("family key") << 1 << 1 << s({{T::FamilyKey}});
        // The order is part of the expectation: the key is set up first, then hidden, then its
        // rectangle is stored. A hidden key still has its place recorded.
        QTest::newRow("snack fixed") << 1 << 4 << s({{T::FamilyKey}, {T::Hidden}, {T::StoredRect, 2}});
        QTest::newRow("MS") << 1 << 5 << s({{T::FamilyKey}, {T::StoredRect, 1}});
        // The slots run against the ids: 6 goes to slot 0, 5 to slot 1 and 4 to slot 2.
        QTest::newRow("Menu") << 1 << 6 << s({{T::FamilyKey}, {T::StoredRect, 0}});
        QTest::newRow("page 1 plain row") << 1 << 7 << s({});
        QTest::newRow("home credit") << 1 << 23 << s({{T::CreditDisplay}});
        QTest::newRow("home hidden key") << 1 << 21 << s({{T::Hidden}});
        QTest::newRow("home keypad") << 1 << 25 << s({{T::KeypadLabel}});
        QTest::newRow("home video") << 1 << 22 << s({{T::VideoStandard}});
        QTest::newRow("accessible video") << 16 << 380 << s({{T::VideoAccessible}});
        QTest::newRow("six-family video") << 48 << 1010 << s({{T::VideoStandard}});
        // Page 49 is the last of the eight home pages, so its third key takes slot 3 * 7 + 2 = 23.
        QTest::newRow("accessible snack fixed") << 49 << 1021 << s({{T::FamilyKey}, {T::Hidden}, {T::StoredRect, 23}});
        QTest::newRow("family info key") << 4 << 88 << s({{T::InfoKey}});
        QTest::newRow("family product key") << 4 << 82 << s({{T::ProductKey}});
        QTest::newRow("family sugar caption") << 4 << 111 << s({{T::Caption}});
        QTest::newRow("family plain row") << 4 << 110 << s({});
        QTest::newRow("scrolling page product") << 72 << 1592 << s({{T::ProductKey}});
        QTest::newRow("scrolling page pre-selection") << 72 << 1610 << s({});
        QTest::newRow("spiral info") << 9 << 243 << s({{T::InfoKey}});
        // The same kind of key is shown on page 9 and hidden on page 28, so the accessible twin of
        // a page does not always share its steps.
        QTest::newRow("accessible spiral info") << 28 << 657 << s({{T::InfoKey}, {T::Hidden}});
        QTest::newRow("spiral caption hidden") << 9 << 266 << s({{T::Hidden}});
        QTest::newRow("accessible spiral caption") << 28 << 680 << s({{T::Caption}});
        QTest::newRow("menu product") << 10 << 268 << s({{T::ProductKeyPic3}});
        // The caption is prepared before it is hidden, so its text is in place if the item is
        // shown later.
        QTest::newRow("menu sugar caption") << 10 << 297 << s({{T::Caption}, {T::Hidden}});
        QTest::newRow("menu sugar bar") << 10 << 296 << s({{T::Hidden}});
        QTest::newRow("menu pre-selection") << 29 << 706 << s({{T::Hidden}});
        QTest::newRow("menu credit") << 29 << 708 << s({{T::CreditDisplay}});
        QTest::newRow("direct background") << 59 << 1331 << s({{T::InfoKey}});
        // A direct-selection product gets two treatments, where a product on page 4 gets one. The
        // info step comes first, and a swap would fail the test.
        QTest::newRow("direct product") << 59 << 1332 << s({{T::InfoKey}, {T::ProductKey}});
        QTest::newRow("direct menu key") << 59 << 1380 << s({{T::MenuKey}});
        QTest::newRow("direct caption") << 59 << 1379 << s({{T::Caption}});
        QTest::newRow("accessible direct info") << 60 << 1392 << s({{T::InfoKey}});
        QTest::newRow("accessible direct menu key") << 60 << 1410 << s({{T::MenuKey}});
        QTest::newRow("sub-family key") << 63 << 1445 << s({{T::SubFamilyKey}});
        QTest::newRow("structured product") << 66 << 1550 << s({{T::ProductKey}});
        QTest::newRow("structured info") << 64 << 1491 << s({{T::InfoKey}});
        QTest::newRow("structured caption") << 65 << 1540 << s({{T::Caption}});
        QTest::newRow("sugar page caption") << 11 << 302 << s({{T::Caption}});
        QTest::newRow("sugar page icon") << 11 << 307 << s({});
        QTest::newRow("sugar page toppic") << 11 << 311 << s({{T::Hidden}});
        QTest::newRow("accessible sugar page toppic") << 25 << 629 << s({{T::Hidden}});
        QTest::newRow("confirmation drink picture") << 14 << 332 << s({{T::Caption}});
        QTest::newRow("confirmation sugar bar") << 14 << 333 << s({{T::CentredPicture}});
        QTest::newRow("confirmation back key") << 26 << 643 << s({{T::Caption}});
        QTest::newRow("snack confirmation icon") << 41 << 856 << s({});
        QTest::newRow("snack confirmation key") << 42 << 876 << s({{T::Caption}});
        QTest::newRow("snack confirmation video") << 42 << 877 << s({});
        // Page 15 and page 24 use the same topping rule on different ids, here 345 and in the
        // accessible case 608.
        QTest::newRow("topping key") << 15 << 345 << s({{T::ToppingKey}});
        QTest::newRow("topping info hidden") << 15 << 340 << s({{T::Hidden}});
        QTest::newRow("topping sugar bar") << 24 << 609 << s({{T::CentredPicture}});
        QTest::newRow("accessible topping key") << 24 << 608 << s({{T::ToppingKey}});
        QTest::newRow("accessible topping caption") << 24 << 615 << s({{T::Caption}});
        QTest::newRow("multitopping hidden key") << 32 << 761 << s({{T::Hidden}});
        QTest::newRow("multitopping option") << 32 << 770 << s({{T::OptionKey32}});
        QTest::newRow("accessible multitopping option") << 34 << 793 << s({{T::OptionKey34}});
        QTest::newRow("multitopping credit") << 34 << 788 << s({{T::CreditDisplay}});
        QTest::newRow("page 45 option") << 45 << 889 << s({{T::OptionKey45}});
        QTest::newRow("page 45 hidden") << 45 << 885 << s({{T::Hidden}});
        // The background number is recorded before the sugar bar picture is handled. The snack
        // info key 912 gets only the first of the two steps.
        QTest::newRow("page 45 sugar bar") << 45 << 918 << s({{T::BackgroundAsPix1}, {T::SugarBarPicture}});
        QTest::newRow("page 45 snack info") << 45 << 912 << s({{T::BackgroundAsPix1}});
        QTest::newRow("page 45 snack key") << 45 << 906 << s({{T::SnackKey45}});
        QTest::newRow("page 45 back") << 45 << 884 << s({{T::Caption}});
        QTest::newRow("page 45 sugar caption") << 45 << 921 << s({{T::CentredCaption}});
        QTest::newRow("page 45 snack caption") << 45 << 922 << s({{T::Caption}});
        QTest::newRow("page 45 credit") << 45 << 882 << s({{T::CreditDisplay}});
        QTest::newRow("page 45 name") << 45 << 905 << s({{T::Caption}});
        QTest::newRow("page 45 plain") << 45 << 887 << s({});
        QTest::newRow("dispensing picture") << 30 << 716 << s({{T::SelectionPicture}});
        // The text step comes before the area step. Rows 815 and 818 on page 36 begin with the
        // same text step.
        QTest::newRow("dispensing topping") << 30 << 720 << s({{T::DispenseText}, {T::ToppingArea}});
        QTest::newRow("dispensing credit") << 30 << 713 << s({{T::CreditDisplay}});
        QTest::newRow("linked product") << 31 << 726 << s({{T::LinkedProductKey}});
        QTest::newRow("linked topping") << 31 << 738 << s({{T::BackgroundAsPix1}, {T::Caption}});
        QTest::newRow("linked overlays") << 31 << 740 << s({{T::PlaceOverlays}});
        QTest::newRow("linked hidden") << 31 << 744 << s({{T::Hidden}});
        QTest::newRow("linked texts") << 31 << 742 << s({{T::DispenseText}});
        QTest::newRow("standby credit") << 35 << 811 << s({{T::CreditDisplay}});
        QTest::newRow("snack dispensing credit") << 36 << 815 << s({{T::DispenseText}, {T::CreditDisplay}});
        QTest::newRow("snack dispensing picture") << 36 << 818 << s({{T::DispenseText}});
        QTest::newRow("water popup") << 61 << 1412 << s({{T::WaterRow}});
        QTest::newRow("direct family key") << 62 << 1413 << s({{T::FamilyKey}});
        // The keypad row first goes through the family key treatment and then gets its own label,
        // while on page 1 the keypad row has only the label step.
        QTest::newRow("direct keypad") << 62 << 1443 << s({{T::FamilyKey}, {T::KeypadLabel}});
        QTest::newRow("language key") << 12 << 313 << s({});
        // Ids at the ends of the int range on a page that shares another page's rows (a
        // fuzzed layout table once overflowed here).
        QTest::newRow("page 24, lowest id") << 24 << std::numeric_limits<int>::min() << s({});
        // The shift between page 24 and page 15 is 258, so the limits of int test that mapping an
        // id never leaves the range. Such ids still build, but with no steps.
        QTest::newRow("page 24, highest id") << 24 << std::numeric_limits<int>::max() << s({});
        QTest::newRow("page 15, lowest id") << 15 << std::numeric_limits<int>::min() << s({});
        // Written as a sum to show the mapping: id 603 on page 24 stands for id 345 on page 15 and
        // gets the same topping step.
        QTest::newRow("page 24, topping key") << 24 << 345 + 258 << s({{T::ToppingKey}});
    }
    void treatments()
    {
        QFETCH(int, page);
        QFETCH(int, id);
        QFETCH(Steps, steps);
        const PageRules::Plan p = PageRules::plan(page, id);
        QVERIFY(p.builds());
        // The sizes are compared first because the loop indexes both lists by the expected length.
        // A failed QCOMPARE ends the test before a short list can be read past its end.
        QCOMPARE(p.steps.size(), steps.size());
        for (int i = 0; i < steps.size(); ++i) {
            // The treatments are compared as numbers so that a failure prints both values.
            // Comparing position by position also makes a changed order fail.
            QCOMPARE(int(p.steps.at(i).treatment), int(steps.at(i).treatment));
            QCOMPARE(p.steps.at(i).arg, steps.at(i).arg);
        }
    }

    // The stored rectangles, three per home page: menu, MS, snack fixed.
    void storedRectangles()
    {
        // The groups follow the order of homePages and each lists its ids in slot order, which
        // matches the table used by the builder test. Both have to change together.
        const int rows[8][3] = {{6, 5, 4}, {33, 32, 31}, {61, 60, 59}, {364, 363, 362},
                                {391, 390, 389}, {419, 418, 417}, {994, 993, 992}, {1023, 1022, 1021}};
        const QVector<int> pages = PageRules::homePages();
        // The position in this list decides the slot numbers, so inserting or moving a page would
        // shift the stored rectangles of the pages after it.
        QCOMPARE(pages, QVector<int>({1, 2, 3, 16, 17, 18, 48, 49}));
        QSet<int> seen;
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k) {
                const PageRules::Plan p = PageRules::plan(pages.at(i), rows[i][k]);
                // A plan without a storing step leaves -1 here, which can never equal an expected
                // slot.
                int stored = -1;
                for (const PageRules::Step &step : p.steps)
                    if (step.treatment == T::StoredRect)
                        stored = step.arg;
                // Page 48 is at index 6, so its menu key 994 has slot 18 and its hidden snack key
                // 992 has slot 20.
                QCOMPARE(stored, 3 * i + k);
                QCOMPARE(p.has(T::Hidden), k == 2);
                seen.insert(stored);
            }
        // With the checks above, 24 different values mean that each slot from 0 to 23 is used
        // exactly once and no key overwrites another's rectangle.
        QCOMPARE(seen.size(), 24);
    }

    void eventFilterPages()
    {
        // 33 pages watch for the sugar-bar drag; the edges of the range and pages without a
        // sugar bar do not.
        int count = 0;
        // The range goes past both ends of the valid pages, so a rule that accepted a negative
        // number or one above 72 would change the count. Each true result adds 1.
        for (int p = -2; p <= 80; ++p)
            count += PageRules::installsEventFilter(p);
        QCOMPARE(count, 33);
        for (int p : {4, 34, 45, 72})
            QVERIFY2(PageRules::installsEventFilter(p), qPrintable(QString::number(p)));
        for (int p : {-1, 0, 1, 9, 35, 62, 73})
            QVERIFY2(!PageRules::installsEventFilter(p), qPrintable(QString::number(p)));
        QVERIFY(PageRules::plan(45, 889).eventFilter);
        QVERIFY(PageRules::plan(59, 1331).eventFilter);
        // This row is placed on page_59, which is watched through its own rows, yet its plan does
        // not ask for the filter. The flag follows the page of the row and not the container.
        QVERIFY(!PageRules::plan(62, 1413).eventFilter);
        QVERIFY(!PageRules::plan(32, 765).eventFilter);
        QVERIFY(PageRules::plan(34, 793).eventFilter);
        QVERIFY(!PageRules::plan(41, 852).eventFilter);
        QVERIFY(PageRules::plan(26, 633).eventFilter);
    }

    void buildFlags()
    {
        // Page 12 is the language page, where the builder test also finds that no font number is
        // recorded.
        QVERIFY(!PageRules::plan(12, 313).fontStep);
        QVERIFY(PageRules::plan(11, 298).fontStep);
        QVERIFY(PageRules::plan(50, 1044).pic1AlignRight);
        QVERIFY(!PageRules::plan(51, 1081).pic1AlignRight);
        QVERIFY(PageRules::plan(30, 712).placePic3);
        // The flag holds for products of page 59 but not for those of its accessible counterpart,
        // page 60.
        QVERIFY(PageRules::plan(59, 1332).raiseKey);
        QVERIFY(!PageRules::plan(60, 1383).raiseKey);
        QVERIFY(PageRules::plan(45, 881).placeGroups);
        for (int page : {32, 34, 45})
            QVERIFY(PageRules::plan(page, page == 32 ? 757 : page == 34 ? 786 : 881).clearsOptions);
        for (int page : {4, 9, 10, 19, 28, 29, 46, 50, 59, 60, 61, 72})
            QVERIFY2(PageRules::plan(page, 1).recordBackground, qPrintable(QString::number(page)));
        for (int page : {1, 11, 14, 15, 30, 31, 35, 36, 45, 63, 66})
            QVERIFY2(!PageRules::plan(page, 1).recordBackground, qPrintable(QString::number(page)));
        QVERIFY(PageRules::plan(1, 22).noBackground);
        QVERIFY(!PageRules::plan(2, 22).noBackground);
        // Id 22 loses its background on pages 1 and 63 but not on page 2, so the rule looks at the
        // page as well as the id.
        QVERIFY(PageRules::plan(63, 22).noBackground);
        QVERIFY(PageRules::plan(57, 1296).textRow);
        // Within page 57 the flag depends on the id: 1296 has it and 1294 does not. The same holds
        // for 1276 and 1268 on page 56.
        QVERIFY(!PageRules::plan(57, 1294).textRow);
        QVERIFY(PageRules::plan(58, 1330).textRow);
        QVERIFY(PageRules::plan(56, 1276).textRow);
        QVERIFY(!PageRules::plan(56, 1268).textRow);
    }

    void preselectionKeys()
    {
        QCOMPARE(PageRules::preselectionKeys().size(), 62);
        QVERIFY(PageRules::isPreselectionKey(105));
        QVERIFY(PageRules::isPreselectionKey(1585));
        // Id 1610 is a pre-selection row of the scrolling page 72 and builds there without any
        // treatment, but it is not in this list, so it is not treated as a key that keeps its
        // picture size.
        QVERIFY(!PageRules::isPreselectionKey(1610));
        QVERIFY(!PageRules::isPreselectionKey(1611));
    }

    void containersOfTheForm()
    {
        int count = 0;
        for (int p = 1; p <= 72; ++p)
            count += PageRules::hasContainer(p);
        // Of the 72 pages, five have no container: 40, 56, 62, 70 and 71. Their rows are placed on
        // other pages or panels.
        QCOMPARE(count, 67);
        for (int p : {40, 56, 62, 70, 71, 0, 73})
            QVERIFY(!PageRules::hasContainer(p));
    }

    // Drawing a page over the product page 50: the current page, and the page "back" returns
    // to.
    void drawnPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("lastMenu");
        QTest::newRow("menu page") << 6 << 6 << 6;
        QTest::newRow("home page") << 1 << 1 << 1;
        QTest::newRow("direct-selection home") << 59 << 59 << 59;
        // A popup becomes the current page, but the page to go back to stays 50. Menu and home
        // pages change both.
        QTest::newRow("information popup") << 13 << 13 << 50;
        QTest::newRow("dispensing page 36") << 36 << 36 << 50;
        QTest::newRow("state popup") << 67 << 67 << 50;
        QTest::newRow("standby") << 35 << 35 << 50;
        // The credit popup changes neither value, so the page below it still counts as the current
        // one.
        QTest::newRow("credit popup: over the page") << 44 << 50 << 50;
    }
    void drawnPage()
    {
        QFETCH(int, page);
        QFETCH(int, current);
        QFETCH(int, lastMenu);
        PageState pages;
        // Both fields start at 50, which no row draws, so a value that was left alone can be told
        // from one that was set.
        pages.currentPage = 50;
        pages.lastMenuPage = 50;
        // The state is changed in place, and no widget is needed to record a drawn page.
        PageFrame::noteDrawn(pages, page);
        QCOMPARE(pages.currentPage, current);
        QCOMPARE(pages.lastMenuPage, lastMenu);
    }
};

// As the test class is defined in a source file, its moc output is included below it; without that
// include the meta-object code would be missing at link time.
VM_TEST_MAIN(TestPageRules)
#include "tst_pagerules.moc"
