// The option pages drawn: the sugar question (11, 25) and confirmation (14, 26) pages, the
// topping pages (15, 24), the multitopping pages (32, 45, 34) and their info popups (33, 37).
// Their keys are fitted by setTopping and setPersonalizza (frontend/selection).
#include "mainwindow.h"
#include "pageslog.h"

#include "frontendglobals.h"
#include "infotextfit.h"
#include "itemform.h"
#include "mediaplayer.h"
#include "optionsteps.h"
#include "productkeynumbers.h"
#include "scrollingtext.h"
#include "sugarbar.h"
#include "toppinglayout.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {
// Items of the sugar question and confirmation pages.
struct QuestionItems
{
    // Both ends are included in the walk.
    int first, last;      // the range the refresh walks
    // Item ids, filled by position from the tables below, so the field order must match them. On
    // page 11 that makes 299 the credit, 300 the display, 306 the heading, 308 the info, 310 the
    // name and 312 the picture.
    int credit, display, heading, info, name, picture;
};
// Null means the page is not a question page, which refreshOptionPage uses as its test.
// drawQuestionPage and refreshQuestionPage dereference the result unchecked, so they may be called
// for these four pages only.
const QuestionItems *questionItems(int page)
{
    static const QuestionItems p11{298, 312, 299, 300, 306, 308, 310, 312};
    static const QuestionItems p14{323, 335, 324, 325, 327, 329, 331, 332};
    static const QuestionItems p25{616, 631, 617, 618, 624, 626, 628, 630};
    static const QuestionItems p26{632, 645, 633, 634, 636, 638, 640, 641};
    switch (page) {
    case 11: return &p11;
    case 14: return &p14;
    case 25: return &p25;
    case 26: return &p26;
    default: return nullptr;
    }
}

// Counts only the exact spelling "<br>"; a variant such as "<br/>" would be missed and the text
// judged too short.
int countBreaks(const QString &text)
{
    return text.count(QLatin1String("<br>"));
}
} // namespace

// Drawing puts the pressed key's messages and pictures into the items; refreshOptionPage then
// writes the texts of the question and topping pages from them. A page not listed is ignored.
void MainWindow::drawOptionPage(int page)
{
    switch (page) {
    case 11: case 14: case 25: case 26:
        drawQuestionPage(page);
        break;
    case 15: case 24:
        drawToppingPage(page);
        break;
    case 32: case 34: case 45:
        drawMultitoppingPage(page);
        break;
    case 33: case 37:
        drawOptionInfo(page);
        break;
    default:
        break;
    }
}

// Multitopping and info pages have no branch here, because their texts are written while they are
// drawn.
void MainWindow::refreshOptionPage(int page)
{
    if (questionItems(page))
        refreshQuestionPage(page);
    else if (page == 15 || page == 24)
        refreshToppingPage(page);
}

// Sizes the label and its scroll area from the text the label holds now, so the text must be set
// before the call. A null item is accepted, and the page number selects both the fitting rule and
// the scroll bar style.
void MainWindow::fitInfoText(ItemForm *item, int page)
{
    if (!item)
        return;
    QLabel *label = item->itemText1;
    const QString text = label->text();
    const QFontMetrics fm(label->font());
    InfoTextFit::Metrics m;
    // The raw string is measured, tags included, which is why the breaks and the width of "br" go
    // into the metrics too.
    m.textWidth = fm.horizontalAdvance(text);
    m.lineHeight = fm.height();
    m.brWidth = fm.horizontalAdvance(QStringLiteral("br"));
    m.breaks = countBreaks(text);
    m.labelWidth = label->width();
    const InfoTextFit::Result fit = InfoTextFit::fit(page, m, item->itemFrame->size(), ratio, ratioY);
    // Logging only; the placement below uses the same result whether or not the text fits.
    if (page == 26) {
        qCDebug(lcPages) << "numero righe " << fit.lines << " totali " << fit.capacity;
        if (!fit.fits)
            qCDebug(lcPages) << "altezza " << fit.lines * m.lineHeight << "righe " << fit.lines << "a capo " << m.breaks;
    }
    ScrollingText::place(label, item->itemScroll, fit.label, fit.scroll, InfoTextFit::scrollBarStyle(page));
}

// ---- sugar question and confirmation --------------------------------------------------------

