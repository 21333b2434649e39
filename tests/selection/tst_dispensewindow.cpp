// The dispensing pages, the end of a sale and the popup pages on the real window, with the
// fixture live theme installed as a theme install leaves it: the cup following the board's
// counter, the drink's and the snack's end, the one delivery report of a QR sale, the
// machine-state popups by kind, the dispensing-area popup's keys, the insufficient-credit popup
// and the status answer's other endings of a sale.
#include "configpaths.h"
#include "dispensingpages.h"
#include "homepanel.h"
#include "itemform.h"
#include "livetheme.h"
#include "locations.h"
#include "mainwindow.h"
#include "picturecache.h"
#include "signalfile.h"
#include "statepopupkinds.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTextDocument>
#include <QtTest>
#include <memory>

namespace {

// Holds one delivery report as the callback received it. The equality operator lets QCOMPARE check
// a whole list at once, so the order, the result and the number of reports are tested together.
struct Report
{
    QString order;
    int result;
    bool operator==(const Report &o) const { return order == o.order && result == o.result; }
};

// Adds to HomePanel what these tests share: recorded delivery reports, status polls on demand, and
// reading back what an item on the page shows.
class Panel : public HomePanel
{
public:
    QList<Report> reports;

    // The callback is put in place before startPriced(), so a report made during start-up is
    // recorded as well. It captures this panel, so the panel has to live as long as the window can
    // still report.
    bool start()
    {
        w->pay.deliveryReported = [this](const QString &order, int result) { reports << Report{order, result}; };
        w->payExchange.setManager(nullptr);   // the reports are recorded here, never posted
        return startPriced();
    }

    // A status poll answered with the machine as it stands now.
    bool poll()
    {
        // A command still marked as outstanding is dropped first, so each poll begins from the
        // same link state whatever the test did before.
        w->link.commandPending = false;
        w->sendStatusPoll();
        return step();
    }
    // Polls until the condition holds, at most n answers.
    template <typename F> bool pollUntil(F done, int n = 20)
    {
        // The condition is tested before each poll, so one that already holds costs no poll, and
        // once more after the last answer. With n = 3 there are at most three polls and four
        // tests. A failed poll ends the wait with false at once.
        for (int i = 0; i < n && !done(); ++i)
            if (!poll())
                return false;
        return done();
    }

    // Compares pixels, not paths: the theme's picture is scaled by the window's own cache to the
    // label's present size and matched against what the label holds. A label resized after it was
    // drawn would therefore not match.
    bool showing(const QLabel *label, int picture) const
    {
        const QString path = w->picturePath(picture);
        if (path.isEmpty() || path == ConfigPaths::placeholderImage())
            return false;   // not a picture of the theme
        const QPixmap expected = w->pagePictures->scaled(path, label->size());
        // Two null images compare equal in Qt, so without the null check a picture that failed to
        // load would match an empty label.
        return !expected.isNull() && label->pixmap(Qt::ReturnByValue).toImage() == expected.toImage();
    }
    // An unknown item gives a visible marker instead of an empty string, so a failing check prints
    // the reason and an emptiness check does not mistake it for a blank label.
    QString text(int id, bool second = false) const
    {
        ItemForm *item = w->pageItem(id);
        return item ? (second ? item->itemText2 : item->itemText1)->text() : QStringLiteral("<no item>");
    }
    QString message(int n) const { return w->config.messages->value(n); }
};

} // namespace

class TestDispenseWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Panel> m_panel;
    // Keeps the outcome of the start for initTestCase() to verify, since QVERIFY returns without a
    // value and cannot be used in panel(), which returns a reference.
    bool m_started = false;

    // The panel on its home page, the sale and the popups cleared.
    Panel &panel()
    {
        // The window is built on the first call and then shared by the tests, so whatever a test
        // changes stays changed unless it is reset below or by the test itself. The credit is set
        // before the start.
        if (!m_panel) {
            m_panel = std::make_unique<Panel>();
            m_panel->m.setCredit(2.5);
            m_started = m_panel->start();
        }
        MainWindow &w = *m_panel->w;
        // Popups are closed and timers stopped first, so a timeout armed by the previous test
        // cannot fire into the next one.
        w.closePopupSt();
        w.timerWaitFinish->stop();
        w.timerFinishSpg->stop();
        w.timerOpenPopupC->stop();
        w.closePopup();
        w.config.qrPayEnabled = false;
        // With no order id and a result of 0, a test that wants a delivery report has to set up
        // its own order.
        w.pay.orderId.clear();
        w.pay.dispenseResult = 0;
        w.pay.payRequest = 0;
        w.sale.dispensing = w.sale.dispensing2 = false;
        w.backHome();
        // Reports and the signal file are cleared last, so anything the resets above report or
        // write does not count towards the test that follows.
        m_panel->reports.clear();
        SignalFile::write(0);
        return *m_panel;
    }

    // Saves a picture of the window for looking at. The result of the save is ignored, so a failed
    // save does not fail a test.
    void shot(const QString &name) { m_panel->w->grab().save(TestEnvironment::artifactPath(name)); }

    // The drink page as the status answers open it: drink on key 1, page 30 shown.
    void openDrinkPage(Panel &p, int key = 1, int drink = 1)
    {
        MainWindow &w = *p.w;
        // The selection and the dispensing flag are set before the page is drawn. Showing and
        // raising are separate steps here, as the tests call drawPage() directly and do not rely
        // on it to make the page visible.
        w.sale.selectedButton = key;
        w.sale.selectedDrink = drink;
        w.sale.dispensing = true;
        w.drawPage(30);
        w.ui->page_30->show();
        w.ui->page_30->raise();
    }

