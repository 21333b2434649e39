#include "boardidentity.h"
#include "optionprice.h"
#include "replyframes.h"
#include "simmachine.h"
#include "startupanswers.h"
#include "statusanswer.h"
#include "testenvironment.h"
#include "toppinglayout.h"
#include "useranswers.h"

#include <QtTest>

namespace {
QByteArray req(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// The board's answer as the front end's link would hand it on.
QString ask(SimMachine &m, const char *hex)
{
    QByteArray reply;
    if (!m.answer(req(hex), reply))
        return QString();
    return replyFrom(reply);
}

// One status poll; false when the answer does not decode (the caller QVERIFYs it).
bool poll(SimMachine &m, StatusAnswer &s)
{
    return StatusAnswer::decode(ask(m, "0A000000"), s);
}
} // namespace

class TestSimMachine : public QObject
{
    Q_OBJECT
private slots:
    void identityAndSlaves()
    {
        SimMachine m;
        m.identity = {123, 0, 1, 5, 12};
        BoardIdentity id;
        QVERIFY(BoardIdentity::fromIdentityAnswer(ask(m, "08"), id));
        QCOMPARE(id.masterLine(), QStringLiteral("Master FW0123AB_005_012"));

        m.slaves = {{301, 0, 2, 1, 7}, {302, 1, 3, 2, 8}};
        SlaveBoardsAnswer s;
        QVERIFY(SlaveBoardsAnswer::parse(ask(m, "07"), s));
        QCOMPARE(s.status, 0);
        QCOMPARE(s.slaves.size(), 2);
        QCOMPARE(s.slaves.at(1).slaveLine(2), QStringLiteral("Slave 2 FW0302BD_002_008"));
        QVERIFY(m.execute("slaves notready"));
        QVERIFY(SlaveBoardsAnswer::parse(ask(m, "07"), s));
        QCOMPARE(s.status, 1);
        QVERIFY(s.slaves.isEmpty());
    }

    void bluetoothName()
    {
        SimMachine m;
        BluetoothNameAnswer a;
        QVERIFY(BluetoothNameAnswer::parse(ask(m, "2005"), a));
        QCOMPARE(a.name, QStringLiteral("ZELVO-SIM"));
        QVERIFY(a.nameSafe);
        QVERIFY(m.execute("btname \"bad;name\""));
        QVERIFY(BluetoothNameAnswer::parse(ask(m, "2005"), a));
        QVERIFY(!a.nameSafe);
        QVERIFY(m.execute("btname none"));
        QVERIFY(BluetoothNameAnswer::parse(ask(m, "2005"), a));
        QCOMPARE(a.status, 1);
    }

    // Every answer of the start-up chain is read whole by the front end's readers.
    void startupChainAnswersRead()
    {
        SimMachine m;
        QList<int> li, la, lb, lc, ld;
        QList<double> da, db;
        QVERIFY(StartupAnswers::availability(ask(m, "0A01"), li));
        QVERIFY(!StartupAnswers::tooShortForCount(ask(m, "0A01"), 1));
        QCOMPARE(li.size(), 100);
        QVERIFY(StartupAnswers::prices(ask(m, "0A05"), da));
        QCOMPARE(da.at(2), 60.0);   // CAFFÈ MACCHIATO
        StartupAnswers::Answer2 a2;
        QVERIFY(StartupAnswers::answer2(ask(m, "0A02"), a2));
        QCOMPARE(a2.listA, m.list2A);
        QVERIFY(a2.mug1 && a2.mug2);
        QVERIFY(StartupAnswers::answer6(ask(m, "0A06"), da, db));
        QVERIFY(StartupAnswers::answer16(ask(m, "0A10"), da));
        QCOMPARE(da.at(139), 150.0);   // the seventh tray
        StartupAnswers::Options o;
        QVERIFY(StartupAnswers::answer9(ask(m, "0A09"), o));
        QVERIFY(!o.optionA1);   // no sugar bar unless a script asks for it
        QString error;
        QVERIFY2(m.loadScript(QStringLiteral("sugarbar on"), &error), qPrintable(error));
        QVERIFY(StartupAnswers::answer9(ask(m, "0A09"), o));
        QVERIFY(o.optionA1);
        QVERIFY(!o.optionA0);   // the bar starts at level 0
        QVERIFY(StartupAnswers::byteList(ask(m, "0A07"), li));
        QCOMPARE(li, m.sugarMasks);
        QVERIFY(StartupAnswers::answer8(ask(m, "0A08"), la, lb));
        QCOMPARE(la, m.list8A);
        QCOMPARE(lb, m.list8B);
        QVERIFY(StartupAnswers::byteList(ask(m, "0A0E"), li));
        QVERIFY(!StartupAnswers::tooShortForCount(ask(m, "0A0E"), 14));
        QCOMPARE(li, m.toppingMasks);
        StartupAnswers::Answer31 a31;
        QVERIFY(StartupAnswers::answer31(ask(m, "0A1501"), a31));
        QVERIFY(!a31.oldFirmware);
        QCOMPARE(a31.listA.size(), 4);
        QVERIFY(StartupAnswers::answer12(ask(m, "0A0C"), da, db));
        QCOMPARE(db.size(), m.prices.size());   // one entry per priced drink
        QVERIFY(StartupAnswers::wordList(ask(m, "0A0D"), da));
        QVERIFY(StartupAnswers::answer15(ask(m, "0A0F"), la, lb, lc, ld));
        QVERIFY(!ask(m, "0A0B").isEmpty());
        m.oldFirmware = true;
        QVERIFY(StartupAnswers::answer31(ask(m, "0A1501"), a31));
        QVERIFY(a31.oldFirmware);
    }

