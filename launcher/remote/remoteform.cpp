/*
 * Runs the remote-maintenance form: its settings, log and payment panels, the session log, and the
 * files that turn a server's orders into work. One class serves both transports, and the transport
 * member picks the differences. After a start delay startConn() reads Remote.cfg through
 * parserCFG(), which gives the log its file, asks for a connection and starts the timers. An order
 * file that was fetched goes through parserIni() into the executed-orders file, and
 * refreshEseguito() settles its entries one at a time. Serial work is passed to RemoteBoardJobs,
 * which shares remoteBusy and orderAttempts with the form.
 */
#include "remoteform.h"

#include "atomicfile.h"
#include "clock.h"
#include "commandrunner.h"
#include "knownhosts.h"
#include "launcherglobals.h"
#include "locations.h"
#include "orderbook.h"
#include "paymentsettings.h"
#include "remotenames.h"
#include "boardjobengine.h"
#include "remoteboardjobs.h"
#include "remoteinputfilter.h"
#include "rollinglog.h"
#include "serialzelvo.h"
#include "servername.h"
#include "signalfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollArea>
#include <QTextEdit>
#include <QTextStream>
#include <algorithm>

// With the threshold at warnings, the qCDebug() traces of this category stay silent until a
// logging rule turns them on.
Q_LOGGING_CATEGORY(vmRemote, "vm.remote", QtWarningMsg)

namespace {
const char kGray[] = "QLabel{background:gray}";
}

RemoteForm::RemoteForm(QWidget *parent, const RemoteTransport &t)
    : QWidget(parent)
    , transport(t)
{
    ui = new Ui_RemoteForm;
    ui->setupUi(this, transport.sftp);

    // Comes first because getRotazione() and the LOG folder made further down build their paths
    // from it.
    basePath = Locations::zelvo();
    remoteDir = basePath + QStringLiteral("/RemoteFTP");
    machineType = getRotazione();
    settings.portNumber = transport.defaultPort;
    upJqvKey = false;

    ui->pushButton_12->setText(QStringLiteral("EDIT"));
    ui->label->setStyleSheet(QLatin1String(kGray));

    scene = new QGraphicsScene();
    view = new QGraphicsView(parent);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The scene shows the form through a proxy, so form and view are separate widgets: both have
    // to be shown and hidden together, as ShowMe() and on_exit_clicked() do.
    scene->addWidget(this);
    scene->setSceneRect(0, 0, 1080, 1920);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setScene(scene);
    view->setGeometry(0, 0, 1080, 1920);
    view->show();

    ui->listWidget_3->hide();
    ui->scrollArea->hide();

    timerConnect = new QTimer(this);
    timerUpdate2FTP = new QTimer(this);
    timerCloseConnTimer = new QTimer(this);
    connect(timerConnect, &QTimer::timeout, this, [this] { connectRequest(); });
    connect(timerUpdate2FTP, &QTimer::timeout, this, &RemoteForm::update2FTP);
    connect(timerCloseConnTimer, &QTimer::timeout, this, &RemoteForm::closeConnTimer);

    ui->label_3->setText(clockText());
    checkAlipay();

    // The board link and the search's time-out are the board jobs' (they answer the link).
    boardJobs = new RemoteBoardJobs(*this);
    serialLink = boardJobs->engine()->link();
    timerNewConn = boardJobs->engine()->portTimer();
    timerNewConn->setParent(this); // one of the form's timers, as documented
    timerEndTimer = new QTimer(this);
    connect(timerEndTimer, &QTimer::timeout, this, &RemoteForm::endTimer);

    timerStartConn = new QTimer(this);
    connect(timerStartConn, &QTimer::timeout, this, &RemoteForm::startConn);
    timerStartConn->start(transport.startConnMs);

    QDir().mkpath(basePath + QStringLiteral("/LOG"));
    sessionLogLines.clear();
    detectDesktop();

    view->hide();
    hide();
}

RemoteForm::~RemoteForm()
{
    // The timers and the board jobs are children of the form and are deleted with it; ui is
    // deleted by hand.
    delete ui;
    ui = nullptr;
}

QString RemoteForm::clockText()
{
    return Clock::now().toString(QStringLiteral("ddd dd MMM yyyy, hh.mm.ss\nt"));
}

// The command prints a line such as "Release: 18.04". Split at the colon it gives two parts, the
// second holds the number, and ubuntu1804 becomes 1. Output without a colon, as after a failed
// run, gives 0, and the panel buttons then start unity-control-center instead of
// gnome-control-center.
void RemoteForm::detectDesktop()
{
    const CommandResult r = CommandRunner::instance()->run(QStringLiteral("lsb_release"), {QStringLiteral("-r")},
                                                           timings.commandWaitMs);
    const QStringList parts = QString::fromLocal8Bit(r.output).split(QLatin1Char(':'));
    ubuntu1804 = parts.size() >= 2 && parts.at(1).contains(QLatin1String("18.04")) ? 1 : 0;
    if (transport.sftp)
        qCDebug(vmRemote) << "Ricevo " << parts;
}

