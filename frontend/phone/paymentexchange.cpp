/*
 * Sends requests and stamps each reply object with two dynamic properties, the request kind and a
 * running number. The sending methods all pass through tag, which advances the number; tagOf later
 * compares a reply's number with the newest one. Without a manager nothing is sent or counted, and
 * the caller gets null.
 */
#include "paymentexchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QVariant>

namespace {
const char kKindProperty[] = "vmPaymentKind";
const char kSequenceProperty[] = "vmPaymentSequence";

QNetworkRequest jsonRequest(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}
}

PaymentExchange::PaymentExchange(QNetworkAccessManager *manager)
    : m_manager(manager)
{
}

QNetworkReply *PaymentExchange::tag(QNetworkReply *reply, int kind)
{
    // Counted before the reply is looked at, so from here on every earlier reply is out of date.
    ++m_sequence;
    m_lastKind = kind;
    if (reply) {
        reply->setProperty(kKindProperty, kind);
        reply->setProperty(kSequenceProperty, QVariant::fromValue(m_sequence));
    }
    return reply;
}

QNetworkReply *PaymentExchange::get(int kind, const QString &url)
{
    if (!m_manager)
        return nullptr;
    return tag(m_manager->get(jsonRequest(url)), kind);
}

QNetworkReply *PaymentExchange::post(int kind, const QString &url, const QByteArray &body)
{
    if (!m_manager)
        return nullptr;
    return tag(m_manager->post(jsonRequest(url), body), kind);
}

QNetworkReply *PaymentExchange::postSoap(int kind, const QString &url, const QByteArray &body)
{
    if (!m_manager)
        return nullptr;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("application/soap+xml; charset=utf-8"));
    return tag(m_manager->post(request, body), kind);
}

PaymentExchange::Tag PaymentExchange::tagOf(const QNetworkReply *reply) const
{
    Tag t;
    if (!reply)
        return t;
    const QVariant kind = reply->property(kKindProperty);
    const QVariant sequence = reply->property(kSequenceProperty);
    // A reply that was not stamped here gives the default tag: kind 0, not current.
    if (!kind.isValid() || !sequence.isValid())
        return t;
    t.kind = kind.toInt();
    // Example: order request 5 times out and is repeated as 6. A late reply to 5 still reports its
    // kind, but 5 is not 6, so it is not current.
    t.current = sequence.value<quint64>() == m_sequence;
    return t;
}
