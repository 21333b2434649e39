#include "serialzelvo.h"

#include "atomicfile.h"
#include "clock.h"
#include "commandrunner.h"
#include "linklog.h"
#include "locations.h"
#include "serialframes.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTextStream>
#include <new>

#include <poll.h>
#include <termios.h>

namespace {
#ifdef SERIALZELVO_LAUNCHER
constexpr int kReplyTimeoutMs = 5000;
const char kSerialLog[] = "/home/pc/ZELVO/LOG/logSerialFTP.txt";
#else
constexpr int kReplyTimeoutMs = 1000;
const char kSerialLog[] = "/home/pc/ZELVO/LOG/logSerial.csv";
constexpr int kMaxAdapterResets = 6;
constexpr int kLsusbWaitMs = 30000;
const char kUsbResetTool[] = "/home/pc/usbreset";
#endif
constexpr int kRetries = 3;

QString timeStamp()
{
    return Clock::now().toString(QStringLiteral("hh:mm:ss.zzz"));
}
}

SerialZelvo::SerialZelvo(QObject *parent, bool runFlag_)
    : QThread(parent)
    , runFlag(runFlag_)
    , m_replyTimeout(kReplyTimeoutMs)
{
    // Each timer carries the name of its member, so a look from outside the link (a test, a
    // debugger) finds it by what it drives.
    retryTimer = new QTimer(this);
    retryTimer->setObjectName(QStringLiteral("retryTimer"));
    resetTimer = new QTimer(this);
    resetTimer->setObjectName(QStringLiteral("resetTimer"));
    connect(resetTimer, &QTimer::timeout, this, &SerialZelvo::resetCOM);
#ifdef SERIALZELVO_FRONTEND
    reopenTimer = new QTimer(this);
    reopenTimer->setObjectName(QStringLiteral("reopenTimer"));
    connect(reopenTimer, &QTimer::timeout, this, &SerialZelvo::openPort);
    lineTimer = new QTimer(this);
    lineTimer->setObjectName(QStringLiteral("lineTimer"));
    lineTimer->setSingleShot(true);
    lineTimer->setTimerType(Qt::PreciseTimer);
    connect(lineTimer, &QTimer::timeout, this, [this] { watchLine(true); });
#endif
}

SerialZelvo::~SerialZelvo()
{
    {
        QMutexLocker lock(&runMutex);
        runFlag = false;
        runEnded.wakeAll();
    }
    if (isRunning())
        wait();
}

void SerialZelvo::run()
{
    // Nothing runs on this thread: started, it sleeps until the owner lets it end.
    QMutexLocker lock(&runMutex);
    while (runFlag)
        runEnded.wait(&runMutex);
}

void SerialZelvo::trace(const QString &text) const
{
#ifdef SERIALZELVO_LAUNCHER
    qDebug().noquote() << text;
#else
    qCDebug(lcLink).noquote() << text;
#endif
}

void SerialZelvo::setTpProt(int type)
{
    tpProt = type;
    serialName = QStringLiteral("SERIALE");
    mask8 = QStringLiteral("FF");
    mask16 = QStringLiteral("FFFF");
    cmd07 = QStringLiteral("07");
    cmd08 = QStringLiteral("08");
    cmd0A = QStringLiteral("0A");
    cmd0B = QStringLiteral("0B");
    cmd20 = QStringLiteral("20");
#ifdef SERIALZELVO_LAUNCHER
    cmd10 = QStringLiteral("10");
    cmd30 = QStringLiteral("30");
    cmd40 = QStringLiteral("40");
#endif
    sub00 = QStringLiteral("00");
    sub01 = QStringLiteral("01");
    sub02 = QStringLiteral("02");
    sub03 = QStringLiteral("03");
    sub04 = QStringLiteral("04");
    sub05 = QStringLiteral("05");
    sub06 = QStringLiteral("06");
    sub07 = QStringLiteral("07");
    sub08 = QStringLiteral("08");
    sub09 = QStringLiteral("09");
    sub0A = QStringLiteral("0A");
    sub0B = QStringLiteral("0B");
#ifdef SERIALZELVO_FRONTEND
    sub0C = QStringLiteral("0C");
    sub0D = QStringLiteral("0D");
#endif
#ifdef SERIALZELVO_LAUNCHER
    oneStop = false;
    echoOn = false;
    echoPending = false;
#endif
}