// A missing file, an empty line or text that is no decimal number gives 0. Blanks around the
// number are trimmed, so " 2 " gives 2.
int RemoteForm::getRotazione()
{
    QFile file(basePath + QStringLiteral("/rotazione.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    bool ok = false;
    const int type = QString::fromLatin1(file.readLine(64)).trimmed().toInt(&ok, 10);
    return ok ? type : 0;
}

QString RemoteForm::configPath() const
{
    return basePath + QStringLiteral("/Remote.cfg");
}

QString RemoteForm::sessionLogPath() const
{
    return sessionLogFile;
}

QString RemoteForm::knownHostsPath() const
{
    return KnownHosts::path();
}

QFileInfoList RemoteForm::alarmFiles(int *entriesSeen) const
{
    const QString alarmDir = remoteDir + QStringLiteral("/Alarm");
    QFileInfoList entries;
    if (QFileInfo(alarmDir).isDir())
        entries = QDir(alarmDir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    if (entriesSeen)
        *entriesSeen = entries.size();
    QFileInfoList files;
    // The listing includes "." and "..", so an empty folder counts 2 and a single file makes it 3.
    // entriesSeen reports this raw count, while the returned list leaves out folders, links and
    // empty files.
    if (entries.size() <= 2)
        return files;
    // Oldest first; equal times keep the listing's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo &e : qAsConst(entries)) {
        if (e.isFile() && !e.isSymLink() && e.size() > 0)
            files << e;
    }
    return files;
}

// Answers for both transports, whatever the name suggests.
bool RemoteForm::isFTP()
{
    return remoteBusy;
}

void RemoteForm::setErogazione(bool on)
{
    // Only the change from on to off ends a sale; a repeated off does nothing. The flag is updated
    // before boardJobs->saleEnded() is called, since the request queued there looks at erogazione
    // again and is not made while it is set.
    const bool saleEnded = erogazione && !on;
    erogazione = on;
    if (saleEnded)
        boardJobs->saleEnded();
}

void RemoteForm::setOnAlarm(bool on)
{
    alarmUpload = on;
}

void RemoteForm::ShowMe()
{
    view->show();
    show();
    raise();
    if (!transport.sftp)
        view->raise();
}

void RemoteForm::startConn()
{
    // Makes the start delay run once; the timer would otherwise repeat and reload the settings at
    // each tick.
    timerStartConn->stop();
    parserCFG();
    checkAlarm();
}

// A call that finds an order or USB work in progress is dropped, not queued, and leaves
// sessionPhase alone so that the running work keeps its phase.
void RemoteForm::periodicSession()
{
    if (remoteBusy || usbOpen)
        return;
    sessionPhase = 0;
    phaseSession();
}

// Uses the sessionPhase its caller has set: periodicSession() sets 0, and the board jobs set 7 to
// have the session log uploaded. testMode is cleared so that an earlier connection test does not
// turn this session into one.
void RemoteForm::phaseSession()
{
    testMode = false;
    openSession();
}

void RemoteForm::connectionTest()
{
    // Setting testMode during a running session would change that session halfway, so the test is
    // not started then.
    if (sessionRunning())
        return;
    testMode = true;
    setLamp("yellow");
    retryCount = 0;
    openSession();
}

void RemoteForm::countInterruptedOrder()
{
    // Before the login the server, not the order, is at fault.
    if (loggedIn)
        orderTryFailed();
}

void RemoteForm::setLamp(const char *colour)
{
    ui->label->setStyleSheet(QStringLiteral("QLabel{background:%1}").arg(QLatin1String(colour)));
}

void RemoteForm::writeSignal(int code)
{
    SignalFile::write(code);
}

// ---- Remote.cfg and the settings panel ----

bool RemoteForm::readSettingsIntoPanel()
{
    // A refused machine name must not stay in settings, because it becomes part of local paths
    // such as those of the session log and the order file. The earlier name is kept here to be put
    // back.
    const QString previousMachine = settings.machineName;
    const RemoteSettings::Seen seen = settings.read(configPath(), transport.defaultPort);
    // Only fields seen in the file touch the panel; the others keep the text they had. The
    // password appears as one star per character, so six characters show as six stars.
    if (seen.server)
        ui->label_11->setText(settings.serverLine);
    if (seen.user)
        ui->label_12->setText(settings.userName);
    if (seen.password)
        ui->label_13->setText(QString(settings.password.size(), QLatin1Char('*')));
    if (seen.path)
        ui->label_14->setText(settings.remotePath);
    if (seen.machine)
        ui->textEdit_3->setPlainText(settings.machineName);
    if (seen.protocol)
        ui->label_21->setText(settings.protocol);
    if (seen.port)
        ui->label_23->setText(QString::number(settings.portNumber));
    if (seen.machineRefused) {
        settings.machineName = previousMachine;
        writeLogFtp(QStringLiteral("Machine name refused: only letters, digits, blank, - and _"));
    }
    return seen.read;
}

void RemoteForm::openSessionLog()
{
    // The path is chosen once, from the machine name at the first call. Later calls through
    // parserCFG() keep it even when the name has changed.
    if (sessionLogFile.isEmpty()) {
        sessionLogFile = basePath + QStringLiteral("/LOG/") + settings.machineName + QStringLiteral(".csv");
        // The stored lines are loaded before the early ones are added, so that the list in memory
        // holds the old lines ahead of the new.
        if (transport.logInMemory)
            readLog();
        // Lines written before the log had a place (a TEST CONN in the first minute).
        for (const QString &line : qAsConst(earlyLogLines)) {
            if (transport.logInMemory)
                RollingLog::appendInMemory(sessionLogFile, sessionLogLines, line);
            else
                RollingLog::appendReadingFile(sessionLogFile, line);
        }
        earlyLogLines.clear();
    }
    if (sessionLogSendFile.isEmpty())
        sessionLogSendFile = sessionLogFile;
}

void RemoteForm::parserCFG()
{
    const bool read = readSettingsIntoPanel();
    // Called after the settings are read, since the log is named after the machine, and also when
    // reading failed, so that the lines held back in earlyLogLines still reach a file.
    openSessionLog();
    if (read) {
        testMode = false;
        ui->pushButton_4->setEnabled(false);
        sessionPhase = 0;
        connectRequest();
        // An interval under 60000 ms starts no periodic sessions. A timer that is already running
        // is left alone: pressing EDIT, which comes through here too, neither restarts its
        // countdown nor changes its interval.
        if (!timerConnect->isActive() && settings.updateInterval >= 60000)
            timerConnect->start(settings.updateInterval);
    }
    if (read || transport.sftp)
        timerUpdate2FTP->start(timings.update2FtpMs);
}

void RemoteForm::saveCFG()
{
    // A successful save ends in a reboot, which must not cut off a sale, a board job or USB work.
    if (erogazione || remoteBusy || usbOpen) {
        ui->label_2->setText(QStringLiteral("MAINTENANCE WORK ... WAIT"));
        return;
    }
    // The filter looks only at the last character typed; a pasted name is cleaned here, since
    // the name becomes part of local file names.
    QString machine = ui->textEdit_3->toPlainText();
    QString clean;
    for (QChar c : machine) {
        if (RemoteSettings::isAllowedCharacter(c))
            clean += c;
    }
    // The name is cut to 64 characters. When the save fails, the function returns before the
    // stored order time is removed and before the reboot.
    if (!settings.save(configPath(), clean.left(64), transport.protocolWord))
        return;
    // With data.txt gone, noteOrderFile() compares against the local order file of the current
    // machine name, and takes the server's orders as new when there is no such file.
    QFile::remove(basePath + QStringLiteral("/data.txt"));
    ui->label_2->setText(QStringLiteral("RESTART ... WAIT"));
    CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("reboot")});
}

