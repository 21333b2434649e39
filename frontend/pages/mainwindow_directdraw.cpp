// The direct-selection page 59, its accessible form 60 and the accessible scrolling page 72:
// drink keys from the direct slots or from a family's list, prices, the sugar bar, the cup
// pre-selection keys, and on page 59 the family row and the snack keypad.
#include "mainwindow.h"

#include "directselectionpages.h"
#include "familyproductpages.h"
#include "itemform.h"
#include "keynumbers.h"
#include "picturecache.h"
#include "scrollinglistpage.h"
#include "scrolllist.h"
#include "sugarbar.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kBarAtZero = 276;   // "barra zucchero_0.png"
constexpr int kBarAtFour = 280;   // "barra zucchero_4.png"
constexpr int kCup1Off = 294;     // "preselezione-zucchero_1.png"
constexpr int kCup2Off = 296;     // "preselezione-latte_1.png"
constexpr int kFirstFlag = 270;   // "tasto italia.png"

// Gives callers a list they can use without a null check: a missing list reads as empty. The copy
// shares its data with the original, so it is cheap as long as nobody writes to it.
template <typename T>
QList<T> listOf(const QList<T> *list)
{
    return list ? *list : QList<T>();
}
} // namespace

void MainWindow::drawDirectPage(int page, bool keep)
{
    switch (page) {
    case 59: drawDirectPage59(keep); break;
    case 60: drawDirectPage60(keep); break;
    case 72: drawListPage72(keep); break;
    default: break;
    }
}

// The sugar bar and the cup pre-selection keys of pages 59, 60, 72 and the menu pages 10 and
// 29. `keepPresetCups`: a fresh drawing keeps a cup pre-selection the machine presets.
void MainWindow::drawListSugarBar(int page, bool keep, bool active, bool keepPresetCups)
{
    const SugarBar::Items items = SugarBar::items(page);
    if (!keep) {
        sale.sugarLevel = 0;
        // On a fresh drawing a cup stays selected only if it already was, the page keeps presets
        // and the board presets that cup. This never switches a cup on.
        sale.mug1On = sale.mug1On && keepPresetCups && board.mug1Sel;
        sale.mug2On = sale.mug2On && keepPresetCups && board.mug2Sel;
    }
    // Holds the page's own answer, whereas the bar is shown only if board.optionA1 agrees, so the
    // two can differ.
    sale.sugarBarActive = active;
    const bool bar = board.optionA1 && active;
    if (bar) {
        if (ItemForm *barItem = pageItem(items.bar)) {
            // The starting picture and the starting level set below follow the same option and
            // must stay paired: level 4 with the picture for four, otherwise 0 with the empty bar.
            // A kept drawing leaves the level alone.
            barItem->setPixB(board.optionA0 ? kBarAtFour : kBarAtZero);
            paintPicture(barItem->itemPic, barItem->getPixB(), 1.0);
        }
        if (!keep)
            sale.sugarLevel = board.optionA0 ? 4 : 0;
    }
    // The ten keys, the bar and its caption (the item after the bar).
    QList<int> ids = {items.bar, items.bar + 1};
    // A first key of 0 means the page has no sugar keys and ends the loop at once; otherwise the
    // ids run from firstKey to firstKey + 9.
    for (int id = items.firstKey; items.firstKey && id < items.firstKey + 10; ++id)
        ids << id;
    // Hiding matters as much as showing here, since the items may still be visible from an earlier
    // drawing.
    for (int id : ids)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->setVisible(bar);
    drawCupKeys(items.cupKey1);
}

// A firstCup of 0 stands for a page without cup keys and draws nothing. Otherwise the second cup
// is the item right after the first.
void MainWindow::drawCupKeys(int firstCup)
{
    const struct { int id; bool offered; int picture; } cups[] = {
        {firstCup, board.mug1, kCup1Off},
        {firstCup + 1, board.mug2, kCup2Off},
    };
    for (const auto &c : cups) {
        ItemForm *cup = firstCup ? pageItem(c.id) : nullptr;
        if (!cup)
            continue;
        cup->setPixB(c.picture);
        paintPicture(cup->itemPic, c.picture, 1.0);
        // Both cups get their picture, offered or not. Raising the button puts it above the other
        // parts of the same item, so that it receives the presses.
        if (c.offered)
            cup->itemButton->raise();
    }
}

