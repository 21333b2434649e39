// The rolling CSV logs: limits, roll-over, read-back and the line prefix.
#include "clock.h"
#include "locations.h"
#include "rollinglog.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {
// Rows are numbered from 1, so numbered(3, "p") gives p1, p2, p3. The number in a row's text tells
// the tests below which rows were dropped.
QStringList numbered(int n, const QString &stem = QStringLiteral("line"))
{
    QStringList rows;
    for (int i = 1; i <= n; ++i)
        rows << stem + QString::number(i);
    return rows;
}

}

// Two ways of rolling are covered. addHeldRow() works on a list the caller keeps and, once full,
// puts new rows at the top; appendReadBack() works on the file itself and keeps the newest row at
// the end.
class TestRollingLog : public QObject
{
    Q_OBJECT

    QString logPath(const QString &name) const { return Locations::logDir() + "/" + name; }

private slots:
    // Qt Test calls this before every test function and every data row, so a log written by one
    // row cannot reach the next.
    void init() { TestEnvironment::current().freshRoot(); }

    void prefixIsDateDashTime()
    {
        // Day and month differ and each field but the year has one digit, so swapped fields or
        // lost zero padding would show.
        const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4));
        QCOMPARE(RollingLog::linePrefix(t), QStringLiteral("07/03/2026 - 09:05:04"));
    }

    void readRowsKeepsEmptyLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no line end at the end") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("line end at the end") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("empty line inside") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
        // No content gives no rows, not one empty row. A missing file reads the same way.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void readRowsKeepsEmptyLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, rows);
        TestFiles::write(logPath("r.csv"), content);
        QCOMPARE(RollingLog::readRows(logPath("r.csv")), rows);
        QCOMPARE(RollingLog::readRows(logPath("missing.csv")), QStringList{});
    }

    void heldLogGrowsToItsLimitThenRollsFromTheTop()
    {
        QStringList rows = numbered(999);
        // The count is kept apart from the list because it goes on past the limit: after the
        // second add it is 1001 while the list holds 1000 rows.
        int count = rows.size();
        RollingLog::addHeldRow(rows, count, "new1000", RollingLog::kEventLimit);
        QCOMPARE(rows.size(), 1000);
        QCOMPARE(rows.last(), QStringLiteral("new1000"));
        QCOMPARE(rows.first(), QStringLiteral("line1"));

        RollingLog::addHeldRow(rows, count, "new1001", RollingLog::kEventLimit);
        QCOMPARE(rows.size(), 1000);
        QCOMPARE(rows.first(), QStringLiteral("new1001"));
        QVERIFY(!rows.contains("new1000")); // the last line went
        QCOMPARE(count, 1001);
    }

    void fullHeldLogEndsNewestFirst()
    {
        // n1 to n1000 are appended in order. n1001 then goes on top and pushes out n1000, and by
        // n2000 the whole first thousand has left, with n1001 at the bottom.
        QStringList rows;
        int count = 0;
        for (int i = 1; i <= 2000; ++i)
            RollingLog::addHeldRow(rows, count, "n" + QString::number(i), RollingLog::kEventLimit);
        QCOMPARE(rows.size(), 1000);
        QCOMPARE(rows.first(), QStringLiteral("n2000"));
        QCOMPARE(rows.last(), QStringLiteral("n1001"));
        QCOMPARE(count, 2000);
    }

    void heldLogLongerThanItsLimitKeepsItsLength()
    {
        // A list already too long is not cut back to 1000: one row goes in at the top and one,
        // line1200, leaves at the bottom.
        QStringList rows = numbered(1200);
        int count = rows.size();
        RollingLog::addHeldRow(rows, count, "extra", RollingLog::kEventLimit);
        QCOMPARE(rows.size(), 1200);
        QCOMPARE(rows.first(), QStringLiteral("extra"));
        QCOMPARE(rows.last(), QStringLiteral("line1199"));
    }

    void writeRowsJoinsWithoutFinalLineEndAndMakesTheFolder()
    {
        // Without this check a folder left in place would hide a writeRows() that does not create
        // it.
        QVERIFY(!QDir(Locations::logDir()).exists());
        QVERIFY(RollingLog::writeRows(logPath("JQV7104_TOP.csv"), {"a", "", "c"}));
        QCOMPARE(TestFiles::read(logPath("JQV7104_TOP.csv")), QByteArray("a\n\nc"));
        QVERIFY(!(QFileInfo(logPath("JQV7104_TOP.csv")).permissions() & QFileDevice::WriteOther));
    }

    void unwritableLogReportsFailure()
    {
        QDir().mkpath(logPath("blocked.csv")); // a folder where the file should be
        QVERIFY(!RollingLog::writeRows(logPath("blocked.csv"), {"a"}));
    }

    void paymentLog_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("first");
        QTest::newRow("empty") << 0 << 1 << "new";
        QTest::newRow("9999 grows to 10000") << 9999 << 10000 << "p1";
        QTest::newRow("10000 stays, oldest gone") << 10000 << 10000 << "p2";
        // One row leaves at the front and one joins at the end: p1 goes, p2 becomes first and the
        // length stays 10005.
        QTest::newRow("longer keeps its length") << 10005 << 10005 << "p2";
    }
    void paymentLog()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, first);
        const QString path = logPath("alipay.csv");
        // With 0 rows no file is written, so the "empty" case also shows that the append creates
        // the log.
        if (before > 0)
            TestFiles::write(path, numbered(before, "p").join('\n').toUtf8());
        QVERIFY(RollingLog::appendReadBack(path, "new", RollingLog::kPaymentLimit));
        const QStringList rows = RollingLog::readRows(path);
        QCOMPARE(rows.size(), after);
        QCOMPARE(rows.first(), first);
        QCOMPARE(rows.last(), QStringLiteral("new"));
    }

    void paymentLogKeepsLinesOthersAppended()
    {
        const QString path = logPath("alipay.csv");
        QVERIFY(RollingLog::appendReadBack(path, "ours1", RollingLog::kPaymentLimit));
        // This stands in for another program writing between two appends. The second append has to
        // start from the file as it is now; rows remembered from the first would lose "launcher".
        TestFiles::write(path, TestFiles::read(path) + "\nlauncher");
        QVERIFY(RollingLog::appendReadBack(path, "ours2", RollingLog::kPaymentLimit));
        QCOMPARE(TestFiles::read(path), QByteArray("ours1\nlauncher\nours2"));
    }

    void spacedPairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two bytes") << "0A00" << 2 << "0A 00 ";
        // Each pair asked for adds its space even when the text has run out: "1B" with 2 pairs
        // gives "1B " and then a lone space.
        QTest::newRow("shorter text") << "1B" << 2 << "1B  ";
        QTest::newRow("none") << "1B2C" << 0 << "";
    }
    void spacedPairs()
    {
        QFETCH(QString, text);
        QFETCH(int, pairs);
        QFETCH(QString, expected);
        QCOMPARE(RollingLog::spacedPairs(text, pairs), expected);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here for its
// meta-object code to be built.
VM_TEST_MAIN(TestRollingLog)
#include "tst_rollinglog.moc"