    void unknownRequestsGetNoAnswer_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unknown group") << req("55");
        QTest::newRow("unknown data code") << req("0A7F");
        // The main window polls with two parameters and the technician forms without any; a
        // poll with one is neither.
        QTest::newRow("status with one parameter") << req("0A0000");
        QTest::newRow("0x11 without drink") << req("0A11");
        QTest::newRow("20 other") << req("2006");
    }
    void unknownRequestsGetNoAnswer()
    {
        QFETCH(QByteArray, request);
        SimMachine m;
        QByteArray reply;
        QVERIFY(!m.answer(request, reply));
    }

    // The technician forms poll with the bare request and get the main window's status answer.
    void barePollIsAnswered()
    {
        SimMachine m;
        QByteArray bare, full;
        QVERIFY(m.answer(req("0A00"), bare));
        QVERIFY(m.answer(req("0A000000"), full));
        QCOMPARE(bare, full);
    }

    // In its maintenance menu the board answers 0A09 with the mask of the enabled functions and
    // acknowledges a function; outside it 0A09 keeps its start-up answer.
    void maintenanceMenu()
    {
        SimMachine m;
        QVERIFY(m.execute(QStringLiteral("functions 1,9,48-49,120")));
        const QByteArray options = m.answerOrEmpty(req("0A09"));
        m.mode = 1;
        const QByteArray mask = m.answerOrEmpty(req("0A09"));
        QVERIFY(mask != options);
        QCOMPARE(mask.toHex().toUpper(), QByteArray("0A00110001010000008000010000000000000080"));
        QVERIFY(!m.answerOrEmpty(req("0B000F")).isEmpty());
        QCOMPARE(m.maintenance.received, QList<int>{15});
        QCOMPARE(m.displayLine2, QStringLiteral("FUNCTION 15"));
        QString error;
        QVERIFY(!m.execute(QStringLiteral("functions 0-3"), &error));
        QVERIFY(!m.execute(QStringLiteral("functions 5-121"), &error));
        QVERIFY(m.execute(QStringLiteral("functions none")));
        QCOMPARE(m.answerOrEmpty(req("0A09")).toHex().toUpper(), QByteArray("0A001100") + QByteArray(32, '0'));
    }

    // "credit 2.50, then select drink 12, then dispense in five steps".
    void scriptedSale()
    {
        SimMachine m;
        QString error;
        QVERIFY2(m.loadScript("credit 2.50\nsteps 5\nwait 2\nselect 12\nwaitidle\ndisplay \"THANK YOU\" \"\"\n", &error),
                 qPrintable(error));
        QCOMPARE(m.creditUnits, 250);
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QCOMPARE(s.credit(), 2.5);
        QCOMPARE(s.drink, 0);
        QVERIFY(poll(m, s)); // the second poll ends the wait and selects
        QCOMPARE(m.phase(), SimMachine::Phase::Dispensing);
        QList<int> progress;
        for (int i = 0; i < 5; ++i) {
            QVERIFY(poll(m, s));
            QCOMPARE(s.drink, 12);
            QVERIFY(s.flags & StatusAnswer::FlagDispensing);
            QVERIFY(!(s.flags & StatusAnswer::FlagHotReady));
            progress << s.progress;
        }
        QCOMPARE(progress, (QList<int>{4, 3, 2, 1, 0})); // steps left: the panel's cup fills as it falls
        QCOMPARE(s.credit(), 2.5 - 0.9); // drink 12 uses price slot 12: 0.90
        QVERIFY(poll(m, s));
        QVERIFY(s.flags & StatusAnswer::FlagHotReady);
        QVERIFY(poll(m, s));
        QCOMPARE(s.flags, 0);
        QCOMPARE(s.drink, 0);
        QCOMPARE(m.salesCompleted(), 1);
        QVERIFY(m.scriptDone());
        QString l1, l2;
        QList<int> lcd;
        QVERIFY(UserAnswers::displayLines(ask(m, "0A04"), lcd, l1, l2));
        QCOMPARE(l1, QStringLiteral("THANK YOU"));
        QCOMPARE(l2, QString());
    }

