// The selection and dispensing flow. Until it is wired in, the single-shot slots stop their
// own timers and the home page set-up only records itself.
#include "mainwindow.h"

#include <QTimer>

void MainWindow::backHome(bool fromAnswer)
{
    Q_UNUSED(fromAnswer);
    timerBackHome->stop();
    timerTimerHome->stop();
    isSetMan = false;
    prevMachineMode = -1;
    initPage(accessibleMode);
    if (homeTimeout > 0)
        timerTimerHome->start(homeTimeout);
}

void MainWindow::backHome()
{
    backHome(false);
}

void MainWindow::initPage(bool accessible)
{
    Q_UNUSED(accessible);
    timerBackHome->stop();
}

void MainWindow::timerHome() { timerTimerHome->stop(); }
void MainWindow::endCode() { timerEndCode->stop(); }
void MainWindow::waitFinish() { timerWaitFinish->stop(); }
void MainWindow::finishSpg() { timerFinishSpg->stop(); }
void MainWindow::checkDisponibile() {}
void MainWindow::clickButton() {}
void MainWindow::on_listWidget_itemClicked(QListWidgetItem *item) { Q_UNUSED(item); }
void MainWindow::openNormal() {}
void MainWindow::openMulti(int mask) { Q_UNUSED(mask); }
void MainWindow::checkCredit() {}
void MainWindow::animationErg(bool hot) { Q_UNUSED(hot); }
void MainWindow::useButton39(int key) { Q_UNUSED(key); }
void MainWindow::useButton41(int key) { Q_UNUSED(key); }
void MainWindow::useButton57(int kind) { Q_UNUSED(kind); }
void MainWindow::setTopping() {}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}
