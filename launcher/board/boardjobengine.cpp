#include "boardjobengine.h"

#include "atomicfile.h"
#include "clock.h"
#include "commandrunner.h"
#include "firmwareidentity.h"
#include "flashmoderequest.h"
#include "flashprogrammer.h"
#include "launcherglobals.h"
#include "launcherwait.h"
#include "locations.h"
#include "masterboard.h"
#include "mhxfile.h"
#include "prmwritedialogue.h"
#include "serialframes.h"
#include "serialportprovider.h"
#include "serialzelvo.h"
#include "signalfile.h"

#include <QFile>
#include <QFileInfo>

Q_LOGGING_CATEGORY(vmBoardJobs, "vm.boardjobs", QtWarningMsg)

namespace {
const QString kRed = QStringLiteral("color:red");
const QString kBlack = QStringLiteral("color:black");
const QString kLime = QStringLiteral("color:lime");
const QString kBlackLead = QStringLiteral(" color:black");
constexpr int kProbeRepeats = 2;
constexpr int kHandBack = 41;
const char kSrecMaster[] = "0451C";

int byteAt(const QString &hex, int i)
{
    return SerialFrames::byteAt(hex, i);
}

int word16(const QString &hex, int i)
{
    const int lo = byteAt(hex, i);
    const int hi = byteAt(hex, i + 1);
    return lo < 0 || hi < 0 ? -1 : lo | hi << 8;
}

// Payload length L of a GPP reply (bytes 0-1).
int gppLength(const QString &hex)
{
    return qMax(0, word16(hex, 0));
}

// Bytes [from, to) of a reply, cut at its end.
QByteArray bytesOf(const QString &hex, int from, int to)
{
    QByteArray out;
    for (int i = from; i < to; ++i) {
        const int b = byteAt(hex, i);
        if (b < 0)
            break;
        out.append(char(b));
    }
    return out;
}

QChar letter(int index)
{
    return QChar(ushort((index + 'A') & 0xFF));
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Number, first letter, second letter, field A, "_B", field B.
QString identityParts(int word, int second, int a, int b)
{
    return FirmwareIdentity::fromWord(quint16(word)) + letter(second) + twoDigits(a) + QStringLiteral("_B")
           + twoDigits(b);
}

int percent(int n, int of)
{
    return of > 0 ? int(qint64(n) * 100 / of) : 100;
}

bool isWord(const QString &text)
{
    return text == QLatin1String("ERR") || text == QLatin1String("NEW");
}
} // namespace

BoardJobEngine::BoardJobEngine(const BoardJobProfile &profile, const BoardJobUi &ui, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_ui(ui)
{
    m_link = new SerialZelvo(nullptr, false);
    m_link->setTpProt(3);
    connect(m_link, &SerialZelvo::sendData, this, &BoardJobEngine::responceSerial);
    m_portTimer = new QTimer(this);
    connect(m_portTimer, &QTimer::timeout, this, &BoardJobEngine::newConn);
}

BoardJobEngine::~BoardJobEngine()
{
    delete m_link;
}

void BoardJobEngine::setTiming(const BoardJobTiming &timing)
{
    m_timing = timing;
}

// ---- what the form shows --------------------------------------------------------------------

void BoardJobEngine::status(const QString &text, const QString &style)
{
    if (m_ui.status)
        m_ui.status(text, style);
}

void BoardJobEngine::button(BoardJobUi::Button b, const QString &style)
{
    if (m_ui.buttonStyle)
        m_ui.buttonStyle(b, style);
}

void BoardJobEngine::eventPass()
{
    if (m_ui.eventPass)
        m_ui.eventPass();
}

void BoardJobEngine::log(const QString &text)
{
    if (m_ui.log)
        m_ui.log(text);
}

void BoardJobEngine::debugLine(const QString &text)
{
    if (m_profile.diagnosticLines)
        qDebug().noquote() << text;
}

void BoardJobEngine::debugLog(const QString &text)
{
    if (m_ui.debugLog)
        m_ui.debugLog(text);
}

void BoardJobEngine::finish(BoardJobEnd::Kind kind, const QString &file)
{
    // A closed form is told nothing more of its job.
    if (m_ui.ended && m_stop != Stop::Closed) {
        BoardJobEnd end;
        end.kind = kind;
        end.job = serialJob;
        end.step = serialStep;
        end.file = file;
        m_ui.ended(end);
    }
    if (kind != BoardJobEnd::ProbeRepeated && kind != BoardJobEnd::FileRefused)
        emit jobEnded();
}

void BoardJobEngine::refusedFile(Job job, const QString &path)
{
    if (!m_ui.ended)
        return;
    BoardJobEnd end;
    end.kind = BoardJobEnd::FileRefused;
    end.job = job;
    end.file = path;
    m_ui.ended(end);
}

void BoardJobEngine::keyScan(bool full)
{
    // After a close the key may be gone and the form hidden: no scan.
    if (m_ui.keyScan && m_stop != Stop::Closed)
        m_ui.keyScan(full);
}

void BoardJobEngine::enable(bool on)
{
    if (m_ui.setEnabled)
        m_ui.setEnabled(on);
}

void BoardJobEngine::prepare(BoardJobUi::Button b, const QString &style, const QString &text)
{
    button(b, style);
    status(text);
}

// ---- the board link -------------------------------------------------------------------------

void BoardJobEngine::stopFrontEnd()
{
    // The front end holds the port; it stays stopped until the form closes.
    upJqvKey = true;
    CommandRunner::instance()->run(QStringLiteral("killall"), {QStringLiteral("JQVMORVANE")},
                                   m_timing.commandWaitMs);
}

bool BoardJobEngine::takePort()
{
    if (m_profile.handOver == BoardJobProfile::HandOver::SignalCodes)
        return m_ui.takePort && m_ui.takePort();
    stopFrontEnd();
    return true;
}

void BoardJobEngine::searchWhenOwned()
{
    if (m_profile.handOver == BoardJobProfile::HandOver::StopFrontEnd)
        openSeriale();
}

void BoardJobEngine::openSeriale()
{
    m_link->setTpProt(serialJob == Firmware ? 1 : 3);
    // After the protocol type, which switches the line's settings back to two stop bits.
    if (m_profile.echoOneStopBit)
        m_link->setOneParity();
    m_link->setReplyTimeout(m_timing.replyTimeoutMs);
    m_identless = 0;
    initSerial();
}

void BoardJobEngine::initSerial()
{
    portAttempts = 0;
    if (m_profile.allPorts)
        portIndex = 0;
    usbPorts.clear();
    for (const SerialPortDescription &port : SerialPortProvider::instance()->availablePorts())
        if (m_profile.allPorts || port.portName.contains(QLatin1String("USB")))
            usbPorts.append(port);
    checkSerialPort();
}

void BoardJobEngine::checkSerialPort()
{
    if (halted())
        return;
    if (portIndex >= usbPorts.size())
        portIndex = 0;
    if (usbPorts.isEmpty()) {
        if (m_profile.sessionLines)
            log(QStringLiteral("NO USB PORT FOUND "));
    } else {
        m_link->close();
        LauncherWait::pause(m_timing.beforeOpenMs);
        // A close or a give-up during the pause ends the search here: no port is opened.
        if (halted())
            return;
        if (m_link->openSeriale(usbPorts.at(portIndex), 3)) {
            // The half-duplex line gives back every byte written, ahead of the reply.
            if (m_profile.echoOneStopBit)
                m_link->setEcho(true);
            sendProbe();
        } else {
            debugLog(QStringLiteral("Errore tentativo Apertura porta "));
        }
    }
    m_portTimer->start(m_timing.portTimeoutMs);
}

void BoardJobEngine::newConn()
{
    if (halted()) {
        m_portTimer->stop();
        return;
    }
    debugLog(QStringLiteral("NUOVO TENTATIVO "));
    ++portAttempts;
    m_portTimer->stop();
    if (portAttempts >= m_profile.portAttempts) {
        if (m_profile.sessionLines)
            log(QStringLiteral("Error Open Serial"));
        portAttempts = 0;
        giveUp();
        closeSerial();
        status(QStringLiteral("Connection Error"));
        enable(true);
        keyScan(false);
        finish(BoardJobEnd::NoBoard);
        return;
    }
    ++portIndex;
    checkSerialPort();
}

void BoardJobEngine::sendCmd(const QString &hex, int mode)
{
    // The one way to the board: after a close or a give-up nothing more reaches it.
    if (halted()) {
        qCDebug(vmBoardJobs) << "not sent after the job's end" << hex;
        return;
    }
    qCDebug(vmBoardJobs) << "send" << hex << "mode" << mode << "step" << serialStep;
    m_link->sendPkt(hex, mode);
}

void BoardJobEngine::handBackAgain()
{
    if (m_profile.handBackTwice)
        closeSerial();
}

void BoardJobEngine::closeSerial()
{
    probeRetries = 0;
    // A run on the board is over once its port is closed.
    m_writing = false;
    m_link->close();
    LauncherWait::pause(m_timing.handBackMs);
    enable(true);
    SignalFile::write(kHandBack);
    if (m_deferredClose) {
        // The form's close waited for the run: it runs now, outside the run's own steps.
        std::function<void()> close = std::move(m_deferredClose);
        m_deferredClose = nullptr;
        const bool release = m_releaseHold;
        QTimer::singleShot(0, this, [close, release] {
            if (release)
                upJqvKey = false;
            close();
        });
    }
}

void BoardJobEngine::beginJob()
{
    m_stop = Stop::None;
    m_writing = false;
}

void BoardJobEngine::giveUp()
{
    m_portTimer->stop();
    if (m_stop == Stop::None)
        m_stop = Stop::GaveUp;
}

bool BoardJobEngine::cancel()
{
    m_portTimer->stop();
    m_stop = Stop::Closed;
    if (m_writing)
        return false;
    // The port is closed, so no more answers come; a step still on the way (a pause, an
    // event pass) finds the job halted when it resumes.
    m_link->close();
    m_prm.reset();
    m_readBuffer.clear();
    return true;
}

bool BoardJobEngine::closeWhenDone(std::function<void()> close)
{
    if (!m_writing)
        return false;
    m_stop = Stop::Closed;
    m_deferredClose = std::move(close);
    // The close may have let the front end go (a key removal does): it stays stopped until
    // the run is over, as the port is still the run's.
    m_releaseHold = !upJqvKey;
    upJqvKey = true;
    qCInfo(vmBoardJobs) << "close waits for the run writing to the board";
    return true;
}

// ---- starters ---------------------------------------------------------------------------------

bool BoardJobEngine::startPrmRead(const QString &resultPath)
{
    beginJob();
    enable(false);
    prepare(BoardJobUi::Button::PrmRead, kBlack, m_profile.prmReadText);
    eventPass();
    jobFileName = BoardFiles::prmName(Clock::now());
    m_resultPath = resultPath;
    probeRetries = 0;
    if (!takePort()) {
        enable(true);
        return false;
    }
    serialJob = PrmRead;
    m_prm.reset(new PrmFileWriter);
    searchWhenOwned();
    return true;
}

bool BoardJobEngine::startAuditRead(const QString &resultPath)
{
    beginJob();
    if (m_ui.showButton)
        m_ui.showButton(BoardJobUi::Button::AuditReset, false);
    prepare(BoardJobUi::Button::AuditRead, kBlack, QStringLiteral("Reading Board ... "));
    enable(false);
    eventPass();
    jobFileName = BoardFiles::auditName(Clock::now());
    m_resultPath = resultPath;
    probeRetries = 0;
    if (!takePort()) {
        enable(true);
        return false;
    }
    serialJob = AuditRead;
    m_readBuffer.clear();
    searchWhenOwned();
    return true;
}

bool BoardJobEngine::startAuditReset()
{
    beginJob();
    prepare(BoardJobUi::Button::AuditReset, kBlack, QStringLiteral("Reset EVA-DTS... "));
    enable(false);
    eventPass();
    if (!takePort()) {
        enable(true);
        return false;
    }
    serialJob = AuditReset;
    searchWhenOwned();
    return true;
}

bool BoardJobEngine::importPRM(const QString &path, const QString &name)
{
    return importWrite(PrmWrite, path, name);
}

bool BoardJobEngine::importUMS(const QString &path, const QString &name)
{
    return importWrite(UmsWrite, path, name);
}

bool BoardJobEngine::importWrite(Job job, const QString &path, const QString &name)
{
    const bool prm = job == PrmWrite;
    beginJob();
    status(QStringLiteral("Write Board ..."));
    eventPass();
    log(QStringLiteral("START IMPORT ") + name);
    QString error;
    QByteArray data;
    // The file is read whole and checked before the board is touched.
    if (!BoardFiles::readWriteFile(path, prm, &data, &error)) {
        status(QStringLiteral("File Error "));
        log(error);
        button(prm ? BoardJobUi::Button::PrmWrite : BoardJobUi::Button::UmsWrite, kRed);
        enable(true);
        refusedFile(job, path);
        return false;
    }
    if (!takePort())
        return false;
    selectedPath = path;
    selectedName = name;
    serialJob = job;
    if (prm) {
        prmPacket = 0;
        prmPackets = 0;
    } else {
        umsPacket = 0;
        umsPackets = 0;
    }
    packetSize = 0;
    writeData = data;
    enable(false);
    searchWhenOwned();
    return true;
}

bool BoardJobEngine::importMHX(const QString &path, const QString &name)
{
    beginJob();
    prepare(BoardJobUi::Button::Firmware, kBlack, QStringLiteral("Program Board ... "));
    enable(false);
    m_map.initAddressBlock();
    m_srec.release();
    m_srecJob = m_profile.srecFirmware && FirmwareFile::isSrecName(name);
    FirmwareRead read;
    if (m_srecJob) {
        read = m_srec.openSREC(path);
        // Only the master board's own S-record firmware can be programmed from one.
        if (read.ok && read.fwIdentity != QLatin1String(kSrecMaster)) {
            read.ok = false;
            read.error = QStringLiteral("not the master board's firmware: ") + read.fwIdentity;
        }
    } else {
        read = MhxFile::openMHX(path, m_map);
    }
    if (!read.ok) {
        m_map.release();
        m_srec.release();
        status(QStringLiteral("File Error "));
        log(read.error);
        enable(true);
        refusedFile(Firmware, path);
        return false;
    }
    // The board that answers may need the flash-mode request (its own firmware, a loader
    // already waiting, every remote job): without the setting the job could only fail after
    // the front end was stopped, so it is checked with the file. The master board's S-record
    // run does not use it.
    const QString setting = m_srecJob ? QString() : FlashModeRequest::fault();
    if (!setting.isEmpty()) {
        m_map.release();
        status(QStringLiteral("Flash Mode Setting Error"));
        log(setting);
        button(BoardJobUi::Button::Firmware, kRed);
        enable(true);
        refusedFile(Firmware, path);
        return false;
    }
    if (!takePort()) {
        m_map.release();
        enable(true);
        return false;
    }
    fwIdentity = read.fwIdentity;
    fwFileName = name;
    selectedPath = path;
    serialJob = Firmware;
    searchWhenOwned();
    return true;
}

void BoardJobEngine::resendPacket()
{
    const bool ums = serialJob == UmsWrite && serialStep == UmsWriteAck;
    const bool prm = serialJob == PrmWrite && serialStep == PrmWriteAck;
    const int n = ums ? umsPacket : prmPacket;
    // Outside a running write there is no packet to send again.
    if ((!ums && !prm) || n < 1 || packetSize <= 0 || !m_link->isPortOpen())
        return;
    const QString request = writePacketRequest(ums, n);
    status(QStringLiteral("pacchetto ") + QString::number(n) + QLatin1Char('\n') + request.left(40)
           + QLatin1Char('*') + request.right(40));
    eventPass();
    sendCmd(request, 0);
}

// ---- replies ---------------------------------------------------------------------------------

void BoardJobEngine::responceSerial(QString text)
{
    qCDebug(vmBoardJobs) << "step" << serialStep << "job" << serialJob << "<-" << text;
    // An answer that arrives after a close or a give-up belongs to no job.
    if (halted())
        return;
    if (isWord(text)) {
        // Unanswered probes move the search on by the port timer; any other unanswered request
        // ends its job with the step's error text.
        if (m_profile.probeOnce && serialStep == Probe && text == QLatin1String("NEW"))
            return;
        if (m_profile.errorStopsPortTimer)
            m_portTimer->stop();
        errorPath(text);
        return;
    }
    m_portTimer->stop();
    probeRetries = 0;
    if (serialStep == m_profile.auditResetStep) {
        onAuditReset(text);
        return;
    }
    switch (serialStep) {
    case Probe:
        onProbeAnswer(text);
        break;
    case AuditPacket:
        onAuditPacket(text);
        break;
    case PrmPacket:
        onPrmPacket(text);
        break;
    case PrmWriteAck:
        onPrmWriteAck(text);
        break;
    case UmsWriteAck:
        onUmsWriteAck(text);
        break;
    case FlashModeAck:
        programMHX();
        break;
    case BoardList:
        onBoardList(text);
        break;
    case BoardSelect:
        onBoardSelect(text);
        break;
    case SlaveList:
        onSlaveList(text);
        break;
    default:
        // Remote forms: a reply nobody waits for starts the dialogue again from the probe.
        if (m_profile.strayReplyProbes)
            sendProbe();
        break;
    }
}

void BoardJobEngine::errorPath(const QString &word)
{
    if (word == QLatin1String("ERR"))
        status(QStringLiteral("Connection Error"), kBlack);
    if (m_profile.sessionLines)
        log(QStringLiteral("SERIAL ERROR"));
    const QString at = QString::number(serialStep) + QStringLiteral(" - Rx: ")
                       + Clock::now().toString(QStringLiteral("hh:mm:ss.zzz")) + QStringLiteral(" <- ") + word;
    if (serialStep == m_profile.auditResetStep) {
        debugLine(QStringLiteral("errore reset AUDIT ") + word);
        log(m_profile.auditResetError + QString::number(auditPacket));
        status(QStringLiteral("Reset EVA-DTS Error"));
        closeSerial();
        finish(BoardJobEnd::LinkError);
        return;
    }
    switch (serialStep) {
    case Probe:
        ++probeRetries;
        if (probeRetries <= kProbeRepeats) {
            sendProbe();
            finish(BoardJobEnd::ProbeRepeated);
            return;
        }
        log(QStringLiteral("Errore apertura Seriale"));
        // The job is given up: its search ends here too, so no board found on a later port
        // gets a request the form no longer waits for.
        giveUp();
        m_prm.reset();
        m_readBuffer.clear();
        if (m_profile.probeOnce) {
            status(QStringLiteral("Read Board Error"));
            closeSerial();
            finish(BoardJobEnd::LinkError);
            return;
        }
        closeSerial();
        status(QStringLiteral("Connection Error"));
        keyScan(false);
        finish(BoardJobEnd::LinkError);
        return;
    case AuditPacket:
        debugLine(QStringLiteral("errore Lettura AUDIT ") + word);
        log(QStringLiteral("Errore Lettura Audit pacchetto ") + QString::number(auditPacket));
        status(QStringLiteral("Read Board Error"));
        m_readBuffer.clear();
        debugLine(at);
        closeSerial();
        finish(BoardJobEnd::LinkError);
        return;
    case PrmPacket:
        debugLine(QStringLiteral("errore Lettura PRM "));
        // A read that ends early leaves no file behind.
        log(QStringLiteral("Errore lettura PRM pacchetto ") + QString::number(prmPacket));
        status(QStringLiteral("Read Board Error"));
        m_prm.reset();
        closeSerial();
        finish(BoardJobEnd::LinkError);
        return;
    case PrmWriteAck:
        debugLine(QStringLiteral("errore Scrittura PRM ") + word);
        log(QStringLiteral("Errore Scrittura PRM pacchetto ") + QString::number(prmPacket));
        status(QStringLiteral("Write Board Error"));
        closeSerial();
        // A closed form's write is not started again.
        if (m_profile.restartWrites && prmRestarts == 0 && jobLive()) {
            prmRestarts = 1;
            importPRM(selectedPath, selectedName);
            return;
        }
        finish(BoardJobEnd::LinkError);
        return;
    case UmsWriteAck:
        debugLine(QStringLiteral("errore Lettura UMS ") + word);
        log(QStringLiteral("Errore scrittura UMS pacchetto ") + QString::number(umsPacket));
        status(QStringLiteral("Write Board Error"));
        closeSerial();
        if (m_profile.restartWrites && umsRestarts == 0 && jobLive()) {
            umsRestarts = 1;
            importUMS(selectedPath, selectedName);
            return;
        }
        finish(BoardJobEnd::LinkError);
        return;
    case FlashModeAck:
    case BoardList:
    case BoardSelect:
        status(QStringLiteral("Program Board Error"));
        debugLine(QStringLiteral("errore SCRITTURA MHX ") + word);
        if (!m_profile.sessionLines)
            log(QStringLiteral("Program Board Error"));
        closeSerial();
        endFirmwareJob();
        return;
    case SlaveList:
        // A board that stays silent here must not keep the port.
        closeSerial();
        finish(BoardJobEnd::LinkError);
        return;
    default:
        // Remote forms: an error report at no known step ends whatever held the port.
        if (m_profile.sessionLines) {
            log(QStringLiteral("Errore generico seriale "));
            closeSerial();
            finish(BoardJobEnd::LinkError);
        }
        return;
    }
}

void BoardJobEngine::sendProbe()
{
    serialStep = Probe;
    // The firmware job asks with its own probe: the answer to "08" on its framing is too
    // short to carry the identity.
    if (serialJob == Firmware)
        sendCmd(QStringLiteral("1F000000"), 1);
    else
        sendCmd(m_link->cmd08, 0);
}

void BoardJobEngine::onProbeAnswer(const QString &text)
{
    if (!m_profile.probeOnce && text.toUpper() == QLatin1String("LEDOK")) {
        if (serialJob == Firmware && !refuseEmptyRun())
            ledOkLamp();
        return;
    }
    int number = 0;
    QString identity;
    if (m_profile.probeOnce)
        versionText.clear();
    if (serialJob == Firmware) {
        quint16 word = 0;
        if (FirmwareIdentity::probeWord(text, &word)) {
            number = FirmwareIdentity::number(word);
            identity = FirmwareIdentity::fromWord(word);
        }
    } else {
        const int word = word16(text, 7);
        const int second = byteAt(text, 9), a = byteAt(text, 11), b = byteAt(text, 12);
        if (word >= 0 && second >= 0 && a >= 0 && b >= 0) {
            number = FirmwareIdentity::number(quint16(word));
            identity = QStringLiteral("Master FW") + identityParts(word, second, a, b);
        }
    }
    if (number == 0 && m_profile.probeOnce) {
        if (m_ui.versionLabel)
            m_ui.versionLabel(versionText);
        giveUp();
        status(QStringLiteral("Board Code Error"));
        m_prm.reset();
        m_readBuffer.clear();
        closeSerial();
        finish(BoardJobEnd::Failed);
        return;
    }
    if (number == 0) {
        // No usable identity: ask again, but not for ever.
        if (++m_identless >= kIdentlessAnswers) {
            giveUp();
            log(QStringLiteral("Errore apertura Seriale"));
            status(QStringLiteral("Connection Error"));
            closeSerial();
            finish(BoardJobEnd::Failed);
            return;
        }
        sendProbe();
        return;
    }
    versionText = identity;
    // The form that asks once shows the identity of every board that answered.
    if (m_profile.probeOnce && m_ui.versionLabel)
        m_ui.versionLabel(versionText);
    switch (serialJob) {
    case PrmRead:
        serialStep = PrmPacket;
        prmPacket = 0;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd20, m_link->sub01, prmPacket), 0);
        break;
    case UmsWrite:
        m_writing = true;
        serialStep = UmsWriteAck;
        umsPacket = 0;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd30, m_link->sub02, umsPacket), 0);
        break;
    case PrmWrite:
        m_writing = true;
        serialStep = PrmWriteAck;
        prmPacket = 0;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd20, m_link->sub02, prmPacket), 0);
        break;
    case AuditRead:
        serialStep = AuditPacket;
        auditPacket = 0;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd10, m_link->sub02, auditPacket), 0);
        break;
    case AuditReset:
        serialStep = m_profile.auditResetStep;
        auditPacket = 0;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd10, m_link->sub03, auditPacket), 0);
        break;
    case Firmware:
        if (identity == fwIdentity || m_profile.firmwareDirect) {
            if (!refuseEmptyRun())
                sendFlashMode();
        } else {
            m_link->setTpProt(2);
            serialStep = BoardList;
            sendCmd(MasterBoard::boardListRequest(), 2);
        }
        break;
    default:
        if (m_ui.versionLabel)
            m_ui.versionLabel(versionText);
        if (serialJob == NoJob) {
            serialStep = SlaveList;
            sendCmd(m_link->cmd07, 0);
        }
        break;
    }
}

