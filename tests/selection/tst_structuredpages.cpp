// The structured family pages 63-66 on the real main window with the fixture live theme: the
// sub-family keys, the product panel, the half-second switch of the accessible pages, and the
// keys' presses; screenshots of the four pages.
#include "homepanel.h"
#include "itemform.h"
#include "livethemefixture.h"
#include "locations.h"
#include "structuredfamilypages.h"
#include "sugarbar.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
using Pages = StructuredFamilyPages;

// Family 1 has two sub-families (page 63/65), family 2 three (page 64/66). Sub-family 1-2 of
// family 1 holds drinks 7 and 8, an "off" slot, drink 9 (absent), 10 and 11; sub-family 2-3
// holds drinks 24-26 only, all absent, so its key is shaded.
QString slotLine()
{
    QStringList s;
    const int family1[] = {1, 2, 3, 4, 5, 6, 7, 8, 255, 9, 10, 11, 255, 255, 255, 255, 255, 255};
    const int family2[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 255, 255, 255};
    for (int v : family1)
        s << (v == 255 ? QStringLiteral("off") : QString::number(v));
    for (int v : family2)
        s << (v == 255 ? QStringLiteral("off") : QString::number(v));
    for (int i = 36; i < 108; ++i)
        s << QStringLiteral("off");
    return s.join(QLatin1Char(';'));
}

// The live theme's Config.ini with the structured-family lines: families 1 and 2 structured,
// refusals explained on page 68 (machine option 0x20), the list page for the accessible
// pages as asked.
bool installTheme(bool listForAccessible)
{
    QString error;
    if (!LiveThemeFixture::install(&error))
        return false;
    const QString path = Locations::zelvo() + QStringLiteral("/QMZ/Config/Config.ini");
    QStringList lines = QString::fromLatin1(TestFiles::read(path)).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 24)
        return false;
    lines << lines.at(13)                                  // 24: family slots
          << QStringLiteral("False") << QStringLiteral("False") << QStringLiteral("False") << QStringLiteral("False")
          << QStringLiteral("True;True;False;False;False;False")   // 29: structured switches
          << QStringLiteral("2;3;0;0;0;0")                          // 30: kinds
          << slotLine()                                             // 31: the 108 slots
          << QStringLiteral("32")                                   // 32: machine options
          << (listForAccessible ? QStringLiteral("True") : QStringLiteral("False"));
    TestFiles::write(path, lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    return true;
}

QString shot(MainWindow &w, const QString &name)
{
    const QString path = TestEnvironment::artifactPath(name);
    return w.grab().save(path) ? path : QString();
}

bool frameShown(MainWindow &w, int id)
{
    ItemForm *item = w.pageItem(id);
    return item && !item->itemFrame->isHidden();
}
} // namespace

class TestStructuredPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<HomePanel> p;

    // A panel at home with pages built and the status answers that bring the price decimals;
    // the board offers the sugar bar and both cups.
    bool startPanel(bool listForAccessible = false)
    {
        if (!installTheme(listForAccessible))
            return false;
        p = std::make_unique<HomePanel>();
        p->m.optionsByte0 = 0x03;        // sugar bar on, starting at level 0
        p->m.setAvailability(8, 3);      // greyed: no cups
        p->m.setAvailability(9, 1);      // absent
        for (int d = 24; d <= 26; ++d)
            p->m.setAvailability(d, 1);
        return p->startPriced();
    }
    // Opens structured page `page` for family `family` as the home key does.
    void open(int page, int family)
    {
        MainWindow &w = *p->w;
        w.sale.familyIndex = family;
        w.sale.subFamilyIndex = 0;
        w.openPageFrom(page, w.pages.currentPage);
    }

