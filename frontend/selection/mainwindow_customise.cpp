// The multitopping pages 32, 45 and the accessible 34: the option state machine, the syrup and
// topping keys with their pictures over the drink, the extras of page 45, the personalisation
// rows, sugar, the information keys and the price of the current choice.
#include "mainwindow.h"
#include "selectionlog.h"

#include "itemform.h"
#include "optionstate.h"
#include "optionsteps.h"
#include "personalisation.h"
#include "picturecache.h"
#include "toppinglayout.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// The items of a multitopping page.
struct CustomItems
{
    int firstOption;      // key positions 0-5 follow
    int drinkPicture;
    int syrupPlace;
    int toppingUpper;
    int toppingLower;
    int price;
    int firstKey;         // action number of key position 0
    int confirm, sugarLess, sugarMore;
    int infoPage;
};
const CustomItems kPage32{765, 771, 772, 773, 774, 776, 6, 5, 12, 13, 33};
const CustomItems kPage34{793, 799, 800, 801, 802, 804, 5, 4, 11, 12, 37};
// Here the sugar keys are 24 and 25, because actions 12-17 toggle extras on this page and 18-23
// open linked products.
const CustomItems kPage45{889, 895, 896, 897, 898, 900, 6, 5, 24, 25, 33};

const CustomItems &itemsOf(int page)
{
    return page == 34 ? kPage34 : page == 32 ? kPage32 : kPage45;
}

// optionOn is in key order, optionImages in the order syrup 1, syrup 2, topping 1-4.
const int kImageOfPosition[6] = {0, 2, 3, 1, 4, 5};

// Positions 0 and 3 map to entries 0 and 1 of the image order, the two syrups; position 1 maps to
// entry 2, the first topping.
bool isSyrup(int position)
{
    return position == 0 || position == 3;
}
} // namespace

void MainWindow::setTopErg(int key)
{
    // The step depends on the previous state and on pages.currentPage, not on the page number
    // passed to useCustomisation, so it is taken before a key's action draws another page.
    sale.toppingState = OptionState::setTopErg(sale.toppingState, key, pages.currentPage);
}

// Takes a snapshot at the moment of the call, so changes to the topping state, extras or levels
// must be stored first. A null list goes in as an empty one.
OptionPrice::Inputs MainWindow::optionPriceInputs() const
{
    OptionPrice::Inputs in;
    in.priceDecimals = board.priceDecimals;
    auto copy = [](const QList<double> *list) { return list ? *list : QList<double>(); };
    in.syrupPrices = copy(board.cmd13Values);
    in.toppingPrices = copy(board.cmd12ValuesA);
    in.bothPrices = copy(board.cmd12ValuesB);
    in.multiToppingData = board.multiToppingData;
    in.optionPrices = copy(board.multiTopValuesC);
    in.personalData = board.multiToppingData2;
    in.personalPrices = copy(board.multiTopValuesD);
    in.extraPrices = copy(board.multiTopValuesB);
    in.toppingState = sale.toppingState;
    in.toppingChoice = sale.toppingChoice;
    in.personalLevel = sale.personalLevel;
    in.personalLevel2 = sale.personalLevel2;
    in.personalKind2 = sale.personalKind2;
    return in;
}

void MainWindow::showOptionPrice(ItemForm *item, double price)
{
    if (!item)
        return;
    // The style's font and frame go to the second label; the first keeps the look page building
    // gave it and takes the text.
    const QString text = OptionPrice::text(price, board.priceDecimals);
    item->itemText1->setText(getString(text, item->getFont1(), 0, item->itemText2));
}

// Besides returning the price, stores the extra price in the sale and writes it to item 900. The
// caller shows the returned price where its page has a separate item for it.
double MainWindow::checkPrezzo(int index, double value)
{
    qCDebug(lcSelection) << (board.multiToppingData2 ? "calcolo prezzo nuovo con personalizzazione " : "calcolo prezzo nuovo ")
                         << sale.personalLevel << " - " << sale.personalLevel2;
    const OptionPrice::Result r = OptionPrice::checkPrezzo(optionPriceInputs(), index, value);
    sale.extraPrice = r.extraPrice;
    showOptionPrice(pageItem(900), r.extraPrice);
    return r.price;
}

