#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writes that never leave a half-written file: a temporary file in the same
// folder, flushed to disk, then renamed over the target.
class AtomicFile
{
public:
    static bool write(const QString &path, const QByteArray &data);
    // Creates the folder of the file when it is missing.
    static bool writeCreatingDir(const QString &path, const QByteArray &data);
};