void MainWindow::drawQuestionPage(int page)
{
    const QuestionItems &items = *questionItems(page);
    const int n = sale.selectedButton;
    // Only the message number is stored. The text itself is written and fitted by
    // refreshQuestionPage, which reads the number back with getText1.
    if (ItemForm *info = pageItem(items.info))
        info->setText1(ProductKeyNumbers::info(n));
    if (ItemForm *name = pageItem(items.name)) {
        name->setText1(ProductKeyNumbers::name(n));
        // On page 25 item id 625 is passed where the other pages pass 0.
        name->itemText1->setText(getString(messageText(name->getText1()), name->getFont1(), page == 25 ? 625 : 0,
                                           name->itemText1));
    }
    if (ItemForm *picture = pageItem(items.picture))
        paintPicture(picture->itemPic, ProductKeyNumbers::picture(n), 1.0);
}

void MainWindow::refreshQuestionPage(int page)
{
    const QuestionItems &items = *questionItems(page);
    for (int id = items.first; id <= items.last; ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        // The info text opens with a blank line and passes the heading's item id as getString's
        // third argument. It is fitted at once, and the continue keeps the general code below from
        // writing it again without the break.
        if (id == items.info) {
            item->itemText1->setText(getString(QStringLiteral("<br>") + messageText(item->getText1()), item->getFont1(),
                                               items.heading, item->itemText1));
            fitInfoText(item, page);
            continue;
        }
        // The credit and display boxes use mode 1, all other items mode 0.
        const int mode = (id == items.credit || id == items.display) ? 1 : 0;
        // An item without a message number keeps the text it has, so labels filled elsewhere are
        // not wiped.
        if (item->getText1() > 0)
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), mode, item->itemText1));
        if (item->getText2() > 0)
            item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), mode, item->itemText2));
    }
    // The question pages end here; the sugar bar and its keys belong to the confirmation pages.
    if (page != 14 && page != 26)
        return;

    // A missing mask list is handed over as an empty one, leaving the answer for that case to
    // takesNoSugar.
    const bool takesSugar = !OptionSteps::takesNoSugar(board.sugarMasks ? *board.sugarMasks : QList<int>(), sale.selectedDrink);
    const int barId = page == 14 ? 333 : 642;
    const int captionId = page == 14 ? 837 : 840;
    ItemForm *bar = pageItem(barId);
    ItemForm *caption = pageItem(captionId);
    if (bar)
        paintPicture(bar->itemPic, SugarBar::picture(sale.sugarLevel), 1.0);
    if (caption)
        caption->itemText1->setText(getString(messageText(caption->getText1()), caption->getFont1(), 0, caption->itemText1));
    // The two pages hide the sugar controls differently. Page 14 looks at the drink alone and
    // hides the buttons of 826 and 827 but the whole frame of the caption. Page 26 also needs
    // optionA1 and hides whole frames. On both, the bar loses only its picture.
    if (page == 14) {
        const QList<int> keys{826, 827};
        if (bar)
            bar->itemPic->setVisible(takesSugar);
        for (int id : keys)
            if (ItemForm *key = pageItem(id))
                key->itemButton->setVisible(takesSugar);
        if (caption)
            caption->itemFrame->setVisible(takesSugar);
    } else {
        const bool shown = board.optionA1 && takesSugar;
        for (int id : {833, 834, 840})
            if (ItemForm *item = pageItem(id))
                item->itemFrame->setVisible(shown);
        if (bar)
            bar->itemPic->setVisible(shown);
    }
    // Raised last, so that nothing repainted or shown above covers these buttons.
    for (int id : page == 14 ? QList<int>{334, 335} : QList<int>{643, 644})
        if (ItemForm *key = pageItem(id))
            key->itemButton->raise();
}

// ---- topping pages ----------------------------------------------------------------------

void MainWindow::drawToppingPage(int page)
{
    // The accessible page repeats the items of page 15 at ids 258 higher: 357 becomes 615, 356
    // becomes 614 and 352 becomes 610.
    const bool accessible = page == 24;
    const int n = sale.selectedButton;
    // Info and name get their message numbers only; refreshToppingPage turns them into text as
    // rows 21 and 20.
    if (ItemForm *info = pageItem(accessible ? 615 : 357))
        info->setText1(ProductKeyNumbers::info(n));
    if (ItemForm *name = pageItem(accessible ? 614 : 356))
        name->setText1(ProductKeyNumbers::name(n));
    if (ItemForm *picture = pageItem(accessible ? 610 : 352))
        paintPicture(picture->itemPic, ProductKeyNumbers::picture(n), 1.0);
    setTopping();
}

