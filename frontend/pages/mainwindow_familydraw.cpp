// The family product pages (4-8, 46, the accessible 19-23, 47 and the nine-product 50-55):
// each product key lit, faded or hidden by its slot's drink, its price, the sugar bar and the
// cup pre-selection keys; and the sugar bar's refresh, which every page with a bar shares.
#include "mainwindow.h"

#include "pageslog.h"

#include "familyproductpages.h"
#include "itemform.h"
#include "picturecache.h"
#include "sugarbar.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kBarAtZero = 276;   // "barra zucchero_0.png"
constexpr int kBarAtFour = 280;   // "barra zucchero_4.png"
// The "on" picture follows directly after the "off" one: 294 and 295 for the first cup, 296 and
// 297 for the second. refreshZucchero relies on this by adding 1.
constexpr int kCup1Off = 294;
constexpr int kCup2Off = 296;
}

// Gathers the lists the sugar rules need. One that is not loaded stays as Lists creates it, so the
// rules need no null tests of their own.
SugarBar::Lists MainWindow::sugarLists() const
{
    SugarBar::Lists l;
    if (board.sugarMasks)
        l.sugarMasks = *board.sugarMasks;
    if (board.drinkAvail)
        l.drinkAvail = *board.drinkAvail;
    if (config.directSelections)
        l.directSelections = *config.directSelections;
    if (config.directPageSelections)
        l.directPageSelections = *config.directPageSelections;
    if (config.subFamilyEnables)
        l.subFamilySlots = *config.subFamilyEnables;
    if (board.cmd8ListA)
        l.menuList = *board.cmd8ListA;
    return l;
}

// Both questions collect the lists anew on every call, so the answer follows the board's latest
// state.
bool MainWindow::getEnZuc(int family) const { return SugarBar::getEnZuc(sugarLists(), family); }
bool MainWindow::getEnZuc9s(int family) const { return SugarBar::getEnZuc9s(sugarLists(), family); }

// Draws the page in its starting state. With keepChoices the sugar level and cup choices survive,
// but the bar and cups are still painted as at the start, so refreshZucchero must follow to show
// what was kept.
void MainWindow::drawFamilyPage(int pageNumber, bool keepChoices)
{
    const FamilyProductPages::Page *page = FamilyProductPages::page(pageNumber);
    if (!page)
        return;
    if (!keepChoices) {
        sale.sugarLevel = 0;
        // A cup choice can be dropped here but not made: it stays on only while the board still
        // has its flag set.
        sale.mug1On = sale.mug1On && board.mug1Sel;
        sale.mug2On = sale.mug2On && board.mug2Sel;
    }
    sale.sugarBarActive = page->products == 9 ? getEnZuc9s(page->family) : getEnZuc(page->family);

    const bool bar = board.optionA1 && sale.sugarBarActive;
    // The starting level matches the picture chosen below: level 4 with picture 280 when optionA0
    // is set, otherwise level 0 with picture 276.
    if (bar && !keepChoices)
        sale.sugarLevel = board.optionA0 ? 4 : 0;
    if (ItemForm *barItem = pageItem(page->sugarBarItem())) {
        if (bar) {
            barItem->setPixB(board.optionA0 ? kBarAtFour : kBarAtZero);
            paintPicture(barItem->itemPic, barItem->getPixB(), 1.0);
        }
    }
    // The ten touch areas, the bar and its caption: a page without the bar keeps no hidden
    // sugar area that reacts to presses.
    QList<int> sugarItems = {page->sugarBarItem(), page->sugarCaptionItem()};
    for (int key = page->sugarMinusKey(); key <= page->sugarPlusKey(); ++key)
        sugarItems << page->itemOfKey(key);
    for (int id : sugarItems)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->setVisible(bar);

    // Counted afresh on every drawing. refreshZucchero hides the cup keys while this is 0, so the
    // drawing has to come before the refresh.
    pages.productKeysShown = 0;
    const QList<int> noList;
    const QList<double> noPrices;
    for (int k = 1; k <= page->products; ++k) {
        ItemForm *product = pageItem(page->itemOfKey(k));
        // The info keys follow the product keys in the numbering: on a nine-product page, product
        // 2 has key 2 and info key 11.
        ItemForm *info = pageItem(page->itemOfKey(page->products + k));
        if (!product || !info)
            continue;
        const FamilyProductPages::Slot s = FamilyProductPages::slot(
            config.directSelections ? *config.directSelections : noList, page->slotOfProduct(k), board.drinkAvail ? *board.drinkAvail : noList,
            board.prices ? *board.prices : noPrices);
        using Look = FamilyProductPages::Look;
        // A slot that is empty or whose drink is absent loses both keys; a drink that is known but
        // not available stays visible at opacity 0.2.
        if (s.look == Look::Empty || s.look == Look::Absent) {
            product->itemFrame->hide();
            info->itemFrame->hide();
            continue;
        }
        const bool available = s.look == Look::Available;
        const double opacity = available ? 1.0 : 0.2;
        setOpacityW(page->itemOfKey(page->products + k), opacity, false);
        setOpacityW(page->itemOfKey(k), opacity, true);
        info->setEnable(available);
        if (available)
            product->setEnable(true);   // a faded product key stays pressable: its press explains itself
        product->itemFrame->show();
        info->itemFrame->show();
        // Faded products count too, so a page whose drinks are all unavailable still offers the
        // cup keys.
        ++pages.productKeysShown;
        // Without a price an empty text is written, which wipes a price left from an earlier
        // drawing.
        writePrice(product, s.hasPrice ? FamilyProductPages::priceText(s.price, board.priceDecimals) : QString());
    }

    const int cups[] = {page->itemOfKey(page->preselectionKey(1)), page->itemOfKey(page->preselectionKey(2))};
    const int cupPictures[] = {kCup1Off, kCup2Off};
    for (int i = 0; i < 2; ++i) {
        if (ItemForm *cup = pageItem(cups[i])) {
            cup->setPixB(cupPictures[i]);
            paintPicture(cup->itemPic, cupPictures[i], 1.0);
            cup->itemButton->raise();
        }
    }
}