#ifdef SERIALZELVO_LAUNCHER
void SerialZelvo::setEcho(bool on)
{
    echoOn = on;
}

void SerialZelvo::setOneParity()
{
    oneStop = true;
}
#endif

// ---- opening and closing -------------------------------------------------------------------

bool SerialZelvo::openSeriale(const QSerialPortInfo &port, int baudIndex)
{
    return openSerialeAt(port.systemLocation(), baudIndex);
}

bool SerialZelvo::openSeriale(const SerialPortDescription &port, int baudIndex)
{
    return openSerialeAt(port.systemLocation, baudIndex);
}

bool SerialZelvo::openSerialeAt(const QString &systemLocation, int baudIndex)
{
    portIsOpen = false;
#ifdef SERIALZELVO_FRONTEND
    // Opening a port is the owner taking the board (back): adapter resets may run again,
    // and a reopen left over from an earlier adapter reset is no longer due.
    handedOver = false;
    reopenTimer->stop();
    forgetLine();
#endif
    if (serialPort.isOpen()) {
        serialPort.close();
        disconnect(&serialPort, &QSerialPort::readyRead, this, &SerialZelvo::receiveData);
    }
    serialPort.setPortName(systemLocation);
    static const qint32 rates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
    if (baudIndex >= 0 && baudIndex <= 6)
        serialPort.setBaudRate(rates[baudIndex], QSerialPort::AllDirections);
    serialPort.setParity(QSerialPort::NoParity);
#ifdef SERIALZELVO_LAUNCHER
    serialPort.setStopBits(oneStop ? QSerialPort::OneStop : QSerialPort::TwoStop);
#else
    serialPort.setStopBits(QSerialPort::TwoStop);
#endif
    serialPort.setDataBits(QSerialPort::Data8);
    connect(&serialPort, &QSerialPort::readyRead, this, &SerialZelvo::receiveData,
            Qt::UniqueConnection);
    portIsOpen = serialPort.open(QIODevice::ReadWrite);
    if (portIsOpen)
        dropBytesFromBefore();
#ifdef SERIALZELVO_FRONTEND
    lineNotifier = portIsOpen ? findLineNotifier() : nullptr;
#endif
    return portIsOpen;
}

void SerialZelvo::dropBytesFromBefore()
{
    // What waits on the line when the port is opened was sent before this link owned it: the
    // rest of an answer to a request of the program that had the port before (the launcher,
    // or this program before it lent the port). Read with the first answer, it would spoil it.
    serialPort.clear(QSerialPort::Input);
    clearReceive();
}

void SerialZelvo::close()
{
    if (!portIsOpen)
        return;
    disconnect(retryTimer, &QTimer::timeout, this, &SerialZelvo::newSend);
    retryTimer->stop();
#ifdef SERIALZELVO_FRONTEND
    forgetLine();
#endif
    disconnect(&serialPort, &QSerialPort::readyRead, this, &SerialZelvo::receiveData);
    serialPort.close();
    portIsOpen = false;
}

// ---- frame arithmetic ----------------------------------------------------------------------

int SerialZelvo::getCheckT(const QString &hex) const
{
    return int(SerialFrames::sum(hex, -1, mask8.toUInt(nullptr, 16)));
}

int SerialZelvo::setNbyteRx(const QString &hex) const
{
    const int first = SerialFrames::byteAt(hex, 0);
    return (first < 0 ? 0 : (first & 0x0F)) + 2;
}

int SerialZelvo::getCheckTE(const QString &hex) const
{
    return int(SerialFrames::sum(hex, -1, mask16.toUInt(nullptr, 16)));
}

QString SerialZelvo::getGppCheck(const QString &hex, int count) const
{
    return SerialFrames::le16Hex(SerialFrames::sum(hex, count, mask16.toUInt(nullptr, 16)));
}