void RemoteForm::on_pushButton_12_clicked()
{
    if (remoteBusy || usbOpen)
        return;
    CommandRunner *runner = CommandRunner::instance();
    // The first press reloads the panel from Remote.cfg, which also asks for a connection, and
    // opens the on-screen keyboard. The second press saves.
    if (!editMode) {
        parserCFG();
        runner->startDetached(QStringLiteral("onboard"), {});
        ui->pushButton_12->setText(QStringLiteral("SAVE"));
        editMode = true;
    } else {
        // Cleared before saveCFG(), which may return without saving. The next press is then EDIT
        // again, and it replaces the typed values with those of the file.
        editMode = false;
        ui->pushButton_12->setText(QStringLiteral("EDIT"));
        runner->startDetached(QStringLiteral("killall"), {QStringLiteral("onboard")});
        saveCFG();
    }
}

void RemoteForm::filterField(QTextEdit *field, QString &lastAccepted)
{
    const RemoteInputFilter::Result r = RemoteInputFilter::apply(field->toPlainText(), lastAccepted);
    if (r.unchanged)
        return;
    // Stored before setPlainText(), because that call emits textChanged at once and the nested
    // call compares the field with this value.
    lastAccepted = r.text;
    if (!r.rewrite)
        return;
    field->setPlainText(r.text); // re-enters with the same text and stops there
    // setPlainText() leaves the cursor at the start; without this the next typed character would
    // go in front of the text.
    field->moveCursor(QTextCursor::End);
    lastAccepted = field->toPlainText();
}

void RemoteForm::on_textEdit_3_textChanged()
{
    filterField(ui->textEdit_3, machineEditText);
}

