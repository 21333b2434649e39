#pragma once

#include "atomicfile.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Whole-file writes of the files the programs own (identity file, signal file, logs, the
// installed tools and scripts), through the programs' one owned-file writer (AtomicFile): a
// link planted at the path is replaced, never followed, and the file gets its permissions
// whatever the umask.
class OwnedFile
{
public:
    // rw-r--r--: data files are never world-writable.
    static constexpr QFileDevice::Permissions kDataPermissions = AtomicFile::kDataPermissions;
    // rwxr-xr-x: installed programs and scripts.
    static constexpr QFileDevice::Permissions kProgramPermissions = AtomicFile::kProgramPermissions;

    // False when the folder is missing or the file cannot be written; the old file stays.
    static bool write(const QString &path, const QByteArray &data,
                      QFileDevice::Permissions permissions = kDataPermissions);

    // True when path is a regular file (not a link) whose content is exactly data.
    static bool hasContent(const QString &path, const QByteArray &data);
};
