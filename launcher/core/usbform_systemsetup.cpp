// System set-up of the PC types (boot and login scripts, watchdog, sudo rule, boot loader,
// swap, crash reporter) and of the ARM types; the steps themselves live in PcSystemSetup and
// ArmSystemSetup. Each call is also noted, so the start-up can be followed step by step.
#include "usbform.h"

#include "armsystemsetup.h"
#include "neighbourcalls.h"
#include "pcsystemsetup.h"
#include "ui_usbform.h"

namespace {
PcSystemSetup pcSetup(USBForm *form)
{
    PcSystemSetup::Services services;
    services.writeLog = [form](const QString &text) { form->writeLog(text); };
    return PcSystemSetup(services);
}

ArmSystemSetup armSetup(USBForm *form)
{
    ArmSystemSetup::Services services;
    services.writeLog = [form](const QString &text) { form->writeLog(text); };
    return ArmSystemSetup(services);
}
} // namespace

void USBForm::upDateLocal()
{
    NeighbourCalls::note(QStringLiteral("upDateLocal"));
    pcSetup(this).upDateLocal();
}

void USBForm::upDateTouch()
{
    NeighbourCalls::note(QStringLiteral("upDateTouch"));
    pcSetup(this).upDateTouch();
}

void USBForm::updateSFTP()
{
    NeighbourCalls::note(QStringLiteral("updateSFTP"));
    pcSetup(this).updateSFTP();
}

void USBForm::updateLogin()
{
    NeighbourCalls::note(QStringLiteral("updateLogin"));
    pcSetup(this).updateLogin();
}

void USBForm::updateGrub()
{
    NeighbourCalls::note(QStringLiteral("updateGrub"));
    pcSetup(this).updateGrub();
}

void USBForm::updateSwap()
{
    NeighbourCalls::note(QStringLiteral("updateSwap"));
    pcSetup(this).updateSwap();
}

void USBForm::updateApport()
{
    NeighbourCalls::note(QStringLiteral("updateApport"));
    pcSetup(this).updateApport();
}

void USBForm::checkZip()
{
    NeighbourCalls::note(QStringLiteral("checkZip"));
    armSetup(this).checkZip();
}

void USBForm::updateS99()
{
    NeighbourCalls::note(QStringLiteral("updateS99"));
    if (armSetup(this).updateS99())
        return;
    statusText += ArmSystemSetup::s99ErrorText();
    ui->label_3->setText(ui->label_3->text() + statusText);
}

void USBForm::upDateTouchARM()
{
    NeighbourCalls::note(QStringLiteral("upDateTouchARM"));
    armSetup(this).upDateTouchARM();
}
