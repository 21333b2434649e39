#pragma once

#include "remoteformui.h"
#include "remotesettings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QGraphicsScene;
class QGraphicsView;
class QScrollArea;
class QTextEdit;
class RemoteBoardJobs;
class SerialZelvo;

Q_DECLARE_LOGGING_CATEGORY(vmRemote)

// What differs between the two transports of the remote form.
struct RemoteTransport
{
    bool sftp = false;
    int defaultPort = 21;
    int startConnMs = 70000;      // first session after construction
    QString protocolWord;         // line 7 as a save writes it
    bool logInMemory = true;      // the FTP form keeps its session log in memory
};

// The documented waits of the remote forms. Tests shorten the watchdogs; the product keeps
// these values.
struct RemoteTimings
{
    int update2FtpMs = 70000;     // executor tick
    int loginWatchdogMs = 15000;  // connection to login
    int afterLoginWatchdogMs = 10000;
    int listWatchdogMs = 3000;
    int progressWatchdogMs = 10000;
    int commandWaitMs = 30000;    // external commands waited for
    int sshTimeoutS = 30;         // libssh's blocking calls; the connection and key exchange together
    int transferFloorBytesPerS = 8192; // a transfer slower than this ...
    int transferFloorWindowMs = 60000; // ... over this long fails
    int busyWatchdogMs = 30 * 60 * 1000; // an order that never reports back frees the executor
};

// The remote-management form: the settings panel of Remote.cfg, the session log, the
// payment-service panel, the timers and the launcher's calls. sFtpForm and FtpForm2_0 are
// the two transports; their sessions live in the derived classes.
class RemoteForm : public QWidget
{
    Q_OBJECT
public:
    RemoteForm(QWidget *parent, const RemoteTransport &transport);
    ~RemoteForm() override;

    // Launcher calls.
    bool isFTP();
    void setErogazione(bool on);
    void setOnAlarm(bool on);

    // Settings (Remote.cfg) and the session logs.
    void parserCFG();
    void saveCFG();
    void writeLogFtp(const QString &text);
    virtual void writeLogDebug(const QString &text);
    void readLog();
    int getRotazione();
    void checkAlipay();
    void writeLogAlipay(const QString &text);

    // The order file and the executed-orders file.
    virtual void parserIni();
    void orderEseguito();
    virtual void refreshEseguito();
    virtual void checkAlarm();
    void resetDownLoad();
    QString eseguitoPath() const;  // remoteDir + "/ESEGUITO/iniEseguito.ini"

    // Installing downloaded files and exporting the live theme (remoteinstall.cpp).
    void gestioneFile(const QString &path);
    void gestioneFileMulti();
    bool checkQMZ();
    void createVideoFile();
    void exportVzk(const QString &target);
    // The version report LOG/rev.csv sent with a ".csv" upload.
    void writeVersionReport();
    // The log upload that ends most orders (sessionPhase 7).
    virtual void sendLog() = 0;

    // Remote board jobs (RemoteBoardJobs; remoteBusy set first): they read or write the board
    // over the serial link and settle the order in hand themselves when they end.
    virtual void exportPRM(const QString &target);
    virtual void exportAUD(const QString &target);
    virtual void resetAUD();
    virtual void importPRM(const QString &path);
    virtual void importUMS(const QString &path);
    virtual void importMHX(const QString &path);
    // Closes the board link and gives the port back to the front end (41).
    virtual void closeSerial();
    // The front end's code in downloaded program names ("jqv7104"; "jqv7113" on the FTP form
    // of machine types 5 and 8).
    virtual QString programPrefix() const { return QStringLiteral("jqv7104"); }
    QString localOrderFile() const; // remoteDir + "/" + machineName + ".ini"

    // The alarm files an upload sends, oldest first: plain files (no links) with content, when
    // the alarm folder lists more than two entries ("." and ".." included).
    QFileInfoList alarmFiles(int *entriesSeen = nullptr) const;

    QString configPath() const;           // basePath + "/Remote.cfg"
    QString sessionLogPath() const;       // the log's path fixed at the first parserCFG
    QString knownHostsPath() const;       // where the SFTP host keys are recorded

