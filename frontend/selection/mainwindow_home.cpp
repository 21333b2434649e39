// The keys of the eight home pages: family keys, the spiral and menu pages, the layout switch,
// the language page, the selection-code keypad and the cup pre-selections.
#include "mainwindow.h"

#include "selectionlog.h"

#include "homepageactions.h"
#include "itemform.h"
#include "pageframe.h"
#include "pagerules.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

// Turns key presses on the home pages into page changes and sale state. Every press goes through
// useHomeKey, which copies the configuration into a context, lets HomePageActions::decide choose
// an action, and then carries that action out in a switch. The rules about what a key means
// therefore stay in HomePageActions, while drawing and state changes happen here. Helpers that
// change the page show the new container before they hide the old one.
void MainWindow::useButton1(int key) { useHomeKey(1, key); }
void MainWindow::useButton2(int key) { useHomeKey(2, key); }
void MainWindow::useButton3(int key) { useHomeKey(3, key); }
void MainWindow::useButton16(int key) { useHomeKey(16, key); }
void MainWindow::useButton17(int key) { useHomeKey(17, key); }
void MainWindow::useButton18(int key) { useHomeKey(18, key); }
void MainWindow::useButton48(int key) { useHomeKey(48, key); }
void MainWindow::useButton49(int key) { useHomeKey(49, key); }

void MainWindow::useHomeKey(int page, int action)
{
    HomePageActions::Context context;
    // familyEnables is a pointer. When it is null, the context keeps its own default.
    if (config.familyEnables)
        context.familyEnables = *config.familyEnables;
    context.familyOn = config.familyOn;
    context.confFlagAcc = config.confFlagAcc;
    context.directSelMode = sale.directSelMode;
    const HomePageActions::Action a = HomePageActions::decide(page, action, context);

    // Runs ahead of the switch, so any kind of action can also drop a half-typed code. Code and
    // step are cleared together because the keypad continues from the pair.
    if (a.clearCode) {
        qCDebug(lcSelection) << QStringLiteral("usebutton%1").arg(page);
        sale.snackCode.clear();
        sale.snackStep = 0;
    }
    using Kind = HomePageActions::Action::Kind;
    switch (a.kind) {
    case Kind::Nothing:
        break;
    case Kind::OpenPage:
        if (a.family) {
            if (a.setListMode)
                sale.listMode = a.family;
            // The family fields are set before openPageFrom, since drawPage receives only the page
            // number. An action with family 0 opens its page and leaves these fields as they were.
            sale.subFamilyIndex = 0;
            sale.familyIndex = a.familyIndex;
            if (a.resetListOffset)
                sale.listOffsetY = 0;
        }
        openPageFrom(a.page, page);
        break;
    case Kind::BackHome:
        backHome();
        break;
    case Kind::LayoutSwitch:
        switchLayout(page, a.page);
        break;
    case Kind::Language:
        openLanguagePage(page);
        break;
    case Kind::CodeKey:
        typeCode(a.code);
        break;
    case Kind::Search:
        openSearch();
        break;
    case Kind::Preselection:
        togglePreselection(page, a.mug);
        break;
    }
}

void MainWindow::openPageFrom(int page, int from)
{
    drawPage(page);
    // Handles waiting events for at most 250 ms before the container appears. Other slots can run
    // during this call.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    if (QWidget *opened = findChild<QWidget *>(PageRules::containerName(page)))
        opened->show();
    // A page that reopens itself must not be hidden again right after it was shown.
    if (from != page)
        if (QWidget *left = findChild<QWidget *>(PageRules::containerName(from)))
            left->hide();
}

// The view's alignment is left as the window set it: the scene always fills the view here.
void MainWindow::switchLayout(int page, int paired)
{
    // pageScrolled is held for the whole switch, so a nested call returns at once.
    if (sale.pageScrolled)
        return;
    sale.pageScrolled = true;
    const PageFrame::HomeItems *home = PageFrame::homeItems(page);
    // The mode becomes the opposite of the layout being left. A page without a home table gives
    // false.
    pages.accessibleMode = home && !home->accessible;
    const bool pageFirst = page == 1 || page == 2 || page == 16 || page == 17 || page == 18;
    if (pageFirst) {
        drawPage(paired);
        playVideo();
    } else {
        playVideo();
        drawPage(paired);
    }
    if (QWidget *opened = findChild<QWidget *>(PageRules::containerName(paired)))
        opened->show();
    if (QWidget *left = findChild<QWidget *>(PageRules::containerName(page)))
        left->hide();
    sale.pageScrolled = false;
}

void MainWindow::openLanguagePage(int page)
{
    // Hides the twelve keypad keys, whose ids are consecutive (a first id of 100 would cover 100
    // to 111), and the bar. Without a table the language page still opens.
    if (const PageFrame::HomeItems *home = PageFrame::homeItems(page)) {
        for (int id = home->firstCodeKey; id < home->firstCodeKey + 12; ++id)
            if (ItemForm *key = pageItem(id))
                key->itemFrame->hide();
        if (ItemForm *bar = pageItem(home->keypadBar))
            bar->itemFrame->hide();
    }
    drawPage(12);
    ui->page_12->show();
    ui->page_12->raise();
}

void MainWindow::togglePreselection(int page, int mug)
{
    const PageFrame::HomeItems *home = PageFrame::homeItems(page);
    // The item is looked up before anything changes, so a page without this key leaves the flags
    // and sugar level alone.
    ItemForm *item = home ? pageItem(mug == 1 ? home->sugarKey : home->milkKey) : nullptr;
    if (!item)
        return;
    // A reference, so the flip below writes straight into the sale.
    bool &on = mug == 1 ? sale.mug1On : sale.mug2On;
    const bool setsSugar = mug == 1 ? board.optionA2 : board.optionA3;
    const int offPicture = mug == 1 ? 294 : 296;
    on = !on;
    // The lit picture follows the unlit one: 294 becomes 295 for mug 1, and 296 becomes 297 for
    // the other.
    item->setPixB(on ? offPicture + 1 : offPicture);
    paintPicture(item->itemPic, item->getPixB(), 1.0);
    // Where the board option ties the key to sugar, switching it on sets level 0 and switching it
    // off sets level 4.
    if (setsSugar) {
        sale.sugarLevel = on ? 0 : 4;
        refreshZucchero(true);
    }
    item->itemButton->raise();
}
