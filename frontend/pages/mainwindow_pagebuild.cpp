// Page building: the end of start-up, the layout loader, one item per layout row, the styled
// texts, the machine display lines and the credit captions.
#include "mainwindow.h"

#include "pageslog.h"

#include "advertplayback.h"
#include "commandrunner.h"
#include "frontendglobals.h"
#include "itemform.h"
#include "layouttable.h"
#include "pagecatalogue.h"
#include "pageitembuilder.h"
#include "picturecache.h"
#include "screenview.h"
#include "textstyler.h"
#include "ui_mainwindow.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Owns what page building keeps for the window's life; a child of the window, so it goes
// with it.
class PageBuildingHolder : public QObject
{
public:
    explicit PageBuildingHolder(QObject *window)
        : QObject(window)
    {
        // holderOf finds the holder again by this name alone, so both places have to spell it the
        // same way.
        setObjectName(QStringLiteral("pageBuildingHolder"));
    }
    ~PageBuildingHolder() override
    {
        // The builder is deleted first because it was given pointers to the styler and the picture
        // cache. Those two have to outlive it.
        delete builder;
        delete styler;
        delete pictures;
    }
    // The three stay null until first needed: the cache is made by getCoordinate or createPage,
    // the styler and the builder by createPage. The window's pagePictures and pageBuilder point at
    // the same objects without owning them.
    PictureCache *pictures = nullptr;
    TextStyler *styler = nullptr;
    PageItemBuilder *builder = nullptr;
};

PageBuildingHolder *holderOf(MainWindow *w)
{
    // The class has no meta-object of its own, so the type given here matches any QObject and the
    // name does the selecting. No other direct child of the window may carry that name.
    auto *h = w->findChild<PageBuildingHolder *>(QStringLiteral("pageBuildingHolder"), Qt::FindDirectChildrenOnly);
    if (!h)
        h = new PageBuildingHolder(w);
    return h;
}

// The scale the screen shows the pages at, as the view shows them when the pages are built:
// the pictures are held with no more pixels than the screen shows of them.
qreal shownScale(const QGraphicsView *view)
{
    // A null view, or one that is not a ScreenView, gives the scale 1.0, so pictures are then held
    // at page size.
    const auto *screen = dynamic_cast<const ScreenView *>(view);
    return screen ? screen->settledScale() : 1.0;
}

// Plain signatures, without the SLOT macro, because indexOfSlot compares them with the
// meta-object's own spelling. The macro would put a code character in front and the search would
// fail.
const char *const kPressSlot = "pressButton()";
const char *const kReleaseSlot = "releaseButton()";

} // namespace

// An id is the item's position in the list createPage fills. Ids outside the list, a negative one
// or a list that does not exist give null, so callers test the result instead of checking whether
// the pages are built.
ItemForm *MainWindow::pageItem(int id) const
{
    if (!pages.pageItems || id < 0 || id >= pages.pageItems->size())
        return nullptr;
    return pages.pageItems->at(id);
}

// Ends the start-up. The order matters: getCoordinate creates the items, and the captions, the
// recorded rectangles and checkVexo work on those items afterwards.
void MainWindow::closeInit()
{
    qCDebug(lcPages) << "Chiudo init";
    // The desktop's video player is started and closed once.
    CommandRunner::instance()->startAndClose(QStringLiteral("totem"), {QStringLiteral("--play")}, 30000);
    timerCloseInit->stop();
    getCoordinate();
    showCreditCaptions();
    getKey();

    // Starting geometry of the items other code moves later, group by group; recording stops
    // at the first group that the items do not reach.
    for (const PageCatalogue::RectGroup &group : PageCatalogue::recordedRects()) {
        // needs is the highest position that must exist, not a count: with needs 812 the list must
        // hold at least 813 items. This keeps the unguarded at() calls below inside the list.
        if (pages.pageItems->size() <= group.needs)
            break;
        // Any list other than the two topping lists means vexoRects.
        QRect *list = group.list == PageCatalogue::RectList::ToppingA ? pages.toppingRectsA
                    : group.list == PageCatalogue::RectList::ToppingB ? pages.toppingRectsB
                                                                      : pages.vexoRects;
        // The ids of a group fill consecutive places: with firstIndex 3 the group's second id is
        // stored at index 4.
        for (int i = 0; i < group.ids.size(); ++i)
            list[group.firstIndex + i] = pages.pageItems->at(group.ids.at(i))->itemFrame->geometry();
    }

    ui->widget->setGeometry(1060, 1900, 16, 16);
    ui->widget->hide();
    board.logAcqPending = false;
    // Ten minutes, in milliseconds.
    timerReadLogAcq->start(600000);
    timerResetVideo->start(AdvertPlayback::ResetMs);
    startup.initDone = true;
    // Has to follow the recording loop: with the vexo theme it writes vexoRects 0 to 5, and
    // recording afterwards could put the layout's own rows back.
    checkVexo();
    backHome();
}

