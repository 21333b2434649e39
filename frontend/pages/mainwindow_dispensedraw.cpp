// The dispensing pages 30 "Erogazione", 31 "Erogazione con Snack" and 36 "Erogazione Snack":
// their drawing when the status answers start a dispensing and their refresh after every draw.
// What each item shows is counted by DispensingPages; the cup is then animated by animationErg
// (frontend/selection).
#include "mainwindow.h"

#include "dispensingpages.h"
#include "familyproductpages.h"
#include "itemform.h"
#include "languagetable.h"
#include "mediaplayer.h"
#include "picturecache.h"
#include "selectionlog.h"

#include <QFileInfo>
#include <QGraphicsVideoItem>
#include <QImage>
#include <QLabel>
#include <QMediaPlaylist>
#include <QPushButton>
#include <QSet>
#include <QUrl>

namespace {
// The items of the drink part of pages 30 and 31.
struct DrinkItems
{
    // Both page constants below are filled by position, so a new or moved field must change in the
    // two lists as well. The ids do not rise with the fields: page 31's topping is 738, below its
    // cup at 739.
    int credit, cup, picture, youSelected, wait, name, topping, video, overlay;
};
constexpr DrinkItems kPage30{713, 715, 716, 717, 718, 719, 720, 721, 879};
constexpr DrinkItems kPage31{723, 739, 740, 741, 742, 743, 738, 850, 878};
const DrinkItems &drinkItems(int page) { return page == 31 ? kPage31 : kPage30; }

// Page 31: the linked products' keys and info keys, the keypad and its keys.
constexpr int kKeypad31 = 725;
// A linked product's two items share one offset from their bases: the third product (offset 2) has
// its key at 728 and its info key at 734. drawLinkedProducts counts these offsets from 0,
// refreshLinkedProducts from 1.
constexpr int kFirstLinkedKey = 726;
constexpr int kFirstLinkedInfo = 732;
constexpr int kFirstKeypadKey = 745;
constexpr int kLastKeypadKey = 756;

// Page 36.
constexpr int kCredit36 = 815, kVideo36 = 817, kPicture36 = 818, kYouSelected36 = 819, kWait36 = 820, kName36 = 821;

constexpr int kCreditCaption = 110;
constexpr int kPleaseWait = 111;
constexpr int kYouSelected = 119;
} // namespace

// --- helpers the popup and dispensing pages share -------------------------------------------

void MainWindow::noteMediaFault(const QString &path, const char *why)
{
    // One line per file, however often a page asks for it.
    static QSet<QString> noted;
    // The set lives as long as the program and is keyed by path alone, so a file that fails for a
    // second reason later stays silent after its first line.
    if (noted.contains(path))
        return;
    noted.insert(path);
    qCWarning(lcSelection).noquote() << why << path;
}

// Returns true when a readable picture reached the label. A false result has two meanings: with no
// label or no path nothing changed, while a file that failed to load has left the label blank and
// was logged.
bool MainWindow::putPicture(QLabel *label, int number)
{
    const QString path = picturePath(number);
    if (!label || path.isEmpty())
        return false;   // beyond the image table: the label keeps what it showed
    const QPixmap picture = pagePictures ? pagePictures->scaled(path, label->size()) : QPixmap();
    if (picture.isNull())
        noteMediaFault(path, "picture missing or unreadable:");
    // A null pixmap is set too. The label then goes blank instead of showing the picture of an
    // earlier sale as if it belonged to this one.
    label->setPixmap(picture);
    return !picture.isNull();
}

// Puts one numbered message of the loaded table on a label. Style and mode go on to getString
// unchanged; callers here pass mode 1 for the credit captions and 0 for the other texts.
void MainWindow::putMessage(QLabel *label, int message, int style, int mode)
{
    if (!label)
        return;
    // A number the loaded table does not reach shows no text, not the table's filler.
    const bool loaded = config.messages && !LanguageTable::isFiller(*config.messages, message);
    // The number is looked up only when the check above passed, so a missing table ends in an
    // empty text and not in a read through a null pointer.
    label->setText(getString(loaded ? config.messages->at(message) : QString(), style, mode, label));
}

// --- drawing --------------------------------------------------------------------------------

