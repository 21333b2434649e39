#pragma once

#include <QString>
#include <QTemporaryFile>

// A downloaded file on its way to its place: written to a fresh file beside the target and
// renamed over it only once it arrived whole, so a link planted at the target is replaced,
// never followed, and readers never see half a file. Destroyed without commit(), it leaves
// nothing behind.
class StagedFile : public QTemporaryFile
{
public:
    explicit StagedFile(const QString &target);
    QString target() const { return m_target; }
    // Flushes, gives the file its data permissions (rw-r--r--) and renames it over the target.
    bool commit();

private:
    QString m_target;
};
