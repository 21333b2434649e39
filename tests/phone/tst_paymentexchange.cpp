// The payment requests on the wire, against tools/paysim on 127.0.0.1: headers, bodies and
// digests as the service checks them, reply tags, and HTTP errors. No window.
#include "paymentexchange.h"
#include "paymentreplyreader.h"
#include "paymentrequests.h"
#include "paymentvalidation.h"
#include "paysimprocess.h"

#include "locations.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Sends payment requests through PaymentExchange to a simulator process and checks both ends: what
// the simulator recorded, and what PaymentReplyReader makes of the answer. The simulator, the
// network manager and the exchange are shared by all tests, so request logs and the notion of the
// latest request carry over from one test to the next; the checks therefore look at the last
// recorded entry. A test builds URL and body with PaymentRequests, sends them, waits in
// finished(), and then reads the reply and its tag.
class TestPaymentExchange : public QObject
{
    Q_OBJECT

    PaySimProcess sim;
    QNetworkAccessManager nam;
    // Holds a pointer to nam, so it has to stay declared after it: members are built in
    // declaration order and destroyed in reverse.
    PaymentExchange exchange{&nam};

    // Waits for the reply to finish; its body, or empty on a time-out.
    static bool finished(QNetworkReply *reply)
    {
        if (!reply)
            return false;
        // Has to come before the spy. A reply that is already done does not emit finished() again,
        // so the wait would run its full ten seconds and report failure.
        if (reply->isFinished())
            return true;
        // The wait runs the event loop, so other replies in flight progress too. True means only
        // that the reply ended; an HTTP error also ends it, and callers must check error()
        // themselves.
        QSignalSpy spy(reply, &QNetworkReply::finished);
        return spy.wait(10000);
    }

private slots:
    // Runs once before the tests; if the simulator does not start, Qt Test skips them all.
    void initTestCase()
    {
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    }

    void init()
    {
        TestEnvironment::current().freshRoot();
        // The digest code writes its text to a file in this folder and returns an empty validation
        // when it cannot.
        QDir().mkpath(Locations::home());
    }

    void connectionTestCarriesJsonContentType()
    {
        // The serial number holds a blank and a slash on purpose, to show below that both are
        // percent-encoded and the number stays one path segment. The unique_ptr deletes the reply,
        // which the network manager leaves to the caller.
        std::unique_ptr<QNetworkReply> reply(exchange.get(
            PaymentRequests::ConnectionTest, PaymentRequests::connectionTestUrl(sim.baseUrl(), "SN 1/2")));
        QVERIFY(finished(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        const auto tag = exchange.tagOf(reply.get());
        QCOMPARE(tag.kind, int(PaymentRequests::ConnectionTest));
        // No later request has been sent through the exchange, so this one is still the current
        // one.
        QVERIFY(tag.current);
        const auto types = PaymentReplyReader::paymentTypes(reply->readAll());
        QCOMPARE(types.ali, 1);
        QCOMPARE(types.wechat, 2);
        const auto seen = sim.requests("types");
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last().value("contentType").toString(), QStringLiteral("application/json"));
        QCOMPARE(seen.last().value("path").toString(), QStringLiteral("/api/v1/paymentTypes/SN%201%2F2"));
    }

    // The service checks member order, compact form and digest of what we build.
    void orderAndReportPassTheServiceChecks_data()
    {
        QTest::addColumn<QString>("sn");
        QTest::newRow("plain") << "PVHN73920481526";
        // The digest is taken of the raw serial number while the body carries it JSON-escaped, so
        // this row fails if the two forms are ever mixed up.
        QTest::newRow("quote and backslash") << "PV\"HN\\7";
    }
    void orderAndReportPassTheServiceChecks()
    {
        QFETCH(QString, sn);
        // Comes first because the digest becomes a member of the body. Serial number, product 7
        // and payment type 2 must be the same in both calls, or the service refuses the order.
        const QString validation = PaymentValidation::validation(
            PaymentRequests::orderValidationText(sn, 7, 2), PaymentValidation::orderFile());
        QVERIFY(!validation.isEmpty());
        std::unique_ptr<QNetworkReply> order(exchange.post(
            PaymentRequests::CreateOrder, PaymentRequests::createOrderUrl(sim.baseUrl()),
            PaymentRequests::orderBody(sn, 7, 2, validation).toUtf8()));
        QVERIFY(finished(order.get()));
        const auto o = PaymentReplyReader::order(order->readAll());
        QCOMPARE(o.status, PaymentReplyReader::Order::Good);
        QVERIFY(!o.orderId.isEmpty());
        QVERIFY(sim.requests("order").last().value("valid").toBool());

        const QString ts = QStringLiteral("2026-12-17 05:00:00");
        // Result 401 has a message that ends in a blank, so the report passes only if the blank is
        // kept in both digest and body.
        const auto outcome = PaymentRequests::outcome(401);
        const QString rv = PaymentValidation::validation(
            PaymentRequests::reportValidationText(o.orderId, ts, outcome), PaymentValidation::reportFile());
        // Uses the order id from the first reply, in the URL as well as in the body and the
        // digest.
        std::unique_ptr<QNetworkReply> report(exchange.post(
            PaymentRequests::Report, PaymentRequests::reportUrl(sim.baseUrl(), o.orderId),
            PaymentRequests::reportBody(o.orderId, ts, rv, outcome).toUtf8()));
        QVERIFY(finished(report.get()));
        QVERIFY(PaymentReplyReader::reportAccepted(report->readAll()));
        QVERIFY(sim.requests("report").last().value("valid").toBool());
    }

    // A wrong digest is refused by the service: the check on its side is real.
    void wrongDigestRefused()
    {
        std::unique_ptr<QNetworkReply> order(exchange.post(
            PaymentRequests::CreateOrder, PaymentRequests::createOrderUrl(sim.baseUrl()),
            PaymentRequests::orderBody("SN", 7, 2, "0123").toUtf8()));
        QVERIFY(finished(order.get()));
        // Refused, not Unreadable: the answer is well-formed and the refusal is stated in it.
        QCOMPARE(PaymentReplyReader::order(order->readAll()).status, PaymentReplyReader::Order::Refused);
        QVERIFY(!sim.requests("order").last().value("valid").toBool());
    }

    void soapRetryHeader()
    {
        const QByteArray body = PaymentRequests::orderBody("SN", 1, 1, "x").toUtf8();
        std::unique_ptr<QNetworkReply> reply(exchange.postSoap(
            PaymentRequests::CreateOrder, PaymentRequests::retryUrl(sim.baseUrl()), body));
        QVERIFY(finished(reply.get()));
        const auto seen = sim.requests("soap");
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last().value("contentType").toString(),
                 QStringLiteral("application/soap+xml; charset=utf-8"));
        // Only the content type differs from a normal post; the JSON goes out byte for byte,
        // without a SOAP envelope around it.
        QCOMPARE(seen.last().value("body").toString().toUtf8(), body);
        QCOMPARE(exchange.tagOf(reply.get()).kind, int(PaymentRequests::CreateOrder));
    }

