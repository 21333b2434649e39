// The structured family pages 63-66: the sub-family keys, the product panel of the chosen
// sub-family (products, info keys, sugar bar, pre-selection keys) and, on the accessible
// pages, the half-second highlight before the panel or the scrolling list replaces the keys.
#include "mainwindow.h"

#include "familyproductpages.h"
#include "itemform.h"
#include "picturecache.h"
#include "structuredfamilypages.h"
#include "sugarbar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kBarAtZero = 276;   // "barra zucchero_0.png"
constexpr int kBarAtFour = 280;   // "barra zucchero_4.png"
constexpr int kCup1Off = 294;     // "preselezione-zucchero_1.png"
constexpr int kCup2Off = 296;     // "preselezione-latte_1.png"
}

// Gives a null pixmap when the number has no path or there is no cache; setting that on a label
// empties it. An empty size asks for the picture in its own size, any other size for one scaled to
// it.
QPixmap MainWindow::structuredPicture(int number, const QSize &size)
{
    const QString path = picturePath(number);
    if (path.isEmpty() || !pagePictures)
        return QPixmap();
    return size.isEmpty() ? pagePictures->original(path) : pagePictures->scaled(path, size);
}

// Draws the first view of a structured page, with the sub-family keys, and adds the product panel
// when a sub-family is already chosen. It starts by hiding nearly everything, so nothing is left
// over from an earlier panel.
void MainWindow::drawStructuredPage(int pageNumber, bool keepChoices)
{
    using Pages = StructuredFamilyPages;
    const Pages::Page *page = Pages::page(pageNumber);
    if (!page)
        return;
    // On an accessible page the panel takes the place of the keys, so with a sub-family chosen the
    // key view is skipped.
    if (page->accessible && sale.subFamilyIndex != 0) {
        drawSubFamilyPanel(pageNumber, sale.subFamilyIndex, false);
        return;
    }
    const int f = sale.familyIndex;
    // Credit and display are the only items of this range that are not hidden. The home and
    // sub-family keys come back through the shown list further down.
    for (int id = page->itemOfKey(1); id <= page->lastItem(); ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        if (id != page->creditItem() && id != page->displayItem()) {
            item->itemFrame->hide();
            continue;
        }
        if (item->getText1() > 0)
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), 1, item->itemText1));
        if (item->getText2() > 0)
            item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), 1, item->itemText2));
    }
    if (ItemForm *background = pageItem(page->first))
        background->itemPic->setPixmap(structuredPicture(Pages::backgroundPicture(page->accessible, f), QSize()));

    for (int s = 1; s <= page->subFamilies; ++s) {
        ItemForm *key = pageItem(page->itemOfKey(page->subFamilyKey(s)));
        if (!key)
            continue;
        key->itemPic2->setPixmap(structuredPicture(Pages::subFamilyPicture(f, s), key->itemPic2->size()));
        key->itemText1->setText(getString(messageText(Pages::subFamilyMessage(f, s)), Pages::subFamilyStyle(f, s, 0), 0,
                                          key->itemText1));
        // A sub-family without one available drink is shaded and takes no presses.
        const bool open = checkSottoFam(3 * (f - 1) + s - 1) > 0;
        // The index given to checkSottoFam counts three sub-families per family, starting at 0:
        // family 1 with sub-family 3 gives 2, family 2 with sub-family 1 gives 3.
        key->itemPic3->setVisible(!open);
        key->itemButton->setEnabled(open);
    }
    QList<int> shown = {page->itemOfKey(page->homeKey()), page->creditItem(), page->displayItem()};
    for (int s = 1; s <= page->subFamilies; ++s)
        shown << page->itemOfKey(page->subFamilyKey(s));
    for (int id : shown)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->show();

    // On the other pages keys and panel stand side by side. The panel has to be drawn last,
    // because the loop at the top hid its items.
    if (!page->accessible && sale.subFamilyIndex != 0)
        drawSubFamilyPanel(pageNumber, sale.subFamilyIndex, keepChoices);
}

// These four fix the page number for their callers. The ones for pages 65 and 66 take no
// keepChoices, as the panel starts afresh there anyway.
void MainWindow::drawSotto2F(int subFamily, bool keepChoices) { drawSubFamilyPanel(63, subFamily, keepChoices); }
void MainWindow::drawSotto3F(int subFamily, bool keepChoices) { drawSubFamilyPanel(64, subFamily, keepChoices); }
void MainWindow::drawSotto2DF(int subFamily) { drawSubFamilyPanel(65, subFamily, false); }
void MainWindow::drawSotto3DF(int subFamily) { drawSubFamilyPanel(66, subFamily, false); }

