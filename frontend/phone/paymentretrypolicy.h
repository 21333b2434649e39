#pragma once

#include <QString>

// What a reply time-out of the payment service leads to: the first two of a row are retried
// by request kind (an order creation at the provider's second endpoint, a query 3 s later, a
// report simply ends the popup); the third, and every unanswered connection test, goes to the
// connection check, which after three failures puts the machine out of service. Returns a
// decision; the window carries it out.
class PaymentRetryPolicy
{
public:
    enum class Action {
        RepeatCreateOrder, // post the last order body to the second endpoint, wait again
        RepeatQuery,       // next order query in kQueryPauseMs
        EndAfterReport,    // clear the cancel mark and close the QR popup
        OutOfService,      // "Connection Error", out-of-service popup, check again much later
        CheckAgain,        // "repeat n", connection test in kCheckRetryMs
    };

    struct Decision
    {
        Action action = Action::CheckAgain;
        int retries = 0;      // payRetries after this time-out
        QString logLine;      // payment-log line, empty for none
        int checkConnMs = 0;  // start timerCheckConnAli with this interval (0: not)
    };

    static constexpr int kReplyTimeoutMs = 30000;
    static constexpr int kQueryPauseMs = 3000;
    static constexpr int kCheckRetryMs = 3000;
    static constexpr int kOutOfServiceCheckMs = 120000;
    static constexpr int kAnimMs = 1000;

    // requestKind: the kind of the request that timed out (PaymentRequests::Kind);
    // retries: payRetries before this time-out.
    static Decision onTimeout(int requestKind, int retries);
};
