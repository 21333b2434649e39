// Styled texts: the colour tag, the colour modes and what a style does to its label.
#include "testenvironment.h"
#include "textstyler.h"

#include <QLabel>
#include <QtTest>

// init() rebuilds the style table and empties the item map before each test function and each data
// row, so a case can add items without leaving them to the next. The cases check both results of a
// getString() call: the returned text with its colour tag, and the font, alignment and frame left
// on the label.
class TestTextStyler : public QObject
{
    Q_OBJECT

    QList<QString> m_styles;
    QHash<int, int> m_fontOfItem;

    // Hands over the address of m_styles, so the table must outlive the styler. The lookup reads
    // m_fontOfItem at the moment it is called and answers -1 for an item that is not in it.
    TextStyler styler()
    {
        return TextStyler(&m_styles, QStringLiteral("DejaVu Sans"),
                          [this](int id) { return m_fontOfItem.value(id, -1); });
    }

private slots:
    void init()
    {
        // Row n stands at index n and also starts with n; keep both in step when adding one. Index
        // 0 is a blank row. The second field is the font in three parts, the third the colour as a
        // signed decimal, the fourth the alignment word.
        m_styles = {
            ";;;;",
            "1;Source Sans Pro,30,0;-16777216;MiddleCenter;1",
            "2;;0;;0",
            "3;Source Sans Pro,22,1;-1;TopLeft;5",
            "4;Source Sans Pro,18,0;16711680;TopCenter;0",
            "5;Source Sans Pro,18,0;255;MiddleLeft;0",
            "6;Source Sans Pro,18,0;-16777215;Bottom;0",
            "7;Source Sans Pro,abc,0;0;MiddleLeft;0",
            "8;Arial,24;16711680;TopLeft;0",
            "9;Source Sans Pro,26,0;1234567;",
        };
        m_fontOfItem.clear();
    }

