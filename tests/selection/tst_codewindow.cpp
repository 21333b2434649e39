// Selection codes, the product search and the snack confirmation pages on the real main window:
// synthetic presses on the home keypad, the on-screen keyboard's keys and list, the keys of
// pages 31, 41 and 42, and the selection-code timer called as a slot. Screenshots of the
// keypad with a half-typed code, the keyboard with a narrowed list and pages 41 and 42.
#include "homepanel.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "pageframe.h"
#include "testenvironment.h"

#include <QDir>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
const char kCodeKeys[] = "A12345B67890";   // the home keypad, from its first code key

// A product entry as the products table holds it: picture path, then the row (code at field
// 2, names and descriptions from field 10).
QString product(const QString &picture, const QString &code, const QString &name, const QString &description)
{
    return QStringList{picture, "1", code, "pic", "", "", "", "", "", "", name, description}.join(QLatin1Char(';'));
}

QString fixturePicture()
{
    const QString path = TestEnvironment::current().root() + QStringLiteral("/crisps.png");
    if (!QFileInfo::exists(path)) {
        QImage img(200, 260, QImage::Format_ARGB32);
        img.fill(QColor(230, 160, 40));
        QPainter p(&img);
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("CRISPS"));
        p.end();
        img.save(path);
    }
    return path;
}

QStringList fixtureProducts()
{
    const QString longText = QStringLiteral(
        "Potatoes, sunflower oil, sea salt. Cooked in small batches and packed in a protective "
        "atmosphere. May contain traces of gluten, milk and sesame. Store in a cool dry place away "
        "from sunlight. Energy 2250 kJ per 100 g, fat 32 g, of which saturates 3 g, carbohydrates "
        "53 g, protein 6 g, salt 1.2 g. Best before: see the side of the pack. Produced for the "
        "vending trade in a factory that also handles nuts and soya. The pack is recyclable with "
        "soft plastics where facilities exist; please do not litter. Keep out of direct heat. "
        "Suitable for vegetarians and vegans. Serving size: one pack of 40 g, about 900 kJ.")
        .repeated(2);
    return {product(fixturePicture(), "A12", "Crisps", longText),
            product("", "A13", "Cola", "Carbonated soft drink & caffeine"),
            product("", "B07", "Coffee beans", "Chocolate coated"),
            product("", "A21", "Tea biscuits", "Wheat flour, butter"),
            product("", "A22", "<b>Toffee</b>", "Sugar <i>and</i> cream"),
            product("", "A1", "Broken code", "Its code is too short to be sent")};
}

QString joined(QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows.join(QLatin1Char(','));
}
} // namespace

class TestCodeWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<HomePanel> m_panel;

    HomePanel &panel()
    {
        if (!m_panel) {
            m_panel = std::make_unique<HomePanel>();
            m_panel->start();
        }
        MainWindow &w = *m_panel->w;
        w.pages.accessibleMode = false;
        w.config.confFlagHome = false;
        w.config.productKeysOn = true;
        w.board.optionB1 = true;
        w.board.optionB2 = false;
        *w.config.products = fixtureProducts();
        w.timerEndCode->stop();
        w.backHome();
        w.sale.snackCode.clear();
        w.sale.snackStep = 0;
        w.sale.snackCodeReady = false;
        w.sale.codeEntry = 0;
        w.link.commandPending = false;
        w.link.pendingCommand = 0;
        return *m_panel;
    }

    // A press on the home keypad of the page on screen.
    bool typeOnHome(HomePanel &p, const QString &keys)
    {
        const PageFrame::HomeItems *home = PageFrame::homeItems(p.w->pages.currentPage);
        if (!home)
            return false;
        for (const QChar c : keys) {
            const int at = QString::fromLatin1(kCodeKeys).indexOf(c);
            if (at < 0)
                return false;
            p.press(home->firstCodeKey + at);
        }
        return true;
    }

    QPushButton *key(const QString &text) const
    {
        for (QPushButton *b : m_panel->w->findChildren<QPushButton *>(QRegularExpression("^butt_Q_\\d+$")))
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QString enabledKeys() const
    {
        QStringList on;
        for (QPushButton *b : m_panel->w->findChildren<QPushButton *>(QRegularExpression("^butt_Q_\\d+$")))
            if (b->isEnabled())
                on << b->text();
        on.sort();
        return on.join(QLatin1Char(' '));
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

    // The home keypad: the code as typed, whether request 22 was queued and the page after.
    void homeKeypad_data()
    {
        QTest::addColumn<bool>("groupA");
        QTest::addColumn<bool>("groupB");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<int>("page");

        QTest::newRow("A only: 1 2") << true << false << false << "12" << "A12" << true << 3;
        QTest::newRow("A only: 0 first") << true << false << false << "0" << "" << false << 3;
        QTest::newRow("A only: A 0 5") << true << false << false << "A05" << "A05" << true << 3;
        QTest::newRow("both: digit before letter") << true << true << false << "12" << "" << false << 3;
        QTest::newRow("both: B 0 7") << true << true << false << "B07" << "B07" << true << 3;
        QTest::newRow("no groups") << false << false << false << "A12" << "" << false << 3;
        QTest::newRow("confirmed on page 41") << true << true << true << "A12" << "A12" << false << 41;
    }
    void homeKeypad()
    {
        QFETCH(bool, groupA);
        QFETCH(bool, groupB);
        QFETCH(bool, confirm);
        QFETCH(QString, keys);
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.board.optionB1 = groupA;
        w.board.optionB2 = groupB;
        w.config.confFlagHome = confirm;
        QCOMPARE(w.pages.currentPage, 3);
        QVERIFY(typeOnHome(p, keys));
        QTEST(w.sale.snackCode, "code");
        QFETCH(bool, queued);
        QCOMPARE(w.link.commandPending, queued);
        QCOMPARE(w.link.pendingCommand, queued ? 22 : 0);
        QTEST(w.pages.currentPage, "page");
        QFETCH(int, page);
        QCOMPARE(p.shownPages(), QStringList{QStringLiteral("page_%1").arg(page)});
        QCOMPARE(w.sale.snackStep, w.sale.snackCode.size());
    }

    void halfTypedCode()
    {
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.board.optionB2 = true;
        QVERIFY(typeOnHome(p, QStringLiteral("B0")));
        QCOMPARE(w.sale.snackCode, QStringLiteral("B0"));
        ItemForm *display = w.pageItem(PageFrame::homeItems(3)->displayBox());
        QVERIFY(display);
        QVERIFY2(display->itemText1->text().contains(QLatin1String("B0")), qPrintable(display->itemText1->text()));
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("code-keypad-half-typed.png"))));
        // A family key clears the half-typed code.
        p.press(PageFrame::homeItems(3)->firstFamilyKey);
        QVERIFY(w.sale.snackCode.isEmpty());
        QCOMPARE(w.sale.snackStep, 0);
    }

    // Pages 41 and 42 with a product of the table: picture, name, the description under its
    // heading; confirm queues the code, back returns with an empty code.
    void confirmationPages_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("page");
        QTest::newRow("page 41") << false << 41;
        QTest::newRow("page 42") << true << 42;
    }
    void confirmationPages()
    {
        QFETCH(bool, accessible);
        QFETCH(int, page);
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.pages.accessibleMode = accessible;
        w.backHome();
        const int home = w.pages.currentPage;
        QCOMPARE(home, accessible ? 18 : 3);
        w.config.confFlagHome = true;
        QVERIFY(typeOnHome(p, QStringLiteral("12")));
        QCOMPARE(w.pages.currentPage, page);
        QCOMPARE(p.shownPages(), QStringList{QStringLiteral("page_%1").arg(page)});
        QVERIFY(!w.link.commandPending);

        const SnackConfirmPage::Items &items = *SnackConfirmPage::items(page);
        ItemForm *name = w.pageItem(items.name);
        ItemForm *description = w.pageItem(items.description);
        ItemForm *picture = w.pageItem(items.picture);
        QVERIFY(name && description && picture);
        QVERIFY(name->itemText1->text().contains(QLatin1String("Crisps")));
        QVERIFY(description->itemText1->text().startsWith(QLatin1String("<br>")));
        QVERIFY(description->itemText1->text().contains(QLatin1String("sunflower oil")));
        QVERIFY(!picture->itemPic->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(name->getText1(), 0);
        // A long description scrolls in a box of fixed height.
        QCOMPARE(description->itemScroll->height(), accessible ? 220 : 300);
        QCOMPARE(description->itemScroll->widget(), description->itemText1);
        // Not from the keyboard: no Info key.
        QVERIFY(w.pageItem(items.info)->itemFrame->isHidden());
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("snack-confirm-%1.png").arg(page))));

        // A language change redraws the page and keeps the drawn texts.
        w.refreshPage();
        QVERIFY(name->itemText1->text().contains(QLatin1String("Crisps")));

        p.press(items.confirm);
        QVERIFY(w.link.commandPending);
        QCOMPARE(w.link.pendingCommand, 22);
        QCOMPARE(w.sale.snackCode, QStringLiteral("A12"));

        w.link.commandPending = false;
        p.press(items.back);
        QVERIFY(w.sale.snackCode.isEmpty());
        QCOMPARE(w.sale.snackStep, 0);
        QCOMPARE(w.pages.currentPage, home);
        QVERIFY(p.page(page)->isHidden());
        QVERIFY(!p.page(home)->isHidden());
    }

    void confirmSpiralCode()
    {
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        // A spiral chosen on the spiral page: confirm sends the direct code of spiral 3.
        w.sale.snackCodeReady = true;
        w.sale.codeEntry = 3;
        w.sale.selectedButton = 3;
        w.drawPage(41);
        // A key product: its messages and picture.
        QCOMPARE(w.pageItem(859)->getText1(), 45);
        QCOMPARE(w.pageItem(857)->getText1(), 95);
        w.useButton41(3);
        QCOMPARE(w.sale.snackCode, QStringLiteral("CB0000"));
        QCOMPARE(w.link.pendingCommand, 22);
        // Home clears the choice.
        w.useButton41(1);
        QVERIFY(!w.sale.snackCodeReady);
        QCOMPARE(w.sale.codeEntry, 0);
        QCOMPARE(w.pages.currentPage, 3);
    }

    // The keyboard: the list narrows as letters are typed, only keys that continue a name are
    // usable, a touch on an entry picks its product.
    void keyboard()
    {
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        QWidget *keyboardPage = p.page(43);
        auto *list = w.findChild<QListWidget *>(QStringLiteral("listWidget"));
        auto *typed = w.findChild<QLabel *>(QStringLiteral("name_P"));
        QVERIFY(list && typed);

        p.press(PageFrame::homeItems(3)->snackKey);   // the search key
        QVERIFY(!keyboardPage->isHidden());
        QCOMPARE(p.topPage(), QStringLiteral("page_43"));
        QVERIFY(w.sale.keyboardOpen);
        QCOMPARE(joined(list), QStringLiteral("<B>TOFFEE</B>,BROKEN CODE,COFFEE BEANS,COLA,CRISPS,TEA BISCUITS"));
        QCOMPARE(enabledKeys(), QStringLiteral("< B C DEL T _"));

        QTest::mouseClick(key("C"), Qt::LeftButton);
        QCOMPARE(typed->text(), QStringLiteral("C"));
        QCOMPARE(joined(list), QStringLiteral("COFFEE BEANS,COLA,CRISPS"));
        QCOMPARE(enabledKeys(), QStringLiteral("< DEL O R _"));
        QTest::mouseClick(key("O"), Qt::LeftButton);
        QCOMPARE(joined(list), QStringLiteral("COFFEE BEANS,COLA"));
        QCOMPARE(enabledKeys(), QStringLiteral("< DEL F L _"));
        // A disabled key types nothing.
        QTest::mouseClick(key("X"), Qt::LeftButton);
        QCOMPARE(typed->text(), QStringLiteral("CO"));
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("keyboard-narrowed.png"))));

        QTest::mouseClick(key("<"), Qt::LeftButton);
        QCOMPARE(typed->text(), QStringLiteral("C"));
        QTest::mouseClick(key("DEL"), Qt::LeftButton);
        QCOMPARE(typed->text(), QString());
        QCOMPARE(list->count(), 6);

        // Rows that cannot be sold are ignored: a position past the table, one that is not a
        // number, and a product whose code request 22 cannot carry.
        QListWidgetItem stray(QStringLiteral("STRAY"));
        for (const QVariant &bad : {QVariant("99"), QVariant("x"), QVariant("5")}) {
            stray.setData(1, bad);
            w.on_listWidget_itemClicked(&stray);
            QVERIFY(w.sale.snackCode.isEmpty());
            QVERIFY(!keyboardPage->isHidden());
            QVERIFY(!w.link.commandPending);
        }

        // CRISPS, without confirmation: sent at once and the keyboard closes.
        QListWidgetItem *crisps = list->findItems(QStringLiteral("CRISPS"), Qt::MatchExactly).value(0);
        QVERIFY(crisps);
        w.on_listWidget_itemClicked(crisps);
        QCOMPARE(w.sale.snackCode, QStringLiteral("A12"));
        QCOMPARE(w.sale.snackStep, 3);
        QVERIFY(!w.sale.snackCodeReady);
        QVERIFY(w.link.commandPending);
        QCOMPARE(w.link.pendingCommand, 22);
        QVERIFY(keyboardPage->isHidden());
    }

    void keyboardToConfirmation()
    {
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.config.confFlagHome = true;
        w.openSearch();
        auto *list = w.findChild<QListWidget *>(QStringLiteral("listWidget"));
        w.on_listWidget_itemClicked(list->findItems(QStringLiteral("<B>TOFFEE</B>"), Qt::MatchExactly).value(0));
        QCOMPARE(w.sale.snackCode, QStringLiteral("A22"));
        QVERIFY(!w.link.commandPending);
        QCOMPARE(w.pages.currentPage, 41);
        QVERIFY(p.page(43)->isHidden());
        // The product came from the keyboard: the Info key shows; the name is not markup.
        QVERIFY(!w.pageItem(863)->itemFrame->isHidden());
        QVERIFY(w.pageItem(859)->itemText1->text().contains(QLatin1String("&lt;b&gt;Toffee")));
        // Info opens the search again.
        w.useButton41(4);
        QVERIFY(!p.page(43)->isHidden());
        w.exitTastiera();
    }

    void emptySearchList()
    {
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.config.products->clear();
        w.openSearch();
        QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("listWidget"))->count(), 0);
        QCOMPARE(enabledKeys(), QStringLiteral("< DEL _"));
        QTest::mouseClick(key("<"), Qt::LeftButton);
        QCOMPARE(enabledKeys(), QStringLiteral("< DEL _"));
        w.exitTastiera();
    }

    // Page 31: the linked products and the code keypad while a drink is made.
    void page31()
    {
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.board.optionB2 = true;
        w.sale.selectedButton = 2;
        w.useButton31(3);
        QCOMPARE(w.sale.snackCode, QStringLiteral("CB0000"));
        QVERIFY(w.sale.snackCodeReady);
        QCOMPARE(w.sale.codeEntry, 358);
        QCOMPARE(w.link.pendingCommand, 22);
        QVERIFY(w.link.commandPending);

        w.sale.snackCode.clear();
        w.sale.snackCodeReady = false;
        w.sale.codeEntry = 0;
        w.link.commandPending = false;
        w.timerEndCode->stop();
        w.useButton31(14);   // a digit before the letter, with both groups
        QVERIFY(w.sale.snackCode.isEmpty());
        for (int key : {13, 24, 20})   // A, the blank key (0), 6
            w.useButton31(key);
        QCOMPARE(w.sale.snackCode, QStringLiteral("A06"));
        QVERIFY(w.link.commandPending);
        // The first key shown started the selection-code timer.
        QVERIFY(w.timerEndCode->isActive());
        QCOMPARE(w.timerEndCode->interval(), 4000);
        w.useButton31(15);   // a fourth digit
        QCOMPARE(w.sale.snackCode, QStringLiteral("A06"));
    }

    // Page 31's information keys open the linked product's page 13 even when a topping page's
    // information was the last one shown; closed again, by its key or by a touch beside it,
    // page 31 is current and its keypad types.
    void page31InfoAfterToppingInfo_data()
    {
        QTest::addColumn<int>("infoKey");
        QTest::addColumn<bool>("closedByTouch");
        QTest::newRow("first product, close key") << 7 << false;
        QTest::newRow("last product, close key") << 12 << false;
        QTest::newRow("first product, touch beside") << 7 << true;
    }
    void page31InfoAfterToppingInfo()
    {
        QFETCH(int, infoKey);
        QFETCH(bool, closedByTouch);
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.sale.selectedButton = 2;
        w.sale.dispensing = true;
        w.drawPage(31);
        p.page(31)->show();
        p.page(31)->raise();
        w.sale.sugarPageFlag = true;   // left by the topping page's information key
        w.useButton31(infoKey);
        QCOMPARE(w.pages.currentPage, 13);
        QVERIFY(!p.page(13)->isHidden());
        QCOMPARE(w.sale.snackChoice, 6 * (2 - 1) + infoKey - 6);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(
            QStringLiteral("code-page-31-info-%1.png").arg(QTest::currentDataTag()).replace(' ', '-').remove(','))));

        if (closedByTouch) {
            w.resetTocco();
            QMouseEvent touch(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &touch);
        } else {
            p.press(322);   // page 13's close key
        }
        QVERIFY(p.page(13)->isHidden());
        QCOMPARE(w.pages.currentPage, 31);
        w.timerEndCode->stop();
        p.press(745);   // "A" of the keypad
        QCOMPARE(w.sale.snackCode, QStringLiteral("A"));
        w.sale.dispensing = false;
        w.timerEndCode->stop();
    }

    // The selection-code timer, called as its slot.
    void endCode_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("payState");
        QTest::addColumn<int>("codeEntry");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("interval");   // 0: stopped
        QTest::newRow("idle home page") << 3 << 0 << 0 << false << 0;
        QTest::newRow("confirmation page") << 41 << 0 << 0 << true << 1000;
        QTest::newRow("linked product pending") << 3 << 0 << 358 << true << 1000;
        QTest::newRow("QR payment under way") << 3 << 2 << 0 << true << 4000;
    }
    void endCode()
    {
        QFETCH(int, page);
        QFETCH(int, payState);
        QFETCH(int, codeEntry);
        HomePanel &p = panel();
        MainWindow &w = *p.w;
        w.sale.snackCode = QStringLiteral("A1");
        w.sale.snackStep = 2;
        w.pages.currentPage = page;
        w.config.qrPayEnabled = payState != 0;
        w.pay.payState = payState;
        w.sale.codeEntry = codeEntry;
        w.board.statusByte10 = 0;
        w.timerEndCode->start(4000);
        w.endCode();
        QFETCH(bool, kept);
        QCOMPARE(w.sale.snackCode, kept ? QStringLiteral("A1") : QString());
        QCOMPARE(w.sale.snackStep, kept ? 2 : 0);
        QFETCH(int, interval);
        QCOMPARE(w.timerEndCode->isActive(), interval != 0);
        if (interval)
            QCOMPARE(w.timerEndCode->interval(), interval);
        w.timerEndCode->stop();
        w.config.qrPayEnabled = false;
        w.pay.payState = 0;
    }
};

VM_TEST_MAIN(TestCodeWindow)
#include "tst_codewindow.moc"
