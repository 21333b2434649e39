// The floor rate of a transfer over a sliding window: what a window must bring, when a
// transfer is first judged, and that a burst long ago does not cover a slow stretch now.
#include "testenvironment.h"
#include "transferfloor.h"

#include <QtTest>

namespace {
// "t:bytes" points of a transfer that began at 0, in order.
QList<QPair<qint64, qint64>> points(const QString &text)
{
    QList<QPair<qint64, qint64>> out;
    for (const QString &p : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append({p.section(QLatin1Char(':'), 0, 0).toLongLong(), p.section(QLatin1Char(':'), 1, 1).toLongLong()});
    return out;
}
} // namespace

class TestTransferFloor : public QObject
{
    Q_OBJECT

private slots:
    void judgesTheLastWindow_data()
    {
        // A floor of 1000 bytes/s over 10 s: every window must bring 10,000 bytes.
        QTest::addColumn<QString>("delivered"); // "ms:bytes so far" as the caller notes them
        QTest::addColumn<int>("brokenAt");      // index of the first point that breaks the floor; -1: none
        QTest::newRow("nothing, before a window has passed") << "0:0 9999:0" << -1;
        QTest::newRow("nothing for a window") << "0:0 9999:0 10000:0" << 2;
        QTest::newRow("exactly the floor") << "0:0 5000:5000 10000:10000 15000:15000 20000:20000" << -1;
        QTest::newRow("a byte short of it") << "0:0 10000:9999" << 1;
        QTest::newRow("one burst, then a trickle")
            << "0:0 1000:1000000 10000:1000001 11000:1000002 12000:1000003" << 3;
        QTest::newRow("in lumps, each window holding enough")
            << "0:0 4000:10000 9000:10000 12000:20000 14000:20000 21000:30000 22000:30000" << -1;
        QTest::newRow("a slow stretch after a good start")
            << "0:0 5000:50000 10000:60000 19999:60000 20000:60000" << 4;
    }
    void judgesTheLastWindow()
    {
        QFETCH(QString, delivered);
        QFETCH(int, brokenAt);
        TransferFloor floor(1000, 10000);
        QCOMPARE(floor.windowBytes(), qint64(10000));
        floor.start(0);
        int broken = -1;
        const auto list = points(delivered);
        for (int i = 0; i < list.size() && broken < 0; ++i) {
            if (!floor.keeps(list.at(i).first, list.at(i).second))
                broken = i;
        }
        QCOMPARE(broken, brokenAt);
    }

    // The product's floor over its minute, and settings that would overflow a plain product.
    void windowBytes_data()
    {
        QTest::addColumn<qint64>("floor");
        QTest::addColumn<qint64>("windowMs");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("8 KiB/s for a minute") << qint64(8192) << qint64(60000) << qint64(491520);
        QTest::newRow("a fraction of a second") << qint64(8192) << qint64(1500) << qint64(12288);
        QTest::newRow("1 TiB/s for an hour") << (qint64(1) << 40) << qint64(3600000) << (qint64(1) << 40) * 3600;
    }
    void windowBytes()
    {
        QFETCH(qint64, floor);
        QFETCH(qint64, windowMs);
        QFETCH(qint64, bytes);
        QCOMPARE(TransferFloor(floor, windowMs).windowBytes(), bytes);
    }
};

VM_TEST_MAIN(TestTransferFloor)
#include "tst_transferfloor.moc"
