// The keys of the direct-selection page 59, its accessible form 60 and the scrolling page
// 72: a drink is checked with the board (request 37), arrows scroll the rows of four, and the
// pages lead to the info pages, the language page, the family pages and the snack code.
#include "mainwindow.h"

#include "directselectionpages.h"
#include "drinkchoice.h"
#include "itemform.h"
#include "scrollinglistpage.h"
#include "selectioncode.h"
#include "sugarbar.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
template <typename T>
QList<T> listOf(const QList<T> *list)
{
    return list ? *list : QList<T>();
}
} // namespace

void MainWindow::useButton59(int action) { useDirectKey(59, action); }
void MainWindow::useButton60(int action) { useDirectKey(60, action); }
void MainWindow::useButton72(int action) { useDirectKey(72, action); }

DirectSelectionPages::Context MainWindow::directContext() const
{
    DirectSelectionPages::Context c;
    c.directSlots = listOf(config.directPageSelections);
    c.directSelections = listOf(config.directSelections);
    c.directDisabled = listOf(board.directDisabled);
    c.drinkAvail = listOf(board.drinkAvail);
    c.familyKinds = listOf(config.familyEnables);
    for (int i = 0; i < 6; ++i)
        c.nineKeys[i] = config.familyOn[i];
    c.listOffsetX = sale.listOffsetX;
    return c;
}

// The page's rules turn the action into a PagePress and the switch carries it out, so the three
// pages share one set of actions. Page 72 brings its own entries, offset and context.
void MainWindow::useDirectKey(int page, int action)
{
    PagePress p;
    if (page == 59)
        p = DirectSelectionPages::press59(action, directContext());
    else if (page == 60)
        p = DirectSelectionPages::press60(action, directContext());
    else
        p = ScrollingListPage::press(action, scrollingListEntries(), sale.listOffsetY, scrollingListContext());

    switch (p.kind) {
    case PagePress::Nothing:
        break;
    case PagePress::Drink:
        // On pages 59 and 60 the family indexes go back to 0 so that none stays behind from a
        // family page; page 72 keeps them.
        if (page != 72)
            sale.familyIndex = sale.subFamilyIndex = 0;
        sale.selectedButton = p.keyNumber;
        chooseDrink(p.drink);
        break;
    case PagePress::LeaveDirect:
        sale.familyIndex = sale.subFamilyIndex = 0;
        sale.selectedButton = p.keyNumber;
        // Direct selection is switched off and the accessible mode set before initPage, so that it
        // runs with the new settings.
        config.directSelection = false;
        if (config.accessibleDefault)
            pages.accessibleMode = true;
        playVideo();
        initPage();
        ui->page_59->hide();
        break;
    case PagePress::Info:
        sale.selectedButton = p.keyNumber;
        openInfoPage(p.page);
        break;
    case PagePress::ToAccessible:
    case PagePress::ToNormal:
        switchDirectLayout(page, p.kind == PagePress::ToAccessible ? 60 : 59);
        break;
    case PagePress::Menus:
        config.directSelection = false;
        if (page == 59 && config.accessibleDefault)
            pages.accessibleMode = true;
        initPage();
        break;
    case PagePress::Home:
        // With directSelMode on, direct selection stays enabled if confFlagSel is set and is
        // switched off otherwise; initPage runs in either case. Without directSelMode the key goes
        // back home.
        if (sale.directSelMode) {
            if (!config.confFlagSel)
                config.directSelection = false;
            initPage();
        } else {
            backHome();
        }
        break;
    case PagePress::Language:
        for (int id : {DirectSelectionPages::MenusKey59, DirectSelectionPages::LanguageKey59})
            if (ItemForm *item = pageItem(id))
                item->itemFrame->hide();
        for (int id = DirectSelectionPages::FirstKeypad59; id <= DirectSelectionPages::KeypadBackground59; ++id)
            if (ItemForm *item = pageItem(id))
                item->itemFrame->hide();
        drawPage(12);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        ui->page_12->show();
        break;
    case PagePress::Family:
        openFamilyFromDirect(p);
        break;
    case PagePress::Letter:
    case PagePress::Digit:
        typeDirectCode(p);
        break;
    case PagePress::ScrollBack:
    case PagePress::ScrollOn: {
        // Page 60 scrolls by listOffsetX, which directContext passes back to its press rules; page
        // 72 scrolls by listOffsetY. The new offset is stored before drawPage so that the redraw
        // can use it.
        int &offset = page == 60 ? sale.listOffsetX : sale.listOffsetY;
        offset += p.kind == PagePress::ScrollOn ? 1 : -1;
        drawPage(page);
        break;
    }
    case PagePress::SugarMinus:
    case PagePress::SugarLevel:
    case PagePress::SugarPlus:
        useSugarKey(p);
        break;
    case PagePress::Preselection:
        toggleCup(SugarBar::items(page).cupKey1 + p.value - 1, p.value);
        break;
    case PagePress::Spiral:
    case PagePress::Menu:
        break;
    }
}

