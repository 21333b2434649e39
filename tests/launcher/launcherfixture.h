#pragma once

// What every launcher test needs: the launcher's globals back at their start values, the
// documented pauses recorded instead of waited, and files of the sandbox written by name.
#include "launcherglobals.h"
#include "launcherwait.h"
#include "locations.h"
#include "neighbourcalls.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <memory>

namespace LauncherFixture {

// The pauses asked for since the last reset (milliseconds, in order).
inline QList<int> &pauses()
{
    static QList<int> list;
    return list;
}

inline void resetGlobals()
{
    rotazione = 0;
    command.clear();
    p = nullptr;
    pidP = -1;
    pidNow = 0;
    pT = nullptr;
    fKey.clear();
    onKey = false;
    pressKey = false;
    usbOpen = false;
    upJqvKey.setOnCleared(nullptr);
    upJqvKey = false;
    onFtp = false;
    iciclo = icicloU = icicloX = icicloC = icicloE = icicloEf = icicloS = 0;
}

// A fresh sandbox: new root with the base folder, no recorded commands or neighbour calls,
// instant pauses.
inline void freshStart()
{
    TestEnvironment::current().freshRoot();
    TestEnvironment::current().runner().clear();
    TestEnvironment::current().ports().setPorts({});
    QDir().mkpath(Locations::zelvo());
    NeighbourCalls::clear();
    pauses().clear();
    LauncherWait::setHandler([](int ms) { pauses().append(ms); });
    resetGlobals();
}

inline bool writeFile(const QString &machinePath, const QByteArray &content)
{
    const QString path = Locations::path(machinePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(content) == content.size();
}

inline QByteArray readFile(const QString &machinePath)
{
    QFile f(Locations::path(machinePath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool setMachineType(int type)
{
    return writeFile(QStringLiteral("/home/pc/ZELVO/rotazione.txt"), QByteArray::number(type) + "\n");
}

inline QByteArray signalFile()
{
    return readFile(QStringLiteral("/home/pc/ZELVO/signal.txt"));
}

} // namespace LauncherFixture
