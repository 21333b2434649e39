#pragma once

// The front end's side of the serial hand-over, and the launcher's relay of its answer: 40
// (the launcher wants the port) is answered with 50, which the launcher acknowledges (0) and
// passes to the remote form's openSeriale. Every code seen is kept, in order.
#include "remoteform.h"
#include "signalfile.h"

#include <QObject>
#include <QTimer>

class StandInFrontEnd : public QObject
{
public:
    QList<int> codes;
    bool answers = true;
    RemoteForm *form = nullptr;

    explicit StandInFrontEnd(RemoteForm *f)
        : form(f)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(2);
    }

private:
    void poll()
    {
        const int code = SignalFile::read();
        if (code == 0 || code == m_last)
            return;
        m_last = code;
        codes << code;
        if (code == 40 && answers) {
            SignalFile::write(50);
            codes << 50;
            SignalFile::write(0);
            m_last = 0;
            form->openSeriale();
        }
    }
    QTimer m_poll;
    int m_last = 0;
};
