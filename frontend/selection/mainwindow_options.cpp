// The option steps between the board's answer to a drink's check (request 37) and the selection
// request (21): the first option page of a drink, the sugar question that follows a topping, and
// the handlers of the topping pages (15, 24), the sugar question pages (11, 25) and the
// confirmation pages (14, 26). The rules are OptionSteps; here the window acts on them.
#include "mainwindow.h"
#include "selectionlog.h"

#include "itemform.h"
#include "mediaplayer.h"
#include "optionsteps.h"
#include "personalisation.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsVideoItem>

namespace {
// Leads a chosen drink through its optional questions until command 21 is queued. openNormal and
// openMulti start the path and pass a step to openOptionStep, which opens the matching page. A
// topping choice stores its state and then goes to checkZucchero, which either queues the
// selection or asks about sugar. Sugar and confirmation pages end in queueSelection or go back.
// Choices must be in the sale before queueSelection runs, as it takes no arguments. kNoFlags
// stands in for a null mask list, so the rules receive an empty list.
const QList<int> kNoFlags;

// Lists the pages whose container checkZucchero hides before it asks about sugar. Other pages stay
// shown underneath.
bool isOptionPage(int page)
{
    return page == 15 || page == 24 || page == 32 || page == 34 || page == 45;
}
} // namespace

// Only records the request. There is one slot, so a later command replaces the number stored here.
void MainWindow::queueSelection()
{
    link.pendingCommand = 21;
    link.commandPending = true;
}

// Applies the same topping test as openNormal to the current drink.
bool MainWindow::checkToppingDis() const
{
    return OptionSteps::hasTopping(board.toppingMasks ? *board.toppingMasks : kNoFlags, sale.selectedDrink);
}

// Takes the step as an int, which callers cast from OptionSteps::Step, so only values of that enum
// may be passed.
void MainWindow::openOptionStep(int stepNumber)
{
    const auto step = OptionSteps::Step(stepNumber);
    const OptionSteps::ProductPage from = OptionSteps::productPage(pages.currentPage, config.accessibleDefault);
    // This step can switch accessible mode on but does not switch it off.
    if (from.setsAccessibleMode)
        pages.accessibleMode = true;
    if (from.listed)
        if (QWidget *product = pageContainer(pages.currentPage))
            product->hide();
    const int page = OptionSteps::pageOf(step, from.accessible);
    // nextPage is where key 3 of a topping page returns, so a topping step points it at the menu
    // page. Multitopping leaves it alone because openMulti has already set it. Other steps store
    // their own page.
    if (step == OptionSteps::Step::Topping)
        pages.nextPage = pages.lastMenuPage;
    else if (step != OptionSteps::Step::Multitopping)
        pages.nextPage = page;
    drawPage(page);
    if (step == OptionSteps::Step::Multitopping)
        sale.extraPrice = 0;
    QWidget *container = pageContainer(page);
    if (container) {
        container->show();
        if (page == 26)
            container->raise();
    }
    // Pages 24 and 34 are shown without the video. Key 3 on page 24 starts it again through
    // playVideo.
    if (page == 24 || page == 34) {
        if (videoPlayer)
            videoPlayer->stop();
        if (videoItem)
            videoItem->hide();
    }
}

void MainWindow::openNormal()
{
    // Clears the choices of an earlier drink, because some paths from here queue the selection
    // without asking about toppings.
    sale.toppingState = 0;
    sale.toppingChoice = 0;
    sale.snackGroupOn = false;
    const QList<int> &toppings = board.toppingMasks ? *board.toppingMasks : kNoFlags;
    const QList<int> &sugar = board.sugarMasks ? *board.sugarMasks : kNoFlags;
    const bool hasTopping = OptionSteps::hasTopping(toppings, sale.selectedDrink);
    if (hasTopping)
        qCDebug(lcSelection) << "Topping abilitati " << OptionSteps::flagsOf(toppings, sale.selectedDrink);
    const bool noSugar = OptionSteps::takesNoSugar(sugar, sale.selectedDrink);
    qCDebug(lcSelection) << "Abilitazioni " << hasTopping << " - " << config.confirmPageOn << " - " << board.optionA1
                         << " - " << noSugar << " " << pages.currentPage;
    const OptionSteps::Step step = OptionSteps::normalStep(hasTopping, noSugar, board.optionA1, config.confirmPageOn);
    if (step == OptionSteps::Step::QueueSelection)
        queueSelection();   // the product page stays
    else
        openOptionStep(int(step));
}

// Stores the personalisation kinds, then opens page 45's step or falls back to openNormal. The
// fallback also resets snackGroupOn, so the value stored here survives only on the personalised
// path.
void MainWindow::openMulti(int optionFlags)
{
    const Personalisation::Kinds kinds = Personalisation::kinds(optionFlags);
    sale.personalKind = kinds.first;
    sale.personalKind2 = kinds.second;
    // Tests one bit: flags 0x41 give true and 0x3F give false.
    sale.snackGroupOn = optionFlags & 0x40;
    sale.toppingChoice = 0;
    pages.nextPage = pages.lastMenuPage;
    const QList<int> &toppings = board.toppingMasks ? *board.toppingMasks : kNoFlags;
    if (OptionSteps::multiTakesNormalPath(optionFlags, pages.accessibleMode,
                                          OptionSteps::flagsOf(toppings, sale.selectedDrink))) {
        qCDebug(lcSelection) << "apro normale per disabili " << pages.currentPage;
        openNormal();
        return;
    }
    qCDebug(lcSelection) << "Proseguo persnalizzazione " << pages.currentPage;
    openOptionStep(int(OptionSteps::Step::Multitopping));
}

