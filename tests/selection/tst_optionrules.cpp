// The rules of the option steps without a window: the multitopping state machine, the first
// option page of a drink, the topping keys, the personalisation rows, the placing of the option
// keys, page 45's groups, the option price and the credit watch of the payment-choice popup.
#include "creditcheck.h"
#include "optionprice.h"
#include "optionstate.h"
#include "optionsteps.h"
#include "personalisation.h"
#include "testenvironment.h"
#include "toppinglayout.h"

#include <QColor>
#include <QImage>
#include <QtTest>

using Step = OptionSteps::Step;
// QFETCH and addColumn carry values inside a QVariant, so a type that Qt does not know must be
// declared here, at global scope and ahead of the first test that uses it as a column type.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(OptionPrice::Inputs)

namespace {
using Placed = ToppingLayout::Placed;
// Turns a placing into one line of text such as "0>1 3>4", position before place, so a row can
// state the expected result as a string. The list order is kept, which makes the order of the
// entries part of what is compared.
QString placedText(const QVector<Placed> &list)
{
    QStringList parts;
    for (const Placed &p : list)
        parts << QStringLiteral("%1>%2").arg(p.position).arg(p.place);
    return parts.join(QLatin1Char(' '));
}
} // namespace

// Qt Test calls each function ending in _data first and then runs the function of the same name
// once per row. The columns are fetched by name and type, so a renamed or retyped column has to
// change in both places. The class has no fields, so no test depends on what another one left
// behind. The rules under test are called as plain functions on lists, masks and numbers.
class TestOptionRules : public QObject
{
    Q_OBJECT
private slots:
    // ---- setTopErg ---------------------------------------------------------------------
    void setTopErg_data()
    {
        // The fifteen states combine one syrup choice with one topping choice: 10 + syrup (0 to 2)
        // + 3 * topping (0 to 4). State 14 is therefore syrup 1 with topping 1, and state 24 is
        // syrup 2 with topping 4.
        QTest::addColumn<int>("state");
        QTest::addColumn<QList<int>>("after");   // keys 6, 9, 7, 8, 10, 11
        // A key of the chosen option switches it off, and another key of the same group replaces
        // it, while the other group stays as it is. From 14, key 6 drops the syrup (13), key 9
        // changes it (15), key 7 drops the topping (11) and key 8 changes it (17).
        const int table[15][7] = {
            {10, 11, 12, 13, 16, 19, 22}, {11, 10, 12, 14, 17, 20, 23}, {12, 11, 10, 15, 18, 21, 24},
            {13, 14, 15, 10, 16, 19, 22}, {14, 13, 15, 11, 17, 20, 23}, {15, 14, 13, 12, 18, 21, 24},
            {16, 17, 18, 13, 10, 19, 22}, {17, 16, 18, 14, 11, 20, 23}, {18, 17, 16, 15, 12, 21, 24},
            {19, 20, 21, 13, 16, 10, 22}, {20, 19, 21, 14, 17, 11, 23}, {21, 20, 19, 15, 18, 12, 24},
            {22, 23, 24, 13, 16, 19, 10}, {23, 22, 24, 14, 17, 20, 11}, {24, 23, 22, 15, 18, 21, 12},
        };
        for (const auto &row : table)
            QTest::newRow(qPrintable(QString::number(row[0])))
                << row[0] << QList<int>{row[1], row[2], row[3], row[4], row[5], row[6]};
    }
    // Runs every state through all six option keys on three pages. Pages 45 and 32 share the key
    // numbers, so the same expected value serves both.
    void setTopErg()
    {
        QFETCH(int, state);
        QFETCH(QList<int>, after);
        // The order has to match the columns of the table: the two syrup keys first, then toppings
        // 1 to 4.
        const int keys[6] = {6, 9, 7, 8, 10, 11};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(OptionState::setTopErg(state, keys[i], 45), after.at(i));
            QCOMPARE(OptionState::setTopErg(state, keys[i], 32), after.at(i));
            QCOMPARE(OptionState::setTopErg(state, keys[i] - 1, 34), after.at(i));   // page 34 numbers one lower
        }
        // Keys without an option do nothing.
        for (int key : {1, 5, 12, 27})
            QCOMPARE(OptionState::setTopErg(state, key, 45), state);
        // With the numbering one lower, topping 4 is key 10 on page 34, so key 11 falls past the
        // last option there although it is topping 4 on page 45.
        QCOMPARE(OptionState::setTopErg(state, 11, 34), state);   // page 34 has no key 11
    }
    // States outside 10 to 24 come back unchanged even for a valid option key. 9 and 25 are the
    // neighbours just outside the range.
    void setTopErgOutsideItsStates()
    {
        for (int state : {0, 1, 6, 9, 25, -1})
            QCOMPARE(OptionState::setTopErg(state, 6, 45), state);
    }

    // ---- the first option step ---------------------------------------------------------
    void normalStep_data()
    {
        // The rows show the order of the decisions: a topping page wins over everything, then the
        // sugar question comes unless one of the two sugar flags rules it out, and the confirm
        // flag counts only after that.
        QTest::addColumn<bool>("topping");
        QTest::addColumn<bool>("noSugar");
        QTest::addColumn<bool>("optionA1");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<Step>("step");
        QTest::newRow("toppings first") << true << true << true << true << Step::Topping;
        QTest::newRow("sugar question") << false << false << false << false << Step::SugarQuestion;
        // The confirm flag is set here and still has no effect, because the sugar question is due
        // before the confirmation.
        QTest::newRow("sugar question, confirm page") << false << false << false << true << Step::SugarQuestion;
        QTest::newRow("no sugar, confirm") << false << true << false << true << Step::Confirmation;
        QTest::newRow("no sugar, at once") << false << true << false << false << Step::QueueSelection;
        QTest::newRow("sugar on the bar, confirm") << false << false << true << true << Step::Confirmation;
        QTest::newRow("sugar on the bar, at once") << false << false << true << false << Step::QueueSelection;
    }
    void normalStep()
    {
        QFETCH(bool, topping);
        QFETCH(bool, noSugar);
        QFETCH(bool, optionA1);
        QFETCH(bool, confirm);
        QFETCH(Step, step);
        QCOMPARE(OptionSteps::normalStep(topping, noSugar, optionA1, confirm), step);
    }

    // Each step has a normal page and an accessible one, chosen by the second argument. Queue
    // selection shows no page of its own and gives 0.
    void pagesOfSteps()
    {
        QCOMPARE(OptionSteps::pageOf(Step::Topping, false), 15);
        QCOMPARE(OptionSteps::pageOf(Step::Topping, true), 24);
        QCOMPARE(OptionSteps::pageOf(Step::SugarQuestion, false), 11);
        QCOMPARE(OptionSteps::pageOf(Step::SugarQuestion, true), 25);
        QCOMPARE(OptionSteps::pageOf(Step::Confirmation, false), 14);
        QCOMPARE(OptionSteps::pageOf(Step::Confirmation, true), 26);
        QCOMPARE(OptionSteps::pageOf(Step::Multitopping, false), 45);
        QCOMPARE(OptionSteps::pageOf(Step::Multitopping, true), 34);
        QCOMPARE(OptionSteps::pageOf(Step::QueueSelection, true), 0);
    }

    // Flags of a drink the lists do not reach: no topping, sugar allowed (the last drink of a
    // list is reached).
    void flagsBeyondTheLists()
    {
        // Drinks are counted from 1 while the lists start at 0, so drink 2 reads sugar[1]. An
        // entry of 0x00 means that the drink takes no sugar, and 0x01 that it may have some.
        const QList<int> sugar{0x01, 0x00};
        const QList<int> topping{0x00, 0xC0, 0x20};
        QVERIFY(!OptionSteps::takesNoSugar(sugar, 1));
        QVERIFY(OptionSteps::takesNoSugar(sugar, 2));
        QVERIFY(!OptionSteps::takesNoSugar(sugar, 3));
        // Drink 0 would read the entry before the list, so it gets the same default as a drink
        // past the end.
        QVERIFY(!OptionSteps::takesNoSugar(sugar, 0));
        QVERIFY(!OptionSteps::hasTopping(topping, 2));   // 0xC0: bits 6 and 7 are no option
        // 0x20 is bit 5, the highest of the six option bits, so this drink has an option.
        QVERIFY(OptionSteps::hasTopping(topping, 3));
        QVERIFY(!OptionSteps::hasTopping(topping, 4));
        // Either reason is enough to skip the question: drink 2 takes no sugar by its flag, while
        // drink 1 in the next check skips it by the last argument alone.
        QVERIFY(OptionSteps::skipsSugarQuestion(sugar, 2, false));
        QVERIFY(OptionSteps::skipsSugarQuestion(sugar, 1, true));
        QVERIFY(!OptionSteps::skipsSugarQuestion(sugar, 9, false));
    }

    void productPages_data()
    {
        // Most pages have a fixed answer, and their rows set accessibleDefault to the opposite of
        // the expected accessible flag, which shows that the default does not leak into them.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("accessibleDefault");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<bool>("setsMode");
        for (int page : {4, 5, 6, 7, 8, 46, 50, 51, 52, 53, 54, 55, 63, 64})
            QTest::addRow("normal %d", page) << page << true << true << false << false;
        for (int page : {19, 20, 21, 22, 23, 47, 60, 65, 66, 72})
            QTest::addRow("accessible %d", page) << page << false << true << true << false;
        // Page 59 is the one listed page here whose answer follows the default. With the default
        // on it is accessible and also asks for the accessible mode to be set; with it off it does
        // neither.
        QTest::newRow("59 plain") << 59 << false << true << false << false;
        QTest::newRow("59 accessible default") << 59 << true << true << true << true;
        // Pages that list no products report false in all three fields, whatever the default is.
        QTest::newRow("home page") << 1 << true << false << false << false;
        QTest::newRow("page 9") << 9 << false << false << false << false;
    }
    void productPages()
    {
        QFETCH(int, page);
        QFETCH(bool, accessibleDefault);
        QFETCH(bool, listed);
        QFETCH(bool, accessible);
        QFETCH(bool, setsMode);
        const OptionSteps::ProductPage p = OptionSteps::productPage(page, accessibleDefault);
        QCOMPARE(p.listed, listed);
        QCOMPARE(p.accessible, accessible);
        QCOMPARE(p.setsAccessibleMode, setsMode);
    }

    // The normal path needs three things together: bit 0x10 in the first argument with none of the
    // bits 0x0E, the second argument true, and no option bit in the third. Bits 6 and 7 are
    // ignored in the third, so 0xC0 still counts as no option, and 0x50 passes because bit 6 does
    // not matter in the first.
    void multiTakesNormalPath()
    {
        QVERIFY(OptionSteps::multiTakesNormalPath(0x10, true, 0x00));
        QVERIFY(OptionSteps::multiTakesNormalPath(0x50, true, 0xC0));
        QVERIFY(!OptionSteps::multiTakesNormalPath(0x10, false, 0x00));
        QVERIFY(!OptionSteps::multiTakesNormalPath(0x10, true, 0x01));
        QVERIFY(!OptionSteps::multiTakesNormalPath(0x12, true, 0x00));
        QVERIFY(!OptionSteps::multiTakesNormalPath(0x08, true, 0x00));
    }

    // The picture index counts the syrups first and then the toppings, the order that optionImages
    // returns. The plain state numbers toppings 1 to 4 and then the syrups 5 and 6, while the
    // spiral state simply follows the keys: key - 4.
    void toppingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("plain");
        QTest::addColumn<int>("spiral");
        QTest::newRow("syrup 1") << 5 << 0 << 5 << 1;
        QTest::newRow("topping 1") << 6 << 2 << 1 << 2;
        QTest::newRow("topping 2") << 7 << 3 << 2 << 3;
        QTest::newRow("syrup 2") << 8 << 1 << 6 << 4;
        QTest::newRow("topping 3") << 9 << 4 << 3 << 5;
        QTest::newRow("topping 4") << 10 << 5 << 4 << 6;
    }
    void toppingKeys()
    {
        QFETCH(int, key);
        QFETCH(int, image);
        QFETCH(int, plain);
        QFETCH(int, spiral);
        // The same object takes the result of both calls. The picture index is checked after the
        // plain call only, the state after each.
        OptionSteps::ToppingKey k;
        QVERIFY(OptionSteps::toppingKey(key, false, k));
        QCOMPARE(k.optionImage, image);
        QCOMPARE(k.state, plain);
        QVERIFY(OptionSteps::toppingKey(key, true, k));
        QCOMPARE(k.state, spiral);
    }
    // Keys 4 and 11 are the neighbours of the range 5 to 10. The return value is the sign that a
    // key is no option, so a caller must test it before using the result.
    void otherKeysAreNoToppingKeys()
    {
        OptionSteps::ToppingKey k;
        for (int key : {0, 1, 4, 11, 12})
            QVERIFY(!OptionSteps::toppingKey(key, false, k));
    }

    // The sugar level runs from 0 to 8 and does not wrap at either end. The question opens on the
    // accessible page 25 when it is reached from the accessible pages 24 and 34, and on page 11
    // from the others tried here.
    void sugarKeysStopAtTheEnds()
    {
        QCOMPARE(OptionSteps::sugarMinus(0), 0);
        QCOMPARE(OptionSteps::sugarMinus(1), 0);
        QCOMPARE(OptionSteps::sugarMinus(8), 7);
        QCOMPARE(OptionSteps::sugarPlus(8), 8);
        QCOMPARE(OptionSteps::sugarPlus(7), 8);
        QCOMPARE(OptionSteps::sugarPlus(0), 1);
        QCOMPARE(OptionSteps::sugarQuestionFrom(24), 25);
        QCOMPARE(OptionSteps::sugarQuestionFrom(34), 25);
        QCOMPARE(OptionSteps::sugarQuestionFrom(15), 11);
        QCOMPARE(OptionSteps::sugarQuestionFrom(45), 11);
        QCOMPARE(OptionSteps::sugarQuestionFrom(32), 11);
    }

    // The choice is the place in a group of six, infoKey - 17, plus six for each key before this
    // one. Info key 23 with button 30 gives 6 + 6 * 29 = 180.
    void snackChoice_data()
    {
        QTest::addColumn<int>("infoKey");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("choice");
        QTest::newRow("key 30, first") << 18 << 30 << 175;
        QTest::newRow("key 30, last") << 23 << 30 << 180;
        QTest::newRow("key 1") << 18 << 1 << 1;
        // The count starts again at button 31, so this row gives the same choice as button 1.
        // Button 99 lies 68 keys further on, hence 3 + 6 * 68 = 411.
        QTest::newRow("key 31") << 18 << 31 << 1;
        QTest::newRow("key 31, last") << 23 << 31 << 6;
        QTest::newRow("key 99") << 20 << 99 << 3 + 6 * 68;
        // Buttons 100 and 207 add no group offset, and what is left is the place alone: 21 - 17 =
        // 4.
        QTest::newRow("key 100") << 21 << 100 << 4;
        QTest::newRow("key 207") << 21 << 207 << 4;
    }
    void snackChoice()
    {
        QFETCH(int, infoKey);
        QFETCH(int, button);
        QFETCH(int, choice);
        QCOMPARE(OptionSteps::snackChoice(infoKey, button), choice);
    }

    // ---- personalisation ---------------------------------------------------------------
    void personalKinds_data()
    {
        // Bits 1, 2 and 3 stand for the kinds 1, 2 and 3. The lowest two that are set fill the two
        // rows in rising order, and 0 marks an empty row.
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("none") << 0x10 << 0 << 0;
        QTest::newRow("1") << 0x02 << 1 << 0;
        QTest::newRow("1+2") << 0x06 << 1 << 2;
        QTest::newRow("1+3") << 0x0A << 1 << 3;
        // There are two rows at most, so the third kind is dropped when all three bits are set.
        QTest::newRow("1+2+3") << 0x0E << 1 << 2;
        QTest::newRow("2") << 0x04 << 2 << 0;
        QTest::newRow("2+3") << 0x0C << 2 << 3;
        QTest::newRow("3") << 0x08 << 3 << 0;
        QTest::newRow("other bits") << 0xF1 << 0 << 0;
    }
    void personalKinds()
    {
        QFETCH(int, flags);
        QFETCH(int, first);
        QFETCH(int, second);
        const Personalisation::Kinds k = Personalisation::kinds(flags);
        QCOMPARE(k.first, first);
        QCOMPARE(k.second, second);
    }

    // A picture number is 3015 + 3 * (kind - 1) + (level - 1). Kind 2 at level 3 gives 3015 + 3 +
    // 2 = 3020. Captions follow the kind alone.
    void personalRows()
    {
        QCOMPARE(Personalisation::firstPicture(2, 3), 3020);
        QCOMPARE(Personalisation::firstPicture(3, 1), 3021);
        QCOMPARE(Personalisation::firstPicture(1, 1), 3015);
        QCOMPARE(Personalisation::caption(2), 141);
        QCOMPARE(Personalisation::caption(3), 142);
        // A level outside 1-3: 3016 in the first row, the first row's picture in the second.
        QCOMPARE(Personalisation::firstPicture(2, 0), 3016);
        // The arguments are kind and level of the second row, then kind and level of the first.
        // Level 4 is out of range, so the picture is the one of kind 2 at level 3. The next check
        // has no first row to borrow from and ends at 3016.
        QCOMPARE(Personalisation::secondPicture(3, 4, 2, 3), 3020);
        QCOMPARE(Personalisation::secondPicture(3, 4, 0, 3), 3016);
        QCOMPARE(Personalisation::secondPicture(3, 2, 1, 1), 3022);
        // Level keys.
        QCOMPARE(Personalisation::firstLevelOf(27), 1);
        // The keys 27 to 29 belong to the first row and the keys from 30 to the second. Each
        // function answers 0 for a key of the other row, so both can be asked about the same key.
        QCOMPARE(Personalisation::firstLevelOf(29), 3);
        QCOMPARE(Personalisation::firstLevelOf(30), 0);
        QCOMPARE(Personalisation::secondLevelOf(31), 2);
        QCOMPARE(Personalisation::secondLevelOf(29), 0);
    }

    // ---- numbers and placing of the option keys -----------------------------------------
    void optionNumbers_data()
    {
        // Each row gives all six numbers of its series. Pictures go up in steps of two and
        // captions in steps of one, so an offset error in a single option shows up as well as a
        // wrong base.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<QList<int>>("images");     // topping 1-4, syrup 1-2
        QTest::addColumn<QList<int>>("captions");
        QTest::addColumn<int>("style");
        QTest::newRow("key 1") << 1 << 0x3F << false << QList<int>{711, 713, 715, 717, 719, 721}
                               << QList<int>{670, 671, 672, 673, 674, 675} << 486;
        QTest::newRow("key 31 accessible") << 31 << 0x01 << true << QList<int>{2171, 2173, 2175, 2177, 2179, 2181}
                                           << QList<int>{1870, 1871, 1872, 1873, 1874, 1875} << 1849;
        // Key 7 lies six keys after key 1 in the same series: the pictures move by 12 per key (711
        // + 72 = 783), the captions by 6 (670 + 36 = 706) and the style by 4 (486 + 24 = 510).
        QTest::newRow("key 7 family 2") << 7 << 0 << false << QList<int>{783, 785, 787, 789, 791, 793}
                                        << QList<int>{706, 707, 708, 709, 710, 711} << 510;
        QTest::newRow("key 97 own Topping 3") << 97 << 0 << false << QList<int>{2963, 2965, 2967, 2969, 2971, 2973}
                                              << QList<int>{2266, 2267, 2268, 2269, 2270, 2271} << 1819;
        QTest::newRow("key 85 accessible") << 85 << 0 << true << QList<int>{2819, 2821, 2823, 2825, 2827, 2829}
                                           << QList<int>{2194, 2195, 2196, 2197, 2198, 2199} << 2119;
        // From here the mask matters: with bit 7 set, key 120 takes the spiral series, and key 100
        // without it takes the plain one.
        QTest::newRow("key 120 spiral") << 120 << 0x8F << false << QList<int>{3337, 3339, 3341, 3343, 3345, 3347}
                                        << QList<int>{2546, 2547, 2548, 2549, 2550, 2551} << 1579;
        QTest::newRow("key 100 plain") << 100 << 0x0F << true << QList<int>{3322, 3324, 3326, 3328, 3330, 3332}
                                       << QList<int>{2531, 2532, 2533, 2534, 2535, 2536} << 1879;
        // A key outside the known ranges falls back to the numbers of key 1, and the accessible
        // flag does not change that.
        QTest::newRow("key 60 as key 1") << 60 << 0 << true << QList<int>{711, 713, 715, 717, 719, 721}
                                         << QList<int>{670, 671, 672, 673, 674, 675} << 486;
        QTest::newRow("key 0 as key 1") << 0 << 0 << false << QList<int>{711, 713, 715, 717, 719, 721}
                                        << QList<int>{670, 671, 672, 673, 674, 675} << 486;
    }
    void optionNumbers()
    {
        QFETCH(int, key);
        QFETCH(int, mask);
        QFETCH(bool, accessible);
        QFETCH(QList<int>, images);
        QFETCH(QList<int>, captions);
        QFETCH(int, style);
        const ToppingLayout::Numbers n = ToppingLayout::numbers(key, mask, accessible);
        for (int o = 0; o < 6; ++o) {
            QCOMPARE(n.images[o], images.at(o));
            QCOMPARE(n.captions[o], captions.at(o));
        }
        QCOMPARE(n.style, style);
    }
    // The numbers are held with the toppings first, but the picture list puts the syrups in front.
    // The picture index of a topping key points into this second order, so index 0 has to be syrup
    // 1 (719).
    void optionImagesOrder()
    {
        const QVector<int> images = ToppingLayout::optionImages(ToppingLayout::numbers(1, 0x3F, false));
        QCOMPARE(images, (QVector<int>{719, 721, 711, 713, 715, 717}));
    }

    void placeKeys_data()
    {
        // Bits 0 to 3 are toppings 1 to 4, and bits 4 and 5 are the syrups. Without the spiral bit
        // the positions run syrup 1, topping 1, topping 2, syrup 2, topping 3, topping 4, so bit 0
        // appears as position 1. The places form two rows of three, 0 to 2 above 3 to 5.
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("placed");   // position>place in list order
        QTest::newRow("none") << 0x00 << "";
        QTest::newRow("topping 1 in the middle") << 0x01 << "1>1";
        QTest::newRow("syrup 2 alone") << 0x20 << "3>1";
        QTest::newRow("both syrups: middle column") << 0x30 << "0>1 3>4";
        QTest::newRow("three: upper row") << 0x13 << "0>0 1>1 2>2";
        // Without syrups the toppings share the grid by themselves: toppings 1 and 2 take the left
        // column (0 and 3), and toppings 3 and 4 fill the rest of the upper row.
        QTest::newRow("four toppings") << 0x0F << "1>0 2>3 4>1 5>2";
        QTest::newRow("syrups first in the left column") << 0x33 << "0>0 3>3 1>1 2>2";
        QTest::newRow("five") << 0x3E << "0>0 3>3 2>1 4>2 5>4";
        QTest::newRow("six keep their places") << 0x3F << "0>0 3>3 1>1 2>2 4>4 5>5";
        // With bit 7 set a position is simply the bit number, so 0x04 is position 2 here and not
        // position 4. A single option still goes to the middle place 1.
        QTest::newRow("spiral one") << 0x84 << "2>1";
        QTest::newRow("spiral two") << 0xA0 << "5>1";
        QTest::newRow("spiral two apart") << 0x81 << "0>1";
        // Several spiral options close up from place 0 in bit order: bits 0, 1 and 3 go to the
        // places 0, 1 and 2.
        QTest::newRow("spiral three") << 0x8B << "0>0 1>1 3>2";
        QTest::newRow("spiral four") << 0x8F << "0>0 1>1 2>2 3>3";
        QTest::newRow("spiral five") << 0xBE << "1>0 2>1 3>2 4>3 5>4";
        QTest::newRow("spiral six") << 0xBF << "0>0 1>1 2>2 3>3 4>4 5>5";
        QTest::newRow("bit 6 is no option") << 0x40 << "";
    }
    void placeKeys()
    {
        QFETCH(int, mask);
        QFETCH(QString, placed);
        QCOMPARE(placedText(ToppingLayout::placeKeys(mask)), placed);
    }

    // Here the two groups keep apart: syrups fill the places 0 and 1, toppings the places 2 to 5.
    // A gap closes within its own group, so a missing syrup does not pull a topping forward.
    void placeMultiKeys_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("placed");
        QTest::newRow("all") << 0x3F << "0>0 3>1 1>2 2>3 4>4 5>5";
        QTest::newRow("syrup 2 to the first syrup slot") << 0x20 << "3>0";
        QTest::newRow("toppings 2 and 4 close up") << 0x0A << "2>2 5>3";
        QTest::newRow("spiral bit plays no part") << 0x81 << "1>2";
        QTest::newRow("none") << 0xC0 << "";
    }
    void placeMultiKeys()
    {
        QFETCH(int, mask);
        QFETCH(QString, placed);
        QCOMPARE(placedText(ToppingLayout::placeMultiKeys(mask)), placed);
    }

    void arrange45_data()
    {
        // The values are top edges, with -1 for a group that is not shown. The first visible group
        // starts at 786. The distances depend on the combination, so they cannot be worked out
        // from one height per group: the toppings take 286 below the rows alone, but 276 in the
        // other cases.
        QTest::addColumn<bool>("personal");
        QTest::addColumn<bool>("syrups");
        QTest::addColumn<bool>("toppings");
        QTest::addColumn<QList<int>>("tops");   // wdgPer, wdgScp, wdgTop, wdgSnack with snacks on
        QTest::newRow("nothing") << false << false << false << QList<int>{-1, -1, -1, 786};
        QTest::newRow("toppings") << false << false << true << QList<int>{-1, -1, 786, 1062};
        QTest::newRow("syrups") << false << true << false << QList<int>{-1, 786, -1, 924};
        QTest::newRow("syrups, toppings") << false << true << true << QList<int>{-1, 786, 924, 1200};
        QTest::newRow("rows") << true << false << false << QList<int>{786, -1, -1, 1050};
        QTest::newRow("rows, toppings") << true << false << true << QList<int>{786, -1, 1050, 1336};
        QTest::newRow("rows, syrups") << true << true << false << QList<int>{786, 1050, -1, 1200};
        QTest::newRow("everything") << true << true << true << QList<int>{786, 1050, 1198, 1474};
    }
    void arrange45()
    {
        QFETCH(bool, personal);
        QFETCH(bool, syrups);
        QFETCH(bool, toppings);
        QFETCH(QList<int>, tops);
        // The same row is checked with and without snacks. The snacks come last, so switching them
        // off must leave the other three groups where they are.
        for (bool snacks : {false, true}) {
            const ToppingLayout::Groups g = ToppingLayout::arrange45(personal, syrups, toppings, snacks);
            QCOMPARE(g.personal, tops.at(0));
            QCOMPARE(g.syrups, tops.at(1));
            QCOMPARE(g.toppings, tops.at(2));
            QCOMPARE(g.snacks, snacks ? tops.at(3) : -1);
        }
    }
    void arrange45Video()
    {
        // Without rows the video makes room only for toppings with snacks; with rows for
        // syrups with toppings, or for snacks.
        QVERIFY(ToppingLayout::arrange45(false, false, true, true).stopVideo);
        QVERIFY(!ToppingLayout::arrange45(false, true, true, false).stopVideo);
        QVERIFY(!ToppingLayout::arrange45(false, true, false, true).stopVideo);
        QVERIFY(ToppingLayout::arrange45(true, true, true, false).stopVideo);
        QVERIFY(ToppingLayout::arrange45(true, false, false, true).stopVideo);
        QVERIFY(!ToppingLayout::arrange45(true, true, false, false).stopVideo);
    }

    // Only the value 1 means available. An entry that the list does not hold counts as available,
    // so a short or empty list hides no option.
    void availability()
    {
        const QList<int> syrups{1, 0};
        const QList<int> toppings{1, 0, 1};
        QVERIFY(ToppingLayout::available(syrups, toppings, ToppingLayout::Syrup1));
        QVERIFY(!ToppingLayout::available(syrups, toppings, ToppingLayout::Syrup2));
        QVERIFY(ToppingLayout::available(syrups, toppings, ToppingLayout::Topping1));
        QVERIFY(!ToppingLayout::available(syrups, toppings, ToppingLayout::Topping2));
        QVERIFY(ToppingLayout::available(syrups, toppings, ToppingLayout::Topping4));   // beyond the list
        QVERIFY(ToppingLayout::available({}, {}, ToppingLayout::Syrup2));              // old firmware
        QVERIFY(!ToppingLayout::available({2}, {}, ToppingLayout::Syrup1));             // only 1 is available
    }

    // A topping goes low over a drink picture whose pixel (width / 2, 20) is pure white or black.
    void toppingPlacement_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("lower");
        QTest::newRow("white") << QColor("#ffffff") << true;
        QTest::newRow("black") << QColor("#000000") << true;
        // One step off pure white in a single channel is enough to lose the lower placement, so
        // the comparison is exact and has no tolerance.
        QTest::newRow("near white") << QColor("#fffffe") << false;
        QTest::newRow("brown") << QColor("#7a5548") << false;
    }
    void toppingPlacement()
    {
        QFETCH(QColor, colour);
        QFETCH(bool, lower);
        // The odd width pins down the rounding: 41 / 2 is 20 in integer division. The red filling
        // is neither white nor black, so the one pixel set below decides the result.
        QImage picture(41, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.setPixel(20, 20, colour.rgb());
        QCOMPARE(ToppingLayout::lowerPlacement(picture), lower);
        picture.setPixel(21, 20, colour.rgb());   // only (width / 2, 20) counts
        picture.setPixel(20, 20, QColor(Qt::red).rgb());
        QVERIFY(!ToppingLayout::lowerPlacement(picture));
    }
    void toppingPlacementWithoutThePixel()
    {
        QVERIFY(!ToppingLayout::lowerPlacement(QImage()));
        // A picture 20 high has the rows 0 to 19, so row 20 does not exist. It is white all over,
        // and still the answer must be false.
        QImage low(40, 20, QImage::Format_RGB32);
        low.fill(Qt::white);
        QVERIFY(!ToppingLayout::lowerPlacement(low));
    }

    // ---- checkPrezzo ---------------------------------------------------------------------
    void checkPrezzo_data()
    {
        // The price holds the drink with its options; extra holds that same price plus the chosen
        // extras. Prices in the lists are whole units that priceDecimals scales, so 170 is 1.70.
        QTest::addColumn<OptionPrice::Inputs>("in");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("extra");
        // One object is changed from row to row. Each row stores a copy at that moment, so a later
        // change does not reach it, but every field keeps its value until it is set again.
        OptionPrice::Inputs lists;
        lists.priceDecimals = 2;
        lists.syrupPrices = {110, 130};
        lists.toppingPrices = {120, 140};
        lists.bothPrices = {150, 170};
        lists.toppingState = 10;
        QTest::newRow("nothing chosen") << lists << 1 << 1.00 << 1.00 << 1.00;
        lists.toppingState = 14;
        // The lists are read by drink index. State 14 has a syrup and a topping, so the combined
        // list applies: bothPrices[1] is 170.
        QTest::newRow("syrup and topping") << lists << 1 << 1.00 << 1.70 << 1.70;
        lists.toppingState = 12;
        QTest::newRow("syrup") << lists << 0 << 1.00 << 1.10 << 1.10;
        lists.toppingState = 22;
        QTest::newRow("topping") << lists << 0 << 1.00 << 1.20 << 1.20;
        // An index that no list holds, above or below, leaves the drink at its own value.
        QTest::newRow("drink beyond the lists") << lists << 5 << 1.00 << 1.00 << 1.00;
        QTest::newRow("bad index") << lists << -1 << 1.00 << 1.00 << 1.00;
        lists.toppingState = 3;   // a state of the topping pages: no option price
        QTest::newRow("plain state") << lists << 0 << 1.00 << 1.00 << 1.00;

        OptionPrice::Inputs c;
        c.priceDecimals = 2;
        c.multiToppingData = true;
        // These are full prices of the drink with one option, in the order syrup 1, topping 1,
        // topping 2, syrup 2, topping 3, topping 4. With two options the drink would be counted
        // twice, so its value comes off once: 1.50 + 1.60 - 1.20 = 1.90.
        c.optionPrices = {150, 160, 170, 180, 190, 200};
        c.toppingState = 14;
        QTest::newRow("full prices, two options") << c << 0 << 1.20 << 1.90 << 1.90;
        c.toppingState = 11;
        QTest::newRow("syrup 1") << c << 0 << 1.20 << 1.50 << 1.50;
        c.toppingState = 12;
        QTest::newRow("syrup 2") << c << 0 << 1.20 << 1.80 << 1.80;
        c.toppingState = 19;
        QTest::newRow("topping 3") << c << 0 << 1.20 << 1.90 << 1.90;
        c.toppingState = 24;
        QTest::newRow("syrup 2, topping 4") << c << 0 << 1.20 << 2.60 << 2.60;
        c.toppingState = 10;
        QTest::newRow("full prices, nothing") << c << 0 << 1.20 << 1.20 << 1.20;
        OptionPrice::Inputs q = c;
        q.optionPrices = {50, 60, 0, 0, 0, 0};
        q.toppingState = 14;
        // 50 + 60 - 120 is -10 units. Adding 65535 gives 65525, which reads as 655.25 with two
        // decimals.
        QTest::newRow("negative wraps by 65535") << q << 0 << 1.20 << 655.25 << 655.25;
        OptionPrice::Inputs shortC = c;
        shortC.optionPrices = {150};
        shortC.toppingState = 14;
        // The list holds syrup 1 but not topping 1. The missing entry adds nothing, and the
        // syrup's full price of 1.50 stands.
        QTest::newRow("missing topping price keeps its part") << shortC << 0 << 1.20 << 1.50 << 1.50;
        shortC.optionPrices.clear();
        QTest::newRow("no full prices at all") << shortC << 0 << 1.20 << 1.20 << 1.20;

        OptionPrice::Inputs p;
        p.priceDecimals = 2;
        p.multiToppingData = true;
        p.optionPrices = {150, 160, 170, 180, 190, 200};
        p.personalData = true;
        // The first three prices belong to the levels of the first row, the last three to those of
        // the second. They are full prices too, so each row adds its difference from the value.
        p.personalPrices = {90, 130, 160, 80, 120, 140};
        p.toppingState = 10;
        p.personalLevel = 2;
        p.personalLevel2 = 3;
        QTest::newRow("first row level 2") << p << 0 << 1.00 << 1.30 << 1.30;
        p.personalKind2 = 3;
        // Setting the second kind brings the second row into the price: level 3 reads 140, and
        // 1.30 + 1.40 - 1.00 = 1.70. In the row before, its level was already set but did not
        // count.
        QTest::newRow("two rows") << p << 0 << 1.00 << 1.70 << 1.70;
        p.toppingState = 11;
        QTest::newRow("rows and syrup") << p << 0 << 1.00 << 2.20 << 2.20;
        p.personalLevel = 0;
        QTest::newRow("bad level adds nothing") << p << 0 << 1.00 << 1.90 << 1.90;
        p.personalLevel = 1;
        p.personalPrices = {90};
        // Level 1 of the first row costs 90, which is 0.10 below the value. The second row has no
        // price and adds nothing, so the syrup's 0.50 leads to 1.40.
        QTest::newRow("short row prices") << p << 0 << 1.00 << 1.40 << 1.40;

        OptionPrice::Inputs e = lists;
        e.toppingState = 10;
        e.extraPrices = {20, 40, 30};
        // Each bit picks one extra: 0x05 takes 20 and 30, which makes 0.50. The extras show up in
        // the extra price alone, and a bit past the end of the list adds nothing.
        e.toppingChoice = 0x05;
        QTest::newRow("extras") << e << 0 << 1.00 << 1.00 << 1.50;
        e.toppingChoice = 0x21;
        QTest::newRow("extra beyond the list") << e << 0 << 1.00 << 1.00 << 1.20;
        OptionPrice::Inputs z = e;
        z.priceDecimals = 0;
        z.toppingChoice = 0x02;
        // Without decimals the unit is one whole, so the 40 is added as 40.0 to the 3.0.
        QTest::newRow("no decimals") << z << 0 << 3.0 << 3.0 << 43.0;
    }
    void checkPrezzo()
    {
        QFETCH(OptionPrice::Inputs, in);
        QFETCH(int, index);
        QFETCH(double, value);
        QFETCH(double, price);
        QFETCH(double, extra);
        const OptionPrice::Result r = OptionPrice::checkPrezzo(in, index, value);
        // Both sides go through the text form with two decimals, so tiny floating-point
        // differences do not fail a row.
        QCOMPARE(OptionPrice::text(r.price, 2), OptionPrice::text(price, 2));
        QCOMPARE(OptionPrice::text(r.extraPrice, 2), OptionPrice::text(extra, 2));
    }

    void priceText()
    {
        QCOMPARE(OptionPrice::text(0.9, 2), QStringLiteral("0.90"));
        QCOMPARE(OptionPrice::text(1.5, 0), QStringLiteral("2"));
        QCOMPARE(OptionPrice::text(1.5, 2), QStringLiteral("1.50"));
    }

    // ---- the credit watch of the payment-choice popup -------------------------------------
    void creditCheck_data()
    {
        // The request is 20 plus the held value, so 1 gives 21 and 2 gives 22. It is sent when the
        // credit covers the price and something is held.
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("request");   // 0: the popup goes on waiting
        QTest::newRow("credit equals the price") << 1.20 << 1.20 << 2 << 1 << 21;
        QTest::newRow("one unit short") << 1.19 << 1.20 << 2 << 1 << 0;
        QTest::newRow("more than the price") << 5.00 << 1.20 << 2 << 1 << 21;
        QTest::newRow("held code") << 1.20 << 1.20 << 2 << 2 << 22;
        QTest::newRow("nothing held") << 1.20 << 1.20 << 2 << 0 << 0;
        // A price of zero is covered by a credit of zero, so a free drink does not wait for money.
        QTest::newRow("no credit, free drink") << 0.0 << 0.0 << 2 << 1 << 21;
        QTest::newRow("no credit") << 0.0 << 0.05 << 2 << 1 << 0;
        // Amounts that are not exact in floating point still compare as the board's units.
        QTest::newRow("0.29 covers 0.29") << 0.29 << 0.29 << 2 << 1 << 21;
        QTest::newRow("0.57 covers 0.57") << 0.57 << 0.57 << 2 << 2 << 22;
        QTest::newRow("1.005 with three decimals") << 1.005 << 1.005 << 3 << 1 << 21;
        QTest::newRow("whole units") << 2.0 << 3.0 << 0 << 1 << 0;
    }
    // While the popup waits, the request must be 0 as well as the send flag false, so both fields
    // are compared.
    void creditCheck()
    {
        QFETCH(double, credit);
        QFETCH(double, price);
        QFETCH(int, decimals);
        QFETCH(int, held);
        QFETCH(int, request);
        const CreditCheck::Decision d = CreditCheck::check(credit, price, decimals, held);
        QCOMPARE(d.send, request != 0);
        QCOMPARE(d.request, request);
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated meta-object code has
// to be included here, after the class.
VM_TEST_MAIN(TestOptionRules)
#include "tst_optionrules.moc"