// An empty price (a drink beyond the board's price list) leaves the key's price line empty, and
// so does every price before the board's first status answer has told how many decimals it has.
void MainWindow::writePrice(ItemForm *key, const QString &price)
{
    if (price.isEmpty() || !board.decimalsReported) {
        key->itemText2->clear();
        return;
    }
    key->itemText2->setText(getString(price, key->getFont2(), 1, key->itemText2));
}

// Shows a drink key together with its info key, or does nothing if either is missing; the count of
// shown keys then stays unchanged as well. Name and price are written by the callers afterwards.
void MainWindow::showDrinkKey(int keyId, int infoId, bool faded)
{
    ItemForm *key = pageItem(keyId);
    ItemForm *info = pageItem(infoId);
    if (!key || !info)
        return;
    const double opacity = faded ? 0.2 : 1.0;
    setOpacityW(keyId, opacity, true);
    setOpacityW(infoId, opacity, false);
    // A faded drink key stays pressable: its press explains itself. Its info key does not.
    key->setEnable(true);
    info->setEnable(!faded);
    // ItemForm hides its parts one by one when it is built, so showing the frame alone would not
    // bring the texts up.
    key->itemText1->show();
    key->itemText2->show();
    key->itemFrame->show();
    info->itemFrame->show();
    // The page drawings set this to 0 before their loop; without that, the count would grow with
    // each redraw.
    ++pages.productKeysShown;
}

void MainWindow::drawDirectPage59(bool keep)
{
    using P = DirectSelectionPages;
    // Page 59 is the one of the three list pages here that lets preset cups survive a fresh
    // drawing; 60 and 72 pass false.
    drawListSugarBar(59, keep, SugarBar::getEnZucDir(sugarLists()), true);

    pages.productKeysShown = 0;
    const QList<int> table = listOf(config.directPageSelections);
    const QList<int> avail = listOf(board.drinkAvail);
    const QList<double> prices = listOf(board.prices);
    for (int s = 0; s < P::Slots; ++s) {
        ItemForm *key = pageItem(P::FirstKey59 + s);
        ItemForm *info = pageItem(P::FirstInfo59 + s);
        if (!key || !info)
            continue;
        // slot59() decides the look from the configured selections, the availability and the
        // prices; this loop only carries it out. Key and info key share the index s, so their id
        // ranges must stay parallel.
        const P::Slot slot = P::slot59(table, s, avail, prices);
        switch (slot.look) {
        case P::Look::Hidden:
            key->itemFrame->hide();
            info->itemFrame->hide();
            // Clearing the price keeps an old amount from showing up if the key is used again
            // later.
            key->itemText2->clear();
            break;
        case P::Look::HomeKey:
            // Invisible, yet it takes presses: the way to the family menus.
            info->itemFrame->hide();
            setOpacityS(P::FirstKey59 + s, 0.0);
            key->setEnable(true);
            key->itemFrame->show();
            ++pages.productKeysShown;
            break;
        case P::Look::Faded:
        case P::Look::Lit:
            showDrinkKey(P::FirstKey59 + s, P::FirstInfo59 + s, slot.look == P::Look::Faded);
            // A slot without a price passes an empty string, which makes writePrice() clear the
            // line instead of leaving the previous drink's price there.
            writePrice(key, slot.hasPrice ? FamilyProductPages::priceText(slot.price, board.priceDecimals) : QString());
            break;
        }
    }

    if (ItemForm *language = pageItem(P::LanguageKey59))
        language->itemFrame->show();
    ItemForm *menus = pageItem(P::MenusKey59);
    // The family row and the keypad background start hidden, and the branches below show what the
    // configuration asks for. This must come before the early return, which relies on it.
    for (int id = P::FirstFamilyKey59; id <= P::KeypadBackground59; ++id)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->hide();
    // Without the family row the page offers the menus key instead, and the keypad is not reached
    // either.
    if (!config.confFlagSel) {
        if (menus)
            menus->itemFrame->show();
        return;
    }
    if (menus)
        menus->itemFrame->hide();
    checkEnFam();
    const P::Row row = P::familyRow(getNumberFam());
    for (int id = row.first; id < row.first + row.count; ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        // The key number carries the family: 48 gives family 3, read from familyCount[2]. The test
        // for 1 to 6 comes first in the condition and keeps other numbers from indexing outside
        // the array.
        const int family = item->getNpul() - 45;
        const bool sells = family >= 1 && family <= 6 && pages.familyCount[family - 1] != 0;
        setOpacityW(id, sells ? 1.0 : 0.2, true);
        // A family with nothing to sell stays visible at 0.2 but is disabled, unlike a faded drink
        // key, which can still be pressed.
        item->setEnable(sells);
        item->itemFrame->show();
        // Item frames are siblings on the page container, so raising this one places it over the
        // items it overlaps.
        item->itemFrame->raise();
    }
    if (board.optionB1 || board.optionB2) {
        if (ItemForm *pad = pageItem(P::KeypadBackground59)) {
            pad->itemText1->hide();
            pad->itemFrame->show();
        }
        // The keys are raised after their background is shown, so they end up on top of it.
        for (int id = P::FirstKeypad59; id <= P::LastKeypad59; ++id) {
            if (ItemForm *item = pageItem(id)) {
                item->itemFrame->show();
                item->itemFrame->raise();
            }
        }
    }
}