    void selectionRequestWithoutCredit()
    {
        SimMachine m;
        m.refusePolls = 2;
        QByteArray reply;
        QVERIFY(m.answer(req("0B010C030000010000000000000000"), reply));
        QCOMPARE(m.phase(), SimMachine::Phase::Idle);
        QCOMPARE(m.lastSelectionDrink(), 12);
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QCOMPARE(s.insufficientCredit, 90);
        QVERIFY(poll(m, s));
        QCOMPARE(s.insufficientCredit, 90);
        QVERIFY(poll(m, s));
        QCOMPARE(s.insufficientCredit, 0);
        m.setCredit(5.0);
        QVERIFY(m.answer(req("0B010C030000010000000000000000"), reply));
        QCOMPARE(m.phase(), SimMachine::Phase::Dispensing);
        QCOMPARE(m.dispensingDrink(), 12);
    }

    // The insufficient-credit word on the polls after request 21s for drink 12 (0.90) that the
    // credit does not pay: each step is r (the request), p (a poll, whose word is recorded),
    // h (0.50 of credit) or c (5.00). A refusal while the last one is still reported takes the
    // word down for one answer, so the panel sees a new refusal; credit that pays for the drink
    // and a sale end the refusal.
    void refusalWordOnThePolls_data()
    {
        QTest::addColumn<int>("refusePolls");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("words");
        QTest::newRow("one refusal") << 2 << "rppp" << QList<int>{90, 90, 0};
        QTest::newRow("again while reported") << 2 << "rprpppp" << QList<int>{90, 0, 90, 90, 0};
        QTest::newRow("again before the first answer") << 2 << "rrppp" << QList<int>{0, 90, 90};
        QTest::newRow("again once ended") << 1 << "rpprp" << QList<int>{90, 0, 90};
        QTest::newRow("credit short of the price") << 5 << "rphpp" << QList<int>{90, 90, 90};
        QTest::newRow("credit that pays ends it") << 5 << "rpcpp" << QList<int>{90, 0, 0};
        QTest::newRow("a sale ends it") << 5 << "rpcrp" << QList<int>{90, 0};
        QTest::newRow("no polls") << 0 << "rprp" << QList<int>{0, 0};
    }
    void refusalWordOnThePolls()
    {
        QFETCH(int, refusePolls);
        QFETCH(QString, steps);
        QFETCH(QList<int>, words);
        SimMachine m;
        m.refusePolls = refusePolls;
        QList<int> seen;
        for (const QChar step : steps) {
            QByteArray reply;
            StatusAnswer s;
            if (step == QLatin1Char('r')) {
                QVERIFY(m.answer(req("0B010C030000010000000000000000"), reply));
            } else if (step == QLatin1Char('h') || step == QLatin1Char('c')) {
                m.setCredit(step == QLatin1Char('h') ? 0.5 : 5.0);
            } else {
                QVERIFY(poll(m, s));
                seen << s.insufficientCredit;
            }
        }
        QCOMPARE(seen, words);
    }

    // The default menu: a drink's every option, topping and personalisation costs the drink plus
    // at most a few small steps (0.40 of options, 0.30 of personalisation), on the drink's
    // check as on the per-drink lists of a board without option prices; the final price of a
    // 0.50 espresso stays near 0.50 whatever the customer chooses.
    void defaultMenuFinalPrices_data()
    {
        QTest::addColumn<int>("drink");
        QTest::addColumn<int>("price");
        QTest::newRow("caffè corto") << 1 << 50;
        QTest::newRow("caffè doppio") << 4 << 80;
        QTest::newRow("cappuccino") << 7 << 80;
        QTest::newRow("cioccolata") << 13 << 90;
        QTest::newRow("tè al limone") << 19 << 60;
        QTest::newRow("acqua calda") << 24 << 30;
        QTest::newRow("caffè al caramello") << 30 << 90;
    }
    void defaultMenuFinalPrices()
    {
        QFETCH(int, drink);
        QFETCH(int, price);
        SimMachine m;
        QCOMPARE(m.priceOf(drink), price);
        QByteArray check = req("0A11");
        check.append(char(drink - 1));
        QByteArray reply;
        QVERIFY(m.answer(check, reply));
        UserAnswers::MultiTopping t;
        QVERIFY(UserAnswers::multiTopping(replyFrom(reply), t));
        OptionPrice::Inputs in;
        in.priceDecimals = 2;
        QVERIFY(StartupAnswers::answer12(ask(m, "0A0C"), in.toppingPrices, in.bothPrices));
        QVERIFY(StartupAnswers::wordList(ask(m, "0A0D"), in.syrupPrices));
        in.optionPrices = t.valuesC;
        in.personalPrices = t.valuesD;
        for (double v : t.valuesA)
            QVERIFY2(v >= price && v <= price + 30, qPrintable(QString::number(v)));
        const double base = price / 100.0;
        for (const bool fromCheck : {false, true}) {
            in.multiToppingData = fromCheck;
            in.personalData = fromCheck;
            for (int state = 10; state <= 24; ++state)
                for (int kind2 = 0; kind2 <= 1; ++kind2)
                    for (int level = 1; level <= 3; ++level)
                        for (int level2 = 1; level2 <= 3; ++level2) {
                            in.toppingState = state;
                            in.personalKind2 = kind2;
                            in.personalLevel = level;
                            in.personalLevel2 = level2;
                            const double extra = OptionPrice::checkPrezzo(in, drink - 1, base).price - base;
                            const QString why = QStringLiteral("state %1, levels %2 %3: %4 more")
                                                    .arg(state).arg(level).arg(level2).arg(extra);
                            QVERIFY2(extra > -0.001 && extra < 0.701, qPrintable(why));
                        }
        }
    }