void RemoteForm::on_textEdit_textChanged()
{
    filterField(ui->textEdit, tuidEditText);
}

void RemoteForm::on_textEdit_2_textChanged()
{
    filterField(ui->textEdit_2, keyEditText);
}

void RemoteForm::on_pushButton_6_clicked()
{
    CommandRunner *runner = CommandRunner::instance();
    const QString env = QStringLiteral("env");
    const QStringList gnome{QStringLiteral("XDG_CURRENT_DESKTOP=GNOME"), QStringLiteral("gnome-control-center")};
    const QString onboard = QStringLiteral("onboard");
    // panelOpen is shared with on_pushButton_7_clicked(), as both open the same control-center
    // program on different pages. While it is open, a press on either button closes it.
    if (!panelOpen) {
        if (ubuntu1804 == 1) {
            runner->startDetached(env, gnome + QStringList{QStringLiteral("wifi")});
            runner->startDetached(onboard, {});
        } else if (transport.sftp) {
            runner->run(onboard, {}, timings.commandWaitMs);
            runner->startDetached(QStringLiteral("unity-control-center"), {QStringLiteral("network")});
        } else {
            runner->startDetached(QStringLiteral("unity-control-center"), {QStringLiteral("network")});
            runner->run(onboard, {}, timings.commandWaitMs);
        }
        panelOpen = true;
        return;
    }
    // An edit in progress uses the same on-screen keyboard that is killed below, so the edit is
    // ended here without a save.
    editMode = false;
    ui->pushButton_12->setText(QStringLiteral("EDIT"));
    if (ubuntu1804 == 1 && !transport.sftp)
        runner->run(QStringLiteral("sudo"), {QStringLiteral("killall"), onboard}, timings.commandWaitMs);
    else
        runner->run(QStringLiteral("killall"), {onboard}, timings.commandWaitMs);
    runner->startDetached(QStringLiteral("sudo"),
                          {QStringLiteral("killall"), ubuntu1804 == 1 ? QStringLiteral("gnome-control-center")
                                                                      : QStringLiteral("unity-control-center")});
    panelOpen = false;
}

void RemoteForm::on_pushButton_7_clicked()
{
    CommandRunner *runner = CommandRunner::instance();
    if (!panelOpen) {
        if (ubuntu1804 == 1)
            runner->startDetached(QStringLiteral("env"), {QStringLiteral("XDG_CURRENT_DESKTOP=GNOME"),
                                                          QStringLiteral("gnome-control-center"),
                                                          QStringLiteral("datetime")});
        else
            runner->startDetached(QStringLiteral("unity-control-center"), {QStringLiteral("datetime")});
        panelOpen = true;
        return;
    }
    runner->startDetached(QStringLiteral("sudo"),
                          {QStringLiteral("killall"), ubuntu1804 == 1 ? QStringLiteral("gnome-control-center")
                                                                      : QStringLiteral("unity-control-center")});
    ui->label_3->setText(clockText());
    panelOpen = false;
}

void RemoteForm::on_pushButton_8_clicked()
{
    panelOpen = false;
    CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("service"),
                                                                      QStringLiteral("network-manager"),
                                                                      QStringLiteral("restart")});
}

void RemoteForm::on_pushButton_11_clicked()
{
    CommandRunner::instance()->startDetached(QStringLiteral("onboard"), {});
}

void RemoteForm::on_pushButton_13_clicked()
{
    ui->label_3->setText(clockText());
}

void RemoteForm::on_exit_clicked()
{
    CommandRunner *runner = CommandRunner::instance();
    if (!transport.sftp) {
        if (ubuntu1804 == 1)
            runner->startDetached(QStringLiteral("sudo"), {QStringLiteral("killall"), QStringLiteral("onboard")});
        else
            runner->startDetached(QStringLiteral("killall"), {QStringLiteral("onboard")});
    }
    // Leaving the form drops an edit without saving it; the next press of the button is EDIT
    // again.
    editMode = false;
    ui->pushButton_12->setText(QStringLiteral("EDIT"));
    if (transport.sftp)
        runner->startDetached(QStringLiteral("killall"), {QStringLiteral("onboard")});
    writeSignal(52);
    view->hide();
    hide();
}

// ---- session logs ----

QString RemoteForm::scrubbed(const QString &text) const
{
    // The session log is uploaded to the server: the account password never goes into it,
    // whatever a library's error text may echo.
    if (settings.password.size() < 4 || !text.contains(settings.password))
        return text;
    QString out = text;
    out.replace(settings.password, QStringLiteral("***"));
    return out;
}

