/*
 * Checks the rules that pick customer popups, their display time and their media, plus the edge
 * test for touches on a panel. Slots ending in _data fill a table, and Qt Test then runs the slot
 * of the same name once per row, which fetches the row's inputs and expected values by column
 * name. The two slots without a table check a few boundary values directly. No state passes
 * between rows, since each run builds its own inputs.
 */
#include "boarddata.h"
#include "configstate.h"
#include "customerpopups.h"
#include "salestate.h"
#include "testenvironment.h"
#include "touchframe.h"

#include <QtTest>

// Table columns are stored by meta type, so these types must be declared to Qt before addColumn
// and QFETCH use them below.
Q_DECLARE_METATYPE(CustomerPopups::Keys)
Q_DECLARE_METATYPE(CustomerPopups::Duration)
Q_DECLARE_METATYPE(CustomerPopups::Medium)

class TestPopupRules : public QObject
{
    Q_OBJECT
private slots:
    void areaPopup_data()
    {
        using K = CustomerPopups::Keys;
        using D = CustomerPopups::Duration;
        // Names and types here must match the QFETCH lines in areaPopup(), and each row must
        // stream its values in this column order; a mismatch stops the run.
        QTest::addColumn<int>("condition");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<K>("keys");
        QTest::addColumn<D>("duration");
        // frame numbers of the built-in layout: image 1081, text 131, style 2812
        QTest::newRow("1 take the cup") << 1 << 1081 << 131 << 2812 << K::CancelAndConfirm << D::PopupTime;
        // Conditions 1 to 5 count up from the base frames: condition 2 gives image 1081 + 1 = 1082
        // and message 131 + 1 = 132, while the style stays 2812.
        QTest::newRow("2 positioning") << 2 << 1082 << 132 << 2812 << K::CentreCancel << D::PopupTime2;
        QTest::newRow("3 cup error") << 3 << 1083 << 133 << 2812 << K::CentreCancel << D::PopupTime2;
        QTest::newRow("4 bigger cup") << 4 << 1084 << 134 << 2812 << K::CancelAndConfirm << D::PopupTime;
        QTest::newRow("5 move for topping") << 5 << 1085 << 135 << 2812 << K::CentreCancel << D::PopupTime;
        // From here the frames no longer follow the bases: counting on would give image 1086 and
        // message 136, but 3392 and 2783 are expected.
        QTest::newRow("6") << 6 << 3392 << 2783 << 2812 << K::CancelAndConfirm << D::PopupTime;
        // The only row whose style differs from the base passed in.
        QTest::newRow("7") << 7 << 3393 << 2784 << 2952 << K::CentreCancel << D::PopupTime;
    }
    void areaPopup()
    {
        QFETCH(int, condition);
        QFETCH(int, image);
        QFETCH(int, message);
        QFETCH(int, style);
        QFETCH(CustomerPopups::Keys, keys);
        QFETCH(CustomerPopups::Duration, duration);
        // The bases are the same for all rows. QVERIFY leaves the slot on failure, so the empty
        // optional is never dereferenced below.
        const auto p = CustomerPopups::areaPopup(condition, 1081, 131, 2812);
        QVERIFY(p.has_value());
        QCOMPARE(p->image, image);
        QCOMPARE(p->message, message);
        QCOMPARE(p->style, style);
        QCOMPARE(p->keys, keys);
        QCOMPARE(p->duration, duration);
    }

    void areaPopupOutsideItsConditions()
    {
        // 0 and 8 sit directly outside the accepted range 1 to 7.
        for (int c : {-1, 0, 8, 9, 20})
            QVERIFY(!CustomerPopups::areaPopup(c, 1081, 131, 2812).has_value());
    }

    void waterMedium_data()
    {
        using M = CustomerPopups::Medium;
        QTest::addColumn<QString>("path");
        QTest::addColumn<M>("medium");
        QTest::newRow("gif") << "/i/gif442.gif" << M::Movie;
        QTest::newRow("GIF upper") << "/i/A.GIF" << M::Movie;
        QTest::newRow("png") << "/i/a.png" << M::Picture;
        QTest::newRow("jpg") << "/i/a.JPG" << M::Picture;
        QTest::newRow("avi") << "/i/video101.avi" << M::Video;
        // The letters avi must be enough without a dot before them.
        QTest::newRow("avi without dot") << "/i/videoavi" << M::Video;
        QTest::newRow("mp4") << "/i/a.mp4" << M::None;
        QTest::newRow("empty") << QString() << M::None;
    }
    void waterMedium()
    {
        QFETCH(QString, path);
        QFETCH(CustomerPopups::Medium, medium);
        QCOMPARE(CustomerPopups::waterMedium(path), medium);
    }

