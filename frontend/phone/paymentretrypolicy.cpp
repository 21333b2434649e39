/*
 * Maps a request kind and the retries so far to the next step, as a pure function: the caller must
 * store the returned count for the next time-out.
 */
#include "paymentretrypolicy.h"

#include "paymentrequests.h"

PaymentRetryPolicy::Decision PaymentRetryPolicy::onTimeout(int requestKind, int retries)
{
    Decision d;
    const int n = retries + 1;
    d.retries = n;
    if (n <= 2) {
        switch (requestKind) {
        case PaymentRequests::CreateOrder:
            d.action = Action::RepeatCreateOrder;
            d.logLine = QStringLiteral("Repeat CreateOrder");
            return d;
        case PaymentRequests::OrderQuery:
            d.action = Action::RepeatQuery;
            return d;
        case PaymentRequests::Report:
            d.action = Action::EndAfterReport;
            return d;
        // A connection test has no retry of its own and goes on to the check below; its first
        // time-out gives "repeat 1".
        default:
            break;
        }
    }
    if (n == 3) {
        d.action = Action::OutOfService;
        d.logLine = QStringLiteral("Connection Error");
        // The count starts over, so the later check again has its full set of tries.
        d.retries = 0;
        d.checkConnMs = kOutOfServiceCheckMs;
    } else {
        d.action = Action::CheckAgain;
        d.logLine = QStringLiteral("repeat ") + QString::number(n);
        d.checkConnMs = kCheckRetryMs;
    }
    return d;
}