bool BoardJobEngine::refuseEmptyRun()
{
    // The direct run programs the flash image; an S-record job fills none (its image is the
    // master board's), so such a run would write nothing and still end "OK".
    if (!m_srecJob && m_map.hasImage() && m_map.rowTotal() > 0)
        return false;
    log(QStringLiteral("nothing to program for this board: ") + fwFileName);
    failFirmware();
    return true;
}

void BoardJobEngine::sendFlashMode()
{
    // The LED wait before it lets events run: a close there leaves the board untouched.
    if (halted())
        return;
    const QString request = FlashModeRequest::hex();
    if (request.isEmpty()) {
        log(FlashModeRequest::fault());
        failFirmware();
        return;
    }
    serialStep = FlashModeAck;
    // From here the board's loader takes the run: it goes on to its end.
    m_writing = true;
    sendCmd(request, 2);
}

void BoardJobEngine::ledOkLamp()
{
    m_link->setTpProt(10);
    FlashProgrammer waiter(FlashLine::of(m_link));
    if (waiter.ledWait(m_timing.ledOkWaitMs)) {
        m_link->setTpProt(1);
        sendFlashMode();
        return;
    }
    // Timed out: the status text stays as it is.
    closeSerial();
    endFirmwareJob();
}

// ---- transfers -------------------------------------------------------------------------------

