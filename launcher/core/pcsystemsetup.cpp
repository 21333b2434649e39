/*
 * Brings the system files of a PC panel to the state the launcher needs, by writing embedded files
 * to a staging place and copying them into the system through sudo. Most steps first look for a
 * marker, which is a small text file, the staging copy or the unpacked folder, and return when it
 * is there. When the copy into the system fails, the staging file is removed, so the next start
 * finds the step undone and repeats it. Failures are logged or end the step quietly, and do not
 * stop the steps after it.
 */
#include "pcsystemsetup.h"

#include "locations.h"
#include "ownedfile.h"
#include "ziparchive.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

Q_LOGGING_CATEGORY(lcSetup, "vm.setup")

using namespace SetupFiles;

namespace {
// These are plain paths. The SetupFiles helpers exists(), replace(), remove() and
// copyNoOverwrite() take them as they stand, while a path that goes to a command or a Qt file
// class passes through at() first. Keep to this when adding a step, and apply at() just once.
const QString kZelvo = QStringLiteral("/home/pc/ZELVO");
const QString kDefault = QStringLiteral("/home/pc/ZELVO/Default");
const QString kFallback = QStringLiteral("/home/pc/ZELVO/Default/JQV7103");
const QString kLauncher = QStringLiteral("/home/pc/ZELVO/LaunchGuardian");
const QString kDefaultMarker1 = QStringLiteral("/home/pc/ZELVO/Default/up_1.txt");
const QString kDefaultMarker2 = QStringLiteral("/home/pc/ZELVO/Default/up_2.txt");
const QString kWatchdog = QStringLiteral("/home/pc/zelvo.sh");
const QString kDefaultWatchdog = QStringLiteral("/home/pc/ZELVO/Default/zelvo.sh");
const QString kSudoScript = QStringLiteral("/home/pc/ZELVO/Default/upSudoers.sh");
const QString kDesktopEntry = QStringLiteral("/home/pc/sudo.desktop");
const QString kDefaultDesktopEntry = QStringLiteral("/home/pc/ZELVO/Default/sudo.desktop");
// The desktop of user pc reads its autostart entries from its home folder; the launcher's
// working directory is that folder, so the entry's place is fixed here as an absolute path.
const QString kAutostartEntry = QStringLiteral("/home/pc/.config/autostart/sudo.desktop");
const QString kLoginStaging = QStringLiteral("/home/pc/ZELVO/zelvo-login.sh");
const QString kLoginMarker = QStringLiteral("/home/pc/ZELVO/up_1.txt");
const QString kGrubStaging = QStringLiteral("/home/pc/ZELVO/grub");
const QString kGrubMarker = QStringLiteral("/home/pc/ZELVO/up_2.txt");
const QString kSwapStaging = QStringLiteral("/home/pc/ZELVO/sysctl.conf");
const QString kApportStaging = QStringLiteral("/home/pc/ZELVO/apport");
const QString kSftpZip = QStringLiteral("/home/pc/ZELVO/SFTPd.zip");
const QString kSftpFolder = QStringLiteral("/home/pc/ZELVO/SFTP");

constexpr auto kData = OwnedFile::kDataPermissions;
constexpr auto kScript = OwnedFile::kProgramPermissions;
// Scripts and programs that run as root: never writable by anyone but root.
const QString kScriptMode = QStringLiteral("0755");
} // namespace

PcSystemSetup::PcSystemSetup(Services services) : m_services(std::move(services))
{
    // A caller may pass an empty reader. The steps call it without a check, and calling an empty
    // std::function throws, so it is filled in here.
    if (!m_services.embedded)
        m_services.embedded = readEmbedded;
}

void PcSystemSetup::runAll()
{
    // No step reports a result to this method, so one that returns early does not hold back the
    // next.
    upDateLocal();
    upDateTouch();
    updateSFTP();
    updateLogin();
    updateGrub();
    updateSwap();
    updateApport();
}

CommandResult PcSystemSetup::sudo(const QStringList &arguments)
{
    return run(QStringLiteral("sudo"), arguments);
}

void PcSystemSetup::log(const QString &text) const
{
    // The log writer is optional, and without one the messages are dropped.
    if (m_services.writeLog)
        m_services.writeLog(text);
}

