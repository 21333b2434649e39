/*
 * Builds the strings of the payment requests: URLs, JSON bodies and the texts that get validated.
 * Nothing is sent or stored here. For an order or a report the caller first builds the validation
 * text, then passes the finished validation value to the body function with the same arguments,
 * since both must describe the same data.
 */
#include "paymentrequests.h"

#include <QUrl>

namespace {
// Encodes the slash too: "A/1" becomes "A%2F1" and stays one path segment.
QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
}

QString PaymentRequests::retryPath()
{
    return QStringLiteral("/ws/vobrapi.dll/soap/IQZRPaymentAPI");
}

QString PaymentRequests::connectionTestUrl(const QString &serverUrl, const QString &machineSn)
{
    // The path is appended as it stands, so the server URL must come without a trailing slash;
    // only retryUrl trims its base.
    return serverUrl + QStringLiteral("/api/v1/paymentTypes/") + segment(machineSn);
}

QString PaymentRequests::createOrderUrl(const QString &serverUrl)
{
    return serverUrl + QStringLiteral("/api/v1/SaleOrders/");
}

QString PaymentRequests::orderQueryUrl(const QString &serverUrl, const QString &orderId)
{
    return serverUrl + QStringLiteral("/api/v1/saleOrderInfo/") + segment(orderId);
}

QString PaymentRequests::reportUrl(const QString &serverUrl, const QString &orderId)
{
    return serverUrl + QStringLiteral("/api/v1/SaleOrders/") + segment(orderId);
}

QString PaymentRequests::retryUrl(const QString &retryBase)
{
    QString base = retryBase;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + retryPath();
}

QString PaymentRequests::jsonString(const QString &text)
{
    QString out;
    // Room for the text and its two quotes; escapes make the string grow beyond it.
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Example: serial "SN1", product 12 and type 3 give "SN1-12-3".
QString PaymentRequests::orderValidationText(const QString &machineSn, int product, int paymentType)
{
    return machineSn + QLatin1Char('-') + QString::number(product) + QLatin1Char('-')
           + QString::number(paymentType);
}

// The product goes out as a string and the payment type as a bare number: product 12 and type 3
// give "productID":"12" and "paymentType":3.
QString PaymentRequests::orderBody(const QString &machineSn, int product, int paymentType,
                                   const QString &validation)
{
    return QStringLiteral("{\"machineSn\":") + jsonString(machineSn)
           + QStringLiteral(",\"productID\":") + jsonString(QString::number(product))
           + QStringLiteral(",\"paymentType\":") + QString::number(paymentType)
           + QStringLiteral(",\"validation\":") + jsonString(validation) + QLatin1Char('}');
}

// Only 400 to 402 are failures; any other value, 0 included, is reported as a success. The blanks
// ending two of the messages are part of the text and enter both the validation text and the body.
PaymentRequests::Outcome PaymentRequests::outcome(int dispenseResult)
{
    switch (dispenseResult) {
    case 400: return {QStringLiteral("ERROR"), QStringLiteral("Insufficient Credit")};
    case 401: return {QStringLiteral("ERROR"), QStringLiteral("Delivery not available ")};
    case 402: return {QStringLiteral("ERROR"), QStringLiteral("Delivery Error ")};
    default: return {QStringLiteral("OK"), QStringLiteral("Delivery Success")};
    }
}

QString PaymentRequests::reportValidationText(const QString &orderId, const QString &timeStamp,
                                              const Outcome &outcome)
{
    return orderId + QLatin1Char('-') + timeStamp + QLatin1Char('-') + outcome.errorCode
           + QLatin1Char('-') + outcome.errorMsg;
}

// Time stamp and outcome must be the very ones given to reportValidationText, or the validation no
// longer matches the body.
QString PaymentRequests::reportBody(const QString &orderId, const QString &timeStamp,
                                    const QString &validation, const Outcome &outcome)
{
    return QStringLiteral("{\"orderId\":") + jsonString(orderId)
           + QStringLiteral(",\"timeStamp\":") + jsonString(timeStamp)
           + QStringLiteral(",\"validation\":") + jsonString(validation)
           + QStringLiteral(",\"errorCode\":") + jsonString(outcome.errorCode)
           + QStringLiteral(",\"errorMsg\":") + jsonString(outcome.errorMsg) + QLatin1Char('}');
}
