// Advert schedules, the advert video player and the standby slideshow of the main window.
// The rules themselves live in plain classes (ScheduleFile, AdvertChoice, AdvertPlayback,
// StandbySlides); these members apply them to the window's state, pages and player.
#include "mainwindow.h"

#include <QCoreApplication>
#include "ui_mainwindow.h"

#include "advertchoice.h"
#include "advertplayback.h"
#include "clock.h"
#include "itemform.h"
#include "mediaplayer.h"
#include "programschedule.h"
#include "schedulefile.h"
#include "standbyslides.h"
#include "videolistfile.h"

#include <QDebug>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QMediaPlaylist>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <exception>

namespace {
constexpr int kStandbyPage = 35;
constexpr int kStandbyItem = 810;

ItemForm *itemAt(const QList<ItemForm *> *items, int id)
{
    return items && id >= 0 && id < items->size() ? items->at(id) : nullptr;
}
}

// --- Schedule file ---------------------------------------------------------------------

void MainWindow::getSchedule()
{
    scheduleFlagA = false;
    scheduleFlagB = false;
    scheduleFlagC = false;
    const ScheduleFile::Result read =
        ScheduleFile::read(scheduleFolder, directSelections ? *directSelections : QList<int>());
    // Every read starts from 100 empty media slots, whether or not the file is there, so a
    // new theme or video set leaves no stale dispensing media behind.
    for (int i = 0; i < ScheduleFile::MediaSlots; ++i)
        ivTable[i] = read.media.value(i);
    if (!read.present)
        return; // the programs of the last read stay; the switches are off
    qDeleteAll(*schedules);
    schedules->clear();
    for (const ProgramSchedule &program : read.programs)
        schedules->append(new ProgramSchedule(program));
    scheduleFlagA = read.programsOn;
    scheduleFlagB = read.programEnabled;
    scheduleFlagC = read.mediaOn;
}

void MainWindow::setIV(int index, QString value)
{
    if (index >= 0 && index < ScheduleFile::MediaSlots)
        ivTable[index] = value;
}

QString MainWindow::getIV(int index) const
{
    return index >= 0 && index < ScheduleFile::MediaSlots ? ivTable[index] : QString();
}

// --- Choice of the adverts ---------------------------------------------------------------

void MainWindow::getListaVideo()
{
    *videoList = VideoListFile::read(videoFolder);
}

void MainWindow::getListaSchedule()
{
    noProgramActive = true;
    const AdvertChoice::Result choice = AdvertChoice::choose(*schedules, Clock::now());
    standbyImages->clear();
    standbyList2->clear();
    noProgramActive = !choice.anyApplies;

    const QStringList chosen = AdvertChoice::videoListFor(
        choice, choice.videos.isEmpty() ? VideoListFile::read(videoFolder) : QStringList());
    if (chosen != *videoList) {
        *videoList = chosen;
        videoIndex = videoList->size(); // the next start begins with the first video
        videoPlayer->stop();
        videoItem->hide();
        // The player's list follows the new choice; left alone it would go on playing the
        // videos of the previous hour (or pick entries the old list does not have).
        setPlayListV();
    }
    *standbyImages = choice.images;

    if (ui->page_35->isVisibleTo(this)) {
        standbyActive = false;
        timerChangeStandby->stop();
        ui->page_35->hide();
        backHome();
    }

    for (const QString &entry : qAsConst(*standbyImages)) {
        QPixmap picture;
        picture.load(StandbySlides::picturePath(entry)); // a missing picture stays empty
        standbyList2->append(picture);
    }
}

void MainWindow::timeSchedule()
{
    if (AdvertChoice::isHourlyTick(Clock::now(), scheduleFlagA, scheduleFlagB))
        getListaSchedule();
}

// --- Advert video player -----------------------------------------------------------------

void MainWindow::setPlayListV()
{
    videoPlaylist->clear();
    for (const QString &path : qAsConst(*videoList))
        videoPlaylist->addMedia(QUrl::fromLocalFile(path));
    if (!videoList->isEmpty()) {
        videoPlaylist->setPlaybackMode(QMediaPlaylist::Loop);
        videoPlayer->setPlaylist(videoPlaylist);
    }
}

