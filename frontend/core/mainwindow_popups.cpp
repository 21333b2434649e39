// Popups, machine display lines and touch handling of the main window. Until the popup and
// touch code is in, the single-shot slots only stop their own timers.
#include "mainwindow.h"

#include <QTimer>

void MainWindow::errTouch() {}
void MainWindow::rstEvent() {}
void MainWindow::resetTouch() { timerResetTouch->stop(); }
void MainWindow::resetPopup() { timerResetPopup->stop(); }
void MainWindow::resetT581() { timerResetT581->stop(); }
void MainWindow::resetTocco() { timerResetTocco->stop(); }
void MainWindow::closePopup() { timerClosePopup->stop(); }
void MainWindow::openPopupC() { timerOpenPopupC->stop(); }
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

bool MainWindow::event(QEvent *event)
{
    return QWidget::event(event);
}