// Rows are ids counted from the page's first item, so one set of row rules serves both pages: item
// 352 on page 15 and item 610 on page 24 are both row 16. Rows 9 to 16 hold no text to refresh.
void MainWindow::refreshToppingPage(int page)
{
    const bool accessible = page == 24;
    const int first = accessible ? 594 : 336;
    // The look depends on the key, the page kind and the product family. Its styleOffset is added
    // to each item's own font number, so the stored number stays unchanged and repeated refreshes
    // do not add up.
    const ToppingLayout::PageLook look = ToppingLayout::pageLook(sale.selectedButton, accessible, sale.familyIndex);
    for (int id = first; id <= first + 21; ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        const int row = id - first;   // 0 background ... 21 ingredients
        // Without this check a background number past the image list would make paintPicture clear
        // the label; as it is, the earlier background stays.
        if (row == 0 && config.imagePaths && look.background < config.imagePaths->size())
            paintPicture(item->itemPic, look.background, 1.0);
        if (row <= 8) {
            const int mode = (row == 1 || row == 2) ? 1 : 0;
            if (item->getText1() > 0)
                item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1() + look.styleOffset, mode,
                                                   item->itemText1));
            if (item->getText2() > 0)
                item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2() + look.styleOffset, mode,
                                                   item->itemText2));
        } else if (row >= 17 && row <= 20) {
            // Unlike rows 0 to 8, these are written whatever their message number is.
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1() + look.styleOffset, 0,
                                               item->itemText1));
        } else if (row == 21) {
            item->itemText1->setText(getString(QStringLiteral("<br>") + messageText(item->getText1()),
                                               item->getFont1() + look.styleOffset, 0, item->itemText1));
            // Must follow setText, since the fit is measured from the label.
            fitInfoText(item, page);
        }
    }
    // The sugar line.
    const int barId = accessible ? 609 : 351;
    if (ItemForm *bar = pageItem(barId))
        paintPicture(bar->itemPic, SugarBar::picture(sale.sugarLevel), 1.0);
    // The buttons of rows 9 to 14, ids 345 to 350 on page 15, go above whatever was repainted over
    // them.
    for (int id = first + 9; id <= first + 14; ++id)
        if (ItemForm *key = pageItem(id))
            key->itemButton->raise();
    const int captionId = accessible ? 839 : 838;
    if (ItemForm *caption = pageItem(captionId))
        caption->itemText1->setText(getString(messageText(caption->getText1()), look.sugarCaptionStyle, 0, caption->itemText1));
    // Sugar is offered only if optionA1 is set and the drink takes it. Otherwise the bar, its two
    // neighbours and the caption vanish as whole frames, although the bar and caption were just
    // filled.
    const bool sugar = board.optionA1
        && !OptionSteps::takesNoSugar(board.sugarMasks ? *board.sugarMasks : QList<int>(), sale.selectedDrink);
    const QList<int> sugarItems = accessible ? QList<int>{609, 835, 836, 839} : QList<int>{351, 828, 829, 838};
    for (int id : sugarItems)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->setVisible(sugar);
}

// ---- multitopping pages -------------------------------------------------------------------

