// The customer's first touches on the real main window: synthetic mouse presses on the items'
// keys go through the press dispatcher to the home-page handlers, which open the family,
// language, accessible and pre-selection pages; and the home pages as the customer sees them.
#include "frontendglobals.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "homepanel.h"
#include "modelharness.h"
#include "picturecache.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

class Panel : public HomePanel
{
public:
    // Families by their drinks: the machine sells drinks 1-30 on families 1-5; `sixth` adds
    // drinks 31-36 as family 6; `absent` drinks the machine does not have.
    explicit Panel(bool sixth = false, const QList<int> &absent = {}, bool accessible = false)
    {
        for (int drink : absent)
            m.setAvailability(drink, 1);
        if (sixth)
            for (int i = 30; i < 36; ++i)
                (*w->config.directSelections)[i] = i + 1;
        w->config.accessibleDefault = accessible;
        w->pages.accessibleMode = accessible;
    }
};

// The alpha of the middle pixel of a label's picture (0 when it has none).
int alphaOf(const QLabel *label)
{
    const QPixmap pm = label->pixmap(Qt::ReturnByValue);
    if (pm.isNull())
        return 0;
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // The most opaque pixel: flat pictures may have transparent margins.
    int best = 0;
    for (int y = 0; y < img.height(); y += qMax(1, img.height() / 16))
        for (int x = 0; x < img.width(); x += qMax(1, img.width() / 16))
            best = qMax(best, qAlpha(img.pixel(x, y)));
    return best;
}

} // namespace

class TestHomeKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<Panel> m_five;   // five families, home page 3

    Panel &five()
    {
        if (!m_five) {
            m_five = std::make_unique<Panel>();
            m_five->start();
        }
        MainWindow &w = *m_five->w;
        // Every test starts on the home page with nothing pending.
        w.pages.accessibleMode = false;
        w.phone.phoneConnected = w.phone.remoteTouch = false;
        w.touch.usbKeyIn = false;
        w.popups.popupWaiting = false;
        w.sale.directSelMode = false;
        w.backHome();
        return *m_five;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(WindowTestSandbox::setUp());
    }
    void cleanupTestCase()
    {
        m_five.reset();
        WindowTestSandbox::tearDown();
    }

    // A family key opens the family's page by the configuration; the home page is hidden.
    void familyKeys_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("config");   // "two", "three", "nine", "list" or ""
        QTest::addColumn<int>("opens");
        QTest::newRow("family 1") << false << 54 << "" << 4;
        QTest::newRow("family 3") << false << 56 << "" << 6;
        QTest::newRow("family 5") << false << 58 << "" << 8;
        QTest::newRow("family 1 of two sub-families") << false << 54 << "two" << 63;
        QTest::newRow("family 1 of three sub-families") << false << 54 << "three" << 64;
        QTest::newRow("family 1 on nine keys") << false << 54 << "nine" << 50;
        QTest::newRow("accessible family 2") << true << 413 << "" << 20;
        QTest::newRow("accessible, list page") << true << 413 << "list" << 72;
        QTest::newRow("accessible, two sub-families win") << true << 412 << "two" << 65;
    }
    void familyKeys()
    {
        QFETCH(bool, accessible);
        QFETCH(int, item);
        QFETCH(QString, config);
        QFETCH(int, opens);
        Panel &p = five();
        MainWindow &w = *p.w;
        if (accessible) {
            w.pages.accessibleMode = true;
            w.backHome();
        }
        const int home = w.pages.currentPage;
        QCOMPARE(home, accessible ? 18 : 3);
        const QList<int> enables = *w.config.familyEnables;
        (*w.config.familyEnables)[0] = config == "two" ? 2 : config == "three" ? 3 : 0;
        w.config.familyOn[0] = config == "nine";
        w.config.confFlagAcc = config == "list";
        w.sale.listOffsetY = 7;

        p.press(item);
        QCOMPARE(w.pages.currentPage, opens);
        QCOMPARE(p.shownPages(), QStringList{QStringLiteral("page_%1").arg(opens)});
        QCOMPARE(w.sale.familyIndex, opens >= 63 && opens <= 66 ? 1 : 0);
        if (accessible)
            QCOMPARE(w.sale.listMode, item - 411);
        QCOMPARE(w.sale.listOffsetY, opens == 72 ? 0 : 7);
        // The lock of the press, read after the handler.
        QVERIFY(w.touch.touchLock);
        QCOMPARE(w.timerResetTocco->interval(), 500);

        *w.config.familyEnables = enables;
        w.config.familyOn[0] = false;
        w.config.confFlagAcc = false;
    }

    // The refusal flags drop a press without locking; the phone guard shows its picture only.
    void refusals_data()
    {
        QTest::addColumn<QString>("flag");
        for (const char *flag : {"touchError", "payConnError", "isSetMan", "languagePending", "dispenseEndFlag",
                                 "phone"})
            QTest::newRow(flag) << QString::fromLatin1(flag);
    }
    void refusals()
    {
        QFETCH(QString, flag);
        Panel &p = five();
        MainWindow &w = *p.w;
        w.resetTocco();
        w.timerTimerHome->stop();
        bool *set = flag == "touchError" ? &w.touch.touchError
            : flag == "payConnError"     ? &w.pay.payConnError
            : flag == "isSetMan"         ? &isSetMan
            : flag == "languagePending"  ? &w.sale.languagePending
            : flag == "dispenseEndFlag"  ? &w.sale.dispenseEndFlag
                                         : &w.phone.phoneConnected;
        *set = true;
        if (lBtPopup)
            lBtPopup->hide();
        p.press(54, false);
        *set = false;
        QCOMPARE(w.pages.currentPage, 3);
        QVERIFY(!w.touch.touchLock);
        QVERIFY(!w.timerResetTocco->isActive());
        QVERIFY(!w.timerTimerHome->isActive());
        if (flag == "phone") {
            QVERIFY(lBtPopup && !lBtPopup->isHidden());
            QVERIFY(w.timerEndPopBt->isActive());
            QCOMPARE(w.timerEndPopBt->interval(), 2000);
        }
    }

    // A press from the phone is dispatched, then the pointer shows again and the flag clears.
    void phonePress()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        w.phone.phoneConnected = true;
        w.phone.remoteTouch = true;
        lMouse->hide();
        p.press(54);
        QCOMPARE(w.pages.currentPage, 4);
        QVERIFY(!w.phone.remoteTouch);
        QVERIFY(!lMouse->isHidden());
        w.phone.phoneConnected = false;
    }

    // A second press inside the lock is ignored; once the lock ends a press is taken.
    void lockAndIntervals()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        p.press(57);          // family 4: page 7, lock running
        QCOMPARE(w.pages.currentPage, 7);
        w.backHome();
        w.touch.touchLock = true;   // as a press 300 ms after the first finds it
        p.press(54, false);
        QCOMPARE(w.pages.currentPage, 3);
        p.press(54);
        QCOMPARE(w.pages.currentPage, 4);

        // Accessible home page 18: 800 ms, after the handler (key N+1 does nothing).
        w.pages.accessibleMode = true;
        w.backHome();
        QCOMPARE(w.pages.currentPage, 18);
        p.press(417);
        QCOMPARE(w.pages.currentPage, 18);
        QCOMPARE(w.timerResetTocco->interval(), 800);
        // The switch to the normal layout ends on page 3: 500 ms.
        p.press(420);
        QCOMPARE(w.pages.currentPage, 3);
        QVERIFY(!w.pages.accessibleMode);
        QCOMPARE(p.shownPages(), QStringList{"page_3"});
        QCOMPARE(w.timerResetTocco->interval(), 500);
        // And back: page 18, accessible, 800 ms.
        p.press(62);
        QCOMPARE(w.pages.currentPage, 18);
        QVERIFY(w.pages.accessibleMode);
        QCOMPARE(p.shownPages(), QStringList{"page_18"});
        QCOMPARE(w.timerResetTocco->interval(), 800);
        // On a direct-selection machine the switch returns home.
        w.sale.directSelMode = true;
        w.drawPage(18);
        p.press(420);
        QCOMPARE(w.pages.currentPage, 60);
        w.sale.directSelMode = false;
    }

    // Presses that find a hidden container, a disabled key, a USB key or a waiting popup.
    void dispatchGates()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        // An item of page 4 while page 4 is hidden: the current page is drawn again.
        w.timerCheckDisponibile->stop();
        p.press(PageFrame::homeItems(3)->firstFamilyKey);   // to page 4 ...
        w.backHome();                                          // ... and home: page 4 hidden
        const int familyPageItem = 82;   // an item of page 4
        QVERIFY(w.pageItem(familyPageItem)->itemFrame->parentWidget()->isHidden());
        p.press(familyPageItem);
        QCOMPARE(w.pages.currentPage, 3);
        QCOMPARE(p.shownPages(), QStringList{"page_3"});

        // A USB key in: the press locks and restarts the inactivity timer, nothing else.
        w.parserSignal(11);
        QVERIFY(w.touch.usbKeyIn);
        w.timerTimerHome->stop();
        p.press(54);
        QCOMPARE(w.pages.currentPage, 3);
        QVERIFY(w.touch.touchLock);
        QVERIFY(w.timerTimerHome->isActive());
        w.parserSignal(12);
        QVERIFY(!w.touch.usbKeyIn);
        w.parserSignal(21);
        QVERIFY(w.touch.usbKeyIn);
        w.parserSignal(16);
        QVERIFY(!w.touch.usbKeyIn);

        // The dispensing-area popup waiting: any press answers it, the page stays.
        w.popups.popupWaiting = true;
        p.press(54);
        QCOMPARE(w.pages.currentPage, 3);
        w.popups.popupWaiting = false;
    }

    // The return home with a USB key in: the maintenance lines, and state popup 13 when the
    // options ask for it.
    void usbKeyHome()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        const int options = w.config.machineOptions;
        w.touch.usbKeyIn = true;
        w.config.machineOptions = 0x0200;
        w.backHome();
        QCOMPARE(w.pageItem(PageFrame::homeItems(3)->displayBox())->itemText1->text().contains("MAINTENANCE WORK...."),
                 true);
        QCOMPARE(w.popups.statusPopupKind, 13);
        QVERIFY(!p.page(67)->isHidden());
        w.touch.usbKeyIn = false;
        w.config.machineOptions = options;
        w.closePopupSt();
    }

    // A family with nothing to sell now: its key faded to 0.2 and deaf; lit again later.
    void familyLooks()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        for (int drink = 7; drink <= 12; ++drink)
            (*w.board.drinkAvail)[drink - 1] = 3;
        w.backHome();
        ItemForm *key = w.pageItem(55);   // family 2 on page 3
        QCOMPARE(w.pages.familyCount[1], 0);
        QVERIFY(!key->isEnable());
        const int faded = alphaOf(key->itemPic2);
        QVERIFY2(faded >= 45 && faded <= 56, QByteArray::number(faded));
        QVERIFY(alphaOf(w.pageItem(54)->itemPic2) > 250);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("home-3-family2-faded.png"))));
        p.press(55);
        QCOMPARE(w.pages.currentPage, 3);

        for (int drink = 7; drink <= 12; ++drink)
            (*w.board.drinkAvail)[drink - 1] = 0;
        w.backHome();
        QVERIFY(key->isEnable());
        QVERIFY(alphaOf(key->itemPic2) > 250);
    }

    // The language key: the code keypad hidden, page 12 over the home page.
    void languageKey()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        w.board.optionB1 = true;
        w.backHome();
        QVERIFY(!w.pageItem(64)->itemFrame->isHidden());
        p.press(63);
        QCOMPARE(w.pages.currentPage, 12);
        QCOMPARE(p.shownPages(), (QStringList{"page_12", "page_3"}));
        QCOMPARE(p.topPage(), QStringLiteral("page_12"));
        for (int id = 64; id <= 75; ++id)
            QVERIFY(w.pageItem(id)->itemFrame->isHidden());
        QCOMPARE(w.timerResetTocco->interval(), 500);
        w.pages.accessibleMode = true;
        w.timerResetTocco->start(1);
        p.press(63, false);   // locked: the page 12 press would need its own handler
        w.pages.accessibleMode = false;
        w.board.optionB1 = false;
    }

    // The cup pre-selections: pictures 294/295 and 296/297, and the sugar level with the options.
    void preselections()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        w.board.mug1 = w.board.mug1Sel = w.board.mug2 = w.board.mug2Sel = true;
        w.board.optionA2 = true;
        w.board.optionA3 = false;
        w.sale.mug1On = w.sale.mug2On = false;
        w.backHome();
        ItemForm *sugar = w.pageItem(1582);
        ItemForm *milk = w.pageItem(1583);
        QVERIFY(!sugar->itemFrame->isHidden());
        QCOMPARE(sugar->getPixB(), 294);
        w.sale.sugarLevel = 4;
        p.press(1582);
        QVERIFY(w.sale.mug1On);
        QCOMPARE(sugar->getPixB(), 295);
        QCOMPARE(w.sale.sugarLevel, 0);
        p.press(1583);
        QVERIFY(w.sale.mug2On);
        QCOMPARE(milk->getPixB(), 297);
        QCOMPARE(w.sale.sugarLevel, 0);   // MUG 2 without its option leaves the sugar
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("home-3-preselections-on.png"))));
        p.press(1582);
        QVERIFY(!w.sale.mug1On);
        QCOMPARE(sugar->getPixB(), 294);
        QCOMPARE(w.sale.sugarLevel, 4);
        // A refresh keeps the pictures of the choices.
        w.refreshPage();
        QCOMPARE(milk->getPixB(), 297);
        // Without the board's selection flag the key stays hidden.
        w.board.mug1Sel = false;
        w.backHome();
        QVERIFY(sugar->itemFrame->isHidden());
        w.board.mug1 = w.board.mug1Sel = w.board.mug2 = w.board.mug2Sel = false;
        w.sale.mug1On = w.sale.mug2On = false;
        w.board.optionA2 = false;
    }

    // The snack and menu keys by what the machine offers.
    void menuSnack()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        const QList<int> menus = *w.board.cmd2ListA;
        const QList<int> spirals = *w.board.cmd2ListB;
        const PageFrame::HomeItems &h = *PageFrame::homeItems(3);
        *w.board.cmd2ListA = {1, 1, 4};
        *w.board.cmd2ListB = {1, 1, 1, 1, 1, 1, 7};
        w.showMenuSnack();
        QVERIFY(w.pageItem(h.spiralKey())->itemFrame->isHidden());
        QCOMPARE(w.pageItem(h.menuKey())->itemFrame->geometry(), w.pages.itemRects[h.rectBase + 2]);
        *w.board.cmd2ListA = {1, 1};
        *w.board.cmd2ListB = {1, 3};
        w.showMenuSnack();
        QVERIFY(w.pageItem(h.menuKey())->itemFrame->isHidden());
        QCOMPARE(w.pageItem(h.spiralKey())->itemFrame->geometry(), w.pages.itemRects[h.rectBase + 2]);
        *w.board.cmd2ListA = {2};
        w.showMenuSnack();
        QCOMPARE(w.pageItem(h.spiralKey())->itemFrame->geometry(), w.pages.itemRects[h.rectBase + 1]);
        QCOMPARE(w.pageItem(h.menuKey())->itemFrame->geometry(), w.pages.itemRects[h.rectBase]);
        QVERIFY(!w.pageItem(h.menuKey())->itemFrame->isHidden());
        *w.board.cmd2ListA = menus;
        *w.board.cmd2ListB = spirals;
        w.showMenuSnack();
    }

    // A language change from the board re-texts the page and puts the flag on its key.
    void languageChange()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        ItemForm *key = w.pageItem(63);
        w.sale.languageShown = false;
        w.board.currentLanguage = 2;   // as the dialogue sets it from the board's answer
        w.refreshLingua(2);
        const QImage flag = w.pagePictures->scaled(w.picturePath(272), w.pageItem(8)->itemPic->size()).toImage();
        QCOMPARE(key->itemPic->pixmap(Qt::ReturnByValue).toImage(), flag);
        const QString german = w.pageItem(59)->itemText1->text();
        w.board.currentLanguage = 0;
        w.refreshLingua(0);
        QVERIFY(w.pageItem(59)->itemText1->text() != german);
        QVERIFY(!w.sale.languagePending);
    }

    // The frame's small routines.
    void frameRoutines()
    {
        Panel &p = five();
        MainWindow &w = *p.w;
        QVERIFY(!w.pageShow(QStringLiteral("page_44")));
        QVERIFY(!w.pageShow(QStringLiteral("page_30")));
        QVERIFY(w.pageShow(QStringLiteral("page_3")));
        QVERIFY(!w.pageShow(QStringLiteral("wdgTop")));
        p.page(45)->show();
        QVERIFY(w.pageShow(QStringLiteral("wdgTop")));
        p.page(45)->hide();

        // openPageMem with nothing remembered shows nothing.
        const QStringList before = p.shownPages();
        w.pages.lastMenuPage = 0;
        w.openPageMem();
        QCOMPARE(p.shownPages(), before);
        w.pages.lastMenuPage = 4;
        w.openPageMem();
        QVERIFY(!p.page(4)->isHidden());

        // setOpacityW without its second picture repaints only picture 1.
        ItemForm *item = w.pageItem(54);
        const qint64 second = item->itemPic3->pixmap(Qt::ReturnByValue).cacheKey();
        w.setOpacityW(54, 0.2, false);
        QCOMPARE(item->itemPic3->pixmap(Qt::ReturnByValue).cacheKey(), second);
        // setOpacityS paints the item invisible and hides its texts.
        w.setOpacityS(54, 0.0);
        QCOMPARE(alphaOf(item->itemPic2), 0);
        QVERIFY(item->itemText1->isHidden());
        w.backHome();
    }

    // The home pages as the customer sees them, saved for a look.
    void screenshots_data()
    {
        QTest::addColumn<bool>("sixth");
        QTest::addColumn<QList<int>>("absent");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("home");
        const QList<int> fam23 = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        const QList<int> fam3 = {13, 14, 15, 16, 17, 18};
        QTest::newRow("page 1") << false << fam23 << false << false << 1;
        QTest::newRow("page 2 with keypad") << false << fam3 << false << true << 2;
        QTest::newRow("page 3") << false << QList<int>() << false << false << 3;
        QTest::newRow("page 48 with keypad") << true << QList<int>() << false << true << 48;
        QTest::newRow("page 16") << false << fam23 << true << false << 16;
        QTest::newRow("page 17") << false << fam3 << true << true << 17;
        QTest::newRow("page 18") << false << QList<int>() << true << false << 18;
        QTest::newRow("page 49") << true << QList<int>() << true << true << 49;
    }
    void screenshots()
    {
        QFETCH(bool, sixth);
        QFETCH(QList<int>, absent);
        QFETCH(bool, accessible);
        QFETCH(bool, keypad);
        QFETCH(int, home);
        Panel p(sixth, absent, accessible);
        QVERIFY(p.start());
        MainWindow &w = *p.w;
        if (keypad) {
            w.board.optionB1 = true;
            w.config.productKeysOn = true;
            if (w.config.products->isEmpty())
                w.config.products->append(QStringLiteral("A01;Crackers"));
        }
        w.backHome();
        QCOMPARE(w.pages.currentPage, home);
        QCOMPARE(p.shownPages(), QStringList{QStringLiteral("page_%1").arg(home)});
        const PageFrame::HomeItems &h = *PageFrame::homeItems(home);
        QCOMPARE(w.pageItem(h.snackKey)->itemFrame->isHidden(), !keypad);
        QCOMPARE(w.pageItem(h.firstCodeKey)->itemFrame->isHidden(), !keypad && home == 48);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("home-page-%1.png").arg(home))));
    }
};

VM_TEST_MAIN(TestHomeKeys)
#include "tst_homekeys.moc"
