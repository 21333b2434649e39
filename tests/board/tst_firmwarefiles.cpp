/*
 * Tests the readers for the two firmware file formats, then the identity texts and the messages
 * used to find a board through the master board. The reader tests write a small file of S-records
 * under the test root, open it with MhxFile::openMHX() or SrecImage::openSREC() and check the
 * image or the error text. A refused file must leave no image behind. The two readers differ in
 * strictness: the MHX reader passes over record types it does not use, while the S-record reader
 * insists on a fixed order of records. init() gives every test a fresh root.
 */
#include "firmwarefile.h"
#include "srecordtext.h"
#include "firmwareidentity.h"
#include "flashmap.h"
#include "masterboard.h"
#include "mhxfile.h"
#include "srecimage.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// An S-record line with its right byte count and sum.
QString record(int type, quint32 address, const QByteArray &data)
{
    return SRecordText::line(type, address, data);
}

// Lines are joined with line feeds and one more is added at the end, so an empty list still gives
// a file with one empty line. The file is closed when f goes out of scope, before the caller opens
// it. On failure the path is empty.
QString writeFile(const QString &name, const QStringList &lines)
{
    const QString path = TestEnvironment::current().root() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    return path;
}

// The header record gives the identity 0123A that mhxPlacesRecords() expects; the two data records
// hold none.
const QString kS0 = QStringLiteral("S00A0000585830313233413E");
// The count 08 covers three address bytes, four data bytes and the sum. The bytes from 08 to 04
// add up to 0x10A, and the complement of the low byte 0A is F5.
const QString kF8 = QStringLiteral("S208F8000001020304F5");
const QString kDF = QStringLiteral("S205DF8000AAF1");
} // namespace

class TestFirmwareFiles : public QObject
{
    Q_OBJECT
private slots:
    void init() { TestEnvironment::current().freshRoot(); }

    // Ties the helper to lines written out by hand. Other tests build their records with it, and a
    // wrong sum there would look like a fault of the reader.
    void recordHelperMatchesTheSamples()
    {
        QCOMPARE(record(2, 0xF80000, QByteArray::fromHex("01020304")), kF8);
        QCOMPARE(record(2, 0xDF8000, QByteArray::fromHex("AA")), kDF);
    }

