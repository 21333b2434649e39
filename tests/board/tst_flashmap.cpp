/*
 * Checks how the flash map turns addresses into blocks and sub-blocks, counts the rows to program
 * and holds the file's bytes. Marking a sub-block and setting its end feed the row count, while
 * the byte image is separate state that exists between clearFile and release.
 */
#include "flashmap.h"
#include "testenvironment.h"

#include <QTest>

class TestFlashMap : public QObject
{
    Q_OBJECT
private slots:
    void placesAddresses_data()
    {
        QTest::addColumn<qint64>("address");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("subBlock");
        QTest::newRow("F80000") << qint64(0xF80000) << 0 << 0;
        QTest::newRow("F8FFFF") << qint64(0xF8FFFF) << 0 << 0;
        QTest::newRow("FB9FFF") << qint64(0xFB9FFF) << 3 << 1;
        QTest::newRow("FBC000") << qint64(0xFBC000) << 3 << 3;
        QTest::newRow("FF8000") << qint64(0xFF8000) << 7 << 1;
        QTest::newRow("DF7FFF") << qint64(0xDF7FFF) << 8 << 3;
        QTest::newRow("DF8000") << qint64(0xDF8000) << 8 << 4;
        QTest::newRow("DFFFFF") << qint64(0xDFFFFF) << 8 << 4;
        // 255 and -1 are the results for an address that lies in no block.
        QTest::newRow("E00000 outside") << qint64(0xE00000) << 255 << -1;
        QTest::newRow("F7FFFF outside") << qint64(0xF7FFFF) << 255 << -1;
        QTest::newRow("000001 outside") << qint64(0x000001) << 255 << -1;
        // Unused entries hold 0-0 and take part in the scan.
        QTest::newRow("000000 unused entry") << qint64(0) << 0 << 1;
    }
    void placesAddresses()
    {
        QFETCH(qint64, address);
        QFETCH(int, block);
        QFETCH(int, subBlock);
        FlashMap map;
        QCOMPARE(map.findBlock(address), block);
        QCOMPARE(map.setSubBlock(address), subBlock);
        // The map is new for each row, so the mask holds just the bit set by this call, such as 1
        // << 4 = 0x10 for DF8000. A result of -1 is left out, as it cannot be a shift count.
        if (subBlock >= 0)
            QCOMPARE(map.subBlockMask(block), 1 << subBlock);
    }

    void blockNumbers()
    {
        FlashMap map;
        // The ids follow the block index; DF sits last, at index 8, although a programming run
        // starts with it.
        const QList<qint64> ids{0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 0xDF};
        for (int b = 0; b < FlashMap::kBlocks; ++b)
            QCOMPARE(map.blockId(b), ids.at(b));
    }

    void countsRows_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<int>("rows");
        QTest::newRow("128 bytes") << qint64(0xF80000) << qint64(0xF80080) << 1;
        QTest::newRow("129 bytes") << qint64(0xF80000) << qint64(0xF80081) << 2;
        // Rows count from the start of the sub-block, not from the first byte used: 0x101 bytes
        // give 257 / 128, rounded up to 3.
        QTest::newRow("one byte at F80100") << qint64(0xF80100) << qint64(0xF80101) << 3;
        QTest::newRow("whole F8") << qint64(0xF80000) << qint64(0xF90000) << 512;
        QTest::newRow("DF sub-block 4") << qint64(0xDF8000) << qint64(0xE00000) << 256;
    }
    void countsRows()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, end);
        QFETCH(int, rows);
        FlashMap map;
        const int b = map.findBlock(first);
        // This call also marks the sub-block; without a mark it would add no rows. The end set
        // next is exclusive.
        const int s = map.setSubBlock(first);
        map.setSubBlockEnd(b, s, end);
        QCOMPARE(map.trovaDimensione(), rows);
    }

    void noMarksNoRows()
    {
        FlashMap map;
        QCOMPARE(map.trovaDimensione(), 0);
    }

    void imageLivesOnlyWhileHeld()
    {
        FlashMap map;
        QVERIFY(!map.hasImage());
        // Without an image a read gives FF, the same value as an unwritten byte.
        QCOMPARE(map.byteAt(0, 0), quint8(0xFF));
        map.clearFile();
        QVERIFY(map.hasImage());
        map.setByte(8, 0xFFFF, 0x12);
        QCOMPARE(map.byteAt(8, 0xFFFF), quint8(0x12));
        // A row at the block's end is cut there and padded.
        QCOMPARE(map.row(8, 0xFFFF).left(2), QByteArray("\x12\xFF", 2));
        map.setByte(9, 0, 1); // no such block: ignored
        // Offsets within a block end at 0xFFFF, so this one names no byte.
        map.setByte(0, 0x10000, 1);
        map.release();
        QVERIFY(!map.hasImage());
        QCOMPARE(map.byteAt(8, 0xFFFF), quint8(0xFF));
    }
};

VM_TEST_MAIN(TestFlashMap)
#include "tst_flashmap.moc"
