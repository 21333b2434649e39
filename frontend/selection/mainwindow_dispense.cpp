// The dispensing progress and the end of a sale: the cup of pages 30 and 31 following the
// board's counter, the drink's end (waitFinish, polling until the board has no selection under
// way), the snack's end (finishSpg), the one delivery report of a sale paid by QR code, and the
// keys of the popups that lie over a page (33, 37 and the dispensing-area popup 39).
#include "mainwindow.h"

#include "dispensingpages.h"
#include "itemform.h"
#include "mediaplayer.h"
#include "saleend.h"
#include "selectionlog.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int kCup30 = 715, kWait30 = 718, kCup31 = 739, kWait31 = 742;
constexpr int kVideo30 = 721, kVideo31 = 850;
constexpr int kNoDrink = 255;
} // namespace

void MainWindow::animationErg(bool done)
{
    const bool onPage30 = !ui->page_30->isHidden();
    ItemForm *cup = pageItem(onPage30 ? kCup30 : kCup31);
    ItemForm *wait = pageItem(onPage30 ? kWait30 : kWait31);
    if (!cup || !wait)
        return;
    if (done) {
        putPicture(cup->itemPic, DispensingPages::FullCup);
        putMessage(wait->itemText1, wait->getText2(), wait->getFont1(), 0);
        return;
    }
    putPicture(cup->itemPic, DispensingPages::cupPicture(sale.dispenseProgressMax, sale.dispenseProgress));
    putMessage(wait->itemText1, wait->getText1(), wait->getFont1(), 0);
}

void MainWindow::waitFinish()
{
    qCDebug(lcSelection).noquote() << QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss"))
                              << " Entro in attesa termine erogazione " << board.statusByte10Prev;
    if (!SaleEnd::drinkEnded(board.statusByte10, sale.dispensing))
        return;   // the board is still on a selection: check again at the next timeout
    timerWaitFinish->stop();

    sale.dispenseProgressMax = 0;
    sale.dispensing = false;
    sale.productPageFlag = false;
    sale.boardDispense = false;
    sale.dispensing2 = false;
    sale.selectedDrink = 0;
    sale.dispenseEndFlag = false;
    sale.dispenseEndFlag2 = false;
    if (advert.scheduleFlagC)
        clearScheduledArea();
    pages.accessibleMode = config.accessibleDefault;
    qCDebug(lcSelection).noquote() << "Erogazione bevanda diversa " << board.statusByte10Prev << " -> "
                              << board.statusByte10 << pay.orderId;
    const SaleEnd::Report report = SaleEnd::drinkReport(config.qrPayEnabled, pay.orderId, pay.reportedOrder,
                                                        pay.dispenseResult);
    if (report.send) {
        pay.dispenseResult = report.result;
        reportDelivery();
    }
    qCDebug(lcSelection).noquote() << "Esito " << pay.dispenseResult << " oridne " << pay.orderId;
    sale.sugarLevel = 0;
    sale.mug1On = false;
    sale.mug2On = false;
    backHome();
}

void MainWindow::finishSpg()
{
    timerFinishSpg->stop();
    sale.snackCode.clear();
    sale.snackStep = 0;
    sale.codeEntry = 0;
    sale.dispensing2 = false;
    sale.boardDispense = false;
    ui->page_36->hide();
    pages.currentPage = pages.lastMenuPage;
    if (sale.dispensing) {
        // A snack bought on page 31 while the drink is made: the drink's page stays, and the
        // drink's own end closes the sale.
        if (pages.lastMenuPage == 31) {
            if (videoPlayer)
                videoPlayer->stop();
            if (videoItem)
                videoItem->hide();
        }
        return;
    }
    pages.accessibleMode = config.accessibleDefault;
    const SaleEnd::Report report = SaleEnd::snackReport(config.qrPayEnabled, pay.orderId, pay.reportedOrder,
                                                        pay.dispenseResult, board.statusFlags1112);
    if (report.send) {
        pay.dispenseResult = report.result;
        reportDelivery();
    }
    qCDebug(lcSelection).noquote() << "Esito " << pay.dispenseResult;
    sale.sugarLevel = 0;
    sale.mug1On = false;
    sale.mug2On = false;
    backHome();
}

void MainWindow::clearScheduledArea()
{
    if (videoPlayer)
        videoPlayer->stop();
    if (videoItem)
        videoItem->hide();
    advert.videoStopped = false;
    for (int id : {kVideo31, kVideo30})
        if (ItemForm *area = pageItem(id))
            area->itemFrame->hide();
}

// The delivery report of the current order, sent once: the order is marked reported first, so
// neither a later end of the same sale nor a sale without a new order reports it again.
void MainWindow::reportDelivery()
{
    if (!SaleEnd::reportable(config.qrPayEnabled, pay.orderId, pay.reportedOrder))
        return;
    pay.reportedOrder = pay.orderId;
    if (pay.deliveryReported)
        pay.deliveryReported(pay.orderId, pay.dispenseResult);
    sendReportRequest();
}

// --- popups over a page ------------------------------------------------------------------------

void MainWindow::useButton33(int key)
{
    if (key != 1)
        return;
    sale.sugarPageFlag = false;   // the info popup's topping information is closed with it
    ui->page_33->hide();
    pages.currentPage = 45;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    ui->page_45->show();
}

void MainWindow::useButton37(int key)
{
    if (key != 1)
        return;
    sale.sugarPageFlag = false;   // the info popup's topping information is closed with it
    ui->page_37->hide();
    pages.currentPage = 34;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    ui->page_34->show();
}

void MainWindow::useButton39(int key)
{
    timerResetPopup->stop();
    const bool cancel = key == 1 || key == 3;
    // Conditions 5 and 7 keep the drink whatever the key: the board goes on with it.
    if (cancel && board.machineCondition != 5 && board.machineCondition != 7) {
        sale.savedDrink = sale.selectedDrink;
        sale.selectedDrink = kNoDrink;
    } else if (sale.selectedDrink == kNoDrink) {
        sale.selectedDrink = sale.savedDrink;
    }
    link.pendingCommand = 21;
    link.commandPending = true;
    popups.popupWaiting = false;
}
