// Machine-state popups (pages 67 to 69) and the two parameter bytes of the status poll.
#include "mainwindow.h"

#include "mediaplayer.h"
#include "statepopuprules.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QGraphicsVideoItem>
#include <QMovie>
#include <QTimer>

void MainWindow::dimAdvert()
{
    if (!videoItem)
        return;
    if (directSelMode)
        videoItem->hide();
    else
        videoItem->setOpacity(0.05);
}

void MainWindow::setPopup()
{
    StatePopupInputs in;
    in.pagesBuilt = pagesBuilt;
    in.serialError = serialError;
    in.portLent = portLent;
    in.machineOptions = machineOptions;
    in.machineStateWord = machineStateWord;
    in.machineStateByte = machineStateByte;
    in.statusFlags1112 = statusFlags1112;
    in.statusWord3738 = statusWord3738;
    in.statusPopupKind = statusPopupKind;
    in.statusPopupShown = statusPopupShown;
    in.standbyVisible = pageShown(ui->page_35);
    in.standbyActive = standbyActive;
    in.page69Current = currentPage == 69;
    in.directSelMode = directSelMode;
    in.accessibleDefault = accessibleDefault;
    const StatePopupPlan plan = StatePopupRules::plan(in);
    if (plan.debugLine)
        dialogueTrace(QString::fromLatin1(plan.debugLine));
    if (plan.stopChangeStandby)
        timerChangeStandby->stop();
    if (plan.setAccessibleMode)
        accessibleMode = true;
    if (plan.backHome)
        backHome();
    if (plan.processEvents)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    if (plan.hidePage69)
        ui->page_69->hide();
    if (plan.kind >= 0)
        statusPopupKind = plan.kind;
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
    statusPopupKind = 14;
    showPageContainer(69, ui->page_69);
}

void MainWindow::openPopupDis()
{
    timerClosePopupDis->start(5000);
    statusPopupKind = 9;
    showPageContainer(68, ui->page_68);
}

void MainWindow::useButton69(int key)
{
    if (statusPopupKind == 14) {
        if (key == 1)
            pollParam1 = 2;
        else if (key == 2)
            pollParam1 = 1;
        else
            return;
        timerResetStato->start(500);
    }
    statusPopupKind = 0;
    statusPopupShown = false;
    closePopupSt();
}

void MainWindow::hideStatePopupPages()
{
    ui->page_67->hide();
    ui->page_68->hide();
    ui->page_69->hide();
    if (!popupWaiting && popupMovie)
        popupMovie->stop();
    if (popupPlayer)
        popupPlayer->stop();
    if (popupVideoItem)
        popupVideoItem->hide();
}

void MainWindow::closePopupSt()
{
    timerClosePopupSt->stop();
    const bool mug = statusPopupKind == 14;
    if (videoItem) {
        if (directSelMode)
            videoItem->hide();
        else
            videoItem->setOpacity(1.0);
    }
    ui->page_67->hide();
    ui->page_68->hide();
    ui->page_69->hide();
    statusPopupKind = 0;
    statusPopupShown = false;
    if (!popupWaiting && popupMovie)
        popupMovie->stop();
    if (popupPlayer)
        popupPlayer->stop();
    if (popupVideoItem)
        popupVideoItem->hide();
    currentPage = lastMenuPage;
    if (mug) {
        // The mug popup closed without an answer: the board is told as for key 1.
        pollParam1 = 2;
        timerResetStato->start(500);
    }
}

void MainWindow::closePopupDis()
{
    timerClosePopupDis->stop();
    if (videoItem)
        videoItem->setOpacity(1.0);
    hideStatePopupPages();
    statusPopupShown = false;
    currentPage = lastMenuPage;
}

void MainWindow::resetStato()
{
    dialogueTrace(QStringLiteral("Stato... ") + QString::number(pollParam1));
    timerResetStato->stop();
    pollParam1 = 0;
}

void MainWindow::resetT581()
{
    timerResetT581->stop();
    pollParam2 = 0;
}
