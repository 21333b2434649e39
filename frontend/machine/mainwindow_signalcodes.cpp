// The launcher's signal codes: screen and board hand-over, the serial port lent for board
// jobs, USB and remote-login icons, the video list and the LED test.
#include "mainwindow.h"

#include "frontendglobals.h"
#include "requesttext.h"
#include "serialzelvo.h"
#include "settingform.h"
#include "statusanswer.h"
#include "manutenzioneform.h"
#include "mediaplayer.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMediaPlaylist>
#include <QPushButton>
#include <QTimer>

// Reacts to numeric signals by lending the screen or the serial port and taking them back.
// parserSignal() is the way in, resumeFromLauncher() puts the customer side back to work, and
// reloadSchedule() refreshes the playlist before playback restarts. Two flags carry the state from
// one signal to the next: link.screenYielded decides whether code 12 resumes anything, and
// link.portLent whether code 41 starts looking for the board again.
void MainWindow::reloadSchedule()
{
    getSchedule();
    if (advert.scheduleFlagA && advert.scheduleFlagB)
        getListaSchedule();
    else
        getListaVideo();
    setPlayListV();
}

// Returns true when a status poll was sent, false when the board is in a programming mode and none
// was. An ackCode of 0 leaves the acknowledgement to the caller, as code 10 does.
bool MainWindow::resumeFromLauncher(int ackCode)
{
    // R1, R2.
    link.screenYielded = false;
    link.techFormOpened = false;
    reloadSchedule();
    if (ackCode > 0)
        acknowledgeSignal(ackCode);
    // R3, R4.
    if (board.statusByte0 <= 1)
        isSetMan = false;
    if (videoPlaylist && !videoPlaylist->isEmpty())
        playVideo();
    // R5, R6.
    bool polled = false;
    // 255 is a programming-menu state as 2 to 8 are: the settings form comes back for it too.
    if (!StatusAnswer::isProgrammingMode(board.statusByte0)) {
        sendStatusPoll();
        polled = true;
    } else if (board.techMenuOpen) {
        if (settingForm) {
            settingForm->showMe();
            settingForm->chgStato();
        }
    } else {
        // No technician menu is open here although the board is in one. Command 24 is queued, not
        // sent: answerStatus() sends it when techMode() returns SendPending.
        link.pendingCommand = 24;
        link.commandPending = true;
        isSetMan = false;
        if (screenView) {
            screenView->show();
            screenView->raise();
        }
    }
    // R7.
    if (polled && screenView) {
        screenView->show();
        screenView->raise();
    }
    return polled;
}

void MainWindow::feedSerialErrorAfterResume(bool withTrace)
{
    // A serial error still standing is fed as the text ERR to the slot that otherwise receives the
    // port's data, so it is handled again now that the screen is back.
    if (!link.serialError)
        return;
    if (withTrace)
        dialogueTrace(QStringLiteral("Errore seriale..."));
    isSetMan = false;
    responceSerial(QStringLiteral("ERR"));
}

void MainWindow::releasePort()
{
    // Disconnected before the close, so that nothing sendData emits from here on reaches
    // responceSerial().
    disconnect(sZelvo, &SerialZelvo::sendData, this, &MainWindow::responceSerial);
    sZelvo->close();
    sZelvo->onFTP();
}

