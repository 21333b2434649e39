#pragma once

#include <QByteArray>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Sends the payment requests through the window's one network access manager and tags each
// reply with the kind of the request it answers and its place in the sequence. A reply is then
// read by its own kind, whatever was sent after it, and the reply of a request that a later
// one has replaced (a time-out retry, a new connection test) is recognised and left unread.
class PaymentExchange
{
public:
    explicit PaymentExchange(QNetworkAccessManager *manager = nullptr);

    void setManager(QNetworkAccessManager *manager) { m_manager = manager; }

    // GET with Content-Type "application/json" (the service expects it on every request).
    QNetworkReply *get(int kind, const QString &url);
    // POST of a JSON body.
    QNetworkReply *post(int kind, const QString &url, const QByteArray &body);
    // POST of the unchanged JSON text to the provider's SOAP endpoint (an order creation retry).
    QNetworkReply *postSoap(int kind, const QString &url, const QByteArray &body);

    struct Tag
    {
        int kind = 0;        // PaymentRequests::Kind of the request; 0 for an untagged reply
        bool current = false; // the last request sent: its reply is the one awaited
    };
    Tag tagOf(const QNetworkReply *reply) const;

    // Kind of the last request sent (0 before the first).
    int lastKind() const { return m_lastKind; }

private:
    QNetworkReply *tag(QNetworkReply *reply, int kind);

    QNetworkAccessManager *m_manager = nullptr;
    quint64 m_sequence = 0;
    int m_lastKind = 0;
};