void BoardJobEngine::onAuditPacket(const QString &text)
{
    if (auditPacket == 0) {
        auditPacket = 1;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd10, m_link->sub02, auditPacket), 0);
        return;
    }
    if (byteAt(text, 3) == 0xFF || byteAt(text, 3) < 0) {
        status(QStringLiteral("Reading Board Error"));
        eventPass();
        button(BoardJobUi::Button::AuditRead, kRed);
        if (m_ui.showButton)
            m_ui.showButton(BoardJobUi::Button::AuditReset, false);
        log(m_profile.auditReadRefused);
        m_readBuffer.clear();
        closeSerial();
        enable(true);
        keyScan(true);
        finish(BoardJobEnd::Refused);
        return;
    }
    m_readBuffer += bytesOf(text, 6, gppLength(text) + 2);
    const int boardPacket = word16(text, 4);
    if (boardPacket == 0xFFFF) {
        finishAuditRead();
        return;
    }
    status(QStringLiteral("Read Board ... ") + QString::number(boardPacket));
    eventPass();
    ++auditPacket;
    sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd10, m_link->sub02, auditPacket), 0);
}

bool BoardJobEngine::saveResult(const QByteArray &bytes)
{
    // The path was built by the starter from a checked plain name; the write never follows
    // a link and leaves no half file.
    if (AtomicFile::write(m_resultPath, bytes))
        return true;
    log(QStringLiteral("SALVATAGGIO FILE ") + m_resultPath + QStringLiteral(" Error"));
    return false;
}

