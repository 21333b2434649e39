#include "remoteboardjobs.h"

#include "boardjobengine.h"
#include "remoteform.h"
#include "remotenames.h"
#include "remoteorder.h"
#include "serialzelvo.h"
#include "signalfile.h"

#include <QFile>
#include <QTimer>

namespace {
constexpr int kHandOverMs = 3000;
// The try fails at this hand-over time-out; the earlier ones ask for the port again.
constexpr int kHandOverTimeOuts = 2;
constexpr int kTakePort = 40;
constexpr int kPortFree = 50;
constexpr int kSaleStarts = 22;
constexpr int kLogSessionPhase = 7;
}

RemoteJobDecision RemoteJobDecision::decide(const BoardJobEnd &end, bool loggedIn, int jobErrors, bool multiCopy)
{
    RemoteJobDecision d;
    d.jobErrors = jobErrors;
    d.ended = end.kind != BoardJobEnd::ProbeRepeated;
    d.clearBusy = d.ended;
    const bool write = end.job == BoardJobEngine::PrmWrite || end.job == BoardJobEngine::UmsWrite
                       || end.job == BoardJobEngine::Firmware;
    switch (end.kind) {
    case BoardJobEnd::Done:
    case BoardJobEnd::Refused:
        d.ok = end.kind == BoardJobEnd::Done;
        if (end.job == BoardJobEngine::AuditReset) {
            // Done or not, the reset is not asked again; the session log goes up at once.
            d.settle = true;
            d.logSession = true;
        } else if (write) {
            // A write the board refused is not retried either; several files of one order
            // settle it when the last one is in.
            d.settle = !multiCopy;
            d.sendLog = true;
        } else {
            // A refused audit read stays pending: the board may answer at a later pass.
            d.settle = d.ok;
            d.sendLog = true;
        }
        break;
    case BoardJobEnd::FileRefused:
        // The downloaded file is no PRM or UMS file: trying it again cannot help.
        d.settle = !multiCopy;
        d.sendLog = true;
        break;
    case BoardJobEnd::NoBoard:
        // A search that found no board counts whether or not a session is logged in.
        ++d.jobErrors;
        if (d.jobErrors > 2) {
            d.settle = true;
            d.gaveUp = true;
        }
        break;
    case BoardJobEnd::LinkError:
    case BoardJobEnd::ProbeRepeated:
    case BoardJobEnd::Failed:
        // Only failures seen while a session is logged in count against the order; the
        // probe that is still being repeated does not give it up.
        if (loggedIn)
            ++d.jobErrors;
        if (d.ended && loggedIn && d.jobErrors > 1) {
            d.settle = true;
            d.gaveUp = true;
            d.line = QStringLiteral("Operazione ignorata");
        }
        d.sendLog = true;
        break;
    }
    return d;
}

RemoteBoardJobs::RemoteBoardJobs(RemoteForm &form)
    : QObject(&form)
    , m_form(form)
{
    qRegisterMetaType<RemoteJobResult>();
    BoardJobUi ui;
    ui.log = [this](const QString &text) {
        m_lastLine = text;
        m_form.writeLogFtp(text);
    };
    ui.debugLog = [this](const QString &text) { m_form.writeLogDebug(text); };
    ui.ended = [this](const BoardJobEnd &end) { onEnded(end); };
    ui.takePort = [this] { return takePort(); };
    const QString name = form.transport.sftp ? QStringLiteral("sFtpForm") : QStringLiteral("FtpForm2_0");
    m_engine = new BoardJobEngine(BoardJobProfile::remote(name), ui, this);
    m_engine->setTiming(BoardJobTiming::remote());
    m_handOverTimer = new QTimer(this);
    m_handOverTimer->setInterval(kHandOverMs);
    connect(m_handOverTimer, &QTimer::timeout, this, &RemoteBoardJobs::handOverTimedOut);
}

RemoteBoardJobs::~RemoteBoardJobs() = default;

bool RemoteBoardJobs::ftp() const
{
    return !m_form.transport.sftp;
}

void RemoteBoardJobs::log(const QString &text)
{
    m_form.writeLogFtp(text);
}

void RemoteBoardJobs::startHandOverTimer()
{
    // Every job on both transports: a front end that does not free the port (stopped,
    // still starting, or the code lost in the file) must not hold the executor for ever; nor
    // does a sale that outlasts the time-outs.
    m_pending = true;
    m_timeOuts = 0;
    if (m_form.erogazione)
        log(QStringLiteral("ATTENDO - GUI in uso"));
    m_handOverTimer->start();
}

