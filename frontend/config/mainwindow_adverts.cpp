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

// Returns null for a missing list or an id outside it, so a caller has to test the result before
// using it.
ItemForm *itemAt(const QList<ItemForm *> *items, int id)
{
    return items && id >= 0 && id < items->size() ? items->at(id) : nullptr;
}
}

// --- Schedule file ---------------------------------------------------------------------

void MainWindow::getSchedule()
{
    // The flags drop before the read, so a missing file leaves them false while the old program
    // records stay in the list. standbyAllowed and timeSchedule both need flags A and B, which
    // keeps those old records from being used there.
    advert.scheduleFlagA = false;
    advert.scheduleFlagB = false;
    advert.scheduleFlagC = false;
    const ScheduleFile::Result read =
        ScheduleFile::read(config.scheduleFolder, config.directSelections ? *config.directSelections : QList<int>());
    // Every read starts from 100 empty media slots, whether or not the file is there, so a
    // new theme or video set leaves no stale dispensing media behind.
    for (int i = 0; i < ScheduleFile::MediaSlots; ++i)
        advert.ivTable[i] = read.media.value(i);
    if (!read.present)
        return; // the programs of the last read stay; the switches are off
    // The list holds raw pointers that it owns, so the records are deleted before clear() drops
    // the only references to them.
    qDeleteAll(*advert.schedules);
    advert.schedules->clear();
    // The programs in the result are values that go away with it, hence a heap copy of each for
    // the window's list.
    for (const ProgramSchedule &program : read.programs)
        advert.schedules->append(new ProgramSchedule(program));
    advert.scheduleFlagA = read.programsOn;
    advert.scheduleFlagB = read.programEnabled;
    advert.scheduleFlagC = read.mediaOn;
}

void MainWindow::setIV(int index, QString value)
{
    if (index >= 0 && index < ScheduleFile::MediaSlots)
        advert.ivTable[index] = value;
}

QString MainWindow::getIV(int index) const
{
    return index >= 0 && index < ScheduleFile::MediaSlots ? advert.ivTable[index] : QString();
}

// --- Choice of the adverts ---------------------------------------------------------------

void MainWindow::getListaVideo()
{
    *advert.videoList = VideoListFile::read(config.videoFolder);
}

void MainWindow::getListaSchedule()
{
    advert.noProgramActive = true;
    const AdvertChoice::Result choice = AdvertChoice::choose(*advert.schedules, Clock::now());
    advert.standbyImages->clear();
    advert.standbyList2->clear();
    advert.noProgramActive = !choice.anyApplies;

    // The video folder is listed only when the chosen programs bring no videos of their own;
    // otherwise an empty list is passed.
    const QStringList chosen = AdvertChoice::videoListFor(
        choice, choice.videos.isEmpty() ? VideoListFile::read(config.videoFolder) : QStringList());
    // Comparing first lets a running video play on undisturbed when the new choice is the same as
    // the old one.
    if (chosen != *advert.videoList) {
        *advert.videoList = chosen;
        advert.videoIndex = advert.videoList->size(); // the next start begins with the first video
        videoPlayer->stop();
        videoItem->hide();
        // The player's list follows the new choice; left alone it would go on playing the
        // videos of the previous hour (or pick entries the old list does not have).
        setPlayListV();
    }
    *advert.standbyImages = choice.images;

    // A running slideshow is closed even if the choice did not change, because its picture lists
    // are being rebuilt here.
    if (ui->page_35->isVisibleTo(this)) {
        advert.standbyActive = false;
        timerChangeStandby->stop();
        ui->page_35->hide();
        backHome();
    }

    // One pixmap is stored for each entry, an empty one if loading fails, so that position n means
    // the same picture in standbyImages and standbyList2.
    for (const QString &entry : qAsConst(*advert.standbyImages)) {
        QPixmap picture;
        picture.load(StandbySlides::picturePath(entry)); // a missing picture stays empty
        advert.standbyList2->append(picture);
    }
}

void MainWindow::timeSchedule()
{
    if (AdvertChoice::isHourlyTick(Clock::now(), advert.scheduleFlagA, advert.scheduleFlagB))
        getListaSchedule();
}

// --- Advert video player -----------------------------------------------------------------