// ---- boot-time clean-up (every start) ------------------------------------------------------

void PcSystemSetup::upDateLocal()
{
    // There is no marker for this step, so /etc/rc.local is replaced at every start. The file is
    // staged first because the move into /etc is the part that needs root.
    const QString staging = kZelvo + QStringLiteral("/rc.local");
    if (!replace(staging, m_services.embedded(QStringLiteral("rc.local")), kScript))
        return;
    const CommandResult moved =
        sudo({QStringLiteral("mv"), at(staging), at(QStringLiteral("/etc/rc.local"))});
    // A successful mv takes the staging file away with it, so only a failed one leaves something
    // to remove.
    if (!succeeded(moved)) {
        remove(staging);
        return;
    }
    // 555 lets everyone read and run the script and gives nobody write permission. The next start
    // can still replace it, since mv needs write access to the folder and not to the file.
    sudo({QStringLiteral("chmod"), QStringLiteral("555"), at(QStringLiteral("/etc/rc.local"))});
}

// ---- watchdog, autostart entry and fallback copy -------------------------------------------

void PcSystemSetup::upDateTouch()
{
    // Two markers split this step. up_1.txt stands for the fallback copy and the sudo rule,
    // up_2.txt for the watchdog script, so deleting one of them repeats just its own part at the
    // next start. A missing Default folder repeats the first part too.
    if (!exists(kDefault) || !exists(kDefaultMarker1)) {
        QDir().mkpath(at(kDefault));
        const bool fallback = installFallbackCopy();
        replace(kDefault + QStringLiteral("/def.txt"), m_services.embedded(QStringLiteral("def.txt")),
                kData);
        // Called on its own line and not inside the condition below, so the rule is tried even
        // when the fallback copy failed. If the copy fails and the rule works, up_1.txt is not
        // written and the next start runs the whole block again.
        const bool sudoRule = installSudoRule();
        installWatchdog();
        installAutostart();
        if (fallback && sudoRule)
            replace(kDefaultMarker1, QByteArrayLiteral("1"), kData);
    }
    if (!exists(kDefaultMarker2)) {
        // Removed as root, since the present script may belong to another user. On a fresh machine
        // this also replaces the script that installWatchdog() has just written.
        if (exists(kWatchdog))
            sudo({QStringLiteral("rm"), at(kWatchdog)});
        // up_2.txt depends on this write, so a script that could not be written is tried again at
        // the next start.
        if (replace(kWatchdog, m_services.embedded(QStringLiteral("zelvo.sh")), kScript)) {
            sudo({QStringLiteral("chmod"), kScriptMode, at(kWatchdog)});
            replace(kDefaultMarker2, QByteArrayLiteral("2"), kData);
        }
    }
}

bool PcSystemSetup::installFallbackCopy()
{
    // user pc may run the fallback copy as root without a password: neither the copy nor
    // its folder may be writable by pc, or pc could put any program in its place.
    sudo({QStringLiteral("chown"), QStringLiteral("root:root"), at(kDefault)});
    sudo({QStringLiteral("chmod"), kScriptMode, at(kDefault)});
    // With the old copy gone, cp creates a new file and does not write into an existing file or
    // through a link. The -f keeps a missing copy from counting as an error.
    sudo({QStringLiteral("rm"), QStringLiteral("-f"), at(kFallback)});
    const CommandResult copied = sudo({QStringLiteral("cp"), at(kLauncher), at(kFallback)});
    if (!succeeded(copied)) {
        log(QStringLiteral("Errore copia Default"));
        return false;
    }
    sudo({QStringLiteral("chown"), QStringLiteral("root:root"), at(kFallback)});
    sudo({QStringLiteral("chmod"), kScriptMode, at(kFallback)});
    return true;
}

bool PcSystemSetup::installSudoRule()
{
    // Either failure in this method returns false, which keeps upDateTouch() from writing
    // up_1.txt.
    if (!replace(kSudoScript, m_services.embedded(QStringLiteral("upSudoers.sh")), kScript)) {
        log(QStringLiteral("Errore regola sudo"));
        return false;
    }
    sudo({QStringLiteral("chmod"), kScriptMode, at(kSudoScript)});
    // The script checks the rule with visudo before it installs it.
    if (!succeeded(sudo({at(kSudoScript)}))) {
        log(QStringLiteral("Errore regola sudo"));
        return false;
    }
    return true;
}

