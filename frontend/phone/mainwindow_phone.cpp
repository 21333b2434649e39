// QR payment and the phone link. Until they are wired in, no request goes out and the
// single-shot slots stop their own timers.
#include "mainwindow.h"

#include <QLabel>
#include <QNetworkReply>
#include <QTimer>

void MainWindow::openAlipay(int kind) { Q_UNUSED(kind); }
void MainWindow::sendOrderRequest(int paymentType, int button)
{
    Q_UNUSED(paymentType);
    Q_UNUSED(button);
}
void MainWindow::openPopupPay(int kind) { Q_UNUSED(kind); }
void MainWindow::closePopupPay()
{
    timerClosePopupPayTimer->stop();
    pay.creditCheck = false;
    pay.payPopupKind = 0;
}
void MainWindow::sendReportRequest() {}
void MainWindow::checkNameBt(QString name) { Q_UNUSED(name); }

void MainWindow::closePopupAli()
{
    timerClosePopupAli->stop();
    pay.qrPopupKind = 0;
}
void MainWindow::erroreConnAli() { timerErroreConnAli->stop(); }
void MainWindow::sendOrderQuery() { timerSendOrderQuery->stop(); }
void MainWindow::animWait() {}
void MainWindow::checkConnAli() { timerCheckConnAli->stop(); }
void MainWindow::setAlipyOk() { timerSetAlipyOk->stop(); }
void MainWindow::counterTime() { timerCounterTime->stop(); }
void MainWindow::closePopupPayTimer() { closePopupPay(); }
void MainWindow::startBT() { timerStartBT->stop(); }
void MainWindow::endPopBt()
{
    if (lBtPopup)
        lBtPopup->hide();
}
void MainWindow::checkBtS() {}

void MainWindow::replyFinished(QNetworkReply *reply)
{
    if (reply)
        reply->deleteLater();
}
