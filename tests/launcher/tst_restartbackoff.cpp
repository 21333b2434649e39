// The supervision's rule for a front end that keeps ending at once: when each restart
// happens, when the theme goes back and what reaches the log.
#include "restartbackoff.h"
#include "testenvironment.h"

#include <QtTest>

class TestRestartBackoff : public QObject
{
    Q_OBJECT
private slots:
    void sequence_data()
    {
        QTest::addColumn<QList<int>>("counts");   // restartCount at each end; 0 = a stable run
        QTest::addColumn<bool>("typeRestores");
        QTest::addColumn<QList<int>>("delays");   // per end
        QTest::addColumn<QList<int>>("restores"); // ends before which the theme goes back
        QTest::addColumn<QList<int>>("logged");   // "restarted N times" values, in order

        QTest::newRow("two quick ends: at once, logged")
            << QList<int>{1, 2} << true << QList<int>{0, 0} << QList<int>() << QList<int>();
        QTest::newRow("loop: 1 s doubling to 30 s, theme once")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << true
            << QList<int>{0, 0, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000} << QList<int>{2}
            << QList<int>();
        QTest::newRow("types without restore")
            << QList<int>{1, 2, 3, 4} << false << QList<int>{0, 0, 1000, 2000} << QList<int>() << QList<int>();
        // A run of 6 s ends the loop: its restarts make one line; the next loop starts over,
        // theme restore included.
        QTest::newRow("stable run ends the loop")
            << QList<int>{1, 2, 3, 4, 5, 0, 1, 2, 3} << true
            << QList<int>{0, 0, 1000, 2000, 4000, 0, 0, 0, 1000} << QList<int>{2, 8} << QList<int>{3};
        // A run past the restart window but short of 6 s: the count starts over, the wait
        // does not.
        QTest::newRow("run of 5 s keeps the wait")
            << QList<int>{1, 2, 3, 4, 1, 2, 3} << true
            << QList<int>{0, 0, 1000, 2000, 0, 0, 4000} << QList<int>{2} << QList<int>();
        QTest::newRow("stable run without a loop logs nothing")
            << QList<int>{1, 0, 1} << true << QList<int>{0, 0, 0} << QList<int>() << QList<int>();
    }
    void sequence()
    {
        QFETCH(QList<int>, counts);
        QFETCH(bool, typeRestores);
        QFETCH(QList<int>, delays);
        QFETCH(QList<int>, restores);
        QFETCH(QList<int>, logged);
        RestartBackoff backoff;
        QList<int> gotDelays;
        QList<int> gotRestores;
        QList<int> gotLogged;
        for (int i = 0; i < counts.size(); ++i) {
            if (counts.at(i) == 0) {
                const int n = backoff.onStableRun();
                if (n > 0)
                    gotLogged << n;
                gotDelays << 0;
                continue;
            }
            const RestartBackoff::Decision d = backoff.onEnd(counts.at(i), typeRestores);
            gotDelays << d.delayMs;
            if (d.restoreTheme)
                gotRestores << i;
            QCOMPARE(d.logEach, d.delayMs == 0);
            if (d.restartsToLog > 0)
                gotLogged << d.restartsToLog;
        }
        QCOMPARE(gotDelays, delays);
        QCOMPARE(gotRestores, restores);
        QCOMPARE(gotLogged, logged);
    }

    // A loop that never ends still leaves a line every 100 restarts.
    void endlessLoopLogsEveryHundredRestarts()
    {
        RestartBackoff backoff;
        QList<int> lines;
        for (int i = 3; i < 3 + 250; ++i) {
            const RestartBackoff::Decision d = backoff.onEnd(i, true);
            if (d.restartsToLog > 0)
                lines << d.restartsToLog;
        }
        QCOMPARE(lines, (QList<int>{100, 100}));
        QCOMPARE(backoff.onStableRun(), 50);
        QCOMPARE(RestartBackoff::logLine("JQVMORVANE", 50), QStringLiteral("JQVMORVANE restarted 50 times"));
    }
};

VM_TEST_MAIN(TestRestartBackoff)
#include "tst_restartbackoff.moc"
