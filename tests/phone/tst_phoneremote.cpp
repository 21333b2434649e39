// The phone's remote control: messages in, window actions and replies out.
#include "phonelinkframe.h"
#include "phoneremote.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// The window as the protocol sees it: code entry and option bits held here, every action
// recorded as a line.
class FakeWindow : public PhoneRemoteWindow
{
public:
    // The protocol's memory of the code lives here: setCode writes it and codeEntry returns it for
    // the next message. Without that, a second digit could not build on the first.
    CodeEntry entry;
    QStringList actions;
    // Holds payloads as hex text, before any length or sum is put around them.
    QStringList replies;      // payloads, prefixed "LE " when sent over Low Energy
    int queued = 0;

    CodeEntry codeEntry() const override { return entry; }
    void setCode(const QString &code, int step) override
    {
        entry.snackCode = code;
        entry.snackStep = step;
        actions << QStringLiteral("code %1 %2").arg(code).arg(step);
    }
    // Records the code as it stands at this moment, so the action list also shows whether the code
    // was set before the request was queued.
    void queueCodeRequest() override
    {
        ++queued;
        actions << QStringLiteral("queue 22 %1").arg(entry.snackCode);
    }
    void movePointer(const QPoint &p) override { actions << QStringLiteral("move %1 %2").arg(p.x()).arg(p.y()); }
    void pointerBack(const QPoint &p) override { actions << QStringLiteral("back %1 %2").arg(p.x()).arg(p.y()); }
    void tap(const QPoint &p) override { actions << QStringLiteral("tap %1 %2").arg(p.x()).arg(p.y()); }
    void sendReply(const QString &payload, bool lowEnergy) override
    {
        replies << (lowEnergy ? QStringLiteral("LE ") : QString()) + payload;
    }
};

// The hex text of a whole frame carrying a remote-control message.
QString message(int sub, int key = 0, int x = 0, int y = 0, int marker = 0x50, int command = 1)
{
    QByteArray p;
    p.append(char(marker)).append(char(command)).append(char(sub)).append(char(key));
    p.append(char(x & 0xFF)).append(char(x >> 8)).append(char(y & 0xFF)).append(char(y >> 8));
    return QString::fromLatin1(PhoneLinkFrame::frame(QString::fromLatin1(p.toHex())).toHex());
}

// Sub-command 0 carries a key code. The coordinates stay zero, so a tap sent this way cannot get
// its position from the message.
QString keyMessage(int key) { return message(0, key); }

// Builds the 22-byte state reply independently of PhoneRemote::stateReply: 50 00, the keypad kind,
// the code padded with spaces to three characters, then sixteen spaces. A3 with kind 3 begins 50
// 00 03 41 33 20.
QString expectedReply(int kind, const QByteArray &code)
{
    // The explicit size keeps the zero byte; without it the array would end after 0x50.
    QByteArray p("\x50\x00", 2);
    p.append(char(kind));
    p.append(code.leftJustified(3, ' ', false));
    p.append(QByteArray(16, ' '));
    return QString::fromLatin1(p.toHex()).toUpper();
}

enum Options { Neither, B1Only, B2Only, Both };
}

// Every test makes its own PhoneLinkState, FakeWindow and PhoneRemote, in that order because the
// remote is built on the other two. The state carries what must survive between messages, such as
// the pointer position and the last key, so sending several messages to one remote tests that
// memory.
class TestPhoneRemote : public QObject
{
    Q_OBJECT
private slots:
    void move()
    {
        PhoneLinkState state;
        FakeWindow w;
        PhoneRemote remote(state, w);
        const QString frame = message(1, 0, 300, 1200);
        // Checks the helper itself: 300 is 2C 01 and 1200 = 0x04B0 is B0 04, so a wrong byte order
        // would show here and not as a puzzling pointer position.
        QVERIFY(frame.contains(QStringLiteral("2c01b004")));
        remote.showMessage(frame);
        QCOMPARE(w.actions, QStringList{QStringLiteral("move 300 1200")});
        QCOMPARE(state.xC, 300);
        QCOMPARE(state.yC, 1200);
        // Kind 1, since both option bits are off in a new entry.
        QCOMPARE(w.replies, QStringList{expectedReply(1, "")});
    }

