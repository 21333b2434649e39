#include "armsystemsetup.h"

#include "ownedfile.h"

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
    if (firstLine(kBootScript).startsWith(QLatin1String("#version")))
        return true;
    const bool staged =
        replace(kBootStaging, m_services.embedded(QStringLiteral("S99StartUpZelvo.sh")), kScript);
    if (staged && succeeded(run(QStringLiteral("mv"), {at(kBootStaging), at(kBootScript)}))) {
        log(QStringLiteral("UPDATE S99Service file OK"));
        return true;
    }
    remove(kBootStaging);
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
