/*
 * Names the temporary file in the target's own folder, since rename() replaces a file in one step
 * only within one filesystem.
 */
#include "stagedfile.h"

#include "atomicfile.h"

#include <QFileInfo>
#include <cstdio>

StagedFile::StagedFile(const QString &target)
    : QTemporaryFile(QFileInfo(target).absolutePath() + QStringLiteral("/.download-XXXXXX"))
    , m_target(target)
{
}

bool StagedFile::commit()
{
    if (!flush())
        return false;
    setPermissions(AtomicFile::kDataPermissions);
    if (std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(m_target).constData()) != 0)
        return false;
    // Its temporary name is gone.
    setAutoRemove(false);
    return true;
}
