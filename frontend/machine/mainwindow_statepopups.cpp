// Machine-state popups (pages 67 to 69) and the two parameter bytes of the status poll.
#include "mainwindow.h"

#include "mediaplayer.h"
#include "statepopuprules.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QGraphicsVideoItem>
#include <QMovie>
#include <QTimer>

// Carries out the popup plan that StatePopupRules derives from the current state, dims or hides
// the advert under the popup, and undoes both on closing. popups.statusPopupKind says which popup
// is meant; it is set before the page is shown and read again when a key is pressed or the popup
// closes. The answer to the mug popup goes into board.pollParam1, which resetStato() later returns
// to 0.
void MainWindow::dimAdvert()
{
    if (!videoItem)
        return;
    if (sale.directSelMode)
        videoItem->hide();
    else
        videoItem->setOpacity(0.05);
}

void MainWindow::setPopup()
{
    const StatePopupPlan plan = StatePopupRules::plan(board, popups, pages, link, config, sale, advert,
                                                      pageShown(ui->page_35));
    if (plan.debugLine)
        dialogueTrace(QString::fromLatin1(plan.debugLine));
    if (plan.stopChangeStandby)
        timerChangeStandby->stop();
    if (plan.setAccessibleMode)
        pages.accessibleMode = true;
    if (plan.backHome)
        backHome();
    // Slots can run inside this call for up to 250 ms and change the state, while plan keeps what
    // was decided before it.
    if (plan.processEvents)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    if (plan.hidePage69)
        ui->page_69->hide();
    // A negative kind leaves the stored one untouched, while 0 is a real value and clears it.
    if (plan.kind >= 0)
        popups.statusPopupKind = plan.kind;
    if (plan.showPage == 67)
        showPageContainer(67, ui->page_67);
    else if (plan.showPage == 69)
        showPageContainer(69, ui->page_69);
    switch (plan.finish) {
    case StatePopupPlan::Finish::Return:
        break;
    case StatePopupPlan::Finish::DimUnlessStandby:
        if (!pageShown(ui->page_35))
            dimAdvert();
        break;
    case StatePopupPlan::Finish::Dim:
        dimAdvert();
        break;
    }
}

void MainWindow::openPopupMug()
{
    popups.statusPopupKind = 14;
    showPageContainer(69, ui->page_69);
}

void MainWindow::openPopupDis()
{
    timerClosePopupDis->start(5000);
    popups.statusPopupKind = 9;
    showPageContainer(68, ui->page_68);
}

void MainWindow::useButton69(int key)
{
    // Keys and values are crossed: key 1 stores 2, key 2 stores 1. Another key leaves the mug
    // popup open.
    if (popups.statusPopupKind == 14) {
        if (key == 1)
            board.pollParam1 = 2;
        else if (key == 2)
            board.pollParam1 = 1;
        else
            return;
        timerResetStato->start(500);
    }
    // Cleared before closePopupSt(), which would otherwise still see 14, take the popup as
    // unanswered and overwrite pollParam1 with 2, turning key 2 into key 1.
    popups.statusPopupKind = 0;
    popups.statusPopupShown = false;
    closePopupSt();
}

void MainWindow::hideStatePopupPages()
{
    ui->page_67->hide();
    ui->page_68->hide();
    ui->page_69->hide();
    if (!popups.popupWaiting && popupMovie)
        popupMovie->stop();
    if (popupPlayer)
        popupPlayer->stop();
    if (popupVideoItem)
        popupVideoItem->hide();
}

void MainWindow::closePopupSt()
{
    timerClosePopupSt->stop();
    // Read before the kind is reset below, because the answer at the end depends on it.
    const bool mug = popups.statusPopupKind == 14;
    if (videoItem) {
        if (sale.directSelMode)
            videoItem->hide();
        else
            videoItem->setOpacity(1.0);
    }
    hideStatePopupPages();
    popups.statusPopupKind = 0;
    popups.statusPopupShown = false;
    pages.currentPage = pages.lastMenuPage;
    if (mug) {
        // The mug popup closed without an answer: the board is told as for key 1.
        board.pollParam1 = 2;
        timerResetStato->start(500);
    }
}

void MainWindow::closePopupDis()
{
    timerClosePopupDis->stop();
    if (videoItem)
        videoItem->setOpacity(1.0);
    hideStatePopupPages();
    popups.statusPopupShown = false;
    pages.currentPage = pages.lastMenuPage;
}

void MainWindow::resetStato()
{
    dialogueTrace(QStringLiteral("Stato... ") + QString::number(board.pollParam1));
    // Stopping the timer here gives one reset for one start, even if it is not single-shot.
    timerResetStato->stop();
    board.pollParam1 = 0;
}

void MainWindow::resetT581()
{
    timerResetT581->stop();
    board.pollParam2 = 0;
}
