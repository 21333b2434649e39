/*
 * Joins the pseudo-terminal, the request reader and the machine, and shapes what goes back on the
 * line. onReceived() turns a batch of bytes into requests, replyFor() frames each answer and
 * applies the one-shot faults, and enqueue() adds the result to m_out, which pump() drains in
 * order. One timer wakes pump() for delays, line times and paced bytes, so enqueue() starts it
 * only when neither timer nor loop is busy. Echo, splitting and delay apply to the whole batch,
 * not to each request.
 */
#include "boardsim.h"

#include "boardframecodec.h"

#include <QScopeGuard>

BoardSim::BoardSim(QObject *parent)
    : QObject(parent)
    , m_port(this)
    , m_outTimer(this)
{
    // Lets requestReceived reach a receiver on another thread, where the argument is queued.
    qRegisterMetaType<BoardRequest>();
    m_outTimer.setSingleShot(true);
    // Paced conversations are measured against the line's rate: a coarse timer's slack
    // would show up in every figure.
    m_outTimer.setTimerType(Qt::PreciseTimer);
    m_lineClock.start();
    connect(&m_outTimer, &QTimer::timeout, this, &BoardSim::pump);
    connect(&m_port, &PtyPort::received, this, &BoardSim::onReceived);
}

BoardSim::~BoardSim() = default;

bool BoardSim::start()
{
    return m_port.open();
}

void BoardSim::setProtocol(BoardProtocol protocol)
{
    m_reader.setProtocol(protocol);
}

void BoardSim::sendTwoFramesInNextReply(const QByteArray &second)
{
    m_doubleNext = true;
    m_secondFrame = second;
}

void BoardSim::inject(const QByteArray &bytes)
{
    // Has no delay of its own but joins the end of the queue, behind output still waiting.
    enqueue(bytes, -1);
}

void BoardSim::clearRecords()
{
    m_requests.clear();
    m_received.clear();
    m_written.clear();
}

void BoardSim::onReceived(const QByteArray &bytes)
{
    m_received += bytes;
    // Checked before the new bytes are fed, so only the old partial frame is lost. The first batch
    // finds the clock invalid and resets nothing.
    if (m_lastReceive.isValid() && m_lastReceive.elapsed() > m_idleReset)
        m_reader.reset();
    m_lastReceive.start();

    qint64 notBefore = -1;
    if (m_pacing && m_paceRequests) {
        // The request's bytes cross the line one byte time each; the reply's first byte then
        // takes one more.
        const qint64 byteNs = kBitsPerByte * 1000000000LL / kBaud;
        // A byte takes 572916 ns, so a 10-byte request on an idle line ends after about 5.73 ms
        // and its reply may start at 6.30 ms. The maximum queues a batch behind one still
        // crossing.
        m_rxLineEndNs = qMax(m_rxLineEndNs, m_lineClock.nsecsElapsed()) + bytes.size() * byteNs;
        notBefore = m_rxLineEndNs + byteNs;
    }

    QByteArray replies;
    bool splitThis = false;
    QByteArray taken;
    // A batch taken here skips replyFor(), so silence, corruption and doubling do not touch its
    // answer.
    const bool handled = m_lineHandler && m_lineHandler(bytes, &taken);
    if (handled) {
        replies = taken;
        splitThis = !replies.isEmpty() && !m_splitSizes.isEmpty();
    }
    const QList<BoardRequest> requests = handled ? QList<BoardRequest>() : m_reader.feed(bytes);
    for (const BoardRequest &r : requests) {
        m_requests.append(r);
        // Emitted before the answer is made, so a directly connected slot can still change the
        // machine or the faults for this request.
        emit requestReceived(r);
        bool answered = false;
        const QByteArray reply = replyFor(r, &answered);
        if (!answered)
            continue;
        replies += reply;
        // Sizes are used only when something is answered; a silent batch leaves them for a later
        // reply.
        splitThis = splitThis || !m_splitSizes.isEmpty();
    }

    QByteArray echo = m_echo ? bytes : QByteArray();
    // No delay becomes -1, since 0 would still cost a turn of the event loop.
    const int firstDelay = m_replyDelay > 0 ? m_replyDelay : -1;
    if ((firstDelay > 0 || notBefore >= 0) && !echo.isEmpty()) {
        // The adapter echoes at once; only the board takes its time.
        enqueue(echo, -1);
        echo.clear();
    }
    QByteArray burst = echo + replies;
    if (burst.isEmpty())
        return;
    if (!splitThis) {
        enqueue(burst, replies.isEmpty() ? -1 : firstDelay, notBefore);
        return;
    }
    const QList<int> sizes = m_splitSizes;
    // Cleared before anything is queued, because enqueue() may write at once and a slot of
    // bytesWritten may set new sizes.
    m_splitSizes.clear();
    bool first = true;
    for (int size : sizes) {
        if (burst.isEmpty())
            break;
        const int n = qMax(1, size);
        // Sizes 3 and 2 cut a 10-byte burst into 3, 2 and 5. A size below 1 counts as 1, and only
        // the first piece carries the reply delay and line time; later ones wait the gap.
        enqueue(burst.left(n), first ? firstDelay : m_fragmentGap, first ? notBefore : -1);
        burst.remove(0, n);
        first = false;
    }
    if (!burst.isEmpty())
        enqueue(burst, first ? firstDelay : m_fragmentGap, first ? notBefore : -1);
}