    // Members (documented names; public so that the launcher and the tests see the state).
    Ui_RemoteForm *ui = nullptr;
    QGraphicsView *view = nullptr;
    QGraphicsScene *scene = nullptr;
    SerialZelvo *serialLink = nullptr;
    const RemoteTransport transport;
    RemoteTimings timings;
    bool debugTrace = false;
    QString basePath;
    QString remoteDir;
    int machineType = 0;
    RemoteSettings settings;
    int sessionPhase = 0;
    bool testMode = false;
    bool erogazione = false;
    bool remoteBusy = false;
    bool editMode = false;
    bool panelOpen = false;
    bool alarmUpload = true;
    int ubuntu1804 = 0;
    QString sessionLogFile;      // empty until the first parserCFG
    QString sessionLogSendFile;
    QStringList sessionLogLines;
    QStringList earlyLogLines;   // lines written before the session log had a path
    QString pendingLogText;
    QString machineEditText, tuidEditText, keyEditText;
    bool multiCopy = false;
    RemoteBoardJobs *boardJobs = nullptr;

    // Session and order bookkeeping shared by the sessions, the executor and the board jobs.
    QStringList transferList;
    // Transfer items whose listed name was no UTF-8, with the server's bytes of that name: the
    // file is asked for by those bytes and stored under the name as read.
    QHash<QString, QByteArray> listedBytes;
    int downloadIndex = 0;
    int uploadIndex = 0;
    QString downloadExt, downloadFolder, uploadExt, saveTarget, alarmTarget;
    bool newOrders = false;
    int retryCount = 0;
    bool loggedIn = false;
    QStringList orderLines;
    int orderIndex = 0;
    int orderAttempts = 0;
    bool orderInHand = false;    // the order at orderIndex was started and has not ended yet
    bool withAudit = false;
    QDateTime busySince;         // first executor tick that found remoteBusy set

    QTimer *timerStartConn = nullptr;
    QTimer *timerConnect = nullptr;
    QTimer *timerUpdate2FTP = nullptr;
    QTimer *timerCloseConnTimer = nullptr;
    QTimer *timerNewConn = nullptr;
    QTimer *timerEndTimer = nullptr;

public slots:
    virtual void update2FTP();
    virtual void on_pushButton_4_clicked() = 0;
    // The front end has freed the serial port (code 50).
    virtual void openSeriale();
    void ShowMe();
    virtual void responceSerial(QString text);
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_exit_clicked();
    virtual void newConn();
    virtual void closeConnTimer() = 0;
    virtual void endTimer();
    virtual void stopLed() {}
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_13_clicked();
    void on_pushButton_12_clicked();
    void on_pushButton_11_clicked();
    void on_pushButton_9_clicked();
    void on_textEdit_3_textChanged();
    void on_textEdit_textChanged();
    void on_textEdit_2_textChanged();
    void on_pushButton_14_clicked();
    void startConn();

protected:
    friend class RemoteBoardJobs;
    // The transport's periodic entry (sFtpConnect / FtpConnect).
    virtual void connectRequest() = 0;
    // The transport's session: connect, log in and run the current phase (sFtpConnectionT /
    // FtpConnectionT).
    virtual void openSession() = 0;
    // A session of this form is under way.
    virtual bool sessionRunning() const = 0;
    // A new Remote.cfg replaces the settings: the running session is dropped without its
    // closing steps.
    virtual void dropSessionForNewSettings() {}

    // The lines of an order file (bounded, regular files only); empty when it cannot be read,
    // and a file over the limit is reported in the session log.
    QStringList readOrderFile(const QString &path);
    // The order executor's steps (remoteorders.cpp). Each returns true when the tick ends.
    bool busyGate();
    bool runDelete(int index, const QString &target);
    bool runDownload(int index, const QString &target);
    bool runCopy(int index, const QString &target);
    bool runUpload(int index, const QString &target);
    bool runSave(int index, const QString &target);
    bool runReset(int index, const QString &target);
    void startSession(int phase);
    // The end of most installs: the order settled (unless a "*.*" copy goes on), the executor
    // freed, the log sent.
    void closingStep();
    void installTheme(const QString &path, const QString &name);
    void installProgram(const QString &path, const QString &name);
    void installPackage(const QString &path, const QString &name);
    void installVideo(const QString &path, const QString &name);
    void installSettings(const QString &path, const QString &name);
    // Code from the server passes its signature check or is deleted with its signature.
    bool signatureAccepted(const QString &path);

