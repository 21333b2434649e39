/*
 * Installs a theme archive over the live set and packs the live set into an archive on a key. An
 * install unpacks into a staging folder, checks the set there, and only then backs up the live
 * set, swaps the staging folder into the extraction folder's place and copies from there to the
 * live folder. The replaced back-up and extraction folders are held aside until the live set is
 * in, so a failure can bring them back. An export checks its sources, builds and verifies the
 * archive in a temporary folder and copies it to the key last. Progress goes to the caller's
 * KeyJobReport during both.
 */
#include "themeinstall.h"

#include "filesteps.h"
#include "installcopy.h"
#include "ziparchive.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

Q_LOGGING_CATEGORY(lcThemeInstall, "vm.theme.install")

namespace {

// Logs the reason, discards the staging folder and hands the result back unchanged, so a caller
// can fail in one return statement. An empty staging path means there is nothing left to remove.
ThemeInstall::Result failInstall(const QString &staging, ThemeInstall::Result result, const QString &why)
{
    qCWarning(lcThemeInstall).noquote() << "tema non installato:" << why;
    if (!staging.isEmpty())
        ThemeInstall::removeStaging(staging);
    return result;
}

// Keeps the failure text up for the 500 wait before returning, and the result is false, so
// exportTo() can return the call directly.
bool failExport(const KeyJobReport &report, const QString &text, const QString &why)
{
    qCWarning(lcThemeInstall).noquote() << "esportazione del tema non riuscita:" << why;
    report.show(text);
    report.wait(500);
    return false;
}

} // namespace

// Looks at the set's root and one level below, the same depth the install copies. An empty
// Config/a.ini is found; Config/sub/a.ini is not looked at. Hidden files are not listed, and a
// missing folder gives an empty listing and so false.
bool ThemeInstall::hasEmptyFile(const QString &setFolder)
{
    const QFileInfoList top = QDir(setFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : top) {
        // Must come before the tests below: QFileInfo follows links, so isFile(), isDir() and
        // size() would describe the link's target.
        if (entry.isSymLink())
            continue;
        if (entry.isFile() && entry.size() == 0)
            return true;
        if (!entry.isDir())
            continue;
        const QFileInfoList inner =
            QDir(entry.absoluteFilePath()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo &file : inner) {
            if (!file.isSymLink() && file.size() == 0)
                return true;
        }
    }
    return false;
}

void ThemeInstall::removeStaging(const QString &staging)
{
    FileSteps::changed();
    InstallCopy::removeTree(staging);
    FileSteps::syncFolderOf(staging);
}

// Takes over the staging folder: on return it has either been removed or become the extraction
// folder, so the caller must not use the path again.
bool ThemeInstall::installUnpacked(const ThemeFolders &folders, const QString &staging, const Steps &steps)
{
    // The previous back-up and extraction stay aside under the names the next start knows
    // until the live set is in: a failure puts both back, a power cut leaves each folder
    // old or new and complete.
    if (!ThemeArchive::backUpQMZ(folders, ThemeArchive::OldSet::SetAside)) {
        removeStaging(staging);
        return false;
    }
    if (steps.afterBackUp)
        steps.afterBackUp();
    // copyFileQMZ() takes its files from folders.temp, so the new set has to stand there before
    // the live step. If this swap fails, the back-up just made is replaced by the previous one.
    if (!ThemeArchive::swapIn(staging, folders.temp, ThemeArchive::OldSet::SetAside)) {
        removeStaging(staging);
        ThemeArchive::restoreSetAside(folders.backup);
        return false;
    }
    const ThemeArchive::CopyResult copy = ThemeArchive::copyFileQMZ(folders, steps.emptyFiles, steps.beforeLiveSwap);
    // Tests installed rather than ok(): a set that went in with two empty files left out has ok()
    // false, yet the live folder is already replaced and nothing may be rolled back.
    if (!copy.installed) {
        ThemeArchive::restoreSetAside(folders.temp);
        ThemeArchive::restoreSetAside(folders.backup);
        return false;
    }
    // From here the old sets are no longer needed; dropping them any earlier would leave
    // restoreSetAside() nothing to bring back.
    ThemeArchive::dropSetAside(folders.temp);
    ThemeArchive::dropSetAside(folders.backup);
    return true;
}

