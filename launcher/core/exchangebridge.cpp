#include "exchangebridge.h"

#include "clock.h"
#include "commandrunner.h"
#include "exchangelog.h"
#include "filesteps.h"
#include "locations.h"
#include "ownedfile.h"
#include "remotenames.h"
#include "themearchive.h"
#include "themeinstall.h"
#include "ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTimer>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcExchange, "vm.exchange")

namespace {
constexpr int kSettleMs = 2000;
constexpr int kCommandWaitMs = 30000;
// A parameter file holds a few kilobytes; anything far bigger is no parameter file.
constexpr qint64 kMaxParameterFile = 1024 * 1024;
const QString kFrontEnd = QStringLiteral("JQVMORVANE");

QString jobMarkerPath()
{
    return Locations::zelvo() + QStringLiteral("/.ExchangeTheme.job");
}

// "device:inode" of a folder: a folder keeps it through renames and exchanges.
QByteArray folderIdentity(const QString &folder)
{
    struct stat st;
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
}

bool endsWith(const QString &name, const char *extension)
{
    return name.toLower().endsWith(QLatin1String(extension));
}
} // namespace

ExchangeBridge::ExchangeBridge(Host host, bool &dispensingFlag, bool &busyFlag, QObject *parent)
    : QObject(parent),
      m_host(std::move(host)),
      dispensing(dispensingFlag),
      exchangeBusy(busyFlag),
      m_eva({m_host.writeLog})
{
    m_timerRunFile = m_host.timerRunFile;
    if (!m_timerRunFile) {
        m_timerRunFile = new QTimer(this);
        connect(m_timerRunFile, &QTimer::timeout, this, &ExchangeBridge::runFile);
    }
    m_timerRunFile->setInterval(kSettleMs);
}

ExchangeBridge::~ExchangeBridge() = default;

QString ExchangeBridge::exchangeFolder()
{
    return Locations::path(QStringLiteral("/var/exchange"));
}

QString ExchangeBridge::logFile()
{
    return ExchangeLog::path();
}

QString ExchangeBridge::themeJobMarker()
{
    return jobMarkerPath();
}

QString ExchangeBridge::keyFile()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/key.key"));
}

void ExchangeBridge::setSettleInterval(int ms)
{
    m_timerRunFile->setInterval(ms);
}

void ExchangeBridge::log(const QString &text) const
{
    if (m_host.writeLog)
        m_host.writeLog(text);
}

void ExchangeBridge::start()
{
    detectKey();
    m_eva.loadNumber();
    m_watcher = new QFileSystemWatcher(this);
    m_watcher->addPath(exchangeFolder());
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ExchangeBridge::exchangeDir);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ExchangeBridge::exchangeFile);
}

void ExchangeBridge::detectKey()
{
    const QString path = keyFile();
    if (QFileInfo::exists(path))
        return;
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        parts << QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(255), 2, 16,
                                           QLatin1Char('0')).toUpper();
    OwnedFile::write(path, parts.join(QLatin1Char(':')).toLatin1() + '\n');
}

// ---- finding and settling a file -----------------------------------------------------------

void ExchangeBridge::exchangeDir(const QString &folder)
{
    // A parameter job holds its file until it ends; its success renames the file, which
    // starts the next scan.
    if (m_dialogue.isActive())
        return;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::AllEntries, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (!endsWith(name, ".qmz") && !endsWith(name, ".prm"))
            continue;
        const QString path = dir.filePath(name);
        // No hold yet: the front end is held down only while a theme job has it stopped.
        // Taken here, a file that never runs (empty, or found during a dispensing whose
        // front end then ends before reporting its end) kept the front end down for good.
        m_currentFile = name;
        if (m_watcher && !m_watcher->files().contains(path))
            m_watcher->addPath(path);
        const QFileInfo info(path);
        m_exchangeSize = info.size();
        if (info.lastModified() < Clock::now())
            runFile();
        else
            // Written this very moment: its job runs once its size has stayed the same for
            // the settle interval, even when no further change of the file is reported.
            m_timerRunFile->start();
        return; // one file a scan
    }
}

void ExchangeBridge::exchangeFile(const QString &path)
{
    // Only the file in hand: a change of another watched file must not start this one's job
    // with that file's size.
    if (QFileInfo(path).fileName() != m_currentFile)
        return;
    const qint64 size = QFileInfo(path).size();
    if (size > 0 && size != m_exchangeSize) {
        m_exchangeSize = size;
        m_timerRunFile->start();
    }
}

