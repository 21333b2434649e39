#pragma once

#include "atomicfile.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Whole-file writes of the files the front end owns (identity file, signal file, logs, the
// installed tools), through the programs' one owned-file writer (AtomicFile).
class OwnedFile
{
public:
    static constexpr QFileDevice::Permissions kDataPermissions = AtomicFile::kDataPermissions;
    static constexpr QFileDevice::Permissions kProgramPermissions = AtomicFile::kProgramPermissions;

    // False when the folder is missing or the file cannot be written; the old file stays.
    static bool write(const QString &path, const QByteArray &data,
                      QFileDevice::Permissions permissions = kDataPermissions);

    // True when path is a regular file (not a link) whose content is exactly data.
    static bool hasContent(const QString &path, const QByteArray &data);
};
