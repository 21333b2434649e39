// Zip archives from a USB key or a download (themes, update packages): whatever the bytes, the
// reader never writes outside its staging folder, never leaves a link or special file there,
// and never crashes.
#include "fuzzsupport.h"
#include "ziparchive.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    FuzzSupport::root();
    return 0;
}

namespace {

// Everything under the staging folder is a plain folder or file below it.
void checkStaging(const QString &staging)
{
    const QString inside = QFileInfo(staging).canonicalFilePath() + QLatin1Char('/');
    QDirIterator it(staging, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink() || !(info.isFile() || info.isDir()))
            std::abort();
        if (!info.canonicalFilePath().startsWith(inside))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 512 * 1024)
        return 0;
    const QString archivePath = QStringLiteral("/home/pc/key/theme.zip");
    if (!FuzzSupport::writeInput(archivePath, data, size))
        return 0;
    const QString root = FuzzSupport::root();
    const QString staging = root + QStringLiteral("/staging");
    QDir(staging).removeRecursively();
    // A sibling the archive must never reach by "..", links or absolute names.
    const QString outside = root + QStringLiteral("/outside");
    QDir(outside).removeRecursively();
    QDir().mkpath(outside);

    ZipArchive zip;
    if (zip.open(Locations::path(archivePath))) {
        (void)zip.commentFirstLine();
        quint64 total = 0;
        for (const ZipArchive::Entry &e : zip.entries())
            total += e.size;
        (void)zip.verify(QByteArrayLiteral("vm"));
        // Stored sizes can claim gigabytes; only extract what a test machine can hold.
        if (total < 64 * 1024 * 1024 && zip.extractTo(staging, QByteArrayLiteral("vm")))
            checkStaging(staging);
        else if (QFileInfo::exists(staging))
            checkStaging(staging);
    }
    if (!QDir(outside).isEmpty())
        std::abort();
    QDir(staging).removeRecursively();
    return 0;
}