// Pressing a chosen key clears it; pressing another key selects it and clears the rest of its
// group, so at most one syrup and one topping are on. A missing key item leaves the choice
// untouched.
void MainWindow::toggleOption(int page, int position)
{
    const CustomItems &items = itemsOf(page);
    ItemForm *key = pageItem(items.firstOption + position);
    if (!key)
        return;
    const bool syrup = isSyrup(position);
    int placeId = items.syrupPlace;
    if (!syrup) {
        // The place of the topping picture depends on the drink's own picture, so that is examined
        // at each topping press; without a drink item an empty image is passed.
        const ItemForm *drink = pageItem(items.drinkPicture);
        const QImage drinkImage(drink ? picturePath(drink->getPix()) : QString());
        placeId = ToppingLayout::lowerPlacement(drinkImage) ? items.toppingLower : items.toppingUpper;
    }
    ItemForm *place = pageItem(placeId);
    const bool choose = !sale.optionOn[position];
    sale.optionOn[position] = choose;
    (syrup ? sale.customValueA : sale.customValueB) = choose ? sale.optionImages[kImageOfPosition[position]] : 0;
    key->itemPic2->setVisible(choose);
    key->itemPic->setVisible(!choose);
    if (place) {
        if (choose) {
            const QString path = picturePath(key->getPix());
            // Without a path or a picture cache the pixmap is emptied, so the picture of the
            // option chosen before does not remain in the place.
            place->itemPic2->setPixmap(path.isEmpty() || !pagePictures ? QPixmap()
                                                                      : pagePictures->scaled(path, place->itemFrame->size()));
            place->itemPic2->show();
        } else {
            place->itemPic2->hide();
        }
    }
    // The two syrups exclude each other, and so do the four toppings.
    for (int other = 0; other < 6; ++other) {
        // Pressing position 1 thus clears 2, 4 and 5 and leaves the syrups 0 and 3 alone. The
        // place needs no update here: it already shows the new picture or is hidden.
        if (other == position || isSyrup(other) != syrup)
            continue;
        sale.optionOn[other] = false;
        if (ItemForm *o = pageItem(items.firstOption + other)) {
            o->itemPic->show();
            o->itemPic2->hide();
        }
    }
}

// One handler serves the three pages: the option state moves first, then the key's own action
// runs, and the price is worked out last from what both left in the sale.
void MainWindow::useCustomisation(int page, int key)
{
    const CustomItems &items = itemsOf(page);
    const int d = sale.selectedDrink - 1;
    const double base = board.prices && d >= 0 && d < board.prices->size()
                            ? board.prices->at(d) / OptionPrice::divisor(board.priceDecimals)
                            : 0.0;
    setTopErg(key);

    // On page 45 key 9 is position 3, a syrup; on page 34, where the options begin at 5, key 9 is
    // position 4, a topping.
    const int position = key - items.firstKey;
    auto openInfo = [&](int info) {
        drawPage(info);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        if (QWidget *container = pageContainer(info))
            container->show();
    };
    if (position >= 0 && position < 6) {
        toggleOption(page, position);
    } else if (key == 1) {
        drawPage(pages.nextPage, true);
        openPageMem();
        if (QWidget *container = pageContainer(page))
            container->hide();
        if (page != 32)
            playVideo();
    } else if (key == items.confirm) {
        // Refreshes extraPrice before checkZucchero runs; the calculation at the end of this
        // method comes after it.
        if (page == 45)
            checkPrezzo(d, base);
        checkZucchero();
    } else if (key == items.sugarLess) {
        sugarStep(OptionSteps::sugarMinus(sale.sugarLevel));
    } else if (key == items.sugarMore) {
        // An answer of 0 means the key is no level key of the first row, so the test falls through
        // to the second row and the keys below.
        sugarStep(OptionSteps::sugarPlus(sale.sugarLevel));
    } else if (page != 32 && Personalisation::firstLevelOf(key)) {
        sale.personalLevel = Personalisation::firstLevelOf(key);
        page == 34 ? setPersonalizzaDis() : setPersonalizza();
    } else if (page != 32 && Personalisation::secondLevelOf(key)) {
        sale.personalLevel2 = Personalisation::secondLevelOf(key);
        page == 34 ? setPersonalizzaDis() : setPersonalizza();
    } else if (page == 34 && (key == 2 || key == 3 || key == 26)) {
        sale.sugarPageFlag = key == 2;
        sale.personalInfo = key == 26;
        openInfo(items.infoPage);
    } else if (page != 34 && (key == 3 || key == 4)) {
        sale.sugarPageFlag = key == 3;
        if (page == 45) {
            sale.personalInfo = false;
            timerRstEvent->start(300);
        }
        openInfo(items.infoPage);
    } else if (page == 45 && key == 26) {
        sale.sugarPageFlag = false;
        sale.personalInfo = true;
        openInfo(items.infoPage);
    } else if (page == 45 && key >= 12 && key <= 17) {
        // Key 14 toggles bit 2, value 4, and switches the pictures of item 908. The extras are
        // independent bits, so several can be on together.
        const int bit = 1 << (key - 12);
        sale.toppingChoice ^= bit;
        if (ItemForm *extra = pageItem(906 + key - 12)) {
            const bool on = sale.toppingChoice & bit;
            extra->itemPic2->setVisible(!on);
            extra->itemPic3->setVisible(on);
        }
    } else if (page == 45 && key >= 18 && key <= 23) {
        sale.snackChoice = OptionSteps::snackChoice(key, sale.selectedButton);
        // A flag left from an earlier topping popup would make page 13 show as topping information
        // rather than as the linked product.
        sale.sugarPageFlag = false;
        sale.personalInfo = false;
        drawPage(13);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        if (QWidget *container = pageContainer(13)) {
            container->show();
            container->raise();
        }
    }

    // The price of the choice: page 45 through checkPrezzo, which writes its own price item.
    const double price = checkPrezzo(d, base);
    // Page 45 is left out because checkPrezzo has already written the extra price to item 900, its
    // price item; writing here would replace it with the returned price.
    if (page != 45)
        showOptionPrice(pageItem(items.price), price);
}