void MainWindow::drawDispensingPage(int page)
{
    if (page == 30 || page == 31) {
        const DrinkItems &d = drinkItems(page);
        if (ItemForm *cup = pageItem(d.cup))
            putPicture(cup->itemPic, DispensingPages::EmptyCup);
        if (ItemForm *credit = pageItem(d.credit))
            putMessage(credit->itemText2, kCreditCaption, credit->getFont2(), 1);
        if (ItemForm *wait = pageItem(d.wait))
            putMessage(wait->itemText1, kPleaseWait, wait->getFont1(), 0);
    }
    switch (page) {
    case 30:
        // selectedDrink counts from 1 and the schedule slots from 0, so drink 3 reads slot 2. A
        // sale with productPageFlag set takes the advert even when the schedule is on.
        if (advert.scheduleFlagC && !sale.productPageFlag)
            showScheduledEntry(30, sale.selectedDrink - 1);
        else
            playDispensingAdvert();
        break;
    case 31:
        drawLinkedProducts();
        break;
    case 36:
        if (ItemForm *wait = pageItem(kWait36))
            putMessage(wait->itemText1, kPleaseWait, wait->getFont1(), 0);
        // Page 36 finds its slot through selectedButton, where pages 30 and 31 use selectedDrink,
        // and productPageFlag plays no part here.
        if (advert.scheduleFlagC)
            showScheduledEntry(36, sale.selectedButton - 1);
        else if (!sale.dispensing)
            playDispensingAdvert();   // a drink under way keeps the video as it is
        break;
    default:
        break;
    }
}

void MainWindow::drawLinkedProducts()
{
    // Cleared before the early return below, so a choice made on an earlier drawing does not
    // survive, whether or not products are offered now.
    sale.snackChoice = 0;
    // The twelve items are hidden first and the loop at the end brings back those with a price.
    // With three prices, 726 to 728 and 732 to 734 reappear and the other six stay hidden.
    for (int k = 0; k < 6; ++k) {
        for (int id : {kFirstLinkedKey + k, kFirstLinkedInfo + k})
            if (ItemForm *item = pageItem(id))
                item->itemFrame->hide();
    }
    const QList<double> noPrices;
    const QList<double> &prices = board.multiTopValuesB ? *board.multiTopValuesB : noPrices;
    // A missing price list counts as an empty one, and either of them means no offers even when
    // optionB0 is set.
    const bool offers = board.optionB0 && !prices.isEmpty();
    // Without offers the video area behaves as on page 30: the scheduled entry or the advert.
    if (!offers) {
        if (advert.scheduleFlagC && !sale.productPageFlag)
            showScheduledEntry(31, sale.selectedDrink - 1);
        else
            playDispensingAdvert();
        return;
    }
    // With offers the schedule is not consulted. An ordinary sale stops and hides the video, while
    // a sale with productPageFlag set keeps the advert.
    if (!sale.productPageFlag) {
        if (videoPlayer)
            videoPlayer->stop();
        if (videoItem)
            videoItem->hide();
    } else {
        playDispensingAdvert();
    }
    // A list longer than six is cut at six, the number of key pairs on the page.
    for (int i = 0; i < prices.size() && i < 6; ++i) {
        ItemForm *key = pageItem(kFirstLinkedKey + i);
        ItemForm *info = pageItem(kFirstLinkedInfo + i);
        // If one item of a pair is missing, the other stays hidden too, so a key does not appear
        // without its info key.
        if (!key || !info)
            continue;
        key->itemFrame->show();
        info->itemFrame->show();
        // The cast drops any fraction before formatting, so 149.9 is passed on as 149. Where the
        // decimal point goes is left to priceText and board.priceDecimals.
        const QString price = FamilyProductPages::priceText(qint64(prices.at(i)), board.priceDecimals);
        key->itemText2->setText(getString(price, key->getFont2(), 1, key->itemText2));
    }
}

