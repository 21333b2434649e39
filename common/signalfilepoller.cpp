#include "signalfilepoller.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

SignalFilePoller::SignalFilePoller(const QString &path)
    : m_path(QFile::encodeName(path))
{
}

int SignalFilePoller::read() const
{
    const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return 0;
    // The first line within 63 bytes, as a line read of at most 64 bytes gives it.
    char buffer[63];
    ssize_t n;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0)
        return 0;
    int length = 0;
    while (length < n && buffer[length] != '\n')
        ++length;
    bool ok = false;
    const int value = QByteArray::fromRawData(buffer, length).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}
