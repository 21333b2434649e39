/*
 * Checks the programmer's messages, their order and its handling of answers against a scripted
 * line that records each write. A test fills a map or an S-record image, hands board.line() to a
 * FlashProgrammer and then compares the recorded bytes, timeouts and minimum answer lengths. The
 * scripted answers and reads stand for the board, so one bad answer can be placed at an exact
 * message. The helper shape reduces a run to a short list of steps, which keeps the order
 * readable.
 */
#include "flashmap.h"
#include "flashprogrammer.h"
#include "scriptedflashline.h"
#include "srecimage.h"
#include "testenvironment.h"

#include <QFile>
#include <QTest>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A map with data at these addresses (one byte each, value = low byte of the address).
void fill(FlashMap &map, const QList<qint64> &addresses)
{
    map.clearFile();
    for (qint64 a : addresses) {
        // The addresses must lie inside a block, because findBlock's result is used as an index
        // without a check.
        const int b = map.findBlock(a);
        const int s = map.setSubBlock(a);
        map.setByte(b, int(a & 0xFFFF), quint8(a));
        // The end is exclusive and only grows, so the order of the addresses does not matter.
        // F80000, F80080 and F80100 leave it at F80101, which gives three rows.
        if (a + 1 > map.subBlockEnd(b, s))
            map.setSubBlockEnd(b, s, a + 1);
    }
    // The total is stored separately from the marks, so it has to be set after the last of them.
    map.setRowTotal(map.trovaDimensione());
}

// The run's messages by kind, rows of one sub-block folded: "DF erase 01", "rows 1", ...
QStringList shape(const QList<QByteArray> &written)
{
    QStringList out;
    // The kind of a message follows from its length and first byte. A row header cannot pass for
    // another four-byte message: its low address byte is 00 or 80, not FF, and its length byte 80
    // keeps it from being all zero.
    for (int i = 0; i < written.size(); ++i) {
        const QByteArray &m = written.at(i);
        QString item;
        if (m.size() == 2)
            item = QStringLiteral("erase ") + QString::fromLatin1(m.left(1).toHex().toUpper());
        else if (m.size() == 4 && m == QByteArray(4, '\0'))
            item = QStringLiteral("end");
        else if (m.size() == 4 && quint8(m.at(0)) == 0xFF)
            item = QString::fromLatin1(m.toHex(' ').toUpper());
        else if (m.size() == 4)
            continue; // row header, counted with its data
        else
            item = QStringLiteral("row");
        // Skipped headers do not end a series, so rows add up until another message comes, even
        // across two sub-blocks of one block. For a third row, "rows 2" yields 2 from position 5
        // and becomes "rows 3".
        if (item == "row" && !out.isEmpty() && out.last().startsWith("rows ")) {
            out.last() = QStringLiteral("rows %1").arg(out.last().mid(5).toInt() + 1);
            continue;
        }
        out.append(item == "row" ? QStringLiteral("rows 1") : item);
    }
    return out;
}
} // namespace

