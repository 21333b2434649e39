// Page drawing: the frame every page shares (press lock, current and menu page, advert video,
// display lines, availability timer, the container over the whole window, the touch lock
// timer) and the bookkeeping of the machine-state popups. The pages' items are laid out and
// filled by page building; the per-page drawing cases add to that here as they are written.
// (Page building is in mainwindow_pagebuild.cpp.)
#include "mainwindow.h"

#include "frontendglobals.h"
#include "itemform.h"
#include "mediaplayer.h"
#include "pageframe.h"
#include "pagerules.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QTime>
#include <QTimer>

void MainWindow::drawPage(int page, bool redraw)
{
    Q_UNUSED(redraw);  // read by the product-list cases (kept choices)
    touch.touchLock = true;
    if (page != PageFrame::CreditPopupPage) {
        pages.currentPage = page;
        if (PageFrame::isMenuPage(page))
            pages.lastMenuPage = page;
    }

    switch (PageFrame::videoOn(page)) {
    case PageFrame::Video::Stop:
        if (videoPlayer)
            videoPlayer->stop();
        if (videoItem)
            videoItem->hide();
        break;
    case PageFrame::Video::Keep:
        break;
    case PageFrame::Video::Play:
        playVideo();
        break;
    }

    showDisplay(board.displayLine1, board.displayLine2, true);

    if (PageFrame::checksAvailability(page)) {
        const int interval = PageFrame::availabilityInterval(board.availChecked);
        if (!(timerCheckDisponibile->isActive() && timerCheckDisponibile->interval() == interval))
            timerCheckDisponibile->start(interval);
        if (debugTrace)
            qDebug() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                     << " Attivo timer disponibilità " << board.availChecked << timerCheckDisponibile->isActive()
                     << timerCheckDisponibile->interval();
    }

    if (PageFrame::hasCase(page)) {
        if (QWidget *container = findChild<QWidget *>(PageRules::containerName(page)))
            container->setGeometry(0, 0, int(1080 * ratio), int(1920 * ratioY));
        drawHomePage(page);
        drawStatePopup(page);
    }

    refreshPage();

    if (phone.phoneConnected && lMouse) {
        lMouse->show();
        lMouse->raise();
    }
    timerResetTocco->start(PageFrame::TouchLockMs);
}

void MainWindow::drawPage(int page)
{
    drawPage(page, false);
}

// A home page: the code keypad and the snack key when the machine offers them (either keypad
// option of the board), the slogan on the keypad's bar otherwise, and the pre-selection keys
// the board enables. (The family keys' looks and the snack and menu keys follow with the rest
// of the home-page drawing.)
void MainWindow::drawHomePage(int page)
{
    const PageFrame::HomeItems *home = PageFrame::homeItems(page);
    if (!home)
        return;
    const bool keypad = board.optionB1 || board.optionB2;
    if (ItemForm *bar = pageItem(home->keypadBar)) {
        bar->itemFrame->show();
        bar->itemText1->setVisible(!keypad);
        bar->itemPic->setVisible(keypad);
    }
    if (ItemForm *snack = pageItem(home->snackKey)) {
        const bool shown = keypad && config.productKeysOn && config.products && !config.products->isEmpty();
        snack->itemFrame->setVisible(shown);
        if (shown)
            snack->itemFrame->raise();
    }
    if (keypad) {
        for (int id = home->firstCodeKey; id < home->firstCodeKey + 12; ++id) {
            if (ItemForm *key = pageItem(id)) {
                key->itemButton->show();
                key->itemFrame->show();
                key->itemFrame->raise();
            }
        }
    }
    const struct { int id; bool on; } preselections[] = {{home->sugarKey, board.mug1 && board.mug1Sel},
                                                         {home->milkKey, board.mug2 && board.mug2Sel}};
    for (const auto &p : preselections) {
        ItemForm *key = p.id > 0 ? pageItem(p.id) : nullptr;
        if (!key)
            continue;
        key->itemFrame->setVisible(p.on);
        if (p.on)
            key->itemFrame->raise();
    }
}

// The machine-state popups (pages 67 to 69): shown from now on, and their closing timer.
void MainWindow::drawStatePopup(int page)
{
    if (page < 67 || page > 69)
        return;
    popups.statusPopupShown = true;
    switch (page) {
    case 67:
        if (popups.statusPopupKind >= 1 && popups.statusPopupKind <= 3 && (board.optionB1 || board.optionB2)) {
            if (!timerClosePopupSt->isActive())
                timerClosePopupSt->start(5000);
            if (popups.statusPopupKind == 1)
                pages.imageHandled = true;
        }
        break;
    case 68:
        if (!timerClosePopupSt->isActive())
            timerClosePopupSt->start(5000);
        break;
    case 69:
        if (popups.statusPopupKind != 4 && !timerClosePopupSt->isActive())
            timerClosePopupSt->start(config.popupTime);
        break;
    }
}

void MainWindow::refreshLingua(int language)
{
    getMessage(language + 1);
    sale.languagePending = false;
}

void MainWindow::resetLingua()
{
    sale.requestedLanguage = 255;
    link.pendingCommand = 23;
    link.commandPending = true;
}

void MainWindow::openPageMem() {}
void MainWindow::checkVexo() {}
void MainWindow::showSottoF() { timerShowSottoF->stop(); }
void MainWindow::showMenuSnack() {}
void MainWindow::refreshPage() {}
