// Reading layout rows and headers, and scaling them to the window in single precision.
#include "layoutrow.h"
#include "layouttable.h"
#include "testenvironment.h"

#include <QBuffer>
#include <QtTest>

// Works on literal rows and a small text in memory, so a failure here points at the parsing or
// scaling and not at the embedded tables.
class TestLayoutRow : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAsNumbers()
    {
        // A column is the place between semicolons, counted from 0: the 305 in field 5 is the
        // background, the 1 in field 10 picture 1, the 9 in field 27 the font of label 1, the 1 in
        // field 35 the key, and field 36 is the note.
        const LayoutRow row("1;249;356;262;218;305;249;438;262;136;1;;;;;;;;;;;255;360;250;80;1;;9;;;;;;;;1;Area Tasto 1 F1");
        QVERIFY(row.isComplete());
        QCOMPARE(row.fieldCount(), 37);
        QCOMPARE(row.value(LayoutRow::Id), 1);
        QCOMPARE(row.value(LayoutRow::Background), 305);
        QCOMPARE(row.value(LayoutRow::Pic1), 1);
        // The field is empty here, and an empty field reads as 0 just like a written 0.
        QCOMPARE(row.value(LayoutRow::Pic2), 0);
        QCOMPARE(row.value(LayoutRow::Font1), 9);
        QCOMPARE(row.value(LayoutRow::Key), 1);
        QCOMPARE(row.note(), QString("Area Tasto 1 F1"));
    }

    void badFieldsReadAsZero_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("complete");
        // Five leading fields and 32 semicolons make the full 37 fields, so these rows count as
        // complete whatever their numbers hold.
        const QString tail = QString(";").repeated(32);
        QTest::newRow("text in a number") << "7;abc;5;6;7" + tail << 1 << 0 << true;
        QTest::newRow("blanks around") << "7; 12 ;5;6;7" + tail << 1 << 12 << true;
        QTest::newRow("hex is not read") << "7;0x10;5;6;7" + tail << 1 << 0 << true;
        // A column past the end of the row must read as 0 instead of running off the field list.
        // Columns 99 and -1 below ask the same for numbers that are no column of the layout at
        // all.
        QTest::newRow("short row, missing column") << "7;1;2" << 35 << 0 << false;
        QTest::newRow("short row, present column") << "7;1;2" << 2 << 2 << false;
        QTest::newRow("empty line") << "" << 0 << 0 << false;
        QTest::newRow("negative") << "7;-40;5;6;7" + tail << 1 << -40 << true;
        // A number too large for an int reads as 0. Large numbers that still fit an int are
        // treated differently, see hugeNumbersStayInRange.
        QTest::newRow("beyond int") << "7;99999999999;5;6;7" + tail << 1 << 0 << true;
        QTest::newRow("column out of range") << "7;1;2" << 99 << 0 << false;
        QTest::newRow("negative column") << "7;1;2" << -1 << 0 << false;
    }
    void badFieldsReadAsZero()
    {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, value);
        QFETCH(bool, complete);
        const LayoutRow row(line);
        QCOMPARE(row.value(column), value);
        QCOMPARE(row.isComplete(), complete);
    }

    void thirtySixFieldsAreEnough()
    {
        // 35 semicolons separate 36 fields and so reach the key in field 35; the note behind it
        // may be missing. With 34 the key itself is missing and the row is incomplete.
        QVERIFY(LayoutRow(QString("1") + QString(";").repeated(35)).isComplete());
        QVERIFY(!LayoutRow(QString("1") + QString(";").repeated(34)).isComplete());
    }

    // The products are single-precision and truncated: 675 x (800/1080) is 499 in single
    // precision (500 in exact arithmetic); 1 x (1280/1080) is 1.
    void scaling_data()
    {
        QTest::addColumn<float>("ratio");
        QTest::addColumn<float>("ratioY");
        QTest::addColumn<QRect>("item");
        QTest::addColumn<QRect>("label1");
        QTest::addColumn<QRect>("pic1");
        const QString row1 = "1;249;356;262;218;305;249;438;262;136;1;;;;;;;;;;;255;360;250;80;1;;9;;;;;;;;1;x";
        // At ratio 1 the reference point of the sub-rectangles shows: they are offsets from the
        // item, 255 - 249 = 6 and 360 - 356 = 4, not screen positions.
        QTest::newRow("layout screen") << 1.0f << 1.0f << QRect(249, 356, 262, 218) << QRect(6, 4, 250, 80)
                                       << QRect(0, 82, 262, 136);
        // The height factor is 0.25: 218 x 0.25 = 54.5 becomes 54, and the picture offset 438 -
        // 356 = 82 gives 20.5 and then 20.
        QTest::newRow("800x480") << 800.0f / 1080.0f << 480.0f / 1920.0f << QRect(184, 89, 194, 54)
                                 << QRect(4, 1, 185, 20) << QRect(0, 20, 194, 34);
        QTest::newRow("1024x600") << 1024.0f / 1080.0f << 600.0f / 1920.0f << QRect(236, 111, 248, 68)
                                  << QRect(5, 1, 237, 25) << QRect(0, 25, 248, 42);
    }
    void scaling()
    {
        QFETCH(float, ratio);
        QFETCH(float, ratioY);
        QFETCH(QRect, item);
        QFETCH(QRect, label1);
        QFETCH(QRect, pic1);
        const LayoutRow row("1;249;356;262;218;305;249;438;262;136;1;;;;;;;;;;;255;360;250;80;1;;9;;;;;;;;1;x");
        const ScaledRow s = ScaledRow::from(row, LayoutScale{ratio, ratioY});
        QCOMPARE(s.item, item);
        QCOMPARE(s.label1, label1);
        QCOMPARE(s.pic1, pic1);
    }

    void singlePrecisionTruncation()
    {
        const LayoutScale small{800.0f / 1080.0f, 480.0f / 1920.0f};
        QCOMPARE(small.sx(675), 499);
        // Cutting must not cost a pixel at the far edge: the full layout width still has to give
        // the full window width.
        QCOMPARE(small.sx(1080), 800);
        // 1183 x 0.25 = 295.75, cut to 295.
        QCOMPARE(small.sy(1183), 295);
        const LayoutScale large{1280.0f / 1080.0f, 800.0f / 1920.0f};
        QCOMPARE(large.sx(1), 1);
        QCOMPARE(large.sy(1920), 800);
    }

    // A sub-rectangle left empty lies at the item's own position value with no size.
    void emptySubRectangle()
    {
        // Empty fields read as 0, so the offset is |0 - 0| = 0 across and |0 - 1353| = 1353 down.
        // An absent sub-rectangle therefore has to be recognised by its size, not by its position.
        const LayoutRow row("22;0;1353;1080;567;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;Area Video");
        const ScaledRow s = ScaledRow::from(row, LayoutScale{});
        QCOMPARE(s.label1, QRect(0, 1353, 0, 0));
        QCOMPARE(s.pic2, QRect(0, 1353, 0, 0));
        const LayoutRow key("1;249;356;262;218;305;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;x");
        QCOMPARE(ScaledRow::from(key, LayoutScale{}).pic1, QRect(249, 356, 0, 0));
    }

    // Offsets are absolute values: a sub-rectangle left of the item gives a positive offset.
    void offsetsAreAbsolute()
    {
        // Picture 1 lies at 60, 40 and the item at 100, 100, so the differences -40 and -60 come
        // out as 40 and 60.
        const LayoutRow row("5;100;100;50;50;;60;40;10;10;3;;;;;;;;;;;;;;;;;;;;;;;;;0;x");
        QCOMPARE(ScaledRow::from(row, LayoutScale{}).pic1, QRect(40, 60, 10, 10));
    }

    // Coordinates near 2^31 once overflowed the scaling (a float product cast back to int) and
    // the sums of the page building; they are kept to the coordinate range, numbers that are
    // not coordinates (pictures, texts, styles, key) keep their value.
    void hugeNumbersStayInRange_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        // The column was declared int and Qt Test checks the type of each value against its
        // column, hence the cast from the enumerator.
        QTest::newRow("x near 2^31") << int(LayoutRow::X) << "2147483647" << LayoutRow::CoordinateLimit;
        // The lowest int has no positive counterpart, so taking its absolute value before limiting
        // it would overflow.
        QTest::newRow("width near -2^31") << int(LayoutRow::W) << "-2147483648" << -LayoutRow::CoordinateLimit;
        QTest::newRow("label 2 height") << int(LayoutRow::Label2H) << "2147483000" << LayoutRow::CoordinateLimit;
        QTest::newRow("picture 3 y") << int(LayoutRow::Pic3Y) << "-2147483000" << -LayoutRow::CoordinateLimit;
        QTest::newRow("x within range") << int(LayoutRow::X) << "-300" << -300;
        QTest::newRow("picture number") << int(LayoutRow::Pic1) << "2147483647" << 2147483647;
        QTest::newRow("key") << int(LayoutRow::Key) << "2147483647" << 2147483647;
    }
    void hugeNumbersStayInRange()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(int, value);
        // A complete row of ones leaves the replaced column as the one number under test.
        QStringList fields = QVector<QString>(LayoutRow::FieldCount, QStringLiteral("1")).toList();
        fields[column] = field;
        const LayoutRow row(fields.join(';'));
        QCOMPARE(row.value(column), value);
        // The second scale enlarges both ways, by about 1.19 and 2.5, so the limit has to leave
        // room for that growth as well.
        for (const LayoutScale &scale : {LayoutScale{}, LayoutScale{1280.0f / 1080.0f, 2.5f}}) {
            const ScaledRow s = ScaledRow::from(row, scale);
            for (const QRect &r : {s.item, s.pic1, s.pic2, s.pic3, s.label1, s.label2}) {
                // The sums are built in 64 bits so that the check itself cannot overflow on a
                // wrong value. Below 2^20, about two thousand such sums still fit an int.
                QVERIFY(qAbs(qint64(r.x())) + qAbs(qint64(r.width())) < (qint64(1) << 20));
                QVERIFY(qAbs(qint64(r.y())) + qAbs(qint64(r.height())) < (qint64(1) << 20));
            }
        }
    }

    void headerPages_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("page");
        QTest::newRow("name") << "/P2;Home 4 famiglie;;" << 2;
        QTest::newRow("blank after number") << "/P72 ;Pagina;;" << 72;
        QTest::newRow("captions") << "/P1;x;y;w;h" << 1;
        QTest::newRow("no number") << "/Pxx;name" << 0;
        QTest::newRow("only slash") << "/" << 0;
        // The number is handed back as it stands, with no upper bound, so a caller that needs a
        // valid page has to check it.
        QTest::newRow("beyond the pages") << "/P73;extra" << 73;
    }
    void headerPages()
    {
        QFETCH(QString, line);
        QFETCH(int, page);
        QVERIFY(LayoutTable::isHeader(line));
        QCOMPARE(LayoutTable::headerPage(line), page);
    }

    void tableReaderHandsOnRowsWithTheirPage()
    {
        // One text for several rules: a row before the first header gets page 0, one line is
        // blank, CR LF endings stand beside LF, one header has a small p, and the last line has no
        // line end.
        QByteArray text = "0;first before any header\n"
                          "/P1;x;y\n"
                          "1;a\n"
                          "\n"
                          "/P72 ;name\r\n"
                          "2;b\r\n"
                          "/p3;any line starting with a slash is a header\n"
                          "3;c";
        // QBuffer works on the array it points to, so text has to outlive it.
        QBuffer buffer(&text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QStringList lines;
        QList<int> pages;
        QStringList warnings;
        // The first callback takes the rows and the second the complaints; the return value counts
        // rows. Eight lines less three headers and one blank leave four.
        const int rows = LayoutTable::read(
            buffer, [&](const QString &line, int page) { lines << line; pages << page; },
            [&](const QString &w) { warnings << w; });
        QCOMPARE(rows, 4);
        QCOMPARE(lines, QStringList({"0;first before any header", "1;a", "2;b", "3;c"}));
        QCOMPARE(pages, QList<int>({0, 1, 72, 3}));
        // The blank line is skipped with a warning that gives its place counted from 1, header
        // lines included.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains("line 4"));
    }

};

VM_TEST_MAIN(TestLayoutRow)
#include "tst_layoutrow.moc"