void MainWindow::drawMultitoppingPage(int page)
{
    // Pages 45, 32 and 34 share the helpers below but use separate item ids. Each branch writes
    // the texts, pictures and price, then sets the selection state and has the keys fitted.
    const int n = sale.selectedButton;
    // An index from 0, made from a drink number counted from 1. With no drink selected it is -1,
    // and the range check then leaves the base price at 0.
    const int d = sale.selectedDrink - 1;
    const double base = board.prices && d >= 0 && d < board.prices->size()
                            ? board.prices->at(d) / OptionPrice::divisor(board.priceDecimals)
                            : 0.0;
    auto ownText = [this](int id, int mode) {
        if (ItemForm *item = pageItem(id))
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), mode, item->itemText1));
    };
    auto secondText = [this](int id) {
        if (ItemForm *item = pageItem(id))
            item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), 1, item->itemText2));
    };
    // The number must be stored before ownText runs, because ownText reads it back from the item.
    auto nameInto = [this, &ownText](int id, int message) {
        if (ItemForm *item = pageItem(id))
            item->setText1(message);
        ownText(id, 0);
    };
    // Stores the picture number as well as painting it, so the item's own record agrees with what
    // is on screen.
    auto pictureInto = [this](int id, int picture) {
        if (ItemForm *item = pageItem(id)) {
            paintPicture(item->itemPic, picture, 1.0);
            item->setPix(picture);
        }
    };
    // Returns each place to its starting look: itemPic visible, itemPic2 hidden.
    auto clearPlaces = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (ItemForm *item = pageItem(id)) {
                item->itemPic->show();
                item->itemPic2->hide();
            }
    };
    // Showing the frame is not enough; the button is raised so that the item's other children do
    // not cover it.
    auto showKey = [this](int id) {
        if (ItemForm *item = pageItem(id)) {
            item->itemFrame->show();
            item->itemButton->raise();
        }
    };
    auto showAll = [this](std::initializer_list<int> ids, bool shown) {
        for (int id : ids)
            if (ItemForm *item = pageItem(id))
                item->itemFrame->setVisible(shown);
    };
    const bool sugarBar = board.optionA1
        && !OptionSteps::takesNoSugar(board.sugarMasks ? *board.sugarMasks : QList<int>(), sale.selectedDrink);
    // The loop variable is a reference, so the flags in sale itself are cleared, not copies.
    auto clearOptions = [this] {
        for (bool &on : sale.optionOn)
            on = false;
    };

    if (page == 45) {
        secondText(882);
        nameInto(905, ProductKeyNumbers::name(n));
        for (int id : {901, 902, 903, 922, 904, 888, 884, 899, 921})
            ownText(id, 0);
        showOptionPrice(pageItem(900), base);
        ownText(1267, 1);
        pictureInto(895, ProductKeyNumbers::picture(n));
        clearPlaces({897, 898, 896});
        showKey(884);
        // The order matters: the state and both levels are in place before the fitting calls, and
        // the option flags are cleared only after setTopping, which therefore still runs with the
        // flags of the earlier selection.
        sale.toppingState = 10;
        sale.personalLevel = sale.personalLevel2 = 2;
        setPersonalizza();
        setTopping();
        clearOptions();
        showAll({918, 921, 920, 919}, sugarBar);
        drawSnackOffers();
        if (ItemForm *info = pageItem(887))
            info->itemFrame->raise();
        refreshZucchero();
        // Comes last, when levels, toppings and option flags have all been reset for this drink.
        // Page 32 has no such call.
        checkPrezzo(d, base);
    } else if (page == 32) {
        // Page 32 takes its name and picture from its own lookups, name32 and picture32. It has no
        // snack offers and leaves the personal levels alone.
        secondText(758);
        nameInto(781, ProductKeyNumbers::name32(n));
        for (int id : {777, 778, 779, 780, 764, 775, 841})
            ownText(id, 0);
        showOptionPrice(pageItem(776), base);
        pictureInto(771, ProductKeyNumbers::picture32(n));
        clearPlaces({773, 774, 772});
        showKey(760);
        sale.toppingState = 10;
        setTopping();
        clearOptions();
        showAll({830, 831, 841, 832}, sugarBar);
        refreshZucchero();
    } else {   // 34
        // Player and video item may each be null, so they are tested separately. The video is
        // stopped and hidden before the page's own content is written.
        if (videoPlayer)
            videoPlayer->stop();
        if (videoItem)
            videoItem->hide();
        secondText(787);
        nameInto(809, ProductKeyNumbers::name(n));
        ownText(805, 0);
        showAll({791}, false);
        for (int id : {806, 807, 808, 792, 803})
            ownText(id, 0);
        showAll({845}, false);
        ownText(1291, 0);
        if (ItemForm *info = pageItem(1292)) {
            // Three dependent steps: store the number, write the text from it, then fit the label
            // to that text.
            info->setText1(ProductKeyNumbers::info(n));
            info->itemText1->setText(getString(QStringLiteral("<br>") + messageText(info->getText1()), info->getFont1(),
                                               1291, info->itemText1));
            fitInfoText(info, 34);
        }
        showOptionPrice(pageItem(804), base);
        pictureInto(799, ProductKeyNumbers::picture(n));
        clearPlaces({800, 801, 802});
        sale.toppingState = 10;
        setTopping();
        clearOptions();
        showKey(789);
        // Hidden whatever sugarBar says; this branch does not use that value.
        showAll({842, 843, 844}, false);
        sale.personalLevel = sale.personalLevel2 = 2;
        // Here the levels are set after setTopping, just ahead of setPersonalizzaDis, which stands
        // in for the setPersonalizza of page 45.
        setPersonalizzaDis();
        checkPrezzo(d, base);
    }
}

