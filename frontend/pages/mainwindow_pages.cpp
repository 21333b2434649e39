// Page building and drawing. Until they are wired in, the layout table is read but every
// row builds nothing, and drawing only records the current page.
#include "mainwindow.h"

#include "itemform.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QLabel>
#include <QTextStream>
#include <QTimer>

void MainWindow::getCoordinate()
{
    pageItems->clear();
    pagesBuilt = false;
    QFile table(themeVexo ? QStringLiteral("://temaRQ_Vexo.csv") : QStringLiteral("://temaRQ.csv"));
    if (table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&table);
        int page = 0;
        for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
            if (line.startsWith(QLatin1Char('/')))
                page = line.section(QLatin1Char(';'), 0, 0).mid(2).trimmed().toInt();
            else
                createPage(line, page);
        }
    }
    pagesBuilt = true;
    timerClearMemMan->start(5000);
    timerCheckMem->start(21600000);
}

void MainWindow::createPage(QString line, int page)
{
    Q_UNUSED(line);
    Q_UNUSED(page);
}

void MainWindow::closeInit()
{
    timerCloseInit->stop();
    getCoordinate();
    getKey();
    ui->widget->setGeometry(1060, 1900, 16, 16);
    ui->widget->hide();
    logAcqPending = false;
    timerReadLogAcq->start(600000);
    timerResetVideo->start(7200000);
    initDone = true;
    checkVexo();
    backHome();
}

void MainWindow::drawPage(int page, bool redraw)
{
    Q_UNUSED(redraw);
    touchLock = true;
    if (page != 44)
        currentPage = page;
}

void MainWindow::drawPage(int page)
{
    drawPage(page, false);
}

void MainWindow::refreshLingua(int language)
{
    getMessage(language + 1);
    languagePending = false;
}

void MainWindow::resetLingua()
{
    requestedLanguage = 255;
    pendingCommand = 23;
    commandPending = true;
}

QString MainWindow::getString(QString text, int style, int mode, QLabel *label)
{
    Q_UNUSED(style);
    Q_UNUSED(mode);
    if (label)
        label->setWordWrap(true);
    return QStringLiteral("<font color = #000000 >") + text + QStringLiteral("</font>");
}

QString MainWindow::getStringVexo(QString text, int style, QLabel *label)
{
    return getString(text, style, 0, label);
}

void MainWindow::openPageMem() {}
void MainWindow::checkVexo() {}
void MainWindow::showSottoF() { timerShowSottoF->stop(); }
void MainWindow::showMenuSnack() {}
void MainWindow::refreshPage() {}
