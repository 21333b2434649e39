#pragma once

#include "mainwindow.h"
#include "replyframes.h"
#include "simmachine.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

// A main window whose board requests are answered by the machine model instead of a port:
// each request the window sends is recorded, answered by the model, and the answer goes back
// through the window's reply handler as the link would hand it on.
class ModelHarness
{
public:
    ModelHarness()
    {
        w = std::make_unique<MainWindow>();
        w->timerCheckSerialPort->stop();
        w->link.portPauseMs = 0;
        w->requestSink = [this](const QString &text) { sent << text.toUpper(); };
    }
    virtual ~ModelHarness() = default;

    // Answers the request last sent; false when nothing waits or the board stays silent.
    bool step()
    {
        if (sent.size() == answered)
            return false;
        answered = sent.size();
        QByteArray reply;
        if (!m.answer(QByteArray::fromHex(sent.last().toLatin1()), reply))
            return false;
        deliver(replyFrom(reply));
        return true;
    }
    void deliver(const QString &text) { w->responceSerial(text); }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            if (!step())
                return;
    }
    // The identity probe, as the port search sends it.
    void probe()
    {
        w->link.lastCommand = 48;
        w->sendCmd(QStringLiteral("08"));
    }
    QString lastSent() const { return sent.isEmpty() ? QString() : sent.last(); }

    std::unique_ptr<MainWindow> w;
    SimMachine m;
    QStringList sent;
    int answered = 0;
};
