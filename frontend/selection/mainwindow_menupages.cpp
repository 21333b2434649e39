// The keys of the spiral pages (9, 28), the menu pages (10, 29), the language page (12) and
// the info popups (13, 27), and the exit of the on-screen keyboard.
#include "mainwindow.h"

#include "infopages.h"
#include "languagepage.h"
#include "menuspiralpages.h"
#include "selectioncode.h"
#include "sugarbar.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>

// Decodes presses on the spiral and menu pages and turns them into a board command, a confirmation
// page or a popup. MenuSpiralPages::press classifies the key, and useMenuKey acts on the result. A
// snack chosen by its own key or by a typed code ends the same way: confFlagHome opens the
// confirmation page, otherwise command 22 is queued. Commands are only recorded in link here. The
// info popups return through closeInfoPage, which relies on sugarPageFlag to know who opened them.
void MainWindow::useButton9(int action) { useMenuKey(9, action); }
void MainWindow::useButton28(int action) { useMenuKey(28, action); }
void MainWindow::useButton10(int action) { useMenuKey(10, action); }
void MainWindow::useButton29(int action) { useMenuKey(29, action); }

// Draws and shows a page without hiding the one below; a caller that wants that page gone hides it
// afterwards.
void MainWindow::openOverPage(int page, bool raise)
{
    drawPage(page);
    QCoreApplication::processEvents(QEventLoop::AllEvents, page == 13 || page == 27 ? 100 : 250);
    if (QWidget *opened = pageContainer(page)) {
        opened->show();
        if (raise)
            opened->raise();
    }
}

void MainWindow::useMenuKey(int page, int action)
{
    const MenuSpiralPages::Page *pg = MenuSpiralPages::page(page);
    if (!pg)
        return;
    const PagePress p = MenuSpiralPages::press(page, action);
    switch (p.kind) {
    case PagePress::Spiral:
        // A snack replaces any drink chosen earlier, so the drink number is cleared.
        sale.selectedDrink = 0;
        sale.codeEntry = p.value;
        // True because the key gives the spiral number directly. typeSpiralCode sets it to false
        // for a typed code.
        sale.snackCodeReady = true;
        if (config.confFlagHome) {
            sale.selectedButton = p.keyNumber;
            sale.keyboardOpen = false;
            openSnackConfirmation(page);
        } else {
            // The code text is built from the number only on the direct path. The confirmation
            // path leaves snackCode unchanged.
            sale.snackCode = SelectionCode::spiralCode(p.value);
            link.pendingCommand = 22;
            link.commandPending = true;
        }
        break;
    case PagePress::Menu:
        // A menu goes to the board without an options step.
        sale.toppingState = 0;
        sale.productPageFlag = true;
        sale.selectedDrink = sale.selectedButton = p.keyNumber;
        link.pendingCommand = 21;
        link.commandPending = true;
        break;
    case PagePress::Info:
        // Marks the popup as opened from this page. useToppingPage sets the flag to true before it
        // opens the same popups 13 and 27.
        sale.sugarPageFlag = false;
        sale.selectedButton = p.keyNumber;
        // On a menu page, asking for information also selects the drink. On a spiral page
        // selectedDrink keeps its value.
        if (!pg->spiral)
            sale.selectedDrink = p.keyNumber;
        openOverPage(pg->infoPage(), pg->accessible);
        break;
    case PagePress::Home:
        // In direct selection mode, pages 9 and 10 leave through initPage and skip backHome. Pages
        // 28 and 29 go to backHome in either mode.
        if (page == 9 || page == 10) {
            if (sale.directSelMode) {
                config.directSelection = false;
                initPage();
                break;
            }
        }
        backHome();
        break;
    case PagePress::Letter:
    case PagePress::Digit:
        typeSpiralCode(page, p);
        break;
    case PagePress::SugarMinus:
    case PagePress::SugarLevel:
    case PagePress::SugarPlus:
        useSugarKey(p);
        break;
    case PagePress::Preselection:
        // Cup keys have consecutive ids: value 1 gives cupKey1 and value 2 gives cupKey1 + 1.
        toggleCup(SugarBar::items(page).cupKey1 + p.value - 1, p.value);
        break;
    default:
        break;
    }
}

