#include "exchangebridge.h"

#include "clock.h"
#include "commandrunner.h"
#include "filesteps.h"
#include "locations.h"
#include "ownedfile.h"
#include "themearchive.h"
#include "ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcExchange, "vm.exchange")

namespace {
constexpr int kSettleMs = 2000;
constexpr int kCommandWaitMs = 30000;
constexpr int kLogLines = 1000;
// A parameter file holds a few kilobytes; anything far bigger is no parameter file.
constexpr qint64 kMaxParameterFile = 1024 * 1024;
const QString kFrontEnd = QStringLiteral("JQVMORVANE");

// The log is rewritten in place, not replaced by rename: a new entry in the folder would
// count as a change of the folder and start a scan, so every log line of a failed job would
// start that job again. The gateway shares the folder, so a link at the log's path is
// refused, never followed.
bool rewriteInPlace(const QString &path, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    return done == data.size();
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
    return Locations::path(QStringLiteral("/var/exchange/Log.csv"));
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

bool ExchangeBridge::unpackTheme(const QString &archive, QString *staged)
{
    const ThemeFolders folders = ThemeFolders::standard();
    const QFileInfo temp(folders.temp);
    QDir().mkpath(temp.absolutePath());
    QTemporaryDir staging(temp.absolutePath() + QStringLiteral("/.QMZ_Temp.new-XXXXXX"));
    if (!staging.isValid())
        return false;
    const QString target = staging.path() + QStringLiteral("/set");
    ZipArchive zip;
    const QByteArray password = m_host.themePassword ? m_host.themePassword() : QByteArray();
    if (!zip.open(archive) || !zip.extractTo(target, password)) {
        qCDebug(lcExchange) << "estrazione fallita:" << zip.errorString();
        return false;
    }
    staging.setAutoRemove(false);
    *staged = target;
    return true;
}

void ExchangeBridge::themeJob(const QString &name)
{
    if (m_host.writeSignal)
        m_host.writeSignal(90);
    saveLogExchange(QStringLiteral("Start QMZ "));
    const QString archive = exchangeFolder() + QLatin1Char('/') + name;

    QString staged;
    if (!unpackTheme(archive, &staged)) {
        saveLogExchange(QStringLiteral("QMZ ERROR EXTRAXTION not UNZIP"));
        m_eva.writeEVA(QStringLiteral("EIV_1"), false);
        return;
    }
    const QString stagingRoot = QFileInfo(staged).absolutePath();

    // The unpacked set is checked where it was unpacked: left-overs of an earlier archive
    // in the extraction folder never make an incomplete one pass, and the front end keeps
    // running when the archive is refused.
    ThemeFolders folders = ThemeFolders::standard();
    ThemeFolders check = folders;
    check.temp = staged;
    bool installed = ThemeArchive::checkQMZ(check);
    if (installed) {
        QDir(folders.temp).removeRecursively();
        installed = FileSteps::rename(staged, folders.temp);
    }
    QDir(stagingRoot).removeRecursively();
    if (installed) {
        // The front end stays down from its stop to the end of the install, and no longer.
        if (m_host.setHold)
            m_host.setHold(true);
        CommandRunner::instance()->run(QStringLiteral("killall"), {kFrontEnd}, kCommandWaitMs);
        ThemeArchive::backUpQMZ(folders);
        installed = ThemeArchive::copyFileQMZ(folders, ThemeArchive::EmptyFiles::Copy).installed;
        if (installed)
            ThemeArchive::upDateInfoQMZ(ThemeArchive::identityFile());
        if (m_host.setHold)
            m_host.setHold(false);
    }
    if (!installed) {
        saveLogExchange(QStringLiteral("QMZ ERROR EXTRAXTION"));
        m_eva.writeEVA(QStringLiteral("EIV_1"), false);
        return;
    }
    saveLogExchange(QStringLiteral("END QMZ"));
    renameToOld(name);
    m_eva.writeEVA(QStringLiteral("EIV_1"), true);
}

void ExchangeBridge::renameToOld(const QString &name)
{
    const QString base = name.left(name.size() - 4);
    const QString from = exchangeFolder() + QLatin1Char('/') + name;
    const QString to = exchangeFolder() + QLatin1Char('/') + base + QStringLiteral(".old");
    // rename(2) replaces an earlier ".old" of the same name, as mv does.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        qCWarning(lcExchange) << "rinomina fallita:" << name;
    saveLogExchange(QStringLiteral("CHANGE NAME ") + name + QStringLiteral(" to ") + base
                    + QStringLiteral(".old"));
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
    QStringList lines;
    QFile in(logFile());
    if (QFileInfo(logFile()).isFile() && in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&in);
        while (!stream.atEnd())
            lines << stream.readLine();
        in.close();
    }
    while (lines.size() > kLogLines - 1)
        lines.removeFirst();
    const QDateTime now = Clock::now();
    lines << now.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                 + now.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(';') + text;
    rewriteInPlace(logFile(), lines.join(QLatin1Char('\n')).toUtf8());
    exchangeBusy = false;
}