void RemoteBoardJobs::handOverTimedOut()
{
    if (!m_pending) {
        m_handOverTimer->stop();
        return;
    }
    if (++m_timeOuts >= kHandOverTimeOuts) {
        resetSerialGUI();
        return;
    }
    // No request while a sale runs: the front end would give up the sale's port. The sale's
    // end asks (saleEnded).
    if (m_form.erogazione)
        return;
    // Asked again: a request that another writer replaced (a late acknowledgement of the
    // hand-back written just before it, a code of the front end's) is seen now.
    askAgain();
}

bool RemoteBoardJobs::takePort()
{
    // The job waits for the end of the sale, within the hand-over time-outs.
    if (m_form.erogazione)
        return true;
    return requestPort() != Request::Failed;
}

void RemoteBoardJobs::askAgain()
{
    if (requestPort() != Request::Waiting)
        log(QStringLiteral("CLOSE SERIAL UI - RETRY"));
}

RemoteBoardJobs::Request RemoteBoardJobs::requestPort()
{
    // Looked at and written in one step under the mailbox lock. An answer (50) waiting for the
    // launcher's watcher is not replaced, nor the start of a sale (22) not yet relayed: the
    // front end would give up the sale's port, and the sale's end asks instead.
    int found = 0;
    if (SignalFile::writeUnlessHolding({kPortFree, kSaleStarts}, kTakePort, &found))
        return Request::Written;
    return found == kPortFree || found == kSaleStarts ? Request::Waiting : Request::Failed;
}

void RemoteBoardJobs::saleEnded()
{
    if (!m_pending)
        return;
    // Queued, after the launcher has done with the code that ended the sale (its clear of
    // that code included): the request is the last write.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pending && !m_form.erogazione)
                askAgain();
        },
        Qt::QueuedConnection);
}

// ---- starters -----------------------------------------------------------------------------

QString RemoteBoardJobs::resultName(const QString &orderName, const QString &machineName, const QString &ext,
                                    bool audit)
{
    // The last part of the order's path inside the remote folder ("PARAM/P1.prm" and
    // "/PARAM/P1.prm" give "P1.prm", as their [SAVE] partners look for it); none when a part
    // of the path is not a plain name.
    QString name = RemoteNames::localName(orderName);
    if (name.startsWith(QLatin1Char('*')))
        name = machineName + (audit ? QStringLiteral("_audit") : QString()) + ext;
    // One plain name in the upload folder, nothing that reaches out of it.
    if (!RemoteNames::isPlainName(name))
        return QString();
    for (const QChar c : qAsConst(name))
        if (!c.isPrint())
            return QString();
    return name;
}

QString RemoteBoardJobs::resultPath(const QString &name, bool audit)
{
    const QString result = resultName(name, m_form.settings.machineName, m_form.uploadExt, audit);
    if (result.isEmpty() || m_form.remoteDir.isEmpty()) {
        // The order can never give a file: it is given up rather than run at every pass.
        log(QStringLiteral("NOME FILE NON VALIDO ") + RemoteNames::shown(name.left(80)));
        RemoteJobResult r;
        r.serialJob = audit ? BoardJobEngine::AuditRead : BoardJobEngine::PrmRead;
        r.settled = r.gaveUp = true;
        r.logLine = QStringLiteral("NOME FILE NON VALIDO");
        m_form.giveUpOrder(QString()); // with its partner: it can never succeed
        m_form.remoteBusy = false;
        m_form.sendLog();
        emit jobFinished(r);
        return QString();
    }
    return m_form.remoteDir + QLatin1Char('/') + result;
}

void RemoteBoardJobs::exportPRM(const QString &name)
{
    const QString path = resultPath(name, false);
    if (path.isEmpty())
        return;
    if (!m_engine->startPrmRead(path))
        return;
    log(QStringLiteral("START EXPORT FILE ") + path.mid(m_form.remoteDir.size() + 1));
    log(QStringLiteral("CLOSE SERIAL PORT UI"));
    startHandOverTimer();
}

void RemoteBoardJobs::exportAUD(const QString &name)
{
    log(QStringLiteral("START EXPORT FILE AUDIT"));
    const QString path = resultPath(name, true);
    if (path.isEmpty())
        return;
    if (!m_engine->startAuditRead(path))
        return;
    log(ftp() ? QStringLiteral("CLOSE SERIAL UI AUDIT") : QStringLiteral("CLOSE SERIAL UI "));
    startHandOverTimer();
}