// Until openSessionLog() has set a path, lines wait in earlyLogLines, where the oldest is dropped
// once RollingLog::kMaxLines are held. The time is put on a line here, when it is written, so a
// line that waited still shows when the event happened.
void RemoteForm::writeLogFtp(const QString &text)
{
    const QString line = RollingLog::sessionLine(Clock::now(), scrubbed(text));
    pendingLogText.clear();
    if (sessionLogFile.isEmpty()) {
        if (earlyLogLines.size() >= RollingLog::kMaxLines)
            earlyLogLines.removeFirst();
        earlyLogLines.append(line);
        return;
    }
    if (transport.logInMemory) {
        RollingLog::appendInMemory(sessionLogFile, sessionLogLines, line);
    } else {
        sessionLogLines.clear();
        RollingLog::appendReadingFile(sessionLogFile, line);
    }
}

void RemoteForm::writeLogDebug(const QString &text)
{
    QDir().mkpath(basePath + QStringLiteral("/LOG"));
    RollingLog::appendReadingFile(basePath + QStringLiteral("/LOG/JQV7103Debug.txt"),
                                  RollingLog::debugLine(Clock::now(), scrubbed(text)));
}

// A failed read empties the list, so that it does not keep lines from an earlier state of the
// file.
void RemoteForm::readLog()
{
    QStringList lines;
    if (RollingLog::readLines(sessionLogFile, lines) == RollingLog::ReadResult::Read)
        sessionLogLines = lines;
    else
        sessionLogLines.clear();
}

void RemoteForm::showLogIn(QScrollArea *area, const QStringList &lines)
{
    area->setVisible(true);
    auto *text = new QLabel(RollingLog::newestFirst(lines));
    text->setWordWrap(true);
    // Log lines can carry names that came from the server. As plain text, markup in them is
    // displayed as it stands and not rendered.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->adjustSize();
    // The scroll area takes ownership of the label and deletes the one set before, so repeated
    // presses do not pile up labels.
    area->setWidget(text);
}

void RemoteForm::on_pushButton_5_clicked()
{
    readSettingsIntoPanel();
    QStringList lines;
    // Built from the machine name just read, not from sessionLogFile, which keeps the name it was
    // first given.
    RollingLog::readLines(basePath + QStringLiteral("/LOG/") + settings.machineName + QStringLiteral(".csv"), lines);
    showLogIn(ui->scrollArea, lines);
}

// ---- payment-service panel ----

void RemoteForm::checkAlipay()
{
    // Everything is hidden first, so that a call after the switch was turned off also clears the
    // panel.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->label_17, ui->label_18, ui->label_19, ui->textEdit,
                                                        ui->textEdit_2, ui->scrollArea_2, ui->pushButton_9,
                                                        ui->pushButton_10, ui->pushButton_11})
        w->hide();
    if (!PaymentSettings::qrPaymentOn())
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->label_17, ui->label_19, ui->textEdit_2,
                                                        ui->scrollArea_2, ui->pushButton_9, ui->pushButton_10,
                                                        ui->pushButton_11})
        w->show();
    const PaymentSettings::Fields fields = PaymentSettings::read();
    // textEdit stays hidden even when the panel is shown, but on_pushButton_10_clicked() writes
    // its text back as the first line of the settings. It has to be filled here, or a save would
    // blank that line.
    ui->textEdit->setPlainText(fields.tuid);
    ui->textEdit_2->setPlainText(fields.machineKey);
}

void RemoteForm::on_pushButton_10_clicked()
{
    PaymentSettings::save({ui->textEdit->toPlainText(), ui->textEdit_2->toPlainText()});
    writeLogAlipay(QStringLiteral("Save "));
    CommandRunner::instance()->run(QStringLiteral("sudo"), {QStringLiteral("killall"), QStringLiteral("JQVMORVANE")},
                                   timings.commandWaitMs);
    // Reloads the fields from the file, so the panel shows what was stored and not just what was
    // typed.
    checkAlipay();
}

void RemoteForm::writeLogAlipay(const QString &text)
{
    PaymentSettings::writeLog(text);
}

void RemoteForm::on_pushButton_9_clicked()
{
    QStringList lines;
    RollingLog::readLines(PaymentSettings::logPath(), lines);
    showLogIn(ui->scrollArea_2, lines);
}

// ---- board jobs (the port search and the lamp timer belong to them) ----

void RemoteForm::exportPRM(const QString &name)
{
    // A started job usually still waits for the serial port when this returns. The board is spoken
    // to after openSeriale(), and remoteBusy stays set until the job ends.
    boardJobs->exportPRM(name);
}

void RemoteForm::exportAUD(const QString &name)
{
    boardJobs->exportAUD(name);
}

void RemoteForm::resetAUD()
{
    boardJobs->resetAUD();
}

void RemoteForm::importPRM(const QString &path)
{
    boardJobs->importPRM(path);
}

void RemoteForm::importUMS(const QString &path)
{
    boardJobs->importUMS(path);
}

void RemoteForm::importMHX(const QString &path)
{
    // The installer has checked the file's signature.
    boardJobs->importMHX(path);
}