void MainWindow::setPlayListV()
{
    // With an empty video list the playlist stays empty and is not handed to the player again.
    videoPlaylist->clear();
    for (const QString &path : qAsConst(*advert.videoList))
        videoPlaylist->addMedia(QUrl::fromLocalFile(path));
    if (!advert.videoList->isEmpty()) {
        videoPlaylist->setPlaybackMode(QMediaPlaylist::Loop);
        videoPlayer->setPlaylist(videoPlaylist);
    }
}

void MainWindow::playVideo()
{
    const auto shown = [this](QWidget *page) { return page->isVisibleTo(this); };
    // Everything that can forbid a start is collected here, and mayStart decides on the copy
    // alone; a new blocking condition belongs in Guards.
    AdvertPlayback::Guards guards;
    guards.currentPage = pages.currentPage;
    guards.resetPending = advert.videoResetPending;
    guards.listSize = advert.videoList->size();
    guards.screenHeld = isSetMan;
    guards.blockingPageVisible = shown(ui->page_24) || shown(ui->page_31) || shown(ui->page_34)
                                 || shown(ui->page_45);
    guards.videoStopped = advert.videoStopped;
    if (!AdvertPlayback::mayStart(guards))
        return;

    try {
        // The watchdog is armed before the player is touched, so it is already running if the
        // start below fails. An active timer is left alone, since starting it again would push its
        // timeout back.
        if (!timerWaitErrPlay->isActive())
            timerWaitErrPlay->start(AdvertPlayback::WatchdogMs);
        videoItem->setSize(QSizeF(pages.videoW, pages.videoH));
        const int count = advert.videoList->size();
        advert.videoIndex = AdvertPlayback::startIndex(advert.videoIndex, count);

        AdvertPlayback::Situation situation;
        situation.accessibleMode = pages.accessibleMode;
        situation.dispensing = sale.dispensing;
        situation.dispensing2 = sale.dispensing2;
        situation.themeVexo = config.themeVexo;
        situation.currentPage = pages.currentPage;
        // The height is worked out on every call, even when a video is already playing, so the
        // picture follows a change of page or of accessible mode.
        const int top = AdvertPlayback::videoTop({pages.videoAreaY, pages.videoAccY, advert.videoY}, situation);
        videoItem->setPos(0, top);

        // A playing video only has its picture shown again. Neither the position in the list nor
        // the error count changes.
        if (videoPlayer->state() == QMediaPlayer::PlayingState) {
            if (!shown(ui->page_61)) {
                videoItem->setOpacity(1.0);
                videoItem->show();
            }
            return;
        }
        videoPlaylist->setCurrentIndex(advert.videoIndex);
        videoPlayer->setPlaylist(videoPlaylist);
        // While one of these pages is visible the video starts without its picture being shown
        // here.
        if (!shown(ui->page_61) && !shown(ui->page_67) && !shown(ui->page_68)
            && !shown(ui->page_69)) {
            videoItem->setOpacity(1.0);
            videoItem->show();
        }
        // A new start begins with a clean error count, so errors of an earlier video do not count
        // against it in errorMedia.
        advert.videoErrorCount = 0;
        videoPlayer->play();
        // The index is moved on now for the next explicit start; until then the looping playlist
        // advances by itself.
        advert.videoIndex = AdvertPlayback::followingIndex(advert.videoIndex, count);
    } catch (const std::exception &) {
        // a failed start leaves the watchdog to try again
    }
}

void MainWindow::errorMedia(QMediaPlayer::Error error)
{
    Q_UNUSED(error);
    // The kind of error plays no part; the decision rests on the error count alone.
    if (!AdvertPlayback::errorStopsPlayer(advert.videoErrorCount))
        return;
    videoPlayer->stop();
    advert.videoIndex = 0;
    // The retry is delayed by a timer, and one that is already pending is not started again, so a
    // burst of errors cannot keep postponing it.
    if (videoItem->isVisible() && !timerRestartVideo->isActive())
        timerRestartVideo->start(AdvertPlayback::RestartMs);
    else
        qDebug() << "No video visibile...";
}

void MainWindow::waitErrPlay()
{
    // A visible item with a stopped player means that playback broke off; a hidden item or a
    // paused player is left as it is.
    if (videoItem->isVisible() && videoPlayer->state() == QMediaPlayer::StoppedState)
        playVideo();
}

