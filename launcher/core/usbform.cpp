#include "usbform.h"

USBForm::USBForm(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setStyleSheet(QStringLiteral("background-color: black;"));
}

USBForm::~USBForm() = default;