void MainWindow::parserSignal(int code)
{
    switch (code) {
    case 10:
        dialogueTrace(QStringLiteral(" Riprendo da USB ") + (startup.initDone ? QStringLiteral("true") : QStringLiteral("false")));
        if (lUSB) {
            lUSB->show();
            lUSB->raise();
        }
        // Before initialisation is done nothing is resumed, but the code is still acknowledged
        // below.
        if (startup.initDone)
            resumeFromLauncher(0);
        acknowledgeSignal(code);
        feedSerialErrorAfterResume(true);
        break;
    case 11:
        touch.usbKeyIn = true;
        if (lUSB) {
            lUSB->show();
            lUSB->raise();
        }
        acknowledgeSignal(code);
        break;
    case 12:
        touch.usbKeyIn = false;
        if (lUSB)
            lUSB->hide();
        // The screen is taken back only if it had been yielded; otherwise removing the key just
        // hides the icon.
        if (link.screenYielded) {
            resumeFromLauncher(12);
            feedSerialErrorAfterResume(true);
        }
        acknowledgeSignal(code);
        break;
    case 13:
        dialogueTrace(QStringLiteral("Apro da segnale da parserSignal"));
        if (settingForm && settingForm->isVisible())
            settingForm->hideMe();
        if (manutenzioneForm && manutenzioneForm->isVisible())
            manutenzioneForm->closeMe();
        // Stays set until resumeFromLauncher() or code 16 clears it.
        link.screenYielded = true;
        isSetMan = true;
        if (videoPlayer)
            videoPlayer->stop();
        if (videoItem)
            videoItem->hide();
        acknowledgeSignal(code);
        if (screenView) {
            screenView->lower();
            screenView->hide();
        }
        break;
    case 16:
        touch.usbKeyIn = false;
        if (lUSB)
            lUSB->hide();
        if (startup.initDone) {
            reloadSchedule();
            link.screenYielded = false;
            link.techFormOpened = false;
            if (board.statusByte0 <= 1)
                isSetMan = false;
            if (videoPlaylist && !videoPlaylist->isEmpty())
                playVideo();
            // In a programming mode this differs from resumeFromLauncher(): no command 24 is
            // queued, and an existing settings form gets chgStato() without showMe().
            if (!StatusAnswer::isProgrammingMode(board.statusByte0))
                sendStatusPoll();
            else if (settingForm)
                settingForm->chgStato();
        }
        acknowledgeSignal(code);
        feedSerialErrorAfterResume(false);
        if (screenView) {
            screenView->show();
            screenView->raise();
        }
        break;
    case 21:
        touch.usbKeyIn = true;
        if (lUSB) {
            lUSB->show();
            lUSB->raise();
        }
        // Leaves before the acknowledgement: until initialisation is done, code 21 only sets the
        // key flag and shows the icon.
        if (!startup.initDone)
            return;
        link.techFormOpened = false;
        // answerStatus() reads these two fields when the answer to the poll sent below arrives.
        link.commandPending = true;
        link.pendingCommand = 24;
        isSetMan = false;
        acknowledgeSignal(code);
        sendStatusPoll();
        break;
    case 40:
        releasePort();
        showDisplay(QStringLiteral("MAINTENANCE WORK...."), QStringLiteral(" "), false);
        // While this is set, answerStatus() leaves the machine-state popups alone.
        link.portLent = true;
        // Codes 40 and 42 are answered with signal 50 instead of an acknowledgement of their own
        // number.
        writeSignal(50);
        // Tests bit 9: 512 >> 8 is 2 and passes, 256 >> 8 is 1 and does not.
        if ((config.machineOptions >> 8) & 2) {
            popups.statusPopupKind = 13;
            showPageContainer(67, ui->page_67);
        }
        break;
    case 41:
        if (link.portLent) {
            // Disconnecting first keeps a single connection. With portLent still set, a repeated
            // 41 would otherwise connect twice, and responceSerial() would run twice for one
            // sendData.
            disconnect(sZelvo, &SerialZelvo::sendData, this, &MainWindow::responceSerial);
            connect(sZelvo, &SerialZelvo::sendData, this, &MainWindow::responceSerial);
            // The search state is reset before checkSerialPort(), so the search begins at port
            // index 0 with the board not yet identified.
            link.portIndex = 0;
            link.boardIdentified = false;
            link.chainResume = -1;
            link.tornAnswers = 0;
            checkSerialPort();
            showDisplay(QStringLiteral("CONNECTING BOARD "), QStringLiteral("WAITING.... "), false);
        }
        acknowledgeSignal(code);
        break;
    case 42:
        sZelvo->close();
        sZelvo->onFTP();
        disconnect(sZelvo, &SerialZelvo::sendData, this, &MainWindow::responceSerial);
        showDisplay(QStringLiteral("PROGRAM BOARD "), QStringLiteral("WAITING.... "), false);
        link.portLent = true;
        writeSignal(50);
        break;
    case 43:
        if (lFTP) {
            lFTP->show();
            lFTP->raise();
        }
        acknowledgeSignal(code);
        break;
    case 44:
        if (lFTP)
            lFTP->hide();
        acknowledgeSignal(code);
        break;
    case 45:
        dialogueTrace(QStringLiteral("Verifico Video "));
        reloadSchedule();
        playVideo();
        acknowledgeSignal(code);
        break;
    case 70:
        startup.startLog += QStringLiteral("\nBLINDING LED OK ");
        showStartLog();
        showDisplay(QStringLiteral("BLINDING LED OK"), QString(), false);
        acknowledgeSignal(code);
        break;
    default:
        // Unknown codes are dropped without an acknowledgement.
        return;
    }
}