namespace {
#ifdef SERIALZELVO_LAUNCHER
// The board's LED answer: 0xAA and one of 0x65 / 0x45 somewhere in the bytes received.
bool holdsLedAnswer(const QString &hex)
{
    bool hasAA = false, hasLed = false;
    for (int i = 0; i < hex.size() / 2; ++i) {
        const int b = SerialFrames::byteAt(hex, i);
        hasAA = hasAA || b == 0xAA;
        hasLed = hasLed || b == 0x65 || b == 0x45;
    }
    return hasAA && hasLed;
}
#endif

// A reply is checked as the frame it states it is: exactly `count` bytes of hex text, so the
// sum covers the frame's own bytes and its checksum sits at the frame's own end. A text with
// bytes before or after the frame (a rest of an earlier answer, a late byte) is no frame.
bool isWholeFrame(const QString &hex, qint64 count, qint64 checkBytes)
{
    return count >= checkBytes && hex.size() % 2 == 0 && hex.size() / 2 == count;
}
}

bool SerialZelvo::checkSumT(const QString &hex, qint64 count) const
{
    if (!isWholeFrame(hex, count, 1))
        return false;
    const int last = SerialFrames::byteAt(hex, int(count - 1));
    return quint32(last) == SerialFrames::sum(hex, count - 1, mask8.toUInt(nullptr, 16));
}

bool SerialZelvo::checkSumExt(const QString &hex, qint64 count) const
{
    if (!isWholeFrame(hex, count, 2))
        return false;
    const quint32 got = quint32(SerialFrames::byteAt(hex, int(count - 2))) << 8
                        | quint32(SerialFrames::byteAt(hex, int(count - 1)));
    return got == SerialFrames::sum(hex, count - 2, mask16.toUInt(nullptr, 16));
}

bool SerialZelvo::checkSumGPP(const QString &hex, qint64 count) const
{
    if (!isWholeFrame(hex, count, 2))
        return false;
    const quint32 got = quint32(SerialFrames::byteAt(hex, int(count - 2)))
                        | quint32(SerialFrames::byteAt(hex, int(count - 1))) << 8;
    return got == SerialFrames::sum(hex, count - 2, mask16.toUInt(nullptr, 16));
}

// ---- sending -------------------------------------------------------------------------------

bool SerialZelvo::writeFrame(const QByteArray &bytes)
{
    if (bytes.isEmpty() || !serialPort.isOpen())
        return false;
    const qint64 n = serialPort.write(bytes);
#ifdef SERIALZELVO_LAUNCHER
    bytesWritten = n < 0 ? 0 : n;
#endif
    if (n <= 0)
        return false;
    serialPort.flush();
    qCDebug(lcLink).noquote() << serialName << "tx" << QString::fromLatin1(bytes.toHex().toUpper());
    return true;
}

void SerialZelvo::deliver(const QString &text)
{
    // Every answer, and every word the link gives its owner instead (ERR, NEW, LEDOK, ...).
    qCDebug(lcLink).noquote() << serialName << "rx" << text;
    emit sendData(text);
}

void SerialZelvo::sendPkt(const QString &hex, int mode)
{
    try {
        sendMode = mode;
        // A new request: whatever was assembled of an earlier answer is no part of its answer.
        clearReceive();
#ifdef SERIALZELVO_LAUNCHER
        echoPending = false;
        bytesWritten = 0;
#endif
        QString frame;
        switch (tpProt) {
        case 1: {
            const int check = getCheckT(hex);
            if (mode == 2)
                ackExpected = check * 2;
            else
                replyLenT = setNbyteRx(hex);
            frame = hex + SerialFrames::hex8(quint32(check));
            break;
        }
#ifdef SERIALZELVO_LAUNCHER
        case 2:
            frame = hex + SerialFrames::be16Hex(quint32(getCheckTE(hex)));
            break;
#endif
        case 3: {
            const int n = hex.size() / 2;
            const QString nField = SerialFrames::le16Hex(quint32(n));
            frame = nField + hex + getGppCheck(nField + hex, n + 2);
            break;
        }
        default:
            break;
        }

        const QByteArray bytes = SerialFrames::hexToBytes(frame);
        if (!writeFrame(bytes)) {
            failedWrite(frame);
            return;
        }
        startTimerR(bytes, kRetries, m_replyTimeout);
#ifdef SERIALZELVO_FRONTEND
        awaitLine(2, bytes.size()); // the board answers once it has the whole request
#endif
#ifdef SERIALZELVO_LAUNCHER
        if (echoOn)
            echoPending = true;
#endif
    } catch (const std::bad_alloc &e) {
        // Nothing went out and no reply timer runs: the owner hears of it as of any request
        // that could not be written.
        trace(serialName + QStringLiteral("sendPkt ") + QString::fromLatin1(e.what()));
        deliver(QStringLiteral("ERR"));
    }
}

