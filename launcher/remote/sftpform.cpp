/*
 * Runs the remote form's sessions over SFTP. A session connects, checks the host key, logs in,
 * picks the session folder and then does the job that sessionPhase names: look for new orders,
 * download, upload or just send the log. The steps share transferList and its two indexes, and
 * sessionOpen tells them whether to go on. A session normally ends in closeConn, or in errConn,
 * which also sets the back-off. Timers and buttons can enter this code while a server call still
 * waits, so entry points ask callUnderWay first.
 */
#include "sftpform.h"

#include "launcherglobals.h"
#include "remotenames.h"
#include "sftplink.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
RemoteTransport sftpTransport()
{
    RemoteTransport t;
    t.sftp = true;
    t.defaultPort = 22;
    t.startConnMs = 60000;
    t.protocolWord = QStringLiteral("sftp");
    t.logInMemory = false;
    return t;
}
} // namespace

sFtpForm::sFtpForm(QWidget *parent)
    : RemoteForm(parent, sftpTransport())
{
}

sFtpForm::~sFtpForm() = default;

bool sFtpForm::dtcompSftp(const QFileInfo &a, const QFileInfo &b)
{
    return a.lastModified() < b.lastModified();
}

void sFtpForm::sFtpConnect()
{
    if (callUnderWay())
        return;
    periodicSession();
}

void sFtpForm::sFtpConnection()
{
    phaseSession();
}

// Phase 7 makes the next session skip the transfers and go straight to putLog. It is set even when
// a running order or an open USB keeps that session from starting now.
void sFtpForm::sendLog()
{
    if (callUnderWay())
        return; // the session under way ends with its own log upload
    sessionPhase = 7;
    if (remoteBusy || usbOpen)
        return;
    sFtpConnection();
}

void sFtpForm::closeConnTimer()
{
    closeConn();
}

// True while a link call has not returned; false without a session. While it holds, sshSession
// must not be reset or given another step.
bool sFtpForm::callUnderWay() const
{
    return sshSession && sshSession->isBusy();
}

void sFtpForm::update2FTP()
{
    // The executor would change the session's list and phase under it: its tick runs when
    // the session is over, as it did when the session held the GUI thread.
    if (callUnderWay()) {
        // One flag, not a count: several ticks during a session become one, which sFtpConnectionT
        // posts at its end.
        tickDeferred = true;
        return;
    }
    RemoteForm::update2FTP();
}

bool sFtpForm::connectionLost()
{
    if (!sshSession || !sshSession->isLost())
        return false;
    // The text is copied first because errConn destroys the session. After true the caller must
    // return at once: sshSession is null.
    lastError = sshSession->errorString();
    errConn();
    return true;
}

void sFtpForm::on_pushButton_4_clicked()
{
    connectionTest();
}

void sFtpForm::sFtpConnectionT()
{
    if (callUnderWay())
        return;
    // The depth counts nested entries, so only the outermost return posts the deferred tick. The
    // zero timer runs it from the event loop, after this call has unwound. errConn clears the
    // flag, so a tick held back before a failure is dropped.
    ++sessionDepth;
    runSession();
    --sessionDepth;
    if (sessionDepth == 0 && tickDeferred) {
        tickDeferred = false;
        QTimer::singleShot(0, this, [this] { update2FTP(); });
    }
}

