// The end of a sale: when the drink's end timer closes it, and the one delivery report of a
// sale paid by QR code.
#include "saleend.h"

#include <QtTest>

// Checks the decisions that close a sale, from plain values and without a board or payment server.
// One table covers when the end timer may treat a drink as finished; the other gives the same QR
// sale to the drink report and the snack report and compares whether each is sent and with which
// result.
class TestSaleEnd : public QObject
{
    Q_OBJECT
private slots:
    void drinkEnded_data()
    {
        QTest::addColumn<int>("byte10");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<bool>("ended");
        // A drink has ended only when both hold: byte 10 is back to 0 and the sale is still marked
        // as dispensing. The other two rows break one condition each.
        QTest::newRow("board idle, drink marked") << 0 << true << true;
        QTest::newRow("board still on drink 5") << 5 << true << false;
        QTest::newRow("drink cleared elsewhere") << 0 << false << false;
    }
    void drinkEnded()
    {
        QFETCH(int, byte10);
        QFETCH(bool, dispensing);
        QTEST(SaleEnd::drinkEnded(byte10, dispensing), "ended");
    }

    void reports_data()
    {
        QTest::addColumn<bool>("qr");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("drinkSends");
        QTest::addColumn<int>("drinkResult");
        QTest::addColumn<int>("snackResult");
        // A result of 0 is reported as 100, while a result already set, such as 402 in the next
        // row, passes through unchanged.
        QTest::newRow("delivered") << true << "A1" << "" << 0 << 0 << true << 100 << 100;
        QTest::newRow("failure kept") << true << "A1" << "" << 402 << 0 << true << 402 << 402;
        // The flags reach only snackReport: with 0x2000 set, 401 becomes 400 for a snack, while
        // the drink report keeps 401.
        QTest::newRow("credit returned on a snack") << true << "A1" << "" << 401 << 0x2000 << true << 401 << 400;
        QTest::newRow("cash sale") << true << "" << "" << 0 << 0 << false << 0 << 0;
        QTest::newRow("QR payment off") << false << "A1" << "" << 0 << 0 << false << 0 << 0;
        // An order equal to the one last reported is not sent again, and the result falls back to
        // 0 even though 401 came in. A different order, as in the next row, is sent.
        QTest::newRow("order already reported") << true << "A1" << "A1" << 401 << 0 << false << 0 << 0;
        QTest::newRow("new order after a report") << true << "B2" << "A1" << 0 << 0 << true << 100 << 100;
    }
    void reports()
    {
        QFETCH(bool, qr);
        QFETCH(QString, order);
        QFETCH(QString, reported);
        QFETCH(int, result);
        QFETCH(int, flags);
        QFETCH(bool, drinkSends);
        QFETCH(int, drinkResult);
        QFETCH(int, snackResult);
        const auto drink = SaleEnd::drinkReport(qr, order, reported, result);
        QCOMPARE(drink.send, drinkSends);
        QCOMPARE(drink.result, drinkResult);
        const auto snack = SaleEnd::snackReport(qr, order, reported, result, flags);
        // Compared with the drink's column on purpose: both reports share the condition for
        // sending and differ only in the result.
        QCOMPARE(snack.send, drinkSends);
        QCOMPARE(snack.result, snackResult);
    }
};

QTEST_APPLESS_MAIN(TestSaleEnd)
#include "tst_saleend.moc"
