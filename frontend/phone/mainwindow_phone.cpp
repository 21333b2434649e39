// The phone link. Until it is wired in, the single-shot slots stop their own timers.
#include "mainwindow.h"

#include <QLabel>
#include <QTimer>

void MainWindow::checkNameBt(QString name) { Q_UNUSED(name); }

void MainWindow::startBT() { timerStartBT->stop(); }
void MainWindow::endPopBt()
{
    if (lBtPopup)
        lBtPopup->hide();
}
void MainWindow::checkBtS() {}