void sFtpForm::runSession()
{
    // A request that meets an open session starts no second one: it closes that session, unless an
    // order is still being carried out.
    if (sessionOpen) {
        if (!remoteBusy)
            closeConn();
        return;
    }
    setLamp("yellow");
    loggedIn = false;
    sshSession = std::make_unique<SftpLink>();
    SftpLink::Bounds bounds;
    bounds.connectMs = timings.sshTimeoutS * 1000;
    bounds.stallMs = timings.progressWatchdogMs;
    bounds.callMs = timings.sshTimeoutS * 1000;
    bounds.floorBytesPerS = timings.transferFloorBytesPerS;
    bounds.floorWindowMs = timings.transferFloorWindowMs;
    sshSession->setBounds(bounds);
    QDir().mkpath(remoteDir);
    pendingLogText = QStringLiteral("CONNECTING TO SERVER...");

    if (!sshSession->connectTo(settings.serverHost, settings.portNumber, settings.userName)) {
        lastError = sshSession->errorString();
        writeLogFtp(QStringLiteral("Connection FTP ERROR  ") + lastError);
        errConn();
        return;
    }
    QString fingerprint;
    // This comes before login, so the password goes only to a server whose key is Known; any other
    // result ends the session.
    if (sshSession->checkHostKey(knownHostsPath(), &fingerprint) != SftpLink::HostKey::Known) {
        // The technician records the key named here (known_hosts beside Remote.cfg on a key).
        lastError = sshSession->errorString();
        writeLogFtp(QStringLiteral("Connection FTP ERROR  HOST KEY REFUSED %1:%2 %3 (%4)")
                        .arg(settings.serverHost)
                        .arg(settings.portNumber)
                        .arg(fingerprint.isEmpty() ? QStringLiteral("no key") : fingerprint, lastError));
        errConn();
        return;
    }
    pendingLogText += QStringLiteral(" CONNECTION SFTP OK, LOGIN FTP...");
    timerCloseConnTimer->start(timings.loginWatchdogMs);
    if (!sshSession->login(settings.password)) {
        lastError = sshSession->errorString();
        writeLogFtp(QStringLiteral(" ERROR ") + lastError);
        errConn();
        return;
    }
    if (!sshSession->openSftp()) {
        lastError = sshSession->errorString();
        writeLogFtp(QStringLiteral(" ERROR ") + lastError);
        errConn();
        return;
    }
    timerCloseConnTimer->stop();
    pendingLogText += QStringLiteral(" LOGING SFTP OK");
    setLamp("green");
    // Set before afterLogin because the phase loops and putLog stop when sessionOpen is false. The
    // zero retryCount makes the next failure start the back-off anew.
    sessionOpen = true;
    loggedIn = true;
    retryCount = 0;
    writeLogFtp(pendingLogText);
    writeSignal(43);
    afterLogin();
}

void sFtpForm::afterLogin()
{
    if (testMode) {
        if (!settings.serverSubPath.isEmpty() && !sshSession->canOpenDir(settings.remotePath)) {
            lastError = sshSession->errorString();
            writeLogFtp(QStringLiteral(" ERROR TEST ") + lastError);
            errConn();
            return;
        }
        closeConn();
        return;
    }
    // A folder in the Server line wins over the Path line: "host/M1" with Path "data" gives "M1".
    fold2Open = settings.serverSubPath.isEmpty() ? settings.remotePath : settings.serverSubPath;
    if (!sshSession->canOpenDir(fold2Open)) {
        lastError = sshSession->errorString();
        writeLogFtp(QStringLiteral(" ERROR ") + lastError);
        errConn();
        return;
    }
    if (sessionPhase == 0) {
        transferList.clear();
        sessionPhase = 1;
    }
    runPhase();
}

// Phase 1 looks for new orders, 2 fetches one file, 3 a pattern from the session folder, 8 a
// pattern from a folder below it, 5 sends one file, 6 a list; any other value sends the log. The
// executor sets the phase, and the list or target it needs, before the session starts.
void sFtpForm::runPhase()
{
    switch (sessionPhase) {
    case 1:
        orderFileCheck();
        break;
    case 2:
        downloadFTP(false);
        break;
    case 3:
        multiDownload(fold2Open);
        break;
    case 5:
    case 6:
        // The folder the files go to is the order's: one that leaves the session folder
        // sends nothing.
        if (RemoteNames::insidePath(saveTarget).isEmpty()) {
            refuseSessionName(saveTarget);
            closeConn();
            return;
        }
        if (sessionPhase == 5) {
            uploadIndex = 0;
            sendFileS(false);
            break;
        }
        // The member itself counts, since sendFileS and putFile take their item from it. A file
        // that fails while the connection holds does not stop the rest.
        for (uploadIndex = 0; sessionOpen && uploadIndex < transferList.size(); ++uploadIndex)
            sendFileS(true);
        if (!sessionOpen)
            break;
        refreshEseguito();
        remoteBusy = false;
        sessionPhase = 7;
        putLog();
        break;
    case 8: {
        if (RemoteNames::insidePath(downloadFolder).isEmpty()) {
            refuseSessionName(downloadFolder);
            closeConn();
            return;
        }
        const QString folder = serverPath(downloadFolder);
        if (!sshSession->canOpenDir(folder)) {
            lastError = sshSession->errorString();
            writeLogFtp(QStringLiteral(" ERROR ") + lastError);
            errConn();
            return;
        }
        multiDownload(folder);
        break;
    }
    default:
        sessionPhase = 7;
        putLog();
        break;
    }
}

