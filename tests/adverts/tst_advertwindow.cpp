// The advert schedules, the advert player and the standby slideshow as the main window runs
// them: offscreen, under a sandbox root, with the fake media player and a fixed clock.
#include "clock.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "pageitemfixture.h"
#include "programschedule.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMediaPlaylist>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// 4 June 2017 is a Sunday.
QDateTime at(const char *when)
{
    // The text must match this pattern exactly. Anything else gives an invalid QDateTime instead
    // of an error, so a mistyped time would only show up as a failing comparison later.
    return QDateTime::fromString(QString::fromLatin1(when), "yyyy-MM-dd hh:mm");
}

// Turns the playlist's URLs back into local paths, in playlist order, so that a test can compare
// the result directly with advert.videoList.
QStringList playlistPaths(const QMediaPlaylist *playlist)
{
    QStringList out;
    for (int i = 0; i < playlist->mediaCount(); ++i)
        out << playlist->media(i).request().url().toLocalFile();
    return out;
}
}

// Drives a real MainWindow by calling its slots directly and reading its state, so no test waits
// for a timer to fire. Each test gets its own window, sandbox folder and fixed time from init(),
// and writes the files it needs before it calls reload() or getSchedule().
class TestAdvertWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;

    // Built on each call instead of being stored, because init() renews the sandbox root before
    // every test. The trailing slash matters: callers append the file name directly.
    QString schedFolder() const { return Locations::zelvo() + "/QMZ/Schedule/"; }
    QString videoFolder() const { return Locations::zelvo() + "/Video/"; }
    // An unchecked cast. It holds only because initTestCase() installs the fake player before
    // init() builds a window.
    FakeMediaPlayer *player() const { return static_cast<FakeMediaPlayer *>(w->videoPlayer); }

    void writeSched(const QByteArray &text) { TestFiles::write(schedFolder() + "Sched.ini", text); }
    void writeVideoCsv(const QByteArray &text) { TestFiles::write(videoFolder() + "video.csv", text); }

    // Loads the adverts the way the start and the launcher's reload do.
    void reload()
    {
        // getSchedule() must run first, as it sets the flags tested next. With both A and B set,
        // the programs choose the videos. With either one off, as after ONprg;0 or with no
        // Sched.ini, the list comes from video.csv.
        w->getSchedule();
        if (w->advert.scheduleFlagA && w->advert.scheduleFlagB)
            w->getListaSchedule();
        else
            w->getListaVideo();
        // The playlist is filled last, from whichever list was chosen above.
        w->setPlayListV();
    }

    // Puts a list straight into the player's state without any schedule file, so the player tests
    // depend on neither Sched.ini nor video.csv.
    void useList(const QStringList &videos)
    {
        *w->advert.videoList = videos;
        w->setPlayListV();
        // videoIndex is the entry that the next playVideo() starts, so 0 makes the first start
        // play the first video.
        w->advert.videoIndex = 0;
    }

    // The home page with its video area.
    void onHomePage()
    {
        // The normal and accessible positions differ (1100 and 700), so a test can tell from the
        // item's y which one was used. The item is shown because waitErrPlay() starts nothing
        // while it is hidden.
        w->pages.currentPage = 1;
        w->pages.videoW = 1080;
        w->pages.videoH = 608;
        w->pages.videoAreaY = 1100;
        w->pages.videoAccY = 700;
        w->videoItem->show();
    }

    ItemForm *standbyItem()
    {
        // Places an item over the whole 1080 x 1920 of page_35. Tests call this before the
        // slideshow draws, then read the current picture back from the returned form's itemPic.
        return PageItemFixture::place(*w, 810, w->ui->page_35, QRect(0, 0, 1080, 1920), 1);
    }

