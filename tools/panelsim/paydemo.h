#pragma once

#include <QProcess>
#include <QString>
#include <functional>

class MainWindow;
class SimMachine;
class QTextStream;

// A QR sale for the panel simulator: the payment service of tools/paysim on 127.0.0.1, the
// sandbox's payment settings pointing at it, and a customer who picks a drink, chooses Alipay
// and pays with a phone after a few queries.
class PayDemo
{
public:
    ~PayDemo();

    // Starts the service and writes webpay.ini and webpayRetry.ini into the sandbox.
    bool start(QString *error);
    QString baseUrl() const;

    // Before the pages are built: QR payment on, short waits between order queries.
    void prepare(MainWindow &window);
    // Once the home page is up: the connection check, then the sale, showing each popup.
    // shoot(name) takes a picture of the screen; false when the sale did not reach the board.
    bool run(MainWindow &window, const SimMachine &machine,
             const std::function<void(const QString &)> &shoot, QTextStream &out);

private:
    QProcess m_service;
    int m_port = 0;
};
