// The keys of the structured family pages 63-66: a sub-family key draws its products (on the
// accessible pages half a second after the highlight), a product press asks the board about
// the drink (request 37) or explains a refusal on page 68; info, HOME, sugar and pre-selection
// keys as on the family product pages.
#include "mainwindow.h"

#include "structuredfamilypages.h"

#include <QDebug>
#include <QTimer>

void MainWindow::useButton63(int key) { useStructuredKey(63, key); }
void MainWindow::useButton64(int key) { useStructuredKey(64, key); }
void MainWindow::useButton65(int key) { useStructuredKey(65, key); }
void MainWindow::useButton66(int key) { useStructuredKey(66, key); }

void MainWindow::useStructuredKey(int pageNumber, int key)
{
    using Pages = StructuredFamilyPages;
    const Pages::Page *page = Pages::page(pageNumber);
    if (!page)
        return;
    Pages::Context context;
    context.family = sale.familyIndex;
    context.subFamily = sale.subFamilyIndex;
    if (config.subFamilyEnables)
        context.subFamilySlots = *config.subFamilyEnables;
    if (board.drinkAvail)
        context.drinkAvail = *board.drinkAvail;
    context.machineOptions = config.machineOptions;
    const Pages::Press p = Pages::press(pageNumber, key, context);
    if (p.slot >= 0)
        sale.selectedButton = Pages::selectedButton(p.slot);

    using Kind = Pages::Press::Kind;
    switch (p.kind) {
    case Kind::Nothing:
        break;
    case Kind::SubFamily:
        if (!page->accessible) {
            // The first choice starts afresh; moving to another sub-family keeps sugar and cups.
            drawSubFamilyPanel(pageNumber, p.value, sale.subFamilyIndex != 0);
        } else {
            sale.subFamilyIndex = p.value;
            highlightSubFamilies(pageNumber, p.value);
            timerShowSottoF->start(500);
        }
        break;
    case Kind::Drink:
        sale.selectedDrink = p.drink;
        link.pendingCommand = 37;
        link.commandPending = true;
        break;
    case Kind::Refused:
        qDebug() << "Tasto non abilitato!!!";
        if (p.explain) {
            if (p.popupKind)
                popups.statusPopupKind = p.popupKind;
            showPageContainer(68, pageContainer(68));
        }
        break;
    case Kind::Info:
        openInfoPage(p.value);
        break;
    case Kind::Home:
        sale.subFamilyIndex = 0;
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
        toggleCup(page->itemOfKey(page->preselectionKey(p.value)), p.value);
        break;
    }
}
