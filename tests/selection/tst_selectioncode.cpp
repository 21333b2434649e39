// The selection-code keypad, the direct spiral codes, the numbers of the linked products and
// the selection-code timer, as tables.
#include "selectioncode.h"

#include <QtTest>

using Key = SelectionCode::Key;
using Timer = SelectionCode::Timer;
// Lets Timer serve as a column type in addColumn and QFETCH. The macro has to stand at global
// scope and before the first use of the type as a column. Key needs none, as it is only compared
// inside typing().
Q_DECLARE_METATYPE(SelectionCode::Timer)

class TestSelectionCode : public QObject
{
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<bool>("groupA");
        QTest::addColumn<bool>("groupB");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("completedAt");   // key position that completed the code, -1 none

        // With group A alone the letter may be left out: the 1 brings the A with it, giving A1 at
        // step 2, and the 2 at position 1 completes A12 at step 3.
        QTest::newRow("A only: 1 2") << true << false << "12" << "A12" << 3 << 1;
        QTest::newRow("A only: A 1 2") << true << false << "A12" << "A12" << 3 << 2;
        // A leading 0 does not bring the A with it and is ignored, so in the next row 0 then 5
        // gives A5, still one character short. Once the A is typed, 0 counts as a digit and A05 is
        // complete.
        QTest::newRow("A only: 0 first") << true << false << "0" << "" << 0 << -1;
        QTest::newRow("A only: 0 then 5") << true << false << "05" << "A5" << 2 << -1;
        QTest::newRow("A only: A 0 5") << true << false << "A05" << "A05" << 3 << 2;
        // The refused B leaves the typing empty, the 1 then supplies the A, and the code completes
        // at position 2 as A12.
        QTest::newRow("A only: B refused") << true << false << "B12" << "A12" << 3 << 2;
        QTest::newRow("both: A 1 2") << true << true << "A12" << "A12" << 3 << 2;
        QTest::newRow("both: fourth digit ignored") << true << true << "A123" << "A12" << 3 << 2;
        QTest::newRow("both: digit before letter") << true << true << "1" << "" << 0 << -1;
        // With both groups on, a digit cannot tell which letter is meant, so 1 and 2 are dropped.
        // Typing starts at the B in position 2 and completes at position 4.
        QTest::newRow("both: digits then B") << true << true << "12B34" << "B34" << 3 << 4;
        QTest::newRow("both: second letter ignored") << true << true << "AB12" << "A12" << 3 << 3;
        QTest::newRow("B only: digit first") << false << true << "7" << "" << 0 << -1;
        QTest::newRow("B only: B 0 7") << false << true << "B07" << "B07" << 3 << 2;
        QTest::newRow("B only: A refused") << false << true << "A07" << "" << 0 << -1;
        QTest::newRow("none: nothing") << false << false << "AB12" << "" << 0 << -1;
        QTest::newRow("other characters") << true << true << "C<" << "" << 0 << -1;
    }
    void typing()
    {
        QFETCH(bool, groupA);
        QFETCH(bool, groupB);
        QFETCH(QString, keys);
        SelectionCode::Typing t;
        int completedAt = -1;
        for (int i = 0; i < keys.size(); ++i) {
            // A copy taken before the key, because type() changes t in place; it lets the loop
            // show that an ignored key leaves both code and step alone.
            const SelectionCode::Typing before = t;
            const Key k = SelectionCode::type(t, keys.at(i), {groupA, groupB});
            if (k == Key::Complete)
                completedAt = i;
            if (k == Key::Ignored) {
                QCOMPARE(t.code, before.code);
                QCOMPARE(t.step, before.step);
            }
            // A code is complete only with three characters, so request 22 can carry it.
            if (k == Key::Complete)
                QVERIFY(SelectionCode::sendable(t.code, false));
        }
        QTEST(t.code, "code");
        QTEST(t.step, "step");
        QTEST(completedAt, "completedAt");
    }

    void page31Keys()
    {
        QString typed;
        // The range holds fourteen actions but only twelve characters are expected: two actions
        // have no character, return a null QChar and are left out.
        for (int action = 12; action <= 25; ++action)
            if (const QChar c = SelectionCode::page31Key(action); !c.isNull())
                typed += c;
        QCOMPARE(typed, QStringLiteral("A12345B67890"));
    }

    void spiralCode_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("code");
        // The first byte is 200 + k in hex, followed by four zeros: 1 gives 201, which is C9, and
        // 6 gives 206, which is CE.
        QTest::newRow("1") << 1 << "C90000";
        QTest::newRow("3") << 3 << "CB0000";
        QTest::newRow("6") << 6 << "CE0000";
        // 0 is refused although 200 would still fit in a byte; 56 is refused because 200 + 56 =
        // 256 does not.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("past one byte") << 56 << "";
    }
    void spiralCode()
    {
        QFETCH(int, k);
        QTEST(SelectionCode::spiralCode(k), "code");
        QFETCH(QString, code);
        // An empty code means the number was refused, so only real codes must also pass as ready
        // ones.
        if (!code.isEmpty())
            QVERIFY(SelectionCode::sendable(code, true));
    }

    void linkedProduct_data()
    {
        QTest::addColumn<int>("sb");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("codeEntry");
        QTest::addColumn<int>("snackChoice");
        // The rows fit six products per key: key 2, product 3 gives (2 - 1) * 6 + 3 = 9. The code
        // entry is a base plus twice that number, here 340 + 18 = 358, and key 30, product 6 gives
        // 340 + 360 = 700.
        QTest::newRow("key 2, product 3") << 2 << 3 << 358 << 9;
        QTest::newRow("key 30, product 6") << 30 << 6 << 700 << 180;
        // The snack number starts again at 1 with key 31, on base 1320: key 99, product 6 gives 68
        // * 6 + 6 = 414 and 1320 + 828 = 2148. Key 120 starts a further count on base 3350.
        QTest::newRow("key 31, product 1") << 31 << 1 << 1322 << 1;
        QTest::newRow("key 99, product 6") << 99 << 6 << 2148 << 414;
        QTest::newRow("key 120, product 2") << 120 << 2 << 3354 << 2;
        // Product 7 lies past the six of a key and gives 0 for both numbers, instead of running
        // into the products of key 3.
        QTest::newRow("product 7") << 2 << 7 << 0 << 0;
    }
    void linkedProduct()
    {
        QFETCH(int, sb);
        QFETCH(int, k);
        const SelectionCode::Linked l = SelectionCode::linkedProduct(sb, k);
        QTEST(l.codeEntry, "codeEntry");
        QTEST(l.snackChoice, "snackChoice");
    }

    void sendable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("sendable");
        // A typed code needs three printable characters that each fit in one byte; the rows below
        // break the length, the control character and the byte limit in turn.
        QTest::newRow("typed A12") << "A12" << false << true;
        QTest::newRow("typed too short") << "A1" << false << false;
        QTest::newRow("typed empty") << "" << false << false;
        QTest::newRow("typed control character") << QStringLiteral("A\t2") << false << false;
        QTest::newRow("typed past one byte") << QStringLiteral("A1\u20ac") << false << false;
        QTest::newRow("ready spiral") << "CB0000" << true << true;
        QTest::newRow("ready odd") << "CB000" << true << false;
        // The same A12 that passes as a typed code fails as a ready one, so the flag selects the
        // rule and must match where the code came from.
        QTest::newRow("ready not hex") << "A12" << true << false;
    }
    void sendable()
    {
        QFETCH(QString, code);
        QFETCH(bool, ready);
        QTEST(SelectionCode::sendable(code, ready), "sendable");
    }

    void timer_data()
    {
        QTest::addColumn<bool>("qr");
        QTest::addColumn<int>("payState");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("byte10");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<bool>("dispensing2");
        QTest::addColumn<int>("codeEntry");
        QTest::addColumn<Timer>("result");

        QTest::newRow("idle: cleared") << false << 0 << 3 << 0 << false << false << 0 << Timer::Clear;
        // Keep needs both QR payment enabled and a payment state other than 0; the next two rows
        // take away one of them and get Clear.
        QTest::newRow("QR payment under way") << true << 2 << 3 << 0 << false << false << 0 << Timer::Keep;
        QTest::newRow("QR configured, no payment") << true << 0 << 3 << 0 << false << false << 0 << Timer::Clear;
        QTest::newRow("payment state without QR") << false << 2 << 3 << 0 << false << false << 0 << Timer::Clear;
        // The confirmation pages poll even with byte 10 at 0 and nothing dispensing, a state that
        // gives Clear on page 3.
        QTest::newRow("confirmation page 41") << false << 0 << 41 << 0 << false << false << 0 << Timer::Poll;
        QTest::newRow("confirmation page 42") << false << 0 << 42 << 0 << false << false << 0 << Timer::Poll;
        QTest::newRow("board busy") << false << 0 << 31 << 90 << true << false << 0 << Timer::Poll;
        // Byte 10 is still 90 as in the row above, yet the code is cleared: a busy board does not
        // by itself keep the timer polling.
        QTest::newRow("snack released") << false << 0 << 36 << 90 << true << true << 0 << Timer::Clear;
        QTest::newRow("byte 10 negative") << false << 0 << 3 << -1 << false << false << 0 << Timer::Poll;
        // A linked product's code entry other than 0 keeps the timer polling on an idle board; 358
        // is the value linkedProduct gives for key 2, product 3.
        QTest::newRow("linked product pending") << false << 0 << 31 << 0 << false << false << 358 << Timer::Poll;
    }
    void timer()
    {
        QFETCH(bool, qr);
        QFETCH(int, payState);
        QFETCH(int, page);
        QFETCH(int, byte10);
        QFETCH(bool, dispensing);
        QFETCH(bool, dispensing2);
        QFETCH(int, codeEntry);
        SelectionCode::TimerInputs in;
        in.qrPayEnabled = qr;
        in.payState = payState;
        in.currentPage = page;
        in.statusByte10 = byte10;
        in.dispensing = dispensing;
        in.dispensing2 = dispensing2;
        in.codeEntry = codeEntry;
        QTEST(SelectionCode::onTimer(in), "result");
    }
};

QTEST_APPLESS_MAIN(TestSelectionCode)
#include "tst_selectioncode.moc"
