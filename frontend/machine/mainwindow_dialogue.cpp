// The board dialogue: port search, reply routing and the request chain. Until it is wired
// in, the front end opens no port and its single-shot slots stop their own timers.
#include "mainwindow.h"

#include <QTimer>

void MainWindow::initSerial() {}
void MainWindow::sendCmd(const QString &hex) { Q_UNUSED(hex); }
void MainWindow::responceSerial(QString text) { Q_UNUSED(text); }
void MainWindow::checkSerialPort() { timerCheckSerialPort->stop(); }
void MainWindow::newConn() { timerNewConn->stop(); }
void MainWindow::resetSlave() { timerResetSlave->stop(); }

void MainWindow::readLogAcq()
{
    logAcqPending = !(dispensing || dispensing2 || portLent);
}

void MainWindow::saveLog(QStringList sanitising, QStringList washing)
{
    Q_UNUSED(sanitising);
    Q_UNUSED(washing);
}