    void waterOffset()
    {
        QCOMPARE(CustomerPopups::waterOffset(10), 0);
        QCOMPARE(CustomerPopups::waterOffset(19), 0);
        // The step lies exactly between 19 and 20, hence both sides are checked.
        QCOMPARE(CustomerPopups::waterOffset(20), 1);
    }

    void creditPopup_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("word");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<bool>("qr");
        QTest::addColumn<bool>("payPopup");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("hidePay");
        QTest::newRow("credit short") << 0 << 50 << false << false << false << true << 5000 << false;
        QTest::newRow("credit short, pay popup") << 0 << 50 << false << false << true << true << 5000 << true;
        QTest::newRow("no word") << 0 << 0 << false << false << false << false << 0 << false;
        // The same word of 50 opens the popup when no flag is set, so flag 2 alone must hold it
        // shut here.
        QTest::newRow("flag 2, qr off") << 2 << 50 << false << false << false << false << 0 << false;
        QTest::newRow("flag 256, qr off") << 256 << 50 << false << false << false << false << 0 << false;
        // 10 is 2 + 8: with QR on the popup opens despite flag 2, and for 3000 ms instead of 5000.
        QTest::newRow("flags 2+8, qr on") << 10 << 50 << false << true << false << true << 3000 << false;
        QTest::newRow("flag 8, qr on, dispensing") << 8 << 0 << true << true << false << false << 0 << false;
        QTest::newRow("flag 8, qr off") << 8 << 0 << false << false << false << false << 0 << false;
        // Short credit reported during a sale still opens it; a spiral product dropping keeps it shut.
        QTest::newRow("credit short while dispensing") << 0 << 50 << true << false << false << true << 5000 << false;
        // 0x0100 is the 256 of the earlier row. Even with QR and the pay popup both on, it stays
        // shut and hidePay stays false.
        QTest::newRow("code product dropping") << 0x0100 << 50 << false << true << true << false << 0 << false;
    }
    void creditPopup()
    {
        QFETCH(int, flags);
        QFETCH(int, word);
        QFETCH(bool, dispensing);
        QFETCH(bool, qr);
        QFETCH(bool, payPopup);
        QFETCH(bool, open);
        QFETCH(int, ms);
        QFETCH(bool, hidePay);
        // Only the fields a row names are set; the rest keep what construction gives them.
        BoardData board;
        board.statusFlags1112 = flags;
        board.statusWord = word;
        SaleState sale;
        sale.dispensing = dispensing;
        ConfigState config;
        config.qrPayEnabled = qr;
        config.payPopupEnabled = payPopup;
        const auto c = CustomerPopups::creditPopup(board, sale, config);
        QCOMPARE(c.open, open);
        // A shut popup must also report 0 ms, so the result is compared in full even when open is
        // false.
        QCOMPARE(c.displayMs, ms);
        QCOMPARE(c.hidePayChoice, hidePay);
    }

    void touchFrame_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<bool>("inside");
        // a 498 x 588 panel at 291, 666
        QTest::newRow("centre") << QPointF(540, 960) << true;
        QTest::newRow("left edge") << QPointF(291, 700) << true;
        // 291 + 498 = 789 counts as inside, although QRect::right() is 788, so QRect::contains()
        // alone would fail this row.
        QTest::newRow("right edge counts") << QPointF(789, 700) << true;
        // Likewise 666 + 588 = 1254, one past QRect::bottom().
        QTest::newRow("bottom edge counts") << QPointF(500, 1254) << true;
        QTest::newRow("just right") << QPointF(790, 700) << false;
        // Positions are rounded before the test: 290.5 becomes 291, the left edge, while 290.4
        // becomes 290 and misses.
        QTest::newRow("half rounds up into it") << QPointF(290.5, 700) << true;
        QTest::newRow("below half stays out") << QPointF(290.4, 700) << false;
        // 789.5 becomes 790, one past the last accepted column.
        QTest::newRow("half rounds up out of it") << QPointF(789.5, 700) << false;
        QTest::newRow("above") << QPointF(500, 665) << false;
    }
    void touchFrame()
    {
        QFETCH(QPointF, pos);
        QFETCH(bool, inside);
        QCOMPARE(TouchFrame::contains(QRect(291, 666, 498, 588), pos), inside);
    }
};

VM_TEST_MAIN(TestPopupRules)
#include "tst_popuprules.moc"