void BoardJobEngine::finishAuditRead()
{
    if (m_profile.resultAtPath) {
        const bool saved = saveResult(m_readBuffer);
        m_readBuffer.clear();
        if (saved)
            log(m_profile.auditReadOk);
        closeSerial();
        finish(saved ? BoardJobEnd::Done : BoardJobEnd::Failed, saved ? m_resultPath : QString());
        return;
    }
    const QString local = Locations::zelvo() + QLatin1Char('/') + jobFileName;
    const bool written = AtomicFile::writeCreatingDir(local, m_readBuffer);
    m_readBuffer.clear();
    log(m_profile.auditReadOk);
    closeSerial();
    if (closedDuringHandBack(local))
        return;
    QString path = local;
    if (written && copyToKey(jobFileName, &path)) {
        status(QStringLiteral("Reading Board OK"));
        eventPass();
        button(BoardJobUi::Button::AuditRead, kLime);
        button(BoardJobUi::Button::AuditReset, kBlack);
        if (m_ui.showButton)
            m_ui.showButton(BoardJobUi::Button::AuditReset, true);
        log(QStringLiteral("SCARICO FILE AUDIT ") + jobFileName + QStringLiteral(" OK"));
    } else {
        status(QStringLiteral("Save File Error"));
        eventPass();
        button(BoardJobUi::Button::AuditRead, kRed);
        if (m_ui.showButton)
            m_ui.showButton(BoardJobUi::Button::AuditReset, false);
        log(QStringLiteral("SALVATAGGIO FILE AUDIT ") + jobFileName + QStringLiteral(" Error"));
    }
    keyScan(true);
    enable(true);
    handBackAgain();
    finish(written ? BoardJobEnd::Done : BoardJobEnd::Failed);
}

