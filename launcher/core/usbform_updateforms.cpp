// Opening and closing of the update forms: the form of the front end's application code,
// the latch that keeps a second announcement from opening a second form, and the close
// functions by machine type.
#include "usbform.h"

#include "ftpform2_0.h"
#include "launcherglobals.h"
#include "locations.h"
#include "machineprofile.h"
#include "sftpform.h"
#include "signalfile.h"
#include "updatejqv7102.h"
#include "updatejqv7104.h"
#include "updatejqv7105.h"
#include "updatejqv7108.h"
#include "updatejqv7113.h"
#include "updatejqv7114.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The first ";" field of the identity file's first line, or empty.
QString readApplicationCode(const QString &path)
{
    // isFile() turns away a missing path or a directory before open() is tried; the empty result
    // makes checkUsbOk() open no form.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // At most 4096 bytes are read, however long the line is. A first line "JQV7104;2;x" gives
    // "JQV7104", and a line without ";" is returned whole.
    const QString first = QString::fromUtf8(file.readLine(4096)).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return first.section(QLatin1Char(';'), 0, 0);
}

template <typename Form>
Form *openForm(QPointer<Form> &member, Qt::WindowFlags flags)
{
    // deleteLater() waits for the event loop, so the old form is still intact if the call came
    // from one of its own handlers.
    if (member)
        member->deleteLater(); // a form replaced by a newer one is released
    Form *form = new Form(nullptr);
    // The flags go in before show(), because setWindowFlags() hides a widget that is already
    // visible.
    form->setWindowFlags(flags);
    form->show();
    form->raise();
    // The form has no parent, so this pointer is what the close functions reach it by; as a
    // QPointer it turns null once the form is deleted.
    member = form;
    return form;
}

const Qt::WindowFlags kFormFlags = Qt::Window | Qt::FramelessWindowHint;
}

void USBForm::checkUsbOk()
{
    // A second announcement while the latch is set only clears it and opens nothing; the one after
    // that gets through again. "XOpenKey" clears the latch before calling, so it is not stopped
    // here.
    if (pressKey) {
        pressKey = false;
        return;
    }
    pressKey = true;
    if (!frontEndStarted)
        return;
    const QString code = readApplicationCode(
        Locations::path(basePath + QLatin1Char('/') + appDir + QStringLiteral("/applicazione.txt"))).toUpper();
    if (code.isEmpty())
        return;

    if (code == QLatin1String("JQV7102")) {
        SignalFile::write(1);
        usbOpen = true;
        openForm(formJQV7102, kFormFlags);
    } else if (code == QLatin1String("JQV7108")) {
        SignalFile::write(1);
        usbOpen = true;
        openForm(formJQV7108, kFormFlags);
    } else if (code == QLatin1String("JQV7114")) {
        SignalFile::write(1);
        usbOpen = true;
        openForm(formJQV7114, kFormFlags);
    } else if (code == QLatin1String("JQV7105")) {
        SignalFile::write(1);
        usbOpen = true;
        // A JQV7105 form still on screen is kept as it is; a hidden one is replaced by a new one.
        // The mailbox code and usbOpen are already set in both cases.
        if (formJQV7105 && formJQV7105->isVisible())
            return;
        openForm(formJQV7105, kFormFlags);
    } else if (code == QLatin1String("JQV7104") || code == QLatin1String("JQV7113")) {
        const bool is7113 = code == QLatin1String("JQV7113");
        if (is7113)
            writeLog(QStringLiteral("INVIO SIGNAL 13 FTP ") + QString::number(remoteMode));
        // Mode 0 means no remote form and skips the busy test below; 1 is the FTP form and 2 the
        // SFTP form.
        if (remoteMode < 0 || remoteMode > 2)
            return;
        if (remoteMode != 0) {
            // A remote job in progress keeps the key waiting.
            const bool busy = remoteMode == 1 ? (ftpForm && ftpForm->isFTP()) : (sftpForm && sftpForm->isFTP());
            if (busy)
                return;
        }
        writeLog(QStringLiteral("Apro gestione USB ZELVO"));
        if (is7113)
            SignalFile::write(13);
        usbOpen = true;
        // The remote form goes to the back so that it does not cover the key form; in mode 0
        // remoteForm() is null.
        if (QWidget *remote = remoteForm())
            remote->lower();
        if (is7113) {
            openForm(formJQV7113, kFormFlags | Qt::WindowStaysOnTopHint);
        } else {
            openForm(formJQV7104, kFormFlags);
            SignalFile::write(13);
        }
    }
    // Any other code (JQV7101, JQV7112, JQV7123 included) has no form.
}