void RemoteBoardJobs::resetAUD()
{
    log(QStringLiteral("START RESET AUDIT"));
    if (!m_engine->startAuditReset())
        return;
    log(QStringLiteral("CLOSE SERIAL UI "));
    startHandOverTimer();
}

void RemoteBoardJobs::importPRM(const QString &path)
{
    if (!m_engine->importPRM(path, path))
        return;
    log(QStringLiteral("CLOSE SERIAL UI "));
    startHandOverTimer();
}

void RemoteBoardJobs::importUMS(const QString &path)
{
    if (!m_engine->importUMS(path, path))
        return;
    log(QStringLiteral("CLOSE SERIAL UI "));
    startHandOverTimer();
}

void RemoteBoardJobs::importMHX(const QString &path)
{
    if (!m_engine->importMHX(path, path))
        return;
    log(QStringLiteral("CLOSE SERIAL UI "));
    startHandOverTimer();
}

// ---- the hand-over ------------------------------------------------------------------------

void RemoteBoardJobs::openSeriale()
{
    m_handOverTimer->stop();
    if (m_engine->link()->isPortOpen()) {
        if (ftp())
            log(QStringLiteral("SERIALE FTP GIA' APERTA "));
        return;
    }
    log(QStringLiteral("OPEN SERIAL FTP "));
    if (!m_pending) {
        // The front end freed the port for a job that is no longer waiting (it timed out, or
        // the code came twice): give the port back rather than run the last job again.
        m_form.writeLogDebug(QStringLiteral("nessun lavoro in attesa della seriale"));
        m_engine->closeSerial();
        return;
    }
    m_pending = false;
    m_engine->openSeriale();
}

void RemoteBoardJobs::closeSerial()
{
    m_pending = false;
    m_handOverTimer->stop();
    m_engine->closeSerial();
}

void RemoteBoardJobs::resetSerialGUI()
{
    log(QStringLiteral("RESET CLOSE SERIAL GUI - TIMEOUT"));
    m_handOverTimer->stop();
    m_pending = false;
    m_form.remoteBusy = false;
    if (m_engine->link()->isPortOpen())
        m_engine->link()->close();
    // The try failed: counted against the order, which is given up at its last try. The port
    // is handed back (41) at the executor's next pass.
    const bool lastTry = m_form.orderInHand && m_form.orderAttempts + 1 >= RemoteForm::kOrderTries;
    m_form.orderTryFailed();
    RemoteJobResult r;
    r.serialJob = m_engine->serialJob;
    r.settled = r.gaveUp = lastTry;
    r.logLine = QStringLiteral("RESET CLOSE SERIAL GUI - TIMEOUT");
    emit jobFinished(r);
}

void RemoteBoardJobs::setTiming(const BoardJobTiming &timing)
{
    m_engine->setTiming(timing);
}

void RemoteBoardJobs::setHandOverMs(int ms)
{
    m_handOverTimer->setInterval(ms);
}

// ---- ends ---------------------------------------------------------------------------------

void RemoteBoardJobs::onEnded(const BoardJobEnd &end)
{
    const RemoteJobDecision d = RemoteJobDecision::decide(end, m_form.loggedIn, m_form.orderAttempts, m_form.multiCopy);
    if (d.ended) {
        m_pending = false;
        m_handOverTimer->stop();
    }
    // A file that is no PRM or UMS file is consumed like one the board refused.
    if (end.kind == BoardJobEnd::FileRefused && !end.file.isEmpty())
        QFile::remove(end.file);
    m_form.orderAttempts = d.jobErrors;
    if (!d.line.isEmpty())
        log(d.line);
    if (d.settle)
        m_form.refreshEseguito();
    if (d.clearBusy)
        m_form.remoteBusy = false;
    if (d.sendLog)
        m_form.sendLog();
    if (d.logSession) {
        m_form.sessionPhase = kLogSessionPhase;
        m_form.phaseSession();
    }
    if (!d.ended)
        return;
    RemoteJobResult r;
    r.serialJob = end.job;
    r.ok = d.ok;
    r.settled = d.settle;
    r.gaveUp = d.gaveUp;
    r.file = end.file;
    r.logLine = d.line.isEmpty() ? m_lastLine : d.line;
    emit jobFinished(r);
}