// Nothing but the staging folder is written until all checks have passed, so Unreadable and
// Incomplete leave the live, back-up and extraction folders as they were.
ThemeInstall::Result ThemeInstall::install(const ThemeArchiveProfile &profile, const QString &archivePath,
                                           const QByteArray &password, const KeyJobReport &report)
{
    const QString staging = ThemeArchive::makeStaging(profile.folders.temp);
    if (staging.isEmpty())
        return failInstall(QString(), Result::Unreadable, QStringLiteral("no staging folder"));

    ZipArchive archive;
    if (!archive.open(archivePath) || !archive.extractTo(staging, password))
        return failInstall(staging, Result::Unreadable, archive.errorString());
    archive.close();

    // checkQMZ() looks at the temp member, so a copy of the folders is pointed at staging;
    // profile.folders still names the real extraction folder for the swap.
    ThemeFolders unpacked = profile.folders;
    unpacked.temp = staging;
    if (!ThemeArchive::checkQMZ(unpacked))
        return failInstall(staging, Result::Incomplete, QStringLiteral("set incomplete"));
    if (profile.emptyFileFails && hasEmptyFile(staging))
        return failInstall(staging, Result::Incomplete, QStringLiteral("empty file in the set"));

    Steps steps;
    steps.emptyFiles = profile.emptyFileFails ? ThemeArchive::EmptyFiles::Skip : ThemeArchive::EmptyFiles::Copy;
    // Runs inside installUnpacked(), after the back-up succeeded, so the install text is not shown
    // when the back-up fails. The captured references stay valid because the call ends before this
    // function does.
    steps.afterBackUp = [&]() {
        report.show(profile.installText);
        report.wait(500);
    };
    if (!installUnpacked(profile.folders, staging, steps))
        return failInstall(QString(), Result::NotSwapped, QStringLiteral("live set not replaced"));
    return Result::Installed;
}

// Needs the live folder and the key root to be real directories, not links. Every failure goes
// through failExport(), and the key is not written to before the archive has been verified.
bool ThemeInstall::exportTo(const ThemeArchiveProfile &profile, const QString &keyRoot,
                            const QByteArray &password, const KeyJobReport &report)
{
    report.show(profile.exportWaitText);
    report.wait(500);

    const QFileInfo live(profile.folders.live);
    if (!live.isDir() || live.isSymLink())
        return failExport(report, profile.exportNoFolderText, QStringLiteral("no live set"));
    const QFileInfo key(keyRoot);
    // An empty root would turn the final path into "/Thema.qmz", at the top of the file system, so
    // it is refused explicitly.
    if (keyRoot.isEmpty() || !key.isDir() || key.isSymLink())
        return failExport(report, profile.exportErrorText, QStringLiteral("no key"));

    report.show(profile.exportCopyText);
    // A profile without its own checks gets one for each packed folder; a flat profile with no
    // packed folders ends up with none.
    QList<QPair<QString, QString>> checks = profile.exportFolderChecks;
    if (checks.isEmpty()) {
        for (const QString &folder : profile.packedFolders)
            checks.append({folder, profile.exportNoCopyText});
    }
    for (const auto &check : qAsConst(checks)) {
        const QFileInfo source(profile.folders.live + QLatin1Char('/') + check.first);
        if (!source.isDir() || source.isSymLink())
            return failExport(report, check.second, check.first + QStringLiteral(" missing"));
    }
    report.wait(500);

    // Deletes itself with its contents on every return. It is declared before the writer and the
    // checking archive, so both are destroyed before the folder goes.
    QTemporaryDir work;
    if (!work.isValid())
        return failExport(report, profile.exportNoCompressText, QStringLiteral("no work folder"));
    const QString archivePath = work.filePath(profile.exportName);
    ZipWriter writer(archivePath);
    writer.setPassword(password, ZipWriter::Encryption::ZipCrypto);
    if (profile.writesComment)
        writer.setComment(profile.commentLine().toUtf8());
    if (profile.flat) {
        // Every regular file of the live root under its own name, no folders.
        const QFileInfoList files = QDir(profile.folders.live).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        int added = 0;
        for (const QFileInfo &file : files) {
            if (file.isSymLink())
                continue;
            writer.addLocalFile(file.fileName(), file.absoluteFilePath());
            ++added;
        }
        // Stops an empty or links-only live root from producing an archive without a theme.
        if (added == 0)
            return failExport(report, profile.exportNoCopyText, QStringLiteral("no file in the live set"));
    }
    for (const QString &folder : profile.packedFolders) {
        // The folder gets an entry of its own, so it is present in the archive even when it holds
        // no files. Names are relative to the live root, for example "Image/".
        writer.addDirectory(folder + QLatin1Char('/'));
        if (!writer.addFolder(profile.folders.live + QLatin1Char('/') + folder, folder + QLatin1Char('/')))
            return failExport(report, profile.exportNoCompressText, folder + QStringLiteral(" unreadable"));
    }
    if (!writer.commit())
        return failExport(report, profile.exportNoCompressText, writer.errorString());
    report.show(profile.exportCompressText);

    // Reads the finished archive back with the same password, so one that cannot be opened or
    // verified does not replace an earlier export on the key.
    ZipArchive check;
    if (!check.open(archivePath) || !check.verify(password))
        return failExport(report, profile.exportNoCompressText, check.errorString());
    check.close();
    report.wait(500);

    // Onto the key by temporary file and rename: a full or pulled key leaves no half archive
    // under the final name.
    if (!InstallCopy::copyToKey(archivePath, keyRoot + QLatin1Char('/') + profile.exportName))
        return failExport(report, profile.exportErrorText, QStringLiteral("not written onto the key"));
    report.show(profile.exportOkText);
    report.wait(500);
    return true;
}
