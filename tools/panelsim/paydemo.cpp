#include "paydemo.h"

#include "eventwait.h"
#include "locations.h"
#include "mainwindow.h"
#include "simmachine.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace {
bool writeFile(const QString &machinePath, const QByteArray &data)
{
    const QString path = Locations::path(machinePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}
}

PayDemo::~PayDemo()
{
    if (m_service.state() != QProcess::NotRunning) {
        m_service.closeWriteChannel(); // the service ends at the end of its input
        if (!m_service.waitForFinished(3000))
            m_service.kill();
        m_service.waitForFinished(1000);
    }
}

bool PayDemo::start(QString *error)
{
    const QString script = QStringLiteral(PANELSIM_SOURCE_DIR "/tools/paysim/paysim.py");
    // The customer's phone pays once the panel has asked three times.
    m_service.start(QStringLiteral("/usr/bin/python3"),
                    {script, QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--paid-after"),
                     QStringLiteral("3")});
    if (!m_service.waitForStarted(5000)) {
        *error = QStringLiteral("cannot start /usr/bin/python3 ") + script;
        return false;
    }
    // The service prints its port once it listens; a loaded machine can take many seconds to
    // start Python, so the wait ends on the line or on the service's end, with a wide bound.
    QElapsedTimer started;
    started.start();
    while (!m_service.canReadLine() && m_service.state() == QProcess::Running && started.elapsed() < 60000)
        m_service.waitForReadyRead(1000);
    const QByteArray line = m_service.readLine();
    if (!line.startsWith("PORT ")) {
        *error = QStringLiteral("the payment service did not start: ") + QString::fromUtf8(m_service.readAllStandardError());
        return false;
    }
    m_port = line.mid(5).trimmed().toInt();
    const QByteArray url = baseUrl().toUtf8();
    if (!writeFile(QStringLiteral("/home/pc/ZELVO/QMZ/Config/webpay.ini"), "demo\nPVHN73920481526\n" + url)
        || !writeFile(QStringLiteral("/home/pc/ZELVO/QMZ/Config/webpayRetry.ini"), url)) {
        *error = QStringLiteral("cannot write the payment settings into the sandbox");
        return false;
    }
    return true;
}

QString PayDemo::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void PayDemo::prepare(MainWindow &window)
{
    window.config.qrPayEnabled = true;
    window.pay.payTimings.queryPauseMs = 700;
}

bool PayDemo::run(MainWindow &window, const SimMachine &machine,
                  const std::function<void(const QString &)> &shoot, QTextStream &out)
{
    out << "payment service: " << baseUrl() << Qt::endl;
    window.setAlipyOk();
    if (!waitFor([&] { return window.pay.payTypeAli > 0 && window.pay.payTypeWechat > 0; }, 5000)) {
        out << "pay: no payment types from the service" << Qt::endl;
        return false;
    }
    // The customer chose the first drink on the home page: the selection waits for its payment.
    window.sale.selectedDrink = 1;
    window.sale.selectedButton = 1;
    window.link.pendingCommand = 21;
    window.link.commandPending = true;
    if (!waitFor([&] { return window.pay.qrPopupKind == 1; }, 5000)) {
        out << "pay: the payment choice did not open" << Qt::endl;
        return false;
    }
    shoot(QStringLiteral("04-pay-choice.png"));
    window.useButton57(2); // Alipay
    shoot(QStringLiteral("05-pay-wait.png"));
    if (!waitFor([&] { return window.pay.qrPopupKind == 3; }, 5000)) {
        out << "pay: no QR code (popup kind " << window.pay.qrPopupKind << ")" << Qt::endl;
        return false;
    }
    shoot(QStringLiteral("06-pay-qr.png"));
    out << "pay: QR code for order " << window.pay.orderId << ": " << window.pay.qrText << Qt::endl;
    // Paid: the selection goes to the board with the paid indicator and the dispensing starts.
    auto selection = [&machine]() {
        for (const QString &request : machine.requestLog()) {
            if (request.startsWith(QLatin1String("0B01")))
                return request;
        }
        return QString();
    };
    if (!waitFor([&] { return !selection().isEmpty(); }, 10000)) {
        out << "pay: the paid selection did not reach the board" << Qt::endl;
        return false;
    }
    out << "pay: paid; the board got request 21 " << selection() << " (payment field "
        << selection().mid(20, 2) << ")" << Qt::endl;
    // The board takes the paid selection without credit and starts dispensing; a board that
    // refuses it leaves the home page on screen, which is no picture of a dispensing.
    if (!waitFor([&] { return window.sale.dispensing; }, 10000)) {
        out << "pay: the board did not start dispensing the paid selection (board phase "
            << int(machine.phase()) << ")" << Qt::endl;
        return false;
    }
    out << "pay: the board dispenses drink " << machine.dispensingDrink() << Qt::endl;
    shoot(QStringLiteral("07-pay-dispensing.png"));
    return true;
}
