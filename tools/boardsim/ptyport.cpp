/*
 * Creates a pseudo-terminal pair and moves bytes through its master side without blocking.
 * Incoming bytes are gathered into one received() signal; outgoing bytes wait in m_outgoing, and
 * the write notifier is enabled only while something is left there. The slave descriptor kept open
 * also serves to read the panel's settings and to poll its input queue.
 */
#include "ptyport.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPort::PtyPort(QObject *parent)
    : QObject(parent)
{
}

PtyPort::~PtyPort()
{
    close();
}

bool PtyPort::open()
{
    close();
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        m_error = QStringLiteral("openpty: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Raw mode keeps the terminal from echoing, translating or line-buffering the binary frames
    // until the panel sets its own attributes.
    termios tio;
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    m_slave = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_error.clear();

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyPort::readMaster);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A master with room is reported writable again and again, so this stays off until
    // flushOutgoing() has bytes left over.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyPort::flushOutgoing);
    return true;
}

void PtyPort::close()
{
    // The notifiers go before the descriptors they watch are closed.
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
    m_outgoing.clear();
}

void PtyPort::readMaster()
{
    QByteArray in;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            in.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read. EIO cannot happen while our own slave descriptor is open.
        break;
    }
    if (!in.isEmpty())
        emit received(in);
}

void PtyPort::write(const QByteArray &bytes)
{
    if (m_master < 0 || bytes.isEmpty())
        return;
    // Joining the queue first keeps the order when earlier bytes are still waiting.
    m_outgoing += bytes;
    flushOutgoing();
}

void PtyPort::flushOutgoing()
{
    while (!m_outgoing.isEmpty()) {
        const ssize_t n = ::write(m_master, m_outgoing.constData(), size_t(m_outgoing.size()));
        if (n > 0) {
            m_outgoing.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A full line leaves the rest queued for the write notifier; other errors end the loop the
        // same way.
        break;
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_outgoing.isEmpty());
}

bool PtyPort::waitForBytesToPanel(int timeoutMs) const
{
    if (m_slave < 0)
        return false;
    // The board's own slave descriptor shares the panel side's input queue.
    pollfd line{m_slave, POLLIN, 0};
    int n;
    // A signal restarts the wait with the full timeout, so the total can exceed timeoutMs.
    do {
        n = ::poll(&line, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n > 0 && (line.revents & POLLIN);
}

PtyPort::LineSettings PtyPort::lineSettings() const
{
    LineSettings s;
    termios tio;
    // Attributes belong to the terminal, not to a descriptor, so the board's own slave shows what
    // the panel set.
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0)
        return s;
    s.valid = true;
    switch (::cfgetospeed(&tio)) {
    case B2400: s.baud = 2400; break;
    case B4800: s.baud = 4800; break;
    case B9600: s.baud = 9600; break;
    case B19200: s.baud = 19200; break;
    case B38400: s.baud = 38400; break;
    case B57600: s.baud = 57600; break;
    case B115200: s.baud = 115200; break;
    // 0 marks a speed outside this list, with valid still true.
    default: s.baud = 0; break;
    }
    switch (tio.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
    }
    s.stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
    s.parity = (tio.c_cflag & PARENB) != 0;
    s.minBytes = tio.c_cc[VMIN];
    return s;
}
