#pragma once

#include <QString>

// What the launcher's watcher does with a code read from the signal file: the command it
// relays to the window (by name), the relay counter that numbers it, and whether it
// acknowledges the code (0, written only while the file still holds that code) before or
// after the relay. A plain rule, free of the thread.
struct SignalAction
{
    enum Ack { NoAck, AckBeforeRelay, AckAfterRelay };
    enum Counter { NoCounter, CounterU, CounterX, CounterC, CounterE, CounterEf, CounterS };

    QString relay;             // "OpenKey", "onEroga", ...; empty: nothing is relayed
    Counter counter = NoCounter;
    Ack ack = NoAck;
    bool clearPressKey = false; // code 3 releases the opening latch first
    bool unmountKey = false;    // code 30: unmount the known key, then acknowledge

    static SignalAction forCode(int code, int machineType);
    // The code whose relay the window received ("offEroga7": 23), so the window clears that
    // code and no other. 0 for a name relayed for more than one code ("CloseKey": 4 and 15)
    // or for none.
    static int codeOf(const QString &relayed);
};

// The relay counters run 0, 1, ... 11, then 1 again, so two relays in a row never carry
// the same name.
int nextRelayCounter(int counter);
