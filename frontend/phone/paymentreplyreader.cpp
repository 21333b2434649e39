/*
 * Turns reply bodies into small result values without keeping any state. Each reader first passes
 * the body through readObject, then checks the type of every member before using it, so a wrong
 * type ends in a default or a refusal. Flags count only as real JSON booleans, while ids are
 * accepted as text or number.
 */
#include "paymentreplyreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <cmath>

namespace {
// Fails on an empty body, a syntax error or a top level that is not an object, for instance an
// array. The output is written only on success.
bool readObject(const QByteArray &body, QJsonObject *out)
{
    if (body.isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *out = doc.object();
    return true;
}

// A JSON number as an int; 0 when it is missing, not a number or out of range.
int intValue(const QJsonValue &v)
{
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    // Checked before the cast, since converting a double outside the int range is undefined. A
    // fraction is cut off: 2.9 gives 2.
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0)
        return 0;
    return int(d);
}

// Any JSON value as the text the service means by it: numbers in plain decimal (12345, not
// 1.2345e+04), strings unchanged, booleans as true/false, anything else empty.
QString textValue(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Below 2 to the power 53 a double holds every whole number exactly, so 12345 becomes
        // "12345" digit for digit. Fractions and larger values take the shortest text that reads
        // back the same, such as "0.5".
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// The number 1 and the string "true" are both a no.
bool isTrue(const QJsonValue &v)
{
    return v.isBool() && v.toBool();
}
}

PaymentReplyReader::PaymentTypes PaymentReplyReader::paymentTypes(const QByteArray &body)
{
    PaymentTypes types;
    QJsonObject top;
    if (!readObject(body, &top))
        return types;
    const QJsonValue data = top.value(QLatin1String("data"));
    if (!data.isArray())
        return types;
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        const QJsonValue code = o.value(QLatin1String("PaymentCode"));
        if (!code.isString())
            continue;
        if (code.toString() == QLatin1String("Alipay")) {
            // Found is kept apart from the number: an entry with a missing or unusable PayType
            // still counts as offered, with type 0.
            types.aliFound = true;
            types.ali = intValue(o.value(QLatin1String("PayType")));
        } else if (code.toString() == QLatin1String("WechatPay")) {
            types.wechatFound = true;
            types.wechat = intValue(o.value(QLatin1String("PayType")));
        }
    }
    return types;
}

PaymentReplyReader::Order PaymentReplyReader::order(const QByteArray &body)
{
    Order order;
    QJsonObject top;
    if (!readObject(body, &top))
        return order;
    // The body is a JSON object from here on, so each early return below means refused; unreadable
    // is left for bodies that could not be parsed as one.
    order.status = Order::Refused;
    const QJsonValue data = top.value(QLatin1String("data"));
    if (!data.isObject())
        return order;
    const QJsonObject d = data.toObject();
    // Only a missing flag or the boolean false means no error; anything else is not a yes.
    const QJsonValue isError = d.value(QLatin1String("isError"));
    // A null flag is present and not a boolean, so it refuses the order just as true does.
    if (!isError.isUndefined() && !(isError.isBool() && !isError.toBool()))
        return order;
    const QJsonValue qr = d.value(QLatin1String("QrCode"));
    if (!qr.isString() || qr.toString().isEmpty())
        return order;
    order.status = Order::Good;
    order.orderId = textValue(d.value(QLatin1String("OrderId")));
    order.qrText = qr.toString();
    return order;
}

PaymentReplyReader::Query PaymentReplyReader::query(const QByteArray &body)
{
    QJsonObject top;
    if (!readObject(body, &top))
        return Query::Refused;
    const QJsonValue data = top.value(QLatin1String("data"));
    // Looked at before "success", so a paid order is not lost to a false or missing "success".
    if (data.isObject() && isTrue(data.toObject().value(QLatin1String("PaidSuccess"))))
        return Query::Paid;
    return isTrue(top.value(QLatin1String("success"))) ? Query::Pending : Query::Refused;
}

bool PaymentReplyReader::reportAccepted(const QByteArray &body)
{
    QJsonObject top;
    if (!readObject(body, &top))
        return false;
    // An object or a text in "data" is not an acceptance, even with "success" true.
    return isTrue(top.value(QLatin1String("success"))) && isTrue(top.value(QLatin1String("data")));
}
