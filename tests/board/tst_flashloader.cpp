/*
 * Runs the serial link and the flash programmer against a simulated board, then checks what the
 * board's loader received and stored. A whole run sends the flash mode value over the link, waits
 * for the word that answers it, puts the link on protocol 10 and hands it to a FlashProgrammer
 * through FlashLine::of. That order matters, because the programmer's messages are meant for a
 * loader that is already running. FlashRig holds the link, the board and the list of received
 * words that these steps share, and the loader's state is read back through onLoader.
 */
#include "boardframecodec.h"
#include "boardsim.h"
#include "firmwareidentity.h"
#include "flashline.h"
#include "flashprogrammer.h"
#include "flashrig.h"
#include "masterboard.h"
#include "mhxfile.h"
#include "serialframes.h"
#include "srecimage.h"

#include <QTest>

namespace {
constexpr int kWait = 5000;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A file with data in DF (two sub-blocks), FF (two sub-blocks), FB and F8.
const QList<QPair<quint32, int>> kFourBlocks{
    {0xDF0000, 256}, {0xDF8000, 200}, {0xFF0000, 64}, {0xFFC000, 300}, {0xFB8000, 130}, {0xF80100, 10}};

FlashProgrammer::Timeouts shortTimeouts()
{
    FlashProgrammer::Timeouts t;
    // With 300 ms for these waits a silent loader fails the run quickly; by default a row message
    // alone is given 10 seconds.
    t.newBlock = t.newPage = t.erase = t.row = t.end = 300;
    return t;
}
} // namespace

