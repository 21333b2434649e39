#pragma once

#include <QMainWindow>

// The front end's main window: customer pages, board dialogue and the state they share.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;
};
