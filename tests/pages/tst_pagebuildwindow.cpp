// The end of start-up on the real main window: all pages built from each layout table with
// the built-in theme, the recorded geometry, the key wiring, the credit captions, the machine
// display lines, and a screenshot of every page as the customer sees it, with a contact sheet of
// them in each of the six languages.
#include "fakemediaplayer.h"
#include "homepanel.h"
#include "itemform.h"
#include "layoutrow.h"
#include "languagetable.h"
#include "layouttable.h"
#include "mainwindow.h"
#include "screenview.h"
#include "pagecatalogue.h"
#include "pageframe.h"
#include "pagerules.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The window with the touch handling's press and release slots, to see the keys wired to them.
class PressWindow : public MainWindow
{
    Q_OBJECT
public:
    int presses = 0;
    int releases = 0;
public slots:
    void pressButton() { ++presses; }
    void releaseButton() { ++releases; }
};

// The window with a record of the objects its event filter sees.
class ProbeWindow : public MainWindow
{
public:
    QSet<QObject *> filtered;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::User)
            filtered.insert(watched);
        return MainWindow::eventFilter(watched, event);
    }
};

QList<LayoutRow> rowsOf(bool vexo)
{
    QList<LayoutRow> rows;
    QFile f(LayoutTable::resourcePath(vexo));
    f.open(QIODevice::ReadOnly | QIODevice::Text);
    LayoutTable::read(f, [&rows](const QString &line, int) { rows << LayoutRow(line); });
    return rows;
}

QRect frameOf(MainWindow &w, int id)
{
    return w.pageItem(id)->itemFrame->geometry();
}

} // namespace

class TestPageBuildWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProbeWindow> m_window;
    std::unique_ptr<HomePanel> m_panel;   // the window of the screenshots, its board the machine model

    // The panel font the window's texts use (loaded here when the window has none).
    static void usePanelFont(MainWindow &w)
    {
        if (!w.startup.fontFamily.isEmpty())
            return;
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PanelSans.ttf"));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            w.startup.fontFamily = QFontDatabase::applicationFontFamilies(id).first();
    }

    std::unique_ptr<ProbeWindow> built(bool vexo, bool qrPay = false)
    {
        TestEnvironment::current().runner().clear();
        auto w = std::make_unique<ProbeWindow>();
        usePanelFont(*w);
        w->config.themeVexo = vexo;
        w->config.qrPayEnabled = qrPay;
        w->timerCloseInit->start(500);
        w->closeInit();
        return w;
    }

    // The pages as the drawing would show one of them: its container over the whole window.
    QImage grabPage(MainWindow &w, int page)
    {
        QWidget *container = w.findChild<QWidget *>(PageRules::containerName(page));
        if (!container)
            return QImage();
        const QList<QWidget *> pages = w.findChildren<QWidget *>(QRegularExpression("^page_\\d+$"),
                                                                 Qt::FindDirectChildrenOnly);
        for (QWidget *p : pages)
            p->setVisible(p == container);
        container->setGeometry(0, 0, int(1080 * ratio), int(1920 * ratioY));
        container->raise();
        // Page 45 as the topping set-up shows it for a drink with every option.
        for (const char *group : {"wdgPer", "wdgScp", "wdgTop", "wdgSnack"})
            if (QWidget *g = container->findChild<QWidget *>(group)) {
                g->show();
                g->raise();
            }
        QImage image(container->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        container->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // A label's text as the customer reads it: without its styling, on one line.
    static QString plainText(const QString &html)
    {
        QString t = html;
        t.replace(QStringLiteral("<br>"), QStringLiteral(" "));
        return QTextDocumentFragment::fromHtml(t).toPlainText().simplified();
    }

    // The texts of the message table that only its Italian column has, against the column of
    // `language`: one of them on a page shown in that language is a text the change of
    // language left behind.
    static QSet<QString> textsOnlyInItalian(int language)
    {
        const QStringList italian = LanguageTable::read(1).messages;
        const QStringList other = LanguageTable::read(language + 1).messages;
        QSet<QString> otherTexts;
        for (const QString &t : other)
            otherTexts.insert(plainText(t));
        QSet<QString> only;
        for (int m = 0; m < italian.size() && m < other.size(); ++m) {
            const QString text = plainText(italian.at(m));
            if (!text.isEmpty() && plainText(other.at(m)) != text && !otherTexts.contains(text))
                only.insert(text);
        }
        return only;
    }

    // The texts of the labels a page shows.
    static QStringList shownTexts(QWidget *container)
    {
        QStringList texts;
        if (!container)
            return texts;
        for (QLabel *label : container->findChildren<QLabel *>())
            if (label->isVisibleTo(container) && !label->size().isEmpty()) {
                const QString t = plainText(label->text());
                if (!t.isEmpty())
                    texts << t;
            }
        return texts;
    }

    // A page as the panel shows it to a customer, in the panel's language: a popup by its opener
    // with its first kind, every other page by its drawing.
    static void showAsTheCustomerSees(MainWindow &w, int page)
    {
        // The customer's choice on the pages after a product page: the first key, drink 1.
        w.sale.selectedButton = 1;
        w.sale.selectedDrink = 1;
        w.pages.currentPage = page;
        switch (page) {
        case 39:
            w.openPopup(1);   // the dispensing area: take the suggested cup
            break;
        case 57:
            w.openAlipay(1);   // QR payment: the choice of the app
            break;
        case 58:
            w.openPopupPay(1);   // payment system: the choice of cash or card
            break;
        case 61:
            w.openPopupAcq(1);   // the water module's first popup
            break;
        case 69:
            w.openPopupMug();
            w.drawPage(page);
            break;
        default:
            if (PageFrame::hasCase(page))
                w.drawPage(page);
            break;
        }
    }

    // A page without a container of its own: its items where they lie on the screen.
    QImage itemsPlacedElsewhere(MainWindow &w, int page)
    {
        QImage image(int(1080 * ratio), int(1920 * ratioY), QImage::Format_RGB32);
        image.fill(QColor(60, 60, 60));
        QPainter painter(&image);
        QFile table(LayoutTable::resourcePath(false));
        if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
            return QImage();
        int position = 0;
        LayoutTable::read(table, [&](const QString &, int rowPage) {
            ItemForm *item = w.pageItem(position++);
            if (rowPage != page || !item)
                return;
            QWidget *frame = item->itemFrame;
            const bool hidden = frame->isHidden();
            frame->show();
            frame->render(&painter, frame->mapTo(&w, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
            painter.setPen(Qt::yellow);
            painter.drawRect(QRect(frame->mapTo(&w, QPoint(0, 0)), frame->size()).adjusted(0, 0, -1, -1));
            frame->setHidden(hidden);
        });
        painter.setPen(Qt::white);
        QFont f = painter.font();
        f.setPixelSize(40);
        painter.setFont(f);
        painter.drawText(QRect(0, 20, image.width(), 60), Qt::AlignCenter,
                         QStringLiteral("page %1: items placed on other pages").arg(page));
        return image;
    }

private slots:
    void initTestCase()
    {
        FakeMediaPlayer::install();
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_panel.reset();
        FakeMediaPlayer::uninstall();
    }
    void init()
    {
        TestEnvironment::current().freshRoot();
    }

    void closeInitBuildsAllPages_data()
    {
        QTest::addColumn<bool>("vexo");
        QTest::newRow("standard") << false;
        QTest::newRow("vexo") << true;
    }
    void closeInitBuildsAllPages()
    {
        QFETCH(bool, vexo);
        auto w = built(vexo);
        const QList<LayoutRow> rows = rowsOf(vexo);

        // The desktop video player was started and closed through the runner.
        QVERIFY(TestEnvironment::current().runner().lines().contains("totem --play"));

        // 1,617 items in file order, ids equal to positions but one.
        QCOMPARE(w->pages.pageItems->size(), 1617);
        for (int pos = 0; pos < w->pages.pageItems->size(); ++pos)
            QCOMPARE(w->pages.pageItems->at(pos)->getId(), pos == 650 ? 65 : pos);
        QVERIFY(w->pages.pagesBuilt);
        QVERIFY(w->startup.initDone);
        QVERIFY(!w->board.logAcqPending);
        QVERIFY(!w->timerCloseInit->isActive());
        QCOMPARE(w->timerClearMemMan->interval(), 5000);
        QVERIFY(w->timerClearMemMan->isActive());
        QCOMPARE(w->timerCheckMem->interval(), 21600000);
        QVERIFY(w->timerCheckMem->isActive());
        QCOMPARE(w->timerReadLogAcq->interval(), 600000);
        QVERIFY(w->timerReadLogAcq->isActive());
        QCOMPARE(w->timerResetVideo->interval(), 7200000);
        QVERIFY(w->timerResetVideo->isActive());
        QVERIFY(w->ui->widget->isHidden());
        QCOMPARE(w->ui->widget->geometry(), QRect(1060, 1900, 16, 16));

        // The rectangle records of the end of start-up.
        const int toppingA[] = {345, 346, 347, 348, 349, 350, 603, 604, 605, 606, 607, 608};
        const int toppingB[] = {889, 892, 890, 891, 893, 894, 793, 796, 794, 795, 797, 798};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(w->pages.toppingRectsA[i], frameOf(*w, toppingA[i]));
            QCOMPARE(w->pages.toppingRectsB[i], frameOf(*w, toppingB[i]));
        }
        // The language keys' places: laid out, moved to their absolute rows by the variant
        // theme, and the row used when the direct-selection page opens the language page.
        for (int i = 0; i < 6; ++i) {
            const QRect laidOut = frameOf(*w, 313 + i);
            QCOMPARE(w->pages.vexoRects[i], w->config.themeVexo ? QRect(laidOut.x(), 1796, laidOut.width(), laidOut.height())
                                                   : laidOut);
            QCOMPARE(w->pages.directLanguageRects[i], QRect(laidOut.x(), 1713, laidOut.width(), laidOut.height()));
        }
        QCOMPARE(w->advert.videoY, w->config.themeVexo ? 1204 : 0);

        // The stored rectangles and video areas of the home pages, the dispensing picture size.
        const int rects[8][3] = {{6, 5, 4}, {33, 32, 31}, {61, 60, 59}, {364, 363, 362},
                                 {391, 390, 389}, {419, 418, 417}, {994, 993, 992}, {1023, 1022, 1021}};
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k)
                QCOMPARE(w->pages.itemRects[3 * i + k], frameOf(*w, rects[i][k]));
        QCOMPARE(QRect(w->pages.videoAreaX, w->pages.videoAreaY, w->pages.videoW, w->pages.videoH), frameOf(*w, 1010));
        QCOMPARE(QRect(w->pages.videoAccX, w->pages.videoAccY, w->pages.videoAccW, w->pages.videoAccH), frameOf(*w, 1039));
        QCOMPARE(QSize(w->pages.dispPicW, w->pages.dispPicH), frameOf(*w, 716).size());
        for (bool on : w->sale.optionOn)
            QVERIFY(!on);

        // Keys wired to the press dispatcher exactly on the rows with a key number, except the
        // credit popup.
        for (int pos = 0; pos < w->pages.pageItems->size(); ++pos) {
            const bool expected = rows.at(pos).value(LayoutRow::Key) > 0 && pos != 880;
            const bool connected = QObject::disconnect(w->pageItem(pos)->itemButton, &QPushButton::clicked,
                                                       w.get(), &MainWindow::clickButton);
            QVERIFY2(connected == expected, qPrintable(QString("row %1").arg(pos)));
        }

        // The window watches the containers of the 33 pages with a sugar bar.
        for (int p = 1; p <= 72; ++p) {
            QWidget *container = w->findChild<QWidget *>(PageRules::containerName(p));
            if (!container)
                continue;
            QEvent probe(QEvent::User);
            QCoreApplication::sendEvent(container, &probe);
            QVERIFY2(w->filtered.contains(container) == PageRules::installsEventFilter(p), qPrintable(QString::number(p)));
        }

        // Credit captions shown without QR payment.
        for (int id : PageCatalogue::creditCaptionItems())
            QVERIFY(!w->pageItem(id)->itemText2->isHidden());
        QCOMPARE(w->pageItem(5000), nullptr);
        QCOMPARE(w->pageItem(-1), nullptr);
    }

    // With the touch handling's slots in the window, the keys reach them too.
    void keysReachPressAndRelease()
    {
        auto w = std::make_unique<PressWindow>();
        w->closeInit();
        QPushButton *key = w->pageItem(1)->itemButton;
        emit key->pressed();
        emit key->released();
        QCOMPARE(w->presses, 1);
        QCOMPARE(w->releases, 1);
        QPushButton *noKey = w->pageItem(0)->itemButton;
        emit noKey->pressed();
        QCOMPARE(w->presses, 1);
    }

    void creditCaptionsFollowQrPayment()
    {
        auto w = built(false, true);
        for (int id : PageCatalogue::creditCaptionItems())
            QVERIFY(w->pageItem(id)->itemText2->isHidden());
        w->config.qrPayEnabled = false;
        w->showCreditCaptions();
        for (int id : PageCatalogue::creditCaptionItems())
            QVERIFY(!w->pageItem(id)->itemText2->isHidden());
    }

    // Rows after the table: a page outside 1 to 72 appends nothing, a short row is padded.
    void rowsAfterTheTable()
    {
        auto w = std::make_unique<ProbeWindow>();
        w->getCoordinate();
        QCOMPARE(w->pages.pageItems->size(), 1617);
        w->createPage("1617;1;1;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;extra", 73);
        w->createPage("1617;1;1;1;1", 72);
        QCOMPARE(w->pages.pageItems->size(), 1618);
        QCOMPARE(w->pageItem(1617)->getId(), 1617);
    }

    // Without the embedded table no page is built and the start screen stays.
    void missingLayoutBuildsNothing()
    {
        auto w = std::make_unique<ProbeWindow>();
        Q_CLEANUP_RESOURCE(layout);
        w->closeInit();
        Q_INIT_RESOURCE(layout);
        QCOMPARE(w->pages.pageItems->size(), 0);
        QVERIFY(!w->pages.pagesBuilt);
        QVERIFY(!w->timerClearMemMan->isActive());
        QVERIFY(!w->timerCheckMem->isActive());
        for (const QRect &r : w->pages.toppingRectsA)
            QVERIFY(r.isNull());
        QVERIFY(w->startup.initDone);
    }

    // The start screen's lines (the program's version, the tables read from the built-in copies)
    // lie on the card of the start picture: under its title band, inside its frame, whatever
    // their number.
    void startLinesLieOnTheStartCard()
    {
        auto w = std::make_unique<ProbeWindow>();
        const QImage start(QStringLiteral(":/QMZ/Image/pagina zucchero.jpg"));
        QVERIFY(!start.isNull());
        const QImage page = start.scaled(w->ui->label->size(), Qt::IgnoreAspectRatio);
        // The band's foot: the first line, down the middle, of another colour than the top.
        const QColor top = page.pixelColor(page.width() / 2, 0);
        int band = 0;
        for (int y = 1; y < page.height() / 4 && !band; ++y) {
            const QColor c = page.pixelColor(page.width() / 2, y);
            if (qAbs(c.red() - top.red()) + qAbs(c.green() - top.green()) + qAbs(c.blue() - top.blue()) > 60)
                band = y;
        }
        QVERIFY(band > 0);
        const QRect lines = w->ui->label_2->geometry();
        QVERIFY2(lines.top() >= band + 6, qPrintable(QStringLiteral("lines from y %1, band to %2").arg(lines.top()).arg(band)));
        QVERIFY(lines.left() >= 30 && lines.right() <= page.width() - 30);
        QVERIFY(w->ui->label_2->wordWrap() || lines.width() >= 900);
        QVERIFY(lines.bottom() <= page.height() - page.height() / 24);
    }

    void displayLinesBeforeThePagesExist()
    {
        auto w = std::make_unique<ProbeWindow>();
        w->showDisplay("BLINDING LED OK", "");
        QCOMPARE(w->board.displayLine1, QString("BLINDING LED OK"));
        QCOMPARE(w->board.displayLine2, QString());
        w->showDisplay("", "SECOND");
        QCOMPARE(w->board.displayLine1, QString("BLINDING LED OK"));
        QCOMPARE(w->board.displayLine2, QString("SECOND"));
    }

    void displayLines_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("lastMenu");
        QTest::addColumn<int>("display");
        QTest::newRow("family page") << 4 << 0 << 0 << 109;
        QTest::newRow("credit popup over confirmation") << 44 << 14 << 5 << 325;
        QTest::newRow("credit popup over dispensing") << 44 << 30 << 5 << 140;
        QTest::newRow("pool page 38") << 38 << 0 << 0 << 24;
        QTest::newRow("language page over page 9") << 12 << 0 << 9 << 264;
        QTest::newRow("standby") << 35 << 0 << 0 << 812;
        QTest::newRow("scrolling page") << 72 << 0 << 0 << 1614;
    }
    void displayLines()
    {
        QFETCH(int, current);
        QFETCH(int, next);
        QFETCH(int, lastMenu);
        QFETCH(int, display);
        if (!m_window)
            m_window = built(false);
        MainWindow &w = *m_window;
        w.link.serialError = false;
        w.config.qrPayEnabled = false;
        w.pages.currentPage = current;
        w.pages.nextPage = next;
        w.pages.lastMenuPage = lastMenu;
        w.board.credit = 1.5;
        w.board.priceDecimals = 2;
        w.showDisplay("LINE ONE", "LINE TWO");
        QVERIFY(w.pageItem(display)->itemText1->text().contains(">LINE ONE<"));
        QVERIFY(w.pageItem(display)->itemText2->text().contains(">LINE TWO<"));
        QVERIFY(w.pageItem(display - 1)->itemText1->text().contains(">1.50<"));
    }

    void displayLinesInTheErrorStateAndWithQrPayment()
    {
        if (!m_window)
            m_window = built(false);
        MainWindow &w = *m_window;
        w.pages.currentPage = 5;
        w.config.qrPayEnabled = false;
        w.link.serialError = false;
        w.showDisplay("A", "B");
        w.link.serialError = true;
        w.showDisplay("", "SERIAL");
        QCOMPARE(w.board.displayLine2, QString("SERIAL"));
        QVERIFY(w.pageItem(140)->itemText2->text().contains("></font>"));
        QVERIFY(w.pageItem(140)->itemText1->text().contains(">A<"));
        w.link.serialError = false;

        w.config.qrPayEnabled = true;
        w.board.credit = 3;
        w.showDisplay("C", "");
        QVERIFY(w.pageItem(139)->itemText1->text().contains("></font>"));
        QVERIFY(w.pageItem(139)->itemText2->text().contains("></font>"));
        w.config.qrPayEnabled = false;

        // An empty first line with a second one starts the end-of-code timer.
        w.timerEndCode->stop();
        w.showDisplay("", "A1");
        QVERIFY(w.timerEndCode->isActive());
        QCOMPARE(w.timerEndCode->interval(), 4000);
        w.timerEndCode->stop();
    }

    // A picture of every page in each of the panel's six languages, on one contact sheet per
    // language; the pictures of single pages in the first language.
    void screenshots_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::newRow("Italian") << 0 << "it";
        QTest::newRow("English") << 1 << "en";
        QTest::newRow("German") << 2 << "de";
        QTest::newRow("French") << 3 << "fr";
        QTest::newRow("Spanish") << 4 << "es";
        QTest::newRow("Portuguese") << 5 << "pt";
    }
    // The panel of the screenshots on a machine's screen, started and priced, in `language`.
    MainWindow *panelIn(const QSize &screen, int language)
    {
        if (m_panel && m_panel->screen != screen)
            m_panel.reset();
        if (!m_panel) {
            m_panel = std::make_unique<HomePanel>();
            m_panel->screen = screen;
            usePanelFont(*m_panel->w);
            if (!m_panel->startPriced())
                return nullptr;
        }
        MainWindow &w = *m_panel->w;
        w.board.credit = 2.5;
        w.config.qrPayEnabled = false;
        // The language as the board's status answer changes it: the message column read again
        // and the shown page re-texted; every other page gets its texts from its drawing below,
        // as when the customer reaches it.
        w.board.currentLanguage = language;
        w.refreshLingua(language);
        return &w;
    }

    void screenshots()
    {
        QFETCH(int, language);
        QFETCH(QString, code);
        MainWindow *panel = panelIn(QSize(1080, 1920), language);
        QVERIFY(panel);
        MainWindow &w = *panel;
        const bool first = language == 0;
        const QSet<QString> italianOnly = first ? QSet<QString>() : textsOnlyInItalian(language);
        QStringList leftovers;
        const int columns = 9;
        const QSize thumb(360, 640);   // readable: each page at least 360 pixels wide
        QImage sheet(columns * (thumb.width() + 8) + 8, 8 * (thumb.height() + 40) + 8, QImage::Format_RGB32);
        sheet.fill(QColor(40, 40, 40));
        QPainter sheetPainter(&sheet);
        sheetPainter.setPen(Qt::white);
        int saved = 0;
        for (int page = 1; page <= 72; ++page) {
            const int cell = page - 1;
            const QPoint at(8 + (cell % columns) * (thumb.width() + 8), 8 + (cell / columns) * (thumb.height() + 40));
            QImage image;
            if (PageRules::hasContainer(page)) {
                showAsTheCustomerSees(w, page);
                w.showDisplay(QStringLiteral("SELECT YOUR DRINK"), QStringLiteral("CREDIT 2.50"));
                image = grabPage(w, page);
                QVERIFY(!image.isNull());
                ++saved;
                if (!first)
                    for (const QString &t : shownTexts(w.findChild<QWidget *>(PageRules::containerName(page))))
                        if (italianOnly.contains(t))
                            leftovers << QStringLiteral("page %1: %2").arg(page).arg(t);
            } else {
                image = itemsPlacedElsewhere(w, page);
                QVERIFY(!image.isNull());
            }
            sheetPainter.drawImage(QRect(at, thumb), image.scaled(thumb, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            if (first)
                QVERIFY(image.save(TestEnvironment::artifactPath(QStringLiteral("page_%1.png").arg(page, 2, 10, QLatin1Char('0')))));
            sheetPainter.drawText(QRect(at.x(), at.y() + thumb.height() + 4, thumb.width(), 30), Qt::AlignCenter,
                                  QStringLiteral("page %1").arg(page));
        }
        sheetPainter.end();
        QCOMPARE(saved, 67);
        QVERIFY2(leftovers.isEmpty(), qPrintable(QStringLiteral("Italian texts left on the pages: ") + leftovers.join(", ")));
        QVERIFY(sheet.save(TestEnvironment::artifactPath(QStringLiteral("pages_contact_sheet_%1.png").arg(code))));
        if (first)
            QVERIFY(sheet.save(TestEnvironment::artifactPath(QStringLiteral("pages_contact_sheet.png"))));
    }

    // The same pages as the smallest machine screen (800 x 480) shows them, on a panel started
    // on that screen (its pictures held at the size the screen shows them): the part of the
    // screen the page takes, pixel for pixel, twelve to a row.
    void screenshotsOn800x480_data() { screenshots_data(); }
    void screenshotsOn800x480()
    {
        QFETCH(int, language);
        QFETCH(QString, code);
        const QSize small(800, 480);
        MainWindow *panel = panelIn(small, language);
        QVERIFY(panel);
        MainWindow &w = *panel;
        auto *view = dynamic_cast<ScreenView *>(w.screenView);
        QVERIFY(view);
        QCOMPARE(view->shownScale(), 0.25);
        const QRect smallPage = ScreenView::fitRect(small, QSize(1080, 1920));
        const int smallColumns = 12;
        QImage smallSheet(smallColumns * (smallPage.width() + 8) + 8, 6 * (smallPage.height() + 40) + 8,
                          QImage::Format_RGB32);
        smallSheet.fill(QColor(40, 40, 40));
        QPainter smallPainter(&smallSheet);
        smallPainter.setPen(Qt::white);
        int saved = 0;
        for (int page = 1; page <= 72; ++page) {
            if (!PageRules::hasContainer(page))
                continue;
            const int cell = page - 1;
            showAsTheCustomerSees(w, page);
            w.showDisplay(QStringLiteral("SELECT YOUR DRINK"), QStringLiteral("CREDIT 2.50"));
            QVERIFY(!grabPage(w, page).isNull());   // the page's container alone on top
            ++saved;
            const QPoint smallAt(8 + (cell % smallColumns) * (smallPage.width() + 8),
                                 8 + (cell / smallColumns) * (smallPage.height() + 40));
            const QImage screen = view->screenAt(small);
            QVERIFY(screen.pixel(smallPage.center()) != QColor(Qt::black).rgb());
            smallPainter.drawImage(smallAt, screen.copy(smallPage));
            smallPainter.drawText(QRect(smallAt.x(), smallAt.y() + smallPage.height() + 4, smallPage.width(), 30),
                                  Qt::AlignCenter, QStringLiteral("page %1").arg(page));
        }
        smallPainter.end();
        QCOMPARE(saved, 67);
        QVERIFY(smallSheet.save(
            TestEnvironment::artifactPath(QStringLiteral("pages_contact_sheet_%1_800x480.png").arg(code))));
    }
};

VM_TEST_MAIN(TestPageBuildWindow)
#include "tst_pagebuildwindow.moc"