QByteArray BoardSim::replyFor(const BoardRequest &request, bool *answered)
{
    *answered = false;
    if (m_silent)
        return {};
    if (m_silenceCount > 0) {
        --m_silenceCount;
        return {};
    }
    const BoardAnswer answer = m_machine.answer(request);
    QByteArray out;
    switch (answer.kind) {
    case BoardAnswer::Silent:
        return {};
    case BoardAnswer::Frame:
        switch (request.protocol) {
        case BoardProtocol::T:
            out = BoardFrameCodec::frameT(answer.bytes);
            break;
        case BoardProtocol::TE:
            out = BoardFrameCodec::replyTE(answer.bytes);
            break;
        case BoardProtocol::GPP:
            out = BoardFrameCodec::frameGPP(answer.bytes);
            break;
        case BoardProtocol::Sync:
            out = answer.bytes;
            break;
        }
        break;
    case BoardAnswer::Ack:
        // The acknowledgement is a single unframed byte derived from the sum of the request's
        // payload.
        out.append(static_cast<char>(BoardFrameCodec::ackT(BoardFrameCodec::sum8(request.payload))));
        break;
    case BoardAnswer::Raw:
        out = answer.bytes;
        break;
    }
    // An empty result counts as no answer and leaves the corrupt and double faults armed.
    if (out.isEmpty())
        return {};
    *answered = true;
    if (m_corruptNext) {
        m_corruptNext = false;
        // Inverting turns 3C into C3. Done before doubling, so a repeated reply carries the same
        // bad byte.
        out[out.size() - 1] = static_cast<char>(~static_cast<quint8>(out.at(out.size() - 1)));
    }
    if (m_doubleNext) {
        m_doubleNext = false;
        out += m_secondFrame.isEmpty() ? out : m_secondFrame;
        m_secondFrame.clear();
    }
    return out;
}

void BoardSim::enqueue(const QByteArray &bytes, int delayMs, qint64 notBeforeNs)
{
    if (bytes.isEmpty())
        return;
    m_out.append(Chunk{bytes, delayMs, notBeforeNs});
    if (!m_outTimer.isActive() && !m_pumping)
        pump();
}

void BoardSim::pump()
{
    // A handler of bytesWritten may queue more output: it is picked up by this loop.
    m_pumping = true;
    const auto done = qScopeGuard([this] { m_pumping = false; });
    while (!m_out.isEmpty()) {
        Chunk &c = m_out.first();
        if (c.delayMs >= 0) {
            const int wait = c.delayMs;
            // Cleared before the timer starts, so the chunk passes here on the next call. The wait
            // begins when the chunk reaches the head of the queue.
            c.delayMs = -1;
            m_outTimer.start(wait);
            return;
        }
        if (c.notBeforeNs >= 0) {
            const qint64 now = m_lineClock.nsecsElapsed();
            if (now < c.notBeforeNs) {
                // Rounded down to whole milliseconds; a remainder below one gives a zero timer,
                // and pump() checks the clock again.
                m_outTimer.start(int((c.notBeforeNs - now) / 1000000));
                return;
            }
            c.notBeforeNs = -1;
        }
        if (m_pacing) {
            if (!m_paceClock.isValid()) {
                m_paceClock.start();
                m_pacedSent = 0;
            }
            // The first byte leaves at once, each further one a byte time later.
            const qint64 due = m_paceClock.nsecsElapsed() * kBaud / (kBitsPerByte * 1000000000LL)
                               + 1 - m_pacedSent;
            // After 5 ms 8 byte times have passed, so 9 bytes are due, less those sent. A late
            // tick sends a bigger fragment and the average rate holds.
            const int n = int(qBound<qint64>(0, due, c.bytes.size()));
            const QByteArray fragment = c.bytes.left(n);
            c.bytes.remove(0, n);
            m_pacedSent += n;
            // Settled before writeNow(), whose signal may lead to an append to m_out; c is not
            // used after that.
            const bool chunkDone = c.bytes.isEmpty();
            if (chunkDone) {
                // The next chunk restarts the clock, so its first byte leaves at once.
                m_paceClock.invalidate();
                m_out.removeFirst();
            }
            if (!fragment.isEmpty())
                writeNow(fragment);
            if (!chunkDone) {
                m_outTimer.start(1);
                return;
            }
            continue;
        }
        const QByteArray bytes = c.bytes;
        m_out.removeFirst();
        writeNow(bytes);
    }
}

void BoardSim::writeNow(const QByteArray &bytes)
{
    // Recorded before the signal, so a slot of bytesWritten already finds these bytes in
    // written().
    m_written += bytes;
    m_port.write(bytes);
    emit bytesWritten(bytes);
}
