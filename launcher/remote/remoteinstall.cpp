// Installing the files the sessions downloaded, and exporting the live theme for an upload.
// Every install is as safe as the installs from a service key: themes are unpacked into
// staging, checked and swapped in whole; programs are written beside the installed one and
// renamed over it; packages go through the package install with its encryption rule; code
// needs its detached signature.
#include "remoteform.h"

#include "archivepassword.h"
#include "atomicfile.h"
#include "clock.h"
#include "codesignature.h"
#include "commandrunner.h"
#include "downloadkind.h"
#include "frontendinstall.h"
#include "installcopy.h"
#include "keyjobreport.h"
#include "launcherglobals.h"
#include "launcherlog.h"
#include "remotenames.h"
#include "remoteorder.h"
#include "themearchive.h"
#include "themeinstall.h"
#include "updatepackage.h"
#include "videocopy.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {
constexpr qint64 kMaxSettingsFile = 64 * 1024;
constexpr int kSettingsLinesMerged = 6;

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The download folder's entries but "." and "..", in name order ignoring case.
QFileInfoList downloadEntries(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name | QDir::IgnoreCase);
}

bool readTextLines(const QString &path, QStringList *lines)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > kMaxSettingsFile
        || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    while (!in.atEnd())
        lines->append(in.readLine());
    return true;
}

QByteArray themePassword()
{
    return ArchivePassword::forTheme(ThemeArchiveProfile::vzk());
}

QByteArray packagePassword()
{
    return ArchivePassword::forPackage(QString::fromLatin1(kLauncherCode));
}
} // namespace

void RemoteForm::closingStep()
{
    if (!multiCopy)
        refreshEseguito();
    remoteBusy = false;
    sendLog();
}

void RemoteForm::gestioneFile(const QString &path)
{
    const QString name = nameOf(path);
    const bool pattern = name.startsWith(QLatin1Char('*'));
    const QFileInfo info(path);
    if (!pattern && (info.isSymLink() || (info.exists() && !info.isFile()))) {
        // Not a plain file: nothing the installer reads through. A link goes (the link, not
        // what it points to); a folder stays: nothing is removed recursively on the strength
        // of a name from the server.
        if (info.isSymLink()) {
            writeLogFtp(QStringLiteral("Elimino file ") + name + QStringLiteral(" NON GESTITO"));
            QFile::remove(path);
        } else {
            writeLogFtp(QStringLiteral("NOT A FILE ") + name + QStringLiteral(" NON GESTITO"));
        }
        closingStep();
        return;
    }
    if (!pattern && info.size() == 0) {
        QFile::remove(path);
        closingStep();
        return;
    }
    switch (DownloadKind::of(name, programPrefix())) {
    case DownloadKind::Theme:
        installTheme(path, name);
        return;
    case DownloadKind::Program:
        if (signatureAccepted(path))
            installProgram(path, name);
        return;
    case DownloadKind::Package:
        if (signatureAccepted(path))
            installPackage(path, name);
        return;
    case DownloadKind::Video:
        installVideo(path, name);
        return;
    case DownloadKind::Settings:
        installSettings(path, name);
        return;
    case DownloadKind::BoardFile: {
        const QString lower = name.toLower();
        if (lower.endsWith(QLatin1String(".ums")))
            importUMS(path);
        else if (lower.endsWith(QLatin1String(".prm")))
            importPRM(path);
        else if (signatureAccepted(path))
            importMHX(path);
        return;
    }
    case DownloadKind::Signature:
    case DownloadKind::Unhandled:
        break;
    }
    writeLogFtp(QStringLiteral("Elimino file ") + name + QStringLiteral(" NON GESTITO"));
    QFile::remove(path);
    closingStep();
}

bool RemoteForm::signatureAccepted(const QString &path)
{
    const CodeSignature::Decision d = CodeSignature::check(path, transport.sftp);
    writeLogFtp(d.logLine);
    if (d.accepted)
        return true;
    QFile::remove(path);
    QFile::remove(DownloadKind::signatureOf(path));
    closingStep();
    return false;
}

void RemoteForm::gestioneFileMulti()
{
    multiCopy = true;
    const QString folder = remoteDir + QStringLiteral("/Download/");
    auto settle = [this](const QString &line) {
        writeLogFtp(line);
        multiCopy = false;
        refreshEseguito();
        remoteBusy = false;
        sendLog();
    };
    if (!QFileInfo(folder).isDir()) {
        settle(QStringLiteral("Download Folder not Exist "));
        return;
    }
    // Signatures go with the file they sign; one left alone is dropped with the last file.
    QString next;
    QStringList signatures;
    for (const QFileInfo &e : downloadEntries(folder)) {
        // Downloads are files; a folder found here is left alone rather than taken again at
        // every tick.
        if (e.isDir() && !e.isSymLink())
            continue;
        if (DownloadKind::of(e.fileName()) == DownloadKind::Signature && e.isFile() && !e.isSymLink()) {
            signatures << e.absoluteFilePath();
            continue;
        }
        next = e.absoluteFilePath();
        break;
    }
    if (next.isEmpty()) {
        for (const QString &s : qAsConst(signatures))
            QFile::remove(s);
        settle(QStringLiteral("Not File into Download Folder "));
        return;
    }
    gestioneFile(next);
}