void USBForm::closeUSB()
{
    // The latch is cleared even when no form is open, so the next key announcement gets through
    // checkUsbOk().
    pressKey = false;
    if (!usbOpen)
        return;
    // Cleared before the form is told to close, so a repeated call in the meantime returns at the
    // test above.
    usbOpen = false;
    if (formJQV7105)
        formJQV7105->closeUSB();
}

void USBForm::closeUSB2()
{
    pressKey = false;
    if (!usbOpen)
        return;
    usbOpen = false;
    if (formJQV7102)
        formJQV7102->closeUSB();
}

void USBForm::closeUSB8()
{
    pressKey = false;
    if (!usbOpen)
        return;
    usbOpen = false;
    if (formJQV7108)
        formJQV7108->closeUSB();
}

void USBForm::closeUSBx4()
{
    pressKey = false;
    if (!usbOpen)
        return;
    usbOpen = false;
    // Written only if a form was open; a close request with nothing open leaves the mailbox alone.
    SignalFile::write(0);
    if (formJQV7104)
        formJQV7104->closeMe();
}

void USBForm::closeUSB13()
{
    pressKey = false;
    if (!usbOpen)
        return;
    usbOpen = false;
    SignalFile::write(0);
    if (formJQV7113)
        formJQV7113->closeMe();
}

void USBForm::closeUSB14()
{
    pressKey = false;
    if (!usbOpen)
        return;
    usbOpen = false;
    if (formJQV7114)
        formJQV7114->closeUSB();
}

void USBForm::closeKeyForm()
{
    using KeyForm = MachineProfile::KeyForm;
    // The machine type picks the form here, while checkUsbOk() goes by the code in
    // applicazione.txt: both must name the same form for it to be closed.
    switch (MachineProfile::forType(rotazione).keyForm) {
    case KeyForm::JQV7104: closeUSBx4(); break;
    case KeyForm::JQV7113: closeUSB13(); break;
    case KeyForm::JQV7105: closeUSB(); break;
    case KeyForm::JQV7102: closeUSB2(); break;
    case KeyForm::JQV7108: closeUSB8(); break;
    case KeyForm::JQV7114: closeUSB14(); break;
    case KeyForm::None: break;
    }
}

void USBForm::CloseUSBRemove()
{
    using KeyForm = MachineProfile::KeyForm;
    pressKey = false;
    const KeyForm kind = MachineProfile::forType(rotazione).keyForm;
    if (kind == KeyForm::JQV7105) {
        // The JQV7105 form hands the front end back itself when it closes.
        if (usbOpen) {
            usbOpen = false;
            if (formJQV7105)
                formJQV7105->closeUSB();
        }
        return;
    }
    // Clearing this lets onUpdateJobCleared() start a front end whose restart was held back. It
    // comes before the usbOpen test, so the restart is released even when no form is open.
    upJqvKey = false;
    if (!usbOpen)
        return;
    usbOpen = false;
    // Unlike closeUSBx4() and closeUSB13(), this path writes no 0 to the mailbox: checkSignal()
    // has just put 10 there.
    switch (kind) {
    case KeyForm::JQV7102:
        if (formJQV7102)
            formJQV7102->closeUSB();
        break;
    case KeyForm::JQV7108:
        if (formJQV7108)
            formJQV7108->closeUSB();
        break;
    case KeyForm::JQV7104:
        if (formJQV7104)
            formJQV7104->closeMe();
        break;
    case KeyForm::JQV7113:
        if (formJQV7113)
            formJQV7113->closeMe();
        break;
    case KeyForm::JQV7114:
        if (formJQV7114)
            formJQV7114->closeUSB();
        break;
    // JQV7105 has returned above and None has no form to close.
    case KeyForm::JQV7105:
    case KeyForm::None:
        break;
    }
}
