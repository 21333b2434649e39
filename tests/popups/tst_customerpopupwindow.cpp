// The customer popups and the touch handling of the main window, offscreen under a sandbox
// root with the fake media players; the popup items are placed as page building leaves them.
#include "clock.h"
#include "configpaths.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "itemform.h"
#include "languagetable.h"
#include "locations.h"
#include "mainwindow.h"
#include "pageitemfixture.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QLoggingCategory>
#include <QMediaPlaylist>
#include <QMovie>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// The smallest animated-picture file: one white pixel.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// The text comes back with its styling markup, so callers look for a phrase with contains() or
// strip the tags before they compare.
QString label(QLabel *l) { return l->text(); }
}

// Drives a real MainWindow through its popup slots and through mouse events, then reads back what
// it shows. init() builds a new window for each data row and placePopupItems() gives it the items,
// pictures and texts the popups draw from. A test then sets the panel's state fields directly,
// opens or closes a popup or presses a point, and compares page visibility, state and timers.
// Timeouts are not waited for: a test checks that the timer runs with the right interval and calls
// the slot itself, so a change to an interval or a slot has to be matched here.
class TestCustomerPopupWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    // Picture folder under the sandbox root, set by placePopupItems(); the tests build the paths
    // of expected pictures and of water-popup media from it.
    QString pictures;

    // static_cast checks nothing at run time, so the window's player has to be a fake one.
    // initTestCase() installs the fakes before init() builds the first window.
    FakeMediaPlayer *popupPlayer() const { return static_cast<FakeMediaPlayer *>(w->popupPlayer); }
    // The index is the item's own number, so this must not be used once pageItems has been
    // cleared.
    ItemForm *item(int id) const { return w->pages.pageItems->at(id); }

    // The popups find texts and pictures by number, so a test changes what a popup shows by
    // overwriting the numbered entry before opening it.
    void setMessage(int n, const QString &text) { PageItemFixture::setEntry(w->config.messages, n, text); }
    void setImage(int n, const QString &path) { PageItemFixture::setEntry(w->config.imagePaths, n, path); }

    // The popup items of pages 39 and 61 and the panels of the information popups, with
    // their pictures and texts, as the built-in tables number them.
    void placePopupItems()
    {
        // The folder lies under the sandbox root, so freshRoot() has to run before this method.
        pictures = Locations::zelvo() + "/QMZ/Image";
        ItemForm *frame = PageItemFixture::place(*w, 846, w->ui->page_39, QRect(140, 460, 800, 1000));
        // The frame's own picture number is also the picture of condition 1. Conditions 6 and 7
        // fall back to it when their own entry is a placeholder, which is why
        // areaPopupPastTheTables() expects area1.png.
        frame->setPix(1081);
        frame->setText1(131);
        frame->setFont1(2812);
        // Keys 847 and 848 stand side by side, and 849 is centred over the gap between them. It
        // spans x 390 to 690 and so overlaps 847 (200 to 500) and 848 (580 to 880) by 110 pixels
        // each; the single key and the pair must never show together.
        const struct { int id; QRect r; const char *caption; } keys[] = {
            {847, QRect(200, 1300, 300, 120), "CANCEL"},
            {848, QRect(580, 1300, 300, 120), "OK"},
            {849, QRect(390, 1300, 300, 120), "CANCEL"},
        };
        for (const auto &k : keys) {
            // The last argument numbers the keys from 847 on: 1, 2 and 3.
            ItemForm *key = PageItemFixture::place(*w, k.id, w->ui->page_39, k.r, k.id - 846);
            key->itemButton->setText(QString::fromLatin1(k.caption));
            key->itemButton->setStyleSheet("QPushButton{background:#2e7d32;color:white;"
                                           "font-size:40px;border-radius:20px}");
            key->itemFrame->show();
        }
        frame->itemFrame->setStyleSheet("QWidget{background:#f4f1ea;border-radius:30px}");
        const char *texts[] = {"Take the suggested cup", "Cup positioning error", "Cup error",
                               "A bigger cup than needed",
                               "Move the cup and press the tick for the topping"};
        const QColor colours[] = {QColor(33, 97, 140), QColor(183, 28, 28), QColor(150, 40, 27),
                                  QColor(120, 80, 20), QColor(27, 94, 32)};
        // Conditions 1 to 5 use consecutive numbers: condition c + 1 has picture 1081 + c and
        // message 131 + c. For condition 5, c is 4, which gives picture 1085, message 135 and
        // area5.png.
        for (int c = 0; c < 5; ++c) {
            setImage(1081 + c, PageItemFixture::makePicture(
                                   pictures, QStringLiteral("area%1.png").arg(c + 1), colours[c],
                                   QStringLiteral("AREA %1").arg(c + 1), QSize(600, 500)));
            setMessage(131 + c, QString::fromLatin1(texts[c]));
        }
        // Conditions 6 and 7 leave that run and have numbers of their own, 3392 and 3393 for
        // pictures, 2783 and 2784 for texts. A test can therefore blank them without touching
        // conditions 1 to 5.
        setImage(3392, PageItemFixture::makePicture(pictures, "area6.png", Qt::darkMagenta, "AREA 6"));
        setImage(3393, PageItemFixture::makePicture(pictures, "area7.png", Qt::darkYellow, "AREA 7"));
        setMessage(2783, "Popup six");
        setMessage(2784, "Popup seven");

        ItemForm *water = PageItemFixture::place(*w, 1412, w->ui->page_61, QRect(140, 460, 800, 1000));
        // Picture 3052 and text 2711 serve the conditions up to 19; the entries one higher, 3053
        // and 2712, serve those from 20 on.
        water->setPix1(3052);
        water->setText1(2711);
        water->setFont1(2851);
        water->itemFrame->setStyleSheet("QWidget{background:#e3f2fd;border-radius:30px}");
        water->itemFrame->show();
        setMessage(2711, "WATER POPUP 1");
        setMessage(2712, "WATER POPUP 2");

        // information popups: 498 x 588 panels in the middle of the screen
        const QRect panel(291, 666, 498, 588);
        // The four panels share one rectangle: x from 291 to 291 + 498 = 789, y from 666 to 666 +
        // 588 = 1254. The points in infoPopupPanels_data() are chosen against these edges, so both
        // have to change together.
        PageItemFixture::place(*w, 319, w->ui->page_13, panel);
        PageItemFixture::place(*w, 646, w->ui->page_27, panel);
        PageItemFixture::place(*w, 782, w->ui->page_33, panel);
        PageItemFixture::place(*w, 822, w->ui->page_37, panel);
        // With the pages at 0, 0 and as large as the screen, a panel's position on its page is
        // also its position in the window, where the presses are given.
        for (QWidget *page : {w->ui->page_13, w->ui->page_27, w->ui->page_33, w->ui->page_37})
            page->setGeometry(0, 0, 1080, 1920);
    }

    // The event goes straight to the main window, whatever child widget lies under the point, so
    // this exercises the window's own touch handling. A key is pressed through dispatchPress()
    // instead.
    void press(const QPoint &at) { QTest::mousePress(w.get(), Qt::LeftButton, {}, at); }
    void release(const QPoint &at) { QTest::mouseRelease(w.get(), Qt::LeftButton, {}, at); }

    // The ends of the lock and of the quiet time, as their timers would fire them.
    void quietAgain()
    {
        // Both calls are needed between two presses: while either the lock or the quiet time is
        // still on, the window ignores the next press.
        w->resetTocco();
        w->rstEvent();
    }

    // The pictures are for people to look at; no test compares against them.
    void shot(const QString &name) { w->grab().save(TestEnvironment::artifactPath(name)); }

