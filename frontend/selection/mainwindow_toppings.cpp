// setTopping: the six option keys of the topping pages (15, 24) and the multitopping pages
// (32, 34, 45) fitted to the chosen drink: pictures, captions, prices, availability looks and
// places, and on page 45 the arrangement of the option groups. The numbers and places are
// ToppingLayout's; the window only paints and moves.
#include "mainwindow.h"
#include "selectionlog.h"

#include "itemform.h"
#include "mediaplayer.h"
#include "optionsteps.h"
#include "toppinglayout.h"
#include "ui_mainwindow.h"

#include <QGraphicsVideoItem>
#include <QLabel>
#include <QPushButton>

namespace {
// Gives the item number of the option key at position 0; the other five follow without gaps, so
// position 5 on page 45 is item 894. Zero marks a page without option keys, and setTopping stops
// there.
int firstOptionItem(int page)
{
    switch (page) {
    case 15: return 345;
    case 24: return 603;
    case 32: return 765;
    case 34: return 793;
    case 45: return 889;
    default: return 0;
    }
}

// An entry of a board list, 0 when the board did not send it.
double entryOr0(const QList<double> *list, int i)
{
    return list && i >= 0 && i < list->size() ? list->at(i) : 0.0;
}
} // namespace

// Works in two passes: the first fills all six keys and hides their frames, the second places and
// shows just the keys the drink's mask calls for, so no key of an earlier drink stays on screen.
// Keys are addressed by their position on the page, while captions, pictures and availability go
// by option; ToppingLayout::optionAt translates between the two.
void MainWindow::setTopping()
{
    const int d = sale.selectedDrink;
    const int mask = OptionSteps::flagsOf(board.toppingMasks ? *board.toppingMasks : QList<int>(), d);
    const ToppingLayout::Numbers numbers = ToppingLayout::numbers(sale.selectedButton, mask, pages.accessibleMode);
    const QVector<int> images = ToppingLayout::optionImages(numbers);
    for (int i = 0; i < 6; ++i)
        sale.optionImages[i] = images.at(i);

    // The option pictures kept in sale are refreshed by now whichever page is open; the widgets
    // are touched only on the pages firstOptionItem knows.
    const int page = pages.currentPage;
    const int first = firstOptionItem(page);
    if (!first)
        return;
    const bool toppingPage = page == 15 || page == 24;
    // A named list, not a temporary, because the two references below may bind to it and are read
    // until the end of the function.
    const QList<int> noList;
    const QList<int> &syrupAvail = board.cmd31ListB ? *board.cmd31ListB : noList;
    const QList<int> &toppingAvail = board.cmd31ListE ? *board.cmd31ListE : noList;
    const double divisor = OptionPrice::divisor(board.priceDecimals);

    for (int position = 0; position < 6; ++position) {
        ItemForm *item = pageItem(first + position);
        if (!item)
            continue;
        const int option = ToppingLayout::optionAt(position);
        item->setText1(numbers.captions[option]);
        // The picture labels change roles with the page. Topping pages paint the option on
        // itemPic2 and use itemPic3 as the unavailable mark, so it starts hidden; the multitopping
        // pages paint on itemPic3 and leave the mark to itemPic4.
        if (toppingPage) {
            paintPicture(item->itemPic2, numbers.images[option], 1.0);
            item->itemText1->setText(getString(messageText(item->getText1()), numbers.style, 0, item->itemText1));
            item->itemPic3->hide();
        } else {
            paintPicture(item->itemPic3, numbers.images[option], 1.0);
            item->setPix(numbers.images[option]);
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), 0, item->itemText1));
            if (page == 45)
                item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), 0, item->itemText2));
            item->itemPic->show();
            item->itemPic2->hide();
        }
        item->itemFrame->hide();
    }

    if (toppingPage) {
        const bool spiral = mask & OptionSteps::SpiralBit;
        for (const ToppingLayout::Placed &placed : ToppingLayout::placeKeys(mask)) {
            ItemForm *item = pageItem(first + placed.position);
            if (!item)
                continue;
            const int option = ToppingLayout::optionAt(placed.position);
            // The price source depends on the drink: a spiral reads multiTopValuesA and a board
            // with multitopping data multiTopValuesC, both by key position. Otherwise the price is
            // per drink, at index d - 1, from the syrup or the topping list. A missing entry, or d
            // = 0, gives 0.
            double price = 0;
            if (spiral)
                price = entryOr0(board.multiTopValuesA, placed.position);
            else if (board.multiToppingData)
                price = entryOr0(board.multiTopValuesC, placed.position);
            else
                price = entryOr0(option >= ToppingLayout::Syrup1 ? board.cmd13Values : board.cmd12ValuesA, d - 1);
            // Board amounts are whole numbers of the smallest unit: 250 with two decimals is
            // divided by 100 and written as 2.50.
            item->itemText2->setText(getString(OptionPrice::text(price / divisor, board.priceDecimals),
                                               item->getFont2(), 1, item->itemText2));
            if (!spiral && board.multiToppingFw) {
                const bool available = ToppingLayout::available(syrupAvail, toppingAvail, option);
                item->itemPic3->setVisible(!available);
                if (!available)
                    item->itemPic3->raise();
            }
            // Both topping pages share one table, page 24 starting at entry 6: place 2 is entry 2
            // on page 15 and entry 8 on page 24.
            item->itemFrame->setGeometry(pages.toppingRectsA[placed.place + (page == 24 ? 6 : 0)]);
            item->itemFrame->show();
        }
        return;
    }

    const bool syrups = ToppingLayout::hasSyrups(mask);
    const bool toppings = ToppingLayout::hasToppings(mask);
    if (page == 34) {
        for (int id : {807, 790})
            if (ItemForm *item = pageItem(id))
                item->itemFrame->setVisible(syrups);
        for (int id : {808, 1278})
            if (ItemForm *item = pageItem(id))
                item->itemFrame->setVisible(toppings);
    }
    if (page == 45) {
        const ToppingLayout::Groups g = ToppingLayout::arrange45(sale.personalKind != 0, syrups, toppings, sale.snackGroupOn);
        // A negative y from arrange45 means the group is not shown; otherwise y is its top edge,
        // and x and width are the same for all groups.
        auto place = [](QWidget *group, int y, int height) {
            if (!group)
                return;
            if (y < 0) {
                group->hide();
                return;
            }
            group->setGeometry(ToppingLayout::GroupX, y, ToppingLayout::GroupWidth, height);
            group->show();
            group->raise();
        };
        place(ui->wdgPer, g.personal, ToppingLayout::PersonalHeight);
        place(ui->wdgScp, g.syrups, ToppingLayout::SyrupHeight);
        place(ui->wdgTop, g.toppings, ToppingLayout::ToppingHeight);
        place(ui->wdgSnack, g.snacks, ToppingLayout::SnackHeight);
        if (g.stopVideo) {
            if (videoPlayer)
                videoPlayer->stop();
            if (videoItem)
                videoItem->hide();
        }
    }
    const int slotBase = page == 34 ? 6 : 0;   // page 32 uses page 45's places
    for (const ToppingLayout::Placed &placed : ToppingLayout::placeMultiKeys(mask)) {
        ItemForm *item = pageItem(first + placed.position);
        if (!item)
            continue;
        // Page 32 gets no availability look. On 34 and 45 the mark and the second text appear only
        // for an unavailable option, and are raised so that sibling widgets in the key do not
        // cover them.
        if (page != 32) {
            const bool available = ToppingLayout::available(syrupAvail, toppingAvail, ToppingLayout::optionAt(placed.position));
            item->itemPic4->setVisible(!available);
            item->itemText2->setVisible(!available);
            if (!available) {
                item->itemPic4->raise();
                item->itemText2->raise();
            }
        }
        item->itemFrame->setGeometry(pages.toppingRectsB[placed.place + slotBase]);
        item->itemFrame->show();
    }
}