    void tapPressesAtThePointer()
    {
        PhoneLinkState state;
        FakeWindow w;
        PhoneRemote remote(state, w);
        remote.connected(false);
        // Right after connecting the tap goes where the phone last moved to (0, 0 at start).
        remote.showMessage(keyMessage(1));
        // Sub-command 2 moves the pointer just as 1 does, and the new position is what the next
        // tap uses.
        remote.showMessage(message(2, 0, 40, 70));
        remote.showMessage(keyMessage(1));
        // Sub-command 3 is sent with zero coordinates, yet the pointer comes back at 40, 70: the
        // position is the remembered one.
        remote.showMessage(message(3));
        QCOMPARE(w.actions, (QStringList{QStringLiteral("tap 0 0"), QStringLiteral("move 40 70"),
                                         QStringLiteral("tap 40 70"), QStringLiteral("back 40 70")}));
        QVERIFY(state.remoteTouch);
        QCOMPARE(state.lastRemoteKey, 0);  // the tap is never remembered
        QCOMPARE(w.replies.size(), 4);
    }

    // Each row: option bits, the key codes the phone sends, the code and step left, how
    // often request 22 was queued.
    void keypad_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("queued");
        // Codes 37 to 46 stand for the digits 0 to 9, so 41 is 4; 47 is A and 48 is B. With only
        // B1 set the letter A is supplied by the first digit, which therefore leaves step 2. The
        // options are cast to int because QtTest requires a value to have its column's exact type.
        QTest::newRow("41 twice counts once") << int(B1Only) << QList<int>{41, 41} << "A4" << 2 << 0;
        // Key 0 clears the remembered key, so the second 41 counts as a new press. It completes
        // the code at step 3 and queues the request.
        QTest::newRow("41, 0, 41 counts twice") << int(B1Only) << QList<int>{41, 0, 41} << "A44" << 3 << 1;
        // Key 1 is the tap, which is not remembered, so 41 is still the last key and its repeat is
        // dropped.
        QTest::newRow("a tap between does not separate") << int(B1Only) << QList<int>{41, 1, 41} << "A4" << 2 << 0;
        QTest::newRow("B1 only: A37") << int(B1Only) << QList<int>{40, 44} << "A37" << 3 << 1;
        // The code is already full at A37, so 37 adds no digit, but with a single option set it
        // queues the request again. With both options set, a further digit queues nothing, as the
        // fourth-digit row shows.
        QTest::newRow("B1 only: third digit queues again") << int(B1Only) << QList<int>{40, 44, 37} << "A37" << 3 << 2;
        QTest::newRow("B1 only: letter then digits") << int(B1Only) << QList<int>{47, 37, 42} << "A05" << 3 << 1;
        QTest::newRow("B1 only: letter B ignored") << int(B1Only) << QList<int>{48} << "" << 0 << 0;
        QTest::newRow("B2 only: B implied") << int(B2Only) << QList<int>{38, 39} << "B12" << 3 << 1;
        QTest::newRow("both: B05") << int(Both) << QList<int>{48, 37, 42} << "B05" << 3 << 1;
        // With both options set no letter can be implied, so digits wait until A or B has been
        // chosen.
        QTest::newRow("both: digits before a letter ignored") << int(Both) << QList<int>{37, 42} << "" << 0 << 0;
        QTest::newRow("both: a fourth digit changes nothing") << int(Both) << QList<int>{47, 37, 42, 43} << "A05" << 3 << 1;
        QTest::newRow("both: a second letter ignored") << int(Both) << QList<int>{47, 48} << "A" << 1 << 0;
        QTest::newRow("neither: nothing") << int(Neither) << QList<int>{47, 37, 42, 43} << "" << 0 << 0;
        // 36 and 49 lie just outside the keypad's range of 37 to 48. The final 40 shows that the
        // entry still works afterwards.
        QTest::newRow("out-of-range codes change nothing") << int(B1Only) << QList<int>{2, 36, 49, 255, 40} << "A3" << 2 << 0;
        // Had 99 been remembered, the second 40 would count and give A33 at step 3.
        QTest::newRow("out-of-range code does not separate repeats") << int(B1Only) << QList<int>{40, 99, 40} << "A3" << 2 << 0;
    }
    void keypad()
    {
        QFETCH(int, options);
        QFETCH(QList<int>, keys);
        QFETCH(QString, code);
        QFETCH(int, step);
        QFETCH(int, queued);
        PhoneLinkState state;
        FakeWindow w;
        w.entry.optionB1 = options == B1Only || options == Both;
        w.entry.optionB2 = options == B2Only || options == Both;
        PhoneRemote remote(state, w);
        for (int k : keys)
            remote.showMessage(keyMessage(k));
        QCOMPARE(w.entry.snackCode, code);
        QCOMPARE(w.entry.snackStep, step);
        QCOMPARE(w.queued, queued);
        QCOMPARE(w.replies.size(), keys.size());  // every message is answered
        // Either option alone gives the same kind, 3; the code's first letter is what tells A from
        // B.
        const int kind = options == Neither ? 1 : options == Both ? 2 : 3;
        // The last reply carries the code as it is after the last key, so the answer is built once
        // the key has been handled.
        QCOMPARE(w.replies.last(), expectedReply(kind, code.toLatin1()));
    }

    void outOfRangeKeyChangesNothing()
    {
        PhoneLinkState state;
        // Starting from a remembered 40 shows that key 200 neither replaces nor clears it;
        // starting from 0 would hide a clearing.
        state.lastRemoteKey = 40;
        FakeWindow w;
        w.entry.optionB1 = true;
        w.entry.snackCode = QStringLiteral("A");
        w.entry.snackStep = 1;
        PhoneRemote remote(state, w);
        remote.showMessage(keyMessage(200));
        QCOMPARE(state.lastRemoteKey, 40);
        QVERIFY(w.actions.isEmpty());
        QCOMPARE(w.replies, QStringList{expectedReply(3, "A")});
    }

    void stateReply_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("b1");
        QTest::addColumn<bool>("b2");
        QTest::addColumn<QString>("bytes3to5");
        QTest::newRow("empty code") << "" << false << false << "202020";
        QTest::newRow("A3") << "A3" << true << false << "413320";
        QTest::newRow("B05") << "B05" << true << true << "423035";
    }
    void stateReply()
    {
        QFETCH(QString, code);
        QFETCH(bool, b1);
        QFETCH(bool, b2);
        QFETCH(QString, bytes3to5);
        const QString reply = PhoneRemote::stateReply(code, b1, b2);
        // The reply is hex text, two characters for each byte: 3 leading bytes, 3 of code and 16
        // spaces make 22, so 44 characters. Byte n starts at character 2n, which puts the code at
        // 6 and the spaces at 12.
        QCOMPARE(reply.size(), 2 * 22);
        QCOMPARE(reply.mid(0, 4), QStringLiteral("5000"));
        QCOMPARE(reply.mid(6, 6), bytes3to5);
        QCOMPARE(reply.mid(12), QString(QStringLiteral("20")).repeated(16));
    }

    void keypadKind_data()
    {
        QTest::addColumn<bool>("b1");
        QTest::addColumn<bool>("b2");
        QTest::addColumn<int>("kind");
        QTest::newRow("neither") << false << false << 1;
        QTest::newRow("both") << true << true << 2;
        QTest::newRow("B1") << true << false << 3;
        QTest::newRow("B2") << false << true << 3;
    }
    void keypadKind()
    {
        QFETCH(bool, b1);
        QFETCH(bool, b2);
        QFETCH(int, kind);
        QCOMPARE(PhoneRemote::keypadKind(b1, b2), kind);
    }

    // Each row: connected or not, over which transport, the message, the replies.
    void answers_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("lowEnergy");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("replies");
        // A six-byte payload makes a well-formed frame of 10 bytes, two short of a remote-control
        // message. It gets the short reply 50FE, and only while a phone is connected.
        const QString tenBytes = QString::fromLatin1(PhoneLinkFrame::frame(QStringLiteral("500100000000")).toHex());
        QTest::newRow("10 bytes, connected: short reply") << true << false << tenBytes << QStringList{"50FE"};
        QTest::newRow("10 bytes over LE") << true << true << tenBytes << QStringList{"LE 50FE"};
        QTest::newRow("10 bytes, no phone: nothing") << false << false << tenBytes << QStringList{};
        // This text is not hex at all, yet a connected phone is still answered with the short
        // reply.
        QTest::newRow("silence report") << true << false << "ERR BT" << QStringList{"50FE"};
        // The message is a move to 1, 1, so acting on it despite the wrong marker would leave an
        // entry in the action list.
        QTest::newRow("marker 0x51: nothing") << true << false << message(1, 0, 1, 1, 0x51) << QStringList{};
        QTest::newRow("command 2: nothing") << true << false << message(1, 0, 1, 1, 0x50, 2) << QStringList{};
        // A sub-command that is not known changes nothing but still gets the state; only a wrong
        // marker or command goes unanswered.
        QTest::newRow("unknown sub-command: state reply") << true << false << message(9) << QStringList{expectedReply(1, "")};
        QTest::newRow("state reply over LE") << true << true << message(9) << QStringList{"LE " + expectedReply(1, "")};
    }
    void answers()
    {
        QFETCH(bool, connected);
        QFETCH(bool, lowEnergy);
        QFETCH(QString, frame);
        QFETCH(QStringList, replies);
        PhoneLinkState state;
        FakeWindow w;
        PhoneRemote remote(state, w);
        // The flag given here decides the transport of later replies, which the fake shows as the
        // LE prefix.
        if (connected)
            remote.connected(lowEnergy);
        remote.showMessage(frame);
        QCOMPARE(w.replies, replies);
        QVERIFY(w.actions.isEmpty());
    }

    // A departure counts only if a phone is connected and the transport it leaves is the current
    // one; otherwise the result is Ignore. That keeps a late disconnect on one transport from
    // ending the session on the other.
    void departures_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("currentLowEnergy");
        QTest::addColumn<bool>("leavingLowEnergy");
        QTest::addColumn<int>("leave");
        using L = PhoneRemote::Leave;
        // The two transports end differently: an RFCOMM phone leaving also asks for advertising, a
        // Low Energy phone leaving gives a plain End.
        QTest::newRow("RFCOMM phone leaves") << true << false << false << int(L::EndAndAdvertise);
        QTest::newRow("LE phone leaves") << true << true << true << int(L::End);
        QTest::newRow("RFCOMM leaves while LE is current") << true << true << false << int(L::Ignore);
        QTest::newRow("LE leaves while RFCOMM is current") << true << false << true << int(L::Ignore);
        QTest::newRow("RFCOMM leaves, none connected") << false << false << false << int(L::Ignore);
    }
    void departures()
    {
        QFETCH(bool, connected);
        QFETCH(bool, currentLowEnergy);
        QFETCH(bool, leavingLowEnergy);
        QFETCH(int, leave);
        PhoneLinkState state;
        FakeWindow w;
        PhoneRemote remote(state, w);
        if (connected)
            remote.connected(currentLowEnergy);
        QCOMPARE(int(remote.leaves(leavingLowEnergy)), leave);
    }
};

VM_TEST_MAIN(TestPhoneRemote)
#include "tst_phoneremote.moc"
