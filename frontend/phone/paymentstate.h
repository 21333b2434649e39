#pragma once

#include "paymenttimings.h"

#include <QString>

// QR payment and the payment-choice popup: the order running, its popups and the service's health.
struct PaymentState
{
    bool payServerOk = true;
    bool payConnError = false;
    bool payReady = false;
    int payState = 0;                // 1 a drink (request 21), 2 a code (request 22) waits for its QR payment
    int payRetries = 0;
    bool orderCancelled = false;
    QString orderId;
    int qrPopupKind = 0;
    int qrCountdown = 0;
    int payPopupState = 0;
    int payChoice = 0;
    int payPopupKind = 0;
    bool creditCheck = false;
    int payTypeAli = 0;
    int payTypeWechat = 0;
    int payRequest = 0;              // kind of the last payment request sent (100 test, 1 order, 3 query, 4 report)
    double payPrice = 0.0;           // price shown by the payment-choice popup
    int dispenseResult = 0;
    QString qrText;                  // text of the QR code on screen; emptied when the popup closes
    QString lastRequestBody;         // body of the last order or report, posted again by the retry
    bool waitPhase = false;          // which of the two wait pictures shows
    PaymentTimings payTimings;       // the machine's waits; tests shorten them

    void reset(); // start values
};