void RemoteForm::closeSerial()
{
    // Also drops a job that is still waiting for the port: an openSeriale() arriving later finds
    // nothing pending and hands the port back.
    boardJobs->closeSerial();
}

void RemoteForm::openSeriale()
{
    boardJobs->openSeriale();
}

void RemoteForm::responceSerial(QString text)
{
    if (debugTrace)
        qCDebug(vmRemote) << "serial" << text;
    boardJobs->engine()->responceSerial(text);
}

void RemoteForm::newConn()
{
    boardJobs->engine()->newConn();
}

void RemoteForm::endTimer()
{
    timerEndTimer->stop();
}

// ---- the order file and the executed-orders file ----

namespace {
// One limit for the order file and the executed-orders file made from it: an order file is
// taken only when the executed file it gives (every DOWNLOAD and UPLOAD line doubled, tags
// added) stays within the limit with room for the rewrites of settling, so the executor never
// finds a file it refuses to read.
constexpr qint64 kMaxOrderFile = 1024 * 1024;
// What settling may add to a line: the quote before a rewritten date, and a date written
// shorter than its 16 characters.
constexpr qint64 kSettleGrowthPerLine = 8;

// TooLarge is kept apart from the other failures because it is the one that gets a line in the
// session log.
enum class ReadResult { Read, Missing, TooLarge, Unreadable };

ReadResult readOrderLines(const QString &path, QStringList &lines)
{
    lines.clear();
    const QFileInfo info(path);
    if (!info.isFile())
        return ReadResult::Missing;
    // A file of exactly the limit is still read. The size is checked before opening, so an
    // oversized file is never loaded.
    if (info.size() > kMaxOrderFile)
        return ReadResult::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return ReadResult::Unreadable;
    // Names cross the servers as UTF-8 on both transports, whatever the panel's locale.
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        lines << in.readLine();
    return ReadResult::Read;
}

// Puts a line end after every line, the last one included. parserIni() measures this same text
// before writing, so the checked size is that of the file on disk.
QByteArray orderText(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines)
        text += l + QLatin1Char('\n');
    return text.toUtf8();
}

bool writeOrderLines(const QString &path, const QStringList &lines)
{
    return AtomicFile::write(path, orderText(lines));
}

QString tooLargeLine(const QString &path, qint64 size)
{
    return QStringLiteral("FILE %1 REFUSED: %2 BYTES, OVER THE LIMIT OF %3")
        .arg(QFileInfo(path).fileName())
        .arg(size)
        .arg(kMaxOrderFile);
}
}

// An empty list can mean an empty, missing, unreadable or refused file; only the refused one is
// logged.
QStringList RemoteForm::readOrderFile(const QString &path)
{
    QStringList lines;
    if (readOrderLines(path, lines) == ReadResult::TooLarge)
        writeLogFtp(tooLargeLine(path, QFileInfo(path).size()));
    return lines;
}

QString RemoteForm::eseguitoPath() const
{
    return remoteDir + QStringLiteral("/ESEGUITO/iniEseguito.ini");
}

QString RemoteForm::localOrderFile() const
{
    return remoteDir + QLatin1Char('/') + settings.machineName + QStringLiteral(".ini");
}

void RemoteForm::parserIni()
{
    QStringList orders;
    if (!QFileInfo(localOrderFile()).isFile())
        return;
    QDir().mkpath(remoteDir + QStringLiteral("/ESEGUITO"));
    // A refused order file leaves the executed-orders file as it was; the log says why.
    const ReadResult read = readOrderLines(localOrderFile(), orders);
    if (read == ReadResult::TooLarge)
        writeLogFtp(tooLargeLine(localOrderFile(), QFileInfo(localOrderFile()).size()));
    if (read != ReadResult::Read)
        return;
    QStringList logLines;
    const QStringList executed = OrderBook::parse(orders, &logLines);
    for (const QString &line : qAsConst(logLines))
        writeLogFtp(line);
    // Counts the bytes as they would be written plus 8 for each line: 100 lines of 5000 bytes in
    // all count as 5800. Checking before the write means a refusal leaves the previous
    // executed-orders file in place.
    const qint64 executedSize = orderText(executed).size() + kSettleGrowthPerLine * executed.size();
    if (executedSize > kMaxOrderFile) {
        writeLogFtp(QStringLiteral("FILE %1 REFUSED: ITS ORDERS NEED %2 BYTES, OVER THE LIMIT OF %3")
                        .arg(QFileInfo(localOrderFile()).fileName())
                        .arg(executedSize)
                        .arg(kMaxOrderFile));
        return;
    }
    // After a failed write the sort is skipped, as it would read back and rewrite the file of the
    // earlier orders.
    if (!writeOrderLines(eseguitoPath(), executed))
        return;
    orderEseguito();
}

