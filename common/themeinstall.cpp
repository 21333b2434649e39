#include "themeinstall.h"

#include "installcopy.h"
#include "ziparchive.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>

Q_LOGGING_CATEGORY(lcThemeInstall, "vm.theme.install")

namespace {

// A fresh folder beside `folder` on the same file system; removed by the caller.
QString freshBeside(const QString &folder, const QString &what)
{
    const QFileInfo info(folder);
    QDir().mkpath(info.absolutePath());
    QTemporaryDir dir(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                      + what + QStringLiteral("-XXXXXX"));
    if (!dir.isValid())
        return QString();
    dir.setAutoRemove(false);
    return dir.path();
}

bool renamePath(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The back-up as it was before the install, kept aside until the install is through.
class KeptBackUp
{
public:
    explicit KeptBackUp(const QString &backup)
        : m_backup(backup)
    {
    }

    bool keep()
    {
        if (!InstallCopy::existsNoFollow(m_backup))
            return true;
        m_kept = freshBeside(m_backup, QStringLiteral("kept"));
        if (m_kept.isEmpty())
            return false;
        QDir().rmdir(m_kept);
        if (!renamePath(m_backup, m_kept)) {
            m_kept.clear();
            return false;
        }
        return true;
    }

    void restore()
    {
        InstallCopy::removeTree(m_backup);
        if (!m_kept.isEmpty() && !renamePath(m_kept, m_backup))
            qCWarning(lcThemeInstall) << "back-up precedente non ripristinato";
        m_kept.clear();
    }

    void drop()
    {
        if (!m_kept.isEmpty())
            InstallCopy::removeTree(m_kept);
        m_kept.clear();
    }

private:
    QString m_backup;
    QString m_kept;
};

// The staging folder takes the place of the extraction folder, which the crash-loop repair
// copies from: it must hold the last set that installed.
void keepAsExtraction(const QString &staging, const QString &extraction)
{
    const QString old = freshBeside(extraction, QStringLiteral("old"));
    if (!old.isEmpty())
        QDir().rmdir(old);
    if (InstallCopy::existsNoFollow(extraction) && (old.isEmpty() || !renamePath(extraction, old))) {
        InstallCopy::removeTree(staging);
        return;
    }
    if (!renamePath(staging, extraction))
        InstallCopy::removeTree(staging);
    if (!old.isEmpty())
        InstallCopy::removeTree(old);
}

ThemeInstall::Result failInstall(const QString &staging, ThemeInstall::Result result, const QString &why)
{
    qCWarning(lcThemeInstall).noquote() << "tema non installato:" << why;
    if (!staging.isEmpty())
        InstallCopy::removeTree(staging);
    return result;
}

bool failExport(const KeyJobReport &report, const QString &text, const QString &why)
{
    qCWarning(lcThemeInstall).noquote() << "esportazione del tema non riuscita:" << why;
    report.show(text);
    report.wait(500);
    return false;
}

} // namespace

bool ThemeInstall::hasEmptyFile(const QString &setFolder)
{
    const QFileInfoList top = QDir(setFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : top) {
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

ThemeInstall::Result ThemeInstall::install(const ThemeArchiveProfile &profile, const QString &archivePath,
                                           const QByteArray &password, const KeyJobReport &report)
{
    const QString staging = freshBeside(profile.folders.temp, QStringLiteral("new"));
    if (staging.isEmpty())
        return failInstall(QString(), Result::Unreadable, QStringLiteral("no staging folder"));

    ZipArchive archive;
    if (!archive.open(archivePath) || !archive.extractTo(staging, password))
        return failInstall(staging, Result::Unreadable, archive.errorString());
    archive.close();

    ThemeFolders unpacked = profile.folders;
    unpacked.temp = staging;
    if (!ThemeArchive::checkQMZ(unpacked))
        return failInstall(staging, Result::Incomplete, QStringLiteral("set incomplete"));
    if (profile.emptyFileFails && hasEmptyFile(staging))
        return failInstall(staging, Result::Incomplete, QStringLiteral("empty file in the set"));

    KeptBackUp kept(profile.folders.backup);
    if (!kept.keep())
        return failInstall(staging, Result::NotSwapped, QStringLiteral("back-up not kept aside"));
    if (!ThemeArchive::backUpQMZ(profile.folders)) {
        kept.restore();
        return failInstall(staging, Result::NotSwapped, QStringLiteral("back-up failed"));
    }
    report.show(profile.installText);
    report.wait(500);

    const ThemeArchive::CopyResult copy = ThemeArchive::copyFileQMZ(
        unpacked, profile.emptyFileFails ? ThemeArchive::EmptyFiles::Skip : ThemeArchive::EmptyFiles::Copy);
    if (!copy.installed) {
        kept.restore();
        return failInstall(staging, Result::NotSwapped, QStringLiteral("live set not replaced"));
    }
    kept.drop();
    keepAsExtraction(staging, profile.folders.temp);
    return Result::Installed;
}

bool ThemeInstall::exportTo(const ThemeArchiveProfile &profile, const QString &keyRoot,
                            const QByteArray &password, const KeyJobReport &report)
{
    report.show(profile.exportWaitText);
    report.wait(500);

    const QFileInfo live(profile.folders.live);
    if (!live.isDir() || live.isSymLink())
        return failExport(report, profile.exportNoFolderText, QStringLiteral("no live set"));
    const QFileInfo key(keyRoot);
    if (keyRoot.isEmpty() || !key.isDir() || key.isSymLink())
        return failExport(report, profile.exportErrorText, QStringLiteral("no key"));

    report.show(profile.exportCopyText);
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
        if (added == 0)
            return failExport(report, profile.exportNoCopyText, QStringLiteral("no file in the live set"));
    }
    for (const QString &folder : profile.packedFolders) {
        writer.addDirectory(folder + QLatin1Char('/'));
        if (!writer.addFolder(profile.folders.live + QLatin1Char('/') + folder, folder + QLatin1Char('/')))
            return failExport(report, profile.exportNoCompressText, folder + QStringLiteral(" unreadable"));
    }
    if (!writer.commit())
        return failExport(report, profile.exportNoCompressText, writer.errorString());
    report.show(profile.exportCompressText);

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