// Reads the layout into memory once and goes through it twice: the first pass collects the
// pictures to preload, the second creates the items. pagesBuilt is false from the start and turns
// true only at the end, so an unreadable layout leaves it false with an empty item list.
void MainWindow::getCoordinate()
{
    qCDebug(lcPages) << "init coordinate";
    pages.pagesBuilt = false;
    QFile table(LayoutTable::resourcePath(config.themeVexo));
    // Emptied before the file is tried, so that after a failed read pageItem answers null for
    // every id instead of handing out items of an earlier build.
    pages.pageItems->clear();
    if (!table.exists() || !table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "page layout" << table.fileName() << "cannot be read; no page is built";
        return;
    }
    QByteArray text = table.readAll();
    table.close();

    // The pictures of all pages are read and scaled first, on the worker threads.
    QBuffer rows(&text);
    // The buffer reads the bytes in place, so text must stay alive and unchanged until the second
    // pass is over.
    rows.open(QIODevice::ReadOnly | QIODevice::Text);
    QVector<PictureCache::Request> requests;
    const LayoutScale scale{ratio, ratioY};
    // No warning callback is given in this pass. The second pass reads the same rows and reports,
    // so each problem is logged once.
    LayoutTable::read(rows, [&](const QString &line, int page) {
        requests += PageItemBuilder::pictureRequests(line, page, scale, config.imagePaths);
    });
    rows.close();
    PageBuildingHolder *holder = holderOf(this);
    // The cache is made once, with the page size in scaled pixels: at ratio 0.5 in both directions
    // 1080 x 1920 becomes 540 x 960. A later call reuses it with the size and scale of the first.
    if (!holder->pictures) {
        holder->pictures = new PictureCache(QSize(int(1080 * ratio), int(1920 * ratioY)), shownScale(screenView));
        pagePictures = holder->pictures;
    }
    holder->pictures->preload(requests);

    // Opening the buffer again puts the read position back to the first row.
    rows.open(QIODevice::ReadOnly | QIODevice::Text);
    LayoutTable::read(rows, [this](const QString &line, int page) { createPage(line, page); },
                      [](const QString &warning) { qWarning() << "page layout:" << warning; });
    // Released only after the second pass, because the builder draws on this same cache while it
    // creates the items.
    if (PageBuildingHolder *h = holderOf(this); h->pictures)
        h->pictures->releaseOriginals();
    // The two intervals are five seconds and six hours.
    timerClearMemMan->start(5000);
    timerCheckMem->start(21600000);
    pages.pagesBuilt = true;
}

