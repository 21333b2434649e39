// The rules of the return home and of the page frame, by page number and machine data.
#include "homepages.h"
#include "pageframe.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// The default selection list: drinks 1 to 30 on the six slots of families 1 to 5, family 6 empty.
QList<int> defaultSelections()
{
    QList<int> list;
    for (int i = 1; i <= 30; ++i)
        list << i;
    while (list.size() < 100)
        list << 255;
    return list;
}

QList<int> availability(std::initializer_list<std::pair<int, int>> set)
{
    QList<int> avail;
    for (int i = 0; i < 100; ++i)
        avail << (i < 40 ? 0 : 1);
    for (const auto &drinkValue : set)
        avail[drinkValue.first - 1] = drinkValue.second;
    return avail;
}
} // namespace

class TestHomePages : public QObject
{
    Q_OBJECT
private slots:
    void numberOfFamilies_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("configured");
        QTest::addColumn<QList<int>>("selections");
        QTest::addColumn<QList<int>>("avail");
        QTest::addColumn<int>("families");

        const QList<int> sel = defaultSelections();
        QTest::newRow("five families of drinks") << false << 0 << sel << availability({}) << 5;
        QTest::newRow("family 2 absent") << false << 0 << sel
                                         << availability({{7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}) << 4;
        QTest::newRow("one drink of family 2 left") << false << 0 << sel
                                                    << availability({{7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}}) << 5;
        // Present but not available now still counts: the family key is shown faded.
        QTest::newRow("family 2 not available now") << false << 0 << sel
                                                    << availability({{7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}})
                                                    << 5;
        QList<int> sixth = sel;
        sixth[30] = 31;
        QTest::newRow("a drink on family 6") << false << 0 << sixth << availability({}) << 6;
        QList<int> empty = sel;
        for (int i = 0; i < 6; ++i)
            empty[i] = i % 2 ? 255 : 256;
        QTest::newRow("family 1 slots empty") << false << 0 << empty << availability({}) << 4;
        QTest::newRow("configured number wins") << true << 3 << sel << availability({}) << 3;
        QTest::newRow("no data yet: slots stand for their drinks") << false << 0 << QList<int>() << QList<int>() << 6;
    }
    void numberOfFamilies()
    {
        QFETCH(bool, fixed);
        QFETCH(int, configured);
        QFETCH(QList<int>, selections);
        QFETCH(QList<int>, avail);
        QFETCH(int, families);
        QCOMPARE(HomePages::numberOfFamilies(fixed, configured, selections, avail), families);
    }

    void homePage_data()
    {
        QTest::addColumn<bool>("directSelMode");
        QTest::addColumn<bool>("directSelection");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("page");
        QTest::newRow("0 families") << false << false << false << 0 << 1;
        QTest::newRow("3 families") << false << false << false << 3 << 1;
        QTest::newRow("4 families") << false << false << false << 4 << 2;
        QTest::newRow("5 families") << false << false << false << 5 << 3;
        QTest::newRow("6 families") << false << false << false << 6 << 48;
        QTest::newRow("7 families: no page") << false << false << false << 7 << 0;
        QTest::newRow("accessible 3") << false << false << true << 2 << 16;
        QTest::newRow("accessible 4") << false << false << true << 4 << 17;
        QTest::newRow("accessible 5") << false << false << true << 5 << 18;
        QTest::newRow("accessible 6") << false << false << true << 6 << 49;
        QTest::newRow("direct selection") << true << true << false << 5 << 59;
        QTest::newRow("direct selection, accessible") << true << true << true << 5 << 60;
        QTest::newRow("direct mode, left by a product page") << true << false << false << 4 << 2;
    }
    void homePage()
    {
        QFETCH(bool, directSelMode);
        QFETCH(bool, directSelection);
        QFETCH(bool, accessible);
        QFETCH(int, families);
        QFETCH(int, page);
        QCOMPARE(HomePages::homePage(directSelMode, directSelection, accessible, families), page);
    }

    void defaultHome()
    {
        for (int page : {-1, 0, 1, 2, 3, 48}) {
            QVERIFY(HomePages::isDefaultHome(page, false));
            QVERIFY(!HomePages::isDefaultHome(page, true));
        }
        for (int page : {16, 17, 18, 49}) {
            QVERIFY(HomePages::isDefaultHome(page, true));
            QVERIFY(!HomePages::isDefaultHome(page, false));
        }
        for (int page : {4, 35, 59, 72}) {
            QVERIFY(!HomePages::isDefaultHome(page, false));
            QVERIFY(!HomePages::isDefaultHome(page, true));
        }
    }

    // Every page number from 0 to 73 against the lists of the frame.
    void frameLists()
    {
        const QSet<int> menu = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 29, 30,
                                31, 32, 34, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 59, 60, 63, 64, 65, 66, 72};
        const QSet<int> noCase = {38, 39, 40, 43, 56, 61, 62, 70, 71};
        const QSet<int> avail = {1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19, 20, 21, 22, 23, 46, 47, 48, 49,
                                 50, 51, 52, 53, 54, 55, 59, 60, 63, 64, 65, 66};
        for (int page = 0; page <= 73; ++page) {
            const QByteArray what = QByteArray::number(page);
            QVERIFY2(PageFrame::isMenuPage(page) == menu.contains(page), what);
            const bool hasCase = page >= 1 && page <= 72 && !noCase.contains(page);
            QVERIFY2(PageFrame::hasCase(page) == hasCase, what);
            QVERIFY2(PageFrame::checksAvailability(page) == avail.contains(page), what);
            const PageFrame::Video video = page == 59 ? PageFrame::Video::Stop
                : (page == 12 || page == 13 || page == 57 || page == 58) ? PageFrame::Video::Keep
                                                                          : PageFrame::Video::Play;
            QVERIFY2(PageFrame::videoOn(page) == video, what);
            const bool home = QSet<int>{1, 2, 3, 16, 17, 18, 48, 49}.contains(page);
            QVERIFY2((PageFrame::homeItems(page) != nullptr) == home, what);
        }
        QCOMPARE(PageFrame::availabilityInterval(true), 2500);
        QCOMPARE(PageFrame::availabilityInterval(false), 10000);
    }
};

VM_TEST_MAIN(TestHomePages)
#include "tst_homepages.moc"
