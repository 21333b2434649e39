#pragma once

#include <QByteArray>
#include <QString>

// Reads the signal file over and over, as the front end's watcher does some two thousand times
// a second: the path is encoded once and each read is an open, one read and a close, without
// the buffers and checks of a file object. Reads exactly as SignalFile::read does (the first line, at most 63 bytes, blanks
// around it ignored, base 10; a missing, empty, unreadable or non-numeric file reads as 0),
// and never blocks (a pipe or a folder in the file's place reads as 0).
class SignalFilePoller
{
public:
    explicit SignalFilePoller(const QString &path);

    int read() const;

private:
    QByteArray m_path;
};