void SerialZelvo::failedWrite(const QString &frameText)
{
    saveLogFile(timeStamp() + QStringLiteral(": No Scrittura seriale ") + frameText);
#ifdef SERIALZELVO_FRONTEND
    scheduleReset();
#endif
    // A write that fails is reported in both builds, so no owner waits for a reply that
    // can never come.
    deliver(QStringLiteral("ERR"));
}

void SerialZelvo::startTimerR(const QByteArray &bytes, int retries, int timeoutMs)
{
    lastBytes = bytes;
    retriesLeft = retries;
    retryTimeout = timeoutMs;
    connect(retryTimer, &QTimer::timeout, this, &SerialZelvo::newSend, Qt::UniqueConnection);
    retryTimer->start(retryTimeout);
}

void SerialZelvo::stopRetry()
{
    disconnect(retryTimer, &QTimer::timeout, this, &SerialZelvo::newSend);
    retryTimer->stop();
}

// ---- time-outs -----------------------------------------------------------------------------

bool SerialZelvo::takeWaitingAnswer()
{
    if (!serialPort.isOpen())
        return false;
    const quint64 before = answersTaken;
#ifdef SERIALZELVO_FRONTEND
    // Part of an answer counts too: it is read (and dropped with the resend) as before.
    watchLine(true);
    awaitBytes(1);
#endif
    pollfd line{int(serialPort.handle()), POLLIN, 0};
    // Only a line that holds bytes is asked for them: asking an empty one marks a time-out
    // error on the port.
    if (::poll(&line, 1, 0) > 0 && (line.revents & POLLIN))
        serialPort.waitForReadyRead(0);
    // A port already announcing bytes (its owner is still inside a reply) does not announce
    // them a second time: they are read here.
    if (answersTaken == before && serialPort.bytesAvailable() > 0)
        receiveData();
    return answersTaken != before;
}

void SerialZelvo::newSend()
{
    // The board may have answered in time while this program was busy elsewhere (building
    // its pages, say): the answer then waits in the port when the time-out comes. It is the
    // answer; writing the request again would bring a second one, which the owner, by then
    // waiting for its next request, would take as the answer to that one.
    if (takeWaitingAnswer())
        return;
    stopRetry();
    // Whatever part of an answer came in time is dropped with its expected length, on every
    // branch: after a resend the next bytes start the new answer, and after the last time-out
    // late bytes must never complete the old one into an answer nobody asked for.
    clearReceive();
#ifdef SERIALZELVO_LAUNCHER
    if (retriesLeft > 0) {
        --retriesLeft;
        if (echoOn)
            echoPending = true;
        deliver(QStringLiteral("NEW"));
    } else {
        deliver(QStringLiteral("ERR"));
    }
#else
    if (retriesLeft > 0) {
        --retriesLeft;
        if (writeFrame(lastBytes)) {
            startTimerR(lastBytes, retriesLeft, m_replyTimeout);
            awaitLine(2, lastBytes.size());
            deliver(QStringLiteral("NEW"));
        } else {
            scheduleReset();
            deliver(QStringLiteral("ERR"));
        }
    } else {
        scheduleReset();
        deliver(QStringLiteral("ERR"));
    }
#endif
}

#ifdef SERIALZELVO_FRONTEND
void SerialZelvo::awaitBytes(qint64 count)
{
    // The line wakes this program when `count` bytes are there (the length field of an
    // answer, then the rest of it) instead of at every byte: at 19200 baud a byte comes
    // every half millisecond. A missing byte costs nothing more than before: the reply
    // time-out comes either way.
    if (tpProt != 3 || !serialPort.isOpen())
        return;
    const int fd = int(serialPort.handle());
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    const cc_t wanted = cc_t(qBound<qint64>(1, count, 255));
    if (tio.c_cc[VMIN] == wanted && tio.c_cc[VTIME] == 0)
        return;
    tio.c_cc[VMIN] = wanted;
    tio.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &tio);
}

