#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The board's end of a pseudo-terminal. The panel opens the slave side (its path) as if it
// were the USB serial adapter; the board reads and writes the master side, driven by socket
// notifiers on the thread the port lives in. The board keeps a slave descriptor of its own
// open all the time, so the master never sees the line hang up while the panel closes and
// reopens its side.
class PtyPort : public QObject
{
    Q_OBJECT
public:
    explicit PtyPort(QObject *parent = nullptr);
    ~PtyPort() override;

    bool open();
    void close();
    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_error; }

    // Queues the bytes and writes what the line takes now; the rest follows as it drains.
    void write(const QByteArray &bytes);
    // Bytes queued but not yet taken by the line.
    qint64 bytesToWrite() const { return m_outgoing.size(); }
    // Waits until the line holds bytes for the panel's side to read (what the board wrote has
    // passed the terminal); false when none are there within timeoutMs.
    bool waitForBytesToPanel(int timeoutMs) const;

    // Line settings the panel's side has set (read from the terminal's attributes).
    struct LineSettings
    {
        bool valid = false;
        int baud = 0;
        int dataBits = 0;
        int stopBits = 0;
        bool parity = false;
        int minBytes = 0; // bytes the line waits for before it wakes the panel's side (VMIN)
    };
    LineSettings lineSettings() const;

signals:
    void received(const QByteArray &bytes);

private:
    void readMaster();
    void flushOutgoing();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_error;
    QByteArray m_outgoing;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
};
