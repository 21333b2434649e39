// The order executor of the remote forms: at each tick it hands the serial port back, reads
// the executed-orders file and starts the first due order; sessions, installs and board jobs
// settle the order when they end.
#include "remoteform.h"

#include "atomicfile.h"
#include "clock.h"
#include "commandrunner.h"
#include "downloadkind.h"
#include "launcherglobals.h"
#include "remotenames.h"
#include "remoteorder.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>

namespace {
constexpr qint64 kMaxIdentityFile = 64 * 1024;
} // namespace

void RemoteForm::update2FTP()
{
    if (usbOpen) {
        writeLogFtp(QStringLiteral("ATTENDO - USB aperta"));
        return;
    }
    if (busyGate())
        return;
    closeSerial();
    // Nothing runs now: whatever was started earlier has ended, counted or settled.
    orderInHand = false;
    orderLines = readOrderFile(eseguitoPath());
    const QDateTime now = Clock::now();
    for (int i = 0; i < orderLines.size(); ++i) {
        const RemoteOrder order = RemoteOrder::read(orderLines.at(i));
        const bool waitsForGui = order.kind == RemoteOrder::Kind::Delete || order.kind == RemoteOrder::Kind::Copy
                                 || order.kind == RemoteOrder::Kind::Reset;
        if (waitsForGui && erogazione) {
            writeLogFtp(QStringLiteral("ATTENDO - GUI in uso"));
            return;
        }
        if (order.kind == RemoteOrder::Kind::Upload || order.kind == RemoteOrder::Kind::Save)
            withAudit = false;
        if (order.kind == RemoteOrder::Kind::Reset)
            orderAttempts = 0;
        if (order.kind == RemoteOrder::Kind::None || !order.isDue(now))
            continue;
        bool endsTick = false;
        switch (order.kind) {
        case RemoteOrder::Kind::Delete: endsTick = runDelete(i, order.target); break;
        case RemoteOrder::Kind::Download: endsTick = runDownload(i, order.target); break;
        case RemoteOrder::Kind::Copy: endsTick = runCopy(i, order.target); break;
        case RemoteOrder::Kind::Upload: endsTick = runUpload(i, order.target); break;
        case RemoteOrder::Kind::Save: endsTick = runSave(i, order.target); break;
        case RemoteOrder::Kind::Reset: endsTick = runReset(i, order.target); break;
        case RemoteOrder::Kind::None: break;
        }
        if (endsTick)
            return;
    }
}

bool RemoteForm::busyGate()
{
    if (!remoteBusy) {
        busySince = QDateTime();
        return false;
    }
    const QDateTime now = Clock::now();
    if (!busySince.isValid())
        busySince = now;
    if (busySince.msecsTo(now) < timings.busyWatchdogMs) {
        writeLogFtp(QStringLiteral("ATTENDO - operazione in corso"));
        return true;
    }
    // Whatever should have ended the order never reported back (a board job that could not
    // start, a session that found another one open): the order counts one failed try and
    // the executor goes on.
    writeLogFtp(QStringLiteral("OPERAZIONE BLOCCATA DA %1 MINUTI - RIPRENDO").arg(timings.busyWatchdogMs / 60000));
    busySince = QDateTime();
    orderInHand = true; // only an order the executor started sets remoteBusy
    orderTryFailed();
    remoteBusy = false;
    return false;
}

void RemoteForm::beginOrder(int index)
{
    orderIndex = index;
    orderInHand = true;
}

void RemoteForm::orderTryFailed()
{
    if (!orderInHand)
        return;
    orderInHand = false; // one count a try, whatever else the try's end reports
    ++orderAttempts;
    if (orderAttempts >= kOrderTries)
        giveUpOrder(QStringLiteral("Operazione ignorata"));
}

void RemoteForm::giveUpOrder(const QString &logLine)
{
    if (!logLine.isEmpty())
        writeLogFtp(logLine);
    // Counted as failed to the limit, so the partner goes with it.
    orderAttempts = std::max(orderAttempts, kOrderTries);
    multiCopy = false;
    refreshEseguito();
    orderInHand = false;
}