void SerialZelvo::awaitLine(qint64 wanted, qint64 busyBytes)
{
    // While `busyBytes` are on the line (the request itself, then the rest of an answer whose
    // length field is in) it is not watched, since the system wakes a watcher at every byte
    // that arrives (whatever the byte count asked for), a byte every half millisecond. It is
    // watched again once they have had their time at the line's rate, for `wanted` bytes. A
    // board slower than its line is no worse off than before: the line is watched again for
    // the missing bytes, and the reply time-out comes either way.
    awaitBytes(wanted);
    watchLine(false);
    lineTimer->start(lineTimeMs(busyBytes));
}

void SerialZelvo::awaitRest(qint64 rest)
{
    // The rest of an answer has been on its way since the part with its length field: it gets
    // the line time left of it, not its whole time again at every part that comes in (a long
    // answer arrives in several parts, and each wait would start from the beginning).
    if (restOnLine.isForever())
        restOnLine = QDeadlineTimer(lineTimeMs(rest), Qt::PreciseTimer);
    awaitBytes(rest);
    const qint64 left = restOnLine.remainingTime();
    if (left <= 0) {
        watchLine(true);
        return;
    }
    watchLine(false);
    lineTimer->start(int(left));
}

int SerialZelvo::lineTimeMs(qint64 count) const
{
    const int stopBits = serialPort.stopBits() == QSerialPort::TwoStop ? 2 : 1;
    const int parityBits = serialPort.parity() == QSerialPort::NoParity ? 0 : 1;
    const qint64 bitsPerByte = 1 + int(serialPort.dataBits()) + parityBits + stopBits;
    const qint64 baud = qMax<qint64>(1, serialPort.baudRate());
    return int(qBound<qint64>(1, (count * bitsPerByte * 1000 + baud - 1) / baud, m_replyTimeout));
}

QSocketNotifier *SerialZelvo::findLineNotifier()
{
    // The port announces its bytes through a read notifier of its own (a child of the port),
    // on from the moment it opens. The notifiers of an earlier opening of the port are off and
    // only wait to be deleted, on the same descriptor number more often than not: turned on,
    // one of them would take the descriptor over from the live one and, deleted, leave the
    // line unwatched.
    const qintptr fd = serialPort.handle();
    const auto notifiers = serialPort.findChildren<QSocketNotifier *>(QString(), Qt::FindDirectChildrenOnly);
    for (QSocketNotifier *notifier : notifiers)
        if (notifier->type() == QSocketNotifier::Read && notifier->socket() == fd && notifier->isEnabled())
            return notifier;
    return nullptr;
}

void SerialZelvo::forgetLine()
{
    // The port is closing: its notifier goes with it, and the next opening brings its own.
    lineTimer->stop();
    lineNotifier = nullptr;
}

void SerialZelvo::watchLine(bool on)
{
    if (on)
        lineTimer->stop();
    // Turned off, the line holds what arrives until it is turned on again, which then
    // announces it at once.
    if (lineNotifier && serialPort.isOpen() && lineNotifier->isEnabled() != on)
        lineNotifier->setEnabled(on);
}

void SerialZelvo::scheduleReset()
{
    // While the launcher holds the port, resetting its adapter would pull the board away
    // from it.
    if (handedOver)
        return;
    if (resetTimer->isActive() || resetPending)
        return;
    resetPending = true;
    resetTimer->start(m_resetDelay);
}
#endif

void SerialZelvo::resetCOM()
{
#ifdef SERIALZELVO_FRONTEND
    resetPending = false;
    resetTimer->stop();
    retryTimer->stop();
    retriesLeft = kRetries;
    ++resetAttempts;
    if (resetAttempts > kMaxAdapterResets) {
        newSend();
        return;
    }
    deliver(QStringLiteral("RESET COM"));
    forgetLine();
    serialPort.close();

    // Find the board's adapter (vendor 0403) in lsusb's listing:
    //   Bus 001 Device 004: ID 0403:6001 Future Technology Devices ...
    QString bus, device;
    const CommandResult lsusb =
        CommandRunner::instance()->runUntilOutput(QStringLiteral("lsusb"), {}, kLsusbWaitMs);
    const QStringList lines = QString::fromLocal8Bit(lsusb.output).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.contains(QLatin1String("ID 0403")))
            continue;
        const int b = line.indexOf(QLatin1String("Bus"));
        const int d = line.indexOf(QLatin1String("Device"));
        if (b >= 0)
            bus = line.mid(b + 4, 3);
        if (d >= 0)
            device = line.mid(d + 7, 3);
        break;
    }
    // Only plain three-digit numbers make a device path; anything else starts no tool.
    static const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
    const bool found = threeDigits.match(bus).hasMatch() && threeDigits.match(device).hasMatch();

    saveLogFile(Clock::now().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                + timeStamp() + QStringLiteral(": Tentativo numero : ")
                + QString::number(resetAttempts) + QStringLiteral(" per reset COM "));

    if (found) {
        CommandRunner::instance()->startDetached(
            Locations::path(QString::fromLatin1(kUsbResetTool)),
            {QStringLiteral("/dev/bus/usb/") + bus + QLatin1Char('/') + device});
    }
    reopenTimer->start(m_reopenDelay);
