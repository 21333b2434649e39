#pragma once

#include "phonetransport.h"

#include <QStringList>

// A transport that counts what the adapter logic asks of it and answers as told.
class FakePhoneTransport : public PhoneTransport
{
    Q_OBJECT
public:
    using PhoneTransport::PhoneTransport;

    bool setUpResult = true;
    bool startResult = true;
    int setUps = 0;
    int starts = 0;
    int stops = 0;
    QStringList sent;

    bool setUp() override
    {
        ++setUps;
        return setUpResult;
    }
    bool start() override
    {
        ++starts;
        return startResult;
    }
    void stop() override { ++stops; }

    // A whole frame from the phone, as the radio would deliver it.
    void deliver(const QByteArray &bytes, const QString &sender = QString()) { receivePiece(bytes, sender); }
    void phoneArrives(const QString &name) { emit clientConnected(name); }
    void phoneLeaves(const QString &name) { emit clientDisconnected(name); }

public slots:
    void sendPayload(const QString &payloadHex) override { sent << payloadHex; }
};