    void colourTag_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("colour");
        // The stored colour -16777216 is 0xFF000000, which is not 0, so it stays black in mode 1.
        // A stored 0 turns white in that mode, as style 7 shows.
        QTest::newRow("black, mode 1") << 1 << 1 << "#000000";
        QTest::newRow("empty font, mode 1") << 2 << 1 << "white";
        QTest::newRow("empty font, mode 0") << 2 << 0 << "#000000";
        QTest::newRow("white") << 3 << 0 << "#FFFFFF";
        QTest::newRow("red") << 4 << 0 << "#FF0000";
        QTest::newRow("blue") << 5 << 0 << "#0000FF";
        QTest::newRow("almost black") << 6 << 0 << "#000001";
        QTest::newRow("colour 0, mode 1") << 7 << 1 << "white";
        // Style 8 stores red (16711680), but its font has two parts instead of three, so the whole
        // row counts as no style and the red is lost.
        QTest::newRow("two font parts: no style") << 8 << 0 << "#000000";
        QTest::newRow("two font parts, mode 1") << 8 << 1 << "white";
        QTest::newRow("beyond the table") << 99 << 0 << "#000000";
        QTest::newRow("beyond the table, mode 1") << 99 << 1 << "white";
        QTest::newRow("negative style") << -3 << 1 << "white";
        // 1234567 is 0x12D687.
        QTest::newRow("last six digits") << 9 << 0 << "#12D687";
    }
    void colourTag()
    {
        QFETCH(int, style);
        QFETCH(int, mode);
        QFETCH(QString, colour);
        QLabel label;
        QCOMPARE(styler().getString("T", style, mode, &label), "<font color = " + colour + " >T</font>");
    }

    void labelStyling_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("alignment");
        // Centred both ways is also the fallback for a missing style, for a missing word and for a
        // word that is not known, such as the Bottom of style 6.
        const int centre = int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("middle centre") << 1 << 30 << centre;
        QTest::newRow("no style") << 2 << 10 << centre;
        QTest::newRow("top left") << 3 << 22 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("top centre") << 4 << 18 << int(Qt::AlignHCenter | Qt::AlignTop);
        QTest::newRow("middle left") << 5 << 18 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("unknown word") << 6 << 18 << centre;
        QTest::newRow("missing word") << 9 << 26 << centre;
        QTest::newRow("beyond the table") << 500 << 10 << centre;
    }
    void labelStyling()
    {
        QFETCH(int, style);
        QFETCH(int, pointSize);
        QFETCH(int, alignment);
        QLabel label;
        label.setText("unchanged");
        styler().getString("T", style, 0, &label);
        QCOMPARE(label.font().pointSize(), pointSize);
        // The rows name Source Sans Pro, yet the label gets the family given to the constructor.
        QCOMPARE(label.font().family(), QString("DejaVu Sans"));
        QCOMPARE(int(label.alignment()), alignment);
        QVERIFY(label.wordWrap());
        // Frame style 1 is QFrame::Box with no shadow bits set.
        QCOMPARE(label.frameStyle(), 1);
        QCOMPARE(label.text(), QString("unchanged"));  // the caller sets the text
    }

    // A size that is not a number is not applied: the label keeps the size it had.
    void sizeZeroKeepsLabelSize()
    {
        QLabel label;
        QFont f = label.font();
        // 41 is neither a size in the table nor the 10 of a missing style, so finding it again
        // proves that no size was set.
        f.setPointSize(41);
        label.setFont(f);
        const QString out = styler().getString("T", 7, 0, &label);
        QCOMPARE(label.font().pointSize(), 41);
        QCOMPARE(int(label.alignment()), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(out, QString("<font color = #000000 >T</font>"));
    }

    // Mode above 1: the colour of another item's first style, size and alignment of the own.
    void colourOfAnotherItem()
    {
        // Item 636 leads to style 4, which is red with 18 points. Only the red is taken; 22 points
        // and top left come from style 3.
        m_fontOfItem.insert(636, 4);
        QLabel label;
        QCOMPARE(styler().getString("T", 3, 636, &label), QString("<font color = #FF0000 >T</font>"));
        QCOMPARE(label.font().pointSize(), 22);
        QCOMPARE(int(label.alignment()), int(Qt::AlignLeft | Qt::AlignTop));
    }

    void colourOfAMissingItemKeepsOwnColour()
    {
        QLabel label;
        QCOMPARE(styler().getString("T", 3, 1700, &label), QString("<font color = #FFFFFF >T</font>"));
        // Item 900 is known but its style is not. It ends like item 1700, whose lookup gives -1:
        // style 3 keeps its own white.
        m_fontOfItem.insert(900, 4000);  // a style number beyond the table
        QCOMPARE(styler().getString("T", 3, 900, &label), QString("<font color = #FFFFFF >T</font>"));
    }

    void vexoIsModeZero()
    {
        QLabel label;
        // Style 2 stores colour 0, which tells the modes apart: mode 1 would give white.
        QCOMPARE(styler().getStringVexo("T", 2, &label), QString("<font color = #000000 >T</font>"));
    }

    void noLabelNoCrash()
    {
        QCOMPARE(styler().getString("T", 1, 0, nullptr), QString("<font color = #000000 >T</font>"));
        // With neither a table nor an item lookup, mode 1 gives the white of a missing style.
        TextStyler empty(nullptr, QString());
        QCOMPARE(empty.getString("T", 1, 1, nullptr), QString("<font color = white >T</font>"));
    }

    void colourText_data()
    {
        QTest::addColumn<qint64>("colour");
        QTest::addColumn<QString>("text");
        // Only the low 24 bits are shown, so the sign bits of a negative 64-bit value must not
        // reach the text.
        QTest::newRow("opaque black") << qint64(-16777216) << "000000";
        QTest::newRow("opaque white") << qint64(-1) << "FFFFFF";
        QTest::newRow("-16777215") << qint64(-16777215) << "000001";
        QTest::newRow("red") << qint64(0xFF0000) << "FF0000";
        QTest::newRow("255") << qint64(255) << "0000FF";
        QTest::newRow("zero") << qint64(0) << "000000";
    }
    void colourText()
    {
        QFETCH(qint64, colour);
        QFETCH(QString, text);
        QCOMPARE(TextStyle::colourText(colour), text);
    }
};

VM_TEST_MAIN(TestTextStyler)
#include "tst_textstyler.moc"