private slots:
    // The fakes go in before any window exists and come out after the last one is gone, since
    // cleanup() destroys the window after each row.
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    // The order matters: the fresh root first, because the pictures are written under it, then the
    // window, and last the popup items, which are placed on the window's pages.
    void init()
    {
        TestEnvironment::current().freshRoot();
        // This global outlives the window, so it is set back before the next window is built.
        isSetMan = false;
        w = std::make_unique<MainWindow>();
        w->ui->widget->hide(); // the start screen, as the end of start-up leaves it
        // The three times differ on purpose: a timer's interval then tells which setting it was
        // started with.
        w->config.popupTime = 7000;
        w->config.popupTime2 = 4000;
        w->config.homeTimeout = 30000;
        placePopupItems();
    }

    void cleanup() { w.reset(); }

    // --- dispensing-area popup ------------------------------------------------------------

    void areaPopup_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("text");
        // True means the pair 847 and 848 is offered, false the centre key 849 alone.
        QTest::addColumn<bool>("twoKeys");
        // 7000 is config.popupTime and 4000 is config.popupTime2, as set in init(). The number of
        // keys does not decide the time: conditions 5 and 7 have one key but the long time.
        QTest::addColumn<int>("ms");
        QTest::newRow("1") << 1 << "area1.png" << "Take the suggested cup" << true << 7000;
        QTest::newRow("2") << 2 << "area2.png" << "Cup positioning error" << false << 4000;
        QTest::newRow("3") << 3 << "area3.png" << "Cup error" << false << 4000;
        QTest::newRow("4") << 4 << "area4.png" << "A bigger cup than needed" << true << 7000;
        QTest::newRow("5") << 5 << "area5.png" << "Move the cup and press the tick for the topping"
                           << false << 7000;
        QTest::newRow("6") << 6 << "area6.png" << "Popup six" << true << 7000;
        QTest::newRow("7") << 7 << "area7.png" << "Popup seven" << false << 7000;
    }
    void areaPopup()
    {
        QFETCH(int, condition);
        QFETCH(QString, picture);
        QFETCH(QString, text);
        QFETCH(bool, twoKeys);
        QFETCH(int, ms);
        // The payment choice is put on the screen first, so that the check below proves
        // openPopup() took it away.
        w->config.payPopupEnabled = true;
        w->ui->page_58->show();
        w->openPopup(condition);

        ItemForm *frame = item(846);
        QVERIFY(w->popups.popupWaiting);
        QVERIFY(w->ui->page_39->isVisible());
        QCOMPARE(w->ui->page_39->geometry(), QRect(0, 0, 1080, 1920));
        QVERIFY(!w->ui->page_58->isVisible());
        QVERIFY(frame->itemFrame->isVisible());
        QVERIFY(label(frame->itemText1).contains(text));
        // the picture is the condition's, fitted into the frame
        const QImage shown = frame->itemPic->pixmap(Qt::ReturnByValue).toImage();
        // The comparison is pixel by pixel, so the expected picture has to be scaled with the same
        // modes as the window uses. Keeping the aspect ratio, a 600 x 500 picture in an 800 x 1000
        // frame becomes 800 x 666.
        const QImage expected = QImage(pictures + "/" + picture)
                                    .scaled(frame->itemFrame->size(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
        QCOMPARE(shown, expected);
        QCOMPARE(item(847)->itemButton->isVisible(), twoKeys);
        QCOMPARE(item(848)->itemButton->isVisible(), twoKeys);
        QCOMPARE(item(849)->itemButton->isVisible(), !twoKeys);
        // A key that is not offered shows no caption either: the centre key lies over the two.
        QCOMPARE(item(847)->itemText1->isVisible(), twoKeys);
        QCOMPARE(item(848)->itemText1->isVisible(), twoKeys);
        QCOMPARE(item(849)->itemText1->isVisible(), !twoKeys);
        QVERIFY(w->timerResetPopup->isActive());
        QCOMPARE(w->timerResetPopup->interval(), ms);
        // The video behind the popup is dimmed almost to nothing while the popup is up; the
        // closing tests expect 1.0 again.
        QCOMPARE(w->videoItem->opacity(), 0.05);
        shot(QStringLiteral("popup-area-%1.png").arg(condition));
    }

    // Where the loaded tables do not reach the numbers of conditions 6 and 7 (the built-in
    // theme), the popup shows no filler text and the frame's own picture, not the
    // transparent placeholder.
    void areaPopupPastTheTables_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("image");
        QTest::newRow("6") << 6 << 2783 << 3392;
        QTest::newRow("7") << 7 << 2784 << 3393;
    }
    void areaPopupPastTheTables()
    {
        QFETCH(int, condition);
        QFETCH(int, message);
        QFETCH(int, image);
        // The filler text and the placeholder path stand for entries that the tables do not
        // supply. They replace what placePopupItems() stored under the same numbers.
        setMessage(message, LanguageTable::filler(message));
        setImage(image, ConfigPaths::placeholderImage());
        w->openPopup(condition);
        ItemForm *frame = item(846);
        QVERIFY(w->ui->page_39->isVisible());
        QCOMPARE(label(frame->itemText1).remove(QRegularExpression("<[^>]*>")), QString()); // styled, no text
        const QImage shown = frame->itemPic->pixmap(Qt::ReturnByValue).toImage();
        // The expected picture is area1.png, since the frame carries picture number 1081.
        const QImage expected = QImage(pictures + "/area1.png")
                                    .scaled(frame->itemFrame->size(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
        QCOMPARE(shown, expected);
        shot(QStringLiteral("popup-area-%1-past-the-tables.png").arg(condition));
    }

    void areaPopupOtherConditions()
    {
        w->config.payPopupEnabled = true;
        w->ui->page_58->show();
        // Condition 9 has no popup of its own, yet the call still closes the payment choice;
        // nothing is left waiting and no timer runs.
        w->openPopup(9);
        QVERIFY(!w->ui->page_58->isVisible());
        QVERIFY(!w->popups.popupWaiting);
        QVERIFY(!w->ui->page_39->isVisible());
        QVERIFY(!w->timerResetPopup->isActive());

        // A real popup is opened first so that condition 0 has something to close: page, waiting
        // flag, timer and dimming all have to go back.
        w->openPopup(2);
        QVERIFY(w->ui->page_39->isVisible());
        w->openPopup(0);
        QVERIFY(!w->popups.popupWaiting);
        QVERIFY(!w->ui->page_39->isVisible());
        QVERIFY(!w->timerResetPopup->isActive());
        QCOMPARE(w->videoItem->opacity(), 1.0);
    }

    void areaPopupTimesOut()
    {
        w->sale.selectedDrink = 12;
        w->openPopup(1);
        w->resetPopup(); // what timerResetPopup runs
        QVERIFY(!w->timerResetPopup->isActive());
        // The timeout moves the drink rather than losing it: 12 goes to savedDrink and
        // selectedDrink becomes 255, the value a cancelled choice also leaves. Command 21 is
        // queued as well.
        QCOMPARE(w->sale.savedDrink, 12);
        QCOMPARE(w->sale.selectedDrink, 255);
        QCOMPARE(w->link.pendingCommand, 21);
        QVERIFY(w->link.commandPending);
        QVERIFY(!w->popups.popupWaiting);
        QVERIFY(!w->ui->page_39->isVisible());
        QCOMPARE(w->videoItem->opacity(), 1.0);
    }

    // A key of the popup, pressed through the page dispatcher as a touch reaches it, answers
    // the popup: the cancel key drops the drink, the confirm key keeps it.
    void areaPopupKeyPressed_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("drinkAfter");
        QTest::newRow("cancel") << 847 << 255;
        QTest::newRow("confirm") << 848 << 12;
    }
    void areaPopupKeyPressed()
    {
        QFETCH(int, id);
        QFETCH(int, drinkAfter);
        w->sale.selectedDrink = 12;
        w->pages.currentPage = 34;
        w->openPopup(1);
        QVERIFY(w->popups.popupWaiting);
        // A precondition of the press: the key has to be enabled by the time the popup is open.
        QVERIFY(item(id)->isEnable());
        w->dispatchPress(item(id)->itemButton);
        QVERIFY(!w->popups.popupWaiting);
        QCOMPARE(w->sale.selectedDrink, drinkAfter);
        // Both answers queue command 21; what tells them apart is selectedDrink, 255 after cancel
        // and still 12 after confirm.
        QCOMPARE(w->link.pendingCommand, 21);
        QVERIFY(w->link.commandPending);
        QVERIFY(!w->timerResetPopup->isActive());
    }

    void areaPopupBeforeThePagesExist()
    {
        // With no items to draw on, all three popups have to give up before changing any state.
        // item() cannot be used from here on.
        w->pages.pageItems->clear();
        w->openPopup(1);
        QVERIFY(!w->popups.popupWaiting);
        QVERIFY(!w->ui->page_39->isVisible());
        w->openPopupAcq(10);
        QVERIFY(!w->ui->page_61->isVisible());
        w->errTouch();
        QVERIFY(!w->touch.touchError);
    }

    // --- water-module popup ---------------------------------------------------------------

    void waterPopup_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // Which of the popup's three ways of showing a medium is expected, or none. The test
        // writes the .gif and .png files but neither the .avi nor the .mp4, so rows 20 and 25
        // differ by file name and not by what is on the disk.
        QTest::addColumn<QString>("medium");
        QTest::newRow("10 animated picture") << 10 << "gif442.gif" << "WATER POPUP 1" << "movie";
        QTest::newRow("19 still picture") << 19 << "water.png" << "WATER POPUP 1" << "picture";
        QTest::newRow("20 video") << 20 << "video101.avi" << "WATER POPUP 2" << "video";
        QTest::newRow("25 no medium") << 25 << "clip.mp4" << "WATER POPUP 2" << "none";
    }
    void waterPopup()
    {
        QFETCH(int, condition);
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, medium);
        const QString path = pictures + "/" + file;
        if (file.endsWith(".gif")) {
            QFile f(path);
            // open() creates no folders; this relies on placePopupItems() having already written
            // its pictures there. The file is closed at the end of the block, before the popup
            // reads it.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kGif);
        } else if (file.endsWith(".png")) {
            PageItemFixture::makePicture(pictures, file, QColor(2, 119, 189), "WATER");
        }
        // The same limit picks the picture entry as in the window: 19 still takes 3052, 20 is the
        // first to take 3053. Rows 19 and 20 sit on both sides of it.
        setImage(condition > 19 ? 3053 : 3052, path);
        // The three timers are running beforehand, so finding them stopped proves that the popup
        // stopped them and that none can change the page under it.
        w->timerTimerHome->start(30000);
        w->timerCheckDisponibile->start(1000);
        w->timerChangeStandby->start(5000);

        w->openPopupAcq(condition);
        ItemForm *frame = item(1412);
        QVERIFY(!w->timerTimerHome->isActive());
        QVERIFY(!w->timerCheckDisponibile->isActive());
        QVERIFY(!w->timerChangeStandby->isActive());
        QVERIFY(w->ui->page_61->isVisible());
        QCOMPARE(w->ui->page_61->geometry(), QRect(0, 0, 1080, 1920));
        QVERIFY(label(frame->itemText1).contains(text));
        QVERIFY(frame->itemText1->isVisible());
        if (medium == "movie") {
            // Pointer comparison: the label has to play the window's own popupMovie, the object
            // closePopupAcq() is later expected to stop.
            QVERIFY(frame->itemPic2->movie() == w->popupMovie);
            QCOMPARE(w->popupMovie->fileName(), path);
            QCOMPARE(w->popupMovie->state(), QMovie::Running);
            QVERIFY(frame->itemPic2->isVisible());
        } else if (medium == "picture") {
            QVERIFY(!frame->itemPic2->pixmap(Qt::ReturnByValue).isNull());
            QVERIFY(frame->itemPic2->isVisible());
        } else if (medium == "video") {
            QCOMPARE(popupPlayer()->state(), QMediaPlayer::PlayingState);
            QCOMPARE(w->popupPlaylist->mediaCount(), 1);
            QCOMPARE(w->popupPlaylist->media(0).request().url().toLocalFile(), path);
            // The video is a graphics item and not a child of the frame, so it follows no layout.
            // Its size and position have to be copied from the picture label, converted to window
            // coordinates.
            QCOMPARE(w->popupVideoItem->size(), QSizeF(frame->itemPic2->size()));
            QCOMPARE(w->popupVideoItem->pos(),
                     QPointF(frame->itemPic2->mapTo(w.get(), QPoint(0, 0)))); // the page at 0, 0
            QVERIFY(w->popupVideoItem->isVisible());
        } else {
            // A medium that cannot be shown leaves the text alone on the page: the player stays
            // stopped and the picture label hidden.
            QCOMPARE(popupPlayer()->state(), QMediaPlayer::StoppedState);
            QVERIFY(!frame->itemPic2->isVisible());
        }
        if (condition == 19)
            shot("popup-water.png");

        // Closing is checked in the same way for all four rows, so it has to cope with a movie or
        // a player that was never started.
        w->closePopupAcq();
        QVERIFY(!w->ui->page_61->isVisible());
        QCOMPARE(popupPlayer()->state(), QMediaPlayer::StoppedState);
        QCOMPARE(w->popupMovie->state(), QMovie::NotRunning);
        QVERIFY(!w->popupVideoItem->isVisible());
    }

    void waterPopupHidesTheAccessibleVideo_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<bool>("dispensing");
        // The video disappears in one case, accessible mode with no drink being dispensed; a
        // running dispense keeps it on the screen.
        QTest::addColumn<bool>("videoShown");
        QTest::newRow("accessible, idle") << true << false << false;
        QTest::newRow("accessible, dispensing") << true << true << true;
        QTest::newRow("normal") << false << false << true;
    }
    void waterPopupHidesTheAccessibleVideo()
    {
        QFETCH(bool, accessible);
        QFETCH(bool, dispensing);
        QFETCH(bool, videoShown);
        w->pages.accessibleMode = accessible;
        w->sale.dispensing = dispensing;
        w->videoItem->show();
        w->openPopupAcq(12);
        QCOMPARE(w->videoItem->isVisible(), videoShown);
    }

    // --- insufficient-credit popup ---------------------------------------------------------

    void creditPopup_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("word");
        QTest::addColumn<bool>("qr");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<int>("byte10");
        QTest::addColumn<bool>("shown");
        // The time also depends on the case: 5000 ms for short credit, 3000 ms for the QR payment.
        QTest::addColumn<int>("closeMs"); // 0: no close timer
        QTest::newRow("credit short") << 0 << 120 << false << false << 0 << true << 5000;
        // This row differs from the one above by statusByte10 alone: at 3 the popup opens without
        // a close timer and stays until closePopup() is called.
        QTest::newRow("credit short, drink waiting") << 0 << 120 << false << false << 3 << true << 0;
        QTest::newRow("QR payment") << 8 << 0 << true << false << 0 << true << 3000;
        // The same state as the row above except for dispensing, which is enough to keep the popup
        // shut.
        QTest::newRow("QR payment while dispensing") << 8 << 0 << true << true << 0 << false << 0;
        // The status word is 120 as in the first row, but flag 2 keeps the short-credit popup from
        // opening.
        QTest::newRow("flag 2, QR off") << 2 << 120 << false << false << 0 << false << 0;
        QTest::newRow("nothing to say") << 0 << 0 << false << false << 0 << false << 0;
    }
    void creditPopup()
    {
        QFETCH(int, flags);
        QFETCH(int, word);
        QFETCH(bool, qr);
        QFETCH(bool, dispensing);
        QFETCH(int, byte10);
        QFETCH(bool, shown);
        QFETCH(int, closeMs);
        w->board.statusFlags1112 = flags;
        w->board.statusWord = word;
        w->config.qrPayEnabled = qr;
        w->sale.dispensing = dispensing;
        w->board.statusByte10 = byte10;
        w->config.payPopupEnabled = true;
        w->ui->page_58->show();
        // openPopupC() has to stop this timer in all rows, also in those where it shows nothing.
        w->timerOpenPopupC->start(2000);
        w->openPopupC();
        QVERIFY(!w->timerOpenPopupC->isActive());
        QCOMPARE(w->ui->page_44->isVisible(), shown);
        QCOMPARE(w->timerClosePopup->isActive(), closeMs > 0);
        if (closeMs > 0)
            QCOMPARE(w->timerClosePopup->interval(), closeMs);
        // only the short-credit case closes the payment choice
        QCOMPARE(w->ui->page_58->isVisible(), !(shown && flags == 0));
        if (shown)
            QVERIFY(w->pages.currentPage != 44); // drawn without becoming the current page
        w->closePopup();
        QVERIFY(!w->ui->page_44->isVisible());
        QVERIFY(!w->timerClosePopup->isActive());
    }

    // --- touch handling -------------------------------------------------------------------

    void acceptedPressLocks()
    {
        w->pages.currentPage = 1;
        w->ui->page_43->show();
        // Page 44 is shown with its close timer running, as after openPopupC(), because an
        // accepted press also has to dismiss the credit popup.
        w->ui->page_44->show();
        w->timerClosePopup->start(5000);
        press(QPoint(100, 100));
        QVERIFY(w->touch.touchLock);
        QVERIFY(w->touch.touchSeen);
        QVERIFY(!w->ui->page_43->isVisible());
        QVERIFY(!w->ui->page_44->isVisible()); // closePopup
        QVERIFY(w->timerTimerHome->isActive());
        QCOMPARE(w->timerTimerHome->interval(), 30000);
        QVERIFY(w->timerResetTocco->isActive());
        // The lock is timed from the press and lasts 999 ms, while the quiet time of 300 ms begins
        // at the release. A press held for 900 ms is therefore still quiet until 1200 ms, after
        // the lock has run out.
        QCOMPARE(w->timerResetTocco->interval(), 999);
        release(QPoint(100, 100));
        QVERIFY(w->timerRstEvent->isActive());
        QCOMPARE(w->timerRstEvent->interval(), 300);
        QCOMPARE(w->timerResetTocco->interval(), 999);
        // Once the finger is off the screen the touch-error timer must not be running.
        QVERIFY(!w->timerErrTouch->isActive());
    }

    void secondPressInsideTheLockIsIgnored_data()
    {
        // The rows go through the four combinations of lock and quiet time; the second press
        // counts in one of them, with both ended.
        QTest::addColumn<bool>("lockEnded");
        QTest::addColumn<bool>("quietEnded");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at once") << false << false << false;
        QTest::newRow("quiet over, lock on") << false << true << false;
        QTest::newRow("lock over, no quiet yet") << true << false << false;
        QTest::newRow("both over") << true << true << true;
    }
    void secondPressInsideTheLockIsIgnored()
    {
        QFETCH(bool, lockEnded);
        QFETCH(bool, quietEnded);
        QFETCH(bool, accepted);
        w->pages.currentPage = 1;
        press(QPoint(10, 10));
        release(QPoint(10, 10));
        if (lockEnded)
            w->resetTocco();
        if (quietEnded)
            w->rstEvent();
        // Page 43 serves as the probe: an accepted press hides it, an ignored one leaves it alone.
        w->ui->page_43->show();
        // The category's debug output has to be switched on here, because ignoreMessage() fails
        // the test when the expected message does not arrive.
        QLoggingCategory::setFilterRules(QStringLiteral("vm.touch.debug=true"));
        if (!accepted)
            QTest::ignoreMessage(QtDebugMsg, "ANCORA IN TOCCO");
        press(QPoint(10, 10));
        // The rules are set back before the comparisons, which return from the test on failure and
        // would leave the output on for later tests.
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(!w->ui->page_43->isVisible(), accepted);
        if (lockEnded && quietEnded)
            QVERIFY(!w->timerRstEvent->isActive());
    }

    void pressesIgnoredWhileThePortIsLent()
    {
        w->pages.currentPage = 1;
        w->link.portLent = true;
        w->ui->page_43->show();
        press(QPoint(10, 10));
        QVERIFY(w->ui->page_43->isVisible());
        // The refused press must leave no trace. Since it set no lock, the press after the port
        // comes back is accepted without quietAgain().
        QVERIFY(!w->touch.touchLock);
        QVERIFY(!w->touch.touchSeen);
        w->link.portLent = false;
        press(QPoint(10, 10));
        QVERIFY(!w->ui->page_43->isVisible());
    }

    void homeTimerKeptForPaymentPopups_data()
    {
        QTest::addColumn<int>("payKind");
        QTest::addColumn<int>("qrKind");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("none") << 0 << 0 << true;
        QTest::newRow("payment kind 2") << 2 << 0 << false;
        QTest::newRow("QR popup") << 0 << 1 << false;
    }
    void homeTimerKeptForPaymentPopups()
    {
        QFETCH(int, payKind);
        QFETCH(int, qrKind);
        QFETCH(bool, restarted);
        w->pages.currentPage = 1;
        w->pay.payPopupKind = payKind;
        w->pay.qrPopupKind = qrKind;
        // Stopped first, so that a running timer afterwards can only have been started by the
        // press.
        w->timerTimerHome->stop();
        press(QPoint(10, 10));
        QCOMPARE(w->timerTimerHome->isActive(), restarted);
    }

    void infoPopupPanels_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("closed");
        QTest::newRow("13 inside") << 13 << QPoint(540, 960) << false;
        // The panel's edge counts as inside: 291 + 498 = 789 keeps the popup open, although
        // QRect::right() would give 788 for the same panel.
        QTest::newRow("13 on the right edge") << 13 << QPoint(789, 960) << false;
        QTest::newRow("13 beside") << 13 << QPoint(100, 960) << true;
        QTest::newRow("27 inside") << 27 << QPoint(300, 700) << false;
        QTest::newRow("27 below") << 27 << QPoint(540, 1300) << true;
        QTest::newRow("33 inside") << 33 << QPoint(540, 960) << false;
        QTest::newRow("33 above") << 33 << QPoint(540, 300) << true;
        QTest::newRow("37 inside") << 37 << QPoint(540, 960) << false;
        QTest::newRow("37 beside") << 37 << QPoint(1000, 960) << true;
    }
    void infoPopupPanels()
    {
        QFETCH(int, page);
        QFETCH(QPoint, at);
        QFETCH(bool, closed);
        QWidget *container = w->findChild<QWidget *>(QStringLiteral("page_%1").arg(page));
        container->show();
        w->pages.currentPage = page;
        w->pages.lastMenuPage = 5;
        // Set for pages 27, 33 and 37 to see what closing does with it. Page 13 needs it off,
        // because with the flag on it returns to the sugar page, as infoPopupOverASugarPage()
        // checks.
        w->sale.sugarPageFlag = true;
        if (page == 13)
            w->sale.sugarPageFlag = false;
        press(at);
        QCOMPARE(!container->isVisible(), closed);
        // A press inside the panel has to leave the current page alone, and the checks on where
        // closing leads do not apply.
        if (!closed) {
            QCOMPARE(w->pages.currentPage, page);
            return;
        }
        // Pages 13 and 27 go back to lastMenuPage. Pages 33 and 37 ignore the 5 stored there, go
        // to the fixed pages 45 and 34 and clear the sugar flag.
        switch (page) {
        case 13:
        case 27:
            QCOMPARE(w->pages.currentPage, 5); // the page under the popup
            break;
        case 33:
            QCOMPARE(w->pages.currentPage, 45);
            QVERIFY(w->ui->page_45->isVisible());
            QVERIFY(!w->sale.sugarPageFlag);
            break;
        case 37:
            QCOMPARE(w->pages.currentPage, 34);
            QVERIFY(w->ui->page_34->isVisible());
            QVERIFY(!w->sale.sugarPageFlag);
            break;
        }
    }

    void infoPopupOverASugarPage()
    {
        w->ui->page_13->show();
        w->pages.currentPage = 13;
        w->sale.sugarPageFlag = true;
        // With the flag on, this number decides which page returns, and it takes precedence over
        // the last menu page.
        w->popups.sugarPage = 15;
        press(QPoint(50, 50));
        QVERIFY(!w->ui->page_13->isVisible());
        QVERIFY(w->ui->page_15->isVisible());
        QCOMPARE(w->pages.currentPage, 15); // drawn again
    }

    void languagePageClosesAnywhere()
    {
        w->ui->page_12->show();
        w->pages.currentPage = 12;
        w->pages.lastMenuPage = 4;
        // The middle of the screen, a point that keeps page 13 open, closes the language page.
        press(QPoint(540, 960));
        QVERIFY(!w->ui->page_12->isVisible());
        QCOMPARE(w->pages.currentPage, 4);
    }

    void menuPagesCloseTheInformation()
    {
        for (int page : {4, 8, 46, 50, 56}) {
            // The press of the previous round left the window locked; without this call the next
            // press would be ignored and the page would stay open.
            quietAgain();
            w->ui->page_13->show();
            // The current page is the menu under the popup, not page 13 itself, so the press at
            // the panel's centre closes it where infoPopupPanels() expects it to stay.
            w->pages.currentPage = page;
            press(QPoint(540, 960));
            QVERIFY2(!w->ui->page_13->isVisible(), qPrintable(QString::number(page)));
        }
        // Above these three pages the information is on page 27 instead of page 13.
        for (int page : {19, 23, 47}) {
            quietAgain();
            w->ui->page_27->show();
            w->pages.currentPage = page;
            press(QPoint(540, 960));
            QVERIFY2(!w->ui->page_27->isVisible(), qPrintable(QString::number(page)));
        }
    }

    void touchLeavesStandby_data()
    {
        // Leaving standby turns accessible mode on when it is the default and direct selection is
        // off; direct selection wins over the default.
        QTest::addColumn<bool>("accessibleDefault");
        QTest::addColumn<bool>("directSelMode");
        QTest::addColumn<bool>("accessible");
        QTest::newRow("normal home") << false << false << false;
        QTest::newRow("accessible home") << true << false << true;
        QTest::newRow("direct selection") << true << true << false;
    }
    void touchLeavesStandby()
    {
        QFETCH(bool, accessibleDefault);
        QFETCH(bool, directSelMode);
        QFETCH(bool, accessible);
        w->ui->page_35->show();
        w->pages.currentPage = 35;
        w->advert.standbyActive = true;
        w->timerChangeStandby->start(5000);
        w->config.accessibleDefault = accessibleDefault;
        w->sale.directSelMode = directSelMode;
        // These four fields get values other than their cleared ones, so the checks after the
        // press prove that leaving standby resets them.
        w->popups.statusPopupShown = true;
        w->popups.statusPopupKind = 4;
        w->board.machineStateByte = 2;
        w->board.machineStateWord = 7;
        press(QPoint(540, 960));
        QVERIFY(!w->advert.standbyActive);
        QVERIFY(w->advert.standbyLeft);
        QVERIFY(!w->ui->page_35->isVisible());
        QVERIFY(!w->timerChangeStandby->isActive());
        QCOMPARE(w->pages.accessibleMode, accessible);
        QVERIFY(!w->popups.statusPopupShown);
        QCOMPARE(w->popups.statusPopupKind, 0);
        QCOMPARE(w->board.machineStateByte, 0);
        QCOMPARE(w->board.machineStateWord, 0);
    }

    // --- touch-error popup ----------------------------------------------------------------

    void touchErrorPopup_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("table text") << "Please clean the touch area" << "Please clean the touch area";
        // An empty table entry gives the built-in text, so the popup is never blank.
        QTest::newRow("no text") << QString() << "Error Touch";
    }
    void touchErrorPopup()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        setMessage(136, message);
        setImage(1080, "://QMZ/Image/img900.png");
        // An area popup is opened first, so keys 847 and 848 are up and errTouch() has to take
        // them away from the page it shares.
        w->openPopup(1);
        w->errTouch();
        ItemForm *frame = item(846);
        QVERIFY(w->touch.touchError);
        QVERIFY(w->ui->page_39->isVisible());
        QVERIFY(label(frame->itemText1).contains(text));
        for (int id : {847, 848, 849}) {
            QVERIFY(!item(id)->itemButton->isVisible());
            QVERIFY(!item(id)->itemText1->isVisible());
        }
        // the theme's placeholder for picture 1080 gives way to the built-in touch picture
        const QImage expected = QImage("://QMZ/Image/pouperroretouch.png")
                                    .scaled(frame->itemFrame->size(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
        // A missing resource would load as a null image, and two null images compare equal, so the
        // next check would pass without proving anything.
        QVERIFY(!expected.isNull());
        QCOMPARE(frame->itemPic->pixmap(Qt::ReturnByValue).toImage(), expected);
        if (message.isEmpty())
            shot("popup-touch-error.png");

        // a release keeps it ten seconds; a key release too
        w->timerResetTouch->stop();
        release(QPoint(10, 10));
        QVERIFY(w->timerResetTouch->isActive());
        QCOMPARE(w->timerResetTouch->interval(), 10000);
        // Stopped again so that the next check shows releaseButton() starting it, not the release
        // before.
        w->timerResetTouch->stop();
        w->releaseButton();
        QVERIFY(w->timerResetTouch->isActive());

        // the next accepted press closes it
        quietAgain();
        w->pages.currentPage = 1;
        // This press needs the quietAgain() above, because the earlier release started a new quiet
        // time.
        press(QPoint(10, 10));
        QVERIFY(!w->touch.touchError);
        QVERIFY(!w->ui->page_39->isVisible());
        QCOMPARE(w->videoItem->opacity(), 1.0);
        QVERIFY(!w->timerResetTouch->isActive());
    }

    void resetTouchWithoutError()
    {
        // The area popup uses the same page 39, but touchError is off, so resetTouch() must leave
        // it open and a key release must not start the ten-second timer.
        w->openPopup(2);
        w->resetTouch();
        QVERIFY(w->ui->page_39->isVisible()); // not the touch-error popup's to close
        w->releaseButton();
        QVERIFY(!w->timerResetTouch->isActive());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the full declaration.
VM_TEST_MAIN(TestCustomerPopupWindow)
#include "tst_customerpopupwindow.moc"
