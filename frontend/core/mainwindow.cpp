#include "mainwindow.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::FramelessWindowHint)
{
    setStyleSheet(QStringLiteral("background-color: black;"));
}

MainWindow::~MainWindow() = default;