bool BoardJobEngine::closedDuringHandBack(const QString &localPath)
{
    if (m_stop != Stop::Closed)
        return false;
    // The form closed while the port was handed back (the key may be gone): the read's file
    // goes nowhere, and the copy kept for the key is not left behind.
    QFile::remove(localPath);
    finish(BoardJobEnd::Failed);
    return true;
}

bool BoardJobEngine::copyToKey(const QString &name, QString *localPath)
{
    const QString root = m_ui.keyRoot ? m_ui.keyRoot() : QString();
    QFile local(*localPath);
    if (root.isEmpty() || !local.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = local.readAll();
    local.close();
    // The name is built here, never taken from outside: no path can come with it.
    if (!AtomicFile::write(QFileInfo(root).absoluteFilePath() + QLatin1Char('/') + name, bytes))
        return false;
    QFile::remove(*localPath);
    return true;
}

void BoardJobEngine::onPrmPacket(const QString &text)
{
    if (!m_prm)
        return;
    const int l = gppLength(text);
    if (prmPacket == 0) {
        const int last = word16(text, 34);
        if (last < 0) {
            // Too short to say how many packets follow: nothing to read.
            log(QStringLiteral("Errore lettura PRM pacchetto 0"));
            status(QStringLiteral("Read Board Error"));
            m_prm.reset();
            closeSerial();
            finish(BoardJobEnd::Failed);
            return;
        }
        prmPackets = last;
        if (byteAt(text, 31) != 0xFF)
            m_prm->addPacket(bytesOf(text, 4, l + 2));
        prmPacket = 1;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd20, m_link->sub01, prmPacket), 0);
        return;
    }
    m_prm->addPacket(bytesOf(text, 4, l + 2));
    status(QStringLiteral("Read Board ... ") + QString::number(percent(prmPacket, prmPackets)) + QLatin1Char('%'));
    if (prmPacket < prmPackets) {
        ++prmPacket;
        sendCmd(PrmWriteDialogue::packetRequest(m_link->cmd20, m_link->sub01, prmPacket), 0);
        return;
    }
    finishPrmRead();
}

