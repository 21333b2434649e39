#pragma once

// The front end's side of the serial hand-over, and the launcher's relay of its answer: 40
// (the launcher wants the port) is answered with 50, which the launcher acknowledges (0) and
// passes to the remote form's openSeriale. Every code seen is kept, in order; every write of
// 40 is counted, also one that finds 40 still in the file (the launcher asking again).
//
// A customer's sale: the front end writes 22 at its start and 23 at its end, each replacing
// whatever the file held; the launcher relays them to the remote form (setErogazione) and
// clears them. Like the real front end, this one gives the port up for a 40 even during a
// sale; such requests are counted apart.
#include "remoteform.h"
#include "signalfile.h"

#include <QFile>
#include <QObject>
#include <QTimer>

#include <sys/stat.h>

class StandInFrontEnd : public QObject
{
public:
    QList<int> codes;
    bool answers = true;
    // The request for the port that is answered: 1 the first, 2 only the one asked again (a
    // front end that was not listening yet when the first came).
    int answerAt = 1;
    int requests = 0;
    int requestsInSale = 0;
    // A front end busy starting up: it acknowledges 41 (writes 0) this long after it read it,
    // and reads nothing meanwhile, as a watcher whose window is slow to act on the codes.
    int lateAckMs = 0;
    RemoteForm *form = nullptr;

    explicit StandInFrontEnd(RemoteForm *f)
        : form(f)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(2);
    }

    void startSale()
    {
        writeSaleStart();
        relaySaleStart();
    }
    // The sale's 22 in the mailbox, before the launcher's watcher has relayed it.
    void writeSaleStart()
    {
        writeOwn(22);
        m_last = 22;
        m_stamp = stamp();
    }
    void relaySaleStart()
    {
        form->setErogazione(true);
        SignalFile::acknowledge(22);
        m_last = 0;
        m_stamp = stamp();
    }
    void endSale()
    {
        writeOwn(23);
        form->setErogazione(false);
        SignalFile::acknowledge(23);
        m_stamp = stamp();
    }

private:
    void writeOwn(int code)
    {
        m_sale = code == 22;
        SignalFile::write(code);
        codes << code;
        m_last = 0;
    }
    // Each write replaces the file (a new file, a new modification time): two writes of the
    // same code are told apart.
    QPair<qint64, qint64> stamp() const
    {
        struct stat st;
        if (::stat(QFile::encodeName(SignalFile::path()).constData(), &st) != 0)
            return {0, 0};
        return {qint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    void poll()
    {
        const auto now = stamp();
        const bool written = now != m_stamp;
        m_stamp = now;
        const int code = SignalFile::read();
        if (code == 40 && written) {
            ++requests;
            if (m_sale)
                ++requestsInSale;
            if (m_last != 40)
                codes << code;
            m_last = code;
            if (answers && requests >= answerAt) {
                SignalFile::write(50);
                codes << 50;
                SignalFile::write(0);
                m_last = 0;
                m_stamp = stamp();
                form->openSeriale();
            }
            return;
        }
        if (code == 0 || code == m_last)
            return;
        m_last = code;
        codes << code;
        if (code == 41 && lateAckMs > 0) {
            m_poll.stop();
            QTimer::singleShot(lateAckMs, this, [this] {
                SignalFile::write(0);
                m_stamp = stamp();
                m_poll.start(2);
            });
        }
    }
    QTimer m_poll;
    int m_last = 0;
    bool m_sale = false;
    QPair<qint64, qint64> m_stamp{0, 0};
};
