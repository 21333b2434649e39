#pragma once

#include <QString>
#include <functional>

class PhoneTransport;

// The two transports of the phone link: classic (RFCOMM) and Low Energy. The development
// transport of the panel simulator takes both places.
struct PhoneTransports
{
    PhoneTransport *classic = nullptr;
    PhoneTransport *lowEnergy = nullptr;
};

// What the main window keeps of the phone link: the connection state the press dispatcher,
// page drawing and the standby slideshow read, and the adapter and service state.
struct PhoneLinkState
{
    // Phone connection
    bool phoneConnected = false;  // a phone drives the screen; local touches are refused
    bool bleClient = false;       // the current phone came over Low Energy
    bool remoteTouch = false;     // the press now queued was caused by the phone
    int lastRemoteKey = 0;        // last key code other than the tap; the same code again is ignored
    int xC = 0;                   // pointer position last sent by the phone, screen pixels
    int yC = 0;

    // Adapter and services
    bool btRfcommOn = false;      // the classic service runs
    bool btBleOn = false;         // Low Energy advertising was started
    bool btAdapterOn = false;     // the Low Energy peripheral is set up
    QString btAdapterName;        // "hci0" once an adapter was looked for
    PhoneTransport *btServer = nullptr;     // classic transport, made once
    PhoneTransport *btBleServer = nullptr;  // Low Energy transport, made once, never deleted

    // Makes (and wires) the two transports the first time an adapter is found. Production
    // makes the radio transports; the panel simulator installs its local-socket one.
    std::function<PhoneTransports()> makeTransports;

    // Start values. The transports and their maker stay: they are made once for the whole
    // run, and a second set would listen and advertise next to the first.
    void reset()
    {
        PhoneLinkState fresh;
        fresh.btServer = btServer;
        fresh.btBleServer = btBleServer;
        fresh.makeTransports = makeTransports;
        *this = fresh;
    }
};
