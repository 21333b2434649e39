#pragma once

#include <QWidget>

// The launcher's main window: USB key menu, front-end supervision and board link.
class USBForm : public QWidget
{
    Q_OBJECT
public:
    explicit USBForm(QWidget *parent = nullptr);
    ~USBForm() override;
};
