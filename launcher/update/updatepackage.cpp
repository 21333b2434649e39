#include "updatepackage.h"

#include "installcopy.h"
#include "keyscan.h"
#include "locations.h"
#include "packagemove.h"
#include "selfupdatescript.h"
#include "ziparchive.h"

#include <QFileInfo>

namespace {

QStringList acceptedCodes(int machineType)
{
    if (machineType < 0 || machineType == 0 || machineType == 1)
        return {QStringLiteral("JQV7104"), QStringLiteral("JQV7101")};
    switch (machineType) {
    case 2: return {QStringLiteral("JQV7102")};
    case 3: return {QStringLiteral("JQV7105")};
    case 4: return {QStringLiteral("JQV7108")};
    case 5:
    case 8: return {QStringLiteral("JQV7113")};
    case 6: return {QStringLiteral("JQV7112")};
    case 7: return {QStringLiteral("JQV7114")};
    case 10: return {QStringLiteral("JQV7123")};
    default: return {}; // 9 and anything above 10: only the empty comment
    }
}

UpdatePackage::Outcome failed(const KeyJobReport &report, const QString &why)
{
    // Not committed: the programs are as they were and the staged files go. A committed
    // move keeps them for the next start to finish.
    if (!QFileInfo::exists(PackageMove::markerPath()))
        InstallCopy::removeTree(UpdatePackage::stagingPath());
    report.writeLog(QStringLiteral("UPDATE ALL ERROR ") + why);
    report.show(QStringLiteral("UPDATE ALL ERROR"));
    return UpdatePackage::Outcome::Failed;
}

} // namespace

bool UpdatePackage::acceptsComment(int machineType, const QString &firstLine)
{
    return firstLine.isEmpty() || acceptedCodes(machineType).contains(firstLine);
}

QString UpdatePackage::installedLogLine(int machineType)
{
    return machineType == 3 ? QStringLiteral("Aggiorno JQV7103 microSd 0.0.0.1")
                            : QStringLiteral("Aggiorno JQV7103 microSd 0.0.0.0");
}

QString UpdatePackage::logSafe(const QString &text)
{
    QString out = text.left(64);
    for (QChar &c : out) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return out;
}

QString UpdatePackage::stagingPath()
{
    return PackageMove::stagingPath();
}

UpdatePackage::Outcome UpdatePackage::install(const QString &packagePath, int machineType,
                                              const QByteArray &password, const QByteArray &password2,
                                              const KeyJobReport &report)
{
    report.show(QStringLiteral("UPDATE ALL ") + packagePath);
    report.wait(500);
    report.writeLog(QStringLiteral("Estraggo file ") + packagePath);

    ZipArchive archive;
    if (!archive.open(packagePath))
        return failed(report, archive.errorString());
    if (!acceptsComment(machineType, archive.commentFirstLine())) {
        report.writeLog(QStringLiteral("UPDATE ALL ERROR FILE package for ") + logSafe(archive.commentFirstLine()));
        report.show(QStringLiteral("UPDATE ALL ERROR FILE"));
        return Outcome::Refused;
    }

    // The package brings code that runs as root: every entry must be protected, so the
    // package password proves where it came from (each entry is read with it to its end).
    if (!archive.checkAllEncrypted())
        return failed(report, archive.errorString());
    // A move cut short by a power cut is finished at the start, never here; a staging folder
    // left without its marker is never mixed into this one.
    QString error;
    if (QFileInfo::exists(PackageMove::markerPath()) && !PackageMove::finish(&error))
        return failed(report, error);
    if (!InstallCopy::removeTree(stagingPath()))
        return failed(report, QStringLiteral("cannot clear ") + stagingPath());
    const QByteArray &key = usesSecondPassword(machineType) ? password2 : password;
    if (!archive.extractTo(stagingPath(), key))
        return failed(report, archive.errorString());
    // The package owes the self-update of its type (machine type 9 runs the ARM script when
    // the key is pulled); the marker records it until the script has run.
    const bool pc = KeyScan::isPcType(machineType);
    const PackageMove::SelfUpdate owed = pc ? PackageMove::SelfUpdate::Pc : PackageMove::SelfUpdate::Arm;
    if (!PackageMove::setModes(&error) || !InstallCopy::checkMove(stagingPath(), Locations::zelvo(), &error)
        || !PackageMove::commit(owed, &error))
        return failed(report, error);
    // Committed: from here on the package is installed, now or by the next start.
    report.commit();
    if (!PackageMove::finish(&error))
        return failed(report, error);
    report.writeLog(QStringLiteral("Aggiornato JQVMORVANE"));
    report.writeLog(installedLogLine(machineType));

    if (machineType == 9) {
        report.show(QStringLiteral("EXTRACT USB TO RESTART"));
        report.wait(500);
        return Outcome::WaitForRestart;
    }
    if (!SelfUpdateScript::install(pc, &error)) {
        report.writeLog(QStringLiteral("UPDATE ALL ERROR ") + error);
        report.show(QStringLiteral("UPDATE ALL ERROR"));
        return Outcome::Failed;
    }
    SelfUpdateScript::start(pc);
    return Outcome::ScriptStarted;
}
