#pragma once

#include "boardanswer.h"
#include "boardrequest.h"

#include <QByteArray>
#include <QList>
#include <functional>

// The machine behind the board's line: decides the answer to each request, free of any
// transport. Answers come from a table keyed by protocol and request bytes; an entry either
// matches the request exactly or, registered as a prefix, every request that starts with its
// bytes (the longest such prefix wins; an exact entry wins over any prefix). Requests without
// an entry get no answer. Tests and the later parts of the model register their answers here.
class BoardMachine
{
public:
    using Handler = std::function<BoardAnswer(const BoardRequest &)>;
    // A part of the model that answers a request's payload with a reply payload (false: no
    // answer), as a handler whose answer goes out as a frame.
    using PayloadAnswer = std::function<bool(const QByteArray &payload, QByteArray &reply)>;
    static Handler frameHandler(PayloadAnswer answer);

    BoardMachine();

    void setAnswer(BoardProtocol protocol, const QByteArray &request, const BoardAnswer &answer);
    void setHandler(BoardProtocol protocol, const QByteArray &request, Handler handler);
    void setPrefixHandler(BoardProtocol protocol, const QByteArray &prefix, Handler handler);
    void removeAnswer(BoardProtocol protocol, const QByteArray &request);

    BoardAnswer answer(const BoardRequest &request);

    // Identity probe (GPP "08"): the reply payload is the probe byte followed by this text.
    static QByteArray identityRequest();
    QByteArray identity() const { return m_identity; }
    void setIdentity(const QByteArray &text) { m_identity = text; }
    QByteArray identityReplyPayload() const;

    // LED test (T "1F000000"): when enabled the board lights its LED and answers with 16 bytes
    // that hold 0xAA and 0x65 and are no T reply frame.
    static QByteArray ledTestRequest();
    void setLedTestEnabled(bool on) { m_ledTest = on; }
    bool ledTestEnabled() const { return m_ledTest; }
    static QByteArray ledTestReplyBody();

    // Synchronous transfer: each batch of bytes received is answered by the next scripted
    // reply (nothing when the script is empty), unless a Sync handler is registered.
    void queueSyncReply(const QByteArray &bytes) { m_syncScript.append(bytes); }
    void clearSyncScript() { m_syncScript.clear(); }
    int syncRepliesLeft() const { return m_syncScript.size(); }

private:
    struct Entry
    {
        BoardProtocol protocol;
        QByteArray key;
        bool prefix;
        Handler handler;
    };
    const Entry *find(const BoardRequest &request) const;

    QList<Entry> m_entries;
    QList<QByteArray> m_syncScript;
    QByteArray m_identity = "BOARDSIM MASTER 1.00";
    bool m_ledTest = true;
};
