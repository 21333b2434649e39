// The direct-selection machine on the real window: page 59 as the home page (with the key to
// the family menus, or with the family row and the snack keypad), its accessible form 60
// scrolled by rows of four, the scrolling page 72, the language page changing every text, the
// info pages, and the spiral and menu pages queuing their requests. Presses go through the
// dispatcher; requests go to the simulated machine (and once through the pseudo-terminal).
#include "boardsim.h"
#include "directconfig.h"
#include "directselectionpages.h"
#include "familyproductpages.h"
#include "homepanel.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "scrollinglistpage.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>

namespace {

using D = DirectSelectionPages;

class Panel : public HomePanel
{
public:
    // With the status answers that bring prices and availability.
    bool start()
    {
        return startPriced();
    }
    // Answers requests until `done` holds, at most `limit` answers.
    template <typename F>
    bool until(F done, int limit = 12)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            if (!step()) {
                w->sendStatusPoll();
                step();
            }
        }
        return done();
    }
    bool shown(int id) const { return !w->pageItem(id)->itemFrame->isHidden(); }
    // The plain text of an item's first label.
    QString text1(int id) const
    {
        QTextDocument doc;
        doc.setHtml(w->pageItem(id)->itemText1->text());
        return doc.toPlainText();
    }
    // The plain text of an item's second label (a drink key's price).
    QString text2(int id) const
    {
        QTextDocument doc;
        doc.setHtml(w->pageItem(id)->itemText2->text());
        return doc.toPlainText();
    }
    void shot(const QString &name) const
    {
        QVERIFY(w->grab().save(TestEnvironment::artifactPath(name)));
    }
    // A press that arrives while the handler of another press still runs: posted now,
    // delivered by the first event processing that follows.
    void postPress(int id)
    {
        QPushButton *b = w->pageItem(id)->itemButton;
        const QPoint at = b->rect().center();
        QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, at, b->mapToGlobal(at),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
};

// Message n of the current language.
QString message(const MainWindow &w, int n)
{
    return n >= 0 && n < w.config.messages->size() ? w.config.messages->at(n) : QString();
}

int itemWithAction(MainWindow &w, int first, int last, int action)
{
    for (int id = first; id <= last; ++id)
        if (ItemForm *item = w.pageItem(id); item && item->getNpul() == action)
            return id;
    return 0;
}

} // namespace

class TestDirectWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Panel> m_panel;
    bool m_started = false;

    Panel &panel()
    {
        if (!m_panel) {
            DirectConfig::Options o;
            DirectConfig::install(o);
            m_panel = std::make_unique<Panel>();
            m_panel->m.setAvailability(2, 3);   // faded
            m_panel->m.setAvailability(5, 1);   // absent
            m_started = m_panel->start();
        }
        MainWindow &w = *m_panel->w;
        // A request a test left unanswered gets its answer before the next test.
        if (m_panel->sent.size() != m_panel->answered)
            m_panel->step();
        w.config.machineOptions = 0;
        w.config.confFlagSel = false;
        w.sale.mug1On = w.sale.mug2On = false;
        w.link.commandPending = false;
        w.pages.accessibleMode = false;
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

    // Page 59 is the home page: lit, faded, hidden, "OFF" and "HOME" slots; the key to the
    // family menus, or the family row and the snack keypad.
    void page59_data()
    {
        QTest::addColumn<bool>("confFlagSel");
        QTest::newRow("menus key") << false;
        QTest::newRow("family row and keypad") << true;
    }
    void page59()
    {
        QFETCH(bool, confFlagSel);
        Panel &p = panel();
        QVERIFY(m_started);
        MainWindow &w = *p.w;
        QVERIFY(w.sale.directSelMode);
        w.config.confFlagSel = confFlagSel;
        w.board.optionB1 = true;
        w.board.optionB2 = true;
        w.backHome();
        QCOMPARE(w.pages.currentPage, 59);
        QCOMPARE(p.topPage(), QStringLiteral("page_59"));

        QVERIFY(p.shown(D::FirstKey59));                       // drink 1
        QVERIFY(w.pageItem(D::FirstKey59)->itemText2->text().contains(QLatin1String("0.50")));
        QVERIFY(p.shown(D::FirstKey59 + 1));                   // drink 2, faded, pressable
        QVERIFY(w.pageItem(D::FirstKey59 + 1)->isEnable());
        QVERIFY(!w.pageItem(D::FirstInfo59 + 1)->isEnable());
        QVERIFY(!p.shown(D::FirstKey59 + 4));                  // drink 5 absent
        QVERIFY(!p.shown(D::FirstInfo59 + 4));
        QVERIFY(!p.shown(D::FirstKey59 + 12));                 // "OFF"
        QVERIFY(p.shown(D::FirstKey59 + 13));                  // "HOME": invisible, pressable
        QVERIFY(w.pageItem(D::FirstKey59 + 13)->isEnable());
        QVERIFY(!p.shown(D::FirstInfo59 + 13));
        QCOMPARE(w.pages.productKeysShown, 12);
        QVERIFY(p.shown(D::LanguageKey59));

        QCOMPARE(p.shown(D::MenusKey59), !confFlagSel);
        const D::Row row = D::familyRow(w.getNumberFam());
        for (int id = D::FirstFamilyKey59; id <= D::LastFamilyKey59; ++id)
            QCOMPARE(p.shown(id), confFlagSel && id >= row.first && id < row.first + row.count);
        for (int id = D::FirstKeypad59; id <= D::KeypadBackground59; ++id)
            QCOMPARE(p.shown(id), confFlagSel);
        p.shot(confFlagSel ? QStringLiteral("direct-59-families.png") : QStringLiteral("direct-59-menus.png"));
    }

    // Drink keys queue request 37; a faded one explains itself; the "HOME" key leaves for the
    // family home page.
    void page59Presses()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        p.press(D::FirstKey59 + 2);
        QCOMPARE(w.sale.selectedButton, 87);
        QCOMPARE(w.sale.selectedDrink, 3);
        QCOMPARE(w.link.pendingCommand, 37);
        QVERIFY(w.link.commandPending);
        QVERIFY(p.until([&] { return p.lastSent() == QStringLiteral("0A1102"); }));
        p.step();   // the board's answer to it opens the drink's options
        w.backHome();

        w.config.machineOptions = 0x20;
        w.popups.statusPopupKind = 0;
        p.press(D::FirstKey59 + 1);
        QVERIFY(!w.link.commandPending);
        QCOMPARE(w.popups.statusPopupKind, 7);
        QVERIFY(!p.page(68)->isHidden());
        w.closePopupSt();
        // "No cups" also with the customer's own cup pre-selected, as on every page.
        w.board.mug1Sel = true;
        w.sale.mug1On = true;
        w.popups.statusPopupKind = 0;
        p.press(D::FirstKey59 + 1);
        QCOMPARE(w.popups.statusPopupKind, 7);
        QVERIFY(!p.page(68)->isHidden());
        w.closePopupSt();
        w.board.mug1Sel = false;
        w.sale.mug1On = false;

        p.press(D::FirstKey59 + 13);
        QVERIFY(!w.config.directSelection);
        QCOMPARE(w.pages.currentPage, w.pages.homePage);
        QVERIFY(w.pages.currentPage != 59);
        QVERIFY(p.page(59)->isHidden());
        w.backHome();
        QCOMPARE(w.pages.currentPage, 59);
    }

    // Two quick presses on the accessible key switch once; the guard holds a press that comes
    // while a switch runs.
    void layoutSwitchOnce()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.sale.listOffsetX = 3;
        p.press(D::AccessibleKey59);
        p.press(D::AccessibleKey59, false);   // within the press lock
        QCOMPARE(w.pages.currentPage, 60);
        QVERIFY(w.pages.accessibleMode);
        QCOMPARE(w.sale.listOffsetX, 0);
        QVERIFY(p.page(59)->isHidden());
        QVERIFY(!p.page(60)->isHidden());

        w.sale.pageScrolled = true;   // a switch under way
        p.press(D::BackKey60);
        QCOMPARE(w.pages.currentPage, 60);
        w.sale.pageScrolled = false;
        p.press(D::BackKey60);
        QCOMPARE(w.pages.currentPage, 59);
        QVERIFY(!w.pages.accessibleMode);
        QVERIFY(p.page(60)->isHidden());
    }

    // A family key of page 59 lets events run before its page shows: a press that arrives
    // meanwhile is not taken.
    void familyKeyHoldsSecondPress()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.config.confFlagSel = true;
        w.backHome();
        const D::Row row = D::familyRow(w.getNumberFam());
        const int family3 = itemWithAction(w, row.first, row.first + row.count - 1, 48);
        QVERIFY(family3);
        w.resetTocco();
        p.postPress(D::FirstKey59);   // drink 1, pressed while the family page opens
        p.press(family3);
        QCOMPARE(w.pages.currentPage, 6);
        QVERIFY(!p.page(6)->isHidden());
        QVERIFY(p.page(59)->isHidden());
        QCoreApplication::processEvents();
        QVERIFY(!w.link.commandPending);
        QVERIFY(w.sale.selectedButton != 85);
    }

    // The snack keypad of page 59 with unit A only: 4 then 2 give the code A42, which goes to
    // the board as request 22; the letter B is ignored.
    void keypad59()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.config.confFlagSel = true;
        w.board.optionB1 = true;
        w.board.optionB2 = false;
        w.backHome();
        QVERIFY(p.shown(D::FirstKeypad59));
        p.press(D::FirstKeypad59 + 6);   // "B"
        QCOMPARE(w.sale.snackStep, 0);
        p.press(D::FirstKeypad59 + 4);   // 4
        p.press(D::FirstKeypad59 + 2);   // 2
        QCOMPARE(w.sale.snackCode, QStringLiteral("A42"));
        QCOMPARE(w.sale.snackStep, 3);
        QCOMPARE(w.link.pendingCommand, 22);
        QVERIFY(w.link.commandPending);
        QVERIFY(p.until([&] { return !w.link.commandPending; }));
        bool sent = false;
        for (const QString &r : p.sent)
            sent = sent || r.contains(QLatin1String("02413432"));   // "A42" as character codes
        QVERIFY2(sent, qPrintable(p.sent.mid(p.sent.size() - 4).join(' ')));
        w.board.optionB1 = false;
    }

    // Page 60: rows of four from the direct drinks the machine has, scrolled both ways.
    void page60Scrolling()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QCOMPARE(w.board.directDisabled->size(), 11);   // slots 0-11 but drink 5's (absent)
        p.press(D::AccessibleKey59);
        QCOMPARE(w.pages.currentPage, 60);
        const QList<int> &listed = *w.board.directDisabled;
        auto nameOfSlot = [&](int s) { return message(w, 924 + s); };
        QCOMPARE(p.text1(D::FirstKey60), nameOfSlot(listed.at(0)));
        QVERIFY(p.shown(D::ArrowLeft60) && p.shown(D::ArrowRight60));
        p.shot(QStringLiteral("direct-60.png"));

        p.press(D::ArrowRight60);   // one row of four on
        QCOMPARE(w.sale.listOffsetX, 1);
        QCOMPARE(p.text1(D::FirstKey60), nameOfSlot(listed.at(4)));
        p.press(D::ArrowLeft60);
        p.press(D::ArrowLeft60);    // one row back from the start: (-4 mod n)
        QCOMPARE(w.sale.listOffsetX, -1);
        const int first = (listed.size() - 4 % listed.size()) % listed.size();
        QCOMPARE(p.text1(D::FirstKey60), nameOfSlot(listed.at(first)));
        QCOMPARE(p.text1(D::FirstKey60 + 3), nameOfSlot(listed.at((first + 3) % listed.size())));
        p.shot(QStringLiteral("direct-60-scrolled.png"));

        p.press(D::FirstKey60 + 1);
        QCOMPARE(w.sale.selectedButton, 85 + listed.at((first + 1) % listed.size()));
        QCOMPARE(w.sale.selectedDrink, listed.at((first + 1) % listed.size()) + 1);
        QVERIFY(w.link.commandPending);
        w.link.commandPending = false;

        // The info key beside it: page 27 over page 60.
        p.press(D::FirstInfo60);
        QCOMPARE(w.pages.currentPage, 27);
        QCOMPARE(w.sale.selectedButton, 85 + listed.at(first));
        QVERIFY(!p.page(27)->isHidden());
        QVERIFY(!p.page(60)->isHidden());
        QVERIFY(w.pageItem(648)->itemText1->text().contains(message(w, 924 + listed.at(first)).toHtmlEscaped())
                || p.text1(648).contains(message(w, 924 + listed.at(first))));
        p.shot(QStringLiteral("direct-27.png"));
        p.press(649);   // close
        QVERIFY(p.page(27)->isHidden());
        QCOMPARE(w.pages.currentPage, 60);
    }

    // Page 72 in family mode: the family's drinks the machine has, four at a time.
    void page72Family()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.sale.listMode = 1;   // drinks 1-6: 5 absent, 2 faded
        w.sale.subFamilyIndex = 0;
        w.sale.listOffsetY = 0;
        w.pages.accessibleMode = true;
        w.drawPage(72);
        p.page(72)->show();
        p.page(72)->raise();
        using S = ScrollingListPage;
        QCOMPARE(*w.pages.listPage59, (QList<int>{1, 2, 3, 4, 6}));
        QCOMPARE(*w.pages.listPage60, (QList<int>{1, 2, 3, 4, 6}));
        QCOMPARE(p.text1(S::FirstKey), message(w, 13));
        QVERIFY(p.shown(S::ArrowUp) && p.shown(S::ArrowDown));
        QVERIFY(!w.pageItem(S::FirstInfo + 1)->isEnable());   // drink 2 faded
        p.shot(QStringLiteral("direct-72.png"));

        p.press(S::ArrowDown);
        QCOMPARE(w.sale.listOffsetY, 1);
        // 4 mod 5: drink 6 first, then wrapping to 1, 2, 3.
        QCOMPARE(p.text1(S::FirstKey), message(w, 18));
        QCOMPARE(p.text1(S::FirstKey + 1), message(w, 13));
        p.press(S::FirstKey);
        QCOMPARE(w.sale.selectedButton, 6);
        QCOMPARE(w.sale.selectedDrink, 6);
        QCOMPARE(w.link.pendingCommand, 37);
        w.link.commandPending = false;
        p.press(S::ArrowUp);
        p.press(S::ArrowUp);
        QCOMPARE(w.sale.listOffsetY, -1);   // -4 mod 5 = 1: drink 2 first
        QCOMPARE(p.text1(S::FirstKey), message(w, 14));
        w.pages.accessibleMode = false;
    }

    // The language page over page 59: the current language first on the direct row; another
    // flag asks the board, and its answers bring every text of the page in the new language.
    void languagePage()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QCOMPARE(w.board.currentLanguage, 0);
        const QString italian = p.text1(D::FirstKey59);
        p.press(D::LanguageKey59);
        QCOMPARE(w.pages.currentPage, 12);
        QVERIFY(!p.page(12)->isHidden());
        QVERIFY(!p.page(59)->isHidden());
        QCOMPARE(w.pageItem(313)->itemFrame->geometry(), w.pages.directLanguageRects[0]);
        QCOMPARE(w.pageItem(314)->itemFrame->geometry(), w.pages.directLanguageRects[1]);
        p.shot(QStringLiteral("direct-12.png"));

        p.press(314);   // English
        QVERIFY(w.sale.languagePending);
        QCOMPARE(w.sale.requestedLanguage, 1);
        QCOMPARE(w.link.pendingCommand, 23);
        p.press(315, true);   // a second flag while the change is pending
        QCOMPARE(w.sale.requestedLanguage, 1);
        const bool changed = p.until([&] { return w.board.currentLanguage == 1 && !w.sale.languagePending; });
        QVERIFY2(changed, qPrintable(p.sent.mid(p.sent.size() - 8).join(' ') + " lang " + QString::number(p.m.language)));
        QVERIFY(p.sent.contains(QStringLiteral("0B0301")));
        QCOMPARE(w.board.currentLanguage, 1);
        QVERIFY(p.page(12)->isHidden());
        QCOMPARE(w.pages.currentPage, 59);
        QVERIFY(p.text1(D::FirstKey59) != italian);
        for (int id = 1331; id <= D::LanguageKey59; ++id) {
            ItemForm *item = w.pageItem(id);
            if (item && item->getText1() > 0 && !item->itemFrame->isHidden() && !item->itemText1->isHidden())
                QCOMPARE(p.text1(id), message(w, item->getText1()));
        }
        // The slogan of the keypad bar too, which shows where the board has no keypad.
        QCOMPARE(p.text1(D::KeypadBackground59), message(w, w.pageItem(D::KeypadBackground59)->getText1()));
        p.shot(QStringLiteral("direct-59-english.png"));

        // Back to the first language: the current one is redrawn without a request.
        p.press(D::LanguageKey59);
        QCOMPARE(w.pageItem(314)->itemFrame->geometry(), w.pages.directLanguageRects[0]);
        p.press(313);
        QVERIFY(p.until([&] { return w.board.currentLanguage == 0 && !w.sale.languagePending; }));
        QCOMPARE(w.board.currentLanguage, 0);
        p.press(D::LanguageKey59);
        w.link.commandPending = false;
        p.press(313);   // the current language
        QVERIFY(!w.link.commandPending);
        QVERIFY(!w.sale.languagePending);
        QVERIFY(p.page(12)->isHidden());
        QCOMPARE(w.pages.currentPage, 59);
    }

    // The info key of a direct key: name and description of key 85 + slot over page 59.
    void infoPage13()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        p.press(D::FirstInfo59);
        QCOMPARE(w.pages.currentPage, 13);
        QCOMPARE(w.sale.selectedButton, 85);
        QVERIFY(!p.page(13)->isHidden());
        const QString text = p.text1(321);
        QVERIFY2(text.contains(message(w, 924)) && text.contains(message(w, 994)), qPrintable(text));
        p.shot(QStringLiteral("direct-13.png"));
        p.press(322);
        QVERIFY(p.page(13)->isHidden());
        QCOMPARE(w.pages.currentPage, 59);
        QVERIFY(!p.page(59)->isHidden());
    }

    // The spiral page: slot looks by the board's lists, a spiral key queuing its code; the
    // menu page: a menu key queuing the selection request.
    void spiralAndMenu()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        p.m.setCredit(5.0); // the board charges the spiral its price
        *w.board.cmd2ListB = {1, 3, 0, 1, 7, 1};
        *w.board.cmd8ListB = {1, 2, 105, 4, 5, 6};
        *w.board.bitListA = {1, 1, 1, 1, 1, 1};
        *w.board.bitListB = {0, 0, 0, 0, 0, 0};
        *w.board.bitListC = {1, 1, 1, 1, 1};
        *w.board.bitListD = {0, 0, 0, 0, 1};   // selection 105 blocked
        *w.board.cmd6ValuesB = {100, 120, 140, 160, 180, 200};
        w.board.optionB1 = true;
        w.board.optionB2 = true;
        w.drawPage(9);
        p.page(9)->show();
        p.page(9)->raise();
        QVERIFY(!p.shown(237) && p.shown(238) && p.shown(239) && !p.shown(240) && p.shown(241) && !p.shown(242));
        QVERIFY(w.pageItem(238)->isEnable());
        QVERIFY(!w.pageItem(239)->isEnable());   // unit B's flags hold selection 105 back
        QVERIFY(w.pageItem(238)->itemText2->text().contains(QLatin1String("1.20")));
        p.shot(QStringLiteral("direct-9.png"));
        p.press(238);   // spiral 2
        QCOMPARE(w.sale.snackCode, QStringLiteral("CA0000"));
        QCOMPARE(w.sale.codeEntry, 2);
        QVERIFY(w.sale.snackCodeReady);
        QCOMPARE(w.link.pendingCommand, 22);
        QVERIFY(p.until([&] { return !w.link.commandPending; }));
        bool sent = false;
        for (const QString &r : p.sent)
            sent = sent || r.contains(QLatin1String("02CA0000"));
        QVERIFY(sent);
        // The board dispenses the spiral; the sale ends 1.5 s after its last dispensing flag, by
        // the product's timer, which goes home. The test ends it here instead: left running, the
        // timer fires in whatever the next steps run the event loop for (on a loaded machine,
        // the info page below), and takes the panel home from under them.
        QVERIFY(p.until([&] { return w.timerFinishSpg->isActive(); }, 40));
        QCOMPARE(w.timerFinishSpg->interval(), 1500);
        w.finishSpg();
        QVERIFY(!w.timerFinishSpg->isActive());
        QVERIFY(!w.sale.dispensing2);
        QCOMPARE(w.pages.currentPage, 59);

        w.backHome();
        *w.board.cmd2ListA = {0, 0, 3, 1, 0, 0};
        *w.board.cmd6ValuesA = {300, 320, 340, 360, 380, 400};
        w.drawPage(10);
        p.page(10)->show();
        p.page(10)->raise();
        QVERIFY(p.shown(268) && p.shown(269) && p.shown(270) && !p.shown(271));
        QVERIFY(!w.pageItem(276)->isEnable());   // info key of the faded menu 3
        p.shot(QStringLiteral("direct-10.png"));
        w.link.commandPending = false;
        p.press(269);   // menu 2
        QCOMPARE(w.sale.selectedDrink, 202);
        QCOMPARE(w.sale.selectedButton, 202);
        QVERIFY(w.sale.productPageFlag);
        QCOMPARE(w.link.pendingCommand, 21);
        QVERIFY(w.link.commandPending);
        w.link.commandPending = false;
        p.press(275);   // info of menu 2: name 50, description 100
        QCOMPARE(w.pages.currentPage, 13);
        QVERIFY(p.text1(321).contains(message(w, 50)));
        p.press(322);
        QCOMPARE(w.pages.currentPage, 10);
        w.backHome();
    }

    // The whole way on the pseudo-terminal: the direct home page, a drink key, request 37.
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
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone && w.pages.currentPage == 59, 20000);
        w.resetTocco();
        QTest::mouseClick(w.pageItem(D::FirstKey59 + 3)->itemButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(machine.requestLog().contains(QStringLiteral("0A1103")), 10000);
        TestEnvironment::current().ports().setPorts({});
    }

    // The home page built at the answer to 11, before the board's first status answer has told
    // the price decimals: it shows no price until that answer, which draws it again by itself
    // with them; an answer with other decimals draws it again with those.
    void pricesWithReportedDecimals_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("key");
        QTest::newRow("page 59") << false << int(D::FirstKey59);
        QTest::newRow("accessible page 60") << true << int(D::FirstKey60);
    }
    void pricesWithReportedDecimals()
    {
        QFETCH(bool, accessible);
        QFETCH(int, key);
        m_panel.reset();   // a panel of its own, started here
        DirectConfig::Options o;
        QVERIFY(DirectConfig::install(o));
        Panel p;
        MainWindow &w = *p.w;
        w.pages.accessibleMode = accessible;
        QVERIFY(p.HomePanel::start());   // no status answer yet
        QCOMPARE(w.pages.currentPage, accessible ? 60 : 59);
        // The first status poll went out with the end of start-up and waits for its answer.
        QCOMPARE(p.lastSent(), QStringLiteral("0A000000"));
        QCOMPARE(p.sent.mid(0, p.answered).filter(QRegularExpression("^0A00")), QStringList());
        QVERIFY(p.shown(key));                      // drink 1
        QCOMPARE(p.text2(key), QString());          // no price yet

        QVERIFY(p.step());
        QCOMPARE(p.text2(key), QStringLiteral("0.50"));
        p.shot(accessible ? QStringLiteral("direct-60-first-status.png") : QStringLiteral("direct-59-first-status.png"));

        p.m.decimals = 1;
        QVERIFY(p.until([&] { return w.board.priceDecimals == 1; }, 4));
        QCOMPARE(p.text2(key), QStringLiteral("5.0"));
    }
};

VM_TEST_MAIN(TestDirectWindow)
#include "tst_directwindow.moc"