class TestFlashProgrammer : public QObject
{
    Q_OBJECT
private slots:
    void checkTx_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sum");
        QTest::newRow("empty") << QByteArray() << 0;
        // The sum keeps the low eight bits: FF + F8 = 1F7 leaves F7.
        QTest::newRow("new block F8") << hex("FFF800") << 0xF7;
        QTest::newRow("row at FB8000") << hex("008080") << 0x00;
        QTest::newRow("wraps") << hex("FFFFFF") << 0xFD;
    }
    void checkTx()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sum);
        QCOMPARE(FlashProgrammer::checkTx(bytes), sum);
    }

    void runOrder_data()
    {
        QTest::addColumn<QList<qint64>>("addresses");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("F8 and DF") << QList<qint64>{0xF80000, 0xDF0000}
                                   << QStringList{"erase 01", "rows 1", "FF F8 00 F7", "erase 01", "rows 1", "end"};
        QTest::newRow("FB only") << QList<qint64>{0xFB0000}
                                 << QStringList{"FF FB 00 FA", "erase 01", "rows 1", "end"};
        // A new-block message is left out for DF, and for FF when no DF was programmed before it;
        // compare the next row, where FF follows DF and is announced.
        QTest::newRow("FF and FE, no DF") << QList<qint64>{0xFF8000, 0xFE0000}
                                          << QStringList{"erase 02", "rows 1", "FF FE 00 FD", "erase 01", "rows 1", "end"};
        QTest::newRow("DF, FF sub-blocks, FB, F8")
            << QList<qint64>{0xDF8000, 0xFF0000, 0xFFC000, 0xFB0000, 0xF80000}
            << QStringList{"erase 10", "rows 1", "FF FF 00 FE", "erase 09", "rows 2", "FF FB 00 FA",
                           "erase 01", "rows 1", "FF F8 00 F7", "erase 01", "rows 1", "end"};
        // A map without marks still sends the end request, with no erase before it.
        QTest::newRow("nothing marked") << QList<qint64>{} << QStringList{"end"};
    }
    void runOrder()
    {
        QFETCH(QList<qint64>, addresses);
        QFETCH(QStringList, messages);
        FlashMap map;
        fill(map, addresses);
        ScriptedFlashLine board;
        FlashProgrammer p(board.line());
        QVERIFY(p.sendMHX(map));
        QCOMPARE(shape(board.written).join(" | "), messages.join(" | "));
        QCOMPARE(p.rowsDone(), map.rowTotal());
    }

    void messageBytesAndTimeouts()
    {
        FlashMap map;
        fill(map, {0xFB8000});
        ScriptedFlashLine board;
        FlashProgrammer p(board.line());
        QVERIFY(p.sendMHX(map));
        QCOMPARE(board.written.size(), 5);
        QCOMPARE(board.written.at(0), hex("FFFB00FA"));
        // The erase message is the mask 02 followed by its sum, which for a single byte is that
        // byte again.
        QCOMPARE(board.written.at(1), hex("0202"));
        // The header holds the low address byte, the high one, the row length 0x80 and the sum: 00
        // + 80 + 80 wraps to 00.
        QCOMPARE(board.written.at(2), hex("00808000"));
        // The one data byte is the low byte of FB8000, so 00, and the other 127 are padding. Their
        // sum is 127 * FF, which leaves 81 as byte 129.
        QByteArray data(128, char(0xFF));
        data[0] = char(0x00);
        data.append(char(FlashProgrammer::checkTx(data)));
        QCOMPARE(board.written.at(3), data);
        QCOMPARE(board.written.at(4), hex("00000000"));
        QCOMPARE(board.timeouts, (QList<int>{900, 30000, 10000, 10000, 30000}));
        // Erase and row data ask the line for two answer bytes, the others for one.
        QCOMPARE(board.minimums, (QList<int>{1, 2, 1, 2, 1}));
    }

    void answers_data()
    {
        QTest::addColumn<int>("message"); // index in the run FB: new block, erase, header, data, end
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("failed");
        QTest::newRow("erase answered O alone") << 1 << QByteArray("O") << false << "erase of block FB";
        // 4F is the letter O. An erase needs two answer bytes, but one O in either place is
        // enough.
        QTest::newRow("erase answered 00 4F") << 1 << hex("004F") << true << "";
        QTest::newRow("erase answered 4F 00") << 1 << hex("4F00") << true << "";
        QTest::newRow("erase silent") << 1 << QByteArray() << false << "erase of block FB";
        QTest::newRow("data O") << 3 << QByteArray("O") << true << "";
        QTest::newRow("data OO") << 3 << QByteArray("OO") << true << "";
        // Row data is judged differently from an erase: a single O passes, but a second byte that
        // is not O fails the row.
        QTest::newRow("data O 00") << 3 << hex("4F00") << false << "row data FB8000";
        QTest::newRow("header N") << 2 << QByteArray("N") << false << "row header FB8000";
        QTest::newRow("new block silent") << 0 << QByteArray() << false << "new block FB";
        QTest::newRow("end refused") << 4 << QByteArray("X") << false << "end request";
    }
    void answers()
    {
        QFETCH(int, message);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QString, failed);
        FlashMap map;
        fill(map, {0xFB8000});
        ScriptedFlashLine board;
        // Only the chosen message gets the row's reply; the rest are accepted, so the run reaches
        // that message and, if the reply is good, goes on to the end.
        board.answer = [&](const QByteArray &msg, int index) {
            return index == message ? reply : ScriptedFlashLine::accept(msg);
        };
        FlashProgrammer p(board.line());
        QCOMPARE(p.sendMHX(map), ok);
        QCOMPARE(p.failedStep(), failed);
        // A failed message is the last one: nothing more goes to the board.
        QCOMPARE(board.written.size(), ok ? 5 : message + 1);
    }

    void progressBeforeEachRow()
    {
        FlashMap map;
        fill(map, {0xF80000, 0xF80080, 0xF80100});
        ScriptedFlashLine board;
        FlashProgrammer p(board.line());
        QStringList texts;
        // The callback comes before each row with the rows already done, 0, 1 and 2 of 3. The
        // percentage is cut, not rounded, so 2 of 3 gives 66, and 100% is not reported.
        p.setProgress([&](int done, int total) { texts << FlashProgrammer::progressText(done, total); });
        QVERIFY(p.sendMHX(map));
        QCOMPARE(texts, (QStringList{"Program Board ... 0%", "Program Board ... 33%", "Program Board ... 66%"}));
        QCOMPARE(FlashProgrammer::progressText(37, 100), QStringLiteral("Program Board ... 37%"));
    }

    void srecPage()
    {
        const QString path = TestEnvironment::current().root() + "/fw.srec";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("S0030000FC\nS10640062D030281\nS9030000FC\n");
        f.close();
        SrecImage image;
        QVERIFY(image.openSREC(path).ok);
        ScriptedFlashLine board;
        FlashProgrammer p(board.line());
        QVERIFY(p.sendBlockSrecMaster(image));
        // Page, erase, row header and row data; a page run sends no end request.
        QCOMPARE(board.written.size(), 4);
        QCOMPARE(board.written.at(0), hex("FF0000FF"));
        QCOMPARE(board.written.at(1), hex("1C1C"));
        QCOMPARE(board.written.at(2), hex("004080C0"));
        // The record starts at 0x4006 while its row starts at 0x4000, so the data lies six bytes
        // into the message.
        QCOMPARE(board.written.at(3).mid(6, 3), hex("2D0302"));
        // A page is given 2000 ms to answer, against 900 ms for a new block.
        QCOMPARE(board.timeouts.first(), 2000);
    }

    void ledWait_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("readCalls");
        QTest::newRow("AA at once") << QList<QByteArray>{hex("AA")} << true << 1;
        QTest::newRow("AA on the third read") << QList<QByteArray>{hex("00"), QByteArray(), hex("AA65")} << true << 3;
        // Only the first byte of a read counts. In 65 AA the AA is passed over, and the wait goes
        // on to the next read.
        QTest::newRow("AA not first") << QList<QByteArray>{hex("65AA"), hex("AA")} << true << 2;
    }
    void ledWait()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(bool, ok);
        QFETCH(int, readCalls);
        ScriptedFlashLine board;
        board.reads = reads;
        FlashProgrammer p(board.line());
        QCOMPARE(p.ledWait(4000), ok);
        QCOMPARE(board.readCalls, readCalls);
    }

    void ledWaitEndsWithItsTime()
    {
        ScriptedFlashLine board;
        QList<int> asked;
        FlashLine line = board.line();
        line.read = [&](int ms) {
            asked << ms;
            // Sleeping uses up the time the programmer asked for, as a real read would, so the
            // wait can run out.
            QTest::qSleep(ms); // a board that stays silent for the whole read
            return QByteArray();
        };
        FlashProgrammer p(line);
        QVERIFY(!p.ledWait(30));
        // No read asks for more than the time left.
        QVERIFY(!asked.isEmpty());
        // The first read may take the whole budget; later ones get only what remains of it.
        QCOMPARE(asked.first(), 30);
        for (int ms : asked)
            QVERIFY(ms <= 30);
    }
};

VM_TEST_MAIN(TestFlashProgrammer)
#include "tst_flashprogrammer.moc"
