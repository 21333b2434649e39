// The parameter write's decisions, reply by reply, without a line: packet sizes from the
// opening answer, the answers that end the write, and the probe's repeats.
#include "prmwritedialogue.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// A GPP reply frame as the link reports it: length, payload, two checksum bytes (not
// checked here).
QString frame(const QByteArray &payload)
{
    QByteArray f;
    // The length goes low byte first: a payload of 28 bytes starts the frame with 1c 00.
    f.append(char(payload.size() & 0xFF));
    f.append(char(payload.size() >> 8));
    f += payload;
    f += "\x00\x00";
    return QString::fromLatin1(f.toHex());
}

// Builds the answer to the opening request: the status in byte 1, the capacity in bytes 26 and 27,
// and zeros elsewhere. The defaults give an accepted answer of full length.
QString opening(int capacity, int status = 0, int payloadSize = 28)
{
    QByteArray p(28, '\0');
    p[0] = 0x20;
    p[1] = char(status);
    p[26] = char(capacity & 0xFF);
    // Low byte first again, so a capacity of 128 is stored as 80 00.
    p[27] = char(capacity >> 8);
    // Cut only after all fields are set, so a payloadSize of 27 loses the high byte of the
    // capacity.
    return frame(p.left(payloadSize));
}

QString ack(int status = 0)
{
    return frame(QByteArray("\x20", 1) + char(status) + QByteArray(2, '\0'));
}
} // namespace

