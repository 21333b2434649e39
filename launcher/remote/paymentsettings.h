#pragma once

#include <QString>
#include <QStringList>

// The files of the payment-service panel: the QR-payment switch (line 21 of the front end's
// "Config.ini"), the settings "webpay.ini" (TUID, machine key, and the front end's service
// address on the third line) and the payment log "LOG/alipay.csv".
class PaymentSettings
{
public:
    static QString configIniPath();  // "/home/pc/ZELVO/QMZ/Config/Config.ini"
    static QString webpayPath();     // "/home/pc/ZELVO/QMZ/Config/webpay.ini"
    static QString logPath();        // "/home/pc/ZELVO/LOG/alipay.csv"

    // Line 21 (from 0) reads "true" in any letter case.
    static bool qrPaymentOn();

    struct Fields
    {
        QString tuid;
        QString machineKey;
    };
    // The first two lines; empty fields when the file is missing or unreadable.
    static Fields read();

    // The new file: the two fields, then every line the old file held after its second (the
    // front end reads its service address from the third line; dropping it would send the
    // payments to the built-in address after a save).
    static QByteArray compose(const Fields &fields, const QByteArray &oldContent);
    static bool save(const Fields &fields);

    // Appends an entry to the payment log (1000 lines at most, oldest dropped).
    static bool writeLog(const QString &text);
};
