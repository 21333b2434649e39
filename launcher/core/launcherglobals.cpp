/*
 * Keeps the launcher's process-wide state and the small classes that let several threads share it.
 * GuardedText swaps its whole text under a lock, and HoldFlag runs a stored callback when the flag
 * falls from set to clear. The two functions at the end sort machine types into groups, and a type
 * can be in neither, such as 6.
 */
#include "launcherglobals.h"

#include <QMutexLocker>

Q_LOGGING_CATEGORY(vmLauncher, "vm.launcher", QtWarningMsg)

QString GuardedText::get() const
{
    QMutexLocker lock(&m_lock);
    return m_text;
}

void GuardedText::set(const QString &text)
{
    QMutexLocker lock(&m_lock);
    m_text = text;
}

HoldFlag &HoldFlag::operator=(bool on)
{
    // exchange() hands back the old value in the same atomic step, so when two threads clear the
    // flag together only one sees it set and runs the callback. Clearing a clear flag runs
    // nothing.
    const bool was = m_on.exchange(on);
    if (was && !on) {
        std::function<void()> callback;
        {
            // Copied under the lock but called after its release, because the callback may itself
            // use setOnCleared() and QMutex is not recursive.
            QMutexLocker lock(&m_callbackLock);
            callback = m_onCleared;
        }
        if (callback)
            callback();
    }
    return *this;
}

void HoldFlag::setOnCleared(std::function<void()> callback)
{
    QMutexLocker lock(&m_callbackLock);
    m_onCleared = std::move(callback);
}

std::atomic<int> rotazione{0};
QString command;
QProcess *p = nullptr;
std::atomic<qint64> pidP{-1};
std::atomic<qint64> pidNow{0};
pThread *pT = nullptr;
GuardedText fKey;
std::atomic<bool> onKey{false};
std::atomic<bool> pressKey{false};
std::atomic<bool> usbOpen{false};
HoldFlag upJqvKey;
std::atomic<bool> onFtp{false};

int iciclo = 0;
int icicloU = 0;
int icicloX = 0;
int icicloC = 0;
int icicloE = 0;
int icicloEf = 0;
int icicloS = 0;

bool isPcType(int machineType)
{
    return machineType == 0 || machineType == 1 || machineType == 5 || machineType == 8;
}

// The ARM panels whose keys udev mounts under "/media/" and that have an update form.
bool watchesKeysInThread(int machineType)
{
    return (machineType >= 2 && machineType <= 4) || machineType == 7;
}