QString sFtpForm::remoteOrderFilePath() const
{
    return QLatin1Char('/') + fold2Open + QLatin1Char('/') + kOrderFile;
}

void sFtpForm::orderFileCheck()
{
    QList<SftpLink::Entry> entries;
    if (!sshSession->listDir(fold2Open, entries) && connectionLost())
        return;
    pendingOrderTime = QDateTime();
    for (const SftpLink::Entry &e : qAsConst(entries)) {
        if (e.name == kOrderFile) {
            noteOrderFile(e.modified);
            break;
        }
    }
    if (!newOrders) {
        sessionPhase = 7;
        putLog();
        return;
    }
    clearForNewOrders();
    downloadFTPIni();
}

void sFtpForm::downloadFTPIni()
{
    QDir download(remoteDir + QStringLiteral("/Download"));
    // Earlier downloads are removed before the fetch, whatever its result; hidden files count, "."
    // and ".." do not. downloadFTP creates the folder again.
    if (download.exists() && !download.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        download.removeRecursively();
    const QString local = localOrderFile();
    downloadFile = local;
    // The order file arrives whole or not at all, and its server time is kept only once it is
    // here: a failed fetch is tried again at the next session.
    if (transferList.isEmpty() || !sshSession->download(remoteOrderFilePath().toUtf8(), local)) {
        writeLogFtp(QStringLiteral("DOWNLOAD file common.ini ERROR"));
        // With newOrders false closeConn does not parse; on success it stays true and closeConn
        // parses the file after the session is gone.
        newOrders = false;
    } else {
        keepOrderFileTime();
        writeLogFtp(QStringLiteral("DOWNLOAD file common.ini OK"));
    }
    sendLog();
}

void sFtpForm::multiDownload(const QString &folder)
{
    QList<SftpLink::Entry> entries;
    if (!sshSession->listDir(folder, entries) && connectionLost())
        return;
    // The items are the files' paths inside the session folder, as a single download's.
    const QString inside = sessionPhase == 8 ? RemoteNames::insidePath(downloadFolder) : QString();
    for (const SftpLink::Entry &e : qAsConst(entries))
        takeListed(inside, e.name, e.serverName, e.isFile);
    // getFile reads its item through downloadIndex. One failed file closes the session, and the
    // return below then skips settling the order. An empty list skips the loop, and the order is
    // settled.
    for (downloadIndex = 0; downloadIndex < transferList.size(); ++downloadIndex) {
        downloadFTP(true);
        if (!sessionOpen)
            return;
    }
    refreshEseguito();
    remoteBusy = false;
    sessionPhase = 7;
    putLog();
}

void sFtpForm::downloadFTP(bool multi)
{
    const QString folder = remoteDir + QStringLiteral("/Download");
    QDir().mkpath(folder);
    const int index = multi ? downloadIndex : 0;
    const QString item = transferList.value(index);
    // "SUB/P1.prm" becomes Download/P1.prm locally and is asked for under SUB on the server. An
    // index past the list gives an empty item, which is refused here.
    const QString name = RemoteNames::localName(item);
    if (name.isEmpty()) {
        refuseSessionName(item);
        writeLogFtp(QStringLiteral("START DOWNLOAD File ") + RemoteNames::shown(item) + QStringLiteral(" Error"));
        closeConn();
        return;
    }
    downloadFile = folder + QLatin1Char('/') + name;
    writeLogFtp(QStringLiteral("START DOWNLOAD File ") + item);
    if (!multi)
        downloadIndex = 0;
    if (!getFile()) {
        writeLogFtp(QStringLiteral("START DOWNLOAD File ") + item + QStringLiteral(" Error"));
        // A lost connection ends the session and counts the try there.
        if (connectionLost())
            return;
        // The connection holds but the file did not come: this is one failed try, and at
        // kOrderTries the order is given up. The session closes without sending the log.
        orderTryFailed();
        remoteBusy = false;
        closeConn();
        return;
    }
    writeLogFtp(QStringLiteral("DOWNLOAD file ") + downloadFile + QStringLiteral(" OK"));
    if (multi)
        return;
    // runDownload adds a second item only for code. A signature that fails is logged and the order
    // is still settled.
    if (transferList.size() > 1)
        downloadSignature();
    refreshEseguito();
    remoteBusy = false;
    sessionPhase = 7;
    putLog();
}

void sFtpForm::downloadSignature()
{
    // The signature of the file just fetched: without it the install refuses the file.
    const QString name = RemoteNames::localName(transferList.value(1));
    if (name.isEmpty())
        return;
    downloadIndex = 1;
    downloadFile = remoteDir + QStringLiteral("/Download/") + name;
    const bool ok = getFile();
    writeLogFtp(QStringLiteral("DOWNLOAD file ") + downloadFile + (ok ? QStringLiteral(" OK") : QStringLiteral(" Error")));
    downloadIndex = 0;
}

void sFtpForm::dropSessionForNewSettings()
{
    // A waiting call must return before its session can go: cancel makes it fail, and its caller
    // then ends the session. An idle session is dropped at once, without sending the log.
    if (callUnderWay()) {
        sshSession->cancel();
        return;
    }
    sshSession.reset();
    sessionOpen = false;
}

QString sFtpForm::serverPath(const QString &name) const
{
    // A leading "/" means the session folder, as on FTP; a name that leaves it names nothing.
    const QString inside = RemoteNames::insidePath(name);
    // With session folder "M1", "/SUB/a.txt" gives "M1/SUB/a.txt" and "../a.txt" gives an empty
    // string, which callers must treat as a refusal.
    return inside.isEmpty() ? QString() : fold2Open + QLatin1Char('/') + inside;
}

bool sFtpForm::getFile()
{
    const QByteArray inside = requestPath(transferList.value(downloadIndex));
    if (inside.isEmpty() || !sshSession->download(fold2Open.toUtf8() + '/' + inside, downloadFile)) {
        lastError = sshSession->errorString();
        return false;
    }
    return true;
}

bool sFtpForm::putFile()
{
    const QString item = transferList.value(uploadIndex);
    const bool multi = sessionPhase == 6;
    const QString name = multi ? item.mid(item.lastIndexOf(QLatin1Char('/')) + 1) : item;
    const QString local = multi ? item : uploadSource(name);
    // Inside the session folder, in the folder part of the order's path.
    const QString target = RemoteNames::insidePath(saveTarget); // checked as the phase began
    // For machine "M7" and file "a.txt": target "SUB/a.txt" gives "SUB/M7_a.txt", target "*.txt"
    // keeps "a.txt", target "a.txt" gives "/M7_a.txt", whose leading "/" serverPath drops. A
    // "*.csv" target adds the machine name too.
    const int folderSlash = target.lastIndexOf(QLatin1Char('/'));
    QString remoteName;
    if (folderSlash > 0)
        remoteName = target.left(folderSlash) + QLatin1Char('/') + settings.machineName + QLatin1Char('_') + name;
    else if (target.startsWith(QLatin1Char('*')) && !target.endsWith(QLatin1String(".csv")))
        remoteName = name;
    else
        remoteName = QLatin1Char('/') + settings.machineName + QLatin1Char('_') + name;

    // A missing file returns true, so it does not count as a failed try.
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
        writeLogFtp(QStringLiteral("UPLOAD ") + item + QStringLiteral(" ERROR"));
        return true;
    }
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    writeLogFtp(QStringLiteral("START UPLOAD file ") + remoteName);
    const QByteArray data = file.readAll();
    file.close();
    const QString remote = serverPath(remoteName);
    if (remote.isEmpty() || !sshSession->upload(remote, data)) {
        remoteBusy = false;
        writeLogFtp(QStringLiteral("Send File ") + remoteName + QStringLiteral(" to Server Error "));
        return false;
    }
    writeLogFtp(QStringLiteral("Send File ") + remoteName + QStringLiteral(" to Server OK "));
    return true;
}