private slots:
    void initTestCase()
    {
        // The order matters: the sandbox first, then the theme in it, and only then the window,
        // whose loaded tables are checked below.
        QVERIFY(WindowTestSandbox::setUp());
        QString error;
        QVERIFY2(LiveTheme::install(&error), qPrintable(error));
        panel();
        QVERIFY(m_started);
        // The live theme's tables reach the machine-state popups.
        QCOMPARE(m_panel->w->config.messages->value(2784), QStringLiteral("Togli il bicchiere"));
        QVERIFY(m_panel->w->config.imagePaths->value(3393).endsWith(QStringLiteral("popup bicchiere 7.png")));
        QVERIFY(m_panel->w->config.textStyles->size() >= LiveTheme::StyleRows);
        // The row at index 2952 has to begin with its own number, which shows that the style table
        // was loaded without rows slipping out of place.
        QVERIFY(m_panel->w->config.textStyles->value(2952).startsWith(QStringLiteral("2952;")));
    }
    void cleanupTestCase()
    {
        // The window is destroyed while the sandbox it ran in still exists; the other order would
        // take its files away from under it.
        m_panel.reset();
        WindowTestSandbox::tearDown();
    }

    // --- the cup -------------------------------------------------------------------------

    void cupFollowsTheCounter_data()
    {
        // The counter runs down from max to 0 while the cup fills: 4 of 4 left is the empty cup
        // 334, 2 of 4 is half full and gives 336, 0 of 4 gives 338. The done flag changes the
        // message from 111 to 112 but not the picture.
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("progress");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("picture_file");
        QTest::newRow("start") << 4 << 4 << false << 334 << 111 << "dispense-030-cup-0.png";
        QTest::newRow("half") << 4 << 2 << false << 336 << 111 << "dispense-030-cup-50.png";
        QTest::newRow("counter at 0") << 4 << 0 << false << 338 << 111 << "dispense-030-cup-100.png";
        QTest::newRow("ready to take") << 4 << 0 << true << 338 << 112 << "dispense-030-take-your-cup.png";
    }
    void cupFollowsTheCounter()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        openDrinkPage(p);
        QFETCH(int, max);
        QFETCH(int, progress);
        QFETCH(bool, done);
        QFETCH(int, picture);
        QFETCH(int, message);
        w.sale.dispenseProgressMax = max;
        w.sale.dispenseProgress = progress;
        w.animationErg(done);
        QVERIFY(p.showing(w.pageItem(715)->itemPic, picture));
        // Comparing only the first eight characters keeps the check independent of how the rest of
        // the message is laid out in the label.
        QVERIFY2(p.text(718).contains(p.message(message).left(8)), qPrintable(p.text(718)));
        QVERIFY(p.showing(w.pageItem(716)->itemPic, 14));          // drink on key 1
        QVERIFY(p.text(719).contains(p.message(13).left(6)));      // its name
        QFETCH(QString, picture_file);
        shot(picture_file);
    }

    void cupOnPage31WhenPage30IsHidden()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.sale.selectedButton = 1;
        w.sale.selectedDrink = 1;
        w.drawPage(31);
        w.ui->page_31->show();
        // Page 30 is hidden on purpose, so that the cup has to be drawn in page 31's item 739 and
        // not in item 715. A counter of 50 out of 100 gives the same half-full picture 336 as 2
        // out of 4.
        w.ui->page_30->hide();
        w.sale.dispenseProgressMax = 100;
        w.sale.dispenseProgress = 50;
        w.animationErg(false);
        QVERIFY(p.showing(w.pageItem(739)->itemPic, 336));
        w.ui->page_31->hide();
    }

    // A scheduled picture that is missing never holds the sale up: the video area shows the
    // drink's own picture, and the file is logged once however often the page is drawn.
    void missingScheduledPictureShowsTheDrink()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        // The path lies inside the sandbox and no such file is created there, so loading it has to
        // fail.
        const QString missing = Locations::zelvo() + QStringLiteral("/QMZ/Schedule/gone.png");
        w.advert.scheduleFlagC = true;
        w.setIV(0, QStringLiteral("1;I;") + missing);
        // The counter is static because a lambda must capture nothing to serve as a message
        // handler. A static is initialised once, hence the separate reset.
        static int lines = 0;
        lines = 0;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            if (m.contains(QStringLiteral("gone.png")))
                ++lines;
        });
        // openDrinkPage() draws page 30 once and the next line draws it again, so a count of 1
        // proves that the second drawing did not log the file again.
        openDrinkPage(p);
        w.drawPage(30);
        // The previous handler and the advert state are put back before the first check, because a
        // failing QCOMPARE leaves the function at once and would leave them in place for the later
        // tests.
        qInstallMessageHandler(previous);
        w.advert.scheduleFlagC = false;
        w.setIV(0, QString());
        QCOMPARE(lines, 1);
        ItemForm *area = w.pageItem(721);
        QVERIFY(!area->itemFrame->isHidden());
        QVERIFY(!area->itemPic->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(w.pages.currentPage, 30);
        area->itemFrame->hide();
    }

    // A popup medium of a kind the panel cannot show leaves the media area as it was.
    void unknownPopupMediumLeavesTheArea()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        // The window's own table is changed here, so the old entry is kept and written back at the
        // end; the other popup tests read the same table.
        const QString before = w.config.imagePaths->value(3387);
        (*w.config.imagePaths)[3387] = Locations::zelvo() + QStringLiteral("/QMZ/Image/clip.mp4");
        ItemForm *item = w.pageItem(StatePopupKinds::popupItem(67));
        // The marker's pixels are never set and do not matter. The cache key identifies this very
        // pixmap, so an equal key afterwards means that nothing replaced it in the label.
        const QPixmap marker(10, 10);
        item->itemPic2->setPixmap(marker);
        w.popups.statusPopupKind = 13;
        w.drawPage(67);
        QCOMPARE(item->itemPic2->pixmap(Qt::ReturnByValue).cacheKey(), marker.cacheKey());
        // The popup's text has to appear although its medium was rejected, so the unknown medium
        // does not stop the rest of the drawing.
        QVERIFY(p.text(StatePopupKinds::popupItem(67)).contains(p.message(StatePopupKinds::kind(13)->text)));
        (*w.config.imagePaths)[3387] = before;
        w.closePopupSt();
    }

    // --- the drink's end -----------------------------------------------------------------

    void waitFinishPollsUntilTheBoardEnds()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        openDrinkPage(p);
        // A report needs both QR payment switched on and an order id; cashSaleReportsNothing()
        // covers the case without an order.
        w.config.qrPayEnabled = true;
        w.pay.orderId = QStringLiteral("Q-17");
        w.board.statusByte10 = 5;
        w.timerWaitFinish->start(1500);
        // waitFinish() is called directly instead of waiting 1500 ms for its timer. The timer is
        // started only so that the test can see whether the call leaves it running or stops it.
        w.waitFinish();
        QVERIFY(w.timerWaitFinish->isActive());   // still on drink 5: nothing changes
        QVERIFY(w.sale.dispensing);
        QCOMPARE(w.pages.currentPage, 30);
        QVERIFY(p.reports.isEmpty());

        // A zero in this status byte means the board has finished. The same call now stops the
        // timer, clears the sale, returns home, writes 23 to the signal file and reports the order
        // with 100.
        w.board.statusByte10 = 0;
        w.waitFinish();
        QVERIFY(!w.timerWaitFinish->isActive());
        QVERIFY(!w.sale.dispensing);
        QCOMPARE(w.sale.selectedDrink, 0);
        QCOMPARE(w.pages.currentPage, w.pages.homePage);
        QCOMPARE(SignalFile::read(), 23);
        QCOMPARE(p.reports, (QList<Report>{{"Q-17", 100}}));

        // The same order is not reported again by a later sale without a new order.
        openDrinkPage(p);
        // The status byte is still 0, so this second sale ends on its first check. The list stays
        // at one entry because Q-17 has been reported already.
        w.timerWaitFinish->start(1500);
        w.waitFinish();
        QCOMPARE(p.reports.size(), 1);
    }

    void cashSaleReportsNothing()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        openDrinkPage(p);
        // The order id was emptied by panel(), and that alone has to keep the report back.
        w.config.qrPayEnabled = true;   // QR payment on, but no order for this sale
        w.board.statusByte10 = 0;
        w.waitFinish();
        QVERIFY(p.reports.isEmpty());
        QCOMPARE(w.pages.currentPage, w.pages.homePage);
    }

    // --- the snack's end -----------------------------------------------------------------

    void finishSpg_data()
    {
        // Without a flag or an earlier result the sale counts as delivered and reports 100. Flag
        // 0x2000 standing at the end gives 400, and a result set beforehand, here 402, is passed
        // on instead of being overwritten by 100.
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("reported");
        QTest::newRow("delivered") << 0 << 0 << 100;
        QTest::newRow("credit returned") << 0x2000 << 0 << 400;
        QTest::newRow("failure already set") << 0 << 402 << 402;
    }
    void finishSpg()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QFETCH(int, flags);
        QFETCH(int, result);
        QFETCH(int, reported);
        w.config.qrPayEnabled = true;
        w.pay.orderId = QStringLiteral("S-%1").arg(reported);
        w.pay.dispenseResult = result;
        w.board.statusFlags1112 = flags;
        // Sets up a code sale in mid-dispense. Each of these fields except the selected button is
        // checked below, because a leftover code or flag would carry over into the next customer's
        // sale.
        w.sale.dispensing2 = true;
        w.sale.boardDispense = true;
        w.sale.snackCode = QStringLiteral("A12");
        w.sale.codeEntry = 3;
        w.sale.selectedButton = 3;
        w.drawPage(36);
        w.ui->page_36->show();
        w.timerFinishSpg->start(1500);
        w.finishSpg();
        QVERIFY(!w.timerFinishSpg->isActive());
        QVERIFY(w.ui->page_36->isHidden());
        QVERIFY(!w.sale.dispensing2);
        QVERIFY(!w.sale.boardDispense);
        QCOMPARE(w.sale.codeEntry, 0);
        QVERIFY(w.sale.snackCode.isEmpty());
        QCOMPARE(w.pages.currentPage, w.pages.homePage);
        QCOMPARE(SignalFile::read(), 23);
        // The order id is still set after the report, so it can be read back from the window here.
        // What prevents a second report is therefore not an emptied id.
        QCOMPARE(p.reports, (QList<Report>{{w.pay.orderId, reported}}));
        // The flags belong to the shared window and panel() does not set them, so a leftover
        // 0x2000 could turn a later test's result into a failure.
        w.board.statusFlags1112 = 0;
    }

    // Page 36 for a typed code shows the product's name from the products table as text: a
    // name with markup in it is shown as written, not as bold text or a broken label.
    void typedSnackNameIsText()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QVERIFY(w.config.products);
        const QStringList before = *w.config.products;
        const QString picture = TestEnvironment::current().root() + QStringLiteral("/toffee.png");
        // A real image file is written so that the product row names a picture that can be loaded.
        QImage img(120, 160, QImage::Format_RGB32);
        img.fill(QColor(200, 120, 40));
        QVERIFY(img.save(picture));
        *w.config.products = QStringList{
            QStringList{picture, "1", "A22", "pic", "", "", "", "", "", "", "<b>Toffee</b> & <i>cream", "Sweet"}
                .join(QLatin1Char(';'))};
        // The code equals the third field of the row above, which is how the page finds the
        // product. The name is the field at index 10, counting from 0.
        w.sale.snackCode = QStringLiteral("A22");
        w.sale.snackStep = 3;
        w.sale.codeEntry = 0;
        w.drawPage(36);
        w.ui->page_36->show();
        w.ui->page_36->raise();
        QLabel *name = w.pageItem(821)->itemText1;
        QTextDocument shown;
        // The label's text is read the way a rich-text label would show it. An escaped name comes
        // back exactly as written; an unescaped one would lose its tags and read "Toffee & cream".
        // The unclosed tag in the name is deliberate.
        shown.setHtml(name->text());
        QCOMPARE(shown.toPlainText().trimmed(), QStringLiteral("<b>Toffee</b> & <i>cream"));
        shot("dispense-036-typed-code-markup-name.png");
        w.ui->page_36->hide();
        *w.config.products = before;
    }

    void finishSpgDuringADrinkStaysOnPage31()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.sale.selectedButton = 1;
        w.sale.selectedDrink = 1;
        w.sale.dispensing = true;
        w.drawPage(31);
        w.ui->page_31->show();
        w.sale.dispensing2 = true;
        w.drawPage(36);
        w.ui->page_36->show();
        // Drawing page 36 over the running drink has to remember page 31, since that is where
        // finishSpg() goes back to.
        QCOMPARE(w.pages.lastMenuPage, 31);
        w.finishSpg();
        QCOMPARE(w.pages.currentPage, 31);
        // The snack's end must leave the drink's sale alone: its flag stays set and its page stays
        // visible, unlike in finishSpg(), where no drink is running and the panel returns home.
        QVERIFY(w.sale.dispensing);
        QVERIFY(!w.ui->page_31->isHidden());
        w.ui->page_31->hide();
    }

    // --- machine-state popups ----------------------------------------------------------------

    void statePopups_data()
    {
        // Each row pairs a popup kind with the page that shows it, the picture expected in its
        // media area, and whether the popup closes by itself.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("media");
        QTest::addColumn<bool>("timer");
        QTest::newRow("1 on 67") << 1 << 67 << 3375 << false;   // no keypad sections: no timer
        QTest::newRow("4 on 69, back key only") << 4 << 69 << 3379 << false;
        QTest::newRow("9 on 68, the drink's picture") << 9 << 68 << 1172 << true;
        QTest::newRow("14 on 69, two keys") << 14 << 69 << 3391 << true;
    }
    void statePopups()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(int, media);
        QFETCH(bool, timer);
        // The selected key matters to the kind 9 row, whose media is the picture of the selected
        // drink and not one fixed for the kind.
        w.sale.selectedButton = 31;
        w.config.popupTime = 6000;
        // The kind has to be set before drawPage(), which is given only the page number.
        w.popups.statusPopupKind = kind;
        w.drawPage(page);
        QWidget *container = p.page(page);
        container->show();
        container->raise();
        const int id = StatePopupKinds::popupItem(page);
        const auto k = StatePopupKinds::kind(kind);
        QVERIFY(w.popups.statusPopupShown);
        QCOMPARE(p.text(id).isEmpty(), false);
        QVERIFY2(p.text(id).contains(p.message(k->text).left(6)), qPrintable(p.text(id)));
        QVERIFY(p.showing(w.pageItem(id)->itemPic2, media));
        QCOMPARE(w.timerClosePopupSt->isActive(), timer);
        if (page == 69) {
            // The two key layouts of page 69 exclude each other: kind 4 shows the centre key and
            // hides the confirm key, kind 14 does the reverse.
            QCOMPARE(w.pageItem(StatePopupKinds::CentreKey69)->itemFrame->isHidden(), kind != 4);
            QCOMPARE(w.pageItem(StatePopupKinds::ConfirmKey69)->itemFrame->isHidden(), kind == 4);
            if (kind == 14)
                QCOMPARE(w.timerClosePopupSt->interval(), 6000);
        }
        if (page == 68)
            QVERIFY(p.text(id, true).contains(p.message(k->text2).left(6)));
        QCOMPARE(p.topPage(), QStringLiteral("page_%1").arg(page));
        // The kind is padded to two digits, so kind 4 is saved as 04 and the files sort in order.
        shot(QStringLiteral("dispense-popup-kind-%1.png").arg(kind, 2, 10, QLatin1Char('0')));
        w.closePopupSt();
    }

    void kindOutsideTheTableCloses()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.popups.statusPopupKind = 15;
        w.drawPage(67);
        p.page(67)->show();
        // A kind the table lacks arms the closing timer with 0 ms, so the popup would go at the
        // next turn of the event loop. The test does not run the loop and makes the closing call
        // itself.
        QVERIFY(w.timerClosePopupSt->isActive());
        QCOMPARE(w.timerClosePopupSt->interval(), 0);
        w.closePopupSt();
        QVERIFY(p.page(67)->isHidden());
        QVERIFY(!w.popups.statusPopupShown);
    }

    // --- dispensing-area popup keys ----------------------------------------------------------

    void useButton39_data()
    {
        // Sale starts with drink 12 selected and 0 saved. Cancel moves 12 to saved and selects
        // 255; confirm then brings 12 back. A second cancel saves the 255 over the 12, so a
        // confirm after it restores only 255.
        QTest::addColumn<int>("condition");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("saved");
        QTest::newRow("cancel") << 1 << QList<int>{1} << 255 << 12;
        QTest::newRow("centre cancel") << 2 << QList<int>{3} << 255 << 12;
        QTest::newRow("confirm") << 1 << QList<int>{2} << 12 << 0;
        QTest::newRow("cancel kept by condition 7") << 7 << QList<int>{1} << 12 << 0;
        QTest::newRow("cancel then confirm") << 1 << QList<int>{1, 2} << 12 << 12;
        QTest::newRow("two cancels lose the drink") << 1 << QList<int>{1, 1, 2} << 255 << 255;
    }
    void useButton39()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QFETCH(int, condition);
        QFETCH(QList<int>, keys);
        w.sale.selectedDrink = 12;
        w.sale.savedDrink = 0;
        w.board.machineCondition = condition;
        for (int key : keys) {
            // Every press starts from an open popup and a free link. The reset is needed between
            // presses because each one leaves command 21 pending.
            w.popups.popupWaiting = true;
            w.link.commandPending = false;
            w.timerResetPopup->start(7000);
            w.useButton39(key);
            QVERIFY(!w.timerResetPopup->isActive());
            QVERIFY(!w.popups.popupWaiting);
            QVERIFY(w.link.commandPending);
            QCOMPARE(w.link.pendingCommand, 21);
        }
        QTEST(w.sale.selectedDrink, "selected");
        QTEST(w.sale.savedDrink, "saved");
        // The pending command was never sent to a board here, so it is dropped, and the condition
        // cleared, before the next test uses the shared window.
        w.link.commandPending = false;
        w.board.machineCondition = 0;
    }

    // --- insufficient credit -----------------------------------------------------------------

    void creditPopupOverTheCurrentPage_data()
    {
        QTest::addColumn<bool>("qr");
        QTest::addColumn<bool>("waterLoad");
        QTest::newRow("not enough credit") << false << false;
        QTest::newRow("water load needs QR payment too") << false << true;
    }
    void creditPopupOverTheCurrentPage()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QFETCH(bool, waterLoad);
        // Noted before the popup opens, because the popup is an overlay: page 44 is visible and on
        // top while the current page number stays as it was.
        const int home = w.pages.currentPage;
        w.board.statusFlags1112 = waterLoad ? 0x0008 : 0;
        w.board.statusWord = 3;
        w.board.statusByte10 = 0;
        w.openPopupC();
        QCOMPARE(w.pages.currentPage, home);   // drawn over the page, never current
        QVERIFY(!w.ui->page_44->isHidden());
        QCOMPARE(p.topPage(), QStringLiteral("page_44"));
        QVERIFY(p.text(880).contains(p.message(137).left(6)));
        QCOMPARE(w.timerClosePopup->interval(), 5000);
        if (!waterLoad)
            shot("dispense-044-not-enough-credit.png");
        w.closePopup();
        // These words were set by hand and not by a status answer, so they are cleared by hand
        // too.
        w.board.statusWord = 0;
        w.board.statusFlags1112 = 0;
    }

    // --- the status answer's other endings ---------------------------------------------------

    void drinkEndArmsWaitFinishAt1500()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        p.m.setCredit(2.5);
        // This test lets the answers drive the sale, in contrast to the ones above that set the
        // fields themselves: it polls until dispensing starts, then until the status byte returns
        // to 0.
        p.m.dispenseSteps = 3;
        QVERIFY(p.m.selectDrink(5));
        QVERIFY(p.pollUntil([&] { return w.sale.dispensing; }));
        QCOMPARE(SignalFile::read(), 22);
        QVERIFY(!w.ui->page_30->isHidden() || !w.ui->page_31->isHidden());
        QVERIFY(p.pollUntil([&] { return w.board.statusByte10 == 0; }));
        QVERIFY(w.timerWaitFinish->isActive());
        QCOMPARE(w.timerWaitFinish->interval(), 1500);
        QVERIFY(w.sale.endCheckPending);
        // Cleared so that the 23 read at the end can only come from waitFinish().
        SignalFile::write(0);
        w.waitFinish();
        QCOMPARE(w.pages.currentPage, w.pages.homePage);
        QCOMPARE(SignalFile::read(), 23);
    }

    void codeSaleEndsThroughFinishSpg()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        p.m.dispenseSteps = 3;
        QVERIFY(p.m.selectCode(QStringLiteral("A12")));
        w.sale.boardDispense = true;   // request 22 went out
        QVERIFY(p.pollUntil([&] { return w.sale.dispensing2; }));
        QVERIFY(!w.ui->page_36->isHidden());
        QCOMPARE(SignalFile::read(), 22);
        // The answers arm the closing timer; finishSpg() is then called directly, so the test
        // checks the 1500 ms interval without waiting for it.
        QVERIFY(p.pollUntil([&] { return w.timerFinishSpg->isActive(); }));
        QCOMPARE(w.timerFinishSpg->interval(), 1500);
        shot("dispense-036-snack.png");
        SignalFile::write(0);
        w.finishSpg();
        QCOMPARE(w.pages.currentPage, w.pages.homePage);
        QCOMPARE(SignalFile::read(), 23);
    }

    void flag0010SendsTheDisplayRequest()
    {
        Panel &p = panel();
        p.m.extraFlags = 0x0010;
        QVERIFY(p.poll());
        // The request goes out while the poll's answer is handled, so it is already the last thing
        // sent when poll() returns.
        QCOMPARE(p.lastSent(), QStringLiteral("0A04"));
        p.m.extraFlags = 0;
        QVERIFY(p.poll());
    }

    void failuresReportOnce_data()
    {
        // These results are set while the answer is handled, before the sale ends. Flag 0x2000
        // gives 402 here, whereas finishSpg() gives 400 when it finds the flag with no result set.
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("result");
        QTest::newRow("code cancelled") << 0x0040 << 401;
        QTest::newRow("credit returned") << 0x2000 << 402;
    }
    void failuresReportOnce()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        QFETCH(int, flag);
        QFETCH(int, result);
        w.config.qrPayEnabled = true;
        w.pay.orderId = QStringLiteral("F-%1").arg(result);
        w.sale.snackStep = 2;
        w.sale.snackCode = QStringLiteral("A1");
        p.m.extraFlags = flag;
        QVERIFY(p.poll());
        QCOMPARE(w.pay.dispenseResult, result);
        if (flag == 0x0040) {
            QCOMPARE(w.sale.snackStep, 0);
            QVERIFY(w.sale.snackCode.isEmpty());
        }
        // The sale's end finds the order reported already.
        w.sale.dispensing = true;
        w.board.statusByte10 = 0;
        p.m.extraFlags = 0;
        // The sale now ends like a normal one, which would report 100. The list must still hold
        // the single failure, neither repeated nor replaced.
        w.waitFinish();
        QCOMPARE(p.reports, (QList<Report>{{w.pay.orderId, result}}));
        QVERIFY(p.poll());
    }

    void insufficientCreditArmsThePopup()
    {
        Panel &p = panel();
        MainWindow &w = *p.w;
        w.config.creditPopupOn = true;
        w.config.payPopupEnabled = false;
        p.m.setCredit(0);
        QVERIFY(!p.m.selectDrink(5));   // refused: the status word says what is missing
        // The refusal has to show within three answers. The popup is only armed then, with a delay
        // of 2000 ms, and the test opens it itself.
        QVERIFY(p.pollUntil([&] { return w.timerOpenPopupC->isActive(); }, 3));
        QCOMPARE(w.timerOpenPopupC->interval(), 2000);
        w.openPopupC();
        QVERIFY(!w.ui->page_44->isHidden());
        w.closePopup();
        p.m.setCredit(2.5);
        // With the credit restored, polling goes on until the status word is 0 again, so the
        // refusal does not outlive this test.
        QVERIFY(p.pollUntil([&] { return w.board.statusWord == 0; }));
    }
};

VM_TEST_MAIN(TestDispenseWindow)
#include "tst_dispensewindow.moc"