// Builds the item of one layout row and copies what the builder has gathered so far into the
// window. The first call also sets up the builder with everything it needs from the window; later
// calls go straight to the row.
void MainWindow::createPage(QString line, int page)
{
    PageBuildingHolder *h = holderOf(this);
    if (!h->builder) {
        // getCoordinate normally has made the cache already. This covers a call that comes before
        // it, with the same size and scale.
        if (!h->pictures) {
            h->pictures = new PictureCache(QSize(int(1080 * ratio), int(1920 * ratioY)), shownScale(screenView));
            pagePictures = h->pictures;
        }

        // The containers by name, found once before any item exists.
        QHash<QString, QWidget *> containers;
        // Names without a widget are left out, and the lookup handed to the builder then answers
        // null for them.
        for (int p = 1; p <= 72; ++p) {
            const QString name = QStringLiteral("page_") + QString::number(p);
            if (QWidget *w = findChild<QWidget *>(name))
                containers.insert(name, w);
        }
        for (const char *name : {"wdgPer", "wdgScp", "wdgTop", "wdgSnack"})
            if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(name)))
                containers.insert(QString::fromLatin1(name), w);

        // The window's touch handling reacts to the keys' presses and releases when it has the
        // slots for them; the press dispatcher takes the clicks.
        const bool pressSlots = metaObject()->indexOfSlot(kPressSlot) >= 0
            && metaObject()->indexOfSlot(kReleaseSlot) >= 0;

        // The styler asks the window for an item's first style by id. The answer -1 stands for an
        // id that has no item yet, which happens while the rows are still being read.
        h->styler = new TextStyler(config.textStyles, startup.fontFamily, [this](int id) {
            ItemForm *item = pageItem(id);
            return item ? item->getFont1() : -1;
        });

        PageItemBuilder::Services s;
        s.messages = config.messages;
        s.imagePaths = config.imagePaths;
        s.styler = h->styler;
        s.pictures = h->pictures;
        s.scale = LayoutScale{ratio, ratioY};
        // The table is captured by copy because the builder keeps this function long after the
        // local variable is gone.
        s.container = [containers](const QString &name) { return containers.value(name); };
        s.wireKey = [this, pressSlots](ItemForm *item) {
            connect(item->itemButton, &QPushButton::clicked, this, &MainWindow::clickButton);
            // The string form of connect is resolved at run time, so this code compiles whether or
            // not the window has the two slots. pressSlots keeps Qt from being asked for slots
            // that do not exist.
            if (pressSlots) {
                connect(item->itemButton, SIGNAL(pressed()), this, SLOT(pressButton()));
                connect(item->itemButton, SIGNAL(released()), this, SLOT(releaseButton()));
            }
        };
        // The container's events pass through the window's eventFilter before the container gets
        // them.
        s.watchContainer = [this](QWidget *container) { container->installEventFilter(this); };
        s.warn = [](const QString &warning) { qWarning() << "page layout:" << warning; };
        h->builder = new PageItemBuilder(s);
        pageBuilder = h->builder;
    }
    PageItemBuilder *builder = h->builder;
    // A row for which the builder returns nothing takes no place in the list, so the next item
    // gets the position that row would have had.
    if (ItemForm *item = builder->build(line, page))
        pages.pageItems->append(item);

    // Copied after every row, so the window is up to date even while the layout is still being
    // read. The areas below are guarded by flags: until a row has set them, the window keeps its
    // earlier values.
    const PageBuildResults &r = builder->results();
    for (int i = 0; i < PageBuildResults::StoredRects; ++i)
        pages.itemRects[i] = r.itemRects[i];
    if (r.videoAreaSet) {
        pages.videoAreaX = r.videoArea.x();
        pages.videoAreaY = r.videoArea.y();
        pages.videoW = r.videoArea.width();
        pages.videoH = r.videoArea.height();
    }
    if (r.videoAccessibleSet) {
        pages.videoAccX = r.videoAccessible.x();
        pages.videoAccY = r.videoAccessible.y();
        pages.videoAccW = r.videoAccessible.width();
        pages.videoAccH = r.videoAccessible.height();
    }
    if (r.dispPicSet) {
        pages.dispPicW = r.dispPicW;
        pages.dispPicH = r.dispPicH;
    }
    if (r.optionsCleared)
        std::fill(std::begin(sale.optionOn), std::end(sale.optionOn), false);
}

// Styles a text with a styler made for this call from the current styles and font. It therefore
// works before createPage has set up the holder's styler, and it follows later changes of the
// configuration.
QString MainWindow::getString(QString text, int style, int mode, QLabel *label)
{
    const TextStyler styler(config.textStyles, startup.fontFamily, [this](int id) {
        ItemForm *item = pageItem(id);
        return item ? item->getFont1() : -1;
    });
    const QString result = styler.getString(text, style, mode, label);
    if (style == 2565)
        qCDebug(lcPages) << "colore" << result << mode;
    return result;
}

