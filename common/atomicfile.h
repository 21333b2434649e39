#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The one writer of the files the programs own. The programs run as root in folders their user
// can write to, so a write never follows a link planted at the path:
// - write(): the data goes to a fresh temporary file in the same folder (created exclusively,
//   flushed to disk), gets its final permissions and is renamed over the path, replacing
//   whatever was there (a link included) in one step. Readers see the old or the new content,
//   never a half-written or empty file; a failure keeps the old file.
// - append(): opens the path without following a link and only when it is a regular file (or
//   creates it with the given permissions); a link or anything else at the path is refused.
// Permissions are set explicitly, so the process umask (0 under the launcher) never makes a
// file world-writable.
class AtomicFile
{
public:
    // rw-r--r--: data files are never world-writable.
    static constexpr QFileDevice::Permissions kDataPermissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // rw-------: files holding secrets.
    static constexpr QFileDevice::Permissions kSecretPermissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    // rwxr-xr-x: installed programs.
    static constexpr QFileDevice::Permissions kProgramPermissions =
        kDataPermissions | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup
        | QFileDevice::ExeOther;

    // False when the folder is missing or the file cannot be written; the old file stays.
    static bool write(const QString &path, const QByteArray &data,
                      QFileDevice::Permissions permissions = kDataPermissions);
    // Creates the folder of the file when it is missing.
    static bool writeCreatingDir(const QString &path, const QByteArray &data,
                                 QFileDevice::Permissions permissions = kDataPermissions);
    // Appends data; false (nothing written) when a link, a folder, a pipe or a device is at
    // the path, or the file cannot be opened.
    static bool append(const QString &path, const QByteArray &data,
                       QFileDevice::Permissions permissions = kDataPermissions);
};
