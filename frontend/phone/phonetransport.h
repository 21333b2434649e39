#pragma once

#include "phoneframereassembler.h"

#include <QList>
#include <QObject>
#include <QString>

class QIODevice;
class QTimer;

// One way for the phone to reach the panel: classic Bluetooth (BtServer), Low Energy
// (bleServer), or the local socket of the panel simulator (LocalPhoneServer). All carry the
// same frames: pieces in, whole checked frames out as hex text; reply payloads in, frames out.
class PhoneTransport : public QObject
{
    Q_OBJECT
public:
    explicit PhoneTransport(QObject *parent = nullptr);
    ~PhoneTransport() override;

    // Sets up what the service needs once per adapter (Low Energy: the peripheral and its
    // GATT service). The classic and local services need nothing: true.
    virtual bool setUp();
    // Starts the service (classic, local: listening; Low Energy: advertising). True when it runs.
    virtual bool start() = 0;
    // Stops the service and lets its clients go.
    virtual void stop() = 0;

    // A connected client that stays silent gets the report "ERR BT" this long after the
    // last reply (the window answers it, which starts the wait again).
    static constexpr int kReplyWaitMs = 5000;
    void setReplyWait(int ms);
    int replyWait() const { return m_replyWaitMs; }
    bool clientActive() const { return m_clientActive; }
    // The frame in progress (shared by every client of this transport).
    const PhoneFrameReassembler &frameInProgress() const { return m_rx; }

public slots:
    // Sends one reply payload (hex text) framed to the phone.
    virtual void sendPayload(const QString &payloadHex) = 0;

signals:
    void clientConnected(const QString &name);
    void clientDisconnected(const QString &name);
    // sender: the client's name (empty on Low Energy and for "ERR BT"); frameHex: a whole frame.
    void messageReceived(const QString &sender, const QString &frameHex);

protected:
    // One piece of a frame from sender; a good frame goes out whole and the silence wait stops.
    void receivePiece(const QByteArray &piece, const QString &sender);
    // Socket-like clients (classic, local): every reply goes to each of them in turn.
    void addClient(QIODevice *socket, const QString &name);
    // A client left: dropped from the list (deleted later by the event loop).
    void removeClient(QIODevice *socket, const QString &name);
    void closeClients();
    // The frame to every client, then the silence wait starts.
    void writeToClients(const QByteArray &frame);
    void setClientActive(bool active) { m_clientActive = active; }
    void stopReplyTimer();

    // After a client arrived or left (the radio transports switch discoverability).
    virtual void clientArrived() {}
    virtual void clientLeft() {}

private slots:
    void errConn();

private:
    struct Client
    {
        QIODevice *socket;
        QString name;
    };
    QList<Client> m_clients;
    PhoneFrameReassembler m_rx;
    QTimer *m_replyTimer = nullptr;
    int m_replyWaitMs = kReplyWaitMs;
    bool m_clientActive = false;
};