// Draws the products of one sub-family together with sugar bar and pre-selection keys. It works in
// steps that build on each other: settle the choices, draw the bar, prepare the cups, treat the
// sub-family keys, fill six product places, and let refreshZucchero finish the sugar part.
void MainWindow::drawSubFamilyPanel(int pageNumber, int subFamily, bool keepChoices)
{
    using Pages = StructuredFamilyPages;
    const Pages::Page *page = Pages::page(pageNumber);
    if (!page)
        return;
    const int f = sale.familyIndex;
    const int a = subFamily;
    // The accessible pages always start the panel afresh.
    const bool reset = page->accessible || !keepChoices;
    // Remembered so that a later drawStructuredPage brings this panel back instead of the bare
    // keys.
    sale.subFamilyIndex = a;
    if (reset) {
        sale.sugarLevel = 0;
        // A mug choice survives the reset only where the board has the matching flag set. A choice
        // that was off is never switched on here.
        sale.mug1On = sale.mug1On && board.mug1Sel;
        sale.mug2On = sale.mug2On && board.mug2Sel;
    }
    sale.sugarBarActive = SugarBar::getEnZucS(sugarLists(), f, a);

    // Sugar bar, its ten keys and its label.
    const bool bar = board.optionA1 && sale.sugarBarActive;
    ItemForm *barItem = pageItem(page->sugarBarItem());
    ItemForm *label = pageItem(page->sugarLabelItem());
    if (bar) {
        if (barItem) {
            // The number is stored on the item as well as drawn, and the next line reads it back.
            // The pictures follow the level: 276 is level 0 and 280 is level 4.
            barItem->setPixB(board.optionA0 ? kBarAtFour : kBarAtZero);
            barItem->itemPic->setPixmap(structuredPicture(barItem->getPixB(), QSize()));
        }
        // The starting level matches the picture just chosen, 4 with optionA0 and 0 without. When
        // the choices are kept, the customer's level is not touched.
        if (reset)
            sale.sugarLevel = board.optionA0 ? 4 : 0;
        if (label)
            label->itemText1->setText(getString(messageText(label->getText1()), Pages::sugarLabelStyle(f), 0,
                                                label->itemText1));
    }
    QList<int> sugarItems = {page->sugarBarItem(), page->sugarLabelItem()};
    // Both ends are included, so the minus and plus keys are shown and hidden together with the
    // steps between them.
    for (int key = page->sugarMinusKey(); key <= page->sugarPlusKey(); ++key)
        sugarItems << page->itemOfKey(key);
    for (int id : sugarItems)
        if (ItemForm *item = pageItem(id))
            item->itemFrame->setVisible(bar);

    // Pre-selection keys: shown or hidden by the sugar bar's refresh at the end.
    const struct { int which; int picture; bool offered; } cups[] = {{1, kCup1Off, board.mug1}, {2, kCup2Off, board.mug2}};
    for (const auto &c : cups) {
        ItemForm *cup = pageItem(page->itemOfKey(page->preselectionKey(c.which)));
        if (!cup)
            continue;
        cup->setPixB(c.picture);
        cup->itemPic->setPixmap(structuredPicture(c.picture, QSize()));
        // A cup that is not offered is not hidden at this point.
        if (c.offered) {
            cup->itemFrame->show();
            cup->itemButton->raise();
        }
    }

    if (page->accessible) {
        for (int s = 1; s <= page->subFamilies; ++s)
            if (ItemForm *key = pageItem(page->itemOfKey(page->subFamilyKey(s))))
                key->itemFrame->hide();
    } else {
        highlightSubFamilies(pageNumber, a);
    }

    // Stands in for tables that do not exist yet, so the loop needs no null tests. The references
    // below may point at it, so it has to live as long as they do.
    const QList<int> noList;
    const QList<int> &slotTable = config.subFamilyEnables ? *config.subFamilyEnables : noList;
    const QList<int> &avail = board.drinkAvail ? *board.drinkAvail : noList;
    const int nameBase = Pages::nameStyleBase(page->accessible, f);
    // Counted anew for each panel: the loop adds one for every product that stays visible, greyed
    // ones included.
    pages.productKeysShown = 0;
    for (int k = 0; k < 6; ++k) {
        const int productId = page->itemOfKey(page->productKey(k));
        const int infoId = page->itemOfKey(page->infoKey(k));
        ItemForm *product = pageItem(productId);
        ItemForm *info = pageItem(infoId);
        if (!product || !info)
            continue;
        // Each product has two neighbouring pictures: the number itself goes on itemPic2 and the
        // one before it on itemPic3. With first 120 these are 120 and 119.
        const int first = Pages::productPicture(f, a, k);
        product->itemPic2->setPixmap(structuredPicture(first, product->itemPic2->size()));
        product->itemPic3->setPixmap(structuredPicture(first - 1, product->itemPic3->size()));
        product->setPix1(first);
        product->setPix2(first - 1);
        // Shown first because an earlier panel may have hidden this place. The state check below
        // hides it again if it stays empty.
        product->itemFrame->show();
        info->itemFrame->show();

        const int slot = Pages::slot(f, a, k);
        const int drink = Pages::drinkAt(slotTable, slot, int(avail.size()));
        // Drink numbers start at 1 and the availability list at 0, so drink 7 reads entry 6. No
        // drink is treated like state 1.
        const int w = drink ? avail.at(drink - 1) : 1;
        // State 1 takes the product and its info key off the page.
        if (!drink || w == 1) {
            product->itemFrame->hide();
            info->itemFrame->hide();
        } else {
            // States below 2 or above 5 are shown in full, so 0 and 6 both count as available.
            // States 2 to 5 are greyed to an opacity of 0.2.
            const bool available = w < 2 || w > 5;
            setOpacityW(productId, available ? 1.0 : 0.2, true);
            setOpacityW(infoId, available ? 1.0 : 0.2, false);
            // A greyed product key keeps taking presses: its press explains itself.
            info->setEnable(available);
            if (available)
                product->setEnable(true);
            ++pages.productKeysShown;
        }
        const QString price = FamilyProductPages::drinkPriceText(board.prices ? *board.prices : QList<double>(), drink,
                                                                 board.priceDecimals);
        // As on every page: no price before the board has told its decimals.
        product->itemText2->setText(price.isEmpty() || !board.decimalsReported ? QString()
                                                    : getString(price, nameBase + 2 * k + 1, 1, product->itemText2));
        // Each product uses two consecutive styles, the name the even offset and the price the odd
        // one: with a base of 100 the third product, k = 2, has 104 for its name and 105 for its
        // price.
        product->itemText1->setText(getString(messageText(Pages::productMessage(slot)), nameBase + 2 * k, 0,
                                              product->itemText1));
    }
    // Has to come last, since it works with the sugar level, the mug choices and the cup pictures
    // set above.
    refreshZucchero();
}

