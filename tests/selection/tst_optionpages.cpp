// The option pages on the real window: the first option page of a drink by its flags, the
// topping, sugar question, confirmation and multitopping pages drawn and pressed, the price of
// the choice, and the selection request's bytes as the simulated board receives them.
#include "boardsim.h"
#include "familyproductpages.h"
#include "homepanel.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "productkeynumbers.h"
#include "testenvironment.h"
#include "textstyler.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {
using Panel = HomePanel;

bool shown(const ItemForm *item)
{
    return item && !item->itemFrame->isHidden();
}
} // namespace

class TestOptionPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<Panel> m_panel;
    bool m_started = false;
    Panel &panel()
    {
        if (!m_panel) {
            m_panel = std::make_unique<Panel>();
            m_started = m_panel->startPriced();
        }
        MainWindow &w = *m_panel->w;
        w.backHome();
        w.link.commandPending = false;
        w.link.pendingCommand = 0;
        return *m_panel;
    }
    // Drink 5 on the product page `page`, with these flags.
    void choose(MainWindow &w, int page, int sugarMask, int toppingMask)
    {
        for (QWidget *c : w.findChildren<QWidget *>(QRegularExpression("^page_\\d+$"), Qt::FindDirectChildrenOnly))
            c->hide();
        w.drawPage(page);
        w.pageContainer(page)->show();
        w.pageContainer(page)->raise();
        (*w.board.sugarMasks)[4] = sugarMask;
        (*w.board.toppingMasks)[4] = toppingMask;
        w.sale.selectedDrink = 5;
        w.sale.selectedButton = 1;
    }
    // The topping page of product key `key` (no family chosen on a home page), with every
    // option and the sugar line; returns the page it should be.
    int openToppingPage(MainWindow &w, int key, bool accessible)
    {
        w.pages.accessibleMode = accessible;
        w.board.optionA1 = true;
        choose(w, accessible ? 20 : 4, 0x01, 0x3F);
        w.sale.selectedButton = key;
        w.sale.familyIndex = 0;
        w.openNormal();
        return accessible ? 24 : 15;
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

    // The first option page by the drink's flags, the board's sugar option and the
    // confirmation setting, from a normal and an accessible product page.
    void firstOptionPage_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("sugarMask");
        QTest::addColumn<int>("toppingMask");
        QTest::addColumn<bool>("optionA1");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("page");   // 0: the selection is queued and the product page stays
        QTest::newRow("toppings") << 4 << 0x01 << 0x3F << false << false << 15;
        QTest::newRow("toppings accessible") << 20 << 0x01 << 0x01 << false << false << 24;
        QTest::newRow("sugar question") << 4 << 0x01 << 0x00 << false << false << 11;
        QTest::newRow("sugar question accessible") << 20 << 0x01 << 0x00 << false << true << 25;
        QTest::newRow("no sugar, confirm") << 4 << 0x00 << 0x00 << false << true << 14;
        QTest::newRow("no sugar, confirm accessible") << 20 << 0x00 << 0x00 << false << true << 26;
        QTest::newRow("sugar on the bar, confirm") << 4 << 0x01 << 0x00 << true << true << 14;
        QTest::newRow("no sugar, at once") << 4 << 0x00 << 0x00 << false << false << 0;
        QTest::newRow("multitopping") << 4 << 0x10 << 0x00 << false << false << 45;
        QTest::newRow("multitopping accessible") << 20 << 0x10 << 0x01 << false << false << 34;
        QTest::newRow("personalisation accessible") << 20 << 0x02 << 0x00 << false << false << 34;
        QTest::newRow("multitopping, nothing to add, accessible") << 20 << 0x11 << 0x00 << false << false << 25;
    }
    void firstOptionPage()
    {
        QFETCH(int, from);
        QFETCH(int, sugarMask);
        QFETCH(int, toppingMask);
        QFETCH(bool, optionA1);
        QFETCH(bool, confirm);
        QFETCH(int, page);
        Panel &p = panel();
        QVERIFY(m_started);
        MainWindow &w = *p.w;
        w.pages.accessibleMode = from == 20;
        w.board.optionA1 = optionA1;
        w.config.confirmPageOn = confirm;
        choose(w, from, sugarMask, toppingMask);
        if (sugarMask & 0x1E)
            w.openMulti(sugarMask);
        else
            w.openNormal();
        if (page == 0) {
            QCOMPARE(w.pages.currentPage, from);
            QVERIFY(w.link.commandPending);
            QCOMPARE(w.link.pendingCommand, 21);
        } else {
            QCOMPARE(w.pages.currentPage, page);
            QVERIFY(!w.pageContainer(page)->isHidden());
            QVERIFY(w.pageContainer(from)->isHidden());
            QVERIFY(!w.link.commandPending);
        }
        w.pages.accessibleMode = false;
        w.board.optionA1 = false;
    }

    // The last drink of the board's lists opens its multitopping page on the answer to its check.
    void lastDrinkOpensItsMultitoppingPage()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        const int last = w.board.sugarMasks->size();
        (*w.board.sugarMasks)[last - 1] = 0x10;
        p.m.setOptionFlags(last, 0x10);
        w.drawPage(4);
        w.sale.selectedDrink = last;
        w.sale.selectedButton = 1;
        w.link.pendingCommand = 37;
        w.link.commandPending = true;
        p.steps(3);
        QCOMPARE(w.pages.currentPage, 45);
        QCOMPARE(w.sale.toppingState, 10);
    }

    // Page 15 with all six options in their places; a topping key chooses it and asks for sugar.
    void toppingPage()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        choose(w, 4, 0x01, 0x3F);
        w.openNormal();
        QCOMPARE(w.pages.currentPage, 15);
        for (int i = 0; i < 6; ++i) {
            ItemForm *key = w.pageItem(345 + i);
            QVERIFY(shown(key));
            QCOMPARE(key->itemFrame->geometry(), w.pages.toppingRectsA[i]);
        }
        QCOMPARE(w.pageItem(345)->getText1(), 674);   // syrup 1 of key 1
        QCOMPARE(w.pageItem(346)->getText1(), 670);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-page-15.png"))));
        // Only topping 1: it moves to the middle of the upper row.
        (*w.board.toppingMasks)[4] = 0x01;
        w.drawPage(15);
        QVERIFY(shown(w.pageItem(346)));
        QVERIFY(!shown(w.pageItem(345)));
        QCOMPARE(w.pageItem(346)->itemFrame->geometry(), w.pages.toppingRectsA[1]);
        // Topping 2 (key 7) with the plain numbering: state 2, then the sugar question.
        (*w.board.toppingMasks)[4] = 0x3F;
        w.drawPage(15);
        p.press(347);
        QCOMPARE(w.sale.toppingState, 2);
        QCOMPARE(w.sale.toppingPicture, 713);
        QCOMPARE(w.pages.currentPage, 11);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-page-11.png"))));
        // "CON ZUCCHERO": sugar level 4 and the selection queued.
        p.press(304);
        QCOMPARE(w.sale.sugarLevel, 4);
        QVERIFY(w.link.commandPending);
        QCOMPARE(w.link.pendingCommand, 21);
    }

    // The topping page of a product of each family on the built-in theme: its texts take the
    // family's styles (the layout's style plus the family's offset), which have the look of the
    // layout's style, not Qt's default font; the sugar caption has the look of family 2's. The
    // sixth family's credit caption and ingredients text take styles past the built-in table's
    // end, which only a live theme holds.
    void toppingPageTextsOfEveryFamily_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<QList<int>>("pastTheTable");
        for (bool accessible : {false, true}) {
            for (int family = 1; family <= 6; ++family) {
                const QList<int> past = family < 6 ? QList<int>() : accessible ? QList<int>{595, 615} : QList<int>{337, 357};
                const QString name = QStringLiteral("family %1%2").arg(family).arg(accessible ? ", accessible" : "");
                QTest::newRow(qPrintable(name)) << 6 * family - 5 << accessible << past;
            }
        }
    }
    void toppingPageTextsOfEveryFamily()
    {
        QFETCH(int, key);
        QFETCH(bool, accessible);
        QFETCH(QList<int>, pastTheTable);
        Panel &p = panel();
        MainWindow &w = *p.w;
        const int page = openToppingPage(w, key, accessible);
        QCOMPARE(w.pages.currentPage, page);
        const QStringList &styles = *w.config.textStyles;
        auto sizeOf = [&styles](int style) {
            const TextStyle s = TextStyle::parse(styles.value(style));
            return s.valid ? s.pointSize : -1;
        };
        // Item rows of the page that carry a text: the credit caption (its second text), the two
        // keys, the headings, the product's name and its ingredients.
        const int first = accessible ? 594 : 336;
        const QList<int> firstTexts{7, 8, 17, 18, 19, 20, 21};
        for (int row : QList<int>{1} + firstTexts) {
            const int id = first + row;
            if (pastTheTable.contains(id))
                continue;
            ItemForm *item = w.pageItem(id);
            QVERIFY(item);
            const bool second = row == 1;
            const int layoutStyle = second ? item->getFont2() : item->getFont1();
            QVERIFY(sizeOf(layoutStyle) > 0);
            const QLabel *label = second ? item->itemText2 : item->itemText1;
            QVERIFY2(label->font().pointSize() == sizeOf(layoutStyle),
                     qPrintable(QStringLiteral("item %1: %2 points, its layout style %3 has %4")
                                    .arg(id).arg(label->font().pointSize()).arg(layoutStyle).arg(sizeOf(layoutStyle))));
            QVERIFY2(!label->text().contains(QLatin1String("color = white")), qPrintable(QString::number(id)));
        }
        const ItemForm *caption = w.pageItem(accessible ? 839 : 838);
        QVERIFY(caption && caption->itemFrame->isVisibleTo(w.pageContainer(page)));
        QCOMPARE(caption->itemText1->font().pointSize(), sizeOf(961));
        if (key == 7 || key == 31) {
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(TestEnvironment::artifactPath(
                QStringLiteral("topping-page-%1-family-%2.png").arg(page).arg((key - 1) / 6 + 1))));
        }
        w.pages.accessibleMode = false;
        w.board.optionA1 = false;
    }

    // The topping page's background for every family and for the direct selections: the
    // built-in theme has a picture for each (a number it lacks shows the clear placeholder).
    void toppingPageBackground_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accessible");
        for (bool accessible : {false, true}) {
            const QString suffix = accessible ? QStringLiteral(", accessible") : QString();
            for (int family = 1; family <= 6; ++family)
                QTest::newRow(qPrintable(QStringLiteral("family %1").arg(family) + suffix)) << 6 * family - 5 << accessible;
            QTest::newRow(qPrintable(QStringLiteral("direct selection") + suffix)) << 85 << accessible;
            QTest::newRow(qPrintable(QStringLiteral("key 100") + suffix)) << 100 << accessible;
        }
    }
    void toppingPageBackground()
    {
        QFETCH(int, key);
        QFETCH(bool, accessible);
        Panel &p = panel();
        MainWindow &w = *p.w;
        const int page = openToppingPage(w, key, accessible);
        QCOMPARE(w.pages.currentPage, page);
        const QPixmap background = w.pageItem(accessible ? 594 : 336)->itemPic->pixmap(Qt::ReturnByValue);
        QVERIFY(!background.isNull());
        const QImage picture = background.toImage();
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha(), 255);
        w.pages.accessibleMode = false;
        w.board.optionA1 = false;
    }

    void confirmationPage()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.config.confirmPageOn = true;
        w.board.optionA1 = true;
        choose(w, 4, 0x01, 0x00);
        w.sale.sugarLevel = 7;
        w.openNormal();
        QCOMPARE(w.pages.currentPage, 14);
        QVERIFY(!w.pageItem(333)->itemPic->isHidden());
        p.press(827);   // plus
        QCOMPARE(w.sale.sugarLevel, 8);
        p.press(827);
        QCOMPARE(w.sale.sugarLevel, 8);
        w.sale.sugarLevel = 1;
        p.press(826);   // minus
        p.press(826);
        QCOMPARE(w.sale.sugarLevel, 0);
        w.sale.sugarLevel = 3;
        w.drawPage(14);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-page-14.png"))));
        p.press(335);   // "CONFERMA"
        QVERIFY(w.link.commandPending);
        QCOMPARE(w.sale.sugarLevel, 3);
        w.config.confirmPageOn = false;
        w.board.optionA1 = false;
    }

    // Page 45: syrups exclude each other, the same syrup twice leaves none and the base price,
    // topping 2 replaces topping 1, the personalisation rows and the extras.
    void multitoppingPage()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        choose(w, 4, 0x12 | 0x40, 0x3F);
        w.board.multiToppingData = false;
        *w.board.multiTopValuesB = {20, 30};
        *w.board.multiTopList = {1, 2};
        w.board.bitListA->clear();   // every spiral enabled, none blocked
        w.board.bitListB->clear();
        w.openMulti(0x52);
        QCOMPARE(w.pages.currentPage, 45);
        QCOMPARE(w.sale.personalKind, 1);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-page-45-full.png"))));
        const QString base = w.pageItem(900)->itemText1->text();
        p.press(889);   // syrup 1
        QCOMPARE(w.sale.toppingState, 11);
        QVERIFY(w.sale.optionOn[0]);
        QCOMPARE(w.sale.customValueA, w.sale.optionImages[0]);
        p.press(889);
        QCOMPARE(w.sale.toppingState, 10);
        QVERIFY(!w.sale.optionOn[0]);
        QCOMPARE(w.sale.customValueA, 0);
        QCOMPARE(w.pageItem(900)->itemText1->text(), base);
        p.press(890);   // topping 1
        p.press(891);   // topping 2 replaces it
        QCOMPARE(w.sale.toppingState, 16);
        QVERIFY(!w.sale.optionOn[1]);
        QVERIFY(w.sale.optionOn[2]);
        QCOMPARE(w.sale.customValueB, w.sale.optionImages[3]);
        // Personalisation level 3 of the first row.
        p.press(1271);
        QCOMPARE(w.sale.personalLevel, 3);
        // Extras: the bit of the second offer.
        p.press(907);
        QCOMPARE(w.sale.toppingChoice, 0x02);
        // Fewer options: one syrup, no topping, no snacks.
        (*w.board.toppingMasks)[4] = 0x10;
        w.sale.snackGroupOn = false;
        w.drawPage(45);
        QVERIFY(w.ui->wdgTop->isHidden());
        QCOMPARE(w.ui->wdgScp->y(), 1050);
        QVERIFY(w.ui->wdgSnack->isHidden());
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-page-45-syrup.png"))));
    }

    // A syrup or topping the board reports out of stock (answer 31) is greyed on page 15 and
    // marked "NON DISPONIBILE" on page 45; a stocked board marks none. Positions: syrup 1,
    // topping 1, topping 2, syrup 2, topping 3, topping 4.
    void unavailableOptionsMarked_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("marked");   // key positions
        QTest::newRow("stocked") << QString() << QList<int>{};
        QTest::newRow("syrup 2 out") << "syrupavail 2 off" << QList<int>{3};
        QTest::newRow("toppings 1 and 3 out") << "toppingavail 1 off\ntoppingavail 3 off" << QList<int>{1, 4};
    }
    void unavailableOptionsMarked()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, marked);
        Panel &p = panel();
        MainWindow &w = *p.w;
        auto readStock = [&](const QString &lines) {
            QString error;
            const QString stocked = QStringLiteral("syrupavail 1 on\nsyrupavail 2 on\ntoppingavail 1 on\n"
                                                   "toppingavail 2 on\ntoppingavail 3 on\ntoppingavail 4 on\n");
            if (!p.m.loadScript(stocked + lines, &error))
                return false;
            // The board's option records, then the rest of the chain to its end (11), after
            // which the panel goes back to its polls.
            const int from = p.sent.size();
            w.link.lastCommand = 31;
            w.sendCmd(QStringLiteral("0A1501"));
            p.steps(5);
            return p.sent.mid(from, 5) == QStringList{"0A1501", "0A0C", "0A0D", "0A0F", "0A0B"}
                   && p.sent.size() > from + 5;
        };
        QVERIFY(readStock(script));
        w.backHome();
        choose(w, 4, 0x01, 0x3F);
        w.openNormal();
        QCOMPARE(w.pages.currentPage, 15);
        for (int position = 0; position < 6; ++position)
            QCOMPARE(!w.pageItem(345 + position)->itemPic3->isHidden(), marked.contains(position));
        w.backHome();
        choose(w, 4, 0x12, 0x3F);
        w.openMulti(0x12);
        QCOMPARE(w.pages.currentPage, 45);
        for (int position = 0; position < 6; ++position) {
            const ItemForm *key = w.pageItem(889 + position);
            QCOMPARE(!key->itemPic4->isHidden(), marked.contains(position));
            QCOMPARE(!key->itemText2->isHidden(), marked.contains(position));
        }
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-page-45-%1.png").arg(name))));
        w.backHome();
        QVERIFY(readStock(QString()));
    }

    // The whole way on the wire of the simulated board: a drink with toppings and sugar, chosen
    // by presses, goes out as request 21 with the fields the option pages left.
    void selectionRequestOnTheWire()
    {
        SimMachine machine;
        machine.setOptionFlags(15, 0x01);    // sugar
        machine.setToppingFlags(15, 0x3F);   // every topping and syrup
        BoardSim board;
        machine.install(board.machine());
        QVERIFY(board.start());
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        MainWindow w;
        w.timerCheckSerialPort->stop();
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone && w.pages.currentPage == 3, 20000);
        auto press = [&w](int id) {
            w.resetTocco();
            QTest::mouseClick(w.pageItem(id)->itemButton, Qt::LeftButton);
        };
        press(56);   // family 3
        QCOMPARE(w.pages.currentPage, 6);
        press(FamilyProductPages::page(6)->itemOfKey(3));
        QTRY_COMPARE_WITH_TIMEOUT(w.pages.currentPage, 15, 10000);
        press(347);   // topping 2
        QCOMPARE(w.pages.currentPage, 11);
        press(304);   // "CON ZUCCHERO"
        QTRY_VERIFY_WITH_TIMEOUT(!machine.selectionRequests().isEmpty(), 10000);
        const QByteArray sent = machine.selectionRequests().last();
        const int expected[14] = {
            0x01,              // selection
            15,                // drink
            4,                 // sugar level
            0x00,
            2,                 // topping state: topping 2
            0x00,              // no cup pre-selection
            0x00, 0x00, 0x00,  // no personalisation
            0x00,              // no payment system
            0x00,              // no extras
            0x00, 0x00, 0x00,
        };
        QCOMPARE(sent.size(), 14);
        for (int i = 0; i < 14; ++i) {
            QVERIFY2(quint8(sent.at(i)) == expected[i], qPrintable(QStringLiteral("byte %1").arg(i + 1)));
        }
        TestEnvironment::current().ports().setPorts({});
    }

    // A long ingredients text on every page that shows one: the text is wrapped inside its box,
    // never under the bar or past the box's right edge, and its label is as tall as the wrapped
    // text, so scrolling down reaches the last line.
    void longInfoTextFitsItsBox_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("accessible");
        QTest::newRow("sugar question 11") << 11 << false;
        QTest::newRow("confirmation 14") << 14 << false;
        QTest::newRow("toppings 15") << 15 << false;
        QTest::newRow("toppings 24") << 24 << true;
        QTest::newRow("sugar question 25") << 25 << true;
        QTest::newRow("confirmation 26") << 26 << true;
        QTest::newRow("option information 33") << 33 << false;
        QTest::newRow("multitopping 34") << 34 << true;
        QTest::newRow("option information 37") << 37 << true;
    }
    void longInfoTextFitsItsBox()
    {
        QFETCH(int, page);
        QFETCH(bool, accessible);
        Panel &p = panel();
        MainWindow &w = *p.w;
        const QString marker = QStringLiteral("Ingredients:");
        const QString text = marker + QStringLiteral(
            " water, coffee beans roasted in the traditional way, whole milk powder, skimmed milk powder, "
            "sugar, glucose syrup, cocoa powder, natural and artificial flavourings, emulsifier, salt, "
            "acidity regulator, stabiliser. May contain traces of nuts, soya and cereals containing "
            "gluten. Prepared with water at ninety degrees; keep the cup upright and wait for the end "
            "of the dispensing before taking it.").repeated(2);
        const int info = ProductKeyNumbers::info(1);
        const QString before = w.config.messages->at(info);
        (*w.config.messages)[info] = text;
        w.pages.accessibleMode = accessible;
        choose(w, accessible ? 20 : 4, 0x01, 0x3F);
        w.sale.sugarPageFlag = false;
        w.sale.personalInfo = false;
        w.drawPage(page);
        w.pageContainer(page)->show();
        w.pageContainer(page)->raise();

        QLabel *label = nullptr;
        for (QLabel *l : w.pageContainer(page)->findChildren<QLabel *>())
            if (l->text().contains(marker) && l->isVisibleTo(w.pageContainer(page)))
                label = l;
        QVERIFY(label);
        QScrollArea *area = qobject_cast<QScrollArea *>(label->parentWidget()->parentWidget());
        QVERIFY(area);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY2(label->x() == 0 && label->width() <= area->width() - 2 * area->frameWidth() - 30,
                 qPrintable(QStringLiteral("label %1 wide in a box %2 wide").arg(label->width()).arg(area->width())));
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("label %1 high, text %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        QVERIFY(area->verticalScrollBar()->maximum() > 0);   // the long text scrolls
        QCoreApplication::processEvents();   // the bar is laid out as the running panel shows it
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-info-text-%1.png").arg(page))));

        (*w.config.messages)[info] = before;
        w.pageContainer(page)->hide();
        w.pages.accessibleMode = false;
    }

    void accessibleMultitoppingPage()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.pages.accessibleMode = true;
        choose(w, 20, 0x06, 0x3F);
        w.openMulti(0x06);
        QCOMPARE(w.pages.currentPage, 34);
        QCOMPARE(w.sale.personalKind2, 2);
        QVERIFY(w.grab().save(TestEnvironment::artifactPath(QStringLiteral("option-page-34.png"))));
        p.press(795);   // topping 2 (key 7 of page 34 counts as 8)
        QCOMPARE(w.sale.toppingState, 16);
        w.pages.accessibleMode = false;
    }
};

VM_TEST_MAIN(TestOptionPages)
#include "tst_optionpages.moc"
