// The main window's rolling logs: the event log, rxtxDis.csv and the payment log.
#include "mainwindow.h"

#include "clock.h"
#include "rollinglog.h"

QString MainWindow::eventLogPath() const
{
    return basePath + QStringLiteral("/LOG/JQV7104_TOP.csv");
}

QString MainWindow::dispLogPath() const
{
    return basePath + QStringLiteral("/LOG/rxtxDis.csv");
}

QString MainWindow::paymentLogPath() const
{
    return basePath + QStringLiteral("/LOG/alipay.csv");
}

void MainWindow::getNRowLog()
{
    logRows->clear();
    logRowCount = 0;
    *logRows = RollingLog::readRows(eventLogPath());
    logRowCount = logRows->size();
}

void MainWindow::getNRowLogDis()
{
    delete logRowsDis;
    logRowsDis = new QStringList(RollingLog::readRows(dispLogPath()));
    logRowCountDis = logRowsDis->size();
}

void MainWindow::writeLog(QString type, QString text)
{
    const QString line = RollingLog::linePrefix(Clock::now()) + QLatin1Char(';') + type
                         + QLatin1Char(';') + text + QLatin1Char(';')
                         + QString::number(statusByte13) + QStringLiteral(" - ")
                         + QString::number(statusByte13Prev);
    RollingLog::addHeldRow(*logRows, logRowCount, line, RollingLog::kEventLimit);
    RollingLog::writeRows(eventLogPath(), *logRows);
}

void MainWindow::writeLogDis(QString a, QString b, QString c, bool raw)
{
    QString bField = b;
    QString cField = c;
    if (!serialError && !raw) {
        // Hex text shown byte by byte, as many bytes of c as b has.
        const int pairs = (b.size() + 1) / 2;
        bField = RollingLog::spacedPairs(b, pairs);
        cField = b.isEmpty() ? QString() : RollingLog::spacedPairs(c, pairs);
    }
    const QString line = RollingLog::linePrefix(Clock::now()) + QLatin1Char(';') + a + bField
                         + QLatin1Char(';') + cField;
    RollingLog::addHeldRow(*logRowsDis, logRowCountDis, line, RollingLog::kEventLimit);
    RollingLog::writeRows(dispLogPath(), *logRowsDis);
}

void MainWindow::writeLogAlipay(QString text)
{
    const QString line = RollingLog::linePrefix(Clock::now()) + QLatin1Char(';') + text;
    RollingLog::appendReadBack(paymentLogPath(), line, RollingLog::kPaymentLimit);
}
