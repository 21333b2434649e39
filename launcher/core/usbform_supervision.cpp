// Supervision of the front end: the first start, the restart after every end, the restart
// window, and the back-off and theme restore of a front end that keeps dying at once.
#include "usbform.h"
#include "ui_usbform.h"

#include "devsandbox.h"
#include "ftpform2_0.h"
#include "launcherglobals.h"
#include "locations.h"
#include "machineprofile.h"
#include "signalwatcher.h"
#include "serialzelvo.h"
#include "sftpform.h"
#include "signalfile.h"
#include "updatejqv7104.h"

#include <QGraphicsView>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {
constexpr int kStartWaitMs = 30000;
}

qint64 USBForm::frontEndPid() const
{
    return pidNow.load();
}

QStringList USBForm::frontEndArguments() const
{
    const QString machinePath = basePath + QLatin1Char('/') + appDir + QLatin1Char('/') + frontEndName;
    QStringList args = MachineProfile::forType(rotazione).commandArguments(machinePath);
    if (Locations::root() == QLatin1String("/"))
        return args;
    // A development run: the sandbox's own copy, as the user running the sandbox, on the
    // desktop's own platform (an ARM panel's framebuffer is not there), told where the
    // sandbox is.
    if (args.first() == QLatin1String("sudo"))
        args.removeFirst();
    const int platform = args.indexOf(QStringLiteral("-platform"));
    if (platform > 0)
        args.erase(args.begin() + platform, args.begin() + qMin(platform + 2, args.size()));
    args[0] = Locations::path(args.first());
    args << QStringLiteral("--root") << Locations::root();
    return args;
}

void USBForm::startVista()
{
    timerStartVista->stop();
    disconnect(timerStartVista, &QTimer::timeout, this, &USBForm::startVista);
    ui->textEdit->setVisible(false);
    if (isPcType(rotazione)) {
        retireLauncherWindow();
        createRemoteForm();
    }
    frontEndStarted = true;
    graphicsView->hide();
    timerCheckErr->stop();
    ui->listWidget->hide();
    ui->listWidget_2->hide();
    ui->pushButton->hide();
    startFrontEnd();
    if (!ledPending) {
        writeLog(QStringLiteral("LED OK LAMPEGGIANTE"));
        SignalFile::write(70);
    }
}

void USBForm::retireLauncherWindow()
{
    // The board is the front end's from now on.
    if (serialLink && serialLink->isPortOpen())
        serialLink->close();
    if (timerNewConn)
        timerNewConn->stop();
    if (serialLink)
        disconnect(serialLink, &SerialZelvo::sendData, this, &USBForm::responceSerial);
    if (timerNewConn)
        disconnect(timerNewConn, &QTimer::timeout, this, &USBForm::newConn);
}

void USBForm::createRemoteForm()
{
    RemoteForm *form = nullptr;
    if (remoteMode == 1)
        form = ftpForm = new FtpForm2_0(nullptr);
    else if (remoteMode == 2)
        form = sftpForm = new sFtpForm(nullptr);
    if (form) {
        // It works hidden until it is asked to show itself.
        form->show();
        form->hide();
        int firstMs = 0, tickMs = 0;
        if (DevSandbox::remotePace(&firstMs, &tickMs)) {
            form->timings.update2FtpMs = tickMs;
            form->timerStartConn->start(firstMs);
        }
    }
}

void USBForm::repeat()
{
    if (upJqvKey) {
        // The front end ended while an update job holds it down: start it when the job ends.
        restartPending = true;
        return;
    }
    restartPending = false;
    timerStableRun->stop();
    const RestartBackoff::Decision next = restartBackoff.onEnd(restartCount, rotazione == 0 || rotazione == 1);
    if (next.logEach)
        writeLog(QStringLiteral("Chiuso ") + frontEndName);
    if (next.restartsToLog > 0)
        writeLog(RestartBackoff::logLine(frontEndName, next.restartsToLog));
    timerCheckErr->stop();
    restoreBeforeRestart = next.restoreTheme;
    logRestart = next.logEach;
    if (next.delayMs > 0) {
        timerRestart->start(next.delayMs);
        return;
    }
    restartFrontEnd();
}

void USBForm::restartFrontEnd()
{
    if (restoreBeforeRestart) {
        restoreBeforeRestart = false;
        restoreThemeCopy();
    }
    // In a crash loop the starts are counted, not logged one by one.
    startFrontEnd(logRestart);
}

void USBForm::delayedRestart()
{
    if (upJqvKey) {
        // An update job took hold during the wait: the start follows its end.
        restartHeld = true;
        return;
    }
    restartFrontEnd();
}

bool USBForm::isRestartWaiting() const
{
    return timerRestart->isActive();
}

void USBForm::frontEndRanStable()
{
    const int restarts = restartBackoff.onStableRun();
    if (restarts > 0)
        writeLog(RestartBackoff::logLine(frontEndName, restarts));
}

void USBForm::restoreThemeCopy()
{
    UpdateJQV7104 form(nullptr);
    form.copyFileQMZExt();
}

void USBForm::checkErr()
{
    timerCheckErr->stop();
    restartCount = 0;
}

void USBForm::onUpdateJobCleared()
{
    // upJqvKey may be cleared on any thread; the restart runs on the window's.
    QPointer<USBForm> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || upJqvKey)
                return;
            if (self->restartPending) {
                self->repeat();
            } else if (self->restartHeld) {
                self->restartHeld = false;
                self->restartFrontEnd();
            }
        },
        Qt::QueuedConnection);
}

void USBForm::startFrontEnd(bool logStart)
{
    // S1: the process, started as a program and its arguments.
    if (p) {
        p->disconnect(this);
        if (p->state() == QProcess::NotRunning)
            p->deleteLater();
        else
            oldProcesses.append(p);
    }
    p = new QProcess(nullptr);
    p->setWorkingDirectory(Locations::home());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList args = frontEndArguments();
    QProcess *process = p;
    auto ended = [this, process] {
        if (process != p)
            return;
        pidNow = 0;
        if (pT)
            pT->wake();
    };
    connect(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, ended);
    connect(p, &QProcess::errorOccurred, this, [process, ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart || process->state() == QProcess::NotRunning)
            ended();
    });
    p->start(args.first(), args.mid(1));
    const qint64 pid = p->waitForStarted(kStartWaitMs) ? p->processId() : 0;
    pidNow = pid;
    pidP = pid;
    // S2: the watcher of this run.
    startWatcher();
    // S3, S4.
    if (logStart)
        writeLog(QStringLiteral("Avvio ") + frontEndName);
    restartCount += 1;
    timerCheckErr->start(restartWindowMs);
    timerStableRun->start(stableRunMs);
}

void USBForm::startWatcher()
{
    if (pT) {
        // The watcher that just ended; released once its thread has finished.
        pT->disconnect(this);
        if (pT->isFinished())
            pT->deleteLater();
        else
            oldWatchers.append(pT);
    }
    for (int i = oldWatchers.size() - 1; i >= 0; --i) {
        if (oldWatchers.at(i)->isFinished())
            delete oldWatchers.takeAt(i);
    }
    upJqvKey.setOnCleared([this] { onUpdateJobCleared(); });
    pT = new pThread(nullptr);
    pT->form = this;
    pT->setPollInterval(watcherPollUs);
    connect(pT, &QThread::finished, this, &USBForm::repeat);
    connect(pT, &QObject::objectNameChanged, this, &USBForm::checkSignal);
    pT->start(QThread::InheritPriority);
}