bool RemoteForm::checkQMZ()
{
    return ThemeArchive::checkQMZ(ThemeArchiveProfile::vzk().folders);
}

// ---- the kinds ----

void RemoteForm::installTheme(const QString &path, const QString &name)
{
    writeLogFtp(QStringLiteral("START IMPORT ") + name);
    const ThemeInstall::Result result = ThemeInstall::install(ThemeArchiveProfile::vzk(), path, themePassword(), {});
    switch (result) {
    case ThemeInstall::Result::Unreadable:
        writeLogFtp(QStringLiteral("Errore Extraction ") + name);
        closingStep();
        return;
    case ThemeInstall::Result::Incomplete:
    case ThemeInstall::Result::NotSwapped:
        writeLogFtp(QStringLiteral("INSTALL ") + name + QStringLiteral(" ERROR"));
        closingStep();
        return;
    case ThemeInstall::Result::Installed:
        break;
    }
    QFile::remove(path);
    writeLogFtp(QStringLiteral("QMZ ") + name + QStringLiteral(" OK"));
    // The front end was running with the old theme: it is restarted on the new one.
    upJqvKey = true;
    CommandRunner::instance()->run(QStringLiteral("killall"), {QStringLiteral("JQVMORVANE")}, timings.commandWaitMs);
    upJqvKey = false;
    writeLogFtp(QStringLiteral("INSTALL ") + name + QStringLiteral(" OK"));
    closingStep();
}

void RemoteForm::installProgram(const QString &path, const QString &name)
{
    writeLogFtp(QStringLiteral("START UPDATE ") + name);
    // Written beside the installed program and renamed over it: the old one runs on until
    // the new one is complete, and stays when the copy fails.
    QString error;
    if (!FrontEndInstall::checkProgram(path, &error)) {
        // Not a program this panel can run: the running front end and its file stay.
        writeLogFtp(QStringLiteral("UPDATE ") + name + QStringLiteral(" ERROR ") + error);
        LauncherLog::append(LauncherLog::path(), QStringLiteral("UPDATE ") + name + QStringLiteral(" REFUSED: ") + error,
                            Clock::now());
        closingStep();
        return;
    }
    if (!InstallCopy::copyFile(path, FrontEndInstall::installedPath(), InstallCopy::kProgramMode, &error)) {
        writeLogFtp(QStringLiteral("UPDATE ") + name + QStringLiteral(" ERROR"));
        qCWarning(vmRemote) << "program install:" << error;
        closingStep();
        return;
    }
    upJqvKey = true;
    CommandRunner::instance()->run(QStringLiteral("killall"), {QStringLiteral("JQVMORVANE")}, timings.commandWaitMs);
    upJqvKey = false;
    QFile::remove(path);
    QFile::remove(DownloadKind::signatureOf(path));
    writeLogFtp(QStringLiteral("UPDATE ") + name + QStringLiteral(" SUCCESSFUL"));
    closingStep();
}

void RemoteForm::installPackage(const QString &path, const QString &name)
{
    writeLogFtp(QStringLiteral("UPDATE JQVUPDATE "));
    // The order is settled once the package is committed (in place now, or finished by the
    // next start) and before the self-update script can restart the panel: the restart does
    // not find it due again, while an install cut short before that point (a power cut) finds
    // it due and runs again at the next session.
    bool settled = false;
    KeyJobReport report;
    report.log = [this](const QString &line) { writeLogFtp(line); };
    report.committed = [this, &settled] {
        settled = true;
        refreshEseguito();
    };
    const QByteArray password = packagePassword();
    const UpdatePackage::Outcome outcome = UpdatePackage::install(path, machineType, password, password + "_2", report);
    if (outcome == UpdatePackage::Outcome::Failed || outcome == UpdatePackage::Outcome::Refused) {
        ui->label_2->setText(QStringLiteral("UPDATE ALL ERROR"));
        writeLogFtp(name + QStringLiteral(" NOT CORRECT"));
        // A package that cannot be installed is not tried again.
        if (!settled)
            refreshEseguito();
        remoteBusy = false;
        sendLog();
        return;
    }
    // Installed: the self-update script restarts the machine; the executor stays held.
    QFile::remove(path);
    QFile::remove(DownloadKind::signatureOf(path));
}