// The advert video of the dispensing pages: left playing, or started from the list.
void MainWindow::playDispensingAdvert()
{
    if (!videoPlayer || !videoItem)
        return;
    // Moved before the playing test below, so a video already running also gets the accessible
    // position.
    if (pages.accessibleMode)
        videoItem->setPos(0, pages.videoAreaY);
    // A running video is left alone, which keeps it from jumping back to its start when the page
    // is drawn again.
    if (videoPlayer->state() == QMediaPlayer::PlayingState)
        return;
    const int count = advert.videoList ? advert.videoList->size() : 0;
    // The index may stand past the end after the list has run through or become shorter: index 5
    // of 5 entries starts again at 0. A missing list counts as 0 entries and gives 0 as well.
    if (advert.videoIndex >= count)
        advert.videoIndex = 0;
    if (videoPlaylist)
        videoPlaylist->setCurrentIndex(advert.videoIndex);
    // showScheduledEntry may have given the player a list of its own, so the advert list is set
    // again before each start.
    videoPlayer->setPlaylist(videoPlaylist);
    videoItem->show();
    advert.videoErrorCount = 0;
    videoPlayer->play();
}

// The selection slot's scheduled picture or video in the page's video area. A file that is
// missing or unreadable never holds the sale up: the area shows the sale's own picture.
void MainWindow::showScheduledEntry(int page, int slot)
{
    // The slot counts from 0. The kind found here decides everything below, and two of the kinds
    // return before the player is touched.
    const DispensingPages::Scheduled s = DispensingPages::scheduled(getIV(slot));
    using Kind = DispensingPages::Scheduled::Kind;
    // On page 36 this kind leaves the video as it stands; pages 30 and 31 start the advert unless
    // it is already playing.
    if (s.kind == Kind::Advert) {
        if (page != 36)
            playDispensingAdvert();
        return;
    }
    if (s.kind == Kind::Nothing)
        return;
    // The areas are item 721 on page 30, 850 on page 31 and 817 on page 36.
    const int areaId = page == 30 ? kPage30.video : page == 31 ? kPage31.video : kVideo36;
    ItemForm *area = pageItem(areaId);
    const QFileInfo file(s.file);
    // This tests the file, not its content. A picture that can be read but not decoded is caught
    // further down by the null pixmap.
    const bool readable = file.isFile() && file.isReadable();
    // Raised before stop(), so code that reacts to the player's change of state during that call
    // finds the flag already set.
    advert.videoStopped = true;
    if (videoPlayer)
        videoPlayer->stop();
    // A video whose file cannot be read skips this block and continues below, where the sale's own
    // picture takes its place.
    if (s.kind == Kind::Video && readable) {
        if (page != 30 && videoItem)
            videoItem->hide();
        if (videoItem && (page == 30 || pages.accessibleMode))
            videoItem->setPos(0, pages.videoAreaY);
        // The player is the parent, so the list is deleted with it at the latest. Loop makes the
        // single entry repeat for as long as the page needs it.
        auto *playlist = new QMediaPlaylist(videoPlayer);
        playlist->addMedia(QUrl::fromLocalFile(s.file));
        playlist->setCurrentIndex(0);
        playlist->setPlaybackMode(QMediaPlaylist::Loop);
        if (videoPlayer) {
            // The old list is fetched before it is replaced and deleted afterwards; otherwise one
            // list would pile up with every scheduled video. The shared videoPlaylist is spared
            // because playDispensingAdvert sets it again later.
            QMediaPlaylist *old = videoPlayer->playlist();
            videoPlayer->setPlaylist(playlist);
            if (old && old != videoPlaylist)
                old->deleteLater();
        }
        if (videoItem)
            videoItem->show();
        advert.videoErrorCount = 0;
        if (videoPlayer)
            videoPlayer->play();
        return;
    }
    // From here on the area shows a still picture, so the video item has to leave the place.
    if (videoItem)
        videoItem->hide();
    if (!area)
        return;
    QPixmap picture;
    // The aspect ratio is kept: an 800 x 600 picture in a 400 x 400 frame becomes 400 x 300, and
    // the label centres it. An unreadable video leaves the pixmap null and so reaches the
    // fallback.
    if (s.kind == Kind::Picture && readable)
        picture = QPixmap(s.file).scaled(area->itemFrame->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (picture.isNull()) {
        noteMediaFault(s.file, s.kind == Kind::Video ? "scheduled video missing or unreadable:"
                                                     : "scheduled picture missing or unreadable:");
        // The sale's own picture comes from codeEntry on page 36 and from selectedButton on the
        // drink pages. If that cannot be loaded either, the pixmap stays null and the area is
        // empty.
        const QString own = picturePath(page == 36 ? DispensingPages::snackPicture(sale.codeEntry)
                                                   : DispensingPages::drinkPicture(sale.selectedButton));
        if (!own.isEmpty() && pagePictures)
            picture = pagePictures->scaled(own, area->itemFrame->size());
    }
    area->itemPic->setGeometry(0, 0, area->itemFrame->width(), area->itemFrame->height());
    area->itemPic->setAlignment(Qt::AlignCenter);
    area->itemPic->setPixmap(picture);
    area->itemPic->show();
    area->itemFrame->show();
}

// --- refresh --------------------------------------------------------------------------------

void MainWindow::refreshDispensingPage(int page)
{
    if (page == 36) {
        refreshSnackPage();
        return;
    }
    if (page != 30 && page != 31)
        return;
    const DrinkItems &d = drinkItems(page);
    ItemForm *picture = pageItem(d.picture);
    ItemForm *youSelected = pageItem(d.youSelected);
    ItemForm *wait = pageItem(d.wait);
    ItemForm *name = pageItem(d.name);
    ItemForm *topping = pageItem(d.topping);
    ItemForm *overlay = pageItem(d.overlay);
    // The rest of the method uses these four without another test. Topping and overlay may be
    // missing, so they are tested wherever they are used.
    if (!picture || !youSelected || !wait || !name)
        return;
    if (page == 30)
        putMessage(wait->itemText1, wait->getText1(), wait->getFont1(), 0);

    const int pictureCount = config.imagePaths ? config.imagePaths->size() : 0;
    const int messageCount = config.messages ? config.messages->size() : 0;
    if (sale.productPageFlag) {
        const int s = sale.selectedDrink;
        const int left = DispensingPages::menuPictureLeft(s);
        const int right = DispensingPages::menuPictureRight(s);
        // The two halves are drawn together or not at all; a number outside the image table keeps
        // the former pictures.
        if (left >= 0 && right < pictureCount) {
            // Whole-number halving: a width of 401 gives two halves of 200 and leaves the last
            // column uncovered.
            const int halfW = pages.dispPicW / 2;
            const QSize each = page == 30 ? QSize(halfW, pages.dispPicH) : picture->itemPic->size();
            picture->itemPic->setGeometry(0, 0, halfW, pages.dispPicH);
            picture->itemPic2->setGeometry(halfW, 0, halfW, pages.dispPicH);
            if (pagePictures) {
                picture->itemPic->setPixmap(pagePictures->scaled(picturePath(left), each));
                picture->itemPic2->setPixmap(pagePictures->scaled(picturePath(right), each));
            }
            picture->itemPic2->show();
        }
        // These two layers may still be visible from a drink with a combined topping, which
        // refreshToppingArea draws on them.
        picture->itemPic3->hide();
        picture->itemPic4->hide();
        if (topping)
            topping->itemFrame->hide();
        if (overlay)
            overlay->itemFrame->hide();
        putMessage(youSelected->itemText1, kYouSelected, youSelected->getFont1(), 0);
        putMessage(wait->itemText1, kPleaseWait, wait->getFont1(), 0);
        const int menuName = DispensingPages::menuName(s);
        if (menuName >= 0 && menuName < messageCount)
            putMessage(name->itemText1, menuName, name->getFont1(), 0);
        // A product page sale ends here: on page 31 the keypad and the linked products are not
        // refreshed, and no topping is drawn.
        return;
    }

    const int key = sale.selectedButton;
    const int drinkPicture = DispensingPages::drinkPicture(key);
    // The product page branch narrows this label to half the width, so the full size is restored
    // before a single picture is scaled to it.
    picture->itemPic->setGeometry(0, 0, pages.dispPicW, pages.dispPicH);
    if (drinkPicture >= 0 && drinkPicture < pictureCount)
        putPicture(picture->itemPic, drinkPicture);
    if (overlay) {
        // The frame is shown but its picture hidden. Just the combined topping case in
        // refreshToppingArea may show that picture again.
        overlay->itemFrame->show();
        overlay->itemPic->hide();
    }
    putMessage(youSelected->itemText1, kYouSelected, youSelected->getFont1(), 0);
    putMessage(wait->itemText1, kPleaseWait, wait->getFont1(), 0);
    // The name item's own message number goes in with the key, and a negative result keeps the
    // name as it stands.
    const int selectionName = DispensingPages::selectionName(key, name->getText1(), messageCount);
    if (selectionName >= 0)
        putMessage(name->itemText1, selectionName, name->getFont1(), 0);

    if (page == 30) {
        picture->itemPic2->hide();
        picture->itemPic3->hide();
        picture->itemPic4->hide();
    } else {
        refreshKeypad();
        refreshLinkedProducts(key);
        picture->itemPic3->hide();
        picture->itemPic2->hide();
        picture->itemPic4->hide();
    }
    // Must come after the extra picture layers were hidden above, because the combined case shows
    // some of them again. In the other order its topping would vanish at once.
    refreshToppingArea(picture, topping, overlay, drinkPicture);
}

// Draws the topping in one of two places: in its own box (Single) or as layers over the drink
// picture (Combined). The caller must pass a valid picture item; topping and overlay may be null.
void MainWindow::refreshToppingArea(ItemForm *picture, ItemForm *topping, ItemForm *overlay, int drinkPicture)
{
    using Area = DispensingPages::ToppingArea;
    const int state = sale.toppingState;
    switch (DispensingPages::toppingArea(state)) {
    case Area::Hidden:
        if (topping)
            topping->itemFrame->hide();
        return;
    case Area::Single:
        if (!topping)
            return;
        // The picture layers need no work here, as the caller has already hidden them.
        topping->itemText1->setText(getString(sale.optionCaption, topping->getFont1(), 0, topping->itemText1));
        putPicture(topping->itemPic2, sale.toppingPicture);
        topping->itemPic2->show();
        topping->itemFrame->show();
        return;
    case Area::Combined:
        break;
    }
    const QString drinkPath = picturePath(drinkPicture);
    // Without a drink picture or an overlay the layers stay hidden, as the caller left them.
    if (drinkPath.isEmpty() || !overlay)
        return;
    const QImage drink(drinkPath);
    // One pixel decides: the middle column, 20 rows down, or the last row of a shorter picture. A
    // 300 x 400 picture is sampled at (150, 20), one 12 rows high at row 11. isNull() is tested
    // first, so no pixel is read from a picture that failed to load; such a drink counts as plain.
    const bool plain = drink.isNull()
        || DispensingPages::plainTop(drink.pixelColor(drink.width() / 2, qMin(20, drink.height() - 1)).name());
    // customValueB is loaded into both candidate labels, and the visibility set below picks the
    // one that is seen.
    putPicture(picture->itemPic4, sale.customValueA);
    putPicture(overlay->itemPic, sale.customValueB);
    putPicture(picture->itemPic3, sale.customValueB);
    if (topping)
        topping->itemFrame->hide();
    const auto group = DispensingPages::overlayGroup(state);
    using Group = DispensingPages::OverlayGroup;
    QLabel *toppingLabel = plain ? picture->itemPic3 : overlay->itemPic;
    // The Syrup group hides the customValueB layer and the Topping group hides the customValueA
    // layer; with any other group both are seen.
    toppingLabel->setVisible(group != Group::Syrup);
    picture->itemPic4->setVisible(group != Group::Topping);
    // The candidate not chosen is hidden, or customValueB would appear twice.
    if (plain)
        overlay->itemPic->hide();
    else
        picture->itemPic3->hide();
}

void MainWindow::refreshKeypad()
{
    ItemForm *keypad = pageItem(kKeypad31);
    if (keypad)
        keypad->itemText1->hide();
    const bool sections = board.optionB1 || board.optionB2;
    if (keypad)
        keypad->itemPic->setVisible(sections);
    // Runs over twelve ids, both ends included. The keys are raised as well as shown, so that they
    // lie above the other items of the page.
    for (int id = kFirstKeypadKey; id <= kLastKeypadKey; ++id) {
        ItemForm *key = pageItem(id);
        if (!key)
            continue;
        if (!sections) {
            key->itemFrame->hide();
            continue;
        }
        key->itemButton->show();
        key->itemFrame->show();
        key->itemFrame->raise();
    }
}

// Gives the six linked products the picture, logo and name that belong to the chosen button, then
// lights or fades them by what is available. Showing and hiding the pairs is left to
// drawLinkedProducts.
void MainWindow::refreshLinkedProducts(int key)
{
    const QList<int> none;
    const int pictureCount = config.imagePaths ? config.imagePaths->size() : 0;
    for (int k = 1; k <= 6; ++k) {
        const int keyId = kFirstLinkedKey + k - 1;
        const int infoId = kFirstLinkedInfo + k - 1;
        ItemForm *item = pageItem(keyId);
        ItemForm *info = pageItem(infoId);
        if (!item || !info)
            continue;
        const int picture = DispensingPages::linkedPicture(key, k);
        const int logo = DispensingPages::linkedLogo(key, k);
        if (picture >= 0 && picture < pictureCount) {
            putPicture(item->itemPic2, picture);
            // The item's stored number changes together with the drawn picture, and both stay as
            // they were when the number is out of range.
            item->setPix1(picture);
        }
        if (logo >= 0 && logo < pictureCount) {
            putPicture(item->itemPic3, logo);
            item->setPix2(logo);
        }
        putMessage(item->itemText1, DispensingPages::linkedName(key, k), item->getFont1(), 0);
        // A missing list, or one shorter than the position, gives product 0.
        const int product = board.multiTopList && k - 1 < board.multiTopList->size() ? board.multiTopList->at(k - 1) : 0;
        const bool available = DispensingPages::linkedAvailable(
            product, board.bitListA ? *board.bitListA : none, board.bitListB ? *board.bitListB : none,
            board.bitListC ? *board.bitListC : none, board.bitListD ? *board.bitListD : none);
        // Here a faded product is also disabled, key and info key alike, unlike drawFamilyPage,
        // which leaves a faded product key pressable.
        const double opacity = available ? 1.0 : 0.2;
        setOpacityWE(infoId, opacity, false);
        setOpacityW(keyId, opacity, true);
        item->setEnable(available);
        info->setEnable(available);
    }
}

void MainWindow::refreshSnackPage()
{
    ItemForm *youSelected = pageItem(kYouSelected36);
    ItemForm *credit = pageItem(kCredit36);
    ItemForm *wait = pageItem(kWait36);
    ItemForm *picture = pageItem(kPicture36);
    ItemForm *name = pageItem(kName36);
    if (youSelected)
        putMessage(youSelected->itemText1, kYouSelected, youSelected->getFont1(), 0);
    if (credit)
        putMessage(credit->itemText2, kCreditCaption, credit->getFont2(), 1);
    if (wait)
        putMessage(wait->itemText1, kPleaseWait, wait->getFont1(), 0);
    // Tested after the captions, which are therefore refreshed even when the picture or name item
    // is missing.
    if (!picture || !name)
        return;

    if (sale.snackStep != 0) {
        // A typed code: the product row with that code, else the default picture and the code.
        const DispensingPages::TypedSnack snack = DispensingPages::typedSnack(
            config.products ? *config.products : QStringList(), sale.snackCode, board.currentLanguage);
        const QString file = snack.picturePath.isEmpty() ? picturePath(DispensingPages::DefaultSnack) : snack.picturePath;
        QPixmap shown = pagePictures ? pagePictures->scaled(file, picture->itemPic->size()) : QPixmap();
        // A product picture that fails is logged and replaced by the default one. If the default
        // fails as well, the label goes blank and the sale continues.
        if (shown.isNull()) {
            noteMediaFault(file, "product picture missing or unreadable:");
            const QString fallback = picturePath(DispensingPages::DefaultSnack);
            if (pagePictures && !fallback.isEmpty())
                shown = pagePictures->scaled(fallback, picture->itemPic->size());
        }
        picture->itemPic->setPixmap(shown);
        name->itemText1->setText(getString(snack.title, name->getFont1(), 0, name->itemText1));
        // The code is used up once it is shown, after typedSnack has read it. The next refresh
        // without a new code therefore takes the codeEntry path below.
        sale.snackCode.clear();
        sale.snackStep = 0;
        return;
    }

    const int c = sale.codeEntry;
    const int number = DispensingPages::snackPicture(c);
    const int pictureCount = config.imagePaths ? config.imagePaths->size() : 0;
    if (number >= 0 && number < pictureCount)
        putPicture(picture->itemPic, number);
    // The name depends on both codeEntry and selectedButton; a negative number leaves the former
    // name.
    const int message = DispensingPages::snackName(c, sale.selectedButton);
    if (message >= 0)
        putMessage(name->itemText1, message, name->getFont1(), 0);
}
