// The executed-orders file at the size the order-file limit allows (30,000 lines), written
// newest first, the worst order for a sort that moves lines one place at a time: the time to
// parse and sort it, and to settle the order in hand and sort again (what refreshEseguito
// does on the GUI thread after every order). Figures only, no time is asserted.
#include "orderbook.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QtTest>

class BenchOrderBook : public QObject
{
    Q_OBJECT

    // 15,000 download orders one minute apart, newest first: 30,000 executed lines.
    static QStringList orderFile()
    {
        QStringList file{QStringLiteral("[DOWNLOAD]")};
        const QDateTime first(QDate(2025, 1, 1), QTime(0, 0));
        for (int i = 14999; i >= 0; --i)
            file << QStringLiteral("clip%1.mp4=%2(1D)").arg(i).arg(first.addSecs(60 * i).toString("dd/MM/yyyy hh:mm"));
        return file;
    }

private slots:
    void sortAndRefresh()
    {
        const QStringList file = orderFile();
        QElapsedTimer t;
        t.start();
        QStringList lines = OrderBook::parse(file);
        const qint64 parseMs = t.restart();
        OrderBook::sortLines(lines);
        const qint64 sortMs = t.restart();
        QCOMPARE(lines.size(), 30000);
        QVERIFY(lines.first().startsWith("[DOWNLOAD]clip0.mp4="));
        QVERIFY(lines.at(1).startsWith("[COPY]clip0.mp4="));

        // The first order failed twice: it moves to its next day with its partner, and the
        // file is sorted again.
        const OrderBook::Settled settled =
            OrderBook::settle(lines, 0, 2, false, QDateTime(QDate(2025, 1, 20), QTime(12, 0)));
        lines = settled.lines;
        OrderBook::sortLines(lines);
        const qint64 refreshMs = t.elapsed();
        QVERIFY(lines.last().startsWith("[COPY]clip0.mp4="));

        qInfo().noquote() << QStringLiteral("30000 lines, newest first: parse %1 ms, sort %2 ms, settle and sort again %3 ms")
                                 .arg(parseMs)
                                 .arg(sortMs)
                                 .arg(refreshMs);
        QTest::setBenchmarkResult(sortMs + refreshMs, QTest::WalltimeMilliseconds);
    }
};

VM_TEST_MAIN(BenchOrderBook)
#include "bench_orderbook.moc"
