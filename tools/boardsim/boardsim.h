#pragma once

#include "boardmachine.h"
#include "boardrequest.h"
#include "boardrequestreader.h"
#include "ptyport.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

// A control board on a pseudo-terminal: the line (PtyPort), the framing of the protocol in
// force (BoardRequestReader, BoardFrameCodec) and the machine that answers (BoardMachine),
// plus the line faults a test needs: silence, torn and merged replies, an echoing adapter,
// bad checksums, stray bytes, and pacing at the real line rate.
//
// All of it runs on the thread the object lives in, driven by its event loop. A caller that
// blocks its own thread while it waits for the board (the synchronous transfer) runs the
// board on a thread of its own (BoardSimThread).
class BoardSim : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBaud = 19200;
    static constexpr int kBitsPerByte = 11; // start bit, 8 data bits, 2 stop bits

    explicit BoardSim(QObject *parent = nullptr);
    ~BoardSim() override;

    // Opens the pseudo-terminal; false with port().errorString() when that fails.
    bool start();
    QString portPath() const { return m_port.slavePath(); }
    PtyPort &port() { return m_port; }
    BoardMachine &machine() { return m_machine; }

    void setProtocol(BoardProtocol protocol);
    BoardProtocol protocol() const { return m_reader.protocol(); }

    // ---- line faults -------------------------------------------------------------------
    // No answer to any request while on.
    void setSilent(bool on) { m_silent = on; }
    // No answer to the next n requests.
    void silenceNext(int n) { m_silenceCount = n; }
    // The next reply goes out in fragments of these sizes (the rest, if any, as a last
    // fragment), each a write of its own, fragmentGap ms apart.
    void splitNextReply(const QList<int> &sizes) { m_splitSizes = sizes; }
    void setFragmentGap(int ms) { m_fragmentGap = ms; }
    // The next reply is followed, in the same write, by a second frame (by default the same
    // reply again).
    void sendTwoFramesInNextReply(const QByteArray &second = {});
    // Half-duplex adapter: every byte received comes straight back, ahead of the reply.
    // The echo of a request and its reply leave as one burst, which splitNextReply cuts.
    void setEcho(bool on) { m_echo = on; }
    // The last byte of the next reply is inverted.
    void corruptNextChecksum() { m_corruptNext = true; }
    // Writes bytes at once, outside any request.
    void inject(const QByteArray &bytes);
    // Wait between the request and its reply.
    void setReplyDelay(int ms) { m_replyDelay = ms; }
    // Bytes leave at the line rate (19200 baud, 11 bits a byte) instead of all at once.
    void setPacing(bool on) { m_pacing = on; }
    bool pacing() const { return m_pacing; }
    // A pause longer than this on the line drops a partly received frame.
    void setIdleReset(int ms) { m_idleReset = ms; }
    // With pacing: a reply also waits until the request's own bytes would have crossed the
    // line, so a whole conversation takes its time on the wire in both directions.
    void setPaceRequests(bool on) { m_paceRequests = on; }

    // ---- parts of the model that read the line themselves ------------------------------
    // The handler sees every batch of bytes first. When it takes them (true) the request
    // reader does not see them and `reply` (possibly empty) is the answer, with echo,
    // splitting, delay and pacing applied as to any reply.
    using LineHandler = std::function<bool(const QByteArray &bytes, QByteArray *reply)>;
    void setLineHandler(LineHandler handler) { m_lineHandler = std::move(handler); }

    // ---- what happened -----------------------------------------------------------------
    QList<BoardRequest> requests() const { return m_requests; }
    QByteArray received() const { return m_received; }
    QByteArray written() const { return m_written; }
    void clearRecords();

signals:
    void requestReceived(const BoardRequest &request);
    void bytesWritten(const QByteArray &bytes);

private:
    struct Chunk
    {
        QByteArray bytes;
        int delayMs = -1; // -1: written at once; 0 or more: after a turn of the event loop
        qint64 notBeforeNs = -1; // paced requests: not before this time of the line clock
    };
    void onReceived(const QByteArray &bytes);
    QByteArray replyFor(const BoardRequest &request, bool *answered);
    void enqueue(const QByteArray &bytes, int delayMs, qint64 notBeforeNs = -1);
    void pump();
    void writeNow(const QByteArray &bytes);

    PtyPort m_port;
    BoardMachine m_machine;
    BoardRequestReader m_reader;
    QElapsedTimer m_lastReceive;

    bool m_silent = false;
    int m_silenceCount = 0;
    QList<int> m_splitSizes;
    int m_fragmentGap = 20;
    bool m_doubleNext = false;
    QByteArray m_secondFrame;
    bool m_echo = false;
    bool m_corruptNext = false;
    int m_replyDelay = 0;
    bool m_pacing = false;
    int m_idleReset = 200;
    bool m_paceRequests = false;
    QElapsedTimer m_lineClock;
    qint64 m_rxLineEndNs = 0;
    LineHandler m_lineHandler;

    QList<Chunk> m_out;
    bool m_pumping = false;
    QTimer m_outTimer;
    QElapsedTimer m_paceClock;
    qint64 m_pacedSent = 0;

    QList<BoardRequest> m_requests;
    QByteArray m_received;
    QByteArray m_written;
};
