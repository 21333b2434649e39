#pragma once

#include "keyjobreport.h"
#include "restartbackoff.h"
#include "serialportdescription.h"
#include "servicetoolrun.h"
#include "updatejqv7102.h"
#include "updatejqv7104.h"
#include "updatejqv7105.h"
#include "updatejqv7108.h"
#include "updatejqv7113.h"
#include "updatejqv7114.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class FtpForm2_0;
class ExchangeBridge;
class QFileSystemWatcher;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QListWidgetItem;
class QProcess;
class QTimer;
class SerialZelvo;
class pThread;
class sFtpForm;

namespace Ui {
class USBForm;
}

// The launcher's main window. Its constructor is the panel's start-up: it stops a front end
// left running, prepares the system for the machine type, lays itself out for the panel,
// looks for update material on a key present at boot, tests the board's LED over its own
// serial link and arms the front end's start. From the front end's first start on the window
// is hidden and works through its slots: supervision of the front end, the signal-file
// mailbox, the update forms and (machine type 3) the exchange folder.
//
// Member functions live next to the part of the launcher that owns them:
//   usbform.cpp                start-up steps, writeLog, rotateScreen
//   usbform_supervision.cpp    startVista, repeat, checkErr
//   usbform_signal.cpp         checkSignal
//   usbform_updateforms.cpp    checkUsbOk and the close functions
//   usbform_serial.cpp         the launcher's serial link and LED test
//   usbform_keys.cpp           USB key detection, key scans and the key menu
//   usbform_systemsetup.cpp    system set-up of the PC and ARM types
//   usbform_themearchive.cpp   theme-archive steps
//   usbform_exchange.cpp       exchange-folder bridge and EVA-DTS files (machine type 3)
class USBForm : public QWidget
{
    Q_OBJECT
public:
    explicit USBForm(QWidget *parent = nullptr);
    ~USBForm() override;

    // ---- start-up (usbform.cpp) --------------------------------------------------------
    int getRotazione();
    void writeLog(QString text);

    // ---- system set-up of the PC types, in the constructor's order -----------------------
    void upDateLocal();
    void upDateTouch();
    void updateSFTP();
    void updateLogin();
    void updateGrub();
    void updateSwap();
    void updateApport();
    // ---- system set-up of the ARM types ---------------------------------------------------
    void checkZip();
    void updateS99();
    void upDateTouchARM();

    // ---- key scans at boot ------------------------------------------------------------------
    bool checkUpdate();
    bool checkUpdateAuto();
    bool checkCFG();
    void parserCFG(bool applyTimeZone);
    bool checkBIOS();
    bool checkDriver();

    // ---- theme archives ---------------------------------------------------------------------
    bool checkQMZ();
    void backUpQMZ();
    void copyFileQMZ();
    void upDateInfoQMZ();

    // ---- exchange folder (machine type 3) ---------------------------------------------------
    void detectKey();
    void saveLogExchange(QString text);
    void writeEVA(QString code, bool ok);
    QString getCRC16(QString text);
    // The parameter-write dialogue on the link's reports (after responceSerial's first steps).
    void exchangeReply(QString report);

    // ---- launcher serial link (usbform_serial.cpp) ------------------------------------------
    void initSerial();
    void checkSerialPort();
    void openSerialArm();
    void sendCmd(QString hex, int sendMode);
    void closeSerial();

    // ---- update forms (usbform_updateforms.cpp) ---------------------------------------------
    void closeUSB();
    void closeUSB2();
    void closeUSB8();
    void closeUSBx4();
    void closeUSB13();
    void closeUSB14();
    // The close function of the machine type's update form (the close command, a key gone).
    void closeKeyForm();

    // ---- the front end's process (usbform_supervision.cpp) ----------------------------------
    // The process id the watcher compares with pidP (0 once the process has ended).
    qint64 frontEndPid() const;
    // Program and arguments the front end is started with: the command line of the machine
    // type as an argument list. Under a development root the program is the sandbox's copy,
    // started without sudo and told the root (never in production, where the root is "/").
    QStringList frontEndArguments() const;
    // The restart window (5000 ms); tests shorten it.
    void setRestartWindow(int milliseconds) { restartWindowMs = milliseconds; }
    // The watcher's poll interval for the threads made from now on (250 microseconds).
    void setWatcherPollInterval(unsigned long microseconds) { watcherPollUs = microseconds; }
    // The port search's interval (5000 ms); tests shorten it.
    void setSearchInterval(int milliseconds) { searchIntervalMs = milliseconds; }
    // A start that the supervision had to pass over while an update job held the front end.
    bool isRestartPending() const { return restartPending; }
    // The crash loop's waits (1 s doubling to 30 s) and the run that ends a loop (6 s); tests
    // shorten them.
    void setRestartBackoff(int firstMs, int maxMs) { restartBackoff.setDelays(firstMs, maxMs); }
    void setStableRun(int milliseconds) { stableRunMs = milliseconds; }
    // The wait before the next start of a crash loop is running.
    bool isRestartWaiting() const;

    // ---- members shared by the launcher's parts ---------------------------------------------
    Ui::USBForm *ui = nullptr;
    QString basePath;
    QString appDir;
    QString frontEndName;
    QString keyMount;
    QString tempDir;
    QString archivePassword;  // never logged or shown
    QString archivePassword2;
    QString statusText;
    int restartCount = 0;
    int remoteMode = 1;       // 0 none, 1 FTP, 2 SFTP
    bool frontEndStarted = false;
    bool keyFolderSeen = false;
    bool ledPending = true;
    bool dispensing = true;
    bool exchangeBusy = false;