void BoardJobEngine::finishPrmRead()
{
    // The last packet's status let events run: a close there has ended the read.
    if (halted() || !m_prm)
        return;
    const QByteArray file = m_prm->finish();
    m_prm.reset();
    if (m_profile.resultAtPath) {
        const bool saved = saveResult(file);
        if (saved)
            log(QStringLiteral("READ ") + m_resultPath + QStringLiteral(" OK"));
        closeSerial();
        finish(saved ? BoardJobEnd::Done : BoardJobEnd::Failed, saved ? m_resultPath : QString());
        return;
    }
    const QString local = Locations::zelvo() + QLatin1Char('/') + jobFileName;
    const bool written = AtomicFile::writeCreatingDir(local, file);
    closeSerial();
    if (closedDuringHandBack(local))
        return;
    QString path = local;
    if (written && copyToKey(jobFileName, &path)) {
        status(QStringLiteral("Reading Board OK"));
        eventPass();
        button(BoardJobUi::Button::PrmRead, kLime);
        log(QStringLiteral("SCARICO FILE PRM ") + jobFileName + QStringLiteral(" OK"));
    } else {
        status(QStringLiteral("Reading Board Error"));
        eventPass();
        button(BoardJobUi::Button::PrmRead, kBlack);
        log(QStringLiteral("SCARICO FILE PRM ") + jobFileName + QStringLiteral(" Error"));
    }
    enable(true);
    keyScan(true);
    handBackAgain();
    finish(written ? BoardJobEnd::Done : BoardJobEnd::Failed);
}