void MainWindow::playVideo()
{
    const auto shown = [this](QWidget *page) { return page->isVisibleTo(this); };
    AdvertPlayback::Guards guards;
    guards.currentPage = currentPage;
    guards.resetPending = videoResetPending;
    guards.listSize = videoList->size();
    guards.screenHeld = isSetMan;
    guards.blockingPageVisible = shown(ui->page_24) || shown(ui->page_31) || shown(ui->page_34)
                                 || shown(ui->page_45);
    guards.videoStopped = videoStopped;
    if (!AdvertPlayback::mayStart(guards))
        return;

    try {
        if (!timerWaitErrPlay->isActive())
            timerWaitErrPlay->start(AdvertPlayback::WatchdogMs);
        videoItem->setSize(QSizeF(videoW, videoH));
        const int count = videoList->size();
        videoIndex = AdvertPlayback::startIndex(videoIndex, count);

        AdvertPlayback::Situation situation;
        situation.accessibleMode = accessibleMode;
        situation.dispensing = dispensing;
        situation.dispensing2 = dispensing2;
        situation.themeVexo = themeVexo;
        situation.currentPage = currentPage;
        const int top = AdvertPlayback::videoTop({videoAreaY, videoAccY, videoY}, situation);
        videoItem->setPos(0, top);

        if (videoPlayer->state() == QMediaPlayer::PlayingState) {
            if (!shown(ui->page_61)) {
                videoItem->setOpacity(1.0);
                videoItem->show();
            }
            return;
        }
        videoPlaylist->setCurrentIndex(videoIndex);
        videoPlayer->setPlaylist(videoPlaylist);
        if (!shown(ui->page_61) && !shown(ui->page_67) && !shown(ui->page_68)
            && !shown(ui->page_69)) {
            videoItem->setOpacity(1.0);
            videoItem->show();
        }
        videoErrorCount = 0;
        videoPlayer->play();
        videoIndex = AdvertPlayback::followingIndex(videoIndex, count);
    } catch (const std::exception &) {
        // a failed start leaves the watchdog to try again
    }
}

void MainWindow::errorMedia(QMediaPlayer::Error error)
{
    Q_UNUSED(error);
    if (!AdvertPlayback::errorStopsPlayer(videoErrorCount))
        return;
    videoPlayer->stop();
    videoIndex = 0;
    if (videoItem->isVisible() && !timerRestartVideo->isActive())
        timerRestartVideo->start(AdvertPlayback::RestartMs);
    else
        qDebug() << "No video visibile...";
}

void MainWindow::waitErrPlay()
{
    if (videoItem->isVisible() && videoPlayer->state() == QMediaPlayer::StoppedState)
        playVideo();
}

void MainWindow::restartVideo()
{
    videoResetPending = false;
    timerRestartVideo->stop();
    playVideo();
}

void MainWindow::resetVideo()
{
    writeLog(QStringLiteral("VID"), QStringLiteral("CHIUSURA VIDEO PROGRAMMATA"));
    videoErrorCount = 0;
    videoPlayer->stop();
    videoPlayer->setVideoOutput(videoItem);
    videoIndex = 0;
    videoResetPending = true;
    timerRestartVideo->start(AdvertPlayback::RestartMs);
}

// --- Standby slideshow -------------------------------------------------------------------

bool MainWindow::standbyAllowed() const
{
    return scheduleFlagA && scheduleFlagB && !noProgramActive && !standbyImages->isEmpty();
}

void MainWindow::startStandby()
{
    if (!standbyAllowed())
        return;
    standbyActive = true;
    standbyIndex = 0;
    drawPage(kStandbyPage);
    changeImgStd();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    ui->page_35->setGeometry(0, 0, 1080, 1920);
    ui->page_35->show();
    ui->page_35->raise();
    timerChangeStandby->start(StandbySlides::intervalMs(standbyImages->first()));
}

void MainWindow::changeStandby()
{
    for (QPushButton *icon : {lUSB, lFTP, lBtIcon}) {
        if (icon && !icon->isHidden())
            icon->raise();
    }
    if (!noProgramActive && scheduleFlagA && scheduleFlagB && !standbyImages->isEmpty()) {
        timerChangeStandby->stop();
        standbyIndex = StandbySlides::nextIndex(standbyIndex, standbyImages->size());
        changeImgStd();
        timerChangeStandby->start(StandbySlides::intervalMs(standbyImages->at(standbyIndex)));
        if (phone.phoneConnected && lMouse) {
            lMouse->show();
            lMouse->raise();
        }
        return;
    }
    // No program applies any more (or the programs were switched off): back home.
    standbyActive = false;
    timerChangeStandby->stop();
    ui->page_35->hide();
    backHome();
}

void MainWindow::changeImgStd()
{
    const StandbySlides::Pick pick = StandbySlides::pick(standbyIndex, standbyList2->size());
    if (pick.logMismatch) {
        writeLog(QStringLiteral("ERR"), QStringLiteral("PIXSTANDBY ") + QString::number(standbyIndex));
        standbyIndex = 0;
    }
    if (pick.index < 0)
        return;
    ItemForm *item = itemAt(pageItems, kStandbyItem);
    if (!item)
        return;
    const QPixmap &picture = standbyList2->at(pick.index);
    const QSize area = item->itemPic->size();
    item->itemPic->setPixmap(picture.isNull() || area.isEmpty()
                                 ? picture
                                 : picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    item->itemPic->show();
    item->itemFrame->show();
}

void MainWindow::changeImgStdConc()
{
    changeImgStd();
}

void MainWindow::useButton35(int key)
{
    Q_UNUSED(key);
    standbyActive = false;
    standbyLeft = true;
    ui->page_35->hide();
    timerChangeStandby->stop();
    accessibleMode = accessibleDefault && !directSelMode;
    backHome();
    if (statusPopupShown)
        closePopupSt();
    machineStateByte = 0;
    machineStateWord = 0;
    statusPopupKind = 0;
    statusPopupShown = false;
}