void MainWindow::drawDirectPage60(bool keep)
{
    using P = DirectSelectionPages;
    drawListSugarBar(60, keep, SugarBar::getEnZucDir(sugarLists()), false);

    pages.productKeysShown = 0;
    // Hides the keys and info keys of the previous drawing first. A list with fewer entries than
    // places then leaves the rest hidden, since the loop below touches only the keys it fills.
    for (int id = P::FirstKey60; id < P::FirstInfo60 + 4; ++id)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->hide();
    const QList<int> listed = listOf(board.directDisabled);
    const QList<P::ListKey> keys = P::keys60(listed, listOf(config.directPageSelections), listOf(board.drinkAvail),
                                             listOf(board.prices), sale.listOffsetX);
    // The layout gives the first key the name of the first direct key; the others follow it.
    const ItemForm *firstKey = pageItem(P::FirstKey60);
    const int firstName = firstKey ? firstKey->getText1() : 0;
    for (int i = 0; i < keys.size(); ++i) {
        const P::ListKey &k = keys.at(i);
        ItemForm *key = pageItem(P::FirstKey60 + i);
        if (!key)
            continue;
        // The pictures follow the drink now listed at this place, so they are set again on each
        // drawing; the setters only store the numbers in the item.
        key->setPix1(KeyNumbers::cupPicture(k.keyNumber));
        key->setPix2(KeyNumbers::logoPicture(k.keyNumber));
        showDrinkKey(P::FirstKey60 + i, P::FirstInfo60 + i, k.faded);
        // The name goes by the direct slot, not by the place on the screen: with a first name of
        // 200, a key showing slot 7 reads message 207 even when it is drawn first.
        const int name = firstName + k.slot;
        key->itemText1->setText(getString(messageText(name), key->getFont1(), 0, key->itemText1));
        writePrice(key, k.hasPrice ? FamilyProductPages::priceText(k.price, board.priceDecimals) : QString());
    }
    // Decided by the length of the whole list, not by the number of keys drawn at the current
    // offset.
    const bool arrows = ScrollList::arrowsShown(int(listed.size()));
    for (int id : {P::ArrowLeft60, P::ArrowRight60})
        if (ItemForm *arrow = pageItem(id))
            arrow->itemFrame->setVisible(arrows);
    if (ItemForm *menus = pageItem(P::MenusKey60))
        menus->itemFrame->show();
}

// Gathers the sale, configuration and board values that ScrollingListPage::build() needs into one
// value. Lists that do not exist yet arrive there as empty ones.
ScrollingListPage::Context MainWindow::scrollingListContext() const
{
    ScrollingListPage::Context c;
    c.listMode = sale.listMode;
    c.familyIndex = sale.familyIndex;
    c.subFamilyIndex = sale.subFamilyIndex;
    c.directSelections = listOf(config.directSelections);
    c.subFamilySlots = listOf(config.subFamilyEnables);
    c.drinkAvail = listOf(board.drinkAvail);
    for (int i = 0; i < 6; ++i)
        c.nineKeys[i] = config.familyOn[i];
    return c;
}

QList<ScrollingListPage::Entry> MainWindow::scrollingListEntries() const
{
    // The drinks and the key numbers of page 72's last drawing, in display order.
    QList<ScrollingListPage::Entry> entries;
    const QList<int> drinks = listOf(pages.listPage59);
    const QList<int> keys = listOf(pages.listPage60);
    // The two lists are read in pairs, and the shorter one sets the end if their lengths differ.
    // The last field is left at 0, so these entries carry no picture key.
    for (int i = 0; i < drinks.size() && i < keys.size(); ++i)
        entries << ScrollingListPage::Entry{drinks.at(i), keys.at(i), 0};
    return entries;
}