    void mhxPlacesRecords()
    {
        const QString path = writeFile("fw.mhx", {kS0, kF8, kDF});
        FlashMap map;
        const FirmwareRead r = MhxFile::openMHX(path, map);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.fwIdentity, QStringLiteral("0123A"));
        // One mask bit stands for one sub-block with data. F80000 is at the start of block 0 and
        // sets bit 0; DF8000 lies in sub-block 4 of block 8 and sets bit 4, which is 0x10.
        QCOMPARE(map.subBlockMask(0), 0x01);
        // The end is the address just after the last byte: four bytes from F80000 give F80004.
        QCOMPARE(map.subBlockEnd(0, 0), qint64(0xF80004));
        QCOMPARE(map.subBlockMask(8), 0x10);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(map.byteAt(0, k), quint8(k + 1));
        // Places that no record filled read as 0xFF.
        QCOMPARE(map.byteAt(0, 4), quint8(0xFF));
        QCOMPARE(map.byteAt(8, 0x8000), quint8(0xAA));
        // Both sub-blocks have data only at their start, so each adds one row.
        QCOMPARE(map.rowTotal(), 2);
    }

    // Each of these lines must be accepted without placing anything. The files have no S0 record
    // either, so the MHX reader does not depend on a header.
    void mhxPassesOver_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("S1") << record(1, 0x1000, "ab");
        QTest::newRow("S3") << record(3, 0xF8000010, "ab");
        QTest::newRow("S5") << record(5, 0x0002, {});
        QTest::newRow("S7") << record(7, 0, {});
        QTest::newRow("S8") << record(8, 0, {});
        QTest::newRow("S9") << record(9, 0, {});
        QTest::newRow("S2 outside the map") << record(2, 0xE00000, "ab");
        QTest::newRow("empty line") << QString();
    }
    void mhxPassesOver()
    {
        QFETCH(QString, line);
        const QString path = writeFile("fw.mhx", {kF8, line});
        FlashMap map;
        const FirmwareRead r = MhxFile::openMHX(path, map);
        QVERIFY2(r.ok, qPrintable(r.error));
        // Block 0 is left out because kF8 fills it; the row total of 1 shows that the extra line
        // added nothing there.
        for (int b = 1; b < FlashMap::kBlocks; ++b)
            QCOMPARE(map.subBlockMask(b), 0);
        QCOMPARE(map.rowTotal(), 1);
    }

    void mhxRefuses_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("error");
        // The right sum for this record is 74, so replacing the last two digits with 00 is sure to
        // break it and leaves the rest intact.
        QString badSum = record(2, 0xF80100, "abcd");
        badSum.replace(badSum.size() - 2, 2, QStringLiteral("00"));
        QTest::newRow("third line with a wrong sum") << QStringList{kF8, kDF, badSum} << "checksum error (line 3)";
        QTest::newRow("line not beginning with S") << QStringList{kF8, ":10000000"} << "not an S-record (line 2)";
        QTest::newRow("odd digits") << QStringList{kF8, kDF + "0"} << "malformed record (line 2)";
        QTest::newRow("non-hex digit") << QStringList{"S208F80000010203G4F5"} << "malformed record (line 1)";
        QTest::newRow("count does not match") << QStringList{"S209F8000001020304F5"} << "malformed record (line 1)";
        // Four bytes from DFFFFE end at E00001, two past the block. Such a record is refused as a
        // whole and not cut off.
        QTest::newRow("record past its block")
            << QStringList{record(2, 0xDFFFFE, "abcd")} << "record runs past its block (line 1)";
        // The S2 record lies outside the map and is passed over, which is no error by itself; the
        // file fails because nothing is left to program.
        QTest::newRow("no data for the map") << QStringList{kS0, record(2, 0x100000, "ab")}
                                             << "no firmware data for the board";
        QTest::newRow("nothing at all") << QStringList{} << "no firmware data for the board";
        // Address 0x000000 lies only in the map's unused entries: no flash of the board.
        QTest::newRow("record at address 000000") << QStringList{kS0, kF8, record(2, 0, "abcd")}
                                                  << "record at address 000000 (line 3)";
        QTest::newRow("empty record at address 000000") << QStringList{record(2, 0, {}), kF8}
                                                        << "record at address 000000 (line 1)";
    }
    void mhxRefuses()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        const QString path = writeFile("fw.mhx", lines);
        // In several rows a good record comes before the bad line, so the checks at the end would
        // find bytes that were placed before the fault.
        FlashMap map;
        const FirmwareRead r = MhxFile::openMHX(path, map);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, error);
        // Nothing of a refused file is left for a run to send.
        QCOMPARE(map.trovaDimensione(), 0);
        QCOMPARE(map.rowTotal(), 0);
        QCOMPARE(map.byteAt(0, 0), quint8(0xFF));
    }

    // What editors and DOS copies leave after the last record is no part of the file; the same
    // bytes before it still are.
    void trailingBytesAfterTheEnd_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("ok");
        QTest::newRow("DOS end-of-file byte") << QByteArray("\x1a") << true;
        QTest::newRow("CR LF and end-of-file byte") << QByteArray("\r\n\x1a") << true;
        QTest::newRow("line of spaces") << QByteArray("    \n") << true;
        QTest::newRow("blank lines and a tab") << QByteArray("\n\n\t \r\n") << true;
        QTest::newRow("a record's worth of junk") << QByteArray("xyz\n") << false;
    }
    // Both readers get the same tails after a complete file. This matters most for the S-record
    // reader, which checks the type of the last line and must not take the leftovers for it.
    void trailingBytesAfterTheEnd()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, ok);
        for (const QString name : {QStringLiteral("fw.mhx"), QStringLiteral("fw.srec")}) {
            const bool srec = name.endsWith(".srec");
            const QStringList lines = srec ? QStringList{"S0030000FC", "S10640062D030281", "S9030000FC"}
                                           : QStringList{kS0, kF8, "S9030000FC"};
            const QString path = writeFile(name, lines);
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(tail);
            // Closing writes out the buffered tail; without it the readers could still see the
            // file without it.
            f.close();
            FlashMap map;
            SrecImage image;
            const FirmwareRead r = srec ? image.openSREC(path) : MhxFile::openMHX(path, map);
            QVERIFY2(r.ok == ok, qPrintable(name + ": " + r.error));
            if (ok && !srec)
                QCOMPARE(map.rowTotal(), 1);
        }
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
    }
    void unreadableFiles()
    {
        QFETCH(QString, kind);
        const QString path = TestEnvironment::current().root() + "/fw.mhx";
        // A folder with the file's name exists but cannot be read as a file, and has to give the
        // same error as a missing one.
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        FlashMap map;
        const FirmwareRead r = MhxFile::openMHX(path, map);
        QVERIFY(!r.ok);
        QVERIFY(r.error.startsWith("firmware file not found"));
        SrecImage image;
        QVERIFY(!image.openSREC(path).ok);
        QVERIFY(!image.hasImage());
    }

    void mhxRecordAcrossSubBlocksMarksBoth()
    {
        // 4 bytes from FB9FFE: the last two lie in sub-block 2.
        const QString path = writeFile("fw.mhx", {record(2, 0xFB9FFE, "abcd")});
        FlashMap map;
        QVERIFY(MhxFile::openMHX(path, map).ok);
        // 0x06 is bits 1 and 2, one for each side of the boundary at FBA000.
        QCOMPARE(map.subBlockMask(3), 0x06);
        QCOMPARE(map.subBlockEnd(3, 1), qint64(0xFBA000));
        QCOMPARE(map.subBlockEnd(3, 2), qint64(0xFBA002));
        // Rows are counted from the start of a sub-block up to its end mark. The two bytes at the
        // very end of sub-block 1 therefore cost all of its 64 rows, and the two at the start of
        // sub-block 2 cost one.
        QCOMPARE(map.rowTotal(), 64 + 1);
    }

    void srecReadsThePage()
    {
        const QString path = writeFile("fw.srec", {"S0030000FC", "S10640062D030281", "S9030000FC"});
        SrecImage image;
        const FirmwareRead r = image.openSREC(path);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The bytes 2D 03 02 at 0x4006 hold the identity: 0x032D, low byte first, is 813, and 2
        // steps on from A give C.
        QCOMPARE(r.fwIdentity, QStringLiteral("0813C"));
        // The used range is widened to whole units of 128 bytes: data from 0x4006 to 0x4008 gives
        // 0x4000 to 0x407F.
        QCOMPARE(image.pageLow(0), 16384);
        QCOMPARE(image.pageHigh(0), 16384 + 127);
        QCOMPARE(image.byteAt(0x4006), quint8(0x2D));
        QCOMPARE(image.byteAt(0x4009), quint8(0xFF));
        for (int p = 1; p < SrecImage::kPages; ++p)
            QVERIFY(image.pageEmpty(p));
        image.release();
        QVERIFY(!image.hasImage());
    }

    // 0x400000 is the first address after the 4 MB image. A record wholly above the image is
    // passed over, while one that starts inside and runs out of it is refused, as srecRefuses()
    // shows.
    void srecPassesOverHighAddresses()
    {
        const QString path = writeFile("fw.srec", {"S0030000FC", "S10640062D030281",
                                                  record(2, 0x400000, "ab"), "S9030000FC"});
        SrecImage image;
        QVERIFY(image.openSREC(path).ok);
        for (int p = 1; p < SrecImage::kPages; ++p)
            QVERIFY(image.pageEmpty(p));
    }

    void srecRefuses_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("error");
        // The file must close with its end record, so a copy that was cut short after a data
        // record is refused.
        QTest::newRow("last line S1") << QStringList{"S0030000FC", "S10640062D030281"} << "unexpected record (line 2)";
        QTest::newRow("second line S5") << QStringList{"S0030000FC", record(5, 1, {}), "S10640062D030281", "S9030000FC"}
                                        << "unexpected record (line 2)";
        QTest::newRow("first line not S0") << QStringList{"S10640062D030281", "S9030000FC"} << "unexpected record (line 1)";
        QTest::newRow("wrong sum") << QStringList{"S0030000FC", "S10640062D030280", "S9030000FC"} << "checksum error (line 2)";
        QTest::newRow("not an S line") << QStringList{"S0030000FC", "x10640062D030281", "S9030000FC"} << "unexpected record (line 2)";
        // The record starts two bytes below 0x400000 and holds four, so it crosses the end of the
        // image.
        QTest::newRow("runs past 4 MB") << QStringList{"S0030000FC", record(2, 0x3FFFFE, "abcd"), "S9030000FC"}
                                        << "record runs past the image (line 2)";
        QTest::newRow("no data") << QStringList{"S0030000FC", "S9030000FC"} << "no firmware data for the board";
    }
    void srecRefuses()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        const QString path = writeFile("fw.srec", lines);
        SrecImage image;
        const FirmwareRead r = image.openSREC(path);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, error);
        QVERIFY(!image.hasImage());
    }

    // The low twelve bits are the number, written with four digits, and the top four bits count on
    // from A: 0xFFFF is 4095 and 15 steps, which gives P.
    void identityTexts_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("text");
        QTest::newRow("0123A") << 123 << "0123A";
        QTest::newRow("0451C") << (0x2000 | 451) << "0451C";
        QTest::newRow("4095P") << 0xFFFF << "4095P";
    }
    void identityTexts()
    {
        QFETCH(int, word);
        QFETCH(QString, text);
        QCOMPARE(FirmwareIdentity::fromWord(quint16(word)), text);
    }

    void boardList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<int>("boardNumber");
        // body: two bytes, then entries of identity word (low first), unused byte, number
        const QByteArray two = QByteArray::fromHex("0000" "7B000003" "C3210005");
        QTest::newRow("first entry") << two << "0123A" << 3;
        QTest::newRow("second entry") << two << "0451C" << 5;
        QTest::newRow("no match") << two << "0999A" << 0;
        // The result 0 also stands for "not found", so an entry with the number 0 cannot be told
        // from a missing one.
        QTest::newRow("board number 0") << QByteArray::fromHex("0000" "7B000000") << "0123A" << 0;
        QTest::newRow("empty list is too short") << QByteArray::fromHex("0000") << "0123A" << 0;
        // The length becomes 260, or 0x0104. Its low byte alone would fit the single entry at the
        // front, so the row fails if the high byte is ignored.
        QTest::newRow("length high byte set") << (QByteArray::fromHex("0000" "7B000003") + QByteArray(256, '\0'))
                                              << "0123A" << 0;
    }
    void boardList()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, identity);
        QFETCH(int, boardNumber);
        // The length leaves out the first two bytes of the body, so two entries of four bytes give
        // 8.
        const int l = body.size() - 2;
        QByteArray frame;
        frame.append(char(l & 0xFF)).append(char(l >> 8)).append(body);
        quint32 sum = 0;
        // The cast is needed where char is signed: C3 would otherwise be added as -61.
        for (char c : frame)
            sum += quint8(c);
        // The sum goes high byte first, the opposite of the length at the front. The list with two
        // entries adds up to 0x16F and ends in 01 6F.
        frame.append(char((sum >> 8) & 0xFF)).append(char(sum & 0xFF));
        QCOMPARE(MasterBoard::boardNumberFor(QString::fromLatin1(frame.toHex()), identity), boardNumber);
    }

    // Requests are hex text in lower case. The board number is the last byte and takes two digits,
    // so 5 is written as 05.
    void masterRequests()
    {
        QCOMPARE(MasterBoard::boardListRequest(), QStringLiteral("6001000201"));
        QCOMPARE(MasterBoard::boardSelectRequest(5), QStringLiteral("600200020205"));
        QCOMPARE(MasterBoard::boardSelectRequest(0xab), QStringLiteral("6002000202ab"));
    }
};

VM_TEST_MAIN(TestFirmwareFiles)
#include "tst_firmwarefiles.moc"
