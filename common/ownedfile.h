#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Whole-file writes of the files the programs own (identity file, signal file, logs, the
// installed tools and scripts). The programs run as root in folders their user can write to,
// so a write never follows a link planted at the path: the data goes to a fresh temporary
// file in the same folder (created exclusively, flushed to disk), gets its final permissions,
// and is renamed over the path, replacing whatever was there (a link included) in one step.
// Readers see the old or the new content, never a half-written or empty file.
class OwnedFile
{
public:
    // rw-r--r--: data files are never world-writable.
    static constexpr QFileDevice::Permissions kDataPermissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // rwxr-xr-x: installed programs and scripts.
    static constexpr QFileDevice::Permissions kProgramPermissions =
        kDataPermissions | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup
        | QFileDevice::ExeOther;

    // False when the folder is missing or the file cannot be written; the old file stays.
    static bool write(const QString &path, const QByteArray &data,
                      QFileDevice::Permissions permissions = kDataPermissions);

    // True when path is a regular file (not a link) whose content is exactly data.
    static bool hasContent(const QString &path, const QByteArray &data);
};
