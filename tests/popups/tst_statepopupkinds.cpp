// The fourteen machine-state popup kinds: page, media, texts, styles and background.
#include "statepopupkinds.h"

#include <QtTest>

class TestStatePopupKinds : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data()
    {
        // Markers that stand in the media and background columns in place of a frame number. Int
        // locals give the row values the exact type the int columns demand.
        const int drink = StatePopupKinds::DrinkPictureMedia;
        const int layout = StatePopupKinds::LayoutBackground;
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("media");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("text2");
        QTest::addColumn<int>("style2");
        QTest::addColumn<int>("background");
        // -1 in text2 and style2 means the kind has no second text; only the page 68 rows, 7 to 9,
        // carry one.
        QTest::newRow("1") << 1 << 67 << 3375 << 2760 << 2930 << -1 << -1 << 3373;
        QTest::newRow("2") << 2 << 67 << 3376 << 2761 << 2931 << -1 << -1 << 3373;
        QTest::newRow("3") << 3 << 67 << 3377 << 2762 << 2932 << -1 << -1 << 3373;
        // Page 69 rows have their own backgrounds, 3372 here and 3370 for kind 14, whereas page 67
        // rows share 3373.
        QTest::newRow("4") << 4 << 69 << 3379 << 2764 << 2942 << -1 << -1 << 3372;
        QTest::newRow("5") << 5 << 67 << 3379 << 2763 << 2933 << -1 << -1 << 3373;
        QTest::newRow("6") << 6 << 67 << 3380 << 2765 << 2935 << -1 << -1 << 3373;
        QTest::newRow("7") << 7 << 68 << 3381 << 2766 << 2943 << 2773 << 2936 << layout;
        QTest::newRow("8") << 8 << 68 << 3382 << 2767 << 2944 << 2774 << 2937 << layout;
        QTest::newRow("9") << 9 << 68 << drink << 2768 << 2942 << 2775 << 2938 << layout;
        QTest::newRow("10") << 10 << 67 << 3384 << 2769 << 2939 << -1 << -1 << 3373;
        QTest::newRow("11") << 11 << 67 << 3385 << 2770 << 2940 << -1 << -1 << 3373;
        QTest::newRow("12") << 12 << 67 << 3386 << 2771 << 2941 << -1 << -1 << 3373;
        QTest::newRow("13") << 13 << 67 << 3387 << 2779 << 2949 << -1 << -1 << 3373;
        QTest::newRow("14") << 14 << 69 << 3391 << 2782 << 2952 << -1 << -1 << 3370;
    }
    void kinds()
    {
        QFETCH(int, kind);
        const auto k = StatePopupKinds::kind(kind);
        QVERIFY(k.has_value());
        // QTEST compares with the named column of the current row, so only the input needs a
        // QFETCH.
        QTEST(k->page, "page");
        QTEST(k->media, "media");
        QTEST(k->text, "text");
        QTEST(k->style, "style");
        QTEST(k->text2, "text2");
        QTEST(k->style2, "style2");
        QTEST(k->background, "background");
        // Items run in step with pages: 67 gives 1574, 68 gives 1575 and 69 gives 1576.
        QCOMPARE(StatePopupKinds::popupItem(k->page), 1574 + (k->page - 67));
    }

    void outsideTheTable()
    {
        // 0 and 15 border the valid kinds 1 to 14.
        for (int kind : {-1, 0, 15, 99})
            QVERIFY(!StatePopupKinds::kind(kind).has_value());
        // Page 66, just below the first page, must give -1 and not 1573.
        QCOMPARE(StatePopupKinds::popupItem(66), -1);
    }
};

// Runs without an application object, so tests added here cannot rely on an event loop or widgets.
QTEST_APPLESS_MAIN(TestStatePopupKinds)
#include "tst_statepopupkinds.moc"
