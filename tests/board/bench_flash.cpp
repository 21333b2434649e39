// A whole flash map (9 blocks, 4608 rows) programmed into the simulated board's loader: once
// with the board answering at once, once at the line rate of 19200 baud 8N2 in both
// directions. Reports the run's time against the line's floor (136 bytes a row: a 4-byte
// header and 129 data bytes out, "O" and "OO" back) and the panel's own work per row.
// Figures only, no time is asserted.
//
// The paced whole map takes about six minutes; by default the paced run programs one block
// (512 rows). VM_BENCH_FLASH_FULL=1 paces the whole map; it outlasts QtTest's five-minute
// limit per function, so give it QTEST_FUNCTION_TIMEOUT=900000 as well.
#include "flashline.h"
#include "flashprogrammer.h"
#include "flashrig.h"
#include "mhxfile.h"
#include "serialframes.h"

#include <QElapsedTimer>
#include <QTest>
#include <time.h>

namespace {
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

constexpr double kBytesPerSecond = 19200.0 / 11.0;
constexpr int kLineBytesPerRow = 4 + 129 + 1 + 2;
} // namespace

class BenchFlash : public QObject
{
    Q_OBJECT
private slots:
    void init() { TestEnvironment::current().freshRoot(); }

    void programRun_data()
    {
        QTest::addColumn<bool>("paced");
        QTest::addColumn<int>("blocks");
        QTest::newRow("whole map, board answers at once") << false << 9;
        const bool full = qEnvironmentVariableIntValue("VM_BENCH_FLASH_FULL") == 1;
        QTest::newRow(full ? "whole map, 19200 baud" : "one block, 19200 baud") << true << (full ? 9 : 1);
    }
    void programRun()
    {
        QFETCH(bool, paced);
        QFETCH(int, blocks);
        QList<QPair<quint32, int>> spans;
        const quint32 ids[] = {0xDF, 0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8};
        for (int b = 0; b < blocks; ++b)
            spans << qMakePair(ids[b] << 16, 0x10000);
        FlashRig rig;
        QVERIFY(rig.ok);
        FlashMap map;
        QElapsedTimer readClock;
        readClock.start();
        const FirmwareRead read = MhxFile::openMHX(writeMhx("map.mhx", spans), map);
        const qint64 readMs = readClock.elapsed();
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(map.rowTotal(), blocks * 512);

        rig.link.sendPkt(SerialFrames::bytesToHex(FlashRig::flashModeValue()), 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, 5000);
        rig.board.call([paced](BoardSim &sim) {
            sim.setPacing(paced);
            sim.setPaceRequests(paced);
        });
        rig.link.setTpProt(10);
        FlashProgrammer p(FlashLine::of(&rig.link));
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = threadCpuMs();
        const bool ok = p.sendMHX(map);
        const double cpuMs = threadCpuMs() - cpu0;
        const double runMs = clock.nsecsElapsed() / 1e6;
        QVERIFY2(ok, qPrintable(p.failedStep()));
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.rowsWritten(); }), map.rowTotal());

        const int rows = map.rowTotal();
        const double floorMs = rows * kLineBytesPerRow / kBytesPerSecond * 1000.0;
        qInfo().noquote() << QStringLiteral("rows %1, file read %2 ms").arg(rows).arg(readMs);
        qInfo().noquote() << QStringLiteral("run %1 s, %2 ms a row").arg(runMs / 1000.0, 0, 'f', 2)
                                 .arg(runMs / rows, 0, 'f', 3);
        if (paced) {
            qInfo().noquote() << QStringLiteral("line floor %1 s; run/floor %2 %; line rate end to end %3 %")
                                     .arg(floorMs / 1000.0, 0, 'f', 2)
                                     .arg(100.0 * runMs / floorMs, 0, 'f', 2)
                                     .arg(100.0 * floorMs / runMs, 0, 'f', 2);
        }
        qInfo().noquote() << QStringLiteral("panel thread CPU %1 ms, %2 us a row")
                                 .arg(cpuMs, 0, 'f', 1).arg(1000.0 * cpuMs / rows, 0, 'f', 1);
        map.release();
    }
};

VM_TEST_MAIN(BenchFlash)
#include "bench_flash.moc"
