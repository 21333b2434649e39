/*
 * Records call names in one process-wide list, in call order and with repeats kept, under a lock
 * so that any thread may note or read.
 */
#include "neighbourcalls.h"

#include "launcherglobals.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Calls
{
    QMutex lock;
    QStringList names;
};
Calls &calls()
{
    static Calls c;
    return c;
}
}

void NeighbourCalls::note(const QString &name)
{
    qCDebug(vmLauncher) << "call:" << name;
    QMutexLocker lock(&calls().lock);
    calls().names << name;
}

QStringList NeighbourCalls::list()
{
    QMutexLocker lock(&calls().lock);
    return calls().names;
}

bool NeighbourCalls::called(const QString &name)
{
    // Searches a copy, so the lock is already free during the search.
    return list().contains(name);
}

void NeighbourCalls::clear()
{
    QMutexLocker lock(&calls().lock);
    calls().names.clear();
}
