// The machine display lines. (The machine-state popups are in
// frontend/machine/mainwindow_statepopups.cpp, the customer popups and the touch handling in
// mainwindow_customerpopups.cpp and mainwindow_touch.cpp.)
#include "mainwindow.h"

#include <QTimer>

void MainWindow::showDisplay(QString line1, QString line2, bool redraw)
{
    Q_UNUSED(redraw);
    if (!line1.isEmpty())
        displayLine1 = line1;
    if (!line2.isEmpty())
        displayLine2 = line2;
}