bool RemoteForm::refuseName(int index, const QString &target)
{
    beginOrder(index);
    giveUpOrder(QStringLiteral("NAME REFUSED ") + RemoteNames::shown(target.left(200)));
    remoteBusy = false;
    sendLog();
    return true;
}

void RemoteForm::startSession(int phase)
{
    sessionPhase = phase;
    phaseSession();
}

// ---- [DELETE]: videos ----

bool RemoteForm::runDelete(int index, const QString &target)
{
    // The target names files of the video folder itself, or a pattern of them.
    if (!RemoteNames::isPlainName(target))
        return refuseName(index, target);
    const QString videoDir = basePath + QStringLiteral("/Video");
    const QString ext = RemoteOrder::extensionOf(target);
    if (ext == QLatin1String(".*")) {
        QDir(videoDir).removeRecursively();
        QDir().mkpath(videoDir);
        writeLogFtp(QStringLiteral("REMOVE ALL VIDEO OK "));
    } else if (!target.startsWith(QLatin1String("*."))) {
        // Only a file of the video folder itself, never a folder.
        if (!QFileInfo(videoDir + QLatin1Char('/') + target).isDir())
            QFile::remove(videoDir + QLatin1Char('/') + target);
        writeLogFtp(QStringLiteral("REMOVE VIDEO ") + target + QStringLiteral(" OK"));
    } else {
        const QStringList matches = QDir(videoDir).entryList({target}, QDir::Files | QDir::Hidden | QDir::System,
                                                             QDir::Name | QDir::IgnoreCase);
        if (matches.isEmpty())
            writeLogFtp(QStringLiteral("NO VIDEO TO DELETE"));
        for (const QString &name : matches) {
            if (!name.endsWith(ext))
                continue;
            QFile::remove(videoDir + QLatin1Char('/') + name);
            writeLogFtp(QStringLiteral("REMOVE VIDEO ") + name + QStringLiteral(" OK"));
        }
    }
    createVideoFile();
    beginOrder(index);
    refreshEseguito();
    startSession(7);
    return true;
}

// ---- [DOWNLOAD] and [COPY] ----

bool RemoteForm::runDownload(int index, const QString &target)
{
    // The path is asked of the server inside the session folder; its last part names the
    // download in the download folder (or is a pattern of names).
    const QString path = RemoteNames::insidePath(target);
    if (path.isEmpty())
        return refuseName(index, target);
    remoteBusy = true;
    beginOrder(index);
    transferList.clear();
    listedBytes.clear();
    downloadIndex = 0;
    if (!path.contains(QLatin1Char('*'))) {
        transferList << path;
        // Code comes with its detached signature from the same server folder.
        if (DownloadKind::isCode(RemoteOrder::fileNameOf(path), programPrefix()))
            transferList << DownloadKind::signatureOf(path);
        startSession(2);
        return true;
    }
    downloadExt = RemoteOrder::extensionOf(path);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        downloadFolder = path.left(slash);
        startSession(8);
    } else {
        downloadFolder.clear();
        startSession(3);
    }
    return true;
}

bool RemoteForm::runCopy(int index, const QString &target)
{
    const QString path = RemoteNames::insidePath(target);
    if (path.isEmpty())
        return refuseName(index, target);
    const QString name = RemoteOrder::fileNameOf(path);
    remoteBusy = true;
    beginOrder(index);
    multiCopy = false;
    if (name == QLatin1String("*.*"))
        gestioneFileMulti();
    else
        gestioneFile(remoteDir + QStringLiteral("/Download/") + name);
    return true;
}

// ---- [UPLOAD] and [SAVE] ----