QString MainWindow::getStringVexo(QString text, int style, QLabel *label)
{
    return getString(text, style, 0, label);
}

// Shows the captions first and hides them again when QR payment is on, so the final state depends
// on that setting alone and not on how the captions were before.
void MainWindow::showCreditCaptions()
{
    for (int id : PageCatalogue::creditCaptionItems())
        if (ItemForm *item = pageItem(id))
            item->itemText2->show();
    if (!config.qrPayEnabled)
        return;
    for (int id : PageCatalogue::creditCaptionItems())
        if (ItemForm *item = pageItem(id))
            item->itemText2->hide();
}

void MainWindow::showDisplay(QString line1, QString line2)
{
    showDisplay(line1, line2, false);
}

// Remembers the two lines, finds the display and credit items that belong to the shown page and
// writes the styled texts there. An empty line means no change to the remembered one. redraw is
// true when drawPage repeats the remembered lines on a page it is drawing.
void MainWindow::showDisplay(QString line1, QString line2, bool redraw)
{
    PageCatalogue::PageState state;
    state.currentPage = pages.currentPage;
    state.nextPage = pages.nextPage;
    state.lastMenuPage = pages.lastMenuPage;
    state.qrPopupPage = pages.qrPopupPage;
    state.payPopupPage = pages.payPopupPage;
    state.homePage = pages.homePage;
    if (pages.currentPage == 44)
        qCDebug(lcPages) << "in popup " << pages.nextPage;
    const int page = PageCatalogue::displayPage(state);
    if (page == pages.homePage && page != pages.currentPage)
        qCDebug(lcPages) << "Imposto pagina home";

    // The remembered lines are stored before the items are looked up, so a message that arrives
    // while no page exists is still shown by the next drawPage.
    if (!line1.isEmpty())
        board.displayLine1 = line1;
    if (!line2.isEmpty())
        board.displayLine2 = line2;

    const int displayId = PageCatalogue::displayItem(page);
    const int creditId = PageCatalogue::creditItem(page);
    // Only the local copy is emptied. board.displayLine2 already holds the text, so it can be
    // shown again once the serial error is over.
    if (link.serialError)
        line2.clear();
    ItemForm *display = pageItem(displayId);
    ItemForm *creditItem = pageItem(creditId);
    if (!display || !creditItem)
        return;  // the pages are not built yet: only the remembered lines changed

    QLabel *creditLabel = creditItem->itemText1;
    // With QR payment both credit labels get an empty text; otherwise the first one shows the
    // amount.
    if (config.qrPayEnabled) {
        TextStyler::showText(creditLabel, getString(QString(), creditItem->getFont1(), 1, creditLabel));
        TextStyler::showText(creditItem->itemText2, getString(QString(), creditItem->getFont2(), 1, creditItem->itemText2));
    } else {
        if (redraw)
            TextStyler::showText(creditLabel, getString(QString(), creditItem->getFont1(), 1, creditLabel));
        // A negative number of decimals counts as none: a credit of 1.5 is written "1.50" with two
        // decimals, and without any when the setting is -1.
        TextStyler::showText(creditLabel, getString(QString::number(board.credit, 'f', qMax(0, board.priceDecimals)),
                                                    creditItem->getFont1(), 1, creditLabel));
    }

    if (!line1.isEmpty()) {
        TextStyler::showText(display->itemText1, getString(line1, display->getFont1(), 1, display->itemText1));
    } else {
        // A running timer is left alone, so repeated messages do not push its end further away
        // than four seconds from the first one.
        if (!timerEndCode->isActive() && !line2.isEmpty())
            timerEndCode->start(4000);
        // drawPage starts its own touch timer at its end, so resetTocco is called only for
        // messages that arrive outside a page drawing.
        if (!redraw)
            resetTocco();
    }
    // An empty second line normally leaves the label as it is. Only a serial error blanks it.
    if (!line2.isEmpty())
        TextStyler::showText(display->itemText2, getString(line2, display->getFont2(), 1, display->itemText2));
    else if (link.serialError)
        TextStyler::showText(display->itemText2, getString(QString(), display->getFont2(), 1, display->itemText2));
}
