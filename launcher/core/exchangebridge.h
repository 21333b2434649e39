#pragma once

#include "evadtswriter.h"
#include "prmwritedialogue.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QFileSystemWatcher;
class QTimer;

// The exchange folder of machine type 3: a telemetry gateway drops theme archives (".qmz")
// and board parameter files (".prm") into "/var/exchange"; the bridge installs each theme
// while the front end is stopped, writes each parameter file to the control board over the
// launcher's link while the front end has released the port, answers every job with an
// EVA-DTS event file and logs it in the folder's "Log.csv". A file applied successfully is
// renamed to ".old"; a failed one keeps its name and is taken up again by the next scan.
// Jobs run only between dispensings.
class ExchangeBridge : public QObject
{
    Q_OBJECT
public:
    // What the bridge needs of the launcher's window.
    struct Host
    {
        std::function<void(int)> writeSignal;             // signal-file mailbox
        std::function<void(bool)> setHold;                // upJqvKey: keep the front end down (theme install only)
        std::function<void(const QString &, int)> sendCmd; // request to the board, send mode
        std::function<void()> closeSerial;                // unwire, close, hand back with 41
        std::function<QByteArray()> themePassword;        // the archive password of "JQV7105"
        std::function<void(const QString &)> writeLog;    // launcher log
        // The window's 2000 ms timer whose timeout the window connects to runFile; without
        // one the bridge makes its own.
        QTimer *timerRunFile = nullptr;
    };

    // dispensing and exchangeBusy are the window's flags, shared with its mailbox: a
    // dispensing is in progress (true from the start until the front end first reports the
    // end of one, signal code 23; set by 22), and a parameter job holds the serial link
    // (cleared by every line of "Log.csv").
    ExchangeBridge(Host host, bool &dispensing, bool &exchangeBusy, QObject *parent = nullptr);
    ~ExchangeBridge() override;

    // The launcher's start on machine type 3: device id, event counter, folder watcher.
    void start();

    static QString exchangeFolder();
    static QString logFile();
    // The record of a theme job whose live swap may be done ("/home/pc/ZELVO/.ExchangeTheme.job").
    static QString themeJobMarker();
    // At start: a theme job whose live swap was done when the launcher stopped is finished
    // (identity file, log lines, ".old" name, event); one whose swap never happened is
    // dropped, its archive runs again at the next scan. One line per repair.
    static QStringList recoverThemeJob(const std::function<void(const QString &)> &writeLog = {});
    static QString keyFile();
    // Creates the device-id file "key.key" when it is missing.
    static void detectKey();

    // ---- the watcher's slots and the job ------------------------------------------------
    void exchangeDir(const QString &folder);
    void exchangeFile(const QString &path);
    void runFile();
    void saveLogExchange(const QString &text);

    // The parameter-write dialogue on a report of the launcher's link (after the link's own
    // first steps); linkStep is the link's step (1 probe sent, 3 data phase).
    void exchangeReply(const QString &report, int &linkStep);
    // The link could not open any port for the parameter job.
    void linkUnavailable();

    bool parameterJobActive() const { return m_dialogue.isActive(); }

    EvaDtsWriter &eva() { return m_eva; }
    QString currentExchangeFile() const { return m_currentFile; }
    QTimer *runFileTimer() const { return m_timerRunFile; }
    QFileSystemWatcher *watcher() const { return m_watcher; }
    // 2000 ms: how long a file's size must stay unchanged before its job runs.
    void setSettleInterval(int ms);

private:
    void themeJob(const QString &name);
    void parameterJob(const QString &name);
    QString unpackTheme(const QString &archive);
    static bool recordThemeJob(const QString &name, const QString &newLive);
    static void dropThemeJob();
    static void endThemeJob(const QString &name, const std::function<void(const QString &)> &logLine,
                            EvaDtsWriter &eva);
    void finishParameterJob(bool ok);
    void renameToOld(const QString &name);
    static void renameToOld(const QString &name, const std::function<void(const QString &)> &logLine);
    void log(const QString &text) const;

    Host m_host;
    bool &dispensing;
    bool &exchangeBusy;
    EvaDtsWriter m_eva;
    PrmWriteDialogue m_dialogue;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_timerRunFile = nullptr;
    QString m_currentFile;
    qint64 m_exchangeSize = 0;
    QString m_prmName;
};