void MainWindow::openSnackConfirmation(int from)
{
    const MenuSpiralPages::Page *pg = MenuSpiralPages::page(from);
    if (!pg)
        return;
    // The confirmation page is shown before the page it came from is hidden.
    openOverPage(pg->confirmationPage(), false);
    if (QWidget *left = pageContainer(from))
        left->hide();
}

void MainWindow::typeSpiralCode(int page, const PagePress &p)
{
    // Typing works on a local copy, so an ignored key leaves the sale's code and step untouched.
    SelectionCode::Typing typing{sale.snackCode, sale.snackStep};
    // A digit becomes its character, so value 7 gives '7'. This holds for values 0 to 9.
    const QChar key = p.kind == PagePress::Letter ? p.letter : QChar(QLatin1Char(char('0' + p.value)));
    const SelectionCode::Key typed = SelectionCode::type(typing, key, {board.optionB1, board.optionB2});
    if (typed == SelectionCode::Key::Ignored)
        return;
    sale.snackCode = typing.code;
    sale.snackStep = typing.step;
    sale.snackCodeReady = false;
    // Each accepted key is displayed, even while the code is incomplete. Only a complete code goes
    // further.
    showDisplay(QString(), sale.snackCode);
    if (typed != SelectionCode::Key::Complete)
        return;
    if (config.confFlagHome) {
        sale.keyboardOpen = false;
        openSnackConfirmation(page);
    } else {
        link.pendingCommand = 22;
        link.commandPending = true;
    }
}

void MainWindow::useButton12(int action)
{
    // The pending flags are part of the decision, so a press can be ignored while a language
    // change or another command is under way.
    const LanguagePage::Choice c =
        LanguagePage::choose(action, board.currentLanguage, sale.languagePending, link.commandPending);
    switch (c.kind) {
    case LanguagePage::Choice::Ignore:
        return;
    case LanguagePage::Choice::SameLanguage:
        // Held during the redraw because processEvents can deliver another press, and choose would
        // then see the flag. It is released once the page below is open again.
        sale.languagePending = true;
        ui->page_12->hide();
        drawPage(pages.lastMenuPage, true);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        openPageMem();
        sale.languagePending = false;
        return;
    case LanguagePage::Choice::Request:
        // The board's answers end in the language refresh, which closes this page.
        sale.languagePending = true;
        sale.languageShown = true;
        sale.requestedLanguage = c.language;
        link.pendingCommand = 23;
        link.commandPending = true;
        return;
    }
}

void MainWindow::useButton13(int action)
{
    if (action != 1)
        return;
    ui->page_13->hide();
    closeInfoPage(13);
}

void MainWindow::useButton27(int action)
{
    if (action != 1)
        return;
    // Page 27 stays visible until the page below has been prepared, whereas page 13 is hidden
    // first.
    closeInfoPage(27);
    ui->page_27->hide();
}

void MainWindow::closeInfoPage(int page)
{
    switch (InfoPages::close(page, sale.dispensing, sale.sugarPageFlag, pages.lastMenuPage).kind) {
    case InfoPages::Close::Nothing:
        break;
    case InfoPages::Close::BackToMenuPage:
        pages.currentPage = pages.lastMenuPage;
        break;
    case InfoPages::Close::OptionPage:
        // sugarPage was stored by useToppingPage when it opened the popup: 15 leads to popup 13,
        // and 24 to popup 27.
        drawPage(popups.sugarPage);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        if (popups.sugarPage == 15)
            ui->page_15->show();
        else if (popups.sugarPage == 24)
            ui->page_24->show();
        break;
    case InfoPages::Close::Multitopping:
        // Only the page number changes here; nothing is drawn or shown.
        pages.currentPage = 45;
        break;
    case InfoPages::Close::RedrawBelow:
        drawPage(pages.lastMenuPage, true);
        openPageMem();
        break;
    }
}