void sFtpForm::sendFileS(bool multi)
{
    const QString item = transferList.value(uploadIndex);
    const bool ok = putFile();
    if (!ok && connectionLost())
        return;
    // A sent file is deleted locally, but a ".csv" stays. For a single item the path is rebuilt in
    // remoteDir and only a plain name is deleted, so the deletion cannot leave that folder.
    if (ok && !item.endsWith(QLatin1String(".csv"))) {
        const QString name = item.mid(item.lastIndexOf(QLatin1Char('/')) + 1);
        const QString local = multi ? item : remoteDir + QLatin1Char('/') + name;
        if (multi || RemoteNames::isPlainName(item))
            QFile::remove(local);
    }
    if (multi) {
        if (ok)
            writeLogFtp(QStringLiteral("UPLOAD LOG ") + item.mid(item.lastIndexOf(QLatin1Char('/')) + 1)
                        + QStringLiteral(" OK"));
        return;
    }
    if (ok) {
        refreshEseguito();
        remoteBusy = false;
    } else {
        orderTryFailed(); // the server refused the file
    }
    sessionPhase = 7;
    putLog();
}

void sFtpForm::putLog()
{
    if (!sshSession || !sessionOpen)
        return;
    if (sendsAlarms()) {
        const QString prefix = alarmPrefix();
        for (const QFileInfo &alarm : alarmFiles()) {
            if (!alarmUpload)
                break;
            QFile in(alarm.absoluteFilePath());
            if (!in.open(QIODevice::ReadOnly))
                continue;
            const QByteArray data = in.readAll();
            in.close();
            const QString remote = serverPath(prefix + settings.machineName + QLatin1Char('_') + alarm.fileName());
            // Deleted only after a successful upload; an alarm file that failed stays on disk.
            if (!remote.isEmpty() && sshSession->upload(remote, data))
                QFile::remove(in.fileName());
        }
    }
    const QFileInfo log(sessionLogSendFile);
    if (!log.exists()) {
        writeLogFtp(QStringLiteral("Log File nont Exist "));
        closeConn();
        return;
    }
    QFile in(sessionLogSendFile);
    if (!log.isFile() || !in.open(QIODevice::ReadOnly)) {
        writeLogFtp(QStringLiteral("Log File Error "));
        closeConn();
        return;
    }
    const QByteArray data = in.readAll();
    in.close();
    const bool sent = sshSession->upload(fold2Open + QLatin1Char('/') + settings.machineName + QStringLiteral(".csv"), data);
    writeLogFtp(sent ? QStringLiteral("Send Log to Server OK ") : QStringLiteral("Send Log to Server Error "));
    closeConn();
}