#endif
}

#ifdef SERIALZELVO_FRONTEND
void SerialZelvo::onFTP()
{
    resetTimer->stop();
    reopenTimer->stop();
    handedOver = true;
}

void SerialZelvo::openPort()
{
    reopenTimer->stop();
    if (handedOver)
        return;
    if (!serialPort.isOpen() && serialPort.open(QIODevice::ReadWrite)) {
        dropBytesFromBefore();
        lineNotifier = findLineNotifier();
    }
    if (serialPort.isOpen())
        newSend();
    else
        deliver(QStringLiteral("ERR"));
}

bool SerialZelvo::portOpen()
{
    return portIsOpen;
}
#endif

// ---- receiving -----------------------------------------------------------------------------

void SerialZelvo::goodFrameReceived()
{
    ++answersTaken;
    stopRetry();
#ifdef SERIALZELVO_FRONTEND
    resetTimer->stop();
    resetPending = false;
    resetAttempts = 0;
#endif
}

void SerialZelvo::clearReceive()
{
    // The expected length belongs to the answer being assembled and goes with it: kept, it
    // would cut the next bytes to the length of a frame that was dropped.
    rxHex.clear();
    rxCount = 0;
    expectedLen = 0;
#ifdef SERIALZELVO_FRONTEND
    restOnLine = QDeadlineTimer(QDeadlineTimer::Forever);
#endif
#ifdef SERIALZELVO_LAUNCHER
    echoHex.clear();
    echoCount = 0;
#endif
}

void SerialZelvo::receiveData()
{
#ifdef SERIALZELVO_LAUNCHER
    if (tpProt == 10)
        return;
#endif
    receiveBytes(serialPort.read(serialPort.bytesAvailable()));
}

