#pragma once

#include <QByteArray>
#include <QString>

// Reads the payment service's replies, one reader per request kind. Readers never throw and
// never half-apply: a reply that is not a JSON object of the expected shape comes back as
// unusable with nothing taken from it.
class PaymentReplyReader
{
public:
    // Connection test: the payment types the service offers this machine. Only the exact
    // codes "Alipay" and "WechatPay" count; a later element overwrites an earlier one.
    struct PaymentTypes
    {
        bool aliFound = false;
        int ali = 0;
        bool wechatFound = false;
        int wechat = 0;
        bool usable() const { return aliFound || wechatFound; }
    };
    static PaymentTypes paymentTypes(const QByteArray &body);

    // Order creation.
    struct Order
    {
        enum Status { Good, Refused, Unreadable };
        Status status = Unreadable;
        QString orderId; // "OrderId" as text, whatever its JSON type; empty when missing
        QString qrText;  // "QrCode"
    };
    static Order order(const QByteArray &body);

    // Order query: paid whatever "success" says; otherwise pending while "success" is true.
    enum class Query { Paid, Pending, Refused };
    static Query query(const QByteArray &body);

    // Delivery report: accepted only when "success" and "data" are both the boolean true.
    static bool reportAccepted(const QByteArray &body);
};
