// The order file's grammar, the order of the executed-orders file and the settling of the order
// in hand (removal, next date, partner rule), with "now" given.
#include "orderbook.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
}

class TestOrderBook : public QObject
{
    Q_OBJECT

private slots:
    void grammar_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("download gives its copy")
            << QStringList{"[DOWNLOAD]", "a.vzk=01/03/2025 10:00"}
            << QStringList{"[DOWNLOAD]a.vzk=01/03/2025 10:00", "[COPY]a.vzk=01/03/2025 10:00"};
        QTest::newRow("upload gives its save, delete and reset one line")
            << QStringList{"[upload]", "*.prm=01/03/2025 10:00", "[Delete]", "*.mp4=01/03/2025 10:00", "[RESET]",
                           "REBOOT=01/03/2025 10:00(1D)"}
            << QStringList{"[UPLOAD]*.prm=01/03/2025 10:00", "[SAVE]*.prm=01/03/2025 10:00",
                           "[DELETE]*.mp4=01/03/2025 10:00", "[RESET]REBOOT=01/03/2025 10:00(1D)"};
        QTest::newRow("comments, lines before a header, ignored sections")
            << QStringList{"x=01/01/2025 10:00", "[DELETE]", ";comment", "v.mp4=01/01/2025 10:00", "[SAVE]",
                           "s=01/01/2025 10:00", "[COPY]", "c=01/01/2025 10:00", "[DELETE] ", "blank=1"}
            << QStringList{"[DELETE]v.mp4=01/01/2025 10:00"};
        QTest::newRow("empty line and duplicates kept, CRLF")
            << QStringList{"[DOWNLOAD]\r", "\r", "a=1\r", "a=1"}
            << QStringList{"[DOWNLOAD]", "[COPY]", "[DOWNLOAD]a=1", "[COPY]a=1", "[DOWNLOAD]a=1", "[COPY]a=1"};
    }
    void grammar()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, expected);
        QCOMPARE(OrderBook::parse(file), expected);
    }

    void comparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("before");
        QTest::newRow("by date, not by text") << "[DELETE]x=31/01/2025 23:59" << "[DELETE]x=01/02/2025 10:00" << true;
        QTest::newRow("later") << "[DELETE]x=01/02/2025 10:00" << "[DELETE]x=31/01/2025 23:59" << false;
        QTest::newRow("download before copy") << "[DOWNLOAD]a=01/02/2025 10:00" << "[COPY]a=01/02/2025 10:00" << true;
        QTest::newRow("copy not before download") << "[COPY]a=01/02/2025 10:00" << "[DOWNLOAD]a=01/02/2025 10:00"
                                                  << false;
        QTest::newRow("upload before save") << "[UPLOAD]a=\"01/02/2025 10:00\"(1D)" << "[SAVE]a=01/02/2025 10:00" << true;
        QTest::newRow("unreadable date first") << "[DELETE]x=1/2/25" << "[DELETE]x=01/01/2000 00:00" << true;
        QTest::newRow("two unreadable dates unordered") << "[DELETE]x=bad" << "[DELETE]y=worse" << false;
        QTest::newRow("no bracket") << "x=01/01/2000 00:00" << "[DELETE]x=02/01/2000 00:00" << false;
        QTest::newRow("no equals") << "[DELETE]x" << "[DELETE]x=02/01/2000 00:00" << false;
    }
    void comparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, before);
        QCOMPARE(OrderBook::orderPair(a, b), before);
    }

    void sortKeepsPartnersTogether()
    {
        // Lines the comparison leaves unordered keep their file order (a line that cannot be
        // read stays where it was); at one minute every DOWNLOAD comes before every COPY.
        QStringList lines = OrderBook::parse({"[DOWNLOAD]", "b.bin=01/03/2025 10:00", "a.bin=01/03/2025 10:00",
                                              "[DELETE]", "v.mp4=01/03/2025 10:00", "old.mp4=01/01/2025 10:00",
                                              "[RESET]", "x"});
        OrderBook::sortLines(lines);
        QCOMPARE(lines, (QStringList{"[DELETE]old.mp4=01/01/2025 10:00", "[DOWNLOAD]b.bin=01/03/2025 10:00",
                                     "[DOWNLOAD]a.bin=01/03/2025 10:00", "[COPY]b.bin=01/03/2025 10:00",
                                     "[COPY]a.bin=01/03/2025 10:00", "[DELETE]v.mp4=01/03/2025 10:00", "[RESET]x"}));
        // A COPY written before its DOWNLOAD at the same minute moves behind it.
        QStringList swapped{"[COPY]a=01/03/2025 10:00", "[DOWNLOAD]a=01/03/2025 10:00"};
        OrderBook::sortLines(swapped);
        QCOMPARE(swapped, (QStringList{"[DOWNLOAD]a=01/03/2025 10:00", "[COPY]a=01/03/2025 10:00"}));
    }

    void settle_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("withAudit");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("logged");
        const QStringList pair{"[DOWNLOAD]a=10/03/2025 08:00(1D)", "[COPY]a=10/03/2025 08:00(1D)"};
        QTest::newRow("one-shot removed") << QStringList{"[DELETE]x=01/01/2025 10:00", "[RESET]y=02/01/2025 10:00"} << 0
                                          << 0 << false << "01/02/2025 00:00:00"
                                          << QStringList{"[RESET]y=02/01/2025 10:00"} << false;
        QTest::newRow("daily moves to the next day") << pair << 0 << 0 << false << "12/03/2025 09:30:00"
                                                     << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)", pair[1]}
                                                     << false;
        QTest::newRow("exactly at the date it stays")
            << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)"} << 0 << 0 << false << "13/03/2025 08:00:00"
            << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)"} << false;
        QTest::newRow("hours") << QStringList{"[RESET]r=01/01/2025 00:00(6h)"} << 0 << 0 << false
                               << "01/01/2025 13:00:00" << QStringList{"[RESET]r=\"01/01/2025 18:00(6h)"} << false;
        QTest::newRow("month end") << QStringList{"[DELETE]v=31/01/2025 10:00(1M)"} << 0 << 0 << false
                                   << "01/02/2025 00:00:00" << QStringList{"[DELETE]v=\"28/02/2025 10:00(1M)"} << false;
        QTest::newRow("month end, next move from the 28th")
            << QStringList{"[DELETE]v=\"28/02/2025 10:00(1M)"} << 0 << 0 << false << "01/03/2025 00:00:00"
            << QStringList{"[DELETE]v=\"28/03/2025 10:00(1M)"} << false;
        QTest::newRow("years, two-digit year") << QStringList{"[RESET]r=01/06/99 10:00(10Y)"} << 0 << 0 << false
                                               << "01/01/2025 00:00:00" << QStringList{"[RESET]r=\"01/06/2029 10:00(10Y)"}
                                               << false;
        QTest::newRow("quote after the repetition")
            << QStringList{"[DELETE]v=\"01/01/2025 10:00(1D)\""} << 0 << 0 << false << "01/01/2025 12:00:00"
            << QStringList{"[DELETE]v=\"02/01/2025 10:00(1D)\""} << false;
        QTest::newRow("unknown unit is unreadable, not due for ever")
            << QStringList{"[RESET]REBOOT=01/01/2025 10:00(1W)"} << 0 << 0 << false << "01/02/2025 00:00:00"
            << QStringList{} << true;
        QTest::newRow("zero count") << QStringList{"[DELETE]v=01/01/2025 10:00(0D)"} << 0 << 0 << false
                                    << "01/02/2025 00:00:00" << QStringList{} << true;
        QTest::newRow("negative count") << QStringList{"[DELETE]v=01/01/2025 10:00(-2D)"} << 0 << 0 << false
                                        << "01/02/2025 00:00:00" << QStringList{} << true;
        QTest::newRow("bad date removed") << QStringList{"[DELETE]v=32/01/2025 10:00(1D)"} << 0 << 0 << false
                                          << "01/02/2025 00:00:00" << QStringList{} << false;
        QTest::newRow("empty download line") << QStringList{"[DOWNLOAD]", "[COPY]"} << 0 << 0 << false
                                             << "01/02/2025 00:00:00" << QStringList{"[COPY]"} << false;
        QTest::newRow("index outside") << QStringList{"[DELETE]x=01/01/2025 10:00"} << 3 << 0 << false
                                       << "01/02/2025 00:00:00" << QStringList{"[DELETE]x=01/01/2025 10:00"} << false;
        QTest::newRow("succeeded download keeps its copy") << pair << 0 << 1 << false << "12/03/2025 09:30:00"
                                                           << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)", pair[1]}
                                                           << false;
        QTest::newRow("failed twice: one-shot goes with its copy, also last")
            << QStringList{"[DELETE]z=01/01/2025 09:00", "[DOWNLOAD]a=01/01/2025 10:00", "[COPY]a=01/01/2025 10:00"}
            << 1 << 2 << false << "01/02/2025 00:00:00" << QStringList{"[DELETE]z=01/01/2025 09:00"} << false;
        QTest::newRow("failed twice: repeating moves with its copy")
            << pair << 0 << 2 << false << "12/03/2025 09:30:00"
            << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)", "[COPY]a=\"13/03/2025 08:00(1D)"} << false;
        QTest::newRow("with audit the next line is never touched")
            << QStringList{"[UPLOAD]a=01/01/2025 10:00", "[SAVE]a=01/01/2025 10:00"} << 0 << 5 << true
            << "01/02/2025 00:00:00" << QStringList{"[SAVE]a=01/01/2025 10:00"} << false;
        // Two downloads of one minute sort as DOWNLOAD a, DOWNLOAD b, COPY a, COPY b: a failing
        // twice takes COPY a, never DOWNLOAD b.
        QTest::newRow("partner found by its order, not by its place")
            << QStringList{"[DOWNLOAD]a=01/01/2025 10:00", "[DOWNLOAD]b=01/01/2025 10:00", "[COPY]a=01/01/2025 10:00",
                           "[COPY]b=01/01/2025 10:00"}
            << 0 << 2 << false << "01/02/2025 00:00:00"
            << QStringList{"[DOWNLOAD]b=01/01/2025 10:00", "[COPY]b=01/01/2025 10:00"} << false;
        QTest::newRow("upload partner moved by its order")
            << QStringList{"[UPLOAD]a=01/01/2025 10:00(1D)", "[UPLOAD]b=01/01/2025 10:00(1D)",
                           "[SAVE]a=01/01/2025 10:00(1D)", "[SAVE]b=01/01/2025 10:00(1D)"}
            << 0 << 2 << false << "01/01/2025 12:00:00"
            << QStringList{"[UPLOAD]a=\"02/01/2025 10:00(1D)", "[UPLOAD]b=01/01/2025 10:00(1D)",
                           "[SAVE]a=\"02/01/2025 10:00(1D)", "[SAVE]b=01/01/2025 10:00(1D)"}
            << false;
    }
    void settle()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, index);
        QFETCH(int, attempts);
        QFETCH(bool, withAudit);
        QFETCH(QString, now);
        QFETCH(QStringList, expected);
        QFETCH(bool, logged);
        const OrderBook::Settled r = OrderBook::settle(lines, index, attempts, withAudit, at(now));
        QCOMPARE(r.lines, expected);
        QCOMPARE(!r.logLine.isEmpty(), logged);
    }

    void oldDateWithAShortPeriodIsQuick()
    {
        const OrderBook::Settled r =
            OrderBook::settle({"[RESET]r=01/01/1990 00:00(1H)"}, 0, 0, false, at("01/01/2025 00:30:00"));
        QCOMPARE(r.lines, QStringList{"[RESET]r=\"01/01/2025 01:00(1H)"});
    }

    void alarmTarget_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("target");
        QTest::newRow("first upload names a .txt") << QStringList{"[DELETE]v=1", "[UPLOAD]audit/alm.txt=01/01/2025 10:00"}
                                                   << "audit/alm.txt";
        QTest::newRow("first upload is not a .txt")
            << QStringList{"[UPLOAD]x.prm=01/01/2025 10:00", "[UPLOAD]alm.txt=01/01/2025 10:00"} << QString();
        QTest::newRow("no upload") << QStringList{"[SAVE]alm.txt=1"} << QString();
    }
    void alarmTarget()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, target);
        QCOMPARE(OrderBook::alarmTarget(lines), target);
    }
};

VM_TEST_MAIN(TestOrderBook)
#include "tst_orderbook.moc"