void MainWindow::useButton32(int key) { useCustomisation(32, key); }
void MainWindow::useButton34(int key) { useCustomisation(34, key); }
void MainWindow::useButton45(int key) { useCustomisation(45, key); }

namespace {
struct PersonalRows
{
    int picture1, firstKey1, caption1;
    int picture2, firstKey2, caption2;
};
// Each row has three level keys with consecutive item numbers, such as 1269-1271 for the first row
// of page 45.
const PersonalRows kRows45{1268, 1269, 1276, 1272, 1273, 1277};
const PersonalRows kRows34{1281, 1282, 1289, 1285, 1286, 1290};
} // namespace

// Draws both rows from the stored kinds and levels. A row whose kind is off has its picture,
// caption and keys hidden, so this can be called again after each change.
void MainWindow::drawPersonalRows(bool accessible)
{
    const PersonalRows &rows = accessible ? kRows34 : kRows45;
    auto drawRow = [&](int kind, int picture, int pictureItem, int firstKey, int captionItem) {
        const bool on = Personalisation::rowOn(kind);
        ItemForm *pic = pageItem(pictureItem);
        ItemForm *caption = pageItem(captionItem);
        if (pic) {
            if (on)
                paintPicture(pic->itemPic, picture, 1.0);
            pic->itemPic->setVisible(on);
        }
        if (caption) {
            if (on)
                caption->itemText1->setText(getString(messageText(Personalisation::caption(kind)),
                                                      caption->getFont1(), 0, caption->itemText1));
            caption->itemText1->setVisible(on);
        }
        for (int k = 0; k < 3; ++k) {
            if (ItemForm *levelKey = pageItem(firstKey + k)) {
                levelKey->itemButton->setVisible(on);
                if (on)
                    levelKey->itemButton->raise();
            }
        }
    };
    const int first = Personalisation::firstPicture(sale.personalKind, sale.personalLevel);
    drawRow(sale.personalKind, first, rows.picture1, rows.firstKey1, rows.caption1);
    // The second picture depends on both rows, so a change of the first level means redrawing the
    // second row too.
    drawRow(sale.personalKind2,
            Personalisation::secondPicture(sale.personalKind2, sale.personalLevel2, sale.personalKind, sale.personalLevel),
            rows.picture2, rows.firstKey2, rows.caption2);
}

void MainWindow::setPersonalizza()
{
    drawPersonalRows(false);
}

void MainWindow::setPersonalizzaDis()
{
    drawPersonalRows(true);
    // The accessible page shows the rows' title and info key with the first row.
    const bool on = Personalisation::rowOn(sale.personalKind);
    if (ItemForm *info = pageItem(1279))
        info->itemFrame->setVisible(on);
    if (ItemForm *title = pageItem(1280)) {
        title->itemFrame->setVisible(on);
        if (on)
            title->itemText1->setText(getString(messageText(title->getText1()), 2780, 0, title->itemText1));
    }
}
