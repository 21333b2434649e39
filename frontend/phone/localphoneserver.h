#pragma once

#include "phonetransport.h"

class QLocalServer;

// The development transport of the phone link: the same frames as the radio transports,
// over a local socket of this machine, so the phone simulator (tools/phonesim) can drive a
// panel without a Bluetooth adapter. It behaves like the classic server (any number of
// clients, replies to all, the silence report) but touches no adapter.
class LocalPhoneServer : public PhoneTransport
{
    Q_OBJECT
public:
    // name: the local socket's name (a path, or a name in the runtime folder).
    explicit LocalPhoneServer(const QString &name, QObject *parent = nullptr);
    ~LocalPhoneServer() override;

    QString name() const { return m_name; }
    QString fullServerName() const;
    QString errorString() const { return m_error; }
    bool isListening() const;

    bool start() override;
    void stop() override;

public slots:
    void sendPayload(const QString &payloadHex) override;

private slots:
    void newClient();

private:
    QString m_name;
    QString m_error;
    QLocalServer *m_server = nullptr;
    int m_clientNumber = 0;
};