class TestFlashLoader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each data row, so the rows do
    // not share a root.
    void init() { TestEnvironment::current().freshRoot(); }

    // ---- the link's side of the probe ----------------------------------------------------

    void probeAnswerOrLed_data()
    {
        QTest::addColumn<QByteArray>("answer"); // raw bytes the board sends
        QTest::addColumn<bool>("led");
        QByteArray body(16, '\0');
        body[1] = char(0xAA);
        body[12] = char(0x45); // identity number 69
        // The body sums to AA + 45 = EF, and frameT puts that byte behind the 16 body bytes, at
        // index 16.
        const QByteArray frame = BoardFrameCodec::frameT(body);
        QTest::newRow("answer holding AA and 45") << frame << false;
        QByteArray bad = frame;
        // Only the sum changes, from EF to F0, so this row differs from the one before in nothing
        // but the validity of its frame.
        bad[16] = char(bad.at(16) + 1);
        QTest::newRow("same bytes, wrong sum") << bad << true;
        QTest::newRow("LED bytes") << hex("AA65") << true;
        QByteArray sumAA(16, '\0');
        // 65 + 45 = AA, so this valid frame contains both LED byte values, one of them as its sum.
        // It must still count as an answer.
        sumAA[0] = char(0x65);
        sumAA[1] = char(0x45);
        QTest::newRow("sum byte AA") << BoardFrameCodec::frameT(sumAA) << false;
    }
    void probeAnswerOrLed()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, led);
        BoardSim board;
        QVERIFY(board.start());
        board.setProtocol(BoardProtocol::T);
        // A raw answer goes out as given, which lets a row send a wrong sum or two bare LED bytes.
        board.machine().setAnswer(BoardProtocol::T, hex("1F000000"), BoardAnswer::raw(answer));
        SerialZelvo link;
        QStringList words;
        connect(&link, &SerialZelvo::sendData, [&](const QString &w) { words << w; });
        link.setTpProt(1);
        QVERIFY(link.openSerialeAt(board.portPath(), 3));
        link.sendPkt("1F000000", 1);
        QTRY_VERIFY_WITH_TIMEOUT(!words.isEmpty(), kWait);
        // An accepted answer arrives as the hex text of the complete frame, sum byte included; the
        // LED case gives the single word LEDOK instead.
        QCOMPARE(words.first(), led ? QStringLiteral("LEDOK") : SerialFrames::bytesToHex(answer));
    }

    void probeIdentityFromTheLoader_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("hasWord");
        QTest::newRow("firmware probe") << "1F000000" << true;
        QTest::newRow("repeated probe 08: too short") << "08" << false;
    }
    void probeIdentityFromTheLoader()
    {
        QFETCH(QString, request);
        QFETCH(bool, hasWord);
        FlashRig rig;
        QVERIFY(rig.ok);
        // 0x2000 | 451 is 0x21C3. The check below expects it as 0451C: the number padded to four
        // digits, then a letter.
        rig.onLoader([](BoardLoader &l) { l.setIdentityWord(0x2000 | 451); });
        rig.link.sendPkt(request, 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        quint16 word = 0;
        // probeWord tells by its return value whether the answer holds an identity word, so word
        // is looked at only when that is true.
        QCOMPARE(FirmwareIdentity::probeWord(rig.words.first(), &word), hasWord);
        if (hasWord)
            QCOMPARE(FirmwareIdentity::fromWord(word), QStringLiteral("0451C"));
    }

    // ---- a whole run ---------------------------------------------------------------------

    void programsTheBoard()
    {
        FlashRig rig;
        QVERIFY(rig.ok);
        FlashMap map;
        const FirmwareRead read = MhxFile::openMHX(writeMhx("fw.mhx", kFourBlocks), map);
        QVERIFY2(read.ok, qPrintable(read.error));

        // sendPkt takes hex text, hence the conversion. The answer must be in before the protocol
        // changes below.
        rig.link.sendPkt(SerialFrames::bytesToHex(FlashRig::flashModeValue()), 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        QVERIFY(rig.onLoader([](BoardLoader &l) { return l.inLoader(); }));

        rig.link.setTpProt(10);
        FlashProgrammer p(FlashLine::of(&rig.link));
        QVERIFY2(p.sendMHX(map), qPrintable(p.failedStep()));
        // The file makes 13 rows of 128 bytes: DF 2 + 2, FF 1 + 3, FB 2 and F8 3. F8 has only 10
        // data bytes, but they start at offset 0x100 and rows are counted from the sub-block's
        // start, so 0x10A bytes take three rows.
        QCOMPARE(p.rowsDone(), map.rowTotal());

        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.faults(); }), QStringList());
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.finishedRuns(); }), 1);
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.rowsWritten(); }), map.rowTotal());
        // Blocks without data in the file are compared as well, so a row written to the wrong
        // block shows up here.
        for (int b = 0; b < FlashMap::kBlocks; ++b) {
            const int id = int(map.blockId(b));
            QVERIFY2(rig.onLoader([id](BoardLoader &l) { return l.flash(id); }) == map.blockImage(b),
                     qPrintable(QString::number(id, 16)));
        }
        // The erase byte is a bit mask of sub-blocks: DF uses 0 and 4, so 1 + 16 = 0x11, and FF
        // uses 0 and 3, so 1 + 8 = 0x09. DF comes first and has no new-block message; the others
        // follow from FF downwards.
        const QStringList shape = loaderShape(rig.onLoader([](BoardLoader &l) { return l.messages(); }));
        QCOMPARE(shape.join(" | "),
                 QStringLiteral("erase 11 | rows 4 | FF FF 00 FE | erase 09 | rows 4 | FF FB 00 FA | "
                                "erase 02 | rows 2 | FF F8 00 F7 | erase 01 | rows 3 | end"));
    }

    void runStopsAtTheFirstFault_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failedStep");
        QTest::addColumn<int>("messages"); // loader messages received in all
        QTest::newRow("refused erase") << "erase" << "erase of block DF" << 1;
        // Rows count from 0, so row 3 is the second one of DF8000. The loader gets the erase,
        // header and data of rows 0 to 2, and then the header that stays unanswered: 8 messages.
        QTest::newRow("silent at row 3") << "silent" << "row header DF8080" << 1 + 3 * 2 + 1;
        // Here the data of row 2 is the message that fails, so the count stops at 7, without a
        // further header.
        QTest::newRow("bad sum at row 2") << "sum" << "row data DF8000" << 1 + 3 * 2;
        // A half-duplex adapter hands the loader's echo back ahead of its answer.
        QTest::newRow("echoing line") << "echo" << "erase of block DF" << 1;
    }
    void runStopsAtTheFirstFault()
    {
        QFETCH(QString, fault);
        QFETCH(QString, failedStep);
        QFETCH(int, messages);
        FlashRig rig;
        QVERIFY(rig.ok);
        FlashMap map;
        QVERIFY(MhxFile::openMHX(writeMhx("fw.mhx", kFourBlocks), map).ok);
        rig.link.sendPkt(SerialFrames::bytesToHex(FlashRig::flashModeValue()), 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        // The fault is set only after the flash mode request has been answered, so that request
        // runs undisturbed and the failure falls into the programmer's run.
        rig.board.call([&](BoardSim &sim) {
            if (fault == "erase")
                rig.loader->setRefuseErase(true);
            else if (fault == "silent")
                rig.loader->setSilentAtRow(3);
            else if (fault == "sum")
                rig.loader->setBadSumAtRow(2);
            else if (fault == "echo")
                sim.setEcho(true);
        });
        rig.link.setTpProt(10);
        FlashProgrammer p(FlashLine::of(&rig.link));
        p.setTimeouts(shortTimeouts());
        QVERIFY(!p.sendMHX(map));
        QCOMPARE(p.failedStep(), failedStep);
        // Nothing follows the failed message: no further row and no end request.
        const QList<QByteArray> got = rig.onLoader([](BoardLoader &l) { return l.messages(); });
        QCOMPARE(got.size(), messages);
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.finishedRuns(); }), 0);
    }

    void splitAnswersAreWaitedFor()
    {
        FlashRig rig;
        QVERIFY(rig.ok);
        FlashMap map;
        QVERIFY(MhxFile::openMHX(writeMhx("fw.mhx", {{0xF80000, 128}}), map).ok);
        rig.link.sendPkt(SerialFrames::bytesToHex(FlashRig::flashModeValue()), 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        rig.link.setTpProt(10);
        FlashProgrammer p(FlashLine::of(&rig.link));
        // The first message (new block F8) is answered at once; the erase's "OO" in two pieces.
        rig.board.call([](BoardSim &sim) { sim.setFragmentGap(30); });
        FlashLine line = FlashLine::of(&rig.link);
        int index = 0;
        // The replaced write needs the original one to send with. Calling line.write inside the
        // lambda would call the lambda itself again.
        const FlashLine real = line;
        line.write = [&](const QByteArray &bytes, int ms, int min) {
            // Index 1 is the erase. The split is ordered before the message is written, because
            // afterwards the answer could already be on its way.
            if (index++ == 1)
                rig.board.call([](BoardSim &sim) { sim.splitNextReply({1}); });
            return real.write(bytes, ms, min);
        };
        // The programmer is built from the line after write has been replaced, so that its
        // messages pass through the lambda.
        FlashProgrammer split(line);
        QVERIFY2(split.sendMHX(map), qPrintable(split.failedStep()));
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.flash(0xF8); }), map.blockImage(0));
    }

    // ---- through the master board --------------------------------------------------------

    void masterBoardPaths_data()
    {
        QTest::addColumn<bool>("srec");
        QTest::newRow("S-record master board") << true;
        QTest::newRow("board programmed by blocks") << false;
    }
    void masterBoardPaths()
    {
        QFETCH(bool, srec);
        FlashRig rig;
        QVERIFY(rig.ok);
        rig.onLoader([srec](BoardLoader &l) {
            // Time for the test to switch the link over before 0xAA comes.
            l.setLedDelay(300);
            l.setBoardList({{quint16(123), 2, false}, {quint16(0x2000 | 451), 5, srec}});
        });
        rig.link.setTpProt(2);
        rig.link.sendPkt(MasterBoard::boardListRequest(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 1, kWait);
        // The number comes from the matching entry, not from its place in the list: the board is
        // second there but has number 5.
        const int number = MasterBoard::boardNumberFor(rig.words.first(), "0451C");
        QCOMPARE(number, 5);
        // The reply's handler switches the link at once, as the board job does.
        connect(&rig.link, &SerialZelvo::sendData, &rig.link, [&rig] { rig.link.setTpProt(10); });
        // The handler above is connected only now, after the list reply, since that reply would
        // otherwise have switched the link before the selection was sent.
        rig.link.sendPkt(MasterBoard::boardSelectRequest(number), 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.words.size(), 2, kWait);
        // Eight reply bytes make sixteen hex digits.
        QCOMPARE(rig.words.at(1).size(), 2 * 8);

        FlashProgrammer p(FlashLine::of(&rig.link));
        // The programmer may write only after 0xAA has come; 4000 ms leaves ample room for the
        // loader's delay of 300 ms.
        QVERIFY(p.ledWait(4000));
        if (srec) {
            const QString path = TestEnvironment::current().root() + "/fw.srec";
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The S1 record has count 06 for two address bytes, three data bytes and the sum. It
            // puts 2D 03 02 at 0x4006, and its sum is the complement of 7E, 81.
            f.write("S0030000FC\nS10640062D030281\n");
            // Address 0x010000 falls into page 1, and 130 bytes take two rows, the second one
            // mostly padding.
            f.write(sRecord(2, 0x010000, QByteArray(130, 'x')).toLatin1() + "\nS9030000FC\n");
            f.close();
            SrecImage image;
            QVERIFY(image.openSREC(path).ok);
            QVERIFY2(p.sendBlockSrecMaster(image), qPrintable(p.failedStep()));
            const QByteArray page0 = rig.onLoader([](BoardLoader &l) { return l.page(0); });
            QCOMPARE(page0.mid(0x4006, 3), hex("2D0302"));
            const QByteArray page1 = rig.onLoader([](BoardLoader &l) { return l.page(1); });
            QCOMPARE(page1.left(130), QByteArray(130, 'x'));
            QCOMPARE(page1.at(130), char(0xFF));
            // A page takes the place of the block number in the new-block message: FF + 01 wraps
            // to a sum of 00 for page 1. No end request closes this run, unlike that of sendMHX.
            QCOMPARE(loaderShape(rig.onLoader([](BoardLoader &l) { return l.messages(); })).join(" | "),
                     QStringLiteral("FF 00 00 FF | erase 1C | rows 1 | FF 01 00 00 | erase 01 | rows 2"));
        } else {
            FlashMap map;
            QVERIFY(MhxFile::openMHX(writeMhx("fw.mhx", {{0xDF2000, 40}, {0xFA0000, 300}}), map).ok);
            QVERIFY2(p.sendMHX(map), qPrintable(p.failedStep()));
            // blockImage takes the block's index, not its id: DF is 8 and FA is 2.
            QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.flash(0xDF); }), map.blockImage(8));
            QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.flash(0xFA); }), map.blockImage(2));
        }
    }

    void ledWaitTimesOutWithoutAa()
    {
        FlashRig rig;
        QVERIFY(rig.ok);
        rig.link.setTpProt(10);
        FlashProgrammer p(FlashLine::of(&rig.link));
        // The board was not asked to enter flash mode, so no 0xAA arrives and the wait has to give
        // up by itself.
        QVERIFY(!p.ledWait(100));
    }
};

VM_TEST_MAIN(TestFlashLoader)
#include "tst_flashloader.moc"
