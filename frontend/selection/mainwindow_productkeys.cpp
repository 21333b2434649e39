// The keys of the family product pages: a product press asks the board about the drink
// (request 37), a refused one explains itself on popup page 68; info, home, sugar and
// pre-selection keys.
#include "mainwindow.h"

#include "selectionlog.h"

#include "familyproductpages.h"
#include "pagerules.h"

#include <QDebug>

void MainWindow::useButtonSel(int key) { useProductKey(pages.currentPage, key); }
void MainWindow::useButtonSel9s(int key) { useProductKey(pages.currentPage, key); }

void MainWindow::useProductKey(int pageNumber, int key)
{
    FamilyProductPages::Context context;
    if (config.directSelections)
        context.directSelections = *config.directSelections;
    if (board.drinkAvail)
        context.drinkAvail = *board.drinkAvail;
    context.machineOptions = config.machineOptions;
    const FamilyProductPages::Press p = FamilyProductPages::press(pageNumber, key, context);
    const FamilyProductPages::Page *page = FamilyProductPages::page(pageNumber);

    using Kind = FamilyProductPages::Press::Kind;
    switch (p.kind) {
    case Kind::Nothing:
        break;
    case Kind::Drink:
        sale.selectedButton = p.slot;
        sale.selectedDrink = p.drink;
        link.pendingCommand = 37;
        link.commandPending = true;
        break;
    case Kind::Refused:
        sale.selectedButton = p.slot;
        qDebug() << "Tasto non abilitato!!!";
        if (p.popupKind) {
            popups.statusPopupKind = p.popupKind;
            showPageContainer(68, pageContainer(68));
        }
        break;
    case Kind::Info:
        sale.selectedButton = p.slot;
        openInfoPage(p.value);
        break;
    case Kind::Home:
        leaveProductPage();
        break;
    case Kind::SugarMinus:
        stepSugar(-1);
        break;
    case Kind::SugarLevel:
        sale.sugarLevel = p.value;
        refreshZucchero(true);
        break;
    case Kind::SugarPlus:
        stepSugar(+1);
        break;
    case Kind::Preselection:
        qCDebug(lcSelection) << (p.value == 1 ? "presel 1 " : "presel 2 ")
                             << (p.value == 1 ? sale.mug1On : sale.mug2On);
        toggleCup(page ? page->itemOfKey(page->preselectionKey(p.value)) : -1, p.value);
        break;
    }
}

QWidget *MainWindow::pageContainer(int number) const
{
    return findChild<QWidget *>(PageRules::containerName(number));
}

// The home key of a product page: back to the direct selection when it brought the customer
// here, otherwise to the home page.
void MainWindow::leaveProductPage()
{
    if (sale.directSelMode) {
        if (!config.confFlagSel)
            config.directSelection = false;
        initPage();
    } else {
        backHome();
    }
}

// The sugar keys of a product page step the level by one within 0..8.
void MainWindow::stepSugar(int delta)
{
    const int level = sale.sugarLevel + delta;
    if (level < 0 || level > 8)
        return;
    sale.sugarLevel = level;
    refreshZucchero(true);
}