private slots:
    // Has to come before the first MainWindow is built, since player() relies on the window
    // holding the fake.
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    void init()
    {
        // The order matters: the sandbox root and the clock are set before the window is built, so
        // its constructor already meets both. 10:20 on a Sunday lies inside a "Sunday;10" line,
        // which several tests use.
        TestEnvironment::current().freshRoot();
        Clock::setFixed(at("2017-06-04 10:20"));
        // isSetMan lives outside the window, so a new window doesn't clear it. A test that failed
        // halfway could otherwise leave it set for the next one.
        isSetMan = false;
        w = std::make_unique<MainWindow>();
    }

    void cleanup()
    {
        // The window goes first, so that nothing in it runs on the real time once the clock is
        // reset.
        w.reset();
        Clock::reset();
    }

    // --- Sched.ini into the window ----------------------------------------------------

    void scheduleFileFillsTheWindow()
    {
        // Program 2 is neither enabled nor followed by another Program line, yet it is stored,
        // because the ONset line closes it. That makes the two schedules checked below.
        writeSched("VideoF;1;spot.mp4\nImageF;1;pic.png\nONprg;1\nProgram;1\nEnabled;1\n"
                   "Mode;2\nSunday;24\nVideo;1\nImage;1\nProgram;2\nMode;3\n"
                   "ONset;1\nSet\nEnabled;1\nVideo;1\nKey;7\nFamily;2\n");
        // position j holds selection j + 1
        w->config.directSelections->clear();
        // Family;2 is resolved through this list, so it has to be filled before getSchedule()
        // reads the file.
        for (int j = 0; j < 100; ++j)
            w->config.directSelections->append(j + 1);
        w->getSchedule();
        QVERIFY(w->advert.scheduleFlagA);
        QVERIFY(w->advert.scheduleFlagB);
        QVERIFY(w->advert.scheduleFlagC);
        QCOMPARE(w->advert.schedules->size(), 2);
        QCOMPARE(w->advert.schedules->at(0)->getVideo(0), schedFolder() + "spot.mp4");
        // Slots count from 0 and keys from 1, so Key;7 lands in slot 6. K marks an entry made by a
        // Key line, F one made by a Family line, and V a video.
        QCOMPARE(w->getIV(6), "K;V;" + schedFolder() + "spot.mp4");
        // family 2 starts at position 6 (selection 7, already a key), then 8..12
        QCOMPARE(w->getIV(7), "F;V;" + schedFolder() + "spot.mp4");
        // Slot 99 is the last one. Reading past it gives an empty string, so callers need no range
        // check of their own.
        QCOMPARE(w->getIV(100), QString());
        w->setIV(100, "x"); // outside the table: nothing happens
        w->setIV(-1, "x");
    }

    void rereadEmptiesEveryMediaSlot()
    {
        // One high and one low key, filling slots 79 and 2, so that the second read has entries to
        // clear at both ends of the table.
        writeSched("ImageE;1;cup.png\nONset;1\nSet\nEnabled;1\nImage;1\nKey;80\nKey;3\n");
        w->getSchedule();
        QCOMPARE(w->getIV(79), "K;I;" + schedFolder() + "cup.png");
        QCOMPARE(w->getIV(2), "K;I;" + schedFolder() + "cup.png");
        // ONset;0 means that no media line is read at all. The old entries can therefore vanish
        // only if getSchedule() replaces the whole table, not just the slots that the new file
        // names.
        writeSched("ONprg;1\nProgram;1\nEnabled;1\nONset;0\n");
        w->getSchedule();
        QVERIFY(!w->advert.scheduleFlagC);
        for (int i = 0; i < 100; ++i)
            QVERIFY2(w->getIV(i).isEmpty(), qPrintable(QString::number(i)));
    }

    void missingFileKeepsProgramsButSwitchesOff()
    {
        writeSched("ONprg;1\nProgram;4\nEnabled;1\nONset;1\nSet\nEnabled;1\nKey;5\n");
        w->getSchedule();
        QCOMPARE(w->advert.schedules->size(), 1);
        // Once the file is gone, the old program stays in the list but all three flags drop and
        // the media slots empty. With A and B off, reload() takes video.csv, so the program left
        // behind isn't consulted.
        QVERIFY(QFile::remove(schedFolder() + "Sched.ini"));
        w->getSchedule();
        QCOMPARE(w->advert.schedules->size(), 1);
        QVERIFY(!w->advert.scheduleFlagA && !w->advert.scheduleFlagB && !w->advert.scheduleFlagC);
        QVERIFY(w->getIV(4).isEmpty());
    }

    // --- choice of the video list -----------------------------------------------------

    void noProgramUsesTheVideoFile()
    {
        // Monday;24 covers the whole of Monday, but the clock stands on Sunday. The flags are on,
        // so getListaSchedule() runs, finds no program that applies and falls back to video.csv.
        writeVideoCsv("a.mp4\nb.mp4\n");
        writeSched("VideoF;1;p.mp4\nONprg;1\nProgram;1\nEnabled;1\nMode;2\nMonday;24\n"
                   "Video;1\nONset;0\n");
        reload();
        QVERIFY(w->advert.noProgramActive);
        QCOMPARE(*w->advert.videoList, QStringList({videoFolder() + "a.mp4", videoFolder() + "b.mp4"}));
        QCOMPARE(playlistPaths(w->videoPlaylist), *w->advert.videoList);
        QVERIFY(w->advert.standbyImages->isEmpty());
        // With no program in force there are no standby pictures, so the slideshow may not start.
        QVERIFY(!w->standbyAllowed());
    }

    void programsOffUseTheVideoFile()
    {
        // The program has no Mode line and would apply at any time, as the default mode does in
        // the tests below. Only ONprg;0 keeps its video out.
        writeVideoCsv("a.mp4\n");
        writeSched("VideoF;1;p.mp4\nONprg;0\nProgram;1\nEnabled;1\nVideo;1\nONset;0\n");
        reload();
        QCOMPARE(*w->advert.videoList, QStringList({videoFolder() + "a.mp4"}));
    }

    void applyingProgramsGiveTheirVideosAndPictures()
    {
        // Both programs apply at 10:20 on Sunday: the first through its hour 10, the second
        // through the default mode. Their videos and pictures are joined in program order.
        writeVideoCsv("a.mp4\n");
        const QString pic = PageItemFixture::makePicture(schedFolder(), "p.png", Qt::darkBlue, "P");
        writeSched("VideoF;1;x.mp4\nVideoF;2;y.mp4\nImageF;1;p.png\nImageF;2;missing.png\n"
                   "ONprg;1\nProgram;1\nEnabled;1\nMode;2\nSunday;10\nVideo;1\nImage;1\n"
                   "Program;2\nEnabled;1\nTime01;10\nVideo;2\nImage;2\nONset;0\n");
        reload();
        QVERIFY(!w->advert.noProgramActive);
        QCOMPARE(*w->advert.videoList, QStringList({schedFolder() + "x.mp4", schedFolder() + "y.mp4"}));
        QCOMPARE(playlistPaths(w->videoPlaylist), *w->advert.videoList);
        // Each entry is the path, a semicolon and the seconds to show it. Image;1 comes before any
        // Time01 line and gets the default 5, while Image;2 follows Time01;10 and gets 10.
        QCOMPARE(*w->advert.standbyImages, QStringList({pic + ";5", schedFolder() + "missing.png;10"}));
        // one picture per entry, a missing one empty, so the positions stay aligned
        QCOMPARE(w->advert.standbyList2->size(), 2);
        QVERIFY(!w->advert.standbyList2->at(0).isNull());
        QVERIFY(w->advert.standbyList2->at(1).isNull());
        QVERIFY(w->standbyAllowed());
    }

    void picturesWithoutVideosKeepTheVideoFile()
    {
        // Videos and pictures fall back separately. The program applies and supplies a picture,
        // but as it names no video the list still comes from video.csv.
        writeVideoCsv("a.mp4\n");
        writeSched("ImageF;1;p.png\nONprg;1\nProgram;1\nEnabled;1\nImage;1\nONset;0\n");
        reload();
        QVERIFY(!w->advert.noProgramActive);
        QCOMPARE(*w->advert.videoList, QStringList({videoFolder() + "a.mp4"}));
        QCOMPARE(w->advert.standbyImages->size(), 1);
    }

    void newListStopsThePlayerAndStartsFromTheFirstVideo()
    {
        writeVideoCsv("a.mp4\nb.mp4\n");
        reload();
        onHomePage();
        w->playVideo();
        // If this second call were not ignored, it would move on to b.mp4 and the rotation would
        // skip a video that nobody saw.
        w->playVideo(); // already playing
        QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
        // the file changes: the next choice stops the player and hides the video
        writeVideoCsv("c.mp4\nd.mp4\ne.mp4\n");
        // Forgets the earlier calls, so that the count below covers only what getListaSchedule()
        // does.
        player()->clearCalls();
        w->getListaSchedule();
        QCOMPARE(player()->calls().count("stop"), 1);
        QVERIFY(!w->videoItem->isVisible());
        // The index is set to the new list's length, one past its end. The next playVideo() finds
        // it out of range and starts from entry 0, which is checked further down.
        QCOMPARE(w->advert.videoIndex, 3);
        // getListaSchedule() refills the playlist itself when the list changes; setPlayListV()
        // isn't called here.
        QCOMPARE(playlistPaths(w->videoPlaylist).size(), 3);
        // unchanged list: the player is left alone
        w->videoItem->show();
        w->playVideo();
        QCOMPARE(w->videoPlaylist->currentIndex(), 0);
        // The files are the same as at the last choice, so a second choice must not interrupt the
        // running video.
        player()->clearCalls();
        w->getListaSchedule();
        QVERIFY(!player()->calls().contains("stop"));
        QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
    }

    void hourlyTick_data()
    {
        // The choice is renewed only at minute 00. At 10:01 the program's hour has begun too, but
        // the tick leaves the list alone, and so it does at 09:59.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("renewed");
        QTest::newRow("10:00") << at("2017-06-04 10:00") << true;
        QTest::newRow("10:01") << at("2017-06-04 10:01") << false;
        QTest::newRow("09:59") << at("2017-06-04 09:59") << false;
    }
    void hourlyTick()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, renewed);
        writeVideoCsv("a.mp4\n");
        writeSched("VideoF;1;ten.mp4\nONprg;1\nProgram;1\nEnabled;1\nMode;2\nSunday;10\n"
                   "Video;1\nONset;0\n");
        // Replaces the 10:20 set by init(). At 09:30 the Sunday;10 program doesn't apply yet, so
        // the test starts from the video.csv list and any renewal is visible.
        Clock::setFixed(at("2017-06-04 09:30"));
        reload();
        QCOMPARE(*w->advert.videoList, QStringList({videoFolder() + "a.mp4"}));
        // One tick a minute is what lets the slot meet minute 00 of each hour.
        QCOMPARE(w->timerTimeSchedule->interval(), 60000);
        QVERIFY(w->timerTimeSchedule->isActive());
        Clock::setFixed(now);
        w->timeSchedule();
        QCOMPARE(*w->advert.videoList, QStringList({renewed ? schedFolder() + "ten.mp4"
                                                     : videoFolder() + "a.mp4"}));
    }

    void hourChangeLeavesStandby()
    {
        // The path isn't needed, only the file on disk, so that the slideshow has a picture to
        // show.
        const QString pic = PageItemFixture::makePicture(schedFolder(), "p.png", Qt::darkGreen, "P");
        Q_UNUSED(pic);
        writeSched("ImageF;1;p.png\nONprg;1\nProgram;1\nEnabled;1\nMode;2\nSunday;10\nImage;1\n"
                   "ONset;0\n");
        reload();
        standbyItem();
        w->startStandby();
        QVERIFY(w->advert.standbyActive);
        QVERIFY(w->ui->page_35->isVisible());
        // Sunday;10 covers 10:00 to 10:59. At 11:00 the program no longer applies, and the hourly
        // choice has to end the running slideshow as well: page hidden, picture timer stopped.
        Clock::setFixed(at("2017-06-04 11:00"));
        w->timeSchedule();
        QVERIFY(w->advert.noProgramActive);
        QVERIFY(!w->advert.standbyActive);
        QVERIFY(!w->ui->page_35->isVisible());
        QVERIFY(!w->timerChangeStandby->isActive());
        QVERIFY(!w->standbyAllowed());
    }

    // --- advert player ----------------------------------------------------------------

    void startsRotateThroughTheList()
    {
        useList({"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
        onHomePage();
        QList<int> started;
        for (int i = 0; i < 4; ++i) {
            w->playVideo();
            QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
            started << w->videoPlaylist->currentIndex();
            // The stop is needed because playVideo() does nothing while the player is running.
            player()->stop();
        }
        // Each start takes the next entry, and the fourth start of a three-video list wraps round
        // to 0.
        QCOMPARE(started, (QList<int>{0, 1, 2, 0}));
        // In Loop mode the playlist goes on to the next video by itself. playVideo() is needed
        // only to start again after a stop.
        QCOMPARE(w->videoPlaylist->playbackMode(), QMediaPlaylist::Loop);
        QVERIFY(w->videoPlayer->playlist() == w->videoPlaylist);
        // This timer belongs to the watchdog waitErrPlay(), which starts a stopped player again
        // while the video item is visible.
        QVERIFY(w->timerWaitErrPlay->isActive());
        QCOMPARE(w->timerWaitErrPlay->interval(), 2000);
        QCOMPARE(w->videoItem->size(), QSizeF(1080, 608));
        QCOMPARE(w->videoItem->pos(), QPointF(0, 1100));
    }

    void shorterListStartsFromTheFirst()
    {
        useList({"/v/a.mp4", "/v/b.mp4"});
        onHomePage();
        // Index 5 is past a two-video list, as can happen when a shorter list arrives. The start
        // falls back to entry 0 and leaves 1 for the next one.
        w->advert.videoIndex = 5;
        w->playVideo();
        QCOMPARE(w->videoPlaylist->currentIndex(), 0);
        QCOMPARE(w->advert.videoIndex, 1);
    }

    void startHeldBack_data()
    {
        // Each row sets one condition that alone must keep the player stopped. The data text also
        // selects the branch in the test below.
        QTest::addColumn<QString>("what");
        QTest::newRow("direct selection page") << "page59";
        QTest::newRow("page 24 shown") << "page24";
        QTest::newRow("page 31 shown") << "page31";
        QTest::newRow("page 34 shown") << "page34";
        QTest::newRow("page 45 shown") << "page45";
        QTest::newRow("stopped for a selection") << "stopped";
        QTest::newRow("screen held") << "held";
        QTest::newRow("reset under way") << "reset";
        QTest::newRow("empty list") << "empty";
    }
    void startHeldBack()
    {
        QFETCH(QString, what);
        useList({"/v/a.mp4"});
        onHomePage();
        // Page 59 must be tested before the general "page" case, because it counts through
        // currentPage and not through a visible widget. For the others the number is cut from the
        // text: "page24" shows page_24.
        if (what == "page59")
            w->pages.currentPage = 59;
        else if (what.startsWith("page"))
            w->findChild<QWidget *>("page_" + what.mid(4))->show();
        else if (what == "stopped")
            w->advert.videoStopped = true;
        else if (what == "held")
            isSetMan = true;
        else if (what == "reset")
            w->advert.videoResetPending = true;
        else if (what == "empty")
            useList({});
        w->playVideo();
        w->waitErrPlay(); // not even the watchdog starts it
        QCOMPARE(player()->state(), QMediaPlayer::StoppedState);
        QVERIFY(!player()->calls().contains("play"));
        // A failed check returns before this line, which is why init() clears the flag as well.
        isSetMan = false;
    }

    void waterPageKeepsTheVideoHiddenOnStart()
    {
        // With page_61 showing, the start isn't refused: the video plays, but the item stays
        // hidden so that it doesn't cover the page.
        useList({"/v/a.mp4"});
        onHomePage();
        w->videoItem->hide();
        w->ui->page_61->show();
        w->playVideo();
        QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
        QVERIFY(!w->videoItem->isVisible());
    }

    void videoPosition_data()
    {
        QTest::addColumn<bool>("vexo");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("y");
        // The expected values come from three sources: 1100 is videoAreaY, 700 is videoAccY and
        // 1204 is advert.videoY. With themeVexo on, pages 48 and 12 use the last one, while page 5
        // keeps the normal position.
        QTest::newRow("home") << false << false << 1 << 1100;
        QTest::newRow("accessible home") << false << true << 1 << 700;
        QTest::newRow("variant home 48") << true << false << 48 << 1204;
        QTest::newRow("variant page 12") << true << false << 12 << 1204;
        QTest::newRow("variant page 5") << true << false << 5 << 1100;
    }
    void videoPosition()
    {
        QFETCH(bool, vexo);
        QFETCH(bool, accessible);
        QFETCH(int, page);
        QFETCH(int, y);
        useList({"/v/a.mp4"});
        onHomePage();
        w->config.themeVexo = vexo;
        w->advert.videoY = 1204;
        w->pages.accessibleMode = accessible;
        w->pages.currentPage = page;
        w->playVideo();
        QCOMPARE(w->videoItem->pos(), QPointF(0, y));
    }

    void fourthErrorStopsAndRestarts()
    {
        // Three videos, with the second one playing when the errors come, so a restart from entry
        // 0 can be told apart from simply taking the next video.
        useList({"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
        onHomePage();
        w->playVideo();
        w->playVideo(); // already playing: nothing new
        player()->stop();
        w->playVideo(); // second video
        // Three errors are tolerated: the player keeps running and no restart is planned. The
        // fourth stops it, sets index and error count back to 0 and starts the two-second restart
        // timer.
        for (int i = 0; i < 3; ++i)
            player()->raiseError(QMediaPlayer::ResourceError);
        QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
        QVERIFY(!w->timerRestartVideo->isActive());
        player()->raiseError(QMediaPlayer::ResourceError);
        QCOMPARE(player()->state(), QMediaPlayer::StoppedState);
        QCOMPARE(w->advert.videoIndex, 0);
        QCOMPARE(w->advert.videoErrorCount, 0);
        QVERIFY(w->timerRestartVideo->isActive());
        QCOMPARE(w->timerRestartVideo->interval(), 2000);
        // Called directly in place of the two-second wait. It must also stop its own timer, or the
        // restart would repeat.
        w->restartVideo();
        QVERIFY(!w->timerRestartVideo->isActive());
        QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
        QCOMPARE(w->videoPlaylist->currentIndex(), 0);
    }

    void fourthErrorWithTheVideoHidden()
    {
        useList({"/v/a.mp4"});
        onHomePage();
        w->playVideo();
        w->videoItem->hide();
        // Must be registered before the errors are raised. Qt Test also fails the test if the
        // message never comes, so this line checks that the hidden case is reached.
        QTest::ignoreMessage(QtDebugMsg, "No video visibile...");
        for (int i = 0; i < 4; ++i)
            player()->raiseError(QMediaPlayer::FormatError);
        QCOMPARE(player()->state(), QMediaPlayer::StoppedState);
        // With the item hidden no restart is planned. Recovery is left to the watchdog, which acts
        // once the item is visible again.
        QVERIFY(!w->timerRestartVideo->isActive());
        w->waitErrPlay(); // hidden: the watchdog waits
        QCOMPARE(player()->state(), QMediaPlayer::StoppedState);
        w->videoItem->show(); // the page drawing shows the item again
        w->waitErrPlay();
        QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
    }

    void twoHourReset()
    {
        useList({"/v/a.mp4", "/v/b.mp4"});
        onHomePage();
        w->playVideo();
        player()->stop();
        w->playVideo(); // second video playing
        player()->clearCalls();
        w->resetVideo();
        // The exact list also checks the order: the player is stopped before its video output is
        // attached again.
        QCOMPARE(player()->calls(), QStringList({"stop", "setVideoOutput"}));
        QVERIFY(player()->videoOutput() == w->videoItem);
        QVERIFY(w->advert.videoResetPending);
        QVERIFY(w->timerRestartVideo->isActive());
        QCOMPARE(w->timerRestartVideo->interval(), 2000);
        QVERIFY(TestFiles::read(w->eventLogPath()).contains(";VID;CHIUSURA VIDEO PROGRAMMATA;"));
        // While videoResetPending is set, neither a page nor the watchdog may start the player.
        // restartVideo() clears the flag before it starts the video.
        w->playVideo();  // ignored until the restart
        w->waitErrPlay();
        QCOMPARE(player()->state(), QMediaPlayer::StoppedState);
        w->restartVideo();
        QVERIFY(!w->advert.videoResetPending);
        QCOMPARE(player()->state(), QMediaPlayer::PlayingState);
        QCOMPARE(w->videoPlaylist->currentIndex(), 0);
    }

    // --- standby slideshow ------------------------------------------------------------

    void standbyIntervals_data()
    {
        // The first interval is the one set by startStandby(), and each further one follows a
        // changeStandby(). Seconds become milliseconds, so Time01;7 gives 7000.
        QTest::addColumn<QByteArray>("pictures");
        QTest::addColumn<QList<int>>("intervals");
        QTest::newRow("single picture") << QByteArray("Time01;7\nImage;1\n") << QList<int>{7000, 7000, 7000};
        QTest::newRow("5 and 10 alternate") << QByteArray("Image;1\nTime01;10\nImage;2\n")
                                            << QList<int>{5000, 10000, 5000, 10000};
        // A QTimer with interval 0 fires on every pass of the event loop, so 0 seconds must not
        // reach it. The first picture gets 5000 instead, and the second keeps its own 3000.
        QTest::newRow("0 seconds get the default")
            << QByteArray("Time01;0\nImage;1\nTime01;3\nImage;2\n") << QList<int>{5000, 3000, 5000};
        QTest::newRow("negative seconds get the default")
            << QByteArray("Time01;-4\nImage;1\n") << QList<int>{5000, 5000};
        // Text that isn't a number is read as 0 and so ends up at the same 5-second default.
        QTest::newRow("non-numeric seconds get the default")
            << QByteArray("Time01;soon\nImage;1\n") << QList<int>{5000, 5000};
    }
    void standbyIntervals()
    {
        QFETCH(QByteArray, pictures);
        QFETCH(QList<int>, intervals);
        PageItemFixture::makePicture(schedFolder(), "p1.png", QColor(30, 90, 160), "ADVERT 1");
        PageItemFixture::makePicture(schedFolder(), "p2.png", QColor(160, 60, 30), "ADVERT 2");
        writeSched("ImageF;1;p1.png\nImageF;2;p2.png\nONprg;1\nProgram;1\nEnabled;1\n"
                   + pictures + "ONset;0\n");
        reload();
        ItemForm *item = standbyItem();
        w->startStandby();
        // Starts with the interval of the first picture. The loop therefore begins at 1 and adds
        // one value per change.
        QList<int> seen{w->timerChangeStandby->interval()};
        QVERIFY(w->timerChangeStandby->isActive());
        QCOMPARE(w->advert.standbyIndex, 0);
        const QImage firstPicture = item->itemPic->pixmap(Qt::ReturnByValue).toImage();
        for (int tick = 1; tick < intervals.size(); ++tick) {
            w->changeStandby();
            QVERIFY(w->timerChangeStandby->isActive());
            seen << w->timerChangeStandby->interval();
        }
        QCOMPARE(seen, intervals);
        for (int ms : seen)
            QVERIFY(ms > 0);
        QVERIFY(w->advert.standbyActive);
        // With a single picture the index wraps to itself, so each change must draw the same
        // picture again and not leave the item blank.
        if (w->advert.standbyImages->size() == 1) {
            QCOMPARE(w->advert.standbyIndex, 0);
            QCOMPARE(item->itemPic->pixmap(Qt::ReturnByValue).toImage(), firstPicture);
        }
    }

    void standbyShowsEachPicture()
    {
        // The files are half the item's size in both directions, so the 1080 x 1920 checked below
        // shows that the picture is scaled to fill the item.
        PageItemFixture::makePicture(schedFolder(), "p1.png", QColor(30, 90, 160), "ADVERT 1",
                                     QSize(540, 960));
        PageItemFixture::makePicture(schedFolder(), "p2.png", QColor(160, 60, 30), "ADVERT 2",
                                     QSize(540, 960));
        writeSched("ImageF;1;p1.png\nImageF;2;p2.png\nONprg;1\nProgram;1\nEnabled;1\nImage;1\n"
                   "Image;2\nONset;0\n");
        reload();
        ItemForm *item = standbyItem();
        w->startStandby();
        const QImage first = item->itemPic->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(1080, 1920));
        // The screenshots are kept for a person to look at; no check depends on them.
        w->grab().save(TestEnvironment::artifactPath("standby-1.png"));
        w->changeStandby();
        const QImage second = item->itemPic->pixmap(Qt::ReturnByValue).toImage();
        // The two pictures have different background colours, so comparing one pixel is enough to
        // show that the picture was changed.
        QVERIFY(first.pixelColor(540, 200) != second.pixelColor(540, 200));
        w->grab().save(TestEnvironment::artifactPath("standby-2.png"));
    }

    void standbyEndsWhenNoProgramApplies()
    {
        PageItemFixture::makePicture(schedFolder(), "p1.png", Qt::darkCyan, "A");
        writeSched("ImageF;1;p1.png\nONprg;1\nProgram;1\nEnabled;1\nImage;1\nONset;0\n");
        reload();
        standbyItem();
        w->startStandby();
        // Set by hand to stand for an hourly choice that found no program. The next picture change
        // must notice it and close the slideshow instead of drawing.
        w->advert.noProgramActive = true;
        w->changeStandby();
        QVERIFY(!w->advert.standbyActive);
        QVERIFY(!w->timerChangeStandby->isActive());
        QVERIFY(!w->ui->page_35->isVisible());
    }

    void pictureIndexPastTheListIsLogged()
    {
        PageItemFixture::makePicture(schedFolder(), "p1.png", Qt::darkCyan, "A");
        // The same picture listed twice gives two entries, so index 4 is out of range.
        // changeImgStd() logs the bad index and carries on from 0.
        writeSched("ImageF;1;p1.png\nONprg;1\nProgram;1\nEnabled;1\nImage;1\nImage;1\nONset;0\n");
        reload();
        standbyItem();
        w->advert.standbyIndex = 4;
        w->changeImgStd();
        QCOMPARE(w->advert.standbyIndex, 0);
        QVERIFY(TestFiles::read(w->eventLogPath()).contains(";ERR;PIXSTANDBY 4;"));
    }

    void standbyKeyLeavesStandby_data()
    {
        QTest::addColumn<bool>("accessibleDefault");
        QTest::addColumn<bool>("directSelMode");
        QTest::addColumn<bool>("accessible");
        // The last column is the expected result: accessible mode comes on when it is the default,
        // unless direct selection mode is active.
        QTest::newRow("normal") << false << false << false;
        QTest::newRow("accessible home") << true << false << true;
        QTest::newRow("direct selection wins") << true << true << false;
    }
    void standbyKeyLeavesStandby()
    {
        QFETCH(bool, accessibleDefault);
        QFETCH(bool, directSelMode);
        QFETCH(bool, accessible);
        PageItemFixture::makePicture(schedFolder(), "p1.png", Qt::darkCyan, "A");
        writeSched("ImageF;1;p1.png\nONprg;1\nProgram;1\nEnabled;1\nImage;1\nONset;0\n");
        reload();
        standbyItem();
        w->startStandby();
        w->config.accessibleDefault = accessibleDefault;
        w->sale.directSelMode = directSelMode;
        // Non-zero values, so that the checks for 0 below prove that leaving standby clears both.
        w->popups.statusPopupKind = 3;
        w->board.machineStateWord = 9;
        w->useButton35(1);
        QVERIFY(!w->advert.standbyActive);
        QVERIFY(w->advert.standbyLeft);
        QVERIFY(!w->ui->page_35->isVisible());
        QVERIFY(!w->timerChangeStandby->isActive());
        QCOMPARE(w->pages.accessibleMode, accessible);
        QCOMPARE(w->popups.statusPopupKind, 0);
        QCOMPARE(w->board.machineStateWord, 0);
    }

    void phonePointerStaysOnTop()
    {
        PageItemFixture::makePicture(schedFolder(), "p1.png", Qt::darkCyan, "A");
        writeSched("ImageF;1;p1.png\nONprg;1\nProgram;1\nEnabled;1\nImage;1\nONset;0\n");
        reload();
        standbyItem();
        w->startStandby();
        w->phone.phoneConnected = true;
        w->changeStandby();
        QVERIFY(lMouse->isVisible());
        // Qt moves a raised widget to the end of its parent's child list, so a higher index means
        // that lMouse is drawn above the standby page.
        QVERIFY(w->children().indexOf(lMouse) > w->children().indexOf(w->ui->page_35));
    }
};

// The include after this line is needed because the Q_OBJECT class is defined in a .cpp file,
// whose generated code has to be compiled together with it.
VM_TEST_MAIN(TestAdvertWindow)
#include "tst_advertwindow.moc"