void PcSystemSetup::installWatchdog()
{
    const QByteArray script = m_services.embedded(QStringLiteral("zelvo.sh"));
    // The script goes to the home folder and to Default. Each place is handled alone, so a failed
    // write in one does not keep the other from being written and made executable.
    for (const QString &path : {kWatchdog, kDefaultWatchdog}) {
        if (replace(path, script, kScript))
            sudo({QStringLiteral("chmod"), kScriptMode, at(path)});
    }
}

void PcSystemSetup::installAutostart()
{
    const QByteArray entry = m_services.embedded(QStringLiteral("sudo.desktop"));
    copyNoOverwrite(kDesktopEntry, entry, kData);
    copyNoOverwrite(kDefaultDesktopEntry, entry, kData);
    // Taken from the file in the home folder and not from the embedded bytes, so whatever stands
    // there is what the desktop will start.
    const CommandResult copied =
        sudo({QStringLiteral("cp"), at(kDesktopEntry), at(kAutostartEntry)});
    if (!succeeded(copied))
        log(QStringLiteral("Errore copia autostart"));
}

// ---- SFTP client packages ------------------------------------------------------------------

void PcSystemSetup::updateSFTP()
{
    if (exists(kSftpFolder))
        return;
    const QByteArray archive = m_services.embedded(QStringLiteral("SFTPd.zip"));
    if (archive.isEmpty()) {
        // The packages are a build input; a build without them carries an empty file.
        log(QStringLiteral("SFTPd.zip vuoto: nessun pacchetto SFTP da installare"));
        return;
    }
    // ZipArchive opens its input by path, so the embedded bytes have to be on disk first.
    if (!replace(kSftpZip, archive, kData))
        return;
    // Unpacked beside the programs folder first: the folder "SFTP" is the step's marker,
    // so it appears only when every package is out.
    QTemporaryDir staging(at(kZelvo) + QStringLiteral("/.SFTP-XXXXXX"));
    if (!staging.isValid())
        return;
    QString unpacked = staging.path() + QStringLiteral("/out");
    ZipArchive zip;
    if (!zip.open(at(kSftpZip)) || !zip.extractTo(unpacked)) {
        qCDebug(lcSetup) << "errore " << zip.errorString();
        return;
    }
    // The archive must hold a top-level folder "SFTP": an entry SFTP/a.deb is unpacked to
    // out/SFTP/a.deb, and the check below looks for that folder.
    unpacked += QStringLiteral("/SFTP");
    // Staging and target share the parent folder, so the rename moves the finished folder in one
    // go. QTemporaryDir deletes whatever is left of the staging folder when the method returns, on
    // the failing paths as well.
    if (!QDir(unpacked).exists() || !QDir().rename(unpacked, at(kSftpFolder))) {
        qCDebug(lcSetup) << "errore: cartella SFTP assente nel pacchetto";
        return;
    }
    if (!installSftpPackages(at(kSftpFolder)))
        log(QStringLiteral("Errore installazione pacchetti SFTP"));
}

bool PcSystemSetup::installSftpPackages(const QString &packagesFolder)
{
    // No shell expands a pattern here: the program lists the packages itself and hands each
    // file to dpkg as an argument of its own.
    const QStringList debs =
        QDir(packagesFolder).entryList({QStringLiteral("*.deb")}, QDir::Files, QDir::Name);
    // An empty folder counts as a failure, because dpkg -i needs at least one file.
    if (debs.isEmpty())
        return false;
    // All packages go into one call, so dpkg can settle dependencies between them. With a.deb and
    // b.deb the command is sudo dpkg -i, then the full path of a.deb, then that of b.deb.
    QStringList arguments{QStringLiteral("dpkg"), QStringLiteral("-i")};
    for (const QString &deb : debs)
        arguments << packagesFolder + QLatin1Char('/') + deb;
    return succeeded(sudo(arguments));
}

// ---- boot script ---------------------------------------------------------------------------