bool RemoteForm::runUpload(int index, const QString &target)
{
    // The last part names what the export writes into the remote folder; the whole path
    // names, with the alarm uploads, a folder on the server.
    const QString path = RemoteNames::insidePath(target);
    if (path.isEmpty())
        return refuseName(index, target);
    beginOrder(index);
    if (path.contains(QLatin1String("*.*"))) {
        writeLogFtp(QStringLiteral("Operazione UPLOAD *.* non consentita"));
        remoteBusy = false;
        refreshEseguito();
        return false;
    }
    if (path.toLower().endsWith(QLatin1String(".vzk"))) {
        remoteBusy = true;
        transferList.clear();
        uploadExt = RemoteOrder::extensionOf(path);
        exportVzk(path);
        return true;
    }
    if (erogazione) {
        writeLogFtp(QStringLiteral("ATTENDO - GUI in uso"));
        return true;
    }
    remoteBusy = true;
    transferList.clear();
    uploadExt = RemoteOrder::extensionOf(path);
    if (path.toLower().endsWith(QLatin1String(".prm"))) {
        exportPRM(path);
    } else if (path.endsWith(QLatin1String(".txt"))) {
        if (transport.sftp && alarmTarget.isEmpty())
            alarmTarget = path;
        exportAUD(path);
    } else if (path.endsWith(QLatin1String(".csv"))) {
        writeVersionReport();
        uploadExt = QStringLiteral(".txt");
        withAudit = true;
        exportAUD(path.left(path.indexOf(QLatin1Char('.'))) + QStringLiteral(".txt"));
    } else {
        writeLogFtp(QStringLiteral("File ") + target + QStringLiteral(" non gestito"));
        remoteBusy = false;
        refreshEseguito();
    }
    return true;
}

void RemoteForm::writeVersionReport()
{
    QStringList identity;
    QFile in(basePath + QStringLiteral("/applicazione.txt"));
    if (QFileInfo(in.fileName()).isFile() && QFileInfo(in.fileName()).size() <= kMaxIdentityFile
        && in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream s(&in);
        while (!s.atEnd())
            identity << s.readLine();
    }
    QString report = QLatin1String(kLauncherCode) + QStringLiteral(" vers. ") + QLatin1String(kLauncherVersion);
    for (const QString &line : qAsConst(identity))
        report += QLatin1Char('\n') + line;
    AtomicFile::writeCreatingDir(basePath + QStringLiteral("/LOG/rev.csv"), report.toLocal8Bit());
}

bool RemoteForm::runSave(int index, const QString &target)
{
    // The folder part names where on the server the file goes, the last part the local file.
    const QString path = RemoteNames::insidePath(target);
    if (path.isEmpty())
        return refuseName(index, target);
    const QString name = RemoteOrder::fileNameOf(path);
    remoteBusy = true;
    beginOrder(index);
    saveTarget = path;
    if (!name.startsWith(QLatin1Char('*'))) {
        uploadExt = RemoteOrder::extensionOf(name);
        transferList = QStringList{name};
        uploadIndex = 0;
        startSession(5);
        return true;
    }
    uploadExt = RemoteOrder::extensionOf(name);
    uploadIndex = 0;
    QString source = remoteDir;
    if (uploadExt == QLatin1String(".csv")) {
        source = basePath + QStringLiteral("/LOG");
        withAudit = true;
    }
    transferList.clear();
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden | QDir::System,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : files) {
        if (!f.isSymLink() && f.fileName().endsWith(uploadExt))
            transferList << f.absoluteFilePath();
    }
    if (withAudit)
        transferList << remoteDir + QLatin1Char('/') + settings.machineName + QStringLiteral("_audit.txt");
    if (transferList.isEmpty()) {
        remoteBusy = false;
        refreshEseguito();
        sendLog();
        return true;
    }
    startSession(6);
    return true;
}

// ---- [RESET] ----

bool RemoteForm::runReset(int index, const QString &target)
{
    if (target == settings.machineName) {
        writeLogFtp(QStringLiteral("RESTART SYSTEM"));
        beginOrder(index);
        refreshEseguito();
        CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("reboot")});
        return true;
    }
    if (RemoteOrder::extensionOf(target) == QLatin1String(".txt")) {
        remoteBusy = true;
        beginOrder(index);
        resetAUD();
        return true;
    }
    beginOrder(index);
    refreshEseguito();
    return false;
}