void RemoteForm::installVideo(const QString &path, const QString &name)
{
    // Added to the machine's set through the one video copy: a link or a name that cannot be
    // a playlist line is refused, and a video is replaced by temporary file and rename.
    const QString videoDir = basePath + QStringLiteral("/Video");
    QString error;
    if (!name.startsWith(QLatin1Char('*'))) {
        if (VideoCopy::addOne(path, videoDir, name, &error)) {
            QFile::remove(path);
            createVideoFile();
            writeLogFtp(QStringLiteral("COPY VIDEO ") + name + QStringLiteral(" OK"));
        }
        closingStep();
        return;
    }
    const QString ext = RemoteOrder::extensionOf(name);
    writeLogFtp(QStringLiteral("START COPY FILE"));
    const QFileInfoList entries = downloadEntries(remoteDir + QStringLiteral("/Download"));
    if (entries.isEmpty())
        writeLogFtp(QStringLiteral("NO FILE ") + downloadExt);
    for (const QFileInfo &e : entries) {
        if (!e.fileName().endsWith(ext) || !e.isFile() || e.isSymLink())
            continue;
        if (VideoCopy::addOne(e.absoluteFilePath(), videoDir, e.fileName(), &error)) {
            QFile::remove(e.absoluteFilePath());
            createVideoFile();
            writeLogFtp(QStringLiteral("COPY VIDEO ") + name + QStringLiteral(" OK"));
        } else {
            writeLogFtp(QStringLiteral("COPY VIDEO ") + name + QStringLiteral(" Errore"));
        }
    }
    closingStep();
}

void RemoteForm::installSettings(const QString &path, const QString &name)
{
    QString error;
    if (name.startsWith(QLatin1Char('*'))) {
        QString found;
        for (const QFileInfo &e : downloadEntries(remoteDir + QStringLiteral("/Download"))) {
            if (e.fileName().endsWith(QLatin1String(".cfg")) && e.isFile() && !e.isSymLink()) {
                found = e.absoluteFilePath();
                break;
            }
        }
        if (found.isEmpty()
            || !InstallCopy::copyFile(found, configPath(), InstallCopy::kSecretMode, &error)) {
            closingStep();
            return;
        }
        timerUpdate2FTP->stop();
        dropSessionForNewSettings();
        QFile::remove(found);
        writeLogFtp(QStringLiteral("COPY FILE CFG ") + name + QStringLiteral(" OK"));
        closingStep();
        resetDownLoad();
        parserCFG();
        return;
    }
    if (!QFileInfo(configPath()).isFile()) {
        writeLogFtp(QStringLiteral("COPY FILE CFG ") + name + QStringLiteral(" ERROR"));
        closingStep();
        return;
    }
    QStringList machine, incoming;
    readTextLines(configPath(), &machine);
    readTextLines(path, &incoming);
    if (machine.size() < kSettingsLinesMerged || incoming.size() < kSettingsLinesMerged) {
        // A short file would leave the settings without a server or a machine name: refused,
        // and the order settled so that it does not come back at every tick.
        writeLogFtp(QStringLiteral("COPY FILE CFG ") + name + QStringLiteral(" REFUSED: FEWER THAN 6 LINES"));
        QFile::remove(path);
        closingStep();
        return;
    }
    // Server, User, Password, Path and UpdateTime from the server; the machine keeps its own
    // name and the lines after the sixth (Protocol, PortNumber, time zone).
    QStringList merged{incoming.at(0), incoming.at(1), incoming.at(2), incoming.at(3), machine.at(4), incoming.at(5)};
    merged += machine.mid(kSettingsLinesMerged);
    QString text;
    for (const QString &line : qAsConst(merged))
        text += line + QLatin1Char('\n');
    if (!AtomicFile::write(configPath(), text.toLocal8Bit(), AtomicFile::kSecretPermissions))
        qCWarning(vmRemote) << "Remote.cfg not rewritten";
    QFile::remove(path);
    writeLogFtp(QStringLiteral("COPY FILE CFG ") + name + QStringLiteral(" OK"));
    closingStep();
    resetDownLoad();
    parserCFG();
}

// ---- the playlist and the theme export ----

void RemoteForm::createVideoFile()
{
    const QString videoDir = basePath + QStringLiteral("/Video");
    if (!QFileInfo(videoDir).isDir())
        return;
    const QFileInfoList entries = QDir(videoDir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                               QDir::Name | QDir::IgnoreCase);
    QByteArray playlist;
    for (const QFileInfo &e : entries) {
        if (e.isFile() && !e.fileName().endsWith(QLatin1String(".csv")))
            playlist += e.fileName().toLocal8Bit() + '\n';
    }
    AtomicFile::write(videoDir + QStringLiteral("/video.csv"), playlist);
    writeSignal(45);
}

void RemoteForm::exportVzk(const QString &target)
{
    QString archive = RemoteNames::localName(target);
    if (archive.startsWith(QLatin1Char('*')))
        archive = settings.machineName + uploadExt;
    // The archive lands in the remote folder under one plain name, never elsewhere; an order
    // that names none can never succeed and goes with its partner.
    if (!RemoteNames::isPlainName(archive)) {
        giveUpOrder(QStringLiteral("EXPORT VZK ") + RemoteNames::shown(target) + QStringLiteral(" NOME NON VALIDO"));
        remoteBusy = false;
        return;
    }
    ThemeArchiveProfile profile = ThemeArchiveProfile::vzk();
    profile.exportName = archive;
    const bool done = ThemeInstall::exportTo(profile, remoteDir, themePassword(), {});
    remoteBusy = false;
    if (done)
        refreshEseguito();
    else
        orderTryFailed();
}
