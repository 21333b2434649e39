/*
 * Checks the label and price that SelectionPaymentInfo::getInfoBev makes for a chosen item. Each
 * test fills an Inputs by hand, passes it with a kind number (1 in the drink tests, 2 for snacks
 * and products) and compares the returned pair, label first. List prices go in as whole numbers
 * and come out as text, so 150 with two decimals reads 1.50. The lists are built so that a price
 * shows which entry was read.
 */
#include "selectionpaymentinfo.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// Element i is first + i * step, so series(30, 110, 10) runs from 110 to 400; with the default
// step the list repeats first.
QList<double> series(int count, double first, double step = 0)
{
    QList<double> list;
    for (int i = 0; i < count; ++i)
        list << first + i * step;
    return list;
}
} // namespace

class TestPaymentInfo : public QObject
{
    Q_OBJECT
private slots:
    void drinks_data()
    {
        QTest::addColumn<int>("drink");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("price");
        QTest::newRow("selection 5") << 5 << 2 << "SELECTION05" << "1.50";
        // The 30th entry is 110 + 29 * 10 = 400, hence 4.00. Drinks 31 and 0 fall outside the list
        // and keep their label with a zero price.
        QTest::newRow("last of the list") << 30 << 2 << "SELECTION30" << "4.00";
        QTest::newRow("beyond the list") << 31 << 2 << "SELECTION31" << "0.00";
        QTest::newRow("no drink") << 0 << 2 << "SELECTION00" << "0.00";
        QTest::newRow("nothing priced") << 150 << 1 << "SELECTION150" << "0.0";
        // Number 203 reads the third cmd6ValuesA entry, 190 + 2 * 10 = 210. Number 250 finds
        // nothing among the six entries.
        QTest::newRow("promotion 3") << 203 << 2 << "PROMO03" << "2.10";
        QTest::newRow("promotion beyond") << 250 << 2 << "PROMO50" << "0.00";
        QTest::newRow("no decimals") << 5 << 0 << "SELECTION05" << "150";
    }
    void drinks()
    {
        QFETCH(int, drink);
        QFETCH(int, decimals);
        QFETCH(QString, label);
        QFETCH(QString, price);
        SelectionPaymentInfo::Inputs in;
        in.selectedDrink = drink;
        in.priceDecimals = decimals;
        in.prices = series(30, 110, 10);   // selection n costs 100 + 10 n
        in.cmd6ValuesA = series(6, 190, 10); // promotion n costs 180 + 10 n
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 1), (QStringList{label, price}));
    }

    void spirals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("position");
        // The position is the number less 11, so A23 gives 12. A last digit of 0 counts as 10,
        // which puts A20 at 19, right after A19. Codes with B add 70, so B70 is 139, the last of
        // the 140 prices.
        QTest::newRow("A23") << "A23" << 12;
        QTest::newRow("A20") << "A20" << 19;
        QTest::newRow("B20") << "B20" << 89;
        QTest::newRow("A11") << "A11" << 0;
        QTest::newRow("B70") << "B70" << 139;
        // Without digits the number counts as 0, so the result is 0 - 11 = -11. A negative
        // position means no price, but the label still carries the code.
        QTest::newRow("Axx") << "Axx" << -11;
    }
    void spirals()
    {
        QFETCH(QString, code);
        QFETCH(int, position);
        QCOMPARE(SelectionPaymentInfo::spiralPosition(code), position);
        SelectionPaymentInfo::Inputs in;
        in.snackStep = 1;
        in.snackCode = code;
        in.priceDecimals = 2;
        in.cmd16Values = series(140, 100, 1); // position p costs 100 + p
        const QStringList info = SelectionPaymentInfo::getInfoBev(in, 2);
        QCOMPARE(info.at(0), "SELECTION" + code);
        QCOMPARE(info.at(1), position >= 0 ? SelectionPaymentInfo::formatPrice((100 + position) / 100.0, 2)
                                           : QStringLiteral("0.00"));
    }

    void snacksAndProducts()
    {
        SelectionPaymentInfo::Inputs in;
        in.priceDecimals = 2;
        in.codeEntry = 3;
        in.cmd6ValuesB = series(3, 50, 5);
        // Entry 3 reads the third value, 50 + 2 * 5 = 60.
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 2), (QStringList{"SNACK03", "0.60"}));
        in.codeEntry = 9;
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 2), (QStringList{"SNACK09", "0.00"}));

        in.snackStep = 2;
        in.snackCode = "1234";
        in.currentLanguage = 1;
        // The row is found by its third field, the code. Language 1 takes the name at index 12,
        // BAR; BARRETTA sits at index 10.
        QStringList row{"pic", "x", "1234", "p.png", "", "", "", "", "", "", "BARRETTA", "desc", "BAR", "desc"};
        in.products << row.join(';');
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 2), (QStringList{"SELECTIONBAR", "0.00"}));
        in.currentLanguage = 5; // the row has no Portuguese name
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 2).at(0), QStringLiteral("SELECTION"));
    }

    void options_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("price");
        // Base price 1.50; option lists hold recognisable values.
        QTest::newRow("no option") << 0 << false << 0 << "1.50";
        QTest::newRow("topping from cmd12") << 2 << false << 0 << "2.05";
        QTest::newRow("syrup from cmd13") << 6 << false << 0 << "3.05";
        // Multi states do not follow the list order: 1, 3, 5 and 6 read indexes 1, 4, 0 and 3 of
        // multiTopValuesC.
        QTest::newRow("multi state 1") << 1 << true << 0 << "4.01";
        QTest::newRow("multi state 3") << 3 << true << 0 << "4.04";
        QTest::newRow("multi state 5") << 5 << true << 0 << "4.00";
        QTest::newRow("multi state 6") << 6 << true << 0 << "4.03";
        QTest::newRow("states 7 to 10 keep the base") << 8 << true << 0 << "1.50";
        QTest::newRow("combined states") << 12 << false << 0 << "0.50";
        // Bit 7 switches the lookup to multiTopValuesA at state - 1, so state 2 reads 501. State 9
        // is past its three entries.
        QTest::newRow("mask bit 7") << 2 << false << 0x80 << "5.01";
        QTest::newRow("mask bit 7 without a state keeps the base") << 0 << false << 0x80 << "1.50";
        QTest::newRow("mask bit 7 beyond the list keeps the base") << 9 << false << 0x80 << "1.50";
    }
    void options()
    {
        QFETCH(int, state);
        QFETCH(bool, multi);
        QFETCH(int, mask);
        QFETCH(QString, price);
        SelectionPaymentInfo::Inputs in;
        in.selectedDrink = 5;
        in.priceDecimals = 2;
        in.prices = series(30, 150);
        // Masks go by drink, so the fifth one belongs to drink 5.
        in.toppingMasks = QList<int>() << 0 << 0 << 0 << 0 << mask;
        in.toppingState = state;
        in.multiToppingData = multi;
        in.cmd12ValuesA = series(5, 205);
        in.cmd13Values = series(5, 305);
        in.multiTopValuesC = series(6, 400, 1);
        in.multiTopValuesA = series(3, 500, 1);
        // Unlike the list prices, this is already in display units: state 12 shows it as 0.50.
        in.extraPrice = 0.5;
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 1).at(1), price);
    }

    // The topping lists stay empty here, so state 3 finds no entry in either mode and the price
    // must fall back to 150.
    void optionListsTooShortKeepTheBase()
    {
        SelectionPaymentInfo::Inputs in;
        in.selectedDrink = 5;
        in.priceDecimals = 2;
        in.prices = series(30, 150);
        in.toppingState = 3;
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 1).at(1), QStringLiteral("1.50"));
        in.multiToppingData = true;
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 1).at(1), QStringLiteral("1.50"));
    }

    void otherKinds()
    {
        SelectionPaymentInfo::Inputs in;
        in.selectedDrink = 7;
        in.priceDecimals = 2;
        in.prices = series(30, 150);
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 0), (QStringList{"SELECTION07", "0.00"}));
        in.toppingState = 15;
        in.extraPrice = 1.25;
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 9), (QStringList{"SELECTION07", "1.25"}));
        in.priceDecimals = -4; // a wild board value is clamped, never a crash
        // State 15 is still set, so the price is extraPrice, not the base 150. With decimals
        // clamped to 0, 1.25 prints as 1.
        QCOMPARE(SelectionPaymentInfo::getInfoBev(in, 1).at(1), QStringLiteral("1"));
    }
};

VM_TEST_MAIN(TestPaymentInfo)
#include "tst_paymentinfo.moc"
