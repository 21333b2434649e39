// The home page on the real main window: the start-up chain against the simulated machine,
// the end of start-up, the return home with its signal-file report, the frame every page
// drawing shares and the inactivity time-out.
#include "frontendglobals.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "homepanel.h"
#include "modelharness.h"
#include "mediaplayer.h"
#include "replyframes.h"
#include "signalfile.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QGraphicsVideoItem>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

using Panel = HomePanel;

} // namespace

class TestHomePageWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Panel> m_built;  // one panel with pages for the tests that only draw

    Panel &built()
    {
        if (!m_built) {
            m_built = std::make_unique<Panel>();
            m_built->start();   // the tests below fail on a panel without pages
        }
        return *m_built;
    }

private slots:
    void initTestCase() { QVERIFY(WindowTestSandbox::setUp()); }
    void cleanupTestCase()
    {
        m_built.reset();
        WindowTestSandbox::tearDown();
    }
    void init() { QVERIFY(WindowTestSandbox::freshRoot()); }

    // After the chain and the end of start-up the home page for the machine's families is
    // drawn, shown on top and alone, and the panel waits for the customer.
    void homePageAfterStartup_data()
    {
        QTest::addColumn<QList<int>>("absent");   // drinks the machine does not have
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("home");
        QTest::newRow("five families") << QList<int>() << false << 3;
        QTest::newRow("family 2 absent") << QList<int>{7, 8, 9, 10, 11, 12} << false << 2;
        QTest::newRow("families 2 and 3 absent") << QList<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}
                                                 << false << 1;
        QTest::newRow("accessible layout") << QList<int>() << true << 18;
    }
    void homePageAfterStartup()
    {
        QFETCH(QList<int>, absent);
        QFETCH(bool, accessible);
        QFETCH(int, home);
        Panel p;
        for (int drink : absent)
            p.m.setAvailability(drink, 1);
        p.w->config.accessibleDefault = accessible;
        p.w->pages.accessibleMode = accessible;
        QVERIFY(p.start());

        QCOMPARE(p.w->pages.homePage, home);
        QCOMPARE(p.w->pages.currentPage, home);
        QCOMPARE(p.w->pages.lastMenuPage, home);
        const QString name = QStringLiteral("page_") + QString::number(home);
        QCOMPARE(p.shownPages(), QStringList{name});
        QCOMPARE(p.topPage(), name);
        QCOMPARE(p.page(home)->geometry(), QRect(0, 0, 1080, 1920));
        QVERIFY(p.w->ui->widget->isHidden());
        // The touch lock of the drawing, the inactivity and availability timers. The start's
        // drawing may have let its lock go already (its 500 ms pass inside the start on a loaded
        // machine), so the home page is drawn again and looked at at once.
        p.w->drawPage(home);
        QVERIFY(p.w->touch.touchLock);
        QVERIFY(p.w->timerResetTocco->isActive());
        QCOMPARE(p.w->timerResetTocco->interval(), 500);
        QVERIFY(p.w->timerTimerHome->isActive());
        QCOMPARE(p.w->timerTimerHome->interval(), p.w->config.homeTimeout);
        QVERIFY(p.w->timerCheckDisponibile->isActive());
        QCOMPARE(p.w->timerCheckDisponibile->interval(), 10000);
        // No signal file yet: the end of dispensing is reported to the launcher.
        QCOMPARE(TestFiles::read(SignalFile::path()), QByteArray("23"));

        if (home == 3) {
            // The machine offers no code keypad: the slogan, no keypad picture, no snack key.
            ItemForm *bar = p.w->pageItem(80);
            // Texts in the embedded panel font.
            QVERIFY(!p.w->startup.fontFamily.isEmpty());
            QCOMPARE(bar->itemText1->font().family(), p.w->startup.fontFamily);
            QVERIFY(!bar->itemText1->isHidden());
            QVERIFY(bar->itemPic->isHidden());
            QVERIFY(p.w->pageItem(76)->itemFrame->isHidden());
            // No pre-selection keys without the board's pre-selection block.
            QVERIFY(p.w->pageItem(1582)->itemFrame->isHidden());
            QVERIFY(p.w->pageItem(1583)->itemFrame->isHidden());
            const QString shot = TestEnvironment::artifactPath(QStringLiteral("home-page-3.png"));
            QVERIFY(p.w->grab().save(shot));
        }
    }

    // Every home page set-up reads the signal file once: an idle file (0) or none reports the
    // end of dispensing (23), a waiting launcher code is acted on, anything else stays.
    void initPageSignalFile_data()
    {
        QTest::addColumn<QByteArray>("before");   // empty: no file
        QTest::addColumn<bool>("serialError");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << false << QByteArray("23");
        QTest::newRow("idle") << QByteArray("0") << false << QByteArray("23");
        QTest::newRow("dispensing reported") << QByteArray("22") << false << QByteArray("22");
        QTest::newRow("already ended") << QByteArray("23") << false << QByteArray("23");
        QTest::newRow("key menu open: acted on") << QByteArray("11") << false << QByteArray("0");
        QTest::newRow("other code: left") << QByteArray("13") << false << QByteArray("13");
        QTest::newRow("link in error: idle stays") << QByteArray("0") << true << QByteArray("0");
        QTest::newRow("link in error: no file stays") << QByteArray() << true << QByteArray("<missing>");
    }
    void initPageSignalFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, serialError);
        QFETCH(QByteArray, after);
        Panel &p = built();
        QFile::remove(SignalFile::path());
        if (!before.isEmpty())
            TestFiles::write(SignalFile::path(), before);
        if (lUSB)
            lUSB->hide();
        p.w->link.serialError = serialError;
        p.w->initPage(false);
        p.w->link.serialError = false;
        QCOMPARE(TestFiles::read(SignalFile::path()), after);
        if (before == "11")
            QVERIFY(!lUSB->isHidden());
    }

    void initPageHidesOtherPages()
    {
        Panel &p = built();
        for (int page : {4, 12, 35, 44})
            p.page(page)->show();
        p.w->initPage(false);
        QCOMPARE(p.shownPages(), QStringList{"page_3"});
        QCOMPARE(p.w->board.machineCondition, 0);

        // Under a machine-state popup the other containers stay as they are, and the popup
        // stays on top of the home page.
        p.page(67)->show();
        p.page(67)->raise();
        p.w->popups.statusPopupShown = true;
        p.w->initPage(false);
        QCOMPARE(p.shownPages(), (QStringList{"page_3", "page_67"}));
        QCOMPARE(p.topPage(), QStringLiteral("page_67"));
        p.w->closePopupSt();
        QVERIFY(!p.w->popups.statusPopupShown);
    }

    void drawPageFrame()
    {
        Panel &p = built();
        MainWindow &w = *p.w;
        w.resetTocco();
        w.drawPage(4);
        QCOMPARE(w.pages.currentPage, 4);
        QCOMPARE(w.pages.lastMenuPage, 4);
        QVERIFY(w.touch.touchLock);
        QCOMPARE(w.timerResetTocco->interval(), 500);
        QCOMPARE(p.page(4)->geometry(), QRect(0, 0, 1080, 1920));

        // The credit popup is drawn over the current page.
        w.drawPage(44);
        QCOMPARE(w.pages.currentPage, 4);
        QCOMPARE(w.pages.lastMenuPage, 4);
        // A page that is not a menu page leaves the page "back" returns to.
        w.drawPage(11);
        QCOMPARE(w.pages.currentPage, 11);
        QCOMPARE(w.pages.lastMenuPage, 4);
        w.drawPage(72);
        QCOMPARE(w.pages.lastMenuPage, 72);
        // A page number without a case still becomes current.
        w.drawPage(40);
        QCOMPARE(w.pages.currentPage, 40);

        // The availability timer: 2500 ms once checked, not restarted by the next family page.
        w.timerCheckDisponibile->stop();
        w.board.availChecked = true;
        w.drawPage(5);
        QCOMPARE(w.timerCheckDisponibile->interval(), 2500);
        const int id = w.timerCheckDisponibile->timerId();
        w.drawPage(6);
        QCOMPARE(w.timerCheckDisponibile->timerId(), id);
        w.timerCheckDisponibile->stop();
        w.drawPage(44);
        QVERIFY(!w.timerCheckDisponibile->isActive());
        w.board.availChecked = false;

        // Page 59 stops the advert; page 1 asks the player again.
        w.videoItem->show();
        w.drawPage(59);
        QVERIFY(!w.videoItem->isVisible());
        QCOMPARE(w.videoPlayer->state(), QMediaPlayer::StoppedState);
        w.backHome();
        QCOMPARE(w.pages.currentPage, 3);
    }

    void statePopupPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("interval");   // 0: no closing timer
        QTest::newRow("67 kind 2, no keypad option") << 67 << 2 << false << 0;
        QTest::newRow("67 kind 2, keypad option") << 67 << 2 << true << 5000;
        QTest::newRow("67 kind 10") << 67 << 10 << true << 0;
        QTest::newRow("68 kind 9") << 68 << 9 << false << 5000;
        QTest::newRow("69 kind 4") << 69 << 4 << false << 0;
        QTest::newRow("69 kind 14") << 69 << 14 << false << -1;   // popupTime
    }
    void statePopupPages()
    {
        QFETCH(int, page);
        QFETCH(int, kind);
        QFETCH(bool, keypad);
        QFETCH(int, interval);
        Panel &p = built();
        MainWindow &w = *p.w;
        w.timerClosePopupSt->stop();
        w.popups.statusPopupShown = false;
        w.popups.statusPopupKind = kind;
        w.board.optionB1 = keypad;
        w.drawPage(page);
        QVERIFY(w.popups.statusPopupShown);
        QCOMPARE(w.timerClosePopupSt->isActive(), interval != 0);
        if (interval != 0)
            QCOMPARE(w.timerClosePopupSt->interval(), interval < 0 ? w.config.popupTime : interval);
        w.board.optionB1 = false;
        w.closePopupSt();
        w.backHome();
    }

    // The inactivity time-out: back home from another page, into the standby slideshow on the
    // home page when an advert program allows it, nothing while a drink is made.
    void inactivity()
    {
        Panel &p = built();
        MainWindow &w = *p.w;
        w.backHome();
        w.drawPage(4);
        p.page(4)->show();
        w.timerHome();
        QCOMPARE(w.pages.currentPage, 3);
        QCOMPARE(p.shownPages(), QStringList{"page_3"});
        QVERIFY(w.timerTimerHome->isActive());

        // On the home page without an advert program nothing happens.
        w.resetTocco();
        w.timerHome();
        QCOMPARE(w.pages.currentPage, 3);
        QVERIFY(!w.advert.standbyActive);

        // With a program that applies, the standby page opens.
        w.advert.scheduleFlagA = true;
        w.advert.scheduleFlagB = true;
        w.advert.noProgramActive = false;
        w.advert.standbyImages->append(QStringLiteral("standby1.png;7"));
        w.sale.dispensing = true;
        w.timerHome();
        QVERIFY(!w.advert.standbyActive);   // never while a drink is made
        w.sale.dispensing = false;
        w.timerHome();
        QVERIFY(w.advert.standbyActive);
        QCOMPARE(w.pages.currentPage, 35);
        QVERIFY(!p.page(35)->isHidden());
        QCOMPARE(p.topPage(), QStringLiteral("page_35"));
        QVERIFY(!w.timerTimerHome->isActive());
        QVERIFY(!w.timerCheckDisponibile->isActive());
        QVERIFY(w.timerChangeStandby->isActive());
        QCOMPARE(w.timerChangeStandby->interval(), 7000);

        // A touch leaves it for the home page.
        w.useButton35(1);
        QVERIFY(!w.advert.standbyActive);
        QCOMPARE(w.pages.currentPage, 3);
        QCOMPARE(p.shownPages(), QStringList{"page_3"});
        w.advert.standbyImages->clear();
        w.advert.scheduleFlagA = w.advert.scheduleFlagB = false;
    }
};

VM_TEST_MAIN(TestHomePageWindow)
#include "tst_homepagewindow.moc"
