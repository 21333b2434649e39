// USB keys on the PC types, the key scans at boot and the start-up key menu.
// Not built yet: each step notes its call.
#include "usbform.h"

#include "neighbourcalls.h"

bool USBForm::checkUpdate()
{
    NeighbourCalls::note(QStringLiteral("checkUpdate"));
    return false;
}

bool USBForm::checkUpdateAuto()
{
    NeighbourCalls::note(QStringLiteral("checkUpdateAuto"));
    return false;
}

bool USBForm::checkCFG()
{
    NeighbourCalls::note(QStringLiteral("checkCFG"));
    return false;
}

void USBForm::parserCFG(bool applyTimeZone)
{
    NeighbourCalls::note(QStringLiteral("parserCFG"));
}

bool USBForm::checkBIOS()
{
    NeighbourCalls::note(QStringLiteral("checkBIOS"));
    return false;
}

bool USBForm::checkDriver()
{
    NeighbourCalls::note(QStringLiteral("checkDriver"));
    return false;
}

void USBForm::showModifiedDirectory(QString path)
{
    NeighbourCalls::note(QStringLiteral("showModifiedDirectory"));
}

void USBForm::usbInsert(QString device)
{
    NeighbourCalls::note(QStringLiteral("usbInsert"));
}

void USBForm::checkUSB()
{
    NeighbourCalls::note(QStringLiteral("checkUSB"));
}

void USBForm::on_pushButton_clicked()
{
    NeighbourCalls::note(QStringLiteral("on_pushButton_clicked"));
}

void USBForm::on_pushButton_2_clicked()
{
    NeighbourCalls::note(QStringLiteral("on_pushButton_2_clicked"));
}

void USBForm::on_pushButton_4_clicked()
{
    NeighbourCalls::note(QStringLiteral("on_pushButton_4_clicked"));
}

void USBForm::on_pushButton_5_clicked()
{
    NeighbourCalls::note(QStringLiteral("on_pushButton_5_clicked"));
}

void USBForm::on_listWidget_itemClicked(QListWidgetItem *item)
{
    NeighbourCalls::note(QStringLiteral("on_listWidget_itemClicked"));
}

void USBForm::on_listWidget_2_itemClicked(QListWidgetItem *item)
{
    NeighbourCalls::note(QStringLiteral("on_listWidget_2_itemClicked"));
}

void USBForm::on_listWidget_3_itemClicked(QListWidgetItem *item)
{
    NeighbourCalls::note(QStringLiteral("on_listWidget_3_itemClicked"));
}