// Closes in one of three ways: a waiting call is only cancelled, an open SFTP session is ended
// with its log lines and timers, and one that never got that far is just dropped.
void sFtpForm::closeConn()
{
    if (callUnderWay()) {
        // The watchdog (or a request) ends a session that waits for the server: the step
        // under way fails at once and the session ends through its failure.
        sshSession->cancel();
        return;
    }
    timerCloseConnTimer->stop();
    if (sshSession && sshSession->hasSftp()) {
        writeSignal(44);
        timerConnect->stop();
        remoteBusy = false;
        sessionOpen = false;
        if (!loggedIn)
            writeLogFtp(pendingLogText);
        writeLogFtp(QStringLiteral("END CONNECTION"));
        writeLogDebug(QStringLiteral("END CONNECTION"));
        ui->pushButton_4->setEnabled(true);
        setLamp("gray");
        loggedIn = false;
        sshSession.reset();
        // The interval differs after errConn's back-off and returns to normal here. Setting it on
        // a running timer restarts the countdown, so an equal one is left alone.
        if (timerUpdate2FTP->interval() != timings.update2FtpMs)
            timerUpdate2FTP->setInterval(timings.update2FtpMs);
        // The settings reader gives 0 or at least 60000; with 0 the timer stays stopped. Otherwise
        // the period counts from this end of the session, not from its start.
        if (settings.updateInterval >= 60000)
            timerConnect->start(settings.updateInterval);
    } else {
        sshSession.reset();
        sessionOpen = false;
    }
    if (newOrders) {
        parserIni();
        checkAlarm();
        newOrders = false;
    }
}

// Callers set lastError first and must not use sshSession afterwards, as it is destroyed here.
void sFtpForm::errConn()
{
    setLamp("red");
    ui->pushButton_4->setEnabled(true);
    timerCloseConnTimer->stop();
    sshSession.reset();
    sessionOpen = false;
    writeLogFtp(QStringLiteral("Connection FTP ERROR ") + lastError);
    ++retryCount;
    const Backoff b = backoffFor(retryCount);
    writeLogFtp(QLatin1String(b.text));
    countInterruptedOrder();
    remoteBusy = false;
    loggedIn = false;
    // The executor waits ten seconds longer than the connection timer: a delayMs of 60000 gives
    // 70000 here and 60000 below.
    timerUpdate2FTP->setInterval(b.delayMs + 10000);
    timerConnect->setInterval(b.delayMs);
    // The executor's next tick is the back-off's, not one that came during the session.
    tickDeferred = false;
    writeSignal(44);
}
