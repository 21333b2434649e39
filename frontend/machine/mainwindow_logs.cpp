// The main window's rolling logs: the event log, rxtxDis.csv and the payment log.
#include "mainwindow.h"

#include "clock.h"
#include "rollinglog.h"

// Builds dated, semicolon-separated rows and keeps them in three CSV files under the LOG directory
// of the base path. For two of the logs a list and a row count stay in memory: the getNRow methods
// fill them from disk, and the matching write method adds its row to the held list before passing
// the whole list to the file. Those lists must exist before a write, which dereferences them
// unchecked. The payment log holds no rows here and works on the file alone.
QString MainWindow::eventLogPath() const
{
    return config.basePath + QStringLiteral("/LOG/JQV7104_TOP.csv");
}

QString MainWindow::dispLogPath() const
{
    return config.basePath + QStringLiteral("/LOG/rxtxDis.csv");
}

QString MainWindow::paymentLogPath() const
{
    return config.basePath + QStringLiteral("/LOG/alipay.csv");
}

void MainWindow::getNRowLog()
{
    logs.logRows->clear();
    logs.logRowCount = 0;
    *logs.logRows = RollingLog::readRows(eventLogPath());
    logs.logRowCount = logs.logRows->size();
}

void MainWindow::getNRowLogDis()
{
    // Deleting first lets the load be repeated without leaking, and deleting a null pointer does
    // nothing. A pointer to the old list kept elsewhere dangles after this.
    delete logs.logRowsDis;
    logs.logRowsDis = new QStringList(RollingLog::readRows(dispLogPath()));
    logs.logRowCountDis = logs.logRowsDis->size();
}

void MainWindow::writeLog(QString type, QString text)
{
    const QString line = RollingLog::linePrefix(Clock::now()) + QLatin1Char(';') + type
                         + QLatin1Char(';') + text + QLatin1Char(';')
                         + QString::number(board.statusByte13) + QStringLiteral(" - ")
                         + QString::number(board.statusByte13Prev);
    RollingLog::addHeldRow(*logs.logRows, logs.logRowCount, line, RollingLog::kEventLimit);
    RollingLog::writeRows(eventLogPath(), *logs.logRows);
}

void MainWindow::writeLogDis(QString a, QString b, QString c, bool raw)
{
    QString bField = b;
    QString cField = c;
    if (!link.serialError && !raw) {
        // Hex text shown byte by byte, as many bytes of c as b has.
        const int pairs = (b.size() + 1) / 2;
        // The pair count is rounded up so that an odd last digit still counts: 5 characters give
        // (5 + 1) / 2 = 3.
        bField = RollingLog::spacedPairs(b, pairs);
        cField = b.isEmpty() ? QString() : RollingLog::spacedPairs(c, pairs);
    }
    const QString line = RollingLog::linePrefix(Clock::now()) + QLatin1Char(';') + a + bField
                         + QLatin1Char(';') + cField;
    RollingLog::addHeldRow(*logs.logRowsDis, logs.logRowCountDis, line, RollingLog::kEventLimit);
    RollingLog::writeRows(dispLogPath(), *logs.logRowsDis);
}

void MainWindow::writeLogAlipay(QString text)
{
    const QString line = RollingLog::linePrefix(Clock::now()) + QLatin1Char(';') + text;
    RollingLog::appendReadBack(paymentLogPath(), line, RollingLog::kPaymentLimit);
}