// A drink that passes is stored and queued as request 37 for the board; a refused one shows page
// 68 instead, and an ignored one changes nothing here. useDirectKey sets selectedButton
// beforehand, whatever the outcome.
void MainWindow::chooseDrink(int drink)
{
    DrinkChoice::Context c;
    c.drinkAvail = listOf(board.drinkAvail);
    c.machineOptions = config.machineOptions;
    const DrinkChoice::Outcome o = DrinkChoice::choose(drink, c);
    switch (o.kind) {
    case DrinkChoice::Outcome::Ignore:
        break;
    case DrinkChoice::Outcome::Check:
        sale.selectedDrink = o.drink;
        // The number goes in before the flag that announces it, so the flag is not raised over an
        // old request number.
        link.pendingCommand = 37;
        link.commandPending = true;
        break;
    case DrinkChoice::Outcome::Popup:
        if (o.popupKind)
            popups.statusPopupKind = o.popupKind;
        showPageContainer(68, pageContainer(68));
        break;
    }
}

void MainWindow::openInfoPage(int infoPage)
{
    // A flag left from a topping page would turn this information into a topping popup with a
    // description only.
    sale.sugarPageFlag = false;
    touch.touchSeen = true;
    drawPage(infoPage);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    if (QWidget *info = pageContainer(infoPage)) {
        info->show();
        info->raise();
    }
    timerRstEvent->start(300);
}

// Between page 59 and its accessible form 60. The guard keeps a second press that arrives
// while the switch runs from switching again.
void MainWindow::switchDirectLayout(int from, int to)
{
    if (sale.pageScrolled)
        return;
    sale.pageScrolled = true;
    // Mode and offset are set before drawPage: the other layout is then drawn in the right mode
    // and from the start of its list.
    pages.accessibleMode = to == 60;
    sale.listOffsetX = 0;
    drawPage(to, true);
    playVideo();
    if (QWidget *opened = pageContainer(to))
        opened->show();
    if (QWidget *left = pageContainer(from))
        left->hide();
    sale.pageScrolled = false;
}

void MainWindow::openFamilyFromDirect(const PagePress &p)
{
    sale.subFamilyIndex = 0;
    sale.familyIndex = p.familyIndex;
    const bool structured = p.familyIndex != 0;
    drawPage(p.page, !structured);
    // The pages with the most pictures get all the time they need before they show.
    const bool slowPage = p.page == 6 || (p.page >= 50 && p.page <= 55) || p.page == 63 || p.page == 64;
    // Without a time limit processEvents runs until no event is pending; the other call takes up
    // no further events after 250 ms.
    if (slowPage)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    if (QWidget *opened = pageContainer(p.page))
        opened->show();
    ui->page_59->hide();
}

void MainWindow::typeDirectCode(const PagePress &p)
{
    // Typing works on a copy, so an ignored key leaves the code and its step as they were. A digit
    // key with value 7 becomes the character '7'.
    SelectionCode::Typing typing{sale.snackCode, sale.snackStep};
    const QChar key = p.kind == PagePress::Letter ? p.letter : QChar(QLatin1Char(char('0' + p.value)));
    const SelectionCode::Key typed = SelectionCode::type(typing, key, {board.optionB1, board.optionB2});
    if (typed == SelectionCode::Key::Ignored)
        return;
    sale.snackCode = typing.code;
    sale.snackStep = typing.step;
    showDisplay(QString(), sale.snackCode);
    if (typed != SelectionCode::Key::Complete)
        return;
    // Page 41 replaces the code with the spiral code of codeEntry when this flag is set, so it
    // must be cleared for the typed code to be the one sent.
    sale.snackCodeReady = false;
    if (config.confFlagHome) {
        sale.keyboardOpen = false;
        drawPage(41);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        if (QWidget *confirm = pageContainer(41))
            confirm->show();
        ui->page_59->hide();
    } else {
        link.pendingCommand = 22;
        link.commandPending = true;
    }
}

// The minus and plus keys stop at 0 and 8, and the bar is redrawn only when the level changes:
// plus at 8 does nothing. A level key stores its value directly.
void MainWindow::useSugarKey(const PagePress &p)
{
    switch (p.kind) {
    case PagePress::SugarMinus:
        if (sale.sugarLevel > 0) {
            --sale.sugarLevel;
            refreshZucchero(true);
        }
        break;
    case PagePress::SugarLevel:
        if (sale.sugarLevel != p.value) {
            sale.sugarLevel = p.value;
            refreshZucchero(true);
        }
        break;
    case PagePress::SugarPlus:
        if (sale.sugarLevel < 8) {
            ++sale.sugarLevel;
            refreshZucchero(true);
        }
        break;
    default:
        break;
    }
}

void MainWindow::toggleCup(int id, int which)
{
    bool &on = which == 1 ? sale.mug1On : sale.mug2On;
    on = !on;
    if (ItemForm *cup = pageItem(id)) {
        // Each cup has two neighbouring pictures, off then on: 294 and 295 for the first cup, 296
        // and 297 for the second.
        const int off = which == 1 ? 294 : 296;
        cup->setPixB(on ? off + 1 : off);
        paintPicture(cup->itemPic, cup->getPixB(), 1.0);
        cup->itemButton->raise();
    }
    if (which == 1 ? board.optionA2 : board.optionA3) {
        // The level is set to a fixed value, not restored: a customer at 6 who switches the cup on
        // and off again ends at 4.
        sale.sugarLevel = on ? 0 : 4;
        refreshZucchero(true);
    }
}
