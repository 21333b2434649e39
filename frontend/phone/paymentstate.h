#pragma once

#include <QString>

// QR payment and the payment-choice popup: the order running, its popups and the service's health.
struct PaymentState
{
    bool payServerOk = true;
    bool payConnError = false;
    bool payReady = false;
    int payState = 0;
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
    int payRequest = 0;              // payment request running (1 drink, 2 code, 4 done)
    double payPrice = 0.0;           // price shown by the payment-choice popup
    int dispenseResult = 0;

    void reset(); // start values
};