void BoardJobEngine::writeEnd(const QString &logLine, BoardJobEnd::Kind kind, bool consume)
{
    if (!logLine.isEmpty())
        log(logLine);
    // The remote forms' downloaded file has been used, whatever the board said of it.
    if (consume && m_profile.consumeWriteFile)
        QFile::remove(selectedPath);
    closeSerial();
    enable(true);
    keyScan(false);
    // The second hand-back belongs to the writes that went through.
    if (kind == BoardJobEnd::Done)
        handBackAgain();
    finish(kind);
}

void BoardJobEngine::onPrmWriteAck(const QString &text)
{
    const int st = byteAt(text, 3);
    if (st != 0) {
        status(QStringLiteral("Write Board Error ") + SerialFrames::hex8(quint32(qMax(0, st)))
               + QStringLiteral(" pacchetto ") + QString::number(prmPacket));
        // The parameter write leaves its button's colour as it is (the user-settings write
        // colours its own).
        eventPass();
        writeEnd(m_profile.prmWriteRefused, BoardJobEnd::Refused);
        return;
    }
    if (prmPacket == 0) {
        const int capacity = word16(text, 28);
        packetSize = capacity - 8;
        // A capacity of 8 or less leaves no room for data in a packet.
        if (capacity < 0 || packetSize <= 0) {
            status(QStringLiteral("Write Board Error"));
            button(BoardJobUi::Button::PrmWrite, kRed);
            writeEnd(QStringLiteral("Errore Scrittura PRM pacchetto 0"), BoardJobEnd::Failed, false);
            return;
        }
        prmPackets = (writeData.size() + packetSize - 1) / packetSize;
        eventPass();
    }
    if (prmPacket >= prmPackets) {
        status(QStringLiteral("Write Board OK"));
        eventPass();
        writeEnd(m_profile.prmWriteOk);
        return;
    }
    ++prmPacket;
    status(QStringLiteral("Write Board ... ") + QString::number(percent(prmPacket, prmPackets)) + QLatin1Char('%'));
    eventPass();
    sendCmd(writePacketRequest(false, prmPacket), 0);
}

QString BoardJobEngine::writePacketRequest(bool ums, int n) const
{
    const QByteArray chunk = writeData.mid((n - 1) * packetSize, packetSize);
    return PrmWriteDialogue::packetRequest(ums ? m_link->cmd30 : m_link->cmd20, m_link->sub02, n, chunk);
}

void BoardJobEngine::onUmsWriteAck(const QString &text)
{
    if (umsPacket == 0) {
        const int told = byteAt(text, 28);
        packetSize = told < 0 ? -1 : told - m_profile.umsSizeReserve;
        // A packet size of 0 cannot carry the file.
        if (packetSize <= 0) {
            status(QStringLiteral("Write Board Error"));
            button(BoardJobUi::Button::UmsWrite, kRed);
            writeEnd(QStringLiteral("Errore scrittura UMS pacchetto 0"), BoardJobEnd::Failed, false);
            return;
        }
        umsPackets = (writeData.size() + packetSize - 1) / packetSize;
    }
    if (umsPackets <= umsPacket) {
        if (!m_profile.umsEndKeepsProgress) {
            status(QStringLiteral("Write Board OK"));
            eventPass();
            button(BoardJobUi::Button::UmsWrite, kLime);
        }
        writeEnd(m_profile.umsWriteOk);
        return;
    }
    ++umsPacket;
    status(QStringLiteral("Write Board ... ") + QString::number(percent(umsPacket, umsPackets)) + QLatin1Char('%'));
    sendCmd(writePacketRequest(true, umsPacket), 0);
}