// Renews the texts, the home key and the sugar bar without touching which product keys are shown;
// that remains as drawFamilyPage set it.
void MainWindow::refreshFamilyPage(int pageNumber)
{
    const FamilyProductPages::Page *page = FamilyProductPages::page(pageNumber);
    if (!page)
        return;
    for (int id = page->first; id <= page->lastItem(); ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        const int mode = id == page->creditItem() || id == page->displayItem() ? 1 : 0;
        // A message number of 0 or less means that the item has no text of its own, and its label
        // is left alone.
        if (item->getText1() > 0)
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), mode, item->itemText1));
        if (item->getText2() > 0)
            item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), mode, item->itemText2));
        if (page->accessible && item->getNpul() > 0)
            item->itemButton->raise();
    }
    // The picture is taken ready made from prepareKeyPictures, which must have run for the current
    // language and mode.
    if (ItemForm *home = pageItem(page->itemOfKey(page->homeKey())))
        home->itemPic->setPixmap(pages.homeKeyPicture);
    refreshZucchero();
}

void MainWindow::refreshZucchero()
{
    refreshZucchero(false);
}

void MainWindow::refreshZucchero(bool fromKey)
{
    // Only a call from a key press is logged and passes through resetTocco; the refreshes of the
    // pages call with false.
    if (fromKey) {
        qCDebug(lcPages) << "zucchero " << pages.currentPage;
        resetTocco();
    }
    // The limited value is stored back, so the picture below and later readers of the level agree.
    sale.sugarLevel = SugarBar::clamp(sale.sugarLevel);
    const SugarBar::Items items = SugarBar::items(pages.currentPage);
    if (ItemForm *bar = pageItem(items.bar)) {
        const QString path = picturePath(SugarBar::picture(sale.sugarLevel));
        bar->itemPic->setPixmap(path.isEmpty() || !pagePictures ? QPixmap()
                                                                : pagePictures->scaled(path, bar->itemFrame->size()));
    }
    // A first key of 0 marks a page without these keys. Otherwise the ten consecutive touch areas
    // are raised above the page's other items.
    if (items.firstKey)
        for (int id = items.firstKey; id < items.firstKey + 10; ++id)
            if (ItemForm *key = pageItem(id))
                key->itemFrame->raise();
    const struct { int id; bool offered; bool on; int offPicture; } cups[] = {
        {items.cupKey1, board.mug1, sale.mug1On, kCup1Off},
        {items.cupKey2, board.mug2, sale.mug2On, kCup2Off},
    };
    for (const auto &c : cups) {
        ItemForm *cup = c.id ? pageItem(c.id) : nullptr;
        if (!cup)
            continue;
        // A cup key needs the board's offer and at least one product on show, since a cup choice
        // without a product has no use.
        if (c.offered && pages.productKeysShown > 0) {
            // A chosen first cup takes picture 294 + 1 = 295, an unchosen one 294.
            const QString path = picturePath(c.on ? c.offPicture + 1 : c.offPicture);
            cup->itemPic->setPixmap(path.isEmpty() || !pagePictures ? QPixmap() : pagePictures->original(path));
            cup->itemButton->raise();
            cup->itemFrame->show();
        } else {
            cup->itemFrame->hide();
        }
    }
}
