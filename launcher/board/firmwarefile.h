#pragma once

#include <QString>
#include <QStringList>

// What reading a firmware file gave: whether it may be programmed, the refusal text when
// not, and the firmware identity the file carries.
struct FirmwareRead
{
    bool ok = false;
    QString error;
    QString fwIdentity;
};

// The common part of the firmware readers: the whole file is read before anything else
// happens, from a regular file of bounded size, and split into lines without their ends.
class FirmwareFile
{
public:
    // A whole-map MHX file is about 1.5 MB; an S-record of the master board's 4 MB image
    // about 12 MB.
    static constexpr qint64 kMaximumSize = 32 * 1024 * 1024;

    static bool readLines(const QString &path, QStringList *lines, QString *error);
    // True when the name, in lower case, ends with ".srec".
    static bool isSrecName(const QString &name);
};