private slots:
    void initTestCase() { QVERIFY(WindowTestSandbox::setUp()); }
    void cleanupTestCase() { WindowTestSandbox::tearDown(); }
    void init() { QVERIFY(WindowTestSandbox::freshRoot()); }
    void cleanup() { p.reset(); }

    // Page 63 from home: the sub-family keys, HOME, credit and display; no product yet. A
    // sub-family press draws its products with the other key shaded; moving to the other
    // sub-family keeps the sugar level, the first choice starts afresh.
    void page63()
    {
        QVERIFY(startPanel());
        MainWindow &w = *p->w;
        const Pages::Page *page = Pages::page(63);
        open(63, 1);
        QCOMPARE(w.pages.currentPage, 63);
        for (int s = 1; s <= 2; ++s) {
            ItemForm *key = w.pageItem(page->itemOfKey(s));
            QVERIFY(frameShown(w, key->getId()));
            QVERIFY(key->itemPic3->isHidden());
            QVERIFY(key->itemButton->isEnabled());
        }
        QVERIFY(frameShown(w, page->itemOfKey(page->homeKey())));
        QVERIFY(frameShown(w, page->creditItem()));
        for (int k = 0; k < 6; ++k) {
            QVERIFY(!frameShown(w, page->itemOfKey(page->productKey(k))));
            QVERIFY(!frameShown(w, page->itemOfKey(page->infoKey(k))));
        }
        QVERIFY(!frameShown(w, page->sugarBarItem()));
        // The keys carry the theme's sub-family pictures and tab styles, a shaded one its own.
        QVERIFY(w.picturePath(Pages::subFamilyPicture(1, 2)).endsWith(QStringLiteral("sottofamiglia 2.png")));
        QVERIFY(w.picturePath(3080).endsWith(QStringLiteral("ombra sottofamiglia.png")));
        QVERIFY(w.config.textStyles->value(Pages::subFamilyStyle(1, 1, 0)).startsWith(QStringLiteral("2855;Source Sans Pro")));
        QVERIFY(w.config.textStyles->value(Pages::subFamilyStyle(1, 1, 2)) != w.config.textStyles->value(Pages::subFamilyStyle(1, 1, 0)));
        QVERIFY(!shot(w, "structured-63-keys.png").isEmpty());

        w.sale.sugarLevel = 5;
        w.useButton63(2);
        QCOMPARE(w.sale.subFamilyIndex, 2);
        QCOMPARE(w.sale.sugarLevel, 0);   // the first choice resets
        QVERIFY(!w.pageItem(page->itemOfKey(1))->itemPic3->isHidden());
        QVERIFY(w.pageItem(page->itemOfKey(2))->itemPic3->isHidden());
        // Drinks 7, 8 (greyed), off, 9 (absent), 10, 11.
        const bool shown[] = {true, true, false, false, true, true};
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(frameShown(w, page->itemOfKey(page->productKey(k))), shown[k]);
            QCOMPARE(frameShown(w, page->itemOfKey(page->infoKey(k))), shown[k]);
        }
        QCOMPARE(w.pages.productKeysShown, 4);
        QVERIFY(!w.pageItem(page->itemOfKey(page->infoKey(1)))->isEnable());
        QVERIFY(w.pageItem(page->itemOfKey(page->infoKey(0)))->isEnable());
        ItemForm *first = w.pageItem(page->itemOfKey(page->productKey(0)));
        QCOMPARE(first->getPix1(), Pages::productPicture(1, 2, 0));
        QVERIFY(first->itemText2->text().contains(QLatin1String(">0.80<")));   // CAPPUCCINO
        QCOMPARE(w.sale.sugarBarActive, SugarBar::getEnZucS(w.sugarLists(), 1, 2));
        QCOMPARE(frameShown(w, page->sugarBarItem()), w.sale.sugarBarActive);
        QVERIFY(frameShown(w, page->itemOfKey(page->preselectionKey(1))));
        QVERIFY(!shot(w, "structured-63-panel.png").isEmpty());

        w.sale.sugarLevel = 5;
        w.useButton63(1);
        QCOMPARE(w.sale.subFamilyIndex, 1);
        QCOMPARE(w.sale.sugarLevel, 5);   // kept when moving between sub-families
        QVERIFY(w.pageItem(page->itemOfKey(1))->itemPic3->isHidden());
        QVERIFY(!w.pageItem(page->itemOfKey(2))->itemPic3->isHidden());
        QCOMPARE(w.pages.productKeysShown, 6);

        // Drawn again (back from a popup) with the choices kept: the same panel.
        w.drawPage(63, true);
        QCOMPARE(w.sale.sugarLevel, 5);
        QVERIFY(frameShown(w, page->itemOfKey(page->productKey(0))));
    }

    // Product keys: an available drink waits for request 37 with its slot as the button; a
    // greyed one is explained on page 68; HOME leaves the family.
    void page63Presses()
    {
        QVERIFY(startPanel());
        MainWindow &w = *p->w;
        open(63, 1);
        w.useButton63(2);
        w.link.commandPending = false;
        w.useButton63(3);   // drink 7 in slot 6
        QCOMPARE(w.sale.selectedDrink, 7);
        QCOMPARE(w.sale.selectedButton, 106);
        QCOMPARE(w.link.pendingCommand, 37);
        QVERIFY(w.link.commandPending);
        w.link.commandPending = false;
        w.sale.mug1On = false;
        w.useButton63(4);   // drink 8: no cups
        QCOMPARE(w.sale.selectedButton, 107);
        QVERIFY(!w.link.commandPending);
        QCOMPARE(w.popups.statusPopupKind, 7);
        QVERIFY(!w.pageContainer(68)->isHidden());
        w.pageContainer(68)->hide();
        // The same with the customer's own cup pre-selected (first and second cup key).
        for (int cup : {1, 2}) {
            w.board.mug1Sel = cup == 1;
            w.board.mug2Sel = cup == 2;
            w.sale.mug1On = cup == 1;
            w.sale.mug2On = cup == 2;
            w.popups.statusPopupKind = 0;
            w.useButton63(4);
            QCOMPARE(w.popups.statusPopupKind, 7);
            QVERIFY(!w.pageContainer(68)->isHidden());
            w.pageContainer(68)->hide();
        }
        w.board.mug1Sel = w.board.mug2Sel = false;
        w.sale.mug1On = w.sale.mug2On = false;
        w.useButton63(15);   // HOME
        QCOMPARE(w.sale.subFamilyIndex, 0);
        QCOMPARE(w.pages.currentPage, w.pages.homePage);
    }

    // Page 64: three keys, the third shaded and refusing presses when none of its drinks is
    // available; choosing another sub-family does not open it.
    void page64()
    {
        QVERIFY(startPanel());
        MainWindow &w = *p->w;
        const Pages::Page *page = Pages::page(64);
        open(64, 2);
        ItemForm *third = w.pageItem(page->itemOfKey(3));
        QVERIFY(!third->itemPic3->isHidden());
        QVERIFY(!third->itemButton->isEnabled());
        w.useButton64(1);
        QCOMPARE(w.pages.productKeysShown, 6);
        QVERIFY(!third->itemButton->isEnabled());
        QVERIFY(!shot(w, "structured-64-panel.png").isEmpty());
        w.useButton64(10);   // info key 1: page 13
        QCOMPARE(w.sale.selectedButton, 118);
        QVERIFY(!w.pageContainer(13)->isHidden());
    }

    // Page 65: the press highlights at once and the products follow 500 ms later, in place of
    // the sub-family keys.
    void page65()
    {
        QVERIFY(startPanel());
        MainWindow &w = *p->w;
        const Pages::Page *page = Pages::page(65);
        open(65, 1);
        QVERIFY(!shot(w, "structured-65-keys.png").isEmpty());
        w.useButton65(2);
        QCOMPARE(w.sale.subFamilyIndex, 2);
        QVERIFY(!w.pageItem(page->itemOfKey(1))->itemPic3->isHidden());
        QVERIFY(w.timerShowSottoF->isActive());
        QCOMPARE(w.timerShowSottoF->interval(), 500);
        QVERIFY(!frameShown(w, page->itemOfKey(page->productKey(0))));
        w.showSottoF();
        QVERIFY(!w.timerShowSottoF->isActive());
        QVERIFY(!frameShown(w, page->itemOfKey(1)));
        QVERIFY(!frameShown(w, page->itemOfKey(2)));
        QVERIFY(frameShown(w, page->itemOfKey(page->productKey(0))));
        QCOMPARE(w.pages.productKeysShown, 4);
        QVERIFY(!shot(w, "structured-65-panel.png").isEmpty());
        // Drawn again: only the panel, afresh.
        w.sale.sugarLevel = 3;
        w.drawPage(65, true);
        QCOMPARE(w.sale.sugarLevel, 0);
        QVERIFY(!frameShown(w, page->itemOfKey(1)));
        w.useButton65(9);   // info key 1: page 27
        QVERIFY(!w.pageContainer(27)->isHidden());
    }

    void page66()
    {
        QVERIFY(startPanel());
        MainWindow &w = *p->w;
        open(66, 2);
        QVERIFY(!shot(w, "structured-66-keys.png").isEmpty());
        w.useButton66(2);
        w.showSottoF();
        QVERIFY(frameShown(w, Pages::page(66)->itemOfKey(Pages::page(66)->productKey(0))));
        QVERIFY(!shot(w, "structured-66-panel.png").isEmpty());
        // The timer firing on another page does nothing.
        open(63, 1);
        w.sale.subFamilyIndex = 1;
        const int shown = w.pages.productKeysShown;
        w.showSottoF();
        QCOMPARE(w.pages.productKeysShown, shown);
    }

    // With the list page asked for, the accessible page gives way to page 72.
    void accessibleList()
    {
        QVERIFY(startPanel(true));
        MainWindow &w = *p->w;
        QVERIFY(w.config.confFlagAcc);
        open(66, 2);
        w.useButton66(1);
        w.sale.listOffsetY = 40;
        w.showSottoF();
        QCOMPARE(w.sale.listOffsetY, 0);
        QVERIFY(w.pageContainer(66)->isHidden());
        QVERIFY(!w.pageContainer(72)->isHidden());
    }
};

VM_TEST_MAIN(TestStructuredPages)
#include "tst_structuredpages.moc"
