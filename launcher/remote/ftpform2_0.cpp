/*
 * Drives FTP sessions as a chain of commands in which each completion chooses the next step.
 * slotCommandFinished() handles failures and the retry intervals, then completed() goes by the
 * command that ended and by sessionPhase, a number that tells what the session is currently for.
 * The usual path is connect, login, cd and list, then the transfers, and at the end alarms and the
 * log. A session ends either in order, with close() and endOfSession(), or by force in
 * closeConn(). The phase, the busy flag, connectId and the transfer list are shared by these
 * steps, so a step must set them before it queues its command.
 */
#include "ftpform2_0.h"

#include "clock.h"
#include "launcherglobals.h"
#include "remoteboardjobs.h"
#include "remotenames.h"

#include <QDir>
#include <QPushButton>
#include <algorithm>

namespace {
RemoteTransport ftpTransport()
{
    RemoteTransport t;
    t.sftp = false;
    t.defaultPort = 21;
    t.startConnMs = 70000;
    t.protocolWord = QStringLiteral("FTP");
    t.logInMemory = true;
    return t;
}

QString afterLastSlash(const QString &s)
{
    // Without a slash lastIndexOf() gives -1, and mid(0) returns the whole text.
    return s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace

FtpForm2_0::FtpForm2_0(QWidget *parent)
    : RemoteForm(parent, ftpTransport())
{
    // The hand-over time-out belongs to the board jobs (it asks again before it gives up);
    // the form keeps its documented names.
    timerResetSerialGUI = boardJobs->handOverTimer();
    timerResetSerialGUI->setParent(this);
}

FtpForm2_0::~FtpForm2_0()
{
    // Deleted directly, not later: the FtpClient destructor waits for its worker thread, so no
    // transfer outlives the form.
    delete ftp;
}

bool FtpForm2_0::dtcomp(const QFileInfo &a, const QFileInfo &b)
{
    return a.lastModified() < b.lastModified();
}

void FtpForm2_0::resetSerialGUI()
{
    boardJobs->resetSerialGUI();
}

void FtpForm2_0::FtpConnect()
{
    periodicSession();
}

void FtpForm2_0::FtpConnection()
{
    phaseSession();
}

void FtpForm2_0::on_pushButton_4_clicked()
{
    connectionTest();
}

void FtpForm2_0::closeConnTimer()
{
    closeConn();
}

void FtpForm2_0::transferFTP(qint64, qint64)
{
    // Starts the watchdog again at each report. Reports come when bytes have moved, so a slow
    // transfer goes on while a stalled one runs into the time-out.
    timerCloseConnTimer->start(timings.progressWatchdogMs);
}

void FtpForm2_0::FtpConnectionT()
{
    // An id other than 0 means that a session is open. An idle one is closed, a busy one is left
    // alone, and no new session starts in this call.
    if (connectId != 0) {
        if (!remoteBusy)
            closeConn();
        return;
    }
    setLamp("yellow");
    loggedIn = false;
    // After a failed command connectId is 0 but the old client can still exist; it must go before
    // the pointer is replaced.
    dropSession();
    ftp = new FtpClient;
    QDir().mkpath(remoteDir);
    connect(ftp, &FtpClient::listInfo, this, &FtpForm2_0::requestFinished);
    connect(ftp, &FtpClient::commandFinished, this, &FtpForm2_0::slotCommandFinished);
    connect(ftp, &FtpClient::dataTransferProgress, this, &FtpForm2_0::transferFTP);
    // Collected until the login succeeds and written then as one line. If the login is not
    // reached, closeConn() writes what there is.
    pendingLogText = QStringLiteral("CONNECTING TO SERVER...");
    connectId = ftp->connectToHost(settings.serverHost, quint16(settings.portNumber));
    timerCloseConnTimer->start(timings.loginWatchdogMs);
}

void FtpForm2_0::dropSession()
{
    if (!ftp)
        return;
    // Cut off first, so that the completion of the aborted command does not reach this form and is
    // not taken for one of the next session.
    disconnect(ftp, nullptr, this, nullptr);
    ftp->abort();
    // Deleted later because this can run inside a slot of the client's own commandFinished(), by
    // way of endOfSession().
    ftp->deleteLater();
    ftp = nullptr;
}

void FtpForm2_0::dropSessionForNewSettings()
{
    dropSession();
    // With the id at 0 the next FtpConnectionT() opens a session instead of stopping at the old
    // one.
    connectId = 0;
}

void FtpForm2_0::slotCommandFinished(int, bool error)
{
    if (!ftp)
        return;
    // The client keeps the finished command readable while it emits commandFinished().
    const FtpClient::Command command = ftp->currentCommand();
    if (error && command == FtpClient::Get && sessionPhase == 2 && downloadIndex > 0) {
        // No signature on the server: the file is here, and its install will refuse it.
        timerCloseConnTimer->stop();
        // Without a file object afterGet() finds nothing stored. As the index is above 0 it logs
        // the error and still finishes the order.
        downloadFile.reset();
        afterGet();
        return;
    }
    if (error) {
        commandFailed();
        return;
    }
    // Interval bookkeeping: a success ends a back-off.
    bool restore = false;
    if (command == FtpClient::Close) {
        // The close that follows a lost connection must not end the back-off, so the normal
        // intervals come back here when no retry is being counted.
        if (retryCount == 0) {
            if (timerUpdate2FTP->interval() != timings.update2FtpMs)
                timerUpdate2FTP->setInterval(timings.update2FtpMs);
            restore = true;
        }
    } else if (command != FtpClient::ConnectToHost) {
        // The host lookup is left out because it says nothing about the server. A login is the
        // first command that proves the server answers.
        retryCount = 0;
        restore = true;
    }
    if (restore) {
        // An update interval under 60000 ms is not put back, the same limit as in closeConn().
        if (restoreInterval && settings.updateInterval >= 60000)
            timerConnect->setInterval(settings.updateInterval);
        restoreInterval = false;
    }
    // Stopped before the next step, because completed() may start it again for the command that
    // follows.
    timerCloseConnTimer->stop();
    completed(command);
}

// Picks the next command after a success. Where a branch queues nothing itself, the function it
// calls does so or ends the session.
void FtpForm2_0::completed(FtpClient::Command command)
{
    switch (command) {
    case FtpClient::ConnectToHost:
        setLamp("green");
        ui->label_16->setText(Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        pendingLogText += QStringLiteral(" CONNECTION FTP OK, LOGIN FTP...");
        ftp->login(settings.userName, settings.password);
        break;
    case FtpClient::Login:
        pendingLogText += QStringLiteral(" LOGING FTP OK");
        writeLogFtp(pendingLogText);
        writeSignal(43);
        loggedIn = true;
        timerCloseConnTimer->start(timings.afterLoginWatchdogMs);
        // A connection test goes no further than the login, or one cd when a sub path is set, and
        // then closes.
        if (testMode) {
            if (!settings.serverSubPath.isEmpty())
                ftp->cd(settings.remotePath);
            else
                ftp->close();
        } else {
            ftp->cd(settings.serverSubPath.isEmpty() ? settings.remotePath : settings.serverSubPath);
        }
        break;
    case FtpClient::Cd:
        if (testMode) {
            // The test has reached its folder, which is all it checks.
            ftp->close();
        } else if (sessionPhase == 7) {
            // In phase 7 the session is back in the remote folder with the log still to send, so
            // no listing is needed.
            timerCloseConnTimer->stop();
            remoteBusy = false;
            sendLog();
        } else {
            // The first cd of a normal session starts the search for the order file. In other
            // phases the listing comes before the transfer that afterList() starts.
            if (sessionPhase == 0) {
                sessionPhase = 1;
                transferList.clear();
            }
            timerCloseConnTimer->start(timings.listWatchdogMs);
            ftp->list();
        }
        break;
    case FtpClient::List:
        afterList();
        break;
    case FtpClient::Get:
        afterGet();
        break;
    case FtpClient::Put:
        afterPut();
        break;
    case FtpClient::Close:
        endOfSession();
        break;
    default:
        break;
    }
}

void FtpForm2_0::requestFinished(const FtpUrlInfo &info)
{
    // Entries arrive before the completion of their list command, so afterList() can rely on what
    // is noted here. Phases other than 1 and 3 ignore them.
    if (sessionPhase == 1) {
        if (info.name() == kOrderFile)
            noteOrderFile(info.lastModified());
    } else if (sessionPhase == 3) {
        // The listing is of the folder the session is in.
        takeListed(QString(), info.name(), info.serverName(), info.isFile());
    }
}

// A finished listing starts the work of the phase: orders in 1, downloads in 2 and 3, uploads in 5
// and 6, the log in 7.
void FtpForm2_0::afterList()
{
    switch (sessionPhase) {
    case 1:
        // With no new orders the session still sends alarms and the log before it closes.
        if (newOrders) {
            clearForNewOrders();
            downloadFTPIni();
        } else {
            sendLog();
        }
        break;
    case 2:
        downloadFTP(false);
        break;
    case 3:
        downloadFTP(true);
        break;
    case 5:
        putSingleSave();
        break;
    case 6:
        sendFile();
        break;
    case 7:
        remoteBusy = false;
        sendLog();
        break;
    // This listing was of the starting folder. The session now enters the download folder in phase
    // 3, and the listing after that cd fills the transfer list and leads to downloadFTP(true).
    case 8: {
        const QString folder = RemoteNames::insidePath(downloadFolder);
        if (folder.isEmpty()) {
            refuseSessionName(downloadFolder);
            closeConn();
            break;
        }
        sessionPhase = 3;
        ftp->cd(folder);
        break;
    }
    default:
        break;
    }
}

bool FtpForm2_0::openDownload(const QString &localPath)
{
    // Kept in a local until it is open, so a failed open leaves the member as it was.
    auto file = std::make_unique<StagedFile>(localPath);
    if (!file->open())
        return false;
    downloadFile = std::move(file);
    return true;
}

// Returns false when no file is open or the commit fails. The member is empty afterwards in both
// cases.
bool FtpForm2_0::finishDownload()
{
    const bool ok = downloadFile && downloadFile->commit();
    downloadFile.reset(); // a partial file goes with it
    return ok;
}

void FtpForm2_0::downloadFTPIni()
{
    QDir download(remoteDir + QStringLiteral("/Download"));
    // Files from earlier orders are removed before the new orders are read.
    if (download.exists())
        download.removeRecursively();
    if (transferList.isEmpty() || !openDownload(localOrderFile()))
        return; // the watchdog or the next start ends the session
    writeLogFtp(QStringLiteral("START DOWNLOAD File .ini"));
    // The client holds a plain reference to this device, so downloadFile must stay until
    // afterGet() or a failure resets it.
    ftp->get(transferList.first().toUtf8(), downloadFile.get(), FtpClient::Binary);
}

// With multi the list is worked through from downloadIndex. Without it, index 0 is the ordered
// file and index 1 its signature.
void FtpForm2_0::downloadFTP(bool multi)
{
    const QString folder = remoteDir + QStringLiteral("/Download");
    QDir().mkpath(folder);
    QString item;
    if (multi) {
        // Reached when the listing gave no file to fetch; afterGet() checks the end itself before
        // it calls again.
        if (downloadIndex >= transferList.size()) {
            writeLogFtp(QStringLiteral("NO FILE ") + downloadExt + QStringLiteral(" TO DOWNLOAD"));
            remoteBusy = false;
            closeConn();
            return;
        }
        item = transferList.at(downloadIndex);
    } else {
        // value() gives an empty text for an index outside the list, where at() would not allow
        // it.
        item = transferList.value(downloadIndex);
    }
    // Asked of the server inside the session folder, stored under its last part.
    const QByteArray path = requestPath(item);
    const QString name = RemoteNames::localName(item);
    if (name.isEmpty()) {
        refuseSessionName(item);
        writeLogFtp(QStringLiteral("START DOWNLOAD File ") + RemoteNames::shown(item) + QStringLiteral(" Error"));
        closeConn();
        return;
    }
    if (!openDownload(folder + QLatin1Char('/') + name)) {
        writeLogFtp(QStringLiteral("START DOWNLOAD File ") + item + QStringLiteral(" Error"));
        // (the failure counts in closeConn, which sees the login)
        remoteBusy = false;
        closeConn();
        return;
    }
    writeLogFtp(QStringLiteral("START DOWNLOAD File ") + item);
    ftp->get(path, downloadFile.get(), FtpClient::Binary);
}

void FtpForm2_0::afterGet()
{
    // Read first, because finishDownload() destroys the object that knows the path.
    const QString target = downloadFile ? downloadFile->target() : QString();
    const bool stored = finishDownload();
    switch (sessionPhase) {
    case 1:
        if (stored) {
            keepOrderFileTime();
            writeLogFtp(QStringLiteral("DOWNLOAD file common.ini OK"));
        } else {
            writeLogFtp(QStringLiteral("DOWNLOAD file common.ini ERROR"));
            // endOfSession() reads the orders while this flag is set, so a failed download must
            // clear it.
            newOrders = false;
        }
        // The orders are carried out after the connection has ended: endOfSession() calls
        // parserIni() once the close is done.
        ftp->close();
        break;
    case 2:
        if (downloadIndex > 0) {
            // The signature of the file just fetched: without it the install refuses the file.
            writeLogFtp(QStringLiteral("DOWNLOAD file ") + target + (stored ? QStringLiteral(" OK") : QStringLiteral(" Error")));
        } else if (!stored) {
            writeLogFtp(QStringLiteral("START DOWNLOAD File ") + transferList.value(0) + QStringLiteral(" Error"));
            remoteBusy = false;
            closeConn();
            return;
        } else {
            writeLogFtp(QStringLiteral("DOWNLOAD file ") + target + QStringLiteral(" OK"));
            // With two entries the first pass stores entry 0, sets the index to 1 and fetches the
            // signature. The second pass comes in above with index 1 and falls through to the end
            // of the order.
            if (transferList.size() > 1) {
                downloadIndex = 1;
                downloadFTP(false);
                return;
            }
        }
        // Back to 0, so that the next order starts with its file and not with its signature.
        downloadIndex = 0;
        refreshEseguito();
        remoteBusy = false;
        sendLog();
        break;
    case 3:
        // One file that cannot be stored ends the run. Those fetched before it stay in the
        // Download folder, but the order is not marked by refreshEseguito().
        if (!stored) {
            writeLogFtp(QStringLiteral("START DOWNLOAD File ") + transferList.value(downloadIndex) + QStringLiteral(" Error"));
            remoteBusy = false;
            closeConn();
            return;
        }
        writeLogFtp(QStringLiteral("DOWNLOAD File ") + afterLastSlash(target) + QStringLiteral(" OK"));
        ++downloadIndex;
        // With three files the index goes 1, 2, 3; at 3 the list is finished and the session moves
        // on to the log.
        if (downloadIndex < transferList.size()) {
            downloadFTP(true);
        } else {
            refreshEseguito();
            remoteBusy = false;
            sendLog();
        }
        break;
    default:
        break;
    }
}

QString FtpForm2_0::remoteName(const QString &n, bool multi) const
{
    // Inside the session folder, in the folder part of the order's path; "" for a path that
    // leaves it.
    const QString target = RemoteNames::insidePath(saveTarget);
    if (target.isEmpty())
        return QString();
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        const QString folder = target.left(slash);
        // For machine "M1" and the target folder "logs", "a.ums" becomes "logs/M1_a.ums". With
        // multi a name that already begins with "M1" is not given it twice.
        if (multi && n.startsWith(settings.machineName))
            return folder + QLatin1Char('/') + n;
        return folder + QLatin1Char('/') + settings.machineName + QLatin1Char('_') + n;
    }
    // A target such as "*.ums" keeps the local names, while "*.csv" puts the machine name in
    // front, so "a.csv" goes up as "M1_a.csv".
    if (multi && target.startsWith(QLatin1Char('*')) && !target.endsWith(QLatin1String(".csv")))
        return n;
    return settings.machineName + QLatin1Char('_') + n;
}

void FtpForm2_0::putSingleSave()
{
    const QString name = transferList.value(0);
    const QString local = uploadSource(name);
    // A file that does not exist would be missing at the next try too, so the order is closed with
    // an error. A file that exists but cannot be opened counts as a failed try further down.
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
        writeLogFtp(QStringLiteral("UPLOAD ") + name + QStringLiteral(" ERROR"));
        remoteBusy = false;
        refreshEseguito();
        sendLog();
        return;
    }
    const QString remote = remoteName(name, false);
    if (remote.isEmpty()) {
        refuseSessionName(saveTarget);
        closeConn();
        return;
    }
    // Kept in a member because the device must outlive this function, until the put has finished.
    uploadFile = std::make_unique<QFile>(local);
    if (!uploadFile->open(QIODevice::ReadOnly)) {
        remoteBusy = false;
        closeConn(); // a failed try, counted there
        return;
    }
    writeLogFtp(QStringLiteral("START UPLOAD file ") + name);
    ftp->put(uploadFile.get(), remote, FtpClient::Binary);
}

void FtpForm2_0::sendFile()
{
    const QString item = transferList.value(uploadIndex);
    // Entries of this phase are local paths; the server gets a name built from the last part.
    const QString n = afterLastSlash(item);
    // A missing file ends the whole run: the files after it are not sent, and the session goes on
    // to the log.
    if (!QFileInfo(item).isFile()) {
        writeLogFtp(QStringLiteral("UPLOAD LOG ") + n + QStringLiteral(" ERROR"));
        remoteBusy = false;
        sendLog();
        return;
    }
    const QString remote = remoteName(n, true);
    if (remote.isEmpty()) {
        refuseSessionName(saveTarget);
        closeConn();
        return;
    }
    uploadFile = std::make_unique<QFile>(item);
    if (!uploadFile->open(QIODevice::ReadOnly))
        return;
    writeLogFtp(QStringLiteral("START UPLOAD LOG ") + n);
    ftp->put(uploadFile.get(), remote, FtpClient::Binary);
}

void FtpForm2_0::afterPut()
{
    // Closed before the branches below remove the local file.
    if (uploadFile)
        uploadFile->close();
    switch (sessionPhase) {
    case 5: {
        const QString name = transferList.value(0);
        // Files ending in ".csv" stay on the machine after the upload. The check for a plain name
        // keeps the removal inside remoteDir.
        if (!name.endsWith(QLatin1String(".csv")) && RemoteNames::isPlainName(name))
            QFile::remove(remoteDir + QLatin1Char('/') + name);
        writeLogFtp(QStringLiteral("UPLOAD ") + name + QStringLiteral(" OK"));
        refreshEseguito();
        remoteBusy = false;
        sendLogEnd();
        break;
    }
    case 6: {
        const QString item = transferList.value(uploadIndex);
        if (!item.endsWith(QLatin1String(".csv")))
            QFile::remove(item);
        QString n = afterLastSlash(item);
        if (n.startsWith(QLatin1Char('*')))
            n = settings.machineName + uploadExt;
        writeLogFtp(QStringLiteral("UPLOAD LOG ") + n + QStringLiteral(" OK"));
        ++uploadIndex;
        // sendFile() sends one file per call, and its completion comes back here until the index
        // reaches the size of the list.
        if (uploadIndex < transferList.size()) {
            sendFile();
        } else {
            refreshEseguito();
            remoteBusy = false;
            sendLogEnd();
        }
        break;
    }
    case 10: {
        const QString alarmDir = remoteDir + QStringLiteral("/Alarm");
        if (!QFileInfo(alarmDir).isDir()) {
            remoteBusy = false;
            sendLog();
            break;
        }
        if (!sentAlarm.isEmpty() && QFile::remove(alarmDir + QLatin1Char('/') + sentAlarm)) {
            // The count comes from the search that found this alarm. At 5 sendLog() looks for the
            // next one, at 4 the session goes on to the log.
            if (alarmEntriesSeen > 4)
                sendLog();
            else
                sendLogEnd();
        }
        break;
    }
    // The log put in phase 7 ends here. It is the last transfer, so the session closes.
    default:
        remoteBusy = false;
        writeLogFtp(QStringLiteral("SEND LOG FTP OK"));
        uploadFile.reset();
        ftp->close();
        break;
    }
}

void FtpForm2_0::sendLog()
{
    if (!ftp) {
        // No session (the end of an install or a board job): the logs go up in a session of
        // their own, through the same gate as the periodic one, so they do not wait for it.
        sessionPhase = 7;
        // The phase is already set, but no session is opened while another job or the USB side is
        // in use.
        if (remoteBusy || usbOpen)
            return;
        FtpConnection();
        return;
    }
    if (!sendsAlarms()) {
        sendLogEnd();
        return;
    }
    int seen = 0;
    const QFileInfoList alarms = alarmFiles(&seen);
    // Sends the first alarm that can be opened and returns; afterPut() comes back for the others.
    // Files that cannot be opened are passed over.
    for (const QFileInfo &alarm : alarms) {
        uploadFile = std::make_unique<QFile>(alarm.absoluteFilePath());
        if (!uploadFile->open(QIODevice::ReadOnly))
            continue;
        sentAlarm = alarm.fileName();
        // Name and count are kept for afterPut(), which removes the local file by that name.
        alarmEntriesSeen = seen;
        sessionPhase = 10;
        ftp->put(uploadFile.get(), alarmPrefix() + settings.machineName + QLatin1Char('_') + alarm.fileName(),
                 FtpClient::Binary);
        return;
    }
    sendLogEnd();
}

// Works in two passes. The first, in a phase from 1 to 6, 8 or 10, sets phase 7 and goes to the
// remote folder; that cd leads through sendLog() back here, and the second pass uploads the log.
void FtpForm2_0::sendLogEnd()
{
    if (!ftp)
        return;
    if (sessionPhase != 7) {
        if (sessionPhase > 0) {
            sessionPhase = 7;
            // An absolute path, because the session may be inside a download folder by now.
            ftp->cd(QLatin1Char('/') + settings.remotePath);
        }
        return;
    }
    // Nothing to send: the session closes at once.
    if (!QFileInfo::exists(sessionLogSendFile)) {
        ftp->close();
        return;
    }
    uploadFile = std::make_unique<QFile>(sessionLogSendFile);
    if (!uploadFile->open(QIODevice::ReadOnly))
        return;
    ftp->put(uploadFile.get(), settings.machineName + QStringLiteral(".csv"), FtpClient::Binary);
}

void FtpForm2_0::endOfSession()
{
    // Runs with the connection already closed. The flag is cleared afterwards, so the same orders
    // are not read twice.
    if (newOrders) {
        parserIni();
        checkAlarm();
        newOrders = false;
    }
    // Takes the client out before the flags are cleared; from here on a new session can start.
    dropSession();
    connectId = 0;
    testMode = false;
    timerCloseConnTimer->stop();
    sessionPhase = 0;
    remoteBusy = false;
    ui->pushButton_4->setEnabled(true);
    setLamp("gray");
    writeLogFtp(QStringLiteral("CLOSE CONNECTION FTP"));
}

void FtpForm2_0::commandFailed()
{
    setLamp("red");
    ui->pushButton_4->setEnabled(true);
    timerCloseConnTimer->stop();
    remoteBusy = false;
    // Lets FtpConnectionT() open a new session. The failed client stays until that call or
    // endOfSession() drops it.
    connectId = 0;
    restoreInterval = true;
    const FtpClient::Error code = ftp->error();
    const QString text = ftp->errorString();
    if (code == FtpClient::HostNotFound) {
        writeLogFtp(QStringLiteral("Connection FTP ERROR ") + text);
    } else if (code == FtpClient::UnknownError) {
        writeLogFtp(QStringLiteral(" ERROR ") + text);
        downloadFile.reset(); // a partial download goes with it
    } else {
        writeLogFtp(QStringLiteral("FTP ERROR %1 ").arg(int(code)) + text);
    }
    // After the login every failure is a failed try of the order in hand (a connection lost
    // in the middle of a transfer too).
    if (loggedIn)
        orderTryFailed();
    downloadFile.reset();
    // The basic delay stands unless the server could not be reached. A lost connection during the
    // log upload in phase 7 does not count as a retry either.
    int delay = backoffFor(0).delayMs;
    if (code == FtpClient::NotConnected && sessionPhase != 7) {
        // The count goes up first, so the first loss uses step 1. A later successful command other
        // than the host lookup sets it back to 0.
        const Backoff b = backoffFor(++retryCount);
        delay = b.delayMs;
        writeLogFtp(QLatin1String(b.text));
    } else if (code != FtpClient::NotConnected) {
        // The connection may still be usable, so it is ended in order, and endOfSession() follows.
        // When no retry is counted, that close also puts the normal intervals back.
        ftp->close();
    }
    // Runs 10 seconds behind the connection timer: a delay of 60000 ms gives 70000 here.
    timerUpdate2FTP->setInterval(delay + 10000);
    timerConnect->setInterval(delay);
    writeSignal(44);
}

// Ends the session by force, without waiting for an answer from the server. It is used for
// failures and time-outs, while an orderly end goes through ftp->close().
void FtpForm2_0::closeConn()
{
    timerCloseConnTimer->stop();
    if (!ftp) {
        connectId = 0;
        remoteBusy = false;
        loggedIn = false;
        return;
    }
    // A close is already on its way and its completion runs endOfSession(), so only the flags are
    // cleared.
    if (ftp->state() == FtpClient::Closing) {
        remoteBusy = false;
        loggedIn = false;
        return;
    }
    writeSignal(44);
    connectId = 0;
    // Stopped here and started again at the end, so a full interval passes before the next
    // connection. With an interval under 60000 ms it stays stopped.
    timerConnect->stop();
    disconnect(ftp, nullptr, this, nullptr);
    // After a login this text has already been written.
    if (!loggedIn)
        writeLogFtp(pendingLogText);
    writeLogFtp(QStringLiteral("FTP TIMEOUT CONNECTION"));
    ui->pushButton_4->setEnabled(true);
    setLamp("gray");
    // Must come before loggedIn and sessionPhase are cleared, as the count depends on the session
    // having logged in.
    countInterruptedOrder();
    remoteBusy = false;
    loggedIn = false;
    // Discards a partial download. The client refers to the device through a QPointer, so bytes
    // that still arrive are not written to a deleted file.
    downloadFile.reset();
    // The connection ends with the session object; its queued commands go with it.
    dropSession();
    sessionPhase = 0;
    testMode = false;
    if (settings.updateInterval >= 60000)
        timerConnect->start(settings.updateInterval);
}
