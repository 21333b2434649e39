/*
 * Builds the launcher's window and takes it down again. The constructor runs the start-up steps
 * one after another: it repairs installs, reads the machine type into the shared rotazione, sets
 * up the system, puts the window into a view and then looks for a key. What that search finds
 * decides whether the key menu stays or a timer starts the front end. Most later steps branch on
 * rotazione, so a step moved ahead of readMachineType() would see an old value. The destructor
 * stops the threads first, then the processes, and deletes the view and scene near the end.
 */
#include "usbform.h"
#include "ui_usbform.h"

#include "archivepassword.h"
#include "ftpform2_0.h"
#include "sftpform.h"
#include "updatejqv7102.h"
#include "updatejqv7104.h"
#include "updatejqv7105.h"
#include "updatejqv7108.h"
#include "updatejqv7113.h"
#include "updatejqv7114.h"
#include "clock.h"
#include "commandrunner.h"
#include "installrecovery.h"
#include "launcherglobals.h"
#include "launcherlog.h"
#include "launcherwait.h"
#include "locations.h"
#include "machineprofile.h"
#include "ownedfile.h"
#include "signalwatcher.h"
#include "serialzelvo.h"
#include "signalfile.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int kBootKeyLooks = 20;
constexpr int kBootKeyLookPauseMs = 500;
constexpr int kOldDesktopPauseMs = 3000;
constexpr int kFrontEndStartDelayMs = 5000;
}

USBForm::USBForm(QWidget *parent)
    : QWidget(parent)
{
    setUpForm();
    stopOldFrontEnd();
    repairInterruptedInstalls();
    dropPageCache();
    showVersion();
    clearKeyScanFlags();
    // Has to come before readMachineType(), which builds the path of its file from basePath and
    // appDir.
    setPathsAndPasswords();
    resetState();
    readMachineType();
    if (rotazione == 3)
        checkZip();
    remountKeys();
    pressKey = false;
    setUpSystem();
    setBacklight();
    setKeyMount();
    writeVersionFile();
    createJobTimers();
    startDesktopScripts();
    createView();
    hideKeyMenuExtras();
    buildCommand();
    // A code left from an earlier run goes before announceKeyFolder() and armFrontEndStart() write
    // theirs; any later, this would delete their code.
    clearSignalFile();
    // Has to come before lookForBootKey(): it hides the lists which that step shows, and it
    // creates the timer that armFrontEndStart() and the offer steps use.
    createStartTimers();
    waitForOldDesktop();
    bool found = lookForBootKey();
    // The call stands left of "||" so that it runs even when a key was found; the other way round,
    // the remote list would not be filled then.
    found = lookForRemoteConfig() || found;
    announceKeyFolder();
    prepareLedTest();
    setUpSerialLink();
    armFrontEndStart(found);
    offerBiosScript();
    offerDriver();
    watchKeys();
    if (rotazione == 3)
        setUpExchange();
}

USBForm::~USBForm()
{
    // Goes first, so that clearing upJqvKey later on cannot call into a window that is being taken
    // down.
    upJqvKey.setOnCleared(nullptr);
    // The watcher threads end before the objects they read go.
    if (pT) {
        // Disconnected before it is stopped, because the thread's finished() leads to a restart of
        // the front end, which must not happen while closing.
        pT->disconnect(this);
        pT->stop();
        pT->wait();
    }
    // No stop() is needed here: the destructor of pThread stops the loop and waits for it.
    for (pThread *old : oldWatchers)
        delete old;
    delete pT;
    pT = nullptr;
    for (QProcess *old : oldProcesses) {
        old->disconnect(this);
        delete old;
    }
    if (p) {
        // Deleting a running QProcess kills it; without the disconnect, the signals of that end
        // would still reach this window.
        p->disconnect(this);
        delete p; // a front end still running goes with the launcher
        p = nullptr;
    }
    pidNow = 0;
    delete serialLink;
    delete ftpForm;
    delete sftpForm;
    delete formJQV7102;
    delete formJQV7104;
    delete formJQV7105;
    delete formJQV7108;
    delete formJQV7113;
    delete formJQV7114;
    if (graphicsProxy)
        graphicsProxy->setWidget(nullptr); // the window is not the scene's to delete
    delete graphicsView;
    delete graphicsScene;
    delete ui;
}

// ---- start-up steps ------------------------------------------------------------------------

void USBForm::setUpForm()
{
    ui = new Ui::USBForm;
    ui->setupUi(this);
}

void USBForm::stopOldFrontEnd()
{
    // The name is written out because frontEndName is filled in only later, by
    // setPathsAndPasswords().
    CommandRunner::instance()->run(QStringLiteral("killall"), {QStringLiteral("JQVMORVANE")}, 30000);
}

