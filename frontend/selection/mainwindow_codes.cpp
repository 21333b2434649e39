// Selection codes typed on the code keypads (home pages and page 31), the keys of the snack
// confirmation pages 41 and 42, the product search list and the selection-code timer. The
// rules are SelectionCode's; these slots read the window's state into it and act.
#include "mainwindow.h"

#include "pageframe.h"
#include "pagerules.h"
#include "productsearch.h"
#include "productstable.h"
#include "selectioncode.h"
#include "selectionlog.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QTimer>

namespace {
// The role under which a search-list entry carries its product's position.
constexpr int kProductRowRole = 1;
}

SelectionCode::Groups MainWindow::codeGroups() const
{
    return {board.optionB1, board.optionB2};
}

bool MainWindow::queueCode()
{
    // A code request 22 cannot carry whole is never queued: the status poll simply goes on.
    if (!SelectionCode::sendable(sale.snackCode, sale.snackCodeReady)) {
        qCDebug(lcSelection) << "codice non valido" << sale.snackCode;
        return false;
    }
    link.pendingCommand = 22;
    link.commandPending = true;
    return true;
}

// ---- home pages --------------------------------------------------------------------------

void MainWindow::typeCode(QChar key)
{
    SelectionCode::Typing typing{sale.snackCode, sale.snackStep};
    const SelectionCode::Key result = SelectionCode::type(typing, key, codeGroups());
    if (result == SelectionCode::Key::Ignored)
        return;
    sale.snackCode = typing.code;
    sale.snackStep = typing.step;
    showDisplay(sale.snackCode, QString(), true);
    if (result == SelectionCode::Key::Complete)
        completeTypedCode();
}

void MainWindow::completeTypedCode()
{
    sale.snackCodeReady = false;
    if (!config.confFlagHome) {
        queueCode();
        return;
    }
    sale.snackListFlag = false;
    sale.keyboardOpen = false;
    const int from = pages.currentPage;
    const PageFrame::HomeItems *home = PageFrame::homeItems(from);
    openPageFrom(home && home->accessible ? 42 : 41, from);
}

void MainWindow::openSearch()
{
    if (!sale.searchResults)
        return;
    *sale.searchResults = ProductSearch::searchList(config.products ? *config.products : QStringList(),
                                                    board.currentLanguage);
    openTastiera();
}

// ---- page 31: the code keypad and the linked products while a drink is made -------------------

void MainWindow::useButton31(int key)
{
    if (key >= 1 && key <= 6) {
        sale.snackCode = SelectionCode::spiralCode(key);
        sale.snackCodeReady = true;
        sale.codeEntry = SelectionCode::linkedProduct(sale.selectedButton, key).codeEntry;
        queueCode();
        return;
    }
    if (key >= 7 && key <= 12) {
        sale.snackChoice = SelectionCode::linkedProduct(sale.selectedButton, key - 6).snackChoice;
        // A topping page's information left behind must not make page 13 a topping popup:
        // closed, it would then stay current and take this keypad's presses.
        sale.sugarPageFlag = false;
        drawPage(13);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        ui->page_13->show();
        ui->page_13->raise();
        return;
    }
    const QChar typed = SelectionCode::page31Key(key);
    if (typed.isNull())
        return;
    SelectionCode::Typing typing{sale.snackCode, sale.snackStep};
    const SelectionCode::Key result = SelectionCode::type(typing, typed, codeGroups());
    if (result == SelectionCode::Key::Ignored)
        return;
    sale.snackCode = typing.code;
    sale.snackStep = typing.step;
    showDisplay(QString(), sale.snackCode, true);
    if (result == SelectionCode::Key::Complete)
        queueCode();
}

// ---- pages 41 and 42: the snack confirmation ---------------------------------------------------

void MainWindow::useButton41(int key)
{
    useConfirmKey(41, key);
}

void MainWindow::useButton42(int key)
{
    useConfirmKey(42, key);
}

void MainWindow::useConfirmKey(int page, int key)
{
    switch (key) {
    case 1:
        sale.snackCodeReady = false;
        sale.codeEntry = 0;
        backHome();
        break;
    case 2:
        qCDebug(lcSelection) << QStringLiteral("usebutton%1").arg(page);
        sale.snackCodeReady = false;
        sale.codeEntry = 0;
        sale.keyboardOpen = false;
        sale.snackCode.clear();
        sale.snackStep = 0;
        if (pages.lastMenuPage > 0)
            drawPage(pages.lastMenuPage);
        openPageMem();
        if (QWidget *left = findChild<QWidget *>(PageRules::containerName(page)))
            left->hide();
        break;
    case 3:
        if (sale.snackCodeReady)
            sale.snackCode = SelectionCode::spiralCode(sale.codeEntry);
        qCDebug(lcSelection) << QStringLiteral("invio codice pag%1 ").arg(page) << sale.snackCode;
        queueCode();
        break;
    case 4:
        if (page == 41)
            qCDebug(lcSelection) << "Ricerca " << (config.products ? config.products->size() : 0);
        openSearch();
        break;
    default:
        break;
    }
}

// ---- the search list ---------------------------------------------------------------------------

void MainWindow::on_listWidget_itemClicked(QListWidgetItem *item)
{
    if (!item || !config.products)
        return;
    const int row = ProductSearch::productRow(item->data(kProductRowRole), config.products->size());
    if (row < 0)
        return;
    // A product whose code the board cannot be sent is not offered for confirmation either.
    const QString code = ProductsTable::field(*config.products, row, 2);
    if (!SelectionCode::sendable(code, false))
        return;
    sale.snackCode = code;
    sale.snackStep = 3;
    sale.snackCodeReady = false;
    if (config.confFlagHome) {
        const int page = pages.accessibleMode ? 42 : 41;
        drawPage(page);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        if (QWidget *shown = findChild<QWidget *>(PageRules::containerName(page)))
            shown->show();
    } else {
        queueCode();
    }
    exitTastiera();
}

// ---- the selection-code timer ------------------------------------------------------------------

void MainWindow::endCode()
{
    SelectionCode::TimerInputs in;
    in.qrPayEnabled = config.qrPayEnabled;
    in.payState = pay.payState;
    in.currentPage = pages.currentPage;
    in.statusByte10 = board.statusByte10;
    in.dispensing = sale.dispensing;
    in.dispensing2 = sale.dispensing2;
    in.codeEntry = sale.codeEntry;
    switch (SelectionCode::onTimer(in)) {
    case SelectionCode::Timer::Keep:
        return;
    case SelectionCode::Timer::Poll:
        timerEndCode->start(SelectionCode::PollMs);
        return;
    case SelectionCode::Timer::Clear:
        timerEndCode->stop();
        sale.snackCode.clear();
        sale.snackStep = 0;
        return;
    }
}
