/*
 * Looks up the answer to a request in one table keyed by protocol, bytes and kind of match. The
 * constructor enters the identity and LED answers, a later registration with the same key and kind
 * replaces them, and answer() runs the handler that find() picks. A Sync request without an entry
 * uses up the next scripted reply instead; whatever is left stays silent.
 */
#include "boardmachine.h"

BoardMachine::BoardMachine()
{
    // Both built-in handlers read the members when asked, so setIdentity() and setLedTestEnabled()
    // take effect on the next request without registering again.
    setHandler(BoardProtocol::GPP, identityRequest(), [this](const BoardRequest &) {
        return BoardAnswer::frame(identityReplyPayload());
    });
    setHandler(BoardProtocol::T, ledTestRequest(), [this](const BoardRequest &) {
        return m_ledTest ? BoardAnswer::raw(ledTestReplyBody()) : BoardAnswer::silent();
    });
}

BoardMachine::Handler BoardMachine::frameHandler(PayloadAnswer answer)
{
    return [answer = std::move(answer)](const BoardRequest &request) {
        QByteArray reply;
        // A false return throws away whatever was put in reply; true with an empty reply still
        // asks for a frame.
        if (!answer(request.payload, reply))
            return BoardAnswer::silent();
        return BoardAnswer::frame(reply);
    };
}

QByteArray BoardMachine::identityRequest()
{
    return QByteArray::fromHex("08");
}

QByteArray BoardMachine::identityReplyPayload() const
{
    return identityRequest() + m_identity;
}

QByteArray BoardMachine::ledTestRequest()
{
    return QByteArray::fromHex("1F000000");
}

QByteArray BoardMachine::ledTestReplyBody()
{
    // 16 bytes and no sum: one short of a reply frame to 1F ((0x1F & 0x0F) + 2 = 17), so the
    // panel takes them as the LED answer, never as a reply.
    QByteArray body = QByteArray::fromHex("AA65");
    body.append(14, '\0');
    return body;
}

void BoardMachine::setAnswer(BoardProtocol protocol, const QByteArray &request,
                             const BoardAnswer &answer)
{
    setHandler(protocol, request, [answer](const BoardRequest &) { return answer; });
}

void BoardMachine::setHandler(BoardProtocol protocol, const QByteArray &request, Handler handler)
{
    // Removing first keeps at most one exact entry per protocol and request, which lets find()
    // stop at its first hit. A prefix entry with the same bytes stays.
    removeAnswer(protocol, request);
    m_entries.append(Entry{protocol, request, false, std::move(handler)});
}

void BoardMachine::setPrefixHandler(BoardProtocol protocol, const QByteArray &prefix,
                                    Handler handler)
{
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        const Entry &e = m_entries.at(i);
        if (e.protocol == protocol && e.key == prefix && e.prefix)
            m_entries.removeAt(i);
    }
    m_entries.append(Entry{protocol, prefix, true, std::move(handler)});
}

void BoardMachine::removeAnswer(BoardProtocol protocol, const QByteArray &request)
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        const Entry &e = m_entries.at(i);
        if (e.protocol == protocol && e.key == request && !e.prefix)
            m_entries.removeAt(i);
    }
}

const BoardMachine::Entry *BoardMachine::find(const BoardRequest &request) const
{
    const Entry *best = nullptr;
    for (const Entry &e : m_entries) {
        if (e.protocol != request.protocol)
            continue;
        if (!e.prefix) {
            if (e.key == request.payload)
                return &e;
            continue;
        }
        // With prefixes 20 and 2001 registered, a request 20010100 gets 2001 in whichever order
        // they were added.
        if (request.payload.startsWith(e.key) && (!best || e.key.size() > best->key.size()))
            best = &e;
    }
    return best;
}

BoardAnswer BoardMachine::answer(const BoardRequest &request)
{
    if (const Entry *e = find(request)) {
        // A handler may change the table; call a copy.
        const Handler handler = e->handler;
        return handler(request);
    }
    if (request.protocol == BoardProtocol::Sync && !m_syncScript.isEmpty())
        return BoardAnswer::raw(m_syncScript.takeFirst());
    return BoardAnswer::silent();
}