void ExchangeBridge::runFile()
{
    if (dispensing)
        return;
    m_timerRunFile->stop();
    if (m_exchangeSize <= 0 || m_dialogue.isActive())
        return;
    if (endsWith(m_currentFile, ".qmz"))
        themeJob(m_currentFile);
    else if (endsWith(m_currentFile, ".prm"))
        parameterJob(m_currentFile);
}

// ---- theme archive -------------------------------------------------------------------------

QString ExchangeBridge::unpackTheme(const QString &archive)
{
    const ThemeFolders folders = ThemeFolders::standard();
    const QString staging = ThemeArchive::makeStaging(folders.temp);
    if (staging.isEmpty())
        return {};
    ZipArchive zip;
    const QByteArray password = m_host.themePassword ? m_host.themePassword() : QByteArray();
    if (!zip.open(archive) || !zip.extractTo(staging, password)) {
        qCDebug(lcExchange) << "estrazione fallita:" << zip.errorString();
        ThemeInstall::removeStaging(staging);
        return {};
    }
    return staging;
}

void ExchangeBridge::themeJob(const QString &name)
{
    if (m_host.writeSignal)
        m_host.writeSignal(90);
    saveLogExchange(QStringLiteral("Start QMZ "));
    const QString archive = exchangeFolder() + QLatin1Char('/') + name;

    const QString staged = unpackTheme(archive);
    if (staged.isEmpty()) {
        saveLogExchange(QStringLiteral("QMZ ERROR EXTRAXTION not UNZIP"));
        m_eva.writeEVA(QStringLiteral("EIV_1"), false);
        return;
    }

    // The unpacked set is checked where it was unpacked: left-overs of an earlier archive
    // in the extraction folder never make an incomplete one pass, and the front end keeps
    // running when the archive is refused.
    const ThemeFolders folders = ThemeFolders::standard();
    ThemeFolders check = folders;
    check.temp = staged;
    bool installed = ThemeArchive::checkQMZ(check);
    if (!installed) {
        ThemeInstall::removeStaging(staged);
    } else {
        // The front end stays down from its stop to the end of the install, and no longer.
        if (m_host.setHold)
            m_host.setHold(true);
        CommandRunner::instance()->run(QStringLiteral("killall"), {kFrontEnd}, kCommandWaitMs);
        // The unpacked set becomes the extraction folder in one step (the old one is set
        // aside, never emptied in place) and the live set is swapped from it. Just before
        // the live swap the job is recorded with the new live folder's identity: a start
        // after a power cut that finds the swap done finishes the job instead of running it
        // again over the new theme.
        ThemeInstall::Steps steps;
        steps.beforeLiveSwap = [&name](const QString &newLive) { return recordThemeJob(name, newLive); };
        installed = ThemeInstall::installUnpacked(folders, staged, steps);
        if (installed)
            ThemeArchive::upDateInfoQMZ(ThemeArchive::identityFile());
        else
            dropThemeJob();
        if (m_host.setHold)
            m_host.setHold(false);
    }
    if (!installed) {
        saveLogExchange(QStringLiteral("QMZ ERROR EXTRAXTION"));
        m_eva.writeEVA(QStringLiteral("EIV_1"), false);
        return;
    }
    endThemeJob(name, [this](const QString &text) { saveLogExchange(text); }, m_eva);
}

bool ExchangeBridge::recordThemeJob(const QString &name, const QString &newLive)
{
    const QByteArray identity = folderIdentity(newLive);
    if (identity.isEmpty())
        return false;
    FileSteps::changed();
    return OwnedFile::write(jobMarkerPath(), name.toUtf8() + '\n' + identity + '\n');
}

void ExchangeBridge::dropThemeJob()
{
    if (!QFileInfo::exists(jobMarkerPath()) && !QFileInfo(jobMarkerPath()).isSymLink())
        return;
    FileSteps::changed();
    QFile::remove(jobMarkerPath());
    FileSteps::syncFolderOf(jobMarkerPath());
}

void ExchangeBridge::endThemeJob(const QString &name, const std::function<void(const QString &)> &logLine,
                                 EvaDtsWriter &eva)
{
    logLine(QStringLiteral("END QMZ"));
    renameToOld(name, logLine);
    eva.writeEVA(QStringLiteral("EIV_1"), true);
    dropThemeJob();
}