    // The payment indicator of request 21: 01 is a sale paid by QR code, which needs no credit
    // and takes none; any other value is paid from the credit.
    void selectionRequestPaymentIndicator_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<double>("credit");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<double>("creditAfter");
        QTest::newRow("cash, no credit") << req("0B010C030000010000000000000000") << 0.0 << false << 0.0;
        QTest::newRow("cash, credit") << req("0B010C030000010000000000000000") << 5.0 << true << 4.1;
        QTest::newRow("paid by QR code, no credit") << req("0B010C030000010000000100000000") << 0.0 << true << 0.0;
        QTest::newRow("paid by QR code, credit kept") << req("0B010C030000010000000100000000") << 5.0 << true << 5.0;
        QTest::newRow("payment choice 02, no credit") << req("0B010C030000010000000200000000") << 0.0 << false << 0.0;
    }
    void selectionRequestPaymentIndicator()
    {
        QFETCH(QByteArray, request);
        QFETCH(double, credit);
        QFETCH(bool, dispensing);
        QFETCH(double, creditAfter);
        SimMachine m;
        m.setCredit(credit);
        QByteArray reply;
        QVERIFY(m.answer(request, reply));
        QCOMPARE(m.phase() == SimMachine::Phase::Dispensing, dispensing);
        QCOMPARE(qRound(m.credit() * 100), qRound(creditAfter * 100));
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QCOMPARE(s.insufficientCredit != 0, !dispensing);
    }

    // Every kind of sale takes its final price from the credit, as the panel showed it: the
    // drink with its options, personalisation and extras, a menu, a typed code, a snack key;
    // a sale the credit does not cover is refused and takes nothing.
    void saleChargesTheFinalPrice_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<double>("credit");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("sold");
        QTest::addColumn<double>("creditAfter");
        // request 21: drink, sugar, spare, topping state, cups, three personalisation bytes,
        // payment, extras, spare.
        QTest::newRow("plain drink 0.80") << "" << 5.0 << "0B0104000000000000000000000000" << true << 4.2;
        QTest::newRow("page 15 topping 2: 0.90 + 0.20")
            << "" << 5.0 << "0B0108040002000000000000000000" << true << 3.9;
        QTest::newRow("page 15 syrup key: 0.90 + 0.10")
            << "" << 5.0 << "0B0108000005000000000000000000" << true << 4.0;
        QTest::newRow("page 15 topping 2, scripted full price 1.70")
            << "optionprices 1.5 1.6 1.7 1.8 1.9 2" << 5.0 << "0B0108040002000000000000000000" << true << 3.3;
        QTest::newRow("page 15 topping 2, no full prices: the topping list")
            << "optionprices off" << 5.0 << "0B0108040002000000000000000000" << true << 3.9;
        QTest::newRow("syrup 1, topping 2, usual dose, second extra: 0.90 + 0.10 + 0.20 + 1.00")
            << "" << 5.0 << "0B010D000011000200000002000000" << true << 2.8;
        QTest::newRow("stronger dose on both rows: 0.50 + 0.20 + 0.10")
            << "" << 5.0 << "0B010100000A000303000000000000" << true << 4.2;
        QTest::newRow("menu 1: 1.50") << "" << 5.0 << "0B01C9000000000000000000000000" << true << 3.5;
        QTest::newRow("code A12: tray 1, 1.00") << "" << 5.0 << "0B0241313200" << true << 4.0;
        QTest::newRow("code B12: tray 1, 1.00") << "" << 5.0 << "0B0242313200" << true << 4.0;
        QTest::newRow("code A62: tray 6, 1.20") << "" << 5.0 << "0B0241363200" << true << 3.8;
        QTest::newRow("snack key 2 (spiral 11): 1.20") << "" << 5.0 << "0B02D3000000" << true << 3.8;
        QTest::newRow("code A12 paid by QR code") << "" << 0.0 << "0B0241313201" << true << 0.0;
        QTest::newRow("code A12 with 0.20") << "" << 0.2 << "0B0241313200" << false << 0.2;
        QTest::newRow("topping drink with the plain price only")
            << "" << 0.9 << "0B0108040002000000000000000000" << false << 0.9;
        QTest::newRow("menu with a drink's credit") << "" << 1.0 << "0B01C9000000000000000000000000" << false << 1.0;
    }
    void saleChargesTheFinalPrice()
    {
        QFETCH(QString, script);
        QFETCH(double, credit);
        QFETCH(QString, request);
        QFETCH(bool, sold);
        QFETCH(double, creditAfter);
        SimMachine m;
        QString error;
        QVERIFY2(script.isEmpty() || m.execute(script, &error), qPrintable(error));
        m.setCredit(credit);
        QByteArray reply;
        QVERIFY(m.answer(req(request.toLatin1().constData()), reply));
        QCOMPARE(m.phase() != SimMachine::Phase::Idle, sold);
        QCOMPARE(qRound(m.credit() * 100), qRound(creditAfter * 100));
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QCOMPARE(s.insufficientCredit != 0, !sold);
        QCOMPARE(m.displayPayload().contains("INVALID CODE"), false);
    }

    void unavailableDrinkRefused()
    {
        SimMachine m;
        m.freeVend = true;
        const int before = m.availCounter;
        QVERIFY(m.execute("avail 7 3"));
        QCOMPARE(m.availCounter, before + 1);
        QVERIFY(!m.selectDrink(7));
        QVERIFY(m.execute("avail 9 1"));
        QVERIFY(!m.selectDrink(9));
        QVERIFY(m.selectDrink(8));
    }

    // What a stocked machine reports by default, as the panel reads it: six menus and six snack
    // keys available, every syrup and topping there, every spiral enabled and free, each snack
    // key at the price of its spiral on the code keypad and each menu's drink on the menu.
    void stockedMachineOffersEverything()
    {
        SimMachine m;
        StartupAnswers::Answer2 a2;
        QVERIFY(StartupAnswers::answer2(ask(m, "0A02"), a2));
        QCOMPARE(a2.listA, (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(a2.listB, (QList<int>{0, 0, 0, 0, 0, 0}));
        StartupAnswers::Answer31 a31;
        QVERIFY(StartupAnswers::answer31(ask(m, "0A1501"), a31));
        for (int option = 0; option < ToppingLayout::Options; ++option)
            QVERIFY2(ToppingLayout::available(a31.listB, a31.listE, option), qPrintable(QString::number(option)));
        QList<int> menuDrinks, snackSpirals, a, b, c, d;
        QVERIFY(StartupAnswers::answer8(ask(m, "0A08"), menuDrinks, snackSpirals));
        QVERIFY(StartupAnswers::answer15(ask(m, "0A0F"), a, b, c, d));
        QList<double> menuPrices, snackPrices, spiralPrices, prices;
        QVERIFY(StartupAnswers::answer6(ask(m, "0A06"), menuPrices, snackPrices));
        QVERIFY(StartupAnswers::answer16(ask(m, "0A10"), spiralPrices));
        QVERIFY(StartupAnswers::prices(ask(m, "0A05"), prices));
        QCOMPARE(snackSpirals.size(), 6);
        for (int k = 0; k < 6; ++k) {
            const int spiral = snackSpirals.at(k);
            QVERIFY(ToppingLayout::snackAvailable(spiral, a, b, c, d));
            QCOMPARE(snackPrices.at(k), spiralPrices.at(spiral - 1));
            QVERIFY(menuDrinks.at(k) >= 1 && menuDrinks.at(k) <= 30);
            QVERIFY(prices.at(menuDrinks.at(k) - 1) > 0);
        }
        UserAnswers::MultiTopping t;
        QVERIFY(UserAnswers::multiTopping(ask(m, "0A1106"), t));
        for (int i = 0; i < t.valuesB.size(); ++i)
            QVERIFY(ToppingLayout::snackAvailable(t.list.at(i), a, b, c, d));
    }

    // A syrup or topping that runs out: answer 31 reports it and the availability counter
    // moves, so the panel reads the selection data again.
    void optionAvailabilityFromScript_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("missing");   // ToppingLayout options
        QTest::newRow("syrup 2") << "syrupavail 2 off" << QList<int>{ToppingLayout::Syrup2};
        QTest::newRow("syrup 1") << "syrupavail 1 off" << QList<int>{ToppingLayout::Syrup1};
        QTest::newRow("toppings 1 and 4") << "toppingavail 1 off\ntoppingavail 4 off"
                                          << QList<int>{ToppingLayout::Topping1, ToppingLayout::Topping4};
        QTest::newRow("topping 3 back") << "toppingavail 3 off\ntoppingavail 3 on" << QList<int>{};
    }
    void optionAvailabilityFromScript()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, missing);
        SimMachine m;
        const int before = m.availCounter;
        QVERIFY(m.loadScript(script));
        QCOMPARE(m.availCounter, before + script.count(QLatin1Char('\n')) + 1);
        StartupAnswers::Answer31 a31;
        QVERIFY(StartupAnswers::answer31(ask(m, "0A1501"), a31));
        for (int option = 0; option < ToppingLayout::Options; ++option)
            QCOMPARE(ToppingLayout::available(a31.listB, a31.listE, option), !missing.contains(option));
    }

    // Menu and snack-key codes as answer 2 carries them; a slot past the list makes the slots
    // between absent.
    void menuAndSnackCodesFromScript()
    {
        SimMachine m;
        const int before = m.availCounter;
        QVERIFY(m.loadScript("menuavail 3 4\nsnackavail 8 2\n"));
        QCOMPARE(m.availCounter, before + 2);
        StartupAnswers::Answer2 a2;
        QVERIFY(StartupAnswers::answer2(ask(m, "0A02"), a2));
        QCOMPARE(a2.listA, (QList<int>{0, 0, 4, 0, 0, 0}));
        QCOMPARE(a2.listB, (QList<int>{0, 0, 0, 0, 0, 0, 1, 2}));
    }

    // A drink past the thirty prices the board reports has no price, which the panel shows as
    // 0.00: the board sells it for nothing, as it says.
    void drinksPastThePriceList_data()
    {
        QTest::addColumn<int>("drink");
        QTest::addColumn<int>("price");
        QTest::newRow("first") << 1 << 50;
        QTest::newRow("last priced") << 30 << 90;
        QTest::newRow("first past the list") << 31 << 0;
        QTest::newRow("last drink") << 40 << 0;
    }
    void drinksPastThePriceList()
    {
        QFETCH(int, drink);
        QFETCH(int, price);
        SimMachine m;
        QList<double> shown;
        QVERIFY(StartupAnswers::prices(ask(m, "0A05"), shown));
        QCOMPARE(drink <= shown.size() ? shown.at(drink - 1) : 0.0, double(price));
        QCOMPARE(m.priceOf(drink), price);
        m.setCredit(1.0);
        QVERIFY(m.selectDrink(drink));
        QCOMPARE(m.creditUnits, 100 - price);
    }

    void codeSale()
    {
        SimMachine m;
        m.setCredit(5.0);
        m.dispenseSteps = 2;
        QByteArray reply;
        QVERIFY(m.answer(req("0B0241313200"), reply));
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QCOMPARE(s.drink, 79 + 12);
        QVERIFY(s.flags & StatusAnswer::FlagSpiral);
        QVERIFY(poll(m, s));
        QVERIFY(poll(m, s));
        QCOMPARE(s.flags, 0);
    }

    // Request 22 as the panel sends it: a spiral code starts the spiral, a direct spiral code
    // (first byte 200 + spiral) too; a code the spirals do not know is refused on the display.
    void codeRequest_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("drink");   // 0: refused

        QTest::newRow("A12") << "0B0241313200" << 79 + 12;
        QTest::newRow("B69") << "0B0242363900" << 79 + 69;
        QTest::newRow("direct spiral 3") << "0B02CB000000" << 79 + 3;
        QTest::newRow("unknown A70") << "0B0241373000" << 0;
        QTest::newRow("unknown C12") << "0B0243313200" << 0;
    }
    void codeRequest()
    {
        QFETCH(QString, request);
        QFETCH(int, drink);
        SimMachine m;
        m.setCredit(5.0);
        QByteArray reply;
        QVERIFY(m.answer(req(request.toLatin1().constData()), reply));
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QCOMPARE(s.drink, drink);
        QCOMPARE(bool(s.flags & StatusAnswer::FlagSpiral), drink != 0);
        QCOMPARE(m.codeRefusals(), drink ? 0 : 1);
        QCOMPARE(m.displayPayload().contains("INVALID CODE"), drink == 0);
    }

    void codeScript()
    {
        SimMachine m;
        m.setCredit(5.0);
        QVERIFY(m.execute("codes A01 B02"));
        QVERIFY(!m.selectCode("A12"));
        QVERIFY(m.selectCode("B02"));
    }

    void languageChange()
    {
        SimMachine m;
        m.languages = 5;
        int n = 0;
        QVERIFY(UserAnswers::languageCount(ask(m, "0B0303"), n));
        QCOMPARE(n, 5);
        {
            StatusAnswer s;
            QVERIFY(poll(m, s));
            QCOMPARE(s.language, 3);
        }
        QVERIFY(UserAnswers::languageCount(ask(m, "0B0305"), n)); // beyond the board's languages
        {
            StatusAnswer s;
            QVERIFY(poll(m, s));
            QCOMPARE(s.language, 3);
        }
    }

    void boardLogs()
    {
        SimMachine m;
        QVERIFY(m.loadScript("wash 04/03/23 09:00\nwash 05/03/23 14:07\nsanitise 01/02/24 23:59\n"));
        UserAnswers::BoardLogs logs;
        QVERIFY(UserAnswers::boardLogs(ask(m, "0B0D"), logs));
        QVERIFY(logs.ok);
        QCOMPARE(logs.washes, (QStringList{"05/03/23 14:07", "04/03/23 09:00"}));
        QCOMPARE(logs.sanitisations, (QStringList{"01/02/24 23:59"}));
    }

    void multiToppingAnswer()
    {
        SimMachine m;
        UserAnswers::MultiTopping t;
        QVERIFY(UserAnswers::multiTopping(ask(m, "0A110B"), t));
        QCOMPARE(t.valuesB, (QList<double>{80, 100}));
        QVERIFY(t.multiToppingData && t.multiToppingData2);
        // Drink 12 costs 0.90: its options and personalisation levels cost that plus a step,
        // never an unrelated price.
        QCOMPARE(m.priceOf(12), 90);
        QCOMPARE(t.valuesA, (QList<double>{100, 110, 110, 100, 120, 120}));
        QCOMPARE(t.valuesC, (QList<double>{100, 110, 110, 100, 120, 120}));
        QCOMPARE(t.valuesD, (QList<double>{90, 90, 110, 90, 90, 100}));
        m.multiToppingBlocks = false;
        QVERIFY(UserAnswers::multiTopping(ask(m, "0A110B"), t));
        QVERIFY(!t.dataBlockRead);
    }

    // A drink's check answered with the prices and flags a test sets, and the selection's
    // bytes kept for comparison.
    void optionAnswerFromScript()
    {
        SimMachine m;
        QVERIFY(m.loadScript("optionflags 45 0x1B\ntoppingflags 45 0x3F\nspiralprices 0.1 0.2 0.3 0.4 0.5 0.6\n"
                             "optionprices 1.5 1.6 1.7 1.8 1.9 2\npersonalprices off\nextras 0.2:3 0.3:72 0.4:143\n"));
        m.runScript();
        QCOMPARE(m.sugarMasks.size(), 45);
        QCOMPARE(m.sugarMasks.at(44), 0x1B);
        QCOMPARE(m.toppingMasks.at(44), 0x3F);
        QCOMPARE(m.toppingMasks.at(43), 0);   // grown to reach drink 45
        UserAnswers::MultiTopping t;
        QVERIFY(UserAnswers::multiTopping(ask(m, "0A112C"), t));
        QCOMPARE(t.valuesA, (QList<double>{10, 20, 30, 40, 50, 60}));
        QCOMPARE(t.valuesB, (QList<double>{20, 30, 40}));
        QCOMPARE(t.list, (QList<int>{3, 72, 143, 0, 0, 0}));
        QVERIFY(t.multiToppingData);
        QCOMPARE(t.valuesC, (QList<double>{150, 160, 170, 180, 190, 200}));
        QVERIFY(t.dataBlock2Read);
        QVERIFY(!t.multiToppingData2);
        QVERIFY(m.execute("extras 0.1:1 0.1:2 0.1:3 0.1:4 0.1:5 0.1:6"));
        QVERIFY(UserAnswers::multiTopping(ask(m, "0A112C"), t));
        QCOMPARE(t.valuesB.size(), 6);   // six extras leave no room for the end mark
        QVERIFY(m.execute("extras none"));
        QVERIFY(UserAnswers::multiTopping(ask(m, "0A112C"), t));
        QVERIFY(t.valuesB.isEmpty());

        QByteArray reply;
        QVERIFY(m.answer(req("0B012D04000F000200000105000000"), reply));
        QCOMPARE(m.selectionRequests(), (QList<QByteArray>{req("012D04000F000200000105000000")}));
    }

    void statusFieldsFromScript()
    {
        SimMachine m;
        QVERIFY(m.loadScript("mode 3\ncondition 12\nlanguage 2\nflags 0x0800\nstate 0x1B 0x20 150\nprice 1 0.70\n"));
        const int version = m.priceVersion;
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QCOMPARE(s.machineMode, 3);
        QCOMPARE(s.condition, 12);
        QCOMPARE(s.language, 2);
        QCOMPARE(s.flags, 0x0800);
        QCOMPARE(s.stateWord, 0x1B);
        QCOMPARE(s.stateFlags, 0x20);
        QCOMPARE(s.popupValue, 150);
        QCOMPARE(s.priceVersion, version);
        QCOMPARE(m.prices.first(), 70);
    }

    void scriptErrors_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "credit 1\nfly away" << "line 2: unknown command fly";
        QTest::newRow("bad credit") << "credit lots" << "line 1: credit needs an amount";
        QTest::newRow("negative credit") << "credit -1" << "line 1: credit needs an amount";
        QTest::newRow("select range") << "select 0" << "line 1: select needs a drink 1..79";
        QTest::newRow("quote") << "display \"A" << "line 1: unterminated quote";
        QTest::newRow("record") << "wash 5/3/23" << "line 1: wash needs dd/MM/yy hh:mm";
        QTest::newRow("flags range") << "flags 0x10000" << "line 1: flags needs 0..0xFFFF";
        QTest::newRow("option flags drink") << "optionflags 0 1" << "line 1: optionflags needs a drink 1..255 and flags 0..255";
        QTest::newRow("five prices") << "optionprices 1 2 3 4 5" << "line 1: optionprices needs six amounts or off";
        QTest::newRow("spiral off") << "spiralprices off" << "line 1: spiralprices needs six amounts";
        QTest::newRow("extra spiral") << "extras 0.2:300" << "line 1: extras needs none or one to six <money>:<spiral>";
        QTest::newRow("silent none") << "silent 0" << "line 1: silent needs 1..1000 requests";
        QTest::newRow("spirals") << "spirals shut" << "line 1: spirals needs open or mixed";
        QTest::newRow("sugar bar") << "sugarbar yes" << "line 1: sugarbar needs on or off";
        QTest::newRow("syrup 3") << "syrupavail 3 off" << "line 1: syrupavail needs a syrup 1..2 and on or off";
        QTest::newRow("topping state") << "toppingavail 1 0" << "line 1: toppingavail needs a topping 1..4 and on or off";
        QTest::newRow("menu slot 0") << "menuavail 0 1" << "line 1: menuavail needs a slot 1..255 and a value 0..255";
        QTest::newRow("wait with a value") << "credit 1\nwaitselection 2" << "line 2: waitselection takes nothing";
    }
    void scriptErrors()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        SimMachine m;
        QString error;
        QVERIFY(!m.loadScript(script, &error));
        QCOMPARE(error, message);
        QCOMPARE(m.creditUnits, 0); // nothing of a faulty script runs
        QVERIFY(m.scriptDone());
    }

    // Credit that comes once the panel has asked for a drink it could not pay: the script holds
    // at waitselection through any number of polls, and goes on at the poll after the request.
    void creditAfterARefusedSelection()
    {
        SimMachine m;
        m.refusePolls = 1;
        QVERIFY(m.loadScript("credit 0.20\nwaitselection\ncredit 2.00\n"));
        StatusAnswer s;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(poll(m, s));
            QCOMPARE(s.credit(), 0.2);
        }
        QVERIFY(!m.scriptDone());
        QByteArray reply;
        QVERIFY(m.answer(req("0B010C030000010000000000000000"), reply));   // drink 12: 0.90
        QCOMPARE(m.phase(), SimMachine::Phase::Idle);
        QVERIFY(poll(m, s));
        QCOMPARE(s.insufficientCredit, 70);
        QCOMPARE(m.creditUnits, 200);   // the answer carried the credit of before
        QVERIFY(m.scriptDone());
        QVERIFY(poll(m, s));
        QCOMPARE(s.credit(), 2.0);
        QVERIFY(m.answer(req("0B010C030000010000000000000000"), reply));
        QCOMPARE(m.phase(), SimMachine::Phase::Dispensing);
    }

    // A board that goes quiet while it dispenses: the requests of the silence get no answer
    // and change nothing, then the sale goes on where it was.
    void silentDuringDispensing()
    {
        SimMachine m;
        m.setCredit(2.0);
        m.dispenseSteps = 4;
        QVERIFY(m.loadScript("waitdispensing\nsilent 2\ndisplay \"BACK\" \"\"\n"));
        StatusAnswer s;
        QVERIFY(poll(m, s));
        QVERIFY(m.selectDrink(2));
        QVERIFY(poll(m, s));   // dispensing seen: the next two requests go unanswered
        QCOMPARE(m.silentLeft(), 2);
        QCOMPARE(s.progress, 3);
        const int polls = m.statusPolls();
        QByteArray reply;
        QVERIFY(!m.answer(req("0A000000"), reply));
        QVERIFY(!m.answer(req("08"), reply));
        QVERIFY(reply.isEmpty());
        QCOMPARE(m.statusPolls(), polls);
        QCOMPARE(m.requestLog().mid(m.requestLog().size() - 2), (QStringList{"0A000000", "08"}));
        QVERIFY(!m.scriptDone());
        QVERIFY(!ask(m, "08").isEmpty());   // speaking again
        QVERIFY(poll(m, s));
        QVERIFY(s.flags & StatusAnswer::FlagDispensing);
        QCOMPARE(s.drink, 2);
        QCOMPARE(s.progress, 2);   // the step after the one before the silence
        QVERIFY(m.scriptDone());
        QCOMPARE(m.displayLine1, QStringLiteral("BACK"));
    }

    // Answer 15 as the panel reads it: "open" enables every spiral and blocks none, "mixed"
    // leaves none both enabled and free.
    void spiralBits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("free");
        QTest::newRow("default") << "" << true;
        QTest::newRow("open") << "open" << true;
        QTest::newRow("mixed") << "mixed" << false;
        QTest::newRow("mixed, then open") << "mixed\nspirals open" << true;
    }
    void spiralBits()
    {
        QFETCH(QString, how);
        QFETCH(bool, free);
        SimMachine m;
        if (!how.isEmpty())
            QVERIFY(m.loadScript(QStringLiteral("spirals ") + how));
        QList<int> a, b, c, d;
        QVERIFY(StartupAnswers::answer15(ask(m, "0A0F"), a, b, c, d));
        QCOMPARE(a.size(), 96);
        for (int i = 0; i < 96; ++i) {
            QCOMPARE(a.at(i) != 0 && b.at(i) == 0, free);
            QCOMPARE(c.at(i) != 0 && d.at(i) == 0, free);
        }
    }

    void commentsAndBlankLines()
    {
        SimMachine m;
        QVERIFY(m.loadScript("# a sale\n\n  credit 1.00   # one euro\n"));
        QCOMPARE(m.creditUnits, 100);
    }

    void requestLogKeepsOrder()
    {
        SimMachine m;
        ask(m, "08");
        ask(m, "07");
        ask(m, "0A000100");
        QCOMPARE(m.requestLog(), (QStringList{"08", "07", "0A000100"}));
        QCOMPARE(m.statusPolls(), 1);
    }
};

VM_TEST_MAIN(TestSimMachine)
#include "tst_simmachine.moc"
