// The link's reply assembly as the link runs it: requests written to a real pseudo-terminal,
// bytes off the line in pieces of fuzzed sizes, and reply time-outs (the slot the reply timer
// drives) up to the last one, in any order. Every answer handed on must be one whole frame of
// the framing in force (its length field or the request's expected length, its own sum over
// exactly that length) made of bytes that came after the last request or time-out. Built once
// per build of the link: T and GPP frames in the front end's, TE frames and echo removal too in
// the launcher's. The frame checks and hex conversions run on the raw bytes as well.
#include "fuzzsupport.h"
#include "serialframes.h"
#include "serialzelvo.h"

#include <QObject>
#include <cstdlib>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One pseudo-terminal for the whole run; the far end only swallows what the link writes.
struct Line
{
    int master = -1;
    int slave = -1;
    QString path;

    Line()
    {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            std::abort();
        termios tio {};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        path = QString::fromLocal8Bit(::ttyname(slave));
    }
    void drain() const
    {
        char buffer[4096];
        while (::read(master, buffer, sizeof buffer) > 0) {
        }
    }
};

Line &line()
{
    static Line *l = new Line;
    return *l;
}

quint32 sumOf(const QByteArray &b, int count)
{
    quint32 s = 0;
    for (int i = 0; i < count; ++i)
        s += quint8(b.at(i));
    return s;
}

// What the harness knows of the request in flight, to judge the answers.
struct Expectation
{
    int type = 3;
    int mode = 0;
    int replyLenT = 0;   // T frames: the reply length the request announces
    int ackT = -1;       // T frames, mode 2: the acknowledgement byte
    QByteArray fresh;    // bytes off the line since the last request or time-out
};

bool wholeFrame(const QByteArray &b, const Expectation &e)
{
    switch (e.type) {
    case 1:
        if (e.mode == 2 && b.size() == 1 && quint8(b.at(0)) == e.ackT)
            return true;
        return b.size() == e.replyLenT && b.size() >= 1
               && (sumOf(b, b.size() - 1) & 0xFF) == quint8(b.at(b.size() - 1));
    case 2:
        return b.size() >= 6 && quint8(b.at(0)) + (quint8(b.at(1)) << 8) + 6 == b.size()
               && (sumOf(b, b.size() - 2) & 0xFFFF)
                      == (quint32(quint8(b.at(b.size() - 2))) << 8 | quint8(b.at(b.size() - 1)));
    default:
        return b.size() >= 4 && quint8(b.at(0)) + (quint8(b.at(1)) << 8) + 4 == b.size()
               && (sumOf(b, b.size() - 2) & 0xFFFF)
                      == (quint32(quint8(b.at(b.size() - 2))) | quint32(quint8(b.at(b.size() - 1))) << 8);
    }
}

bool isLinkWord(const QString &text)
{
    return text == QLatin1String("NEW") || text == QLatin1String("ERR") || text == QLatin1String("LEDOK")
           || text == QLatin1String("RESET COM");
}

// Reads the input a byte at a time; 0 past its end.
struct Reader
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    int next() { return at < size ? data[at++] : 0; }
    QByteArray take(int n)
    {
        const int k = int(qMin<size_t>(size_t(n), size - at));
        const QByteArray out(reinterpret_cast<const char *>(data + at), k);
        at += size_t(k);
        return out;
    }
};

void checkFrameArithmetic(SerialZelvo &link, const QByteArray &bytes)
{
    const QString hex = SerialFrames::bytesToHex(bytes);
    const qint64 n = bytes.size();
    link.checkSumT(hex, n);
    link.checkSumExt(hex, n);
    link.checkSumGPP(hex, n);
    link.checkSumGPP(hex, n / 2);
    if (SerialFrames::hexToBytes(hex) != bytes)
        std::abort();
    const QString text = QString::fromLatin1(bytes);
    SerialFrames::hexToBytes(text);
    SerialFrames::sum(text, -1, 0xFFFF);
    SerialFrames::byteAt(text, int(n / 3));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    FuzzSupport::root();
    line();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    Reader in{data, size};
    const int setup = in.next();
    Expectation e;
#ifdef SERIALZELVO_LAUNCHER
    static const int types[] = {1, 2, 3, 3};
    e.type = types[setup & 3];
#else
    e.type = (setup & 1) ? 3 : 1;
#endif

    // One link for the run (opening a port takes its lock file, far too slow for every input).
    // The first request of each input leaves nothing of the last one behind: it starts a new
    // answer, its expected length and its resends, and in T frames the reply length.
    static SerialZelvo *shared = nullptr;
    if (!shared) {
        shared = new SerialZelvo;
        if (!shared->openSerialeAt(line().path, 3))
            std::abort();
    }
    SerialZelvo &link = *shared;
    link.setTpProt(e.type);
#ifdef SERIALZELVO_LAUNCHER
    link.setEcho(setup & 4);
#endif
    auto request = [&](const QByteArray &payload, int mode) {
        const QString hex = SerialFrames::bytesToHex(payload).toUpper();
        e.mode = mode;
        if (e.type == 1) {
            if (mode == 2)
                e.ackT = (link.getCheckT(hex) * 2) & 0xFF;
            else
                e.replyLenT = link.setNbyteRx(hex);
        }
        e.fresh.clear();
        link.sendPkt(hex, mode);
        line().drain();
    };
    request(QByteArray(1, char(setup)), 0);
    const QMetaObject::Connection judge = QObject::connect(&link, &SerialZelvo::sendData, [&](const QString &text) {
        if (isLinkWord(text))
            return;
        if (text.size() % 2 != 0)
            std::abort();
        const QByteArray answer = SerialFrames::hexToBytes(text);
        if (SerialFrames::bytesToHex(answer) != text)
            std::abort();
        if (!wholeFrame(answer, e))
            std::abort();
        // Made of bytes of this request's turn on the line, in the order they came.
        if (!e.fresh.contains(answer))
            std::abort();
    });

    QByteArray all;
    while (in.more()) {
        const int op = in.next();
        switch (op & 3) {
        case 0: { // a request: 1 to 8 payload bytes from the input
            QByteArray payload = in.take(1 + ((op >> 2) & 7));
            if (payload.isEmpty())
                payload = QByteArray(1, '\0');
            request(payload, (e.type == 1 && (op & 0x20)) ? 2 : 0);
            break;
        }
        case 1: // the reply timer runs out (a resend, or the last time-out)
            e.fresh.clear();
            link.newSend();
            line().drain();
            break;
        default: { // bytes off the line, in pieces of 1 to 8 bytes or at once
            const QByteArray bytes = in.take(1 + (op >> 2));
            const int piece = in.next() & 7;
            e.fresh += bytes;
            all += bytes;
            if (piece == 0) {
                link.receiveBytes(bytes);
            } else {
                for (int i = 0; i < bytes.size(); i += piece)
                    link.receiveBytes(bytes.mid(i, piece));
            }
            break;
        }
        }
    }
    QObject::disconnect(judge);
    checkFrameArithmetic(link, all);
    return 0;
}
