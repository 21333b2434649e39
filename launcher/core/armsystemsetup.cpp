#include "armsystemsetup.h"

#include "filesteps.h"
#include "ownedfile.h"

#include <QFile>
#include <QFileInfo>

#include <QDir>

using namespace SetupFiles;

namespace {
const QString kZipStaging = QStringLiteral("/home/pc/zip");
const QString kZipTool = QStringLiteral("/usr/bin/zip");
const QString kBootScript = QStringLiteral("/etc/rcS.d/S99StartUpZelvo.sh");
const QString kBootStaging = QStringLiteral("/home/pc/ZELVO/S99StartUpZelvo.sh");
const QString kDefault = QStringLiteral("/home/pc/Default");
const QString kFallback = QStringLiteral("/home/pc/Default/LaunchGuardian");
const QString kMarker = QStringLiteral("/home/pc/Default/up_1.txt");
const QString kWatchdog = QStringLiteral("/home/pc/zelvo.sh");

constexpr auto kScript = OwnedFile::kProgramPermissions;
const QString kScriptMode = QStringLiteral("0755");
} // namespace

ArmSystemSetup::ArmSystemSetup(Services services) : m_services(std::move(services))
{
    if (!m_services.embedded)
        m_services.embedded = readEmbedded;
}

void ArmSystemSetup::log(const QString &text) const
{
    if (m_services.writeLog)
        m_services.writeLog(text);
}

void ArmSystemSetup::checkZip()
{
    if (exists(kZipTool))
        return;
    const QByteArray tool = m_services.embedded(QStringLiteral("zip"));
    if (tool.isEmpty()) {
        // The ARM build of the tool is a build input; a build without it carries an empty file.
        log(QStringLiteral("zip vuoto: nessun programma zip da installare"));
        return;
    }
    copyNoOverwrite(kZipStaging, tool, kScript);
    run(QStringLiteral("cp"), {at(kZipStaging), at(kZipTool)});
    run(QStringLiteral("chmod"), {kScriptMode, at(kZipTool)});
}

bool ArmSystemSetup::updateS99()
{
    // A boot script that an update package brought and no self-update moved into place is
    // newer than the installed one.
    const QFileInfo staged(at(kBootStaging));
    const bool stagedNewer = staged.isFile() && !staged.isSymLink() && staged.size() > 0;
    if (!stagedNewer && firstLine(kBootScript).startsWith(QLatin1String("#version")))
        return true;
    QByteArray script;
    if (stagedNewer) {
        QFile in(staged.absoluteFilePath());
        if (in.open(QIODevice::ReadOnly))
            script = in.readAll();
    } else {
        script = m_services.embedded(QStringLiteral("S99StartUpZelvo.sh"));
        if (script.isEmpty()) {
            // A build without the embedded script has nothing to install; an empty boot
            // script would stop the panel from starting.
            log(QStringLiteral("S99StartUpZelvo.sh vuoto: nessuno script di avvio da installare"));
            return true;
        }
    }
    // Written beside the boot script under a temporary name, synced, renamed over it and the
    // folder synced: a power cut leaves the old or the new script, never none or a part of
    // one (a move from another file system would copy in place).
    QDir().mkpath(QFileInfo(at(kBootScript)).absolutePath());
    if (!script.isEmpty() && replace(kBootScript, script, kScript)) {
        if (stagedNewer) {
            remove(kBootStaging);
            FileSteps::syncFolderOf(staged.absoluteFilePath());
        }
        log(QStringLiteral("UPDATE S99Service file OK"));
        return true;
    }
    log(QStringLiteral("UPDATE S99Service file ERROR"));
    return false;
}

void ArmSystemSetup::upDateTouchARM()
{
    QDir().mkpath(at(kDefault));
    if (exists(kMarker))
        return;
    const bool fallback = installFallbackCopy();
    remove(kWatchdog);
    const bool watchdog =
        replace(kWatchdog, m_services.embedded(QStringLiteral("zelvo_ARM.sh")), kScript)
        && succeeded(run(QStringLiteral("chmod"), {kScriptMode, at(kWatchdog)}));
    // Without the fallback copy in this build the marker stays unwritten, so a launcher
    // build that carries it installs it at its first start.
    if (watchdog && fallback)
        replace(kMarker, QByteArrayLiteral("1"), OwnedFile::kDataPermissions);
}

bool ArmSystemSetup::installFallbackCopy()
{
    const QByteArray program = m_services.embedded(QStringLiteral("LaunchGuardian_ARM"));
    if (program.isEmpty()) {
        log(QStringLiteral("LaunchGuardian_ARM vuoto: nessuna copia di riserva da installare"));
        return false;
    }
    remove(kFallback);
    if (!replace(kFallback, program, kScript))
        return false;
    run(QStringLiteral("chmod"), {kScriptMode, at(kFallback)});
    return true;
}