void SerialZelvo::receiveBytes(const QByteArray &bytes)
{
    try {
        const QString text = SerialFrames::bytesToHex(bytes);
        const qint64 count = bytes.size();

        switch (tpProt) {
#ifdef SERIALZELVO_LAUNCHER
        case 2:
            rxHex += text;
            rxCount += count;
            if (rxCount > 1 && expectedLen == 0)
                expectedLen = SerialFrames::byteAt(rxHex, 0) + (SerialFrames::byteAt(rxHex, 1) << 8) + 6;
            if (expectedLen > 0 && expectedLen == rxCount) {
                const QString frame = rxHex;
                const bool good = checkSumExt(frame, expectedLen);
                clearReceive();
                if (good) {
                    goodFrameReceived();
                    deliver(frame);
                } else {
                    trace(QStringLiteral("errore checksum Esteso"));
                }
            } else if (expectedLen > 0 && expectedLen < rxCount) {
                clearReceive();
            }
            break;
#endif
        case 3: {
#ifdef SERIALZELVO_LAUNCHER
            if (echoOn) {
                echoHex += text;
                echoCount += count;
                if (echoPending) {
                    if (echoCount >= bytesWritten) {
                        rxHex = echoHex.mid(int(bytesWritten * 2));
                        rxCount = echoCount - bytesWritten;
                        echoPending = false;
                    }
                } else {
                    rxHex += text;
                    rxCount += count;
                }
            } else
#endif
            {
                rxHex += text;
                rxCount += count;
            }
            if (rxCount > 1 && expectedLen == 0)
                expectedLen = SerialFrames::byteAt(rxHex, 0) + (SerialFrames::byteAt(rxHex, 1) << 8) + 4;
            if (expectedLen > 0 && expectedLen == rxCount) {
                // Cleared before it is handed on: an owner that answers it with its next
                // request starts that request's answer afresh.
                const QString frame = rxHex;
                const bool good = checkSumGPP(frame, expectedLen);
                clearReceive();
                if (good) {
                    goodFrameReceived();
                    deliver(frame);
                } else {
                    trace(QStringLiteral("CheckSum Error"));
                }
            } else if (expectedLen > 0 && expectedLen < rxCount) {
                clearReceive();
            }
#ifdef SERIALZELVO_FRONTEND
            else if (expectedLen > 0) {
                awaitRest(expectedLen - rxCount);
            } else {
                awaitBytes(2 - rxCount);
            }
#endif
            break;
        }
        case 1: {
            rxHex += text;
            rxCount += count;
#ifdef SERIALZELVO_LAUNCHER
            // A reply of the expected length whose sum checks is the board's answer, whatever
            // bytes it holds (an identity or a sum may be 0xAA, 0x45 or 0x65), and is handed on
            // below: "LEDOK" is taken only from bytes that are no such answer.
            const bool wholeReply = sendMode != 2 && rxCount == replyLenT && checkSumT(rxHex, replyLenT);
            if (!wholeReply && holdsLedAnswer(rxHex)) {
                deliver(QStringLiteral("LEDOK"));
                return;
            }
#endif
            if (sendMode == 2 && rxCount == 1) {
                if (rxHex.compare(SerialFrames::hex8(quint32(ackExpected)), Qt::CaseInsensitive) == 0) {
                    goodFrameReceived();
                    deliver(rxHex);
                    rxHex.clear();
                    rxCount = 0;
                } else {
                    trace(QStringLiteral("Errore ricezione comando..."));
                }
            } else if (rxCount >= replyLenT) {
                if (checkSumT(rxHex, replyLenT)) {
                    goodFrameReceived();
                    deliver(rxHex);
                } else {
                    const int bytesIn = rxHex.size() / 2;
                    trace(QStringLiteral("CheckCum Errato: Calcolato ")
                          + QString::number(SerialFrames::sum(rxHex, replyLenT - 1, 0xFF))
                          + QStringLiteral(" Letto: ")
                          + QString::number(SerialFrames::byteAt(rxHex, bytesIn - 1))
                          + QStringLiteral(" messaggio\n ") + rxHex);
                }
                rxHex.clear();
                rxCount = 0;
            }
            break;
        }
        default:
            break;
        }
    } catch (const std::bad_alloc &e) {
        // The reply being assembled is dropped; the reply timer still runs, so the request is
        // sent again and, after the last resend, reported as "ERR".
        trace(serialName + QStringLiteral(" receiveSerial ") + QString::fromLatin1(e.what()));
        clearReceive();
    }
}

// ---- synchronous transfer ------------------------------------------------------------------

#ifdef SERIALZELVO_LAUNCHER
QByteArray SerialZelvo::writeMHX(const QByteArray &bytes, int timeoutMs, int minBytes)
{
    QByteArray in;
    if (!serialPort.isOpen())
        return in;
    serialPort.write(bytes);
    serialPort.flush();
    if (serialPort.waitForReadyRead(timeoutMs) || serialPort.bytesAvailable() > 0) {
        in = serialPort.readAll();
        if (in.size() < minBytes) {
            serialPort.waitForReadyRead(timeoutMs);
            in += serialPort.readAll();
        }
    }
    return in;
}

QByteArray SerialZelvo::readMHX(int timeoutMs)
{
    QByteArray in;
    if (!serialPort.isOpen())
        return in;
    if (serialPort.bytesAvailable() > 0 || serialPort.waitForReadyRead(timeoutMs))
        in = serialPort.readAll();
    return in;
}
#endif

// ---- serial log ----------------------------------------------------------------------------

void SerialZelvo::saveLogFile(const QString &line)
{
    QDir().mkpath(Locations::logDir());
    const QString path = Locations::path(QString::fromLatin1(kSerialLog));
#ifdef SERIALZELVO_LAUNCHER
    logText += line + QLatin1Char('\n');
    AtomicFile::write(path, logText.toLocal8Bit());
#else
    // Appends refuse a link planted at the log's path.
    AtomicFile::append(path, (line + QLatin1Char('\n')).toLocal8Bit());
#endif
}
