#pragma once

#include <QString>

// The end of a sale: when the drink's end timer may close the sale, and which delivery outcome
// the end reports to the payment service for a sale paid by QR code.
//
// One order gets one delivery report: the order id stays set after its sale (it is replaced
// only by the next order), so a later sale without a new order, or the end of a sale whose
// failure the status answers already reported, would otherwise report the same order again.
class SaleEnd
{
public:
    static constexpr int Delivered = 100;
    static constexpr int InsufficientCredit = 400;
    static constexpr int CreditReturnedFlag = 0x2000; // status flag: the board gave the credit back

    // The drink's end timer closes the sale once the board has no selection under way while
    // the drink is still marked as dispensing; until then it keeps polling.
    static bool drinkEnded(int statusByte10, bool dispensing) { return statusByte10 == 0 && dispensing; }

    struct Report
    {
        bool send = false;
        int result = 0;   // dispenseResult to report with
    };
    // A drink: a result already set by the status answers stays, else the sale was delivered.
    static Report drinkReport(bool qrPayEnabled, const QString &orderId, const QString &reportedOrder,
                              int dispenseResult);
    // A snack: the credit given back means insufficient credit, whatever was set before.
    static Report snackReport(bool qrPayEnabled, const QString &orderId, const QString &reportedOrder,
                              int dispenseResult, int statusFlags);
    // Whether the order may still be reported (it has not been yet).
    static bool reportable(bool qrPayEnabled, const QString &orderId, const QString &reportedOrder)
    {
        return qrPayEnabled && !orderId.isEmpty() && orderId != reportedOrder;
    }
};
