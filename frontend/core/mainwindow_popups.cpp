// Machine-state popups and the machine display lines. Until they are wired in, the
// single-shot slots only stop their own timers. (The customer popups and the touch handling
// are in mainwindow_customerpopups.cpp and mainwindow_touch.cpp.)
#include "mainwindow.h"

#include <QTimer>

void MainWindow::resetT581() { timerResetT581->stop(); }
void MainWindow::closePopupDis() { timerClosePopupDis->stop(); }
void MainWindow::resetStato() { timerResetStato->stop(); }
void MainWindow::closePopupSt() { timerClosePopupSt->stop(); }

void MainWindow::showDisplay(QString line1, QString line2, bool redraw)
{
    Q_UNUSED(redraw);
    if (!line1.isEmpty())
        displayLine1 = line1;
    if (!line2.isEmpty())
        displayLine2 = line2;
}
