// Page drawing. Until it is wired in, drawing only records the current page. (Page building
// is in mainwindow_pagebuild.cpp.)
#include "mainwindow.h"

#include "itemform.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QLabel>
#include <QTextStream>
#include <QTimer>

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

void MainWindow::openPageMem() {}
void MainWindow::checkVexo() {}
void MainWindow::showSottoF() { timerShowSottoF->stop(); }
void MainWindow::showMenuSnack() {}
void MainWindow::refreshPage() {}