    // What the key scans at boot found (usbform_keys.cpp).
    QStringList programPaths;  // behind `listWidget`, index for index
    QStringList launcherPaths; // behind `listWidget_2`
    QStringList cfgPaths;      // behind `listWidget_3`
    QString packagePath;       // the update package to install
    QString driverPath;
    QString biosPath;
    bool autoPackageStarted = false; // machine type 9 installed its automatic package
    bool keyFound = false;

    QPointer<UpdateJQV7102> formJQV7102;
    QPointer<UpdateJQV7104> formJQV7104;
    QPointer<UpdateJQV7105> formJQV7105;
    QPointer<UpdateJQV7108> formJQV7108;
    QPointer<UpdateJQV7113> formJQV7113;
    QPointer<UpdateJQV7114> formJQV7114;
    FtpForm2_0 *ftpForm = nullptr;
    sFtpForm *sftpForm = nullptr;

    QTimer *timerStartVista = nullptr;
    QTimer *timerCheckErr = nullptr;
    QTimer *timerRunFile = nullptr;
    QTimer *timerCheckUSB = nullptr;
    QTimer *timerNewConn = nullptr;
    QGraphicsScene *graphicsScene = nullptr;
    QGraphicsView *graphicsView = nullptr;
    QGraphicsProxyWidget *graphicsProxy = nullptr;
    QFileSystemWatcher *keyWatcher = nullptr;
    QFileSystemWatcher *exchangeWatcher = nullptr;
    ExchangeBridge *exchangeBridge = nullptr; // machine type 3 only

    // Launcher serial link: PC types and machine type 3 only.
    SerialZelvo *serialLink = nullptr;
    QList<SerialPortDescription> portList;
    int portIndex = 0;
    int connAttempts = 0;
    int linkStep = 0;

public slots:
    void rotateScreen(int screen);
    // supervision
    void startVista();
    void repeat();
    void checkErr();
    // The front end ran for the stable-run interval: a crash loop is over.
    void frontEndRanStable();
    // mailbox
    void checkSignal(QString name);
    // update forms
    void checkUsbOk();
    void CloseUSBRemove();
    // serial link
    void newConn();
    void responceSerial(QString report);
    void openSeriale();
    // USB keys and the key menu
    void showModifiedDirectory(QString path);
    void usbInsert(QString device);
    void checkUSB();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_listWidget_itemClicked(QListWidgetItem *item);
    void on_listWidget_2_itemClicked(QListWidgetItem *item);
    void on_listWidget_3_itemClicked(QListWidgetItem *item);
    // exchange folder
    void runFile();
    void exchangeDir(QString folder);
    void exchangeFile(QString path);

private:
    // Start-up steps, in the order the constructor runs them.
    void setUpForm();
    void stopOldFrontEnd();
    void repairInterruptedInstalls();
    void dropPageCache();
    void showVersion();
    void clearKeyScanFlags();
    void setPathsAndPasswords();
    void resetState();
    void readMachineType();
    void remountKeys();
    void setUpSystem();
    void setBacklight();
    void setKeyMount();
    void writeVersionFile();
    void createJobTimers();
    void startDesktopScripts();
    void createView();
    void hideKeyMenuExtras();
    void buildCommand();
    void clearSignalFile();
    void createStartTimers();
    void waitForOldDesktop();
    bool lookForBootKey();
    bool lookForRemoteConfig();
    void announceKeyFolder();
    void prepareLedTest();
    void setUpSerialLink();
    void armFrontEndStart(bool keyMenuStays);
    void offerBiosScript();
    void offerDriver();
    void watchKeys();
    void setUpExchange();

    // Key menu: how its jobs report to the window.
    KeyJobReport keyJobReport(QLabel *statusLabel);
    ServiceToolRun::Window toolWindow();
    QString keyMountPath() const;

    // Supervision.
    void startFrontEnd(bool logStart = true); // steps S1 to S4
    void restartFrontEnd();         // after an end: the theme restore when due, then S1 to S4
    void delayedRestart();          // the crash loop's wait is over
    void retireLauncherWindow();
    void createRemoteForm();
    void restoreThemeCopy();
    void onUpdateJobCleared();
    void startWatcher();

    // The remote form of remoteMode, when there is one.
    QWidget *remoteForm() const;
    void remoteSetErogazione(bool on);
    void remoteSetOnAlarm(bool on);

    void startScreenCommand(const QStringList &programAndArguments);

    int restartWindowMs = 5000;
    int searchIntervalMs = 5000;
    unsigned long watcherPollUs = 250;
    bool restartPending = false;
    RestartBackoff restartBackoff;
    QTimer *timerRestart = nullptr;   // the crash loop's wait before the next start
    QTimer *timerStableRun = nullptr; // a run this long ends a crash loop
    int stableRunMs = RestartBackoff::kStableRunMs;
    bool restoreBeforeRestart = false;
    bool logRestart = true;
    bool restartHeld = false;         // the wait ended while an update job held the front end
    QList<QProcess *> oldProcesses;
    QList<pThread *> oldWatchers;
};
