/*
 * Queues remote-control messages for the panel and sends them over a local socket one at a time.
 * The pointer and key methods all go through sendMessage, which frames eight bytes, queues them
 * and calls sendNext. That writes a frame only when no answer is awaited; readReplies or the
 * answer timer ends the wait and calls it again. Both run from Qt signals, so a longer queue needs
 * a running event loop to drain.
 */
#include "phonesimclient.h"

#include <QLocalSocket>
#include <QTimer>

const QString PhoneSimClient::kDefaultSocket = QStringLiteral("jqvmorvane-phone");

namespace {
constexpr char kMarker = 0x50;
constexpr char kRemoteControl = 0x01;
constexpr int kSubKey = 0;
constexpr int kSubMove = 1;
constexpr int kSubBack = 3;
constexpr int kSubStateOnly = 9;  // not a sub-command the panel acts on: it only answers
constexpr int kTap = 1;
}

PhoneSimClient::PhoneSimClient(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<PhoneSimClient::State>();
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &PhoneSimClient::readReplies);
    connect(m_socket, &QLocalSocket::disconnected, this, &PhoneSimClient::disconnected);
    m_answerWait = new QTimer(this);
    m_answerWait->setSingleShot(true);
    connect(m_answerWait, &QTimer::timeout, this, [this] {
        // The unanswered frame has already left the queue, so it is given up, not sent again.
        m_awaiting = false;
        sendNext();
    });
}

PhoneSimClient::~PhoneSimClient() = default;

bool PhoneSimClient::connectTo(const QString &socketName, int waitMs)
{
    m_socket->connectToServer(socketName);
    return m_socket->waitForConnected(waitMs);
}

void PhoneSimClient::disconnectFromPanel()
{
    m_socket->disconnectFromServer();
}

bool PhoneSimClient::isConnected() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

QString PhoneSimClient::errorString() const
{
    return m_socket->errorString();
}

void PhoneSimClient::sendMessage(int subCommand, int keyCode, int x, int y)
{
    QByteArray p;
    p.append(kMarker).append(kRemoteControl).append(char(subCommand)).append(char(keyCode));
    // Coordinates go low byte first and keep only 16 bits: x = 300 (0x012C) becomes 2C 01.
    p.append(char(x & 0xFF)).append(char((x >> 8) & 0xFF));
    p.append(char(y & 0xFF)).append(char((y >> 8) & 0xFF));
    m_queue.append(PhoneSimFrame::encode(p));
    sendNext();
}

void PhoneSimClient::sendNext()
{
    // Callers may come here at any time; this test alone keeps a second frame from going out
    // early.
    if (m_awaiting || m_queue.isEmpty())
        return;
    m_socket->write(m_queue.takeFirst());
    m_socket->flush();
    m_awaiting = true;
    m_answerWait->start(kAnswerWaitMs);
}

void PhoneSimClient::move(int x, int y)
{
    sendMessage(kSubMove, 0, x, y);
}

void PhoneSimClient::tap()
{
    sendMessage(kSubKey, kTap);
}

void PhoneSimClient::pointerBack()
{
    sendMessage(kSubBack);
}

void PhoneSimClient::key(int code)
{
    sendMessage(kSubKey, code);
    sendMessage(kSubKey, 0);
}

int PhoneSimClient::keyFor(QChar c)
{
    if (c == QLatin1Char('A') || c == QLatin1Char('a'))
        return 47;
    if (c == QLatin1Char('B') || c == QLatin1Char('b'))
        return 48;
    // '0' gives 37 and '9' gives 46, just below the letters' 47 and 48.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return 37 + (c.unicode() - '0');
    return -1;
}

bool PhoneSimClient::typeCode(const QString &code)
{
    // Checking the whole code first keeps a bad last character from leaving half a code typed.
    // "A37" then queues 47, 0, 40, 0, 44, 0; an empty code sends nothing and returns true.
    for (const QChar c : code) {
        if (keyFor(c) < 0)
            return false;
    }
    for (const QChar c : code)
        key(keyFor(c));
    return true;
}

void PhoneSimClient::askState()
{
    sendMessage(kSubStateOnly);
}

void PhoneSimClient::readReplies()
{
    for (const QByteArray &payload : m_frames.feed(m_socket->readAll())) {
        ++m_replies;
        // Any payload with a correct sum ends the wait, even one that matches neither form below.
        m_awaiting = false;
        m_answerWait->stop();
        if (payload == QByteArray("\x50\xFE", 2)) {
            emit shortReplyReceived();
        } else if (payload.size() >= 6 && payload.at(0) == kMarker && payload.at(1) == 0) {
            State s;
            s.keypadKind = quint8(payload.at(2));
            // The code fills bytes 3-5, blank-padded; a longer code shifts the 16 blanks.
            s.code = QString::fromLatin1(payload.mid(3, payload.size() - 3 - 16)).trimmed();
            // Stored before the signal, so a directly connected slot sees the same state in
            // lastState().
            m_state = s;
            emit stateReceived(s);
        }
    }
    sendNext();
}