void RemoteForm::orderEseguito()
{
    QStringList lines;
    const ReadResult read = readOrderLines(eseguitoPath(), lines);
    if (read == ReadResult::TooLarge)
        writeLogFtp(tooLargeLine(eseguitoPath(), QFileInfo(eseguitoPath()).size()));
    if (read != ReadResult::Read)
        return;
    OrderBook::sortLines(lines);
    writeOrderLines(eseguitoPath(), lines);
}

void RemoteForm::refreshEseguito()
{
    // Cleared before the checks, so that an order which can no longer be settled does not still
    // count as in hand at the next serial time-out.
    orderInHand = false;
    if (!QFileInfo::exists(eseguitoPath()) || orderLines.isEmpty() || orderIndex < 0 || orderIndex >= orderLines.size())
        return;
    // Takes the failure count of this order, so orderAttempts is set to zero only afterwards; the
    // next order then starts with no failures against it.
    const OrderBook::Settled r = OrderBook::settle(orderLines, orderIndex, orderAttempts, withAudit, Clock::now());
    if (!r.logLine.isEmpty())
        writeLogFtp(r.logLine);
    orderLines = r.lines;
    orderAttempts = 0;
    writeOrderLines(eseguitoPath(), orderLines);
    // Sorts the file alone. orderLines keeps the sequence settle() returned, so an index into it
    // need not fit the lines of the file.
    orderEseguito();
}

void RemoteForm::checkAlarm()
{
    QStringList lines;
    if (readOrderLines(eseguitoPath(), lines) != ReadResult::Read)
        return;
    // The alarm files go into the target's folder on the server: only a path inside the
    // remote folder is taken (its [UPLOAD] order is refused when it runs).
    const QString target = RemoteNames::insidePath(OrderBook::alarmTarget(lines));
    // An empty result, from a missing target or a path that leaves the remote folder, keeps the
    // target found earlier.
    if (!target.isEmpty())
        alarmTarget = target;
}

// ---- what both transports do around a session ----

const QLatin1String RemoteForm::kOrderFile("common.ini");

namespace {
QString dataTxtFormat()
{
    return QStringLiteral("dd/MM/yyyy hh:mm:ss");
}

// The server file is new when its time is after the stored one; equal counts as new only
// against a local file's time.
bool isNewer(const QDateTime &server, const QDateTime &known, bool equalIsNew)
{
    // The dates decide unless they are equal, then the time of day does. Both are compared as they
    // read, with no conversion between time zones. A server time of 10:00:05 against the same
    // known time gives false for the time in data.txt and true for a local file's time.
    if (server.date() != known.date())
        return server.date() > known.date();
    return equalIsNew ? server.time() >= known.time() : server.time() > known.time();
}
}

// The wait grows with each retry up to the fourth and then stays at 86400000 ms, one day. A count
// of 0 or less is treated like the first retry.
RemoteForm::Backoff RemoteForm::backoffFor(int retry)
{
    if (retry <= 1)
        return {60000, "ripeto operazione fra 1 minuto"};
    if (retry == 2)
        return {600000, "ripeto operazione fra 10 minuti"};
    if (retry == 3)
        return {3600000, "ripeto operazione fra 60 minuti"};
    return {86400000, "ripeto operazione fra 24 ore"};
}

void RemoteForm::noteOrderFile(const QDateTime &serverTime)
{
    // The order file joins the transfer list whether or not it is new; newness only sets newOrders
    // and the time to be stored.
    transferList.append(kOrderFile);
    bool isNew = true;
    QFile stored(basePath + QStringLiteral("/data.txt"));
    // data.txt decides alone when it can be opened, and a time in it that cannot be parsed counts
    // as new. Without it the local order file's time is used, and with neither the server's file
    // is new.
    if (stored.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QDateTime known = QDateTime::fromString(QString::fromLatin1(stored.readLine(64)).trimmed(),
                                                      dataTxtFormat());
        isNew = !known.isValid() || isNewer(serverTime, known, false);
    } else if (QFileInfo(localOrderFile()).isFile()) {
        isNew = isNewer(serverTime, QFileInfo(localOrderFile()).lastModified(), true);
    }
    if (isNew) {
        newOrders = true;
        // Only remembered here. data.txt keeps the old time until keepOrderFileTime() runs, so a
        // session that breaks off before then does not record these orders as taken.
        pendingOrderTime = serverTime;
    }
}

void RemoteForm::clearForNewOrders()
{
    // Lists only files lying directly in remoteDir, so folders such as Alarm, Download and
    // ESEGUITO keep their contents. Files ending in ".ini" are spared, among them the local order
    // file; the test is case-sensitive.
    const QFileInfoList files = QDir(remoteDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : files) {
        if (!f.fileName().endsWith(QLatin1String(".ini")))
            QFile::remove(f.absoluteFilePath());
    }
}