    // The entries both transports share: the periodic start (not while a session or USB work
    // runs; it begins at the order check), a session at the current phase, and TEST CONN.
    void periodicSession();
    void phaseSession();
    void connectionTest();
    // A session that ends early after its login counts against the running order; the second
    // such end settles it.
    void countInterruptedOrder();

public:
    // Failed tries after which an order is given up with its partner.
    static constexpr int kOrderTries = 2;
    // The order in hand failed this try: counted once; at kOrderTries it is given up with its
    // partner ("Operazione ignorata"). Nothing happens when no order is in hand.
    void orderTryFailed();
    // The order in hand can never succeed: it leaves the executed-orders file with its partner
    // (or moves to its next date), with logLine (when not empty) in the session log.
    void giveUpOrder(const QString &logLine);

protected:
    // The executor takes the line at index as the order in hand.
    void beginOrder(int index);
    // A name from an order is used (as a local file name, or a path asked of the server) only
    // when every part of it is one plain name: the order at index whose target is not is given
    // up at once with its partner ("NAME REFUSED "); returns true, the tick ends.
    bool refuseName(int index, const QString &target);
    // The same inside a session, for the order in hand: given up, the executor freed; the
    // transport then ends its session.
    void refuseSessionName(const QString &name);

    // The order file every session looks for in the server folder.
    static const QLatin1String kOrderFile;
    // The wait before the next session after the retry-th failed one, and its log line.
    struct Backoff
    {
        int delayMs;
        const char *text;
    };
    static Backoff backoffFor(int retry);
    // The server's order file was listed with this time: it joins the transfer list and, when
    // it is newer than the one fetched last (data.txt, else the local copy's time), the session
    // fetches it.
    void noteOrderFile(const QDateTime &serverTime);
    // A new order file starts from a clean folder: every file but the .ini ones goes.
    void clearForNewOrders();
    // The fetched order file is here: its server time becomes the one fetched last.
    void keepOrderFileTime();
    // Whether the running multi-download takes a listed entry.
    bool takesDownload(const QString &name, bool isFile) const;
    // An entry the running multi-download listed in `folder` (its path inside the session
    // folder, "" for the session folder itself), by its name as read and the server's bytes:
    // one the download takes joins the transfer list when it is a plain name that no other
    // listed file's name reads as; any other is logged ("NAME REFUSED").
    void takeListed(const QString &folder, const QString &name, const QByteArray &serverName, bool isFile);
    // The path the server is asked for a transfer item by: its path inside the session folder
    // in UTF-8, a last part listed as no UTF-8 in the server's bytes; empty for an item that is
    // no path inside the session folder.
    QByteArray requestPath(const QString &item) const;
    // Alarm files go up: the switch is on and the alarm target is a path inside the remote
    // folder.
    bool sendsAlarms() const;
    // The server folder alarm uploads go to, inside the session folder ("" or "folder/").
    QString alarmPrefix() const;
    // The local file a single upload order sends: a log (.csv) from the LOG folder, anything
    // else from the remote folder; "" for a name that is no plain file name.
    QString uploadSource(const QString &name) const;
    QDateTime pendingOrderTime; // the listed order file's server time, kept once it is here

    void setLamp(const char *colour);
    void writeSignal(int code);
    // The clock text of label_3.
    static QString clockText();

private:
    bool readSettingsIntoPanel();
    void openSessionLog();
    void filterField(QTextEdit *field, QString &lastAccepted);
    void showLogIn(QScrollArea *area, const QStringList &lines);
    void detectDesktop();
    QString scrubbed(const QString &text) const;
};
