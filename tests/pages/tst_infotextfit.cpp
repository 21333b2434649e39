// The fitting of the scrolling information texts: the line estimate by page, the "1 to 4 pixels
// over" cut, the label and scroll-area sizes of each page, and the guard against a label too
// narrow or a font without height.
#include "infotextfit.h"
#include "testenvironment.h"

#include <QtTest>

// addColumn and QFETCH handle values by their meta type, so Metrics has to be declared to Qt here,
// ahead of the template calls that use it.
Q_DECLARE_METATYPE(InfoTextFit::Metrics)

namespace {
// Five ints in a row are easy to swap: text width, line height, width of one break, number of
// breaks, label width. In the first row below, three breaks give three lines, and a rest of at
// most 360 over a usable width of 400 - 25 = 375 adds none.
InfoTextFit::Metrics metrics(int width, int height, int br, int breaks, int labelWidth)
{
    InfoTextFit::Metrics m;
    m.textWidth = width;
    m.lineHeight = height;
    m.brWidth = br;
    m.breaks = breaks;
    m.labelWidth = labelWidth;
    return m;
}
} // namespace

class TestInfoTextFit : public QObject
{
    Q_OBJECT
private slots:
    // The expected sizes belong to the two factors of 0.5 that fit() passes; other factors there
    // would need other sizes here.
    void fit_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<InfoTextFit::Metrics>("m");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QSize>("label");
        QTest::addColumn<QSize>("scroll");
        // Three "<br>" and a short rest: three lines in a frame of four.
        QTest::newRow("15 fits") << 15 << metrics(360, 30, 20, 3, 400) << QSize(383, 120) << true << 3
                                 << QSize(358, 85) << QSize(204, 120);
        // 15 takes 25 off the label width, 11 takes 30: 745 is one line of 375 but two of 370.
        QTest::newRow("15 margin") << 15 << metrics(745, 30, 20, 0, 400) << QSize(383, 40) << true << 1
                                   << QSize(358, 5) << QSize(204, 40);
        // 745 / 370 gives two lines, which need 60 in a frame of 40. The label gets that full
        // height and loses 40 of the frame width (383 - 40 = 343), where a fitting text on this
        // page loses 25.
        QTest::newRow("11 margin") << 11 << metrics(745, 30, 20, 0, 400) << QSize(383, 40) << false << 2
                                   << QSize(343, 60) << QSize(217, 300);
        // Five lines of 30 against a frame 4 pixels lower: cut to the frame less 7.
        QTest::newRow("11 over by 4") << 11 << metrics(0, 30, 0, 5, 400) << QSize(400, 146) << false << 5
                                      << QSize(360, 139) << QSize(217, 300);
        // One pixel past the cut: 150 is 5 over 145, so the label keeps the full 5 x 30 = 150
        // instead of the frame less 7.
        QTest::newRow("11 over by 5") << 11 << metrics(0, 30, 0, 5, 400) << QSize(400, 145) << false << 5
                                      << QSize(360, 150) << QSize(217, 300);
        // Four lines of 30 equal the frame of 120 exactly, and equal still counts as fitting. The
        // label is the frame less 25 and less 35, so 375 x 85.
        QTest::newRow("11 fits") << 11 << metrics(0, 30, 0, 4, 400) << QSize(400, 120) << true << 4
                                 << QSize(375, 85) << QSize(217, 217);
        // The same text one line longer on page 25.
        QTest::newRow("25 one line more") << 25 << metrics(0, 30, 0, 4, 400) << QSize(400, 120) << false << 5
                                          << QSize(360, 150) << QSize(400, 220);
        QTest::newRow("25 fits") << 25 << metrics(0, 30, 0, 3, 400) << QSize(400, 120) << true << 4
                                 << QSize(375, 85) << QSize(400, 110);
        QTest::newRow("24 fits") << 24 << metrics(0, 30, 0, 3, 400) << QSize(400, 120) << true << 4
                                 << QSize(375, 85) << QSize(400, 110);
        // Page 26 adds no line, unlike 24 and 25: four breaks stay four lines. Its scroll area
        // changes width with the result, 260 when the text fits and 400 when it scrolls.
        QTest::newRow("26 fits") << 26 << metrics(0, 30, 0, 4, 400) << QSize(400, 120) << true << 4
                                 << QSize(375, 85) << QSize(260, 110);
        QTest::newRow("26 scrolls") << 26 << metrics(0, 30, 0, 6, 400) << QSize(400, 120) << false << 6
                                    << QSize(360, 180) << QSize(400, 220);
        QTest::newRow("14 scrolls") << 14 << metrics(0, 30, 0, 6, 400) << QSize(400, 120) << false << 6
                                    << QSize(360, 180) << QSize(217, 300);
        // Fitting on 33 takes 5 off the frame height (120 - 5 = 115), not the 35 of the other
        // fitting rows.
        QTest::newRow("33 fits") << 33 << metrics(0, 30, 0, 2, 400) << QSize(400, 120) << true << 2
                                 << QSize(375, 115) << QSize(204, 215);
        QTest::newRow("33 scrolls") << 33 << metrics(0, 30, 0, 6, 400) << QSize(400, 120) << false << 6
                                    << QSize(360, 180) << QSize(204, 215);
        // A scrolling text on 37 loses 35 of the frame width and gets 365, against 360 on 33; the
        // scrolling row of 34 below does the same.
        QTest::newRow("37 scrolls") << 37 << metrics(0, 30, 0, 6, 400) << QSize(400, 120) << false << 6
                                    << QSize(365, 180) << QSize(204, 215);
        QTest::newRow("34 fits") << 34 << metrics(0, 30, 0, 2, 400) << QSize(400, 120) << true << 3
                                 << QSize(375, 85) << QSize(400, 110);
        QTest::newRow("34 scrolls") << 34 << metrics(0, 30, 0, 5, 400) << QSize(400, 120) << false << 6
                                    << QSize(365, 180) << QSize(400, 220);
        // Nothing to divide by: the text counts as fitting.
        QTest::newRow("label no wider than the margin") << 11 << metrics(5000, 30, 20, 9, 30) << QSize(400, 60)
                                                        << true << 9 << QSize(375, 25) << QSize(217, 217);
        // 20 less the margin of 25 is negative, so a check for zero alone would not cover this
        // row. The scroll area takes the frame height of 60, as in the other rows of page 15.
        QTest::newRow("narrow label on 15") << 15 << metrics(5000, 30, 20, 9, 20) << QSize(400, 60) << true << 9
                                            << QSize(375, 25) << QSize(204, 60);
        // The count stays at the 9 breaks: once the guard takes over, the extra line of page 25 is
        // not added and the width of 5000 plays no part.
        QTest::newRow("no line height") << 25 << metrics(5000, 0, 20, 9, 400) << QSize(400, 60) << true << 9
                                        << QSize(375, 25) << QSize(400, 110);
    }
    void fit()
    {
        QFETCH(int, page);
        QFETCH(InfoTextFit::Metrics, m);
        QFETCH(QSize, frame);
        QFETCH(bool, fits);
        QFETCH(int, lines);
        QFETCH(QSize, label);
        QFETCH(QSize, scroll);
        // A QCOMPARE that fails ends the row, so fits and lines come first: a wrong line count
        // explains a wrong size, not the other way round.
        const InfoTextFit::Result r = InfoTextFit::fit(page, m, frame, 0.5, 0.5);
        QCOMPARE(r.fits, fits);
        QCOMPARE(r.lines, lines);
        QCOMPARE(r.label, label);
        QCOMPARE(r.scroll, scroll);
    }

    void scrollBarStyles()
    {
        const QString standard = InfoTextFit::scrollBarStyle(11);
        QVERIFY(standard.startsWith(QLatin1String("QScrollBar::vertical{width:30px;")));
        QVERIFY(standard.endsWith(QLatin1String("QScrollBar::handle:vertical{margin: 20px 8px 20px 8px ;"
                                                "border-image: url(:/QMZ/Image/handle.jpg);}")));
        // Page 14 has its own ending with a minimum handle height, while 11 and 26 must share one
        // string, blanks included.
        QVERIFY(InfoTextFit::scrollBarStyle(14).endsWith(
            QLatin1String("border-image: url(:/QMZ/Image/handle.jpg); min-height:30px}")));
        QCOMPARE(InfoTextFit::scrollBarStyle(26), standard);
    }
};

VM_TEST_MAIN(TestInfoTextFit)
#include "tst_infotextfit.moc"
