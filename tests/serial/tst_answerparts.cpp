// A long board answer that reaches the front end's link in parts. While an answer is on the
// line the link does not watch it (the system would wake it at every byte); it watches again
// once the rest has had its line time. That time runs from the part that brought the length
// field: a later part does not start the whole wait again, or a long answer (the start-up
// chain's list of 140 values) costs several times its line time.
#include "boardframecodec.h"
#include "boardsim.h"
#include "serialzelvo.h"
#include "testenvironment.h"

#include <QDeadlineTimer>
#include <QtTest>

namespace {
constexpr int kWait = 5000;

QTimer *lineTimer(SerialZelvo &link)
{
    QTimer *timer = link.findChild<QTimer *>(QStringLiteral("lineTimer"), Qt::FindDirectChildrenOnly);
    if (!timer)
        qFatal("the link has no line timer");
    return timer;
}

// A status-like answer of `payloadSize` bytes, framed.
QByteArray longAnswer(int payloadSize)
{
    QByteArray payload(payloadSize, '\0');
    for (int i = 0; i < payloadSize; ++i)
        payload[i] = char(i * 7);
    return BoardFrameCodec::frameGPP(payload);
}
} // namespace

class TestAnswerParts : public QObject
{
    Q_OBJECT
private slots:
    // Parts of one answer (the first with the length field); the later parts come after the
    // rest's line time is over, as a long answer read in pieces does.
    void laterPartsWaitNoLonger_data()
    {
        QTest::addColumn<int>("payload");
        QTest::addColumn<QList<int>>("parts");   // sizes of all parts but the last
        QTest::newRow("140 values in five parts") << 282 << QList<int>{20, 64, 64, 64};
        QTest::newRow("three parts") << 120 << QList<int>{10, 50};
        QTest::newRow("length field alone, then parts") << 200 << QList<int>{2, 100};
    }
    void laterPartsWaitNoLonger()
    {
        QFETCH(int, payload);
        QFETCH(QList<int>, parts);
        BoardSim board;
        SerialZelvo link;
        link.setTpProt(3);
        link.setReplyTimeout(10 * kWait);   // no resend while the parts come
        QStringList words;
        connect(&link, &SerialZelvo::sendData, this, [&words](const QString &w) { words << w; });
        QVERIFY(board.start());
        QVERIFY(link.openSerialeAt(board.portPath(), 3));
        board.setSilent(true);
        link.sendPkt(QStringLiteral("0A10"), 0);
        QVERIFY(QTest::qWaitFor([&board] { return board.requests().size() == 1; }, kWait));
        QTimer *timer = lineTimer(link);

        const QByteArray frame = longAnswer(payload);
        int at = 0;
        QDeadlineTimer restDue;
        for (int i = 0; i < parts.size(); ++i) {
            link.receiveBytes(frame.mid(at, parts.at(i)));
            at += parts.at(i);
            if (i == 0) {
                // The rest is on the line: not watched for its line time.
                QVERIFY(timer->isActive());
                restDue = QDeadlineTimer(timer->remainingTime());
                QVERIFY(timer->interval() > 0);
            } else {
                // Its time is over: the part is taken and the line watched at once.
                QVERIFY2(!timer->isActive(),
                         qPrintable(QStringLiteral("waits %1 ms more after part %2").arg(timer->remainingTime()).arg(i + 1)));
            }
            QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kWait);
            QVERIFY(restDue.hasExpired());
        }
        QVERIFY(words.isEmpty());
        link.receiveBytes(frame.mid(at));
        QCOMPARE(words, QStringList{QString::fromLatin1(frame.toHex())});
    }

    // A part that comes before the rest's time is over waits only for what is left of it.
    void earlyPartWaitsForWhatIsLeft()
    {
        BoardSim board;
        SerialZelvo link;
        link.setTpProt(3);
        link.setReplyTimeout(10 * kWait);
        QVERIFY(board.start());
        QVERIFY(link.openSerialeAt(board.portPath(), 3));
        board.setSilent(true);
        link.sendPkt(QStringLiteral("0A10"), 0);
        QVERIFY(QTest::qWaitFor([&board] { return board.requests().size() == 1; }, kWait));
        QTimer *timer = lineTimer(link);
        const QByteArray frame = longAnswer(282);
        link.receiveBytes(frame.left(20));
        QVERIFY(timer->isActive());
        const QDeadlineTimer restDue(timer->remainingTime());
        link.receiveBytes(frame.mid(20, 64));
        QVERIFY(timer->isActive());
        // Whole milliseconds on both sides: one of rounding is allowed.
        QVERIFY2(timer->remainingTime() <= restDue.remainingTime() + 1,
                 qPrintable(QStringLiteral("%1 ms left, the rest was due in %2 ms").arg(timer->remainingTime())
                                .arg(restDue.remainingTime())));
    }
};

VM_TEST_MAIN(TestAnswerParts)
#include "tst_answerparts.moc"
