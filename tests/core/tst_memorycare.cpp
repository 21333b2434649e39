// The memory check's decision on the output of "free".
#include "memorycare.h"
#include "testenvironment.h"

#include <QtTest>

// Feeds made-up listings in the layout of "free" to MemoryCare::decide and compares the Action
// that comes back. The rows of decide_data cover the threshold, the two flags and damaged output,
// with freeOutput building a normal listing around one chosen value. Declaring Action as a
// metatype lets the rows carry it through addColumn and QFETCH.
Q_DECLARE_METATYPE(MemoryCare::Action)

namespace {
const QByteArray kHeader = "               total        used        free      shared  buff/cache   available\n";

QByteArray freeOutput(const QByteArray &freeColumn)
{
    return kHeader + "Mem:         8000000     3000000     " + freeColumn
           + "       10000     1000000     4000000\n"
             "Swap:        2000000           0     2000000\n";
}
}

class TestMemoryCare : public QObject
{
    Q_OBJECT
private slots:
    void decide_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("pagesBuilt");
        QTest::addColumn<bool>("techMenuOpen");
        QTest::addColumn<MemoryCare::Action>("expected");
        using A = MemoryCare::Action;
        QTest::newRow("below the threshold") << freeOutput("99999") << true << false << A::FreeMemory;
        QTest::newRow("at the threshold") << freeOutput("100000") << true << false << A::Nothing;
        QTest::newRow("plenty") << freeOutput("4000000") << true << false << A::Nothing;
        // 10 is far below 100000, so in this row and the next the flags alone turn the answer to
        // Nothing.
        QTest::newRow("low before the pages exist") << freeOutput("10") << false << false << A::Nothing;
        QTest::newRow("low while a technician form is open") << freeOutput("10") << true << true << A::Nothing;
        QTest::newRow("not a number counts as 0") << freeOutput("lots") << true << false << A::FreeMemory;
        QTest::newRow("empty output") << QByteArray() << true << false << A::LogEmptyAndFree;
        // Empty output outranks both flags, though either holds back the freeing of a low value.
        QTest::newRow("empty output, form open, no pages") << QByteArray() << false << true << A::LogEmptyAndFree;
        QTest::newRow("only a zero byte") << QByteArray("\0free", 5) << true << false << A::LogEmptyAndFree;
        QTest::newRow("one line") << QByteArray("Mem: 1 2 3") << true << false << A::Nothing;
        // The fourth part would be a low 3, but two lines without a final line end are too few to
        // judge.
        QTest::newRow("two lines") << QByteArray("header\nMem: 1 2 3") << true << false << A::Nothing;
        QTest::newRow("short main-memory line") << kHeader + "Mem: 1 2\n" << true << false << A::Nothing;
        QTest::newRow("text after a zero byte is ignored")
            << kHeader + QByteArray("\0", 1) + "Mem: 8 3 10 1 1 1\n" << true << false << A::Nothing;
        // The blank adds an empty first part, so the fourth is 10 instead of 3000000 and falls
        // below the threshold.
        QTest::newRow("leading blank shifts the columns")
            << kHeader + " Mem: 8000000 10 3000000\n\n" << true << false << A::FreeMemory;
    }
    void decide()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, pagesBuilt);
        QFETCH(bool, techMenuOpen);
        QFETCH(MemoryCare::Action, expected);
        QCOMPARE(MemoryCare::decide(output, pagesBuilt, techMenuOpen), expected);
    }

    void freeColumnIsTheFourthPart()
    {
        QCOMPARE(MemoryCare::freeKiB(QString::fromLatin1(freeOutput("123456"))), 123456);
        // -1 means no value could be read, unlike a non-numeric column, which counts as 0.
        QCOMPARE(MemoryCare::freeKiB(QStringLiteral("a\nb")), -1);
    }
};

VM_TEST_MAIN(TestMemoryCare)
#include "tst_memorycare.moc"
