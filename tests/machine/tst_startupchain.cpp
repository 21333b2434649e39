// The start-up data chain into BoardData, against the answers of the simulated board: the
// request each answer leads to, the fields it fills, and a torn answer that writes nothing.
#include "boarddata.h"
#include "configstate.h"
#include "replyframes.h"
#include "simmachine.h"
#include "startupchain.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// The answer of the simulated board to a request payload given in hex, as the link hands it on.
QString ask(SimMachine &m, const QString &requestHex)
{
    QByteArray reply;
    if (!m.answer(QByteArray::fromHex(requestHex.toLatin1()), reply))
        return QString();
    return replyFrom(reply);
}

// BoardData with its lists, freed at the end of the test function.
struct Board : BoardData
{
    Board() { reset(); }
    ~Board() { release(); }
    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;
};

// The fields the start-up chain writes, compared list by list.
bool sameData(const BoardData &a, const BoardData &b)
{
    bool same = true;
    BoardData::forEachList(a, b, [&same](const auto *x, const auto *y) { same = same && *x == *y; });
    return same && a.availReceived == b.availReceived && a.pricesReceived == b.pricesReceived && a.mug1 == b.mug1
           && a.mug2 == b.mug2 && a.mug1Sel == b.mug1Sel && a.mug2Sel == b.mug2Sel && a.optionA0 == b.optionA0
           && a.optionA1 == b.optionA1 && a.optionA2 == b.optionA2 && a.optionA3 == b.optionA3
           && a.optionB0 == b.optionB0 && a.optionB1 == b.optionB1 && a.optionB2 == b.optionB2
           && a.multiToppingFw == b.multiToppingFw;
}

void copyData(const BoardData &from, BoardData &to)
{
    BoardData::forEachList(to, from, [](auto *x, const auto *y) { *x = *y; });
    to.availReceived = from.availReceived;
    to.pricesReceived = from.pricesReceived;
    to.mug1 = from.mug1;
    to.mug2 = from.mug2;
    to.mug1Sel = from.mug1Sel;
    to.mug2Sel = from.mug2Sel;
    to.optionA0 = from.optionA0;
    to.optionA1 = from.optionA1;
    to.optionA2 = from.optionA2;
    to.optionA3 = from.optionA3;
    to.optionB0 = from.optionB0;
    to.optionB1 = from.optionB1;
    to.optionB2 = from.optionB2;
    to.multiToppingFw = from.multiToppingFw;
}
} // namespace

class TestStartupChain : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_config.reset();
        *m_config.directPageSelections = {3, 4, 50, 200};
    }
    void cleanupTestCase() { m_config.release(); }

    void chain_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("payload");   // the request on the wire
        QTest::addColumn<int>("next");
        QTest::newRow("1 availability") << 1 << "0A01" << 5;
        QTest::newRow("5 prices") << 5 << "0A05" << 2;
        QTest::newRow("2 lists and mugs") << 2 << "0A02" << 6;
        QTest::newRow("6 values") << 6 << "0A06" << 16;
        QTest::newRow("16 values") << 16 << "0A10" << 9;
        QTest::newRow("9 options") << 9 << "0A09" << 7;
        QTest::newRow("7 sugar masks") << 7 << "0A07" << 8;
        QTest::newRow("8 records") << 8 << "0A08" << 14;
        QTest::newRow("14 topping masks") << 14 << "0A0E" << 31;
        QTest::newRow("31 multi-topping records") << 31 << "0A1501" << 12;
        QTest::newRow("12 values") << 12 << "0A0C" << 13;
        QTest::newRow("13 values") << 13 << "0A0D" << 15;
        QTest::newRow("15 bit lists, then the end of the chain") << 15 << "0A0F" << 11;
    }
    // A whole answer is read and names the next request; the same answer cut in half (a text
    // that is no frame) writes nothing: 1, 5 and 14 are asked again, the others are left to the
    // caller's failure count.
    void chain()
    {
        QFETCH(int, request);
        QFETCH(QString, payload);
        QFETCH(int, next);
        SimMachine m;
        const QString reply = ask(m, payload);
        QVERIFY(!reply.isEmpty());

        Board board;
        Board before;
        const StartupChain::Step torn = StartupChain::apply(request, reply.left(reply.size() / 2), board, m_config);
        const bool repeated = request == 1 || request == 5 || request == 14;
        QCOMPARE(torn.read, repeated);
        if (repeated)
            QCOMPARE(torn.next, request);
        QVERIFY(sameData(board, before));

        const StartupChain::Step step = StartupChain::apply(request, reply, board, m_config);
        QVERIFY(step.read);
        QCOMPARE(step.next, next);
    }

    void notAChainAnswer()
    {
        SimMachine m;
        Board board;
        Board before;
        for (int request : {0, 4, 11, 23, 52}) {
            const StartupChain::Step step = StartupChain::apply(request, ask(m, "0A01"), board, m_config);
            QVERIFY(!step.read);
            QVERIFY(sameData(board, before));
        }
    }

    // The availability (padded to 100 drinks with 1) gives the keys of the direct-selection
    // page to disable: here the first, whose drink 3 is not 1; drink 4 is 1, drink 50 a
    // padded entry, 200 lies beyond the list.
    void availability()
    {
        SimMachine m;
        m.setAvailability(3, 2);
        m.setAvailability(4, 1);
        Board board;
        QVERIFY(StartupChain::apply(1, ask(m, "0A01"), board, m_config).read);
        QVERIFY(board.availReceived);
        QVERIFY(!board.pricesReceived);
        QCOMPARE(board.drinkAvail->size(), 100);
        QCOMPARE(board.drinkAvail->at(2), 2);
        QCOMPARE(*board.directDisabled, QList<int>{0});
    }

    void pricesAndOptions()
    {
        SimMachine m;
        m.prices = {150, 275};
        m.optionsByte0 = 0x02;   // bit 0 clear: option A0 on
        Board board;
        QVERIFY(StartupChain::apply(5, ask(m, "0A05"), board, m_config).read);
        QVERIFY(board.pricesReceived);
        QCOMPARE(board.prices->mid(0, 3), (QList<double>{150, 275, 0}));
        QVERIFY(StartupChain::apply(9, ask(m, "0A09"), board, m_config).read);
        QVERIFY(board.optionA0);
        QVERIFY(board.optionA1);
        QVERIFY(!board.optionA2);
    }

    // A board whose firmware has no multi-topping records keeps the lists it had.
    void oldFirmwareKeepsTheRecords()
    {
        SimMachine m;
        Board board;
        QVERIFY(StartupChain::apply(31, ask(m, "0A1501"), board, m_config).read);
        QVERIFY(board.multiToppingFw);
        Board before;
        copyData(board, before);
        m.oldFirmware = true;
        const StartupChain::Step step = StartupChain::apply(31, ask(m, "0A1501"), board, m_config);
        QVERIFY(step.read);
        QCOMPARE(step.next, 12);
        QVERIFY(!board.multiToppingFw);
        before.multiToppingFw = false;
        QVERIFY(sameData(board, before));
    }

private:
    ConfigState m_config;
};

VM_TEST_MAIN(TestStartupChain)
#include "tst_startupchain.moc"
