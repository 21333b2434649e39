/*
 * Both reports start as not to be sent and pass the same reportable test first. They only work out
 * the outcome and do not mark the order as reported.
 */
#include "saleend.h"

SaleEnd::Report SaleEnd::drinkReport(bool qrPayEnabled, const QString &orderId, const QString &reportedOrder,
                                     int dispenseResult)
{
    Report r;
    if (!reportable(qrPayEnabled, orderId, reportedOrder))
        return r;
    r.send = true;
    // 0 becomes 100, while a result such as 400 is passed on unchanged.
    r.result = dispenseResult == 0 ? Delivered : dispenseResult;
    return r;
}

SaleEnd::Report SaleEnd::snackReport(bool qrPayEnabled, const QString &orderId, const QString &reportedOrder,
                                     int dispenseResult, int statusFlags)
{
    Report r;
    if (!reportable(qrPayEnabled, orderId, reportedOrder))
        return r;
    r.send = true;
    if (statusFlags & CreditReturnedFlag)
        r.result = InsufficientCredit;
    else
        r.result = dispenseResult == 0 ? Delivered : dispenseResult;
    return r;
}
