#pragma once

#include <QString>

// What the front end sends to the payment web service: the request kinds, their URLs, the
// compact JSON bodies and the texts their validation digest is taken of. Bodies keep the
// service's member order and carry no blanks; every string value is JSON-escaped, so a quote
// or a backslash in a serial or an order id cannot change the body's shape. The validation
// texts keep the raw values.
class PaymentRequests
{
public:
    // The kind of a request, kept with it so that its reply is read as the answer to it.
    enum Kind {
        None = 0,
        CreateOrder = 1,
        OrderQuery = 3,
        Report = 4,
        ConnectionTest = 100,
    };

    // The delivery outcome as the report states it.
    struct Outcome
    {
        QString errorCode;
        QString errorMsg;
    };

    // The fixed path of the provider's second endpoint, where a failed order creation is
    // posted again.
    static QString retryPath(); // "/ws/vobrapi.dll/soap/IQZRPaymentAPI"

    // URLs. Values taken from the settings or the service's replies go into the path as one
    // percent-encoded segment, so they can only ever name a resource, never add one.
    static QString connectionTestUrl(const QString &serverUrl, const QString &machineSn);
    static QString createOrderUrl(const QString &serverUrl);
    static QString orderQueryUrl(const QString &serverUrl, const QString &orderId);
    static QString reportUrl(const QString &serverUrl, const QString &orderId);
    // The retry endpoint on its host ("http://host[:port]").
    static QString retryUrl(const QString &retryBase);

    // A JSON string literal of the text, quotes included.
    static QString jsonString(const QString &text);

    // Order creation: {"machineSn":…,"productID":…,"paymentType":n,"validation":…}
    static QString orderValidationText(const QString &machineSn, int product, int paymentType);
    static QString orderBody(const QString &machineSn, int product, int paymentType,
                             const QString &validation);

    // Delivery report: {"orderId":…,"timeStamp":…,"validation":…,"errorCode":…,"errorMsg":…}
    static Outcome outcome(int dispenseResult);
    static QString reportValidationText(const QString &orderId, const QString &timeStamp,
                                        const Outcome &outcome);
    static QString reportBody(const QString &orderId, const QString &timeStamp,
                              const QString &validation, const Outcome &outcome);
};