// Drives PrmWriteDialogue by hand: start() takes the data, then each reply or link word goes
// through onReport(), whose returned Step holds the action and the next request. The replies have
// to come in the order of the protocol: probe, opening, then one acknowledgement per packet. The
// link step belongs to the caller and is passed by reference, as the dialogue moves it on.
class TestPrmWriteDialogue : public QObject
{
    Q_OBJECT

private slots:
    // The rows follow one rule: leave off the last four bytes, then take every second byte from
    // the first. "ABCDEFGHIJ" becomes "ABCDEF" and then "ACE"; four bytes or fewer leave nothing.
    void dataOf_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("ten bytes") << QByteArray("ABCDEFGHIJ") << QByteArray("ACE");
        QTest::newRow("four bytes") << QByteArray("ABCD") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("odd size") << QByteArray("ABCDEFG") << QByteArray("AC");
    }
    void dataOf()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, data);
        QCOMPARE(PrmWriteDialogue::dataOf(file), data);
    }

    // A packet carries 8 bytes less than the capacity: 128 gives 120 and 9 gives 1. At 8 nothing
    // is left for data, so the write fails, as it does with a non-zero status or a short answer.
    void openingDecides_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("packetSize");
        QTest::newRow("capacity 128") << opening(128) << int(PrmWriteDialogue::Action::Send) << 120;
        QTest::newRow("capacity 9") << opening(9) << int(PrmWriteDialogue::Action::Send) << 1;
        QTest::newRow("capacity 8") << opening(8) << int(PrmWriteDialogue::Action::Failed) << 0;
        QTest::newRow("capacity 0") << opening(0) << int(PrmWriteDialogue::Action::Failed) << 0;
        QTest::newRow("29 bytes") << opening(128, 0, 27) << int(PrmWriteDialogue::Action::Failed) << 0;
        QTest::newRow("refused") << opening(128, 1) << int(PrmWriteDialogue::Action::Failed) << 0;
        QTest::newRow("lower case") << opening(128).toLower() << int(PrmWriteDialogue::Action::Send) << 120;
    }
    void openingDecides()
    {
        QFETCH(QString, reply);
        QFETCH(int, action);
        QFETCH(int, packetSize);
        PrmWriteDialogue d;
        d.start(QByteArray(250, 'x'));
        int linkStep = PrmWriteDialogue::kProbeStep;
        // The reply to the probe is answered with the opening request, and the same call moves
        // linkStep to the data step.
        QCOMPARE(d.onReport(frame("\x08" "ID"), linkStep).request, QStringLiteral("20020000"));
        QCOMPARE(linkStep, PrmWriteDialogue::kDataStep);
        const PrmWriteDialogue::Step step = d.onReport(reply, linkStep);
        QCOMPARE(int(step.action), action);
        // The packet size has a meaning only when the write goes on, so the 0 in the failing rows
        // is not compared.
        if (step.action == PrmWriteDialogue::Action::Send) {
            QCOMPARE(d.packetSize(), packetSize);
            // The third byte counts the requests: 00 was the opening, and 01 is the first data
            // packet.
            QVERIFY(step.request.startsWith(QLatin1String("20020100")));
        }
    }

    void packetsAndEnd()
    {
        PrmWriteDialogue d;
        QByteArray data;
        // Each byte holds its own index, and 250 values fit a byte without repeating, so a
        // packet's content shows where it was cut from.
        for (int i = 0; i < 250; ++i)
            data.append(char(i));
        d.start(data);
        int linkStep = PrmWriteDialogue::kProbeStep;
        d.onReport(frame("\x08"), linkStep);
        PrmWriteDialogue::Step s = d.onReport(opening(128), linkStep);
        // 250 bytes in packets of 120 make 120, 120 and 10.
        QCOMPARE(d.packets(), 3);
        // Eight hex digits of header, then two digits for each of the 120 data bytes.
        QCOMPARE(s.request.size(), 8 + 240);
        s = d.onReport(ack(), linkStep);
        QVERIFY(s.request.startsWith(QLatin1String("20020200")));
        // The second packet starts at byte 120, which is 0x78, followed by 0x79.
        QCOMPARE(s.request.mid(8, 4), QStringLiteral("7879"));
        s = d.onReport(ack(), linkStep);
        // The last packet carries just the ten bytes that remain, without padding.
        QCOMPARE(s.request, QStringLiteral("20020300") + QString::fromLatin1(data.mid(240).toHex().toUpper()));
        QCOMPARE(int(d.onReport(ack(), linkStep).action), int(PrmWriteDialogue::Action::Finished));
        QVERIFY(!d.isActive());
        // An acknowledgement that arrives after the end must not start anything again.
        QCOMPARE(int(d.onReport(ack(), linkStep).action), int(PrmWriteDialogue::Action::Ignore));
    }

    // The same word means different things by phase: NEW after the probe leads to another request,
    // but in the data phase it ends the write. ERR ends it in both, and an unknown word changes
    // nothing.
    void linkWords_data()
    {
        QTest::addColumn<int>("linkStep");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("action");
        QTest::newRow("NEW in data phase") << 3 << QStringLiteral("NEW") << int(PrmWriteDialogue::Action::Failed);
        QTest::newRow("ERR in data phase") << 3 << QStringLiteral("ERR") << int(PrmWriteDialogue::Action::Failed);
        QTest::newRow("NEW after probe") << 1 << QStringLiteral("NEW") << int(PrmWriteDialogue::Action::Send);
        QTest::newRow("ERR after probe") << 1 << QStringLiteral("ERR") << int(PrmWriteDialogue::Action::Failed);
        QTest::newRow("other word") << 3 << QStringLiteral("RESET COM") << int(PrmWriteDialogue::Action::Ignore);
    }
    void linkWords()
    {
        QFETCH(int, linkStep);
        QFETCH(QString, word);
        QFETCH(int, action);
        PrmWriteDialogue d;
        d.start("abc");
        // No reply has come before this, so the phase is taken from the linkStep passed in.
        QCOMPARE(int(d.onReport(word, linkStep).action), action);
    }

    // The dialogue counts the repeats itself: the first two NEW words each send the probe 08
    // again, and the third gives up.
    void probeRepeatedTwiceThenFails()
    {
        PrmWriteDialogue d;
        d.start("abc");
        int linkStep = PrmWriteDialogue::kProbeStep;
        QCOMPARE(d.onReport(QStringLiteral("NEW"), linkStep).request, QStringLiteral("08"));
        QCOMPARE(d.onReport(QStringLiteral("NEW"), linkStep).request, QStringLiteral("08"));
        QCOMPARE(int(d.onReport(QStringLiteral("NEW"), linkStep).action), int(PrmWriteDialogue::Action::Failed));
    }
};

VM_TEST_MAIN(TestPrmWriteDialogue)
#include "tst_prmwritedialogue.moc"
