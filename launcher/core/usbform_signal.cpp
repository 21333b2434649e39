// The launcher's side of the signal-file mailbox: what the window does with the commands
// its watcher thread relays.
#include "usbform.h"

#include "exchangebridge.h"
#include "ftpform2_0.h"
#include "launcherglobals.h"
#include "sftpform.h"
#include "signalfile.h"
#include "signalrelay.h"

QWidget *USBForm::remoteForm() const
{
    if (remoteMode == 1)
        return ftpForm;
    if (remoteMode == 2)
        return sftpForm;
    return nullptr;
}

void USBForm::remoteSetErogazione(bool on)
{
    if (remoteMode == 1 && ftpForm)
        ftpForm->setErogazione(on);
    else if (remoteMode == 2 && sftpForm)
        sftpForm->setErogazione(on);
}

void USBForm::remoteSetOnAlarm(bool on)
{
    if (remoteMode == 1 && ftpForm)
        ftpForm->setOnAlarm(on);
    else if (remoteMode == 2 && sftpForm)
        sftpForm->setOnAlarm(on);
}

void USBForm::checkSignal(QString name)
{
    const int type = rotazione;
    const bool pc = isPcType(type);
    // The code this relay stands for: the window clears that code only while the file still
    // holds it, so a code the front end wrote since (the end of a dispensing, the port given
    // back, an alarm switch) waits for the watcher's next read.
    const int code = SignalAction::codeOf(name);
    if (name.startsWith(QLatin1String("OpenKey"))) {
        checkUsbOk();
    } else if (name.startsWith(QLatin1String("XOpenKey"))) {
        writeLog(QStringLiteral("Apro gestione USB ZELVO da JQV7104"));
        pressKey = false;
        checkUsbOk();
    } else if (name.startsWith(QLatin1String("CloseKey"))) {
        // On the PC types the remote form first learns that no dispensing is in progress.
        if (pc)
            remoteSetErogazione(false);
        closeKeyForm();
    } else if (name.startsWith(QLatin1String("onEroga"))) {
        if (pc)
            remoteSetErogazione(true);
        else if (type == 3)
            dispensing = true;
        SignalFile::acknowledge(code);
    } else if (name.startsWith(QLatin1String("offEroga"))) {
        if (pc) {
            remoteSetErogazione(false);
            // A remote board job that waited for the sale's end asks for the port next: a
            // late relay of the same 23 must not clear that request.
            SignalFile::acknowledge(code);
        } else if (type == 3) {
            // While the bridge works, the end of the dispensing waits in the file.
            if (exchangeBusy)
                return;
            SignalFile::acknowledge(code);
            if (dispensing) {
                dispensing = false;
                exchangeDir(ExchangeBridge::exchangeFolder());
            }
        } else {
            SignalFile::acknowledge(code);
        }
    } else if (name.startsWith(QLatin1String("openSerial"))) {
        writeLog(QStringLiteral("REQUEST SERIAL PORT"));
        if (pc) {
            if (remoteMode == 1 && ftpForm)
                ftpForm->openSeriale();
            else if (remoteMode == 2 && sftpForm)
                sftpForm->openSeriale();
        } else if (type == 3 && !dispensing) {
            SignalFile::acknowledge(code);
            openSeriale();
        }
    } else if (name.startsWith(QLatin1String("openFTP"))) {
        SignalFile::acknowledge(code);
        if (pc) {
            if (remoteMode == 1 && ftpForm)
                ftpForm->ShowMe();
            else if (remoteMode == 2 && sftpForm)
                sftpForm->ShowMe();
            if (QWidget *form = remoteForm()) {
                form->show();
                form->raise();
            }
        }
    } else if (name.startsWith(QLatin1String("closeFTP"))) {
        if (pc) {
            SignalFile::write(10);
            CloseUSBRemove();
        }
    } else if (name.startsWith(QLatin1String("onSendAlm"))) {
        if (pc)
            remoteSetOnAlarm(false);
        SignalFile::acknowledge(code);
    } else if (name.startsWith(QLatin1String("offSendAlm"))) {
        if (pc)
            remoteSetOnAlarm(true);
        SignalFile::acknowledge(code);
    }
}
