#pragma once

// The waits of the QR payment, with the machine's values. Tests shorten them; the machine
// never changes them.
struct PaymentTimings
{
    int replyTimeoutMs = 30000;       // a request without a reply counts as failed
    int queryPauseMs = 3000;          // between an unpaid answer and the next order query
    int checkRetryMs = 3000;          // between a failed connection test and the next
    int outOfServiceCheckMs = 120000; // connection test while out of service
    int choiceCloseMs = 30000;        // choice and refusal popups close by themselves
    int qrCloseMs = 180000;           // the QR code's own limit
};