void USBForm::repairInterruptedInstalls()
{
    // Before anything reads the programs or the theme: an install cut short by a power cut
    // is finished or rolled back, and its left-overs go.
    for (const QString &line : InstallRecovery::repair())
        writeLog(line);
}

// sync goes first because the kernel drops only clean pages. The redirection is inside the "sh -c"
// text so that the shell started by sudo opens the file with root's rights.
void USBForm::dropPageCache()
{
    // A fixed command line of our own; started and not waited for.
    CommandRunner::instance()->startDetached(
        QStringLiteral("sudo"),
        {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("sync; echo 3 > /proc/sys/vm/drop_caches")});
}

void USBForm::showVersion()
{
    frontEndStarted = false;
    statusText = QLatin1String(kLauncherCode) + QStringLiteral(" vers. ") + QLatin1String(kLauncherVersion)
                 + QStringLiteral(" - XQJ") + QLatin1Char('\n');
    ui->label_3->setText(ui->label_3->text() + statusText);
    ui->pushButton_2->hide();
    ui->pushButton_3->hide();
}

void USBForm::clearKeyScanFlags()
{
    keyFolderSeen = false;
    autoPackageStarted = false;
    keyFound = false;
    formJQV7105 = nullptr;
    onKey = false;
}

void USBForm::setPathsAndPasswords()
{
    basePath = QStringLiteral("/home/pc");
    appDir = QStringLiteral("ZELVO");
    frontEndName = QStringLiteral("JQVMORVANE");
    // Only a starting value: setKeyMount() replaces it with the profile's folder once the machine
    // type is known.
    keyMount = QStringLiteral("/media/pc");
    tempDir = QStringLiteral("/Temp");
    archivePassword = QLatin1String(kLauncherCode) + ArchivePassword::suffix();
    archivePassword2 = archivePassword + QStringLiteral("_2");
}

void USBForm::resetState()
{
    restartCount = 0;
    remoteMode = 1;
    dispensing = true;
    exchangeBusy = false;
    usbOpen = false;
    upJqvKey = false;
}

void USBForm::readMachineType()
{
    rotazione = getRotazione();
}

int USBForm::getRotazione()
{
    // The leading "::" picks the free function; without it the name would mean the member
    // readMachineType(), which takes no path and returns nothing.
    return ::readMachineType(Locations::path(basePath + QLatin1Char('/') + appDir + QStringLiteral("/rotazione.txt")));
}

void USBForm::remountKeys()
{
    if (!watchesKeysInThread(rotazione))
        return;
    // Both commands use run() and not startDetached(), so that umount has ended, or used up its
    // wait, before the mount script starts.
    CommandRunner::instance()->run(QStringLiteral("umount"), {QStringLiteral("/media/")}, 30000);
    CommandRunner::instance()->run(QStringLiteral("/etc/udev/mount.sh"), {}, 30000);
}

void USBForm::setUpSystem()
{
    // One copy of the type serves all the tests below. A type that matches no branch, such as 9 if
    // it is not a PC type, gets no set-up here.
    const int type = rotazione;
    if (isPcType(type)) {
        upDateLocal();
        upDateTouch();
        updateSFTP();
        updateLogin();
        updateGrub();
        updateSwap();
        updateApport();
    } else if (type == 3) {
        updateS99();
    } else if (type == 6 || type == 7 || type == 10) {
        upDateTouchARM();
    }
}

void USBForm::setBacklight()
{
    if (rotazione != 7 && rotazione != 9)
        return;
    // A kernel attribute: written in place, never replaced.
    QFile file(Locations::path(QStringLiteral("/sys/class/backlight/backlight/brightness")));
    if (file.exists() && file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write("7");
        file.close();
    }
}

void USBForm::setKeyMount()
{
    keyMount = MachineProfile::forType(rotazione).keyMount;
}

void USBForm::writeVersionFile()
{
    OwnedFile::write(Locations::path(basePath + QLatin1Char('/') + appDir + QStringLiteral("/versXQJ.txt")),
                     QByteArray(kLauncherCode) + ":\t" + kLauncherVersion);
}

// Creates and connects the timers without starting them. The restart and stable-run timers fire
// once per start(); the other two repeat until they are stopped.
void USBForm::createJobTimers()
{
    timerCheckErr = new QTimer(this);
    connect(timerCheckErr, &QTimer::timeout, this, &USBForm::checkErr);
    timerRestart = new QTimer(this);
    timerRestart->setSingleShot(true);
    connect(timerRestart, &QTimer::timeout, this, &USBForm::delayedRestart);
    timerStableRun = new QTimer(this);
    timerStableRun->setSingleShot(true);
    connect(timerStableRun, &QTimer::timeout, this, &USBForm::frontEndRanStable);
    timerRunFile = new QTimer(this);
    connect(timerRunFile, &QTimer::timeout, this, &USBForm::runFile);
}