void MainWindow::restartVideo()
{
    // The flag must be cleared before playVideo, which copies it into the guards.
    advert.videoResetPending = false;
    timerRestartVideo->stop();
    playVideo();
}

void MainWindow::resetVideo()
{
    writeLog(QStringLiteral("VID"), QStringLiteral("CHIUSURA VIDEO PROGRAMMATA"));
    advert.videoErrorCount = 0;
    videoPlayer->stop();
    videoPlayer->setVideoOutput(videoItem);
    advert.videoIndex = 0;
    // The pending flag reaches the guards of playVideo until restartVideo clears it when the reset
    // is over.
    advert.videoResetPending = true;
    timerRestartVideo->start(AdvertPlayback::RestartMs);
}

// --- Standby slideshow -------------------------------------------------------------------

bool MainWindow::standbyAllowed() const
{
    return advert.scheduleFlagA && advert.scheduleFlagB && !advert.noProgramActive && !advert.standbyImages->isEmpty();
}

void MainWindow::startStandby()
{
    if (!standbyAllowed())
        return;
    advert.standbyActive = true;
    advert.standbyIndex = 0;
    // The page is drawn first because changeImgStd looks up its picture item in pageItems and
    // gives up without it.
    drawPage(kStandbyPage);
    changeImgStd();
    // Pending events run for up to 250 ms before the page comes to the front. Other slots may run
    // inside this call, so the state set above must already be consistent.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    ui->page_35->setGeometry(0, 0, 1080, 1920);
    ui->page_35->show();
    ui->page_35->raise();
    timerChangeStandby->start(StandbySlides::intervalMs(advert.standbyImages->first()));
}

void MainWindow::changeStandby()
{
    // The icons are raised on every change, because startStandby puts the page above its siblings.
    for (QPushButton *icon : {lUSB, lFTP, lBtIcon}) {
        if (icon && !icon->isHidden())
            icon->raise();
    }
    // The conditions are tested again at each change, so the slideshow ends by itself once the
    // programs are switched off or none applies.
    if (!advert.noProgramActive && advert.scheduleFlagA && advert.scheduleFlagB && !advert.standbyImages->isEmpty()) {
        timerChangeStandby->stop();
        advert.standbyIndex = StandbySlides::nextIndex(advert.standbyIndex, advert.standbyImages->size());
        changeImgStd();
        // The interval is read after changeImgStd, which may have set the index back to 0, so it
        // belongs to the entry at the corrected index.
        timerChangeStandby->start(StandbySlides::intervalMs(advert.standbyImages->at(advert.standbyIndex)));
        keepPhoneOnTop();
        return;
    }
    // No program applies any more (or the programs were switched off): back home.
    advert.standbyActive = false;
    timerChangeStandby->stop();
    ui->page_35->hide();
    backHome();
}

void MainWindow::changeImgStd()
{
    const StandbySlides::Pick pick = StandbySlides::pick(advert.standbyIndex, advert.standbyList2->size());
    if (pick.logMismatch) {
        writeLog(QStringLiteral("ERR"), QStringLiteral("PIXSTANDBY ") + QString::number(advert.standbyIndex));
        advert.standbyIndex = 0;
    }
    // Without a picture to show, the item keeps what it had.
    if (pick.index < 0)
        return;
    ItemForm *item = itemAt(pages.pageItems, kStandbyItem);
    if (!item)
        return;
    const QPixmap &picture = advert.standbyList2->at(pick.index);
    const QSize area = item->itemPic->size();
    // The picture is fitted inside the item without distortion: 1920 x 1080 in an area of 1080 x
    // 1920 becomes 1080 x 607. An empty picture or area skips the scaling.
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
    // Which key was pressed does not matter; each one leaves the slideshow.
    Q_UNUSED(key);
    advert.standbyActive = false;
    advert.standbyLeft = true;
    ui->page_35->hide();
    timerChangeStandby->stop();
    // The mode returns to its configured default before backHome runs, but direct selection mode
    // turns it off.
    pages.accessibleMode = config.accessibleDefault && !sale.directSelMode;
    backHome();
    // The popup is closed while its flag is still set; the fields below are cleared only
    // afterwards.
    if (popups.statusPopupShown)
        closePopupSt();
    board.machineStateByte = 0;
    board.machineStateWord = 0;
    popups.statusPopupKind = 0;
    popups.statusPopupShown = false;
}
