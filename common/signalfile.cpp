#include "signalfile.h"

#include "filelock.h"
#include "locations.h"
#include "ownedfile.h"

#include <QFile>
#include <QLoggingCategory>

#include <atomic>
#include <functional>

Q_LOGGING_CATEGORY(lcSignalFile, "vm.signalfile", QtWarningMsg)

namespace {
// A holder keeps the lock for one write of a few bytes (its fsync and rename: about a
// millisecond, tens under load). A second is far beyond that and still short enough for a
// window's thread to wait.
constexpr int kLockWaitMs = 1000;
std::atomic<int> lockWaitMs{kLockWaitMs};

enum class Outcome { Written, Kept, Failed };

QByteArray content(int code)
{
    return QByteArray::number(code);
}

// One read-compare-write under the lock: code is written when wanted() says so of the code
// the file holds.
Outcome writeWhen(const std::function<bool(int current)> &wanted, int code, int *found)
{
    if (found)
        *found = 0;
    const FileLock lock(SignalFile::lockPath(), lockWaitMs.load());
    if (lock.state() == FileLock::Busy) {
        qCWarning(lcSignalFile).noquote() << "mailbox left as it is:" << lock.errorString();
        return Outcome::Failed;
    }
    if (lock.state() == FileLock::Unusable)
        qCWarning(lcSignalFile).noquote() << "mailbox changed without its lock:" << lock.errorString();
    const int current = SignalFile::read();
    if (found)
        *found = current;
    if (!wanted(current))
        return Outcome::Kept;
    return OwnedFile::write(SignalFile::path(), content(code)) ? Outcome::Written : Outcome::Failed;
}
} // namespace

QString SignalFile::path()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/signal.txt"));
}

QString SignalFile::lockPath()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/signal.lock"));
}

int SignalFile::read()
{
    return read(path());
}

int SignalFile::read(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // A code is a few digits; anything longer is not a code.
    const QByteArray line = file.readLine(64).trimmed();
    bool ok = false;
    const int value = line.toInt(&ok, 10);
    return ok ? value : 0;
}

bool SignalFile::readable()
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly | QIODevice::Text);
}

bool SignalFile::write(int code)
{
    const FileLock lock(lockPath(), lockWaitMs.load());
    if (!lock.isHeld())
        qCWarning(lcSignalFile).noquote() << "code" << code << "written without the mailbox lock:"
                                          << lock.errorString();
    return OwnedFile::write(path(), content(code));
}

bool SignalFile::acknowledge(int code)
{
    return writeWhen([code](int current) { return current == code; }, 0, nullptr) != Outcome::Failed;
}

bool SignalFile::writeIfHolding(int expected, int code, int *found)
{
    return writeWhen([expected](int current) { return current == expected; }, code, found) == Outcome::Written;
}

bool SignalFile::writeUnlessHolding(int kept, int code, int *found)
{
    return writeUnlessHolding(QVector<int>{kept}, code, found);
}

bool SignalFile::writeUnlessHolding(const QVector<int> &kept, int code, int *found)
{
    return writeWhen([&kept](int current) { return !kept.contains(current); }, code, found) == Outcome::Written;
}

int SignalFile::lockWait()
{
    return lockWaitMs.load();
}

void SignalFile::setLockWait(int milliseconds)
{
    lockWaitMs = milliseconds;
}