    // A reply that arrives after a later request was sent is recognised as stale, and each
    // keeps the kind of its own request.
    void lateReplyIsNotCurrent()
    {
        QVERIFY(sim.queue("types", {PaySimProcess::answer(QJsonObject{{"data", QJsonArray()}}, 200, 0.4)}));
        // Both requests are sent before the event loop runs again, so the first cannot finish
        // before the second is out. What makes a reply current is the order of sending, not the
        // order of arrival.
        std::unique_ptr<QNetworkReply> slow(exchange.get(
            PaymentRequests::ConnectionTest, PaymentRequests::connectionTestUrl(sim.baseUrl(), "SN")));
        std::unique_ptr<QNetworkReply> query(exchange.get(
            PaymentRequests::OrderQuery, PaymentRequests::orderQueryUrl(sim.baseUrl(), "12345")));
        QVERIFY(finished(slow.get()));
        // May already have finished while the line above was waiting, a case finished() handles by
        // testing isFinished() first.
        QVERIFY(finished(query.get()));
        QCOMPARE(exchange.tagOf(slow.get()).kind, int(PaymentRequests::ConnectionTest));
        QVERIFY(!exchange.tagOf(slow.get()).current);
        QCOMPARE(exchange.tagOf(query.get()).kind, int(PaymentRequests::OrderQuery));
        QVERIFY(exchange.tagOf(query.get()).current);
        QCOMPARE(exchange.lastKind(), int(PaymentRequests::OrderQuery));
    }

    void httpErrorIsAnError()
    {
        // Replaces the simulator's normal answer to the query with plain text and status 503. Qt
        // reports such a status through error(), although the reply finishes normally.
        QVERIFY(sim.queue("query", {PaySimProcess::rawAnswer("busy", 503)}));
        std::unique_ptr<QNetworkReply> reply(exchange.get(
            PaymentRequests::OrderQuery, PaymentRequests::orderQueryUrl(sim.baseUrl(), "1")));
        QVERIFY(finished(reply.get()));
        QVERIFY(reply->error() != QNetworkReply::NoError);
    }
};

VM_TEST_MAIN(TestPaymentExchange)
#include "tst_paymentexchange.moc"