void RemoteForm::keepOrderFileTime()
{
    // When no new order file has been noted the time may be invalid, and the stored one then stays
    // as it is.
    if (pendingOrderTime.isValid())
        AtomicFile::write(basePath + QStringLiteral("/data.txt"), pendingOrderTime.toString(dataTxtFormat()).toLatin1());
}

bool RemoteForm::takesDownload(const QString &name, bool isFile) const
{
    if (downloadExt == QLatin1String(".*"))
        return isFile; // folders, links and "."/".." are no files to fetch
    // A detached signature comes along with the file it signs.
    if (name.endsWith(downloadExt + QStringLiteral(".sig")))
        return isFile;
    // With ".prm" a name like P1.prm is taken. With ".cfg" the name must also begin with the
    // machine name: for machine M1, M1_a.cfg is taken and M2.cfg is not.
    return name.endsWith(downloadExt)
           && (downloadExt != QLatin1String(".cfg") || name.startsWith(settings.machineName));
}

void RemoteForm::takeListed(const QString &folder, const QString &name, const QByteArray &serverName, bool isFile)
{
    if (!takesDownload(name, isFile))
        return;
    const QString item = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    // Only a name read as Latin-1 can read like another file's UTF-8 name; both would be one
    // local file, which goes to the file listed first.
    const bool utf8 = ServerName::isUtf8(serverName);
    // The single byte E9 is not valid UTF-8 and reads as "é" in Latin-1, the same text as the
    // UTF-8 bytes C3 A9. Whichever comes second is refused: a UTF-8 name is looked up among the
    // Latin-1 ones in listedBytes, a Latin-1 name among all items listed so far.
    const bool taken = utf8 ? listedBytes.contains(item) : transferList.contains(item);
    if (!RemoteNames::isPlainName(name) || taken) {
        writeLogFtp(QStringLiteral("NAME REFUSED ") + RemoteNames::shown(name.left(200)));
        return;
    }
    // The server knows such a file only by these bytes, so requestPath() needs them later; a UTF-8
    // name can be rebuilt from its text.
    if (!utf8)
        listedBytes.insert(item, serverName);
    transferList.append(item);
}

QByteArray RemoteForm::requestPath(const QString &item) const
{
    const QString path = RemoteNames::insidePath(item);
    // An empty result means the item gives no path inside the remote folder and there is nothing
    // to request.
    if (path.isEmpty())
        return QByteArray();
    const auto listed = listedBytes.constFind(item);
    if (listed == listedBytes.cend())
        return path.toUtf8();
    // Only the last part is replaced by the server's bytes. In "PARAM/P1.prm" the slash is at 5,
    // so left(6) keeps "PARAM/"; with no slash, -1 + 1 keeps nothing and the bytes stand alone.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8() + listed.value();
}

bool RemoteForm::sendsAlarms() const
{
    return alarmUpload && !RemoteNames::insidePath(alarmTarget).isEmpty();
}

QString RemoteForm::alarmPrefix() const
{
    const QString path = RemoteNames::insidePath(alarmTarget);
    // Keeps the slash, so a file name can be appended directly: "A/B.txt" gives "A/". A target
    // without a folder gives an empty prefix.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

void RemoteForm::refuseSessionName(const QString &name)
{
    writeLogFtp(QStringLiteral("NAME REFUSED ") + RemoteNames::shown(name.left(200)));
    giveUpOrder(QString()); // the name never becomes a plain one
    // No job follows that would clear the flag. Left set, it would keep periodicSession() and
    // saveCFG() turning back.
    remoteBusy = false;
}

QString RemoteForm::uploadSource(const QString &name) const
{
    // A name with a folder part gives no path, so a caller must take an empty result as nothing to
    // upload. Otherwise M1.csv comes from the LOG folder and M1.prm from remoteDir.
    if (!RemoteNames::isPlainName(name))
        return QString();
    return (name.endsWith(QLatin1String(".csv")) ? basePath + QStringLiteral("/LOG/") : remoteDir + QLatin1Char('/'))
           + name;
}

// Leaves data.txt in place, so the stored time still decides whether the server's orders are new,
// even though the local order file is gone.
void RemoteForm::resetDownLoad()
{
    QDir download(remoteDir + QStringLiteral("/Download"));
    if (download.exists())
        download.removeRecursively();
    if (QFileInfo::exists(localOrderFile()))
        QFile::remove(localOrderFile());
}

void RemoteForm::on_pushButton_14_clicked()
{
    // RESET TIME: the next session takes the server's order file as new.
    CommandRunner *runner = CommandRunner::instance();
    // Both files have to go. With data.txt alone removed, noteOrderFile() would fall back on the
    // local order file's time and could still find the server's file old.
    runner->run(QStringLiteral("rm"), {basePath + QStringLiteral("/data.txt")}, timings.commandWaitMs);
    runner->run(QStringLiteral("rm"), {localOrderFile()}, timings.commandWaitMs);
}