void USBForm::startDesktopScripts()
{
    // Optional desktop scripts; a missing one simply fails to start.
    const QString here = QDir::currentPath();
    CommandRunner::instance()->startDetached(here + QStringLiteral("/start-unity"), {});
    CommandRunner::instance()->startDetached(here + QStringLiteral("/stop-unity"), {});
}

void USBForm::createView()
{
    graphicsScene = new QGraphicsScene(); // not the window's child: it holds the window
    graphicsView = new QGraphicsView(graphicsScene, parentWidget());
    graphicsView->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scene draws the window through this proxy, so rotating the view turns the whole panel
    // without the widgets taking part. The proxy owns the window from here on, which is why the
    // destructor releases it before deleting the scene.
    graphicsProxy = graphicsScene->addWidget(this);

    const MachineProfile profile = MachineProfile::forType(rotazione);
    graphicsView->setGeometry(profile.viewGeometry);
    if (profile.viewRotation != 0)
        graphicsView->rotate(profile.viewRotation);
    if (!profile.screenCommand.isEmpty())
        startScreenCommand(profile.screenCommand);
    graphicsView->show();
    // The desktop's "resized(int)": the screen's size changed under the panel.
    if (QDesktopWidget *desktop = QApplication::desktop())
        connect(desktop, SIGNAL(resized(int)), this, SLOT(rotateScreen(int)));
}

void USBForm::startScreenCommand(const QStringList &programAndArguments)
{
    // first() needs a list that is not empty: createView() tests for that, and rotateScreen()
    // passes fixed lists.
    CommandRunner::instance()->startDetached(programAndArguments.first(), programAndArguments.mid(1));
}

void USBForm::hideKeyMenuExtras()
{
    ui->pushButton->hide();
    ui->listWidget_3->hide();
}

void USBForm::buildCommand()
{
    command = MachineProfile::forType(rotazione).commandLine(basePath + QLatin1Char('/') + appDir
                                                             + QLatin1Char('/') + frontEndName);
    const QString style = QStringLiteral("QScrollBar:vertical{width : 40px;} ");
    ui->listWidget->verticalScrollBar()->setStyleSheet(style);
    ui->listWidget_2->verticalScrollBar()->setStyleSheet(style);
}

void USBForm::clearSignalFile()
{
    QFile::remove(SignalFile::path());
}

void USBForm::createStartTimers()
{
    // Connected and started only in armFrontEndStart(), but created here in every case, so the
    // offer steps can call stop() on it whether it runs or not.
    timerStartVista = new QTimer(this);
    timerCheckUSB = new QTimer(this); // nothing starts it: the device-watch slots are not wired
    ui->listWidget->hide();
    ui->textEdit->hide();
    ui->listWidget_2->hide();
    ui->pushButton_4->setVisible(false);
    ui->pushButton_5->setVisible(false);
}

void USBForm::waitForOldDesktop()
{
    const CommandResult r = CommandRunner::instance()->run(QStringLiteral("lsb_release"), {QStringLiteral("-r")}, 30000);
    // The output has the form "Release:", a tab and "18.04", so the second piece still holds white
    // space; hence contains() and not a comparison. If the command fails and prints no ":", there
    // is one piece and no pause.
    const QStringList pieces = QString::fromLocal8Bit(r.output).split(QLatin1Char(':'));
    // The 18.04 desktop needs a moment more before the screen can be turned.
    if (pieces.size() > 1 && pieces.at(1).contains(QLatin1String("18.04")))
        LauncherWait::pause(kOldDesktopPauseMs);
}

// Looks for a key up to 20 times with 500 ms between, so a start without a key spends at least 20
// x 500 = 10000 ms here. True means that something was found and the front end must not be started
// by the timer.
bool USBForm::lookForBootKey()
{
    bool found = false;
    for (int look = 1; look <= kBootKeyLooks; ++look) {
        if (checkUpdate()) {
            // On type 9 the list stays hidden, but the find still counts, so the front end's start
            // is held back there too.
            if (rotazione != 9) {
                ui->listWidget->show();
                ui->pushButton->show();
            }
            found = true;
        }
        if (checkUpdateAuto()) {
            ui->listWidget_2->show();
            ui->pushButton->show();
            return true;
        }
        ui->listWidget_2->hide();
        // Tested only after checkUpdateAuto() has had its turn in the same look, so a key that
        // satisfies both checks gets both lists.
        if (found)
            return true;
        LauncherWait::pause(kBootKeyLookPauseMs); // the last look is followed by its pause too

    }
    return found;
}