void PcSystemSetup::updateLogin()
{
    // Both files must be there to skip the step. A failed copy removes the staging script, so this
    // test lets the next start through.
    if (exists(kLoginStaging) && exists(kLoginMarker))
        return;
    replace(kLoginStaging, m_services.embedded(QStringLiteral("zelvo-login.sh")), kScript);
    log(QStringLiteral("Start update Login Service"));
    // The target is a folder, so the script keeps its name there, and the path built below relies
    // on that.
    const CommandResult copied =
        sudo({QStringLiteral("cp"), at(kLoginStaging), at(QStringLiteral("/etc/init.d"))});
    if (!succeeded(copied)) {
        log(QStringLiteral("Errore copia Login Serice"));
        remove(kLoginStaging);
        return;
    }
    const QString installed = at(QStringLiteral("/etc/init.d/zelvo-login.sh"));
    // The link is made only after chmod worked, since the boot runs its target as a program. In
    // rc2.d the S marks a start script and 06 its place in the order.
    if (!succeeded(sudo({QStringLiteral("chmod"), kScriptMode, installed}))) {
        log(QStringLiteral("Errore set +x "));
    } else if (!succeeded(sudo({QStringLiteral("ln"), QStringLiteral("-sv"), installed,
                                at(QStringLiteral("/etc/rc2.d/S06zelvo-login.sh"))}))) {
        log(QStringLiteral("Errore Link"));
    } else {
        log(QStringLiteral("END Service Login"));
    }
    replace(kLoginMarker, QByteArrayLiteral("1"), kData);
}

// ---- boot loader ---------------------------------------------------------------------------

void PcSystemSetup::updateGrub()
{
    // Same double test as in updateLogin(): the staging file goes away when the copy fails, so one
    // missing file is enough to repeat the step.
    if (exists(kGrubStaging) && exists(kGrubMarker))
        return;
    replace(kGrubStaging, m_services.embedded(QStringLiteral("grub")), kData);
    log(QStringLiteral("Start update file grub"));
    const CommandResult copied =
        sudo({QStringLiteral("cp"), at(kGrubStaging), at(QStringLiteral("/etc/default/grub"))});
    if (!succeeded(copied)) {
        log(QStringLiteral("Errore copia Grub"));
        remove(kGrubStaging);
        return;
    }
    log(QStringLiteral("Update file grub OK"));
    // The copied settings have no effect until update-grub has built the boot configuration from
    // them. The reboot is therefore asked for only when that worked.
    if (!succeeded(sudo({QStringLiteral("update-grub")})))
        log(QStringLiteral("Errore update Grub "));
    else
        CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("reboot")});
    replace(kGrubMarker, QByteArrayLiteral("1"), kData);
}

// ---- swap and crash reporter ---------------------------------------------------------------

void PcSystemSetup::updateSwap()
{
    if (exists(kSwapStaging))
        return;
    // If staging fails, the condition below stops before cp, and /etc/sysctl.conf is left as it
    // was.
    const bool staged =
        replace(kSwapStaging, m_services.embedded(QStringLiteral("sysctl.conf")), kData);
    // The staging copy is the step's marker: it stays only when the system copy worked.
    if (!staged
        || !succeeded(sudo({QStringLiteral("cp"), at(kSwapStaging),
                            at(QStringLiteral("/etc/sysctl.conf"))}))) {
        log(QStringLiteral("Errore update Swap"));
        remove(kSwapStaging);
        return;
    }
    log(QStringLiteral("Update file swap OK"));
    // The settings in sysctl.conf are applied at boot, hence the restart. The marker is already in
    // place by then, so the next start returns at the top and does not reboot again.
    CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("reboot")});
}

void PcSystemSetup::updateApport()
{
    if (exists(kApportStaging))
        return;
    // Same pattern as updateSwap(), with the staging copy as marker, but without a reboot.
    const bool staged =
        replace(kApportStaging, m_services.embedded(QStringLiteral("apport")), kData);
    if (!staged
        || !succeeded(sudo({QStringLiteral("cp"), at(kApportStaging),
                            at(QStringLiteral("/etc/default/apport"))}))) {
        log(QStringLiteral("Errore update apport"));
        remove(kApportStaging);
        return;
    }
    log(QStringLiteral("Update file apport OK"));
}