void MainWindow::checkZucchero()
{
    // With no sugar question to ask, the selection is queued and the current page stays as it is.
    if (OptionSteps::skipsSugarQuestion(board.sugarMasks ? *board.sugarMasks : kNoFlags, sale.selectedDrink,
                                        board.optionA1)) {
        queueSelection();
        return;
    }
    qCDebug(lcSelection) << "Conferma zucchero";
    // The starting page decides both which container is hidden and which sugar page follows, so it
    // is read once.
    const int from = pages.currentPage;
    if (isOptionPage(from))
        if (QWidget *container = pageContainer(from))
            container->hide();
    const int page = OptionSteps::sugarQuestionFrom(from);
    drawPage(page);
    if (QWidget *container = pageContainer(page))
        container->show();
}

// A sugar minus or plus key: the bar is redrawn only when the level moved.
bool MainWindow::sugarStep(int level)
{
    // When the helper returns the present level, nothing is stored or redrawn.
    if (level == sale.sugarLevel)
        return false;
    sale.sugarLevel = level;
    refreshZucchero(true);
    return true;
}

void MainWindow::useToppingPage(int page, int key)
{
    // The flags are read again on each press, because the spiral bit changes what the keys mean.
    const int flags = OptionSteps::flagsOf(board.toppingMasks ? *board.toppingMasks : kNoFlags, sale.selectedDrink);
    const bool spiral = flags & OptionSteps::SpiralBit;
    OptionSteps::ToppingKey topping;
    switch (key) {
    case 1:
        backHome();
        return;
    case 2: {
        // Both fields are set before the popup opens; closeInfoPage uses them to come back to this
        // topping page.
        sale.sugarPageFlag = true;
        popups.sugarPage = page;
        const int info = page == 15 ? 13 : 27;
        drawPage(info);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        if (QWidget *container = pageContainer(info)) {
            container->show();
            if (info == 13)
                container->raise();
        }
        return;
    }
    case 3:
        // Going back redraws and reopens the earlier page before this one is hidden.
        drawPage(pages.nextPage, true);
        openPageMem();
        if (QWidget *container = pageContainer(page))
            container->hide();
        if (page == 24)
            playVideo();
        return;
    case 4:
        // The plain drink; the spiral numbering has no plain key.
        if (!spiral) {
            // Must come before checkZucchero, which may queue the selection at once.
            sale.toppingState = 0;
            checkZucchero();
        }
        return;
    case 11:
        sugarStep(OptionSteps::sugarMinus(sale.sugarLevel));
        return;
    case 12:
        sugarStep(OptionSteps::sugarPlus(sale.sugarLevel));
        return;
    default:
        break;
    }
    // toppingKey fills topping only for a key that stands for one. Other keys end here without
    // changing the sale.
    if (!OptionSteps::toppingKey(key, spiral, topping))
        return;
    sale.toppingPicture = sale.optionImages[topping.optionImage];
    // Caption items run in step with the keys from key 5. On page 15, key 5 reads item 345 and key
    // 7 reads 347; on page 24 they read 603 and 605. A missing item gives an empty caption.
    const ItemForm *item = pageItem((page == 15 ? 345 : 603) + key - 5);
    sale.optionCaption = item ? messageText(item->getText1()) : QString();
    sale.toppingState = topping.state;
    checkZucchero();
}

// Keys 3 and 4 answer the question with sugar level 0 or 4, stored before the selection is queued.
// Key 2 returns to the last menu page.
void MainWindow::useSugarQuestion(int page, int key)
{
    switch (key) {
    case 1:
        backHome();
        break;
    case 2:
        drawPage(pages.lastMenuPage, true);
        openPageMem();
        if (QWidget *container = pageContainer(page))
            container->hide();
        break;
    case 3:
        sale.sugarLevel = 0;
        queueSelection();
        break;
    case 4:
        sale.sugarLevel = 4;
        queueSelection();
        break;
    default:
        break;
    }
}

// Key 3 queues the selection with the level as it stands. Keys 4 and 5 change that level and keep
// the page open, so they can be pressed repeatedly first.
void MainWindow::useConfirmation(int page, int key)
{
    switch (key) {
    case 1:
        backHome();
        break;
    case 2:
        if (page == 14)
            qCDebug(lcSelection) << "pagina mem " << pages.lastMenuPage;
        drawPage(pages.lastMenuPage, true);
        openPageMem();
        if (QWidget *container = pageContainer(page))
            container->hide();
        break;
    case 3:
        queueSelection();
        break;
    case 4:
        sugarStep(OptionSteps::sugarMinus(sale.sugarLevel));
        break;
    case 5:
        sugarStep(OptionSteps::sugarPlus(sale.sugarLevel));
        break;
    default:
        break;
    }
}

void MainWindow::useButton11(int key) { useSugarQuestion(11, key); }
void MainWindow::useButton25(int key) { useSugarQuestion(25, key); }
void MainWindow::useButton14(int key) { useConfirmation(14, key); }
void MainWindow::useButton26(int key) { useConfirmation(26, key); }
void MainWindow::useButton15(int key) { useToppingPage(15, key); }
void MainWindow::useButton24(int key) { useToppingPage(24, key); }
