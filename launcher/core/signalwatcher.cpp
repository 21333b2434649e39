#include "signalwatcher.h"

#include "commandrunner.h"
#include "filechangewaiter.h"
#include "launcherglobals.h"
#include "locations.h"
#include "signalfile.h"
#include "usbform.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

pThread::pThread(QObject *parent)
    : QThread(parent)
    , m_waiter(std::make_unique<FileChangeWaiter>(SignalFile::path()))
{
}

pThread::~pThread()
{
    stop();
    wait();
}

void pThread::wake()
{
    m_waiter->wake();
}

void pThread::stop()
{
    m_running = false;
    m_waiter->wake();
}

bool pThread::frontEndGone() const
{
    return pidP.load() != pidNow.load() && !upJqvKey;
}

void pThread::run()
{
    const QString path = SignalFile::path();
    while (m_running.load()) {
        // The front end has ended and no update job holds it down: finished() restarts it.
        if (frontEndGone())
            return;
        if (watchesKeysInThread(rotazione.load()))
            checkKeys();
        // A missing or unreadable file reads as 0, which nobody acts on.
        act(SignalFile::read(path));
        ++m_passes;
        if (m_waiter->isWatching())
            m_waiter->wait(long(m_idleUs.load()));
        else
            QThread::usleep(m_pollUs.load());
    }
}

void pThread::act(int code)
{
    const SignalAction action = SignalAction::forCode(code, rotazione.load());
    // Each acknowledgement clears the code read here and no other: a code the front end has
    // written since stays for the next read.
    if (action.unmountKey) {
        unmountKnownKey();
        SignalFile::acknowledge(code);
        return;
    }
    if (action.clearPressKey)
        pressKey = false;
    if (action.ack == SignalAction::AckBeforeRelay)
        SignalFile::acknowledge(code);
    if (!action.relay.isEmpty())
        relay(action.relay, action.counter);
    if (action.ack == SignalAction::AckAfterRelay) {
        if (!SignalFile::acknowledge(code) && code == 3)
            qDebug() << "Errore file signale";
    }
}

void pThread::unmountKnownKey()
{
    if (!onKey.load() && !isPcType(rotazione.load()))
        return;
    // The key's folder is named after its volume label, which whoever made the key chose:
    // it goes to umount as one argument of its own.
    const QString key = fKey.get();
    if (!key.isEmpty())
        CommandRunner::instance()->run(QStringLiteral("umount"), {key}, 30000);
    onKey = false;
    pressKey = false;
}

void pThread::relay(const QString &command, SignalAction::Counter counter)
{
    int *value = nullptr;
    switch (counter) {
    case SignalAction::CounterU: value = &icicloU; break;
    case SignalAction::CounterX: value = &icicloX; break;
    case SignalAction::CounterC: value = &icicloC; break;
    case SignalAction::CounterE: value = &icicloE; break;
    case SignalAction::CounterEf: value = &icicloEf; break;
    case SignalAction::CounterS: value = &icicloS; break;
    case SignalAction::NoCounter: break;
    }
    const int number = value ? *value : 0;
    if (value)
        *value = nextRelayCounter(*value);
    // objectNameChanged reaches the window's checkSignal queued, on the window's thread.
    setObjectName(command + QString::number(number));
}

void pThread::checkKeys()
{
    const bool device = QFileInfo::exists(Locations::path(QStringLiteral("/dev/usba")))
                        || QFileInfo::exists(Locations::path(QStringLiteral("/dev/usbb")));
    const QDir media(Locations::path(QStringLiteral("/media/")));
    if (device && media.exists()) {
        const QFileInfoList entries = media.entryInfoList(QDir::AllEntries, QDir::Name | QDir::IgnoreCase);
        if (entries.size() <= 2) {
            // Nothing mounted (any more): the key is forgotten without a close command.
            if (onKey.load()) {
                fKey.clear();
                pressKey = false;
            }
            onKey = false;
        } else if (!onKey.load()) {
            for (const QFileInfo &entry : entries) {
                if (entry.isDir() && entry.fileName() != QLatin1String(".")
                    && entry.fileName() != QLatin1String("..")) {
                    fKey.set(entry.absoluteFilePath() + QLatin1Char('/'));
                    break;
                }
            }
            onKey = true;
            iciclo = nextRelayCounter(iciclo);
            setObjectName(QStringLiteral("OpenKey") + QString::number(iciclo));
        }
        return;
    }
    if (onKey.load()) {
        // The window closes the form first, then takes the key's removal.
        if (form)
            QMetaObject::invokeMethod(form, "CloseUSBRemove", Qt::QueuedConnection);
        relay(QStringLiteral("CloseKey"), SignalAction::CounterC);
        CommandRunner::instance()->startDetached(QStringLiteral("umount"), {QStringLiteral("/media/")});
    }
    pressKey = false;
    onKey = false;
}