QStringList ExchangeBridge::recoverThemeJob(const std::function<void(const QString &)> &writeLog)
{
    const QString marker = jobMarkerPath();
    if (!QFileInfo(marker).isFile() || QFileInfo(marker).isSymLink()) {
        if (QFileInfo(marker).isSymLink())
            dropThemeJob();
        return {};
    }
    QFile in(marker);
    const QList<QByteArray> fields = in.open(QIODevice::ReadOnly) ? in.read(4096).split('\n') : QList<QByteArray>();
    const QString name = QString::fromUtf8(fields.value(0));
    const QByteArray identity = fields.value(1);
    const bool swapped = !identity.isEmpty() && folderIdentity(ThemeFolders::standard().live) == identity;
    if (!swapped || !RemoteNames::isPlainName(name) || !endsWith(name, ".qmz")) {
        // The live set was never swapped: the archive keeps its name and runs again at the
        // next scan.
        dropThemeJob();
        return {QStringLiteral("RECOVERY exchange theme job not installed: ") + name};
    }
    ThemeArchive::upDateInfoQMZ(ThemeArchive::identityFile());
    EvaDtsWriter eva({writeLog});
    eva.loadNumber();
    endThemeJob(name, [](const QString &text) { ExchangeLog::add(text); }, eva);
    return {QStringLiteral("RECOVERY finished the exchange theme job ") + name};
}

void ExchangeBridge::renameToOld(const QString &name)
{
    renameToOld(name, [this](const QString &text) { saveLogExchange(text); });
}

void ExchangeBridge::renameToOld(const QString &name, const std::function<void(const QString &)> &logLine)
{
    const QString base = name.left(name.size() - 4);
    const QString from = exchangeFolder() + QLatin1Char('/') + name;
    const QString to = exchangeFolder() + QLatin1Char('/') + base + QStringLiteral(".old");
    // rename(2) replaces an earlier ".old" of the same name, as mv does; the folder is
    // synced after it. A start that finishes a job whose rename was made finds nothing to
    // rename.
    if (QFileInfo::exists(from) && !FileSteps::rename(from, to))
        qCWarning(lcExchange) << "rinomina fallita:" << name;
    logLine(QStringLiteral("CHANGE NAME ") + name + QStringLiteral(" to ") + base + QStringLiteral(".old"));
}

// ---- parameter file ------------------------------------------------------------------------

void ExchangeBridge::parameterJob(const QString &name)
{
    saveLogExchange(QStringLiteral("Start PRM "));
    exchangeBusy = true;
    if (m_host.setHold)
        m_host.setHold(false);
    m_prmName = name;

    QFile file(exchangeFolder() + QLatin1Char('/') + name);
    const QFileInfo info(file.fileName());
    if (!info.isFile() || info.size() > kMaxParameterFile || !file.open(QIODevice::ReadOnly)) {
        saveLogExchange(QStringLiteral("ERROR OPEN FILE ") + name);
        m_eva.writeEVA(QStringLiteral("EIV_2"), false);
        return;
    }
    m_dialogue.start(PrmWriteDialogue::dataOf(file.readAll()));
    file.close();
    // The front end releases the port and answers 50; the launcher then opens its link and
    // probes the board, and the link's reports come back through exchangeReply.
    if (m_host.writeSignal)
        m_host.writeSignal(40);
}

void ExchangeBridge::exchangeReply(const QString &report, int &linkStep)
{
    const PrmWriteDialogue::Step step = m_dialogue.onReport(report, linkStep);
    switch (step.action) {
    case PrmWriteDialogue::Action::Ignore:
        break;
    case PrmWriteDialogue::Action::Send:
        if (m_host.sendCmd)
            m_host.sendCmd(step.request, 0);
        break;
    case PrmWriteDialogue::Action::Finished:
        finishParameterJob(true);
        break;
    case PrmWriteDialogue::Action::Failed:
        finishParameterJob(false);
        break;
    }
}

void ExchangeBridge::linkUnavailable()
{
    if (!m_dialogue.isActive())
        return;
    m_dialogue.stop();
    finishParameterJob(false);
}

void ExchangeBridge::finishParameterJob(bool ok)
{
    saveLogExchange(ok ? QStringLiteral("WRITE PRM OK") : QStringLiteral("WRITE PRM ERROR"));
    if (m_host.closeSerial)
        m_host.closeSerial();
    if (ok)
        renameToOld(m_prmName);
    m_eva.writeEVA(QStringLiteral("EIV_2"), ok);
}

// ---- the folder's log ----------------------------------------------------------------------

void ExchangeBridge::saveLogExchange(const QString &text)
{
    if (!QFileInfo(exchangeFolder()).isDir())
        return;
    // A full log is replaced by rename: the watch is quiet meanwhile, so that change of the
    // folder never starts a scan (which would run a failed job again).
    ExchangeLog::add(text, [this](bool quiet) {
        if (!m_watcher)
            return;
        if (quiet)
            m_watcher->removePath(exchangeFolder());
        else
            m_watcher->addPath(exchangeFolder());
    });
    exchangeBusy = false;
}