// Works in three passes: dress all six snack items, hide all twelve frames, then show those on
// offer. Snacks are 906 to 911 and their info items 912 to 917, so offer k uses 906 + k and 912 +
// k.
void MainWindow::drawSnackOffers()
{
    const int n = sale.selectedButton;
    for (int i = 0; i < 6; ++i) {
        ItemForm *item = pageItem(906 + i);
        if (!item)
            continue;
        const int picture = ProductKeyNumbers::snackPicture(n, i);
        paintPicture(item->itemPic4, picture, 1.0);
        item->setPix3(picture);
        item->itemPic4->show();
        item->itemPic->hide();
        item->itemPic2->show();
        item->itemPic3->hide();
        item->itemText1->setText(getString(messageText(ProductKeyNumbers::snackName(n, i)), item->getFont1(), 0,
                                           item->itemText1));
        item->itemText2->hide();
    }
    // Clears offers left from an earlier draw. With four offers now, 910, 911, 916 and 917 stay
    // hidden.
    for (int id = 906; id <= 917; ++id)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->hide();
    const QList<int> none;
    auto list = [&none](const QList<int> *l) -> const QList<int> & { return l ? *l : none; };
    // No value list means no offers, and a longer list is cut to the six places that exist.
    const int offers = qMin(board.multiTopValuesB ? board.multiTopValuesB->size() : 0, 6);
    for (int k = 0; k < offers; ++k) {
        ItemForm *snack = pageItem(906 + k);
        ItemForm *info = pageItem(912 + k);
        if (!snack || !info)
            continue;
        const QList<int> &spirals = list(board.multiTopList);
        // The spiral list may be shorter than the offers; a missing entry is looked up as spiral
        // 0.
        const int spiral = k < spirals.size() ? spirals.at(k) : 0;
        const bool available = ToppingLayout::snackAvailable(spiral, list(board.bitListA), list(board.bitListB),
                                                             list(board.bitListC), list(board.bitListD));
        snack->setEnable(available);
        info->setEnable(available);
        if (available) {
            snack->itemPic->hide();
            snack->itemText2->hide();
            const double price = board.multiTopValuesB->at(k) / OptionPrice::divisor(board.priceDecimals);
            snack->itemText2->setText(getString(OptionPrice::text(price, board.priceDecimals), snack->getFont2(), 1,
                                                snack->itemText2));
        } else {
            // Order of stacking: itemPic is raised over the snack's pictures first, then the text
            // over itemPic. Raising them the other way round would bury the text.
            snack->itemPic->show();
            snack->itemPic->raise();
            snack->itemText2->setText(getString(messageText(snack->getText2()), snack->getFont2(), 1, snack->itemText2));
            snack->itemText2->show();
            snack->itemText2->raise();
        }
        // Reached for unavailable snacks too, which stay visible but disabled.
        snack->itemFrame->show();
        info->itemFrame->show();
    }
}

// Fills the popup with one of three texts. sugarPageFlag wins over personalInfo, and with neither
// set the product's name and info are shown, separated by a blank line.
void MainWindow::drawOptionInfo(int page)
{
    const bool accessible = page == 37;
    const int colour = accessible ? 823 : 783;
    ItemForm *info = pageItem(accessible ? 824 : 784);
    const int n = sale.selectedButton;
    // The drink's topping flags decide, together with the key, which topping message applies.
    const int mask = OptionSteps::flagsOf(board.toppingMasks ? *board.toppingMasks : QList<int>(), sale.selectedDrink);
    const int toppingInfo = ProductKeyNumbers::toppingInfo(n, mask);
    if (info) {
        QString text;
        if (sale.sugarPageFlag)
            text = QStringLiteral("<br>") + messageText(toppingInfo);
        else if (sale.personalInfo)
            text = QStringLiteral("<br>") + messageText(143);
        else
            text = QStringLiteral("<br>") + messageText(ProductKeyNumbers::name(n)) + QStringLiteral("<br><br>")
                   + messageText(ProductKeyNumbers::info(n));
        info->itemText1->setText(getString(text, info->getFont1(), colour, info->itemText1));
        // Needs the finished text in the label, so it follows setText.
        fitInfoText(info, page);
        info->setText1(sale.sugarPageFlag ? toppingInfo : ProductKeyNumbers::info(n));
    }
    if (ItemForm *heading = pageItem(colour))
        heading->itemText1->setText(getString(messageText(heading->getText1()), heading->getFont1(), 0, heading->itemText1));
    // Page 33's container is brought to the front here; page 37 is not raised by this method.
    if (!accessible)
        if (QWidget *container = pageContainer(33))
            container->raise();
}