void MainWindow::drawListPage72(bool keep)
{
    using P = ScrollingListPage;
    drawListSugarBar(72, keep, getEnZuc(sale.listMode), false);

    pages.productKeysShown = 0;
    for (int id = P::FirstKey; id < P::FirstInfo + 4; ++id)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->hide();
    const QList<P::Entry> entries = P::build(scrollingListContext());
    // Stores the complete list, not just the visible part, for scrollingListEntries(). Both lists
    // are rewritten together so that equal positions belong to the same drink; if either is
    // missing, neither is touched.
    if (pages.listPage59 && pages.listPage60) {
        pages.listPage59->clear();
        pages.listPage60->clear();
        for (const P::Entry &e : entries) {
            *pages.listPage59 << e.drink;
            *pages.listPage60 << e.key;
        }
    }
    const QList<int> avail = listOf(board.drinkAvail);
    const QList<double> prices = listOf(board.prices);
    const QList<int> shown = ScrollList::shown(sale.listOffsetY, int(entries.size()));
    for (int i = 0; i < shown.size(); ++i) {
        // shown holds positions in entries, while i is the place on the screen. If shown begins
        // with 2, the first key draws the third entry.
        const P::Entry &e = entries.at(shown.at(i));
        ItemForm *key = pageItem(P::FirstKey + i);
        if (!key)
            continue;
        key->setPix1(KeyNumbers::cupPicture(e.pictureKey));
        key->setPix2(KeyNumbers::logoPicture(e.pictureKey));
        // Drinks are numbered from 1, so drink 3 reads avail[2]. A drink beyond the list gets code
        // 0 and is drawn lit, because only codes 2 to 5 fade.
        const int code = e.drink <= avail.size() ? avail.at(e.drink - 1) : 0;
        showDrinkKey(P::FirstKey + i, P::FirstInfo + i, code >= 2 && code <= 5);
        key->itemText1->setText(
            getString(messageText(KeyNumbers::nameMessage(e.pictureKey)), key->getFont1(), 0, key->itemText1));
        writePrice(key, FamilyProductPages::drinkPriceText(prices, e.drink, board.priceDecimals));
    }
    const bool arrows = ScrollList::arrowsShown(int(entries.size()));
    for (int id : {P::ArrowUp, P::ArrowDown})
        if (ItemForm *arrow = pageItem(id))
            arrow->itemFrame->setVisible(arrows);
}

// Writes the fixed texts of the items first to last, both included, skipping ids the page does not
// have. A text number of 0 or less leaves that label as it is, so text put there by other code
// survives.
void MainWindow::writeItemTexts(int first, int last, const QList<int> &boxes)
{
    for (int id = first; id <= last; ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        // The mode applies to both texts of the item; ids listed in boxes get 1.
        const int mode = boxes.contains(id) ? 1 : 0;
        if (item->getText1() > 0)
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), mode, item->itemText1));
        if (item->getText2() > 0)
            item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), mode, item->itemText2));
    }
}

// Rewrites the language-dependent texts of a page and ends with refreshZucchero(). A page not
// handled here returns before that call.
void MainWindow::refreshDirectPage(int page)
{
    using P = DirectSelectionPages;
    switch (page) {
    case 59: {
        if (ItemForm *language = pageItem(P::LanguageKey59)) {
            // The flag pictures are consecutive, in the order of the language numbers: language 2
            // uses picture 272. With no path or no picture cache the label gets an empty pixmap,
            // so the flag of the previous language does not remain.
            const QString path = picturePath(kFirstFlag + board.currentLanguage);
            language->itemPic->setPixmap(path.isEmpty() || !pagePictures
                                             ? QPixmap()
                                             : pagePictures->scaled(path, language->itemPic->size()));
        }
        writeItemTexts(1331, P::LanguageKey59, {P::Credit59, P::Display59});
        if (ItemForm *accessible = pageItem(P::AccessibleKey59))
            accessible->itemButton->raise();
        if (ItemForm *lower = pageItem(P::LowerArea59))
            lower->itemFrame->hide();
        writeItemTexts(P::FirstFamilyKey59, P::LastFamilyKey59, {});
        writeItemTexts(P::KeypadBackground59, P::KeypadBackground59, {});   // the slogan of the bar
        break;
    }
    case 60:
        writeItemTexts(P::Credit60, P::BackKey60, {P::Credit60, P::Display60});
        break;
    case 72:
        writeItemTexts(ScrollingListPage::Credit, ScrollingListPage::LastItem,
                       {ScrollingListPage::Credit, ScrollingListPage::Display});
        break;
    default:
        return;
    }
    refreshZucchero();
}