bool USBForm::lookForRemoteConfig()
{
    if (!isPcType(rotazione))
        return false;
    onFtp = checkCFG();
    if (!onFtp)
        return false;
    ui->listWidget_3->show();
    ui->pushButton->show();
    return true;
}

void USBForm::announceKeyFolder()
{
    // The signal watcher has no rule for code 11: it neither relays nor acknowledges it, so its
    // loop leaves the code in the file.
    if (keyFolderSeen)
        SignalFile::write(11);
}

void USBForm::prepareLedTest()
{
    ui->textEdit->setVisible(false);
    ledPending = true;
}

void USBForm::setUpSerialLink()
{
    const int type = rotazione;
    if (isPcType(type)) {
        serialLink = new SerialZelvo(nullptr, false);
        serialLink->setTpProt(1);
        timerNewConn = new QTimer(this);
        serialLink->setEcho(false);
        // The connections are made before initSerial(), so whatever that call sets off already has
        // its receiver.
        connect(serialLink, &SerialZelvo::sendData, this, &USBForm::responceSerial);
        connect(timerNewConn, &QTimer::timeout, this, &USBForm::newConn);
        initSerial();
        // Waited for, so a slow restart of the network service can hold up the constructor for as
        // long as the 30000 ms limit.
        CommandRunner::instance()->run(QStringLiteral("sudo"),
                                       {QStringLiteral("service"), QStringLiteral("network-manager"),
                                        QStringLiteral("restart")},
                                       30000);
    } else if (type == 3) {
        serialLink = new SerialZelvo(nullptr, false);
        serialLink->setTpProt(3);
        serialLink->setEcho(true);
        serialLink->setOneParity();
        timerNewConn = new QTimer(this);
    }
}

void USBForm::armFrontEndStart(bool keyMenuStays)
{
    // Returning here leaves timerStartVista unconnected and stopped, so the front end is not
    // started from this step.
    if (keyMenuStays) {
        SignalFile::write(11);
        return;
    }
    ui->listWidget->hide();
    ui->listWidget_2->hide();
    connect(timerStartVista, &QTimer::timeout, this, &USBForm::startVista);
    // The timer is not single-shot: it fires every 5000 ms until something stops it.
    timerStartVista->start(kFrontEndStartDelayMs);
}

// Has to run after armFrontEndStart(), as offerDriver() does: each stops the timer started there
// so that the user has time to choose. Called earlier, the stop would be undone.
void USBForm::offerBiosScript()
{
    if (checkBIOS() && isPcType(rotazione)) {
        ui->pushButton_5->setVisible(true);
        ui->pushButton->show();
        timerStartVista->stop();
    }
}

void USBForm::offerDriver()
{
    if (checkDriver()) {
        ui->pushButton_4->setVisible(true);
        ui->pushButton->show();
        timerStartVista->stop();
    }
}

void USBForm::watchKeys()
{
    // Created on every type, so the pointer is valid even where no folder is watched.
    keyWatcher = new QFileSystemWatcher(this);
    if (!isPcType(rotazione))
        return;
    parserCFG(false);
    // Only changes from here on are signalled; a key mounted before this is covered by the looks
    // in lookForBootKey().
    keyWatcher->addPath(Locations::path(QStringLiteral("/media/pc")));
    connect(keyWatcher, &QFileSystemWatcher::directoryChanged, this, &USBForm::showModifiedDirectory);
}

// ---- log and screen --------------------------------------------------------------------------

void USBForm::writeLog(QString text)
{
    LauncherLog::append(LauncherLog::path(), text, Clock::now());
}

void USBForm::rotateScreen(int screen)
{
    writeLog(QStringLiteral("Correzzione Rotazione ") + QString::number(screen));
    // Types 0 and 5 are turned left, 1 and 8 right; for other types the change is only logged.
    const int type = rotazione;
    if (type == 0 || type == 5) {
        startScreenCommand({QStringLiteral("xrandr"), QStringLiteral("-s"), QStringLiteral("1920x1080"),
                            QStringLiteral("-o"), QStringLiteral("left")});
    } else if (type == 1 || type == 8) {
        // A 1920x1080 screen turned by a quarter is 1080 wide and 1920 high, hence the size of the
        // view.
        graphicsView->setGeometry(0, 0, 1080, 1920);
        startScreenCommand({QStringLiteral("xrandr"), QStringLiteral("-s"), QStringLiteral("1920x1080"),
                            QStringLiteral("-o"), QStringLiteral("right")});
    }
}
