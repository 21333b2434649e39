#pragma once

// The serial link to the machine's control board. One source, two builds:
//   SERIALZELVO_LAUNCHER - LaunchGuardian: T, TE, GPP frames and the synchronous transfer,
//                          echo removal, "LEDOK", one or two stop bits; retries are the owner's.
//   SERIALZELVO_FRONTEND - JQVMORVANE: GPP frames; resends by itself, resets the USB adapter
//                          and reopens the port after repeated failures.
#if defined(SERIALZELVO_LAUNCHER) == defined(SERIALZELVO_FRONTEND)
#error "build SerialZelvo with exactly one of SERIALZELVO_LAUNCHER or SERIALZELVO_FRONTEND"
#endif

#include "serialportdescription.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPointer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

class QSocketNotifier;

class SerialZelvo : public QThread
{
    Q_OBJECT
public:
    // Every owner passes no parent and a false run flag; the thread is never started.
    explicit SerialZelvo(QObject *parent = nullptr, bool runFlag = false);
    ~SerialZelvo() override;

    // Protocol type: 1 T frame, 2 TE frame (launcher), 3 GPP frame, 10 synchronous transfer
    // (launcher). Loads the command table; the launcher's build also turns echo removal and
    // one-stop-bit operation off.
    void setTpProt(int type);

#ifdef SERIALZELVO_LAUNCHER
    int getTpProt() const { return tpProt; }
    void setEcho(bool on);
    // One stop bit at the next openSeriale (the name is historical: parity stays none).
    void setOneParity();
    // Synchronous transfer (protocol type 10): write, then wait for at least minBytes.
    QByteArray writeMHX(const QByteArray &bytes, int timeoutMs, int minBytes);
    QByteArray readMHX(int timeoutMs);
#endif

    // Opens the port at baud index 0..6 (2400 .. 115200); callers pass 3 (19200 baud).
    bool openSeriale(const QSerialPortInfo &port, int baudIndex);
    // The same, for a port described by the port provider (a pseudo-terminal included).
    bool openSeriale(const SerialPortDescription &port, int baudIndex);
    bool openSerialeAt(const QString &systemLocation, int baudIndex);

    // Frames and writes one request given as hex text; mode 2 (T frames) expects a single
    // acknowledgement byte instead of a reply frame.
    void sendPkt(const QString &hex, int mode);

    // Frame arithmetic (masks from the command table).
    int getCheckT(const QString &hex) const;
    int setNbyteRx(const QString &hex) const;
    int getCheckTE(const QString &hex) const;
    QString getGppCheck(const QString &hex, int count) const;
    bool checkSumT(const QString &hex, qint64 count) const;
    bool checkSumExt(const QString &hex, qint64 count) const;
    bool checkSumGPP(const QString &hex, qint64 count) const;

    void startTimerR(const QByteArray &bytes, int retries, int timeoutMs);
    void saveLogFile(const QString &line);

    // The port-open flag: result of the last openSeriale, cleared by close().
    bool isPortOpen() const { return portIsOpen; }

    // Link intervals. Defaults are the product values; tests shorten them.
    int replyTimeout() const { return m_replyTimeout; }
    void setReplyTimeout(int ms) { m_replyTimeout = ms; }
#ifdef SERIALZELVO_FRONTEND
    void setResetDelay(int ms) { m_resetDelay = ms; }
    void setReopenDelay(int ms) { m_reopenDelay = ms; }
    int resetAttemptCount() const { return resetAttempts; }
    bool isResetPending() const { return resetPending; }
    bool isHandedOver() const { return handedOver; }
#endif

    // Command table, loaded by setTpProt (empty until then).
    QString serialName;
    QString mask8, mask16;
    QString cmd07, cmd08, cmd0A, cmd0B, cmd20;
#ifdef SERIALZELVO_LAUNCHER
    QString cmd10, cmd30, cmd40;
#endif
    QString sub00, sub01, sub02, sub03, sub04, sub05, sub06, sub07, sub08, sub09, sub0A, sub0B;
#ifdef SERIALZELVO_FRONTEND
    QString sub0C, sub0D;
#endif

signals:
    // Every reply frame (lower-case hex of the whole frame) and every link word:
    // "NEW", "ERR", "LEDOK" (launcher), "RESET COM" (front end).
    void sendData(QString text);

public slots:
    void receiveData();

public:
    // The reply assembly of the protocol in force, for bytes as they come off the line:
    // receiveData hands on what the port delivers; the bytes may hold part of a reply, a
    // reply, or more.
    void receiveBytes(const QByteArray &bytes);

public slots:
    void newSend();
    void close();
    void resetCOM();
#ifdef SERIALZELVO_FRONTEND
    // The port is handed to the launcher: no adapter reset or reopen may follow.
    void onFTP();
    void openPort();
    bool portOpen();
#endif

protected:
    void run() override;

private:
    bool writeFrame(const QByteArray &bytes);
    void failedWrite(const QString &frameText);
    void stopRetry();
    bool takeWaitingAnswer();
    void goodFrameReceived();
    void clearReceive();
    void dropBytesFromBefore();
#ifdef SERIALZELVO_FRONTEND
    void scheduleReset();
    void awaitBytes(qint64 count);
    void awaitLine(qint64 wanted, qint64 busyBytes);
    void awaitRest(qint64 rest);
    void watchLine(bool on);
    void forgetLine();
    QSocketNotifier *findLineNotifier();
    int lineTimeMs(qint64 count) const;
#endif
    void trace(const QString &text) const;
    // Hands an answer or a link word to the owner (sendData), traced under vm.link.
    void deliver(const QString &text);

    bool runFlag = false;
    QMutex runMutex;
    QWaitCondition runEnded;
    QSerialPort serialPort;
    bool portIsOpen = false;
    int tpProt = 0;
    int sendMode = 0;
    int ackExpected = 0;
    int replyLenT = 0;
    qint64 expectedLen = 0;
    QString rxHex;
    qint64 rxCount = 0;
    QByteArray lastBytes;
    quint64 answersTaken = 0;
    int retriesLeft = 0;
    int retryTimeout = 0;
    QTimer *retryTimer = nullptr;
    QTimer *resetTimer = nullptr;
    int m_replyTimeout;
#ifdef SERIALZELVO_FRONTEND
    bool resetPending = false;
    int resetAttempts = 0;
    bool handedOver = false;
    QTimer *reopenTimer = nullptr;
    QTimer *lineTimer = nullptr;
    // When the rest of the answer being read has had its time on the line (set by the part
    // that brought its length field; forever while no answer is under way).
    QDeadlineTimer restOnLine{QDeadlineTimer::Forever};
    QPointer<QSocketNotifier> lineNotifier;
    int m_resetDelay = 20000;
    int m_reopenDelay = 2000;
#endif
#ifdef SERIALZELVO_LAUNCHER
    bool echoOn = false;
    bool echoPending = false;
    qint64 bytesWritten = 0;
    QString echoHex;
    qint64 echoCount = 0;
    bool oneStop = false;
    QString logText;
#endif
};
