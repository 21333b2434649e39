#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>

class QProcess;
class pThread;

Q_DECLARE_LOGGING_CATEGORY(vmLauncher)

// Text shared by the window and the watcher thread, read and written under its own lock.
class GuardedText
{
public:
    QString get() const;
    void set(const QString &text);
    void clear() { set(QString()); }

private:
    mutable QMutex m_lock;
    QString m_text;
};

// "An update job holds the front end down". Update and remote forms set it before they stop
// the front end and clear it when their job ends; clearing it also lets the supervision start
// a front end whose end it had to pass over while the flag was set (see USBForm::repeat).
class HoldFlag
{
public:
    HoldFlag &operator=(bool on);
    operator bool() const { return m_on.load(); }
    // Called (on the clearing thread) each time the flag goes from set to clear.
    void setOnCleared(std::function<void()> callback);

private:
    std::atomic<bool> m_on{false};
    QMutex m_callbackLock;
    std::function<void()> m_onCleared;
};

// The launcher's globals, shared by the window, the watcher thread and the update forms.
// What the watcher thread reads or writes is atomic (fKey has its lock).
extern std::atomic<int> rotazione;   // machine type
extern QString command;              // the front end's command line, as documented per type
extern QProcess *p;                  // the front end's running process (owned by the window)
extern std::atomic<qint64> pidP;     // process id at the last start; -1 before the first, 0 after a failed start
extern std::atomic<qint64> pidNow;   // the front end's process id now; 0 once it has ended
extern pThread *pT;                  // the current watcher thread (owned by the window)
extern GuardedText fKey;             // mount path of the detected USB key, with a "/" at the end
extern std::atomic<bool> onKey;      // a key is known to be mounted (machine types 2 to 4 and 7)
extern std::atomic<bool> pressKey;   // latch of the update-form opening
extern std::atomic<bool> usbOpen;    // an update form is open
extern HoldFlag upJqvKey;            // an update job holds the front end down
extern std::atomic<bool> onFtp;      // the boot key holds a remote configuration

// Relay counters of the watcher thread (used by it alone).
extern int iciclo, icicloU, icicloX, icicloC, icicloE, icicloEf, icicloS;

// The launcher's own program code and version.
inline constexpr char kLauncherCode[] = "JQV7103";
inline constexpr char kLauncherVersion[] = "0.1.3.1";

// Machine-type groups.
bool isPcType(int machineType);        // 0, 1, 5, 8
bool watchesKeysInThread(int machineType); // 2, 3, 4, 7: the watcher thread finds keys
