// The payment service's replies, read by every reader of the payment client, and the request
// bodies built around outside text: whatever the service or the settings hold, a body stays
// one JSON object whose values read back unchanged.
#include "fuzzsupport.h"
#include "paymentreplyreader.h"
#include "paymentrequests.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray body = FuzzSupport::bytes(data, size);

    const auto types = PaymentReplyReader::paymentTypes(body);
    if (!types.aliFound && types.ali != 0)
        std::abort();
    const auto order = PaymentReplyReader::order(body);
    if (order.status == PaymentReplyReader::Order::Good && order.qrText.isEmpty())
        std::abort();
    if (order.status != PaymentReplyReader::Order::Good && !order.qrText.isEmpty())
        std::abort();
    PaymentReplyReader::query(body);
    PaymentReplyReader::reportAccepted(body);

    // The input as an order id and a serial.
    const QString text = QString::fromUtf8(body);
    const QString orderBody = PaymentRequests::orderBody(text, 7, 2, QStringLiteral("v"));
    const QJsonObject o = QJsonDocument::fromJson(orderBody.toUtf8()).object();
    if (o.size() != 4 || o.value(QStringLiteral("machineSn")).toString() != text)
        std::abort();
    const auto outcome = PaymentRequests::outcome(int(size));
    const QString reportBody = PaymentRequests::reportBody(text, QStringLiteral("2026-01-01 00:00:00"),
                                                           QStringLiteral("v"), outcome);
    const QJsonObject r = QJsonDocument::fromJson(reportBody.toUtf8()).object();
    if (r.size() != 5 || r.value(QStringLiteral("orderId")).toString() != text)
        std::abort();
    if (PaymentRequests::orderQueryUrl(QStringLiteral("http://h"), text).mid(30).contains(QLatin1Char('/')))
        std::abort();
    return 0;
}
