#pragma once

#include "configpaths.h"

#include <QString>

// The file part of the payment settings webpay.ini: line 1 the machine serial known to the
// payment service, line 2 (optional) its base URL. Serves MainWindow::getKey.
class PaymentSettings
{
public:
    struct Result
    {
        QString machineSn;
        QString serverUrl;
        QString retryBaseUrl;
        bool fileRead = false;
    };

    static QString defaultMachineSn(); // "PVHN73920481526"
    // The built-in base URL: plain HTTP on port 8909, no path. The host is a deployment
    // setting; this build points at the local machine.
    static QString defaultServerUrl();

    // The provider's second endpoint, where failed order creations are posted again, lies on
    // a host of its own: a deployment setting, the first line of webpayRetry.ini next to
    // webpay.ini ("http://host[:port]"); this build points at the local machine.
    static QString defaultRetryBaseUrl();
    static QString retryPath(); // "/home/pc/ZELVO/QMZ/Config/webpayRetry.ini"

    static Result read(const QString &machinePath = ConfigPaths::full(ConfigPaths::webpayPath()),
                       const QString &retryMachinePath = retryPath());
};