void BoardJobEngine::onAuditReset(const QString &text)
{
    const bool reset = byteAt(text, 3) == 0;
    if (reset) {
        log(QStringLiteral("RESET AUDIT OK"));
        status(QStringLiteral("Reset EVA-DTS OK"));
        eventPass();
        button(BoardJobUi::Button::AuditReset, kLime);
    } else {
        log(QStringLiteral("RESET AUDIT KO"));
        status(QStringLiteral("Reset EVA-DTS Error"));
        eventPass();
        button(BoardJobUi::Button::AuditReset, kRed);
    }
    closeSerial();
    enable(true);
    keyScan(false);
    handBackAgain();
    finish(reset ? BoardJobEnd::Done : BoardJobEnd::Refused);
}

void BoardJobEngine::onSlaveList(const QString &text)
{
    if (byteAt(text, 3) == 0) {
        QString label = versionText;
        const int count = (gppLength(text) - 2) / 8;
        for (int k = 0; k < count; ++k) {
            const int at = 4 + 8 * k;
            const int word = word16(text, at);
            const int second = byteAt(text, at + 2), a = byteAt(text, at + 3), b = byteAt(text, at + 4);
            if (word < 0 || second < 0 || a < 0 || b < 0)
                break;
            label += QLatin1Char('\n') + QStringLiteral("Slave ") + QString::number(k + 1)
                     + QStringLiteral(" FW") + identityParts(word, second, a, b);
        }
        if (m_ui.versionLabel)
            m_ui.versionLabel(label);
    }
    closeSerial();
    finish(BoardJobEnd::Done);
}

// ---- firmware ----------------------------------------------------------------------------------

void BoardJobEngine::onBoardList(const QString &text)
{
    boardNumber = MasterBoard::boardNumberFor(text, fwIdentity);
    if (boardNumber != 0) {
        serialStep = BoardSelect;
        // The selected board waits for its run from here: it goes on to its end.
        m_writing = true;
        sendCmd(MasterBoard::boardSelectRequest(boardNumber), 2);
        return;
    }
    failFirmware();
}

void BoardJobEngine::failFirmware()
{
    log(QStringLiteral("PROGRAMMAZIONE FW ERROR"));
    status(QStringLiteral("Program Board Error"));
    eventPass();
    button(BoardJobUi::Button::Firmware, kRed);
    closeSerial();
    enable(true);
    endFirmwareJob();
}

void BoardJobEngine::endFirmwareJob()
{
    m_map.release();
    m_srec.release();
    finish(BoardJobEnd::Failed);
}

void BoardJobEngine::onBoardSelect(const QString &)
{
    m_link->setTpProt(10);
    FlashProgrammer waiter(FlashLine::of(m_link));
    const bool aa = waiter.ledWait(m_timing.masterLedWaitMs);
    if (m_srecJob) {
        // The master board is programmed once its LED wait is over, however it ended.
        FlashProgrammer p(FlashLine::of(m_link));
        p.setTimeouts(m_timing.flash);
        programmed(p.sendBlockSrecMaster(m_srec));
        return;
    }
    if (aa) {
        m_link->setTpProt(1);
        programMHX();
        return;
    }
    enable(true);
    log(QStringLiteral("Program Board Error"));
    closeSerial();
    endFirmwareJob();
}

void BoardJobEngine::programMHX()
{
    if (!m_map.hasImage() || m_map.rowTotal() <= 0) {
        log(QStringLiteral("nothing to program for this board: ") + fwFileName);
        programmed(false);
        return;
    }
    m_link->setTpProt(10);
    LauncherWait::pause(m_timing.beforeRunMs);
    FlashProgrammer p(FlashLine::of(m_link));
    p.setTimeouts(m_timing.flash);
    p.setProgress([this](int done, int total) {
        status(FlashProgrammer::progressText(done, total));
        eventPass();
    });
    const bool ok = p.sendMHX(m_map);
    if (!ok)
        log(QStringLiteral("failed at ") + p.failedStep());
    programmed(ok);
}

void BoardJobEngine::programmed(bool ok)
{
    m_map.release();
    m_srec.release();
    if (!ok) {
        failFirmware();
        return;
    }
    log(QStringLiteral("PROGRAMMAZIONE FW OK"));
    status(QStringLiteral("Program Board OK"));
    eventPass();
    button(BoardJobUi::Button::Firmware, kLime);
    if (!m_profile.reprobeAfterFirmware) {
        // The remote forms' downloaded firmware has been programmed: it goes.
        if (m_profile.consumeWriteFile)
            QFile::remove(selectedPath);
        closeSerial();
        finish(BoardJobEnd::Done);
        return;
    }
    closeSerial();
    serialJob = NoJob;
    serialStep = Probe;
    enable(true);
    emit jobEnded();
    LauncherWait::pause(m_timing.afterSuccessMs);
    // A form closed meanwhile (its close waited for the run) starts no search.
    if (!jobLive())
        return;
    // A fresh search and probe show the board's new identity.
    openSeriale();
    keyScan(false);
}
