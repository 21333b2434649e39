/*
 * Checks the rules for advert videos and standby pictures as plain function calls, without a
 * player or a window. Table slots test single decisions, such as whether a video may start or
 * where its top edge lies. Other slots walk through a sequence, feeding each returned index into
 * the next call. Indexes and the error count are variables of the test, so each sequence can be
 * followed by hand.
 */
#include "advertplayback.h"
#include "standbyslides.h"
#include "testenvironment.h"

#include <QtTest>

class TestAdvertRules : public QObject
{
    Q_OBJECT
private slots:
    void mayStart_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("resetPending");
        QTest::addColumn<int>("listSize");
        QTest::addColumn<bool>("screenHeld");
        QTest::addColumn<bool>("blockingPage");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("expected");
        // The one row with everything in order. The next six rows each change a single value of
        // it, so a wrong result points straight at the guard concerned.
        QTest::newRow("home page") << 1 << false << 2 << false << false << false << true;
        QTest::newRow("direct selection page") << 59 << false << 2 << false << false << false << false;
        QTest::newRow("reset under way") << 1 << true << 2 << false << false << false << false;
        QTest::newRow("empty list") << 1 << false << 0 << false << false << false << false;
        QTest::newRow("screen held") << 1 << false << 2 << true << false << false << false;
        QTest::newRow("topping page shown") << 1 << false << 2 << false << true << false << false;
        QTest::newRow("stopped for a selection") << 1 << false << 2 << false << false << true << false;
        // Page -1 does not hold the video back, and a list of one video is enough.
        QTest::newRow("no page yet") << -1 << false << 1 << false << false << false << true;
    }
    void mayStart()
    {
        QFETCH(int, page);
        QFETCH(bool, resetPending);
        QFETCH(int, listSize);
        QFETCH(bool, screenHeld);
        QFETCH(bool, blockingPage);
        QFETCH(bool, stopped);
        QFETCH(bool, expected);
        AdvertPlayback::Guards g;
        g.currentPage = page;
        g.resetPending = resetPending;
        g.listSize = listSize;
        g.screenHeld = screenHeld;
        g.blockingPageVisible = blockingPage;
        g.videoStopped = stopped;
        QCOMPARE(AdvertPlayback::mayStart(g), expected);
    }

    // Pages that hold the video back (the topping pages) and pages that hide it on start (the
    // water and machine-state popups), with their neighbours.
    void blockingPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("blocking");
        QTest::addColumn<bool>("hiding");
        // The two groups do not overlap in this table: a page either holds the video back, hides
        // it on start or does neither. Pages 25 and 70 sit just past a group and catch a range
        // that is one too long.
        QTest::newRow("home") << 1 << false << false;
        QTest::newRow("topping 24") << 24 << true << false;
        QTest::newRow("after 24") << 25 << false << false;
        QTest::newRow("linked products 31") << 31 << true << false;
        QTest::newRow("personalisation 34") << 34 << true << false;
        QTest::newRow("topping 45") << 45 << true << false;
        QTest::newRow("water 61") << 61 << false << true;
        QTest::newRow("state popup 67") << 67 << false << true;
        QTest::newRow("state popup 69") << 69 << false << true;
        QTest::newRow("after 69") << 70 << false << false;
        QTest::newRow("no page") << -1 << false << false;
    }
    void blockingPages()
    {
        QFETCH(int, page);
        QFETCH(bool, blocking);
        QFETCH(bool, hiding);
        QCOMPARE(AdvertPlayback::isBlockingPage(page), blocking);
        QCOMPARE(AdvertPlayback::hidesVideoOnStart(page), hiding);
    }

    void rotation()
    {
        // Three videos: successive starts begin with the first, second, third, then the
        // first again.
        int index = 0;
        QList<int> started;
        // startIndex gives the video to play now, and followingIndex gives the value to keep for
        // the next start. After video 2 of three the kept value is 0, so the fourth start begins
        // again with the first video.
        for (int i = 0; i < 5; ++i) {
            const int s = AdvertPlayback::startIndex(index, 3);
            started << s;
            index = AdvertPlayback::followingIndex(s, 3);
        }
        QCOMPARE(started, (QList<int>{0, 1, 2, 0, 1}));
    }

    void startIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("following");
        QTest::newRow("first") << 0 << 3 << 0 << 1;
        QTest::newRow("last wraps") << 2 << 3 << 2 << 0;
        // An index kept from a longer list restarts at 0 and is not wrapped: 5 with two videos
        // gives 0, where a remainder would give 1. An index equal to the count and a negative one
        // are treated the same way.
        QTest::newRow("list got shorter") << 5 << 2 << 0 << 1;
        QTest::newRow("index at size after a new list") << 3 << 3 << 0 << 1;
        QTest::newRow("single video") << 0 << 1 << 0 << 0;
        QTest::newRow("negative") << -1 << 3 << 0 << 1;
    }
    void startIndex()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(int, following);
        // The following index is worked out from the corrected start, not from the raw index: 5 of
        // 2 becomes 0, and then 1 follows.
        QCOMPARE(AdvertPlayback::startIndex(index, count), start);
        QCOMPARE(AdvertPlayback::followingIndex(start, count), following);
    }

    void videoTop_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<bool>("vexo");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("top");
        // area 100, accessible 700, theme variant 40
        QTest::newRow("plain home") << false << false << false << 1 << 100;
        QTest::newRow("accessible") << true << false << false << 1 << 700;
        // Dispensing cancels the lowered position, so the top goes back from 700 to 100.
        QTest::newRow("accessible while dispensing") << true << true << false << 1 << 100;
        // The variant's own top of 40 holds on these five pages; page 4 shows the return to 100.
        // On page 1 accessible mode still wins over the variant, with 700.
        for (int p : {1, 2, 3, 12, 48})
            QTest::addRow("variant page %d", p) << false << false << true << p << 40;
        QTest::newRow("variant page 4") << false << false << true << 4 << 100;
        QTest::newRow("variant accessible") << true << false << true << 1 << 700;
    }
    void videoTop()
    {
        QFETCH(bool, accessible);
        QFETCH(bool, dispensing);
        QFETCH(bool, vexo);
        QFETCH(int, page);
        QFETCH(int, top);
        // Three different values, so the result tells which of them was picked.
        AdvertPlayback::Area area{100, 700, 40};
        AdvertPlayback::Situation s;
        s.accessibleMode = accessible;
        s.dispensing = dispensing;
        s.themeVexo = vexo;
        s.currentPage = page;
        QCOMPARE(AdvertPlayback::videoTop(area, s), top);
        // Runs the row again with the flag moved to dispensing2, since either flag must have the
        // same effect.
        s.dispensing = false;
        s.dispensing2 = dispensing;
        QCOMPARE(AdvertPlayback::videoTop(area, s), top);
    }

    void errorsTolerated()
    {
        // Three errors are let pass, and the fourth stops the player and starts the count afresh.
        // Calls 4 and 8 therefore return true, and count is back at 0 after the eighth.
        int count = 0;
        QList<bool> stops;
        for (int i = 0; i < 8; ++i)
            stops << AdvertPlayback::errorStopsPlayer(count);
        QCOMPARE(stops, (QList<bool>{false, false, false, true, false, false, false, true}));
        QCOMPARE(count, 0);
    }

    void standbySeconds_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("ms");
        QTest::newRow("five") << "/S/a.png;5" << 5000;
        QTest::newRow("ten") << "/S/a.png;10" << 10000;
        QTest::newRow("one") << "/S/a.png;1" << 1000;
        // Zero, negative, unreadable and missing seconds all fall back to 5 seconds.
        QTest::newRow("zero") << "/S/a.png;0" << 5000;
        QTest::newRow("negative") << "/S/a.png;-3" << 5000;
        QTest::newRow("not a number") << "/S/a.png;abc" << 5000;
        QTest::newRow("missing") << "/S/a.png" << 5000;
        // 99999999999 seconds would be far more milliseconds than an int can hold. The result is
        // capped at 2147483000, the largest whole number of seconds below the int limit of
        // 2147483647.
        QTest::newRow("too long for a timer") << "/S/a.png;99999999999" << 2147483000;
    }
    void standbySeconds()
    {
        QFETCH(QString, entry);
        QFETCH(int, ms);
        QCOMPARE(StandbySlides::intervalMs(entry), ms);
        // An interval of 0 would make a QTimer fire on every pass of the event loop.
        QVERIFY(StandbySlides::intervalMs(entry) > 0);
        // The path is the part before the semicolon, and it must come out the same when the
        // seconds are bad or absent.
        QCOMPARE(StandbySlides::picturePath(entry), QStringLiteral("/S/a.png"));
    }

    void standbyAlternates()
    {
        // Pictures of 5 and 10 seconds alternate, each with its own time; a single picture
        // keeps its place and its time.
        const QStringList two{"/S/a.png;5", "/S/b.png;10"};
        int index = 0;
        QList<int> intervals;
        for (int tick = 0; tick < 4; ++tick) {
            // The index moves on before the interval is read, so the first value is the 10 seconds
            // of the second picture and not the 5 of the first.
            index = StandbySlides::nextIndex(index, two.size());
            intervals << StandbySlides::intervalMs(two.at(index));
        }
        QCOMPARE(intervals, (QList<int>{10000, 5000, 10000, 5000}));
        QCOMPARE(StandbySlides::nextIndex(0, 1), 0);
        // With no pictures the index stays at 0; a plain remainder by the count would divide by
        // zero here.
        QCOMPARE(StandbySlides::nextIndex(0, 0), 0);
    }

    void standbyPick_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("logged");
        QTest::newRow("in range") << 1 << 3 << 1 << false;
        // With two pictures, an index past the end goes back to the first and asks for a log
        // entry. With one picture the same overrun gives -1 and no log entry, exactly like an
        // empty list.
        QTest::newRow("past the end of two") << 2 << 2 << 0 << true;
        QTest::newRow("past the end of one") << 1 << 1 << -1 << false;
        QTest::newRow("no pictures") << 0 << 0 << -1 << false;
    }
    void standbyPick()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(bool, logged);
        const auto p = StandbySlides::pick(index, count);
        QCOMPARE(p.index, shown);
        QCOMPARE(p.logMismatch, logged);
    }
};

VM_TEST_MAIN(TestAdvertRules)
#include "tst_advertrules.moc"
