/*
 * Holds the client handling the transports share. Pieces from a client's socket go through one
 * reassembler, and a good frame leaves as messageReceived(). Writing to the clients starts the
 * silence timer; a good frame or a departure stops it. If it runs out while a client is active,
 * "ERR BT" goes out through the same signal.
 */
#include "phonetransport.h"

#include "phonelinkframe.h"
#include "phonelog.h"

#include <QIODevice>
#include <QTimer>

PhoneTransport::PhoneTransport(QObject *parent) : QObject(parent)
{
    m_replyTimer = new QTimer(this);
    connect(m_replyTimer, &QTimer::timeout, this, &PhoneTransport::errConn);
}

PhoneTransport::~PhoneTransport() = default;

bool PhoneTransport::setUp()
{
    return true;
}

void PhoneTransport::setReplyWait(int ms)
{
    // Takes effect at the next write; a wait already running keeps its old length.
    m_replyWaitMs = ms;
}

void PhoneTransport::receivePiece(const QByteArray &piece, const QString &sender)
{
    const PhoneFrameReassembler::Outcome out = m_rx.feed(piece);
    switch (out.kind) {
    case PhoneFrameReassembler::Outcome::Frame:
        // Stopped before the signal: a receiver that replies at once starts the next wait, which a
        // later stop would cancel.
        m_replyTimer->stop();
        emit messageReceived(sender, out.frameHex);
        break;
    case PhoneFrameReassembler::Outcome::BadSum:
        qCDebug(lcPhone) << "frame with a wrong sum dropped";
        break;
    case PhoneFrameReassembler::Outcome::Overrun:
        qCDebug(lcPhone) << "more bytes than the frame announced: dropped";
        break;
    case PhoneFrameReassembler::Outcome::Oversize:
        qCDebug(lcPhone) << "length field beyond any frame: dropped";
        break;
    case PhoneFrameReassembler::Outcome::Waiting:
        break;
    }
}

void PhoneTransport::addClient(QIODevice *socket, const QString &name)
{
    connect(socket, &QIODevice::readyRead, this, [this, socket, name] {
        receivePiece(socket->readAll(), name);
    });
    m_clients.append(Client{socket, name});
    m_clientActive = true;
    emit clientConnected(name);
    clientArrived();
}

void PhoneTransport::removeClient(QIODevice *socket, const QString &name)
{
    emit clientDisconnected(name);
    for (int i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).socket == socket) {
            m_clients.removeAt(i);
            break;
        }
    }
    // Ends the readyRead connection, whose context is this object, so late data cannot reach the
    // reassembler. Deletion is deferred because this may run inside one of the socket's own
    // signals.
    socket->disconnect(this);
    socket->deleteLater();
    m_clientActive = false;
    m_replyTimer->stop();
    clientLeft();
}

void PhoneTransport::closeClients()
{
    // The loop works on a copy and the members are reset first, so a receiver of
    // clientDisconnected finds no clients left.
    const QList<Client> clients = m_clients;
    m_clients.clear();
    m_clientActive = false;
    m_replyTimer->stop();
    for (const Client &c : clients) {
        // Cut before close(), so that signals the socket emits while closing do not come back to
        // this object.
        c.socket->disconnect(this);
        c.socket->close();
        c.socket->deleteLater();
        // The window leaves the phone's state as for any departure.
        emit clientDisconnected(c.name);
    }
}

void PhoneTransport::writeToClients(const QByteArray &frame)
{
    for (const Client &c : qAsConst(m_clients))
        c.socket->write(frame);
    // start() on a running timer begins again, so the wait counts from the latest reply.
    m_replyTimer->start(m_replyWaitMs);
}

void PhoneTransport::stopReplyTimer()
{
    m_replyTimer->stop();
}

void PhoneTransport::errConn()
{
    // The timer is a repeating one; stopping it gives one report per wait.
    m_replyTimer->stop();
    if (m_clientActive)
        emit messageReceived(QString(), QStringLiteral("ERR BT"));
}
