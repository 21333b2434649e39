// Advert schedules, the advert player and the standby slideshow. Until they are wired in,
// the slots that run once stop their own timers and nothing is played.
#include "mainwindow.h"

#include <QTimer>

void MainWindow::getSchedule() {}
void MainWindow::getListaSchedule() {}
void MainWindow::getListaVideo() {}
void MainWindow::setPlayListV() {}
void MainWindow::playVideo() {}
void MainWindow::errorMedia(QMediaPlayer::Error error) { Q_UNUSED(error); }
void MainWindow::timeSchedule() {}
void MainWindow::changeStandby() { timerChangeStandby->stop(); }
void MainWindow::waitErrPlay() {}
void MainWindow::restartVideo() { timerRestartVideo->stop(); }
void MainWindow::resetVideo() {}