// Restyles the sub-family keys so that the chosen one stands out. It changes neither the
// remembered choice nor the product panel.
void MainWindow::highlightSubFamilies(int pageNumber, int chosen)
{
    using Pages = StructuredFamilyPages;
    const Pages::Page *page = Pages::page(pageNumber);
    if (!page)
        return;
    const int f = sale.familyIndex;
    for (int s = 1; s <= page->subFamilies; ++s) {
        ItemForm *key = pageItem(page->itemOfKey(page->subFamilyKey(s)));
        if (!key)
            continue;
        // A choice beyond the page's sub-families counts as no choice: on a page with two, a
        // chosen 3 becomes 0.
        const int chosenHere = chosen <= page->subFamilies ? chosen : 0;
        key->itemText1->setText(getString(messageText(Pages::subFamilyMessage(f, s)), Pages::subFamilyStyle(f, s, chosenHere),
                                          0, key->itemText1));
        key->itemPic3->setVisible(Pages::shaded(s, chosenHere));
    }
}

// On pages 65 and 66 these only mark the chosen key. The panel or the list follows later through
// showSottoF.
void MainWindow::setSotto2F() { highlightSubFamilies(65, sale.subFamilyIndex); }
void MainWindow::setSotto3F() { highlightSubFamilies(66, sale.subFamilyIndex); }

// Ends the short highlight of the accessible pages. Depending on confFlagAcc it opens the
// scrolling list on page 72 or draws the product panel in place of the keys.
void MainWindow::showSottoF()
{
    // Stopped first so that a repeating timer cannot call this again while the events below are
    // processed.
    timerShowSottoF->stop();
    if (config.confFlagAcc) {
        sale.listOffsetY = 0;
        // Kept because drawPage(72) notes the new page, and the page to be hidden could not be
        // told afterwards.
        const int from = pages.currentPage;
        drawPage(72);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        if (QWidget *list = pageContainer(72))
            list->show();
        // The old page is hidden only once the list is shown, so there is no moment with neither
        // of them on the screen.
        if (from == 65 || from == 66)
            if (QWidget *structured = pageContainer(from))
                structured->hide();
        return;
    }
    // If the customer has left pages 65 and 66 in the meantime, nothing is drawn.
    if (pages.currentPage == 65)
        drawSotto2DF(sale.subFamilyIndex);
    else if (pages.currentPage == 66)
        drawSotto3DF(sale.subFamilyIndex);
}

void MainWindow::refreshStructuredPage(int pageNumber)
{
    const StructuredFamilyPages::Page *page = StructuredFamilyPages::page(pageNumber);
    if (!page)
        return;
    if (pageNumber == 63)
        refreshZucchero();
    // The home key takes the picture currently held in pages.homeKeyPicture, so a change of that
    // picture reaches the page with the next refresh.
    if (ItemForm *home = pageItem(page->itemOfKey(page->homeKey())))
        home->itemPic->setPixmap(pages.homeKeyPicture);
}
