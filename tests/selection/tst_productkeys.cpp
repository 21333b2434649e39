// The family product pages on the real window: keys lit, faded or hidden by availability,
// prices, the sugar bar and the pre-selection keys, presses through the dispatcher; and a
// product press putting request 37 on the wire of the simulated board.
#include "boardsim.h"
#include "familyproductpages.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "homepanel.h"
#include "modelharness.h"
#include "picturecache.h"
#include "testenvironment.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

using Panel = HomePanel;

bool samePicture(const QLabel *label, const QPixmap &expected)
{
    return label->pixmap(Qt::ReturnByValue).toImage() == expected.toImage();
}

} // namespace

class TestProductKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<Panel> m_panel;
    bool m_started = false;
    Panel &panel()
    {
        if (!m_panel) {
            m_panel = std::make_unique<Panel>();
            m_panel->m.setAvailability(2, 3);   // faded
            m_panel->m.setAvailability(3, 1);   // hidden
            m_started = m_panel->startPriced();
        }
        MainWindow &w = *m_panel->w;
        w.config.machineOptions = 0;
        w.sale.mug1On = w.sale.mug2On = false;
        w.backHome();
        return *m_panel;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(WindowTestSandbox::setUp());
    }
    void cleanupTestCase()
    {
        m_panel.reset();
        WindowTestSandbox::tearDown();
    }

    // Page 4: lit keys with prices, drink 2 faded with its info key deaf, drink 3 hidden.
    void familyPageLooks()
    {
        Panel &p = panel();
        QVERIFY(m_started);
        MainWindow &w = *p.w;
        w.board.optionA1 = true;
        w.board.optionA0 = true;
        w.board.mug1 = true;
        w.board.mug2 = false;
        p.press(54);   // family 1
        QCOMPARE(w.pages.currentPage, 4);
        const FamilyProductPages::Page &page = *FamilyProductPages::page(4);
        ItemForm *k1 = w.pageItem(page.itemOfKey(1));
        ItemForm *k2 = w.pageItem(page.itemOfKey(2));
        ItemForm *k3 = w.pageItem(page.itemOfKey(3));
        QVERIFY(k1->itemText2->text().contains(QLatin1String("0.50")));
        QVERIFY(k2->itemText2->text().contains(QLatin1String("0.60")));
        QVERIFY(!k1->itemFrame->isHidden());
        QVERIFY(!k2->itemFrame->isHidden());
        QVERIFY(k3->itemFrame->isHidden());
        QVERIFY(w.pageItem(page.itemOfKey(9))->itemFrame->isHidden());   // info key of drink 3
        QVERIFY(!w.pageItem(page.itemOfKey(8))->isEnable());              // info key of drink 2
        QVERIFY(k2->isEnable());                                          // still pressable
        QCOMPARE(w.pages.productKeysShown, 5);
        // Sugar bar: family 1 takes sugar; a fresh entry with optionA0 starts at level 4.
        QVERIFY(w.sale.sugarBarActive);
        QCOMPARE(w.sale.sugarLevel, 4);
        ItemForm *bar = w.pageItem(page.sugarBarItem());
        QVERIFY(!bar->itemFrame->isHidden());
        QVERIFY(samePicture(bar->itemPic, w.pagePictures->scaled(w.picturePath(280), bar->itemFrame->size())));
        // The cup keys the board offers, with products shown.
        QVERIFY(!w.pageItem(page.itemOfKey(page.preselectionKey(1)))->itemFrame->isHidden());
        QVERIFY(w.pageItem(page.itemOfKey(page.preselectionKey(2)))->itemFrame->isHidden());
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("family-page-4.png"))));

        // Sugar keys: level 6, minus, plus at 8 does nothing.
        p.press(page.itemOfKey(page.sugarLevelKey(6)));
        QCOMPARE(w.sale.sugarLevel, 6);
        QVERIFY(!w.touch.touchLock);   // a sugar key releases the lock at once
        QVERIFY(samePicture(bar->itemPic, w.pagePictures->scaled(w.picturePath(282), bar->itemFrame->size())));
        p.press(page.itemOfKey(page.sugarMinusKey()));
        QCOMPARE(w.sale.sugarLevel, 5);
        p.press(page.itemOfKey(page.sugarLevelKey(8)));
        p.press(page.itemOfKey(page.sugarPlusKey()));
        QCOMPARE(w.sale.sugarLevel, 8);
        // A redraw keeping the choices keeps the level.
        w.drawPage(4, true);
        QCOMPARE(w.sale.sugarLevel, 8);
        w.drawPage(4, false);
        QCOMPARE(w.sale.sugarLevel, 4);

        // A finger dragged on the bar: a move sets the level and leaves the press lock alone;
        // a press changes nothing.
        auto send = [&](QEvent::Type type, const QPoint &at) {
            QMouseEvent e(type, at, p.page(4)->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(p.page(4), &e);
        };
        w.touch.touchLock = true;
        send(QEvent::MouseMove, QPoint(361, 280));
        QCOMPARE(w.sale.sugarLevel, 2);
        QVERIFY(w.touch.touchLock);
        send(QEvent::MouseButtonPress, QPoint(788, 280));
        QCOMPARE(w.sale.sugarLevel, 2);
        send(QEvent::MouseButtonRelease, QPoint(788, 280));
        QCOMPARE(w.sale.sugarLevel, 8);
        send(QEvent::MouseMove, QPoint(789, 280));
        QCOMPARE(w.sale.sugarLevel, 8);
        w.resetTocco();

        // Without the sugar bar option the page hides its ten sugar keys and the bar.
        w.board.optionA1 = false;
        w.drawPage(4);
        QVERIFY(bar->itemFrame->isHidden());
        QVERIFY(w.pageItem(page.itemOfKey(page.sugarLevelKey(3)))->itemFrame->isHidden());
        w.board.optionA0 = false;
        w.board.mug1 = false;
    }

    // Product presses: an available drink is queued as request 37, a refused one explains
    // itself when the options ask for it.
    void productPresses()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        p.press(56);   // family 3: page 6
        QCOMPARE(w.pages.currentPage, 6);
        w.link.commandPending = false;
        p.press(FamilyProductPages::page(6)->itemOfKey(3));
        QCOMPARE(w.sale.selectedButton, 15);
        QCOMPARE(w.sale.selectedDrink, 15);
        QCOMPARE(w.link.pendingCommand, 37);
        QVERIFY(w.link.commandPending);
        QCOMPARE(w.pages.currentPage, 6);

        w.backHome();
        p.press(54);   // page 4
        w.link.commandPending = false;
        const int faded = FamilyProductPages::page(4)->itemOfKey(2);
        p.press(faded);
        QVERIFY(!w.link.commandPending);
        QCOMPARE(w.sale.selectedButton, 2);
        QCOMPARE(w.pages.currentPage, 4);
        // With the options' refusal bit: popup 7 on page 68, also with a mug pre-selection on.
        w.config.machineOptions = 0x20;
        w.board.mug1Sel = true;
        w.sale.mug1On = true;
        w.popups.statusPopupKind = 0;
        p.press(faded);
        QCOMPARE(w.popups.statusPopupKind, 7);
        QVERIFY(!p.page(68)->isHidden());
        w.closePopupSt();
        w.board.mug1Sel = false;
    }

    // The nine-product page and the accessible family page.
    void otherLayouts()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.config.familyOn[1] = true;
        (*w.config.directSelections)[39] = 21;   // slot 40: drink 21 on key 7 of page 51
        p.press(55);   // family 2
        QCOMPARE(w.pages.currentPage, 51);
        const FamilyProductPages::Page &nine = *FamilyProductPages::page(51);
        QVERIFY(!w.pageItem(nine.itemOfKey(7))->itemFrame->isHidden());
        QVERIFY(w.pageItem(nine.itemOfKey(7))->itemText2->text().contains(QLatin1String("0.60")));   // TÈ VERDE
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("family-page-51-nine.png"))));
        w.link.commandPending = false;
        p.press(nine.itemOfKey(7));
        QCOMPARE(w.sale.selectedDrink, 21);
        QCOMPARE(w.sale.selectedButton, 40);
        w.config.familyOn[1] = false;

        w.pages.accessibleMode = true;
        w.backHome();
        p.press(413);   // family 2 on page 18
        QCOMPARE(w.pages.currentPage, 20);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("family-page-20-accessible.png"))));
        w.pages.accessibleMode = false;
    }

    // The whole way on the wire: family key, product key, request 37 for drink 15.
    void request37OnTheWire()
    {
        SimMachine machine;
        BoardSim board;
        machine.install(board.machine());
        QVERIFY(board.start());
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        MainWindow w;
        w.timerCheckSerialPort->stop();
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone && w.pages.currentPage == 3, 20000);
        w.resetTocco();
        QTest::mouseClick(w.pageItem(56)->itemButton, Qt::LeftButton);
        QCOMPARE(w.pages.currentPage, 6);
        w.resetTocco();
        QTest::mouseClick(w.pageItem(FamilyProductPages::page(6)->itemOfKey(3))->itemButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(machine.requestLog().contains(QStringLiteral("0A110E")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.link.commandPending, 5000);
        TestEnvironment::current().ports().setPorts({});
    }
};

VM_TEST_MAIN(TestProductKeys)
#include "tst_productkeys.moc"
